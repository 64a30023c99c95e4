/*
 * Runs one trampoline round, from building the physics world to handing over the final score.
 * m_state steers it: 0 holds everything during the ready signs, 1 runs physics and clock, and 2
 * lets the physics go on after time-up. Create builds the world and the children and ends in
 * Reset, which schedules the ready sequence; that leads through ready to StartGame. From then on
 * FrameMove steps the world, taps come in through onClick and become jumps, and contacts come back
 * from the listener during a step. An extended game returns to state 0 and goes through ready
 * again.
 */
#include "Classes/Flipper/FPGameMain.h"

#include "Classes/Flipper/FPContactListener.h"
#include "Classes/Flipper/FPGameLayer.h"
#include "Classes/Flipper/FPLaunch.h"
#include "Classes/Flipper/FPLaunchManager.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelProtocol.h"
#include "engine/sprites/Sprite.h"

#include <string>

// Set by the constructor, and cleared by the destructor only if no newer round has replaced it.
FPGameMain* g_fpGameMain = nullptr;

namespace {
constexpr float kPtm = fptuning::kPtm;
constexpr int kUpgradeEffect = 23;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

// Gives back an autoreleased layer without a world or children; Create makes those and is to be
// called once the layer has a parent.
FPGameMain* FPGameMain::create() {
    auto* layer = new FPGameMain();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

FPGameMain::FPGameMain() { g_fpGameMain = this; }

FPGameMain::~FPGameMain() {
    eng::safeRelease(m_goodJump.animationManager);
    eng::safeRelease(m_hitEffect.animationManager);
    // The children gave their bodies back on exit; any left go with the world.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
    if (g_fpGameMain == this) g_fpGameMain = nullptr;
}

bool FPGameMain::init() { return eng::Layer::init(); }

void FPGameMain::onExit() {
    for (sCCBINode* node : {&m_goodJump, &m_hitEffect}) {
        // The effects' running actions are stopped before their animation managers are let go, so
        // no animation goes on with a released manager.
        if (node->node) node->node->cleanup();
        node->ReleaseManager();
    }
    eng::Layer::onExit();
}

// Climbs from the main layer to the HUD to the shell. The result is null while the round is not
// attached there, so callers test it.
FPGameLayer* FPGameMain::GetGameLayer() const {
    eng::Node* mainNode = getParent();
    eng::Node* hud = mainNode ? mainNode->getParent() : nullptr;
    return hud ? dynamic_cast<FPGameLayer*>(hud->getParent()) : nullptr;
}

// A band across the screen whose middle places the ready and go signs: at a height of 800 it
// starts at 325, is 240 high and has its middle at 445.
eng::Rect FPGameMain::GetRect() const {
    const eng::Size win = winSize();
    return eng::Rect(0, win.height * 0.4f + 5, win.width, win.height * 0.3f);
}

// The position is in world units already, while the radius is in points and is divided by kPtm
// here. The world owns the body, which goes back through destroyBody. Box2D does not allow bodies
// to be made or destroyed during a step, so neither call belongs in a contact callback.
b2Body* FPGameMain::createDisc(const b2Vec2& position, float radius, float friction, uint16_t category, uint16_t mask,
                               eng::Node* owner) {
    if (!m_world) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    // Stored as an eng::Node pointer because the contact listener casts it back to exactly that
    // type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    b2Body* body = m_world->CreateBody(&def);
    b2CircleShape disc;
    disc.m_radius = radius / kPtm;
    b2FixtureDef fixture;
    fixture.shape = &disc;
    fixture.density = 1;
    fixture.friction = friction;
    fixture.restitution = 0;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    body->CreateFixture(&fixture);
    return body;
}

// Takes the pointer by reference and clears it, so a second call with the same pointer does
// nothing.
void FPGameMain::destroyBody(b2Body*& body) {
    if (body && m_world) m_world->DestroyBody(body);
    body = nullptr;
}

FPGameMain* FPGameMain::of(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (auto* round = dynamic_cast<const FPGameMain*>(n)) return const_cast<FPGameMain*>(round);
    return nullptr;
}

// --- building ---

bool FPGameMain::Create() {
    CreateCache();
    m_world.reset(new b2World(b2Vec2(0, kGravity)));
    m_contactListener.reset(new FPContactListener());
    m_world->SetContactListener(m_contactListener.get());
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);

    const eng::Size area = getParent() ? getParent()->getContentSize() : winSize();
    const float w = area.width / kPtm, h = area.height / kPtm;
    b2BodyDef wallsDef;
    b2Body* walls = m_world->CreateBody(&wallsDef);
    // Two upright edges at the left and right borders, with no floor, so a character that misses
    // the pads can fall out. Category 1 with mask 2 makes them meet only category 2 shapes whose
    // own mask includes 1.
    for (float x : {0.0f, w}) {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(x, h), b2Vec2(x, 0));
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.filter.categoryBits = 1;
        fixture.filter.maskBits = 2;
        walls->CreateFixture(&fixture);
    }

    Json::Value root;
    // Leaving here keeps the world but makes no children; the shell sees false and refuses the
    // round.
    if (!fptuning::read(root)) return false;
    fptuning::applyTopLevel(root);
    m_exclusiveItem = g_Account.getItemEffect(kUpgradeEffect) != 0;
    // Sets how accurate a tap must be for addCombo to count it as good; the item swaps in its own
    // limit.
    s_accuracy = m_exclusiveItem ? ACCURACY_USED_ITEM : ACCURACY_DEFAULT;

    m_obstacleManager = FPObstacleManager::create();
    m_launchManager = FPLaunchManager::create();
    m_player = FPPlayer::create();
    if (!m_obstacleManager || !m_launchManager || !m_player) return false;
    addChild(m_obstacleManager, 0);
    addChild(m_launchManager, 0);
    addChild(m_player, 0);
    m_player->setPos(PLAYER_START_POS);
    m_contactListener->setPlayer(m_player);

    const eng::Rect rect = GetRect();
    const eng::Point centre(winSize().width / 2, rect.getMidY());
    m_readySprite = eng::Sprite::createWithSpriteFrameName("ready.png");
    m_goSprite = eng::Sprite::createWithSpriteFrameName("go.png");
    for (eng::Sprite* s : {m_readySprite, m_goSprite}) {
        if (!s) continue;
        addChild(s, 2);
        s->setPosition(centre);
        s->setOpacity(0);
    }

    // The good-jump banner and the hit effect, hidden until play, are made behind the ready
    // screen; they come after the ready and go signs on their level, as before.
    cPoolFill::start(this, [this] { return makeNextEffect(); });

    // The three are loaded after being added as children, so FPGameMain::of finds this round from
    // them.
    m_obstacleManager->load(root);
    m_launchManager->load(root);
    m_player->load(root);

    if (g_GameUILayer) g_GameUILayer->setGameLayer2(this, GetGameLayer());
    Reset();
    return true;
}

bool FPGameMain::makeNextEffect() {
    if (m_effectsMade >= kEffects) return false;
    // Counted before loading, so an effect that fails to load is not tried again and its node
    // stays null. The first call makes the banner and returns true, the second makes the hit
    // effect and returns false, and later calls return false at once.
    if (m_effectsMade++ == 0) {
        m_goodJump.node = g_CCBIDataManager.loadbyCache("game_ccb/bangbang_goodjump.ccbi", this, &m_goodJump.animationManager);
        if (m_goodJump.node) {
            addChild(m_goodJump.node, 2);
            m_goodJump.SetVisible(false);
            if (auto* label = dynamic_cast<eng::LabelProtocol*>(m_goodJump.node->findDescendantByTag(kGoodJumpTag)))
                label->setString(std::to_string(m_balance.getBonusValue(0)));
        }
    } else {
        m_hitEffect.node = g_CCBIDataManager.loadbyCache("game_ccb/bangbang_hit_eff.ccbi", this, &m_hitEffect.animationManager);
        if (m_hitEffect.node) {
            addChild(m_hitEffect.node, 2);
            m_hitEffect.SetVisible(false);
        }
    }
    return m_effectsMade < kEffects;
}

void FPGameMain::ensureEffects() {
    while (makeNextEffect()) {
    }
}

void FPGameMain::Reset() {
    // The ready sequence starts from the scheduler, after Create has returned to the shell. Until
    // StartGame, state 0 keeps FrameMove idle.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPGameMain::readyforgameLater), 0);
    m_goodJumpSound = 0;
    m_state = 0;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverLevel = 0;
    m_combo = 0;
    m_feverGauge = 0;
    m_stepAccumulator = 0;
    m_shieldCooldown = 0;
    m_hitCount = 0;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (FPGameLayer* shell = GetGameLayer()) {
        shell->setFeverZero();
        shell->setMissUiPos(eng::Point(winSize().width / 2, winSize().height / 5 + 80));
    }
}

// --- the ready sequence ---

void FPGameMain::onStartReady() {
    m_pendingBonus = GetInitialZunkCount();
    m_shieldCount = GetShieldCount();
    // With a tutorial on screen, ReadyGame waits for it to close; otherwise it follows after a
    // tenth of a second.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&FPGameMain::ReadyGame));
    } else {
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPGameMain::ReadyGameLater), 0.1f);
    }
}

void FPGameMain::ReadyGameLater(float) { ReadyGame(); }

void FPGameMain::ReadyGame() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    ready();
}

// The ready sign is gone after 1.5 seconds, the go sign fades in from 2.5 to 2.6, and play starts
// at 2.6 while it fades out. Without a go sprite the layer itself waits the same 2.6 seconds, so
// the round still starts.
void FPGameMain::ready() {
    PlaySFX(kSndReady, 1);
    if (m_readySprite)
        m_readySprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), nullptr));
    eng::FiniteTimeAction* start = eng::CallFuncN::create(this, static_cast<eng::SEL_CallFuncN>(&FPGameMain::StartGameBySender));
    if (m_goSprite) {
        m_goSprite->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f), start,
                                                    eng::FadeOut::create(1.0f), nullptr));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(2.6f), start, nullptr));
    }
}

void FPGameMain::StartGame() {
    // onGameExtended turns touch dispatch off for the second ready sequence, and this turns it on
    // again.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    ensureEffects();
    PlaySFX(kSndGo, 1);
    m_state = 1;
    // The character is already in the air at its start position, so the first hint is timed by its
    // fall to the first pad.
    if (m_player) showHint(m_player->getFallingTime(m_player->getVelocity().y, m_player->getGravity()), m_player->getIndex(0));
    if (FPGameLayer* shell = GetGameLayer()) shell->PlayBGM();
}

// --- touches ---

bool FPGameMain::ccTouchBegan(eng::Touch*, eng::Event*) {
    if (eng::Director::getInstance()->isPaused() || !g_GameUILayer) return false;
    return g_GameUILayer->tutorialTakesTouch(getParent(), [this] { ReadyGame(); });
}

void FPGameMain::ccTouchEnded(eng::Touch*, eng::Event*) {}

// --- the frame ---

void FPGameMain::FrameMove(float dt) {
    // State 2 passes this test but skips the clock below, so the character keeps falling after
    // time-up.
    if (m_state == 0) return;
    Update(dt);
    if (m_state == 1) updateTime(dt);
}

void FPGameMain::Update(float dt) {
    // Physics moves in fixed steps of 1/60 second and the rest is carried over: a frame of 0.04
    // seconds runs two steps and leaves about 0.0067 for the next. The character and the managers
    // then get the whole frame time once.
    m_stepAccumulator += dt;
    while (m_stepAccumulator >= kStep && m_world) {
        m_world->Step(kStep, 8, 3);
        m_stepAccumulator -= kStep;
        ++m_stepsRun;
    }
    if (m_player) m_player->frameMove(dt);
    if (m_obstacleManager) m_obstacleManager->frameMove(dt);
    // Pads that were disabled stay so while the character rises, and come back once it is at the
    // top or falling.
    if (m_launchManager && !m_launchManager->isEnable() && m_player && m_player->getVelocity().y <= 0)
        m_launchManager->setEnable(true);
}

// --- the taps ---

bool FPGameMain::onClick(FPLaunch* pad) {
    float accuracy = 0;
    // A missing pad counts like a tap outside the sensitive box: both go to ResetCombo and return
    // false.
    if (!pad || !m_player || !pad->getAccuracy(&accuracy, m_player->getCheckPoint())) {
        ResetCombo();
        return false;
    }
    addCombo(pad, accuracy);
    return true;
}

void FPGameMain::addCombo(FPLaunch* pad, float accuracy) {
    const bool good = accuracy >= s_accuracy;
    // The next pad and the old level are taken before AddCombo, which may change the fever level;
    // jump is then told whether it did.
    const int target = m_launchManager ? m_launchManager->popPos(getFever()) : 1;
    const int levelBefore = m_feverLevel;
    AddCombo(pad->getPosition() + eng::Point(0, 150), good);
    // The landing x is the middle of a column 120 points wide: target 0 gives 60 and target 2
    // gives 300. The returned time feeds the hint for that pad.
    const float t = m_player ? m_player->jump(120.0f * target + 60, good, m_feverLevel != levelBefore) : 0;
    if (m_launchManager) m_launchManager->onClick(pad, good);
    showHint(t, target);
    ensureEffects();
    if (good && m_goodJump.node) {
        m_goodJump.SetVisible(true);
        m_goodJump.SetAni("Default Timeline", false);
    }
    // Worked out after jump, so the velocity is that of the new jump. The top is reached after v/g
    // seconds: an upward speed of 10 with g at 20 gives 0.5 seconds and a rise of 2.5, and the
    // ball is asked for at that point and time.
    if (popObstacle(good) == 1 && m_player) {
        const b2Vec2 v = m_player->getVelocity();
        const float g = -m_player->getGravity();
        if (g > 0) {
            const float tt = v.y / g;
            const float rise = v.y * tt - g * tt * tt / 2;
            const eng::Point p = m_player->getPosition();
            addObstacle(tt, b2Vec2(p.x / kPtm + v.x * tt, p.y / kPtm + rise), v);
        }
    }
    // Without fever the hits cycle through sounds 1 to 8; with fever, levels 1 to 3 play 10 to 12.
    // The level is read after AddCombo, so a tap that raises it is already heard at the new level.
    if (m_feverLevel == 0) PlaySFX(kSndTap + m_hitCount % 8, 1);
    else PlaySFX(kSndFever + m_feverLevel, 1);
}

bool FPGameMain::isInCollisionBox(const eng::Point& worldPoint) const {
    return m_launchManager && m_launchManager->isInCollisionBox(worldPoint);
}

void FPGameMain::showHint(float fallingTime, int padIndex) {
    if (m_launchManager) m_launchManager->hint(fallingTime, padIndex);
}

void FPGameMain::addObstacle(float time, const b2Vec2& apex, const b2Vec2& velocity) {
    if (m_obstacleManager) m_obstacleManager->add(apex, time, velocity);
}

// Called by the contact listener in the middle of a world step, so it must not make or destroy
// bodies; it only plays a sound and shows the effect at the given point.
void FPGameMain::collisionObstacle(const eng::Point& point, float angle) {
    PlaySFX(kSndObstacle, 1);
    ensureEffects();
    if (!m_hitEffect.node) return;
    m_hitEffect.node->setPosition(point);
    m_hitEffect.node->setRotation(angle);
    m_hitEffect.SetVisible(true);
    m_hitEffect.SetAni("Default Timeline", false);
}

void FPGameMain::PlaySFX(int index, int flag) {
    if (FPGameLayer* shell = GetGameLayer()) shell->PlaySFX(index, flag);
}

// --- the clock ---

void FPGameMain::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    // Clamped to zero before endFever, so the end of a fever is handled once and not again on
    // later frames.
    if (m_feverTimeLeft > 0) {
        m_feverTimeLeft -= dt;
        if (m_feverTimeLeft <= 0) {
            m_feverTimeLeft = 0;
            endFever();
        }
    }
    if (m_shieldCooldown > 0) m_shieldCooldown -= dt;
}

void FPGameMain::onTimeUp(float) {
    if (m_state == 2) return;   // the clock calls on every later step; one end per round
    // With contacts ignored the pads no longer hold the character, which drops out of view while
    // state 2 keeps the physics going.
    if (m_contactListener) m_contactListener->disAble();
    if (m_player) m_player->TimeOut();
    m_state = 2;
    if (FPGameLayer* shell = GetGameLayer()) shell->TimeOut(m_score);
}

// Starts extra play with the score kept, since Reset is not called. The clock is idle in state 0,
// so the five seconds of fever begin to run only when StartGame sets state 1.
void FPGameMain::onGameExtended() {
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    m_feverTimeLeft = kFeverHyperTime;
    m_feverLevel = 2;
    if (g_GameUILayer) {
        // The HUD is set to a full gauge at level 2, while the round itself goes on at level 3.
        g_GameUILayer->setFeverPercent(100, 2);
        g_GameUILayer->setFeverMode(2, false);
    }
    m_feverGauge = 0;
    m_feverLevel = 3;
    m_state = 0;
    if (m_player) {
        m_player->setPos(PLAYER_START_POS);
        m_player->initForce();
        m_player->setJumpStep(3);
    }
    // Undoes the disabling made at time-up; without it the character would fall through the pads.
    if (m_contactListener) m_contactListener->enbale();
    ready();
}

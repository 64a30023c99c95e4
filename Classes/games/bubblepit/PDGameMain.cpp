/*
 * Runs a bubble pit round from building the physics world to handing over the score. Create builds
 * the world, pool, field and effects and ends in Reset; onStartReady then lays the opening field,
 * and ReadyGame, Ready and StartGame lead into play. From there the shell's FrameMove drives each
 * frame: physics first, then the queued work of the field and effects, then the clock. m_gameState
 * decides what runs, so a step that ends a phase sets it before doing anything else. When time
 * runs out, setLastBubble plays the closing sequence and timeOut reports the score; bought time
 * re-enters at Ready with score and combo kept.
 */
#include "Classes/games/bubblepit/PDGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/bubblepit/PDContactListener.h"
#include "Classes/games/bubblepit/PDEffectManager.h"
#include "Classes/games/bubblepit/PDGameLayer.h"
#include "Classes/games/bubblepit/PDPlayer.h"
#include "Classes/games/bubblepit/PDPool.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

PDGameMain* g_pdGameMain = nullptr;

namespace {
constexpr int kPoolItemsPerFrame = 8;
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

// This runs init alone. Create has to be called separately, once the layer sits in the HUD's main
// layer, because GetGameLayer finds the shell by climbing the parents.
PDGameMain* PDGameMain::create() {
    auto* layer = new PDGameMain();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The global is set in the constructor, so it is valid before Create builds the field and effects.
PDGameMain::PDGameMain() { g_pdGameMain = this; }

PDGameMain::~PDGameMain() {
    // Everything the field and the effects hold goes back to the pool (they have already
    // done so when they left the scene), then the pool, and only then the world its bodies
    // live in.
    if (m_bubbleManager) m_bubbleManager->releaseAll();
    if (m_effectManager) m_effectManager->releaseAll();
    if (m_config) {
        m_config->destroy();
        delete m_config;
    }
    delete m_pool;
    delete m_world;
    // The world keeps a raw pointer to its listener, so the listener is deleted after it.
    delete m_contactListener;
    m_bonusNode.ReleaseManager();
    // Create retained the player on top of the child reference; this gives that extra reference
    // back.
    if (m_player) {
        m_player->cleanup();
        m_player->release();
    }
    // Both pointers are compared before they are cleared, so a newer round that has already
    // registered itself is left alone. The global goes last and still points here while the field
    // and effects hand back their items.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
    if (g_pdGameMain == this) g_pdGameMain = nullptr;
}

bool PDGameMain::init() { return eng::Layer::init(); }

void PDGameMain::onExit() {
    eng::Layer::onExit();
    // The destructor makes the same call, which covers a layer that never entered a scene.
    m_bonusNode.ReleaseManager();
}

// Chooses step count and solver iterations from the frame's length. At 1/60 s, r is 1 and the plan
// is one step with 2 velocity and 1 position iterations; at about 1/30 s, r is 2 and they rise to
// 5 and 2. Longer frames keep the minimum 2 and 1 and gain steps instead: 0.04 s gives 1.2, raised
// to two steps of 0.02 s.
PDGameMain::StepPlan PDGameMain::planSteps(float dt) {
    StepPlan plan{1, dt, 2, 1};
    if (dt <= 1.0f / 30) {
        const float r = dt / (1.0f / 60);
        plan.velocityIterations = std::max(2, static_cast<int>(r * 2.66f + 0.3f));
        plan.positionIterations = std::max(1, static_cast<int>(r + 0.3f));
    } else {
        // Counted in double so that a frame of exactly 0.1 s makes three steps, not two.
        plan.steps = std::max(2, static_cast<int>(static_cast<double>(dt) * 30.0));
        plan.stepDt = dt / static_cast<float>(plan.steps);
    }
    return plan;
}

// The chain is round, HUD main layer, HUD, shell. The result is null while the layer is not
// attached or when the top node is no PDGameLayer, so code that calls the shell tests it first.
PDGameLayer* PDGameMain::GetGameLayer() const {
    eng::Node* mainLayer = getParent();
    eng::Node* hud = mainLayer ? mainLayer->getParent() : nullptr;
    return hud ? dynamic_cast<PDGameLayer*>(hud->getParent()) : nullptr;
}

// A band across the window used to place the ready and go sprites and the fever and miss texts. On
// a 480 by 800 window it starts at y 325 and is 240 high, so its middle is at y 445.
eng::Rect PDGameMain::GetRect() const {
    const eng::Size win = winSize();
    return eng::Rect(0, win.height * 0.4f + 5, win.width, win.height * 0.3f);
}

int PDGameMain::GetExtendTime() const { return static_cast<int>(g_Account.getExtendTime()); }

int PDGameMain::GetShieldCount() const { return g_Account.getShieldCount(); }

// The account's number is one above the bonus: 0 and 1 both give no bonus, 5 gives 4. AddCombo
// adds the result to the combo at the first pop and then clears it.
int PDGameMain::GetInitialZunkCount() const {
    const int n = g_Account.getStartZunk();
    return n != 0 ? n - 1 : 0;
}

// --- building ---

bool PDGameMain::Create() {
    // Sprite frames have to be in the cache before the sprites below are created by frame name.
    CreateCache();

    m_world = new b2World(b2Vec2(0, kGravity));
    m_contactListener = new PDContactListener();
    m_world->SetContactListener(m_contactListener);
    m_world->SetAllowSleeping(true);
    // Continuous collision keeps a fast bubble from passing through the walls, which are edges
    // without thickness.
    m_world->SetContinuousPhysics(true);

    eng::Layer* mainLayer = g_GameUILayer ? g_GameUILayer->getMainLayer() : nullptr;
    const eng::Size area = mainLayer ? mainLayer->getContentSize() : winSize();
    // Layer points become world metres at 64 to one. An area of 480 by 800 gives w = 7.5 and h =
    // 1160 / 64 = 18.125; the extra 360 points carry the side walls above the visible area, where
    // bubbles can enter.
    const float w = area.width / kPtm, h = (area.height + kWallExtra) / kPtm;
    b2BodyDef wallsDef;
    b2Body* walls = m_world->CreateBody(&wallsDef);
    // Floor, left wall and right wall; there is no top edge, so the pit stays open. CreateFixture
    // copies the shape, which is why a local edge is enough.
    const b2Vec2 ends[3][2] = {{b2Vec2(0, 0), b2Vec2(w, 0)}, {b2Vec2(0, 0), b2Vec2(0, h)}, {b2Vec2(w, 0), b2Vec2(w, h)}};
    for (const auto& e : ends) {
        b2EdgeShape edge;
        edge.SetTwoSided(e[0], e[1]);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.filter.categoryBits = kWallCategory;
        fixture.filter.maskBits = kWallMask;
        walls->CreateFixture(&fixture);
    }

    // The pool is filled a few items a frame behind the item offer and the ready screen; the
    // opening field takes what it needs at once, and go finishes the rest.
    m_pool = new PDPool(false);
    PDPool* pool = m_pool;
    cPoolFill::start(this, [pool] { return pool->fillStep(); }, kPoolItemsPerFrame);

    m_bubbleManager = PDBubbleManager::create();
    m_effectManager = PDEffectManager::create();
    if (!m_bubbleManager || !m_effectManager) return false;
    addChild(m_bubbleManager);
    addChild(m_effectManager);
    m_contactListener->setField(m_bubbleManager);

    m_player = PDPlayer::create();
    if (m_player) {
        addChild(m_player);
        m_player->setPosition(eng::Point(240, 56));
        m_player->retain();
        m_player->setAnchorPoint(eng::Point(0.5f, 0));
        m_player->setScale(0.7f);
        m_player->setVisible(false);
    }

    m_bonusNode.node = g_CCBIDataManager.loadbyCache("game_ccb/puzzle_bonus.ccbi", this, &m_bonusNode.animationManager);
    if (m_bonusNode.node) {
        addChild(m_bonusNode.node);
        m_bonusNode.SetVisible(false);
    }

    const eng::Point centre(winSize().width / 2, GetRect().getMidY());
    m_readySprite = eng::Sprite::createWithSpriteFrameName("ready.png");
    m_goSprite = eng::Sprite::createWithSpriteFrameName("go.png");
    for (eng::Sprite* s : {m_readySprite, m_goSprite}) {
        if (!s) continue;
        addChild(s, 2);
        s->setPosition(centre);
        // Both sprites start transparent; the fades in Ready bring them up.
        s->setOpacity(0);
    }

    if (g_GameUILayer) g_GameUILayer->setGameLayer2(this, GetGameLayer());
    Reset();
    return true;
}

PDConfig* PDGameMain::getConfig() {
    if (!m_config) {
        m_config = new PDConfig();
        m_config->load();
    }
    return m_config;
}

void PDGameMain::CreateCache() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/typing.plist");
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) {
        // The row is copied, so the scoring rules read m_balance and never go back to the table
        // during the round.
        m_balance = *row;
    } else {
        // Without a row every pop scores nothing; the round still plays its minute.
        eng::log("[W] PDGameMain: the balance table has no row %d", kGameType);
        m_balance = cBalanceTable::sBalanceData();
    }
}

// Shields and the start bonus are not set here; onStartReady reads them from the account.
void PDGameMain::Reset() {
    eng::Random::seedFromClock();
    m_gameState = kReady;
    m_timedOut = false;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverCount = 0;
    m_combo = 0;
    m_feverGage = 0;
    m_feverDecreaseTime = 0;
    // Deferred to the scheduler, so the ready sequence starts after Create has returned.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::readyforgameLater), 0);
    initGameTimer(kRoundTime, static_cast<float>(GetExtendTime()));
    if (PDGameLayer* shell = GetGameLayer()) {
        shell->setFeverZero();
        shell->setMissUiPos(eng::Point(winSize().width / 2, winSize().height / 5 + 80));
    }
}

// --- the round ---

void PDGameMain::onStartReady() {
    // The account's state at this moment is what the round plays with. Both counts are then used
    // up in play: shields by misses, the bonus by the first pop.
    m_shieldCount = GetShieldCount();
    m_initialZunkCount = GetInitialZunkCount();
    if (m_initialZunkCount != 0 && !m_bonusFont) {
        m_bonusFont = cScoreFont::create();
        if (m_bonusFont) {
            addChild(m_bonusFont);
            m_bonusFont->loadBonus();
        }
    }
    if (m_bubbleManager)
        m_bubbleManager->createBase(0, getConfig()->getBaseGravityScale(), 6, true,
                                    g_Account.getItemEffect(kItemEffectShellFish) != 0);
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        // An open tutorial holds the round back until it closes; otherwise ReadyGame follows after
        // 0.1 s. ReadyGame is overloaded, so the inner cast picks the version that fits the
        // callback type.
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(
                                            static_cast<void (PDGameMain::*)()>(&PDGameMain::ReadyGame)));
    } else {
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(static_cast<void (PDGameMain::*)(float)>(&PDGameMain::ReadyGame)), 0.1f);
    }
}

void PDGameMain::ReadyGame(float) {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    Ready();
}

// Shared by the first start and by bought time. "Ready" is gone after 1.5 s, and StartGame runs at
// 2.5 + 0.1 = 2.6 s, when "go" is fully visible and before it fades. Without the go sprite the
// layer runs the same 2.6 s wait itself, since the round could not start otherwise.
void PDGameMain::Ready() {
    PlaySFX(kSndReady, 1);
    if (m_readySprite)
        m_readySprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), nullptr));
    eng::FiniteTimeAction* start = eng::CallFuncN::create(this, static_cast<eng::SEL_CallFuncN>(&PDGameMain::StartGame));
    if (m_goSprite) {
        m_goSprite->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f), start,
                                                    eng::FadeOut::create(1.0f), nullptr));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(2.6f), start, nullptr));
    }
}

void PDGameMain::StartGame(eng::Node*) {
    cPoolFill::finish(this);   // play never pays for the pool
    // The HUD's game over turned input off; bought time plays on.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    PlaySFX(kSndGo, 1);
    m_gameState = kPlaying;
    if (PDGameLayer* shell = GetGameLayer()) shell->PlayBGM();
    updateHint();
    // Restarts the run-down wait for the current fever level, so time spent on the ready and go
    // opening does not count against the gauge. This matters after bought time, which begins at
    // level 3.
    updateFeverDecreaseTime();
    schedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::addRow), kFirstRow);
    setHintTimer();
}

bool PDGameMain::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    // Asked before the state test, because the tutorial is up while the state is still kReady and
    // its touch has to start the round.
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(getParent(), [this] { ReadyGame(0); })) return true;
    if (m_gameState == kPlaying && m_bubbleManager) return m_bubbleManager->touchBegan(touch);
    return false;
}

void PDGameMain::FrameMove(float dt) {
    if (m_gameState == kReady) return;
    // Physics and queued pops come before the clock, so a pop in the final frame still scores. In
    // kExtended and kEnding the pit keeps moving while updateTime returns at once.
    Update(dt);
    updateTime(dt);
}

void PDGameMain::Update(float dt) {
    const StepPlan plan = planSteps(dt);
    m_lastPlan = plan;
    if (m_world) {
        for (int i = 0; i < plan.steps; ++i) {
            m_world->Step(plan.stepDt, plan.velocityIterations, plan.positionIterations);
            ++m_stepsRun;
        }
    }
    // The field and effects get the whole frame's dt once, after the last sub-step, when the world
    // is no longer locked and bodies may be made or destroyed.
    if (m_bubbleManager) m_bubbleManager->frameMove(dt);
    if (m_effectManager) m_effectManager->frameMove(dt);
}

void PDGameMain::updateTime(float dt) {
    if (m_gameState != kPlaying) return;
    // This call can reach onTimeUp and so setLastBubble, which changes the state; hence the second
    // test below.
    cGameTimer::updateTime(dt);
    if (m_gameState != kPlaying) return;   // time ran out in this step
    updateFeverDecrease(dt);
}

void PDGameMain::onTimeUp(float) {
    if (m_gameState != kPlaying) return;
    setLastBubble();
}

void PDGameMain::setLastBubble() {
    // Set first, so a repeated onTimeUp is ignored and touches are refused from here on.
    m_gameState = kEnding;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::addRow));
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::onHint));
    // Drops the fever level to 0 before the last items fire, so points that addScore gives from
    // now on use level 0's multiplier.
    endFever();
    if (m_bubbleManager && m_bubbleManager->isLastBubble()) {
        if (m_player) {
            m_player->setVisible(true);
            m_player->setAnimation(PDPlayer::kAniDefault);
        }
        m_bonusNode.SetVisible(true);
        m_bonusNode.SetAni("Default Timeline", false);
        PlaySFX(kSndBonus, 1);
        schedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::updateLastBubble), kLastBubbleDelay);
        return;
    }
    // timeOut hands over m_score as it stands, so with shellfish still under way the end waits for
    // their remaining time.
    const float flying = m_bubbleManager ? m_bubbleManager->getShellFishRemainTime() : 0;
    if (IsZero(flying)) timeOut();
    else scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::delayGameOver), flying);
}

// One call per closing step. It unschedules itself first because schedule repeats, then sets
// itself up again with the delay the field wrote into the reference. When the field reports
// nothing left, the bonus display is hidden and the round ends.
void PDGameMain::updateLastBubble(float) {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::updateLastBubble));
    float delay = 0;
    if (m_bubbleManager && m_bubbleManager->updateLastBubble(delay)) {
        if (m_player) m_player->setAnimation(PDPlayer::kAniGood);
        schedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::updateLastBubble), delay);
        return;
    }
    m_bonusNode.SetVisible(false);
    timeOut();
}

void PDGameMain::delayGameOver(float) { timeOut(); }

void PDGameMain::timeOut() {
    if (m_timedOut) return;   // one end per round; bought time lets the next one through
    m_timedOut = true;
    if (PDGameLayer* shell = GetGameLayer()) shell->TimeOut(m_score);
}

void PDGameMain::onShowTimePopup() {
    if (m_player) m_player->setVisible(false);
}

void PDGameMain::onGameExtended() {
    // This also stops the shell's frame schedule and any pending game over, which is why
    // setMainScheduler has to be called again below.
    unscheduleAllSelectorsRecure();
    // What those schedules would have finished: a pending refill and the pop-ups' return.
    if (m_bubbleManager) m_bubbleManager->cancelFill();
    if (m_effectManager) m_effectManager->releaseAll();
    // The HUD is shown a full third gauge, index 2, before the level moves to 3, the top, where
    // increateFever adds nothing more. The gauge itself stays 0, so the first run-down, 0 - 0.25,
    // ends the fever. With a fever_time of 5 at level 3, that comes 5 + 1 = 6 s after go.
    m_feverCount = 2;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(100, 2);
    m_feverGage = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(2, false);
    m_feverCount = 3;
    // kExtended keeps the clock and touches off during the second opening; StartGame switches back
    // to kPlaying.
    m_gameState = kExtended;
    m_timedOut = false;
    if (PDGameLayer* shell = GetGameLayer()) shell->setMainScheduler();
    // Goes straight to Ready, so the HUD's gameStart is not called a second time.
    setGameStateReady(0);
}

// --- rows and hint ---

void PDGameMain::addRow(float) {
    if (m_bubbleManager) m_bubbleManager->addRow(m_feverCount);
    delayRow(getConfig()->getAddTime(m_feverCount));
}

void PDGameMain::delayRow(float seconds) {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::addRow));
    schedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::addRow), seconds);
}

// Restarts the 2 s wait. onHint does not set it up again, so another hint needs another call here.
void PDGameMain::updateHint() {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::onHint));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PDGameMain::onHint), kHintDelay);
}

void PDGameMain::setHintTimer() { updateHint(); }

void PDGameMain::onHint(float) {
    if (m_bubbleManager && m_bubbleManager->hint()) {
        ++m_hintsShown;
        PlaySFX(kSndHint, 1);
    }
}

// --- services ---

void PDGameMain::PlaySFX(int index, int value) {
    if (PDGameLayer* shell = GetGameLayer()) shell->PlaySFX(index, value);
}

void PDGameMain::pushEffect(int type, const eng::Point& point, const char* animation) {
    if (m_effectManager) m_effectManager->add(type, point, animation);
}

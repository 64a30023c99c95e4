/*
 * Builds the water tank and runs its round, either scoring or, with m_bonus set, collecting coins.
 * onEnter builds the tank once and ResetStage clears the round; then setGameState moves through
 * READY, GO, START and PLAY, with the two banners calling it as they end. During PLAY, UpdateTimer
 * steps the Box2D world and then calls the update methods. Goals enter through AddCombo and misses
 * through Miss, and both work on m_goalValue, m_feverCount and m_feverState. The layer is scaled
 * by kPtm, so its children are placed in world units, while positions given to the HUD are in
 * points.
 */
#include "Classes/games/watertank/WAPTankLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/watertank/WAPPlayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// The position in the table is the sound index, and the last entry is the music, which
// getSoundName returns but the count given to preloadEffect leaves out. AddCombo adds the fever
// level, 0 to 3, to kSndGoal, so the goal sounds must stay four in a row.
const char* const kWapSounds[WAPTankLayer::kWapEffectCount + 1] = {
    "E_READY",         "E_GO",          "E_LAST_COUNT", "E_GAMEOVER",    "E_BUBBLE_L",    "E_BUBBLE_R",
    "E_BUBBLE_CRAB",   "E_BOUNDWATER_03", "E_BOUNCE_CRAB", "E_BLACKHOLE_N", "E_BLACKHOLE_F", "E_BLACKHOLE_F",
    "E_BLACKHOLE_F",   "E_GROWTH",      "V_BONUS",      "E_MISS",        "E_FLYDISC",     "BGM_Rush"};
const char* const kHiSounds[WAPTankLayer::kHiEffectCount + 1] = {
    "E_READY",       "E_GO",          "E_LAST_COUNT",    "E_GAMEOVER", "E_BUBBLE_L", "E_BUBBLE_R",
    "E_BUBBLE_CRAB", "E_BOUNDWATER_03", "E_BOUNCE_CRAB", "E_BONUS_COIN_02", "E_LEVELUP", "E_GROWTH",
    "V_BONUS",       "E_MISS",        "E_FLYDISC",       "BGM_Match"};

// Start velocities by ball index, used at GO: ball 4 leaves at (3, -1), ball 13 at (-3, 5).
const float kBallVx[WAPTankLayer::kBalls] = {-3, -3, -3, 3, 3, 3, -3, -3, -3, 3, 3, 3, -3, -3, -3, 3, 3, 3};
const float kBallVy[WAPTankLayer::kBalls] = {-1, -1, -1, -1, -1, -1, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5};
const char* const kCoinLook[3][2] = {
    {"coin_bronze", "coin_bronze_mirror"}, {"coin_siver", "coin_siver_mirror"}, {"coin_gold", "coin_gold_mirror"}};
const char* const kPointTimeline[3] = {"plus_bronze", "plus_silver", "plus_gold"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
// The window in world units, the measure in which children of the scaled layer are placed.
float W() { return winSize().width / WAPTankLayer::kPtm; }
float H() { return winSize().height / WAPTankLayer::kPtm; }
// Null for bodies made without a record, such as the walls.
WAP_UserData* dataOf(b2Body* body) { return reinterpret_cast<WAP_UserData*>(body->GetUserData().pointer); }
} // namespace

const char* WAPTankLayer::getSoundName(bool bonus, int index) {
    const int n = bonus ? kHiEffectCount : kWapEffectCount;
    // n itself is a valid index, since each table has n + 1 entries.
    if (index < 0 || index > n) return nullptr;
    return bonus ? kHiSounds[index] : kWapSounds[index];
}

WAPTankLayer::WAPTankLayer(bool bonus) : m_bonus(bonus) {}

WAPTankLayer::~WAPTankLayer() {
    // Bodies first (the world owns them), then the records they pointed at.
    delete m_world;
    m_world = nullptr;
    // The world keeps a plain pointer to the listener, so the listener goes after it.
    delete m_contactListener;
    cSound::unloadEffect();
    for (WAP_UserData* u : m_userData) delete u;
    m_userData.clear();
    // loadNode took a reference on each of these, so leaving the scene tree does not free them;
    // the reference is given back here.
    for (auto* n : {&m_background, &m_pipeLeft, &m_pipeRight, &m_canopy, &m_canopyLeftHole, &m_canopyRightHole,
                    &m_mermaid, &m_timeBar, &m_crab, &m_crabEffect, &m_bonusStar, &m_bonusStarEffect, &m_bonusScore,
                    &m_goalEffect})
        releaseNode(*n);
    for (int i = 0; i < kBalls; ++i) {
        releaseNode(m_balls[i]);
        releaseNode(m_feverBalls[i]);
    }
    for (int i = 0; i < kItems; ++i) {
        releaseNode(m_itemStars[i]);
        releaseNode(m_itemStarEffects[i]);
        releaseNode(m_itemScores[i]);
    }
    for (auto& p : m_pointEffects) releaseNode(p);
    // The HUD must not keep a pointer to this layer as its timer once the layer is gone; another
    // round's timer is left alone.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool WAPTankLayer::init() { return eng::Layer::init(); }

// --- building ---

sCCBINode WAPTankLayer::loadNode(const char* file, int z, float scale, const eng::Point& at, const char* timeline,
                                 bool visible) {
    // A file that does not load leaves node null, so test it before using the node directly.
    sCCBINode n;
    n.node = g_CCBIDataManager.loadbyCache(file, this, &n.animationManager);
    if (!n.node) return n;
    // The extra reference keeps the node valid even outside the tree, until releaseNode.
    n.node->retain();
    addChild(n.node, zOf(z));
    n.node->setScale(scale);
    n.node->setPosition(at);
    if (timeline) n.SetAni(timeline, false);
    n.node->setVisible(visible);
    return n;
}

// Clears the pointer too, so a second call for the same node does not release it twice.
void WAPTankLayer::releaseNode(sCCBINode& n) {
    n.ReleaseManager();
    if (n.node) {
        n.node->release();
        n.node = nullptr;
    }
}

void WAPTankLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_world) return;   // built on the first entry only
    if (m_bonus) {
        g_Account.setHiddenGameMode(true);
        eng::Random::seedFromClock();
    }
    // Sounds (past the frame after entry, which opens the item offer) and banners.
    cGameUILayer::scheduleBuilder(this, schedule_selector(WAPTankLayer::loadSoundsLater), 2.0f / 60);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    m_goSprite = eng::Sprite::createWithSpriteFrameName("go.png");
    m_readySprite = eng::Sprite::createWithSpriteFrameName("ready.png");
    for (eng::Sprite* s : {m_goSprite, m_readySprite}) {
        if (!s) continue;
        s->setPosition(eng::Point(W() / 2, H() / 2));
        s->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // The layer is scaled up by kPtm, so 1 / kPtm shows the banner at its natural size; the
        // scenes and buttons of the tank are scaled down the same way.
        s->setScale(1 / kPtm);
        addChild(s, zOf(6));
        s->setVisible(false);
    }
    buildTank();
    if (m_bonus) m_prizeKind = g_Account.GetBonuseGameType();
    // Comes last because it uses what buildTank made, such as the background, and schedules the
    // start of the round.
    ResetStage();
}

void WAPTankLayer::onExit() {
    eng::Layer::onExit();
    if (m_bonus) g_Account.setHiddenGameMode(false);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // Only the managers go here; the nodes keep their reference until the destructor.
    for (auto* n : {&m_background, &m_pipeLeft, &m_pipeRight, &m_canopy, &m_canopyLeftHole, &m_canopyRightHole,
                    &m_mermaid, &m_timeBar, &m_crab, &m_crabEffect, &m_bonusStar, &m_bonusStarEffect, &m_bonusScore,
                    &m_goalEffect})
        n->ReleaseManager();
    for (int i = 0; i < kBalls; ++i) {
        m_balls[i].ReleaseManager();
        m_feverBalls[i].ReleaseManager();
    }
    for (int i = 0; i < kItems; ++i) {
        m_itemStars[i].ReleaseManager();
        m_itemStarEffects[i].ReleaseManager();
        m_itemScores[i].ReleaseManager();
    }
    for (auto& p : m_pointEffects) p.ReleaseManager();
}

void WAPTankLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void WAPTankLayer::buildTank() {
    registerWithTouchDispatcher();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/water.plist");
    const char* frames[4] = {"water_bt01.png", "water_bt03.png", "water_bt02.png", "water_bt04.png"};
    eng::Sprite** sprites[4] = {&m_buttonLeft, &m_buttonRight, &m_buttonLeftPressed, &m_buttonRightPressed};
    // Even entries belong to the left button at x 4, odd ones to the right at x 12; the first two
    // are the normal looks and start visible, the pressed ones hidden.
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frames[i]);
        *sprites[i] = s;
        if (!s) continue;
        s->setPosition(eng::Point(i % 2 == 0 ? 4 : 12, 3.6667f));
        s->setScale(0.8f / kPtm);
        s->setVisible(i < 2);
        addChild(s, zOf(6));
    }
    m_background = loadNode("game_ccb/water_bg.ccbi", 0, 1 / kPtm, eng::Point(0, -1.0f / 3), nullptr, true);
    if (m_background.node) m_background.node->setAnchorPoint(eng::Point(0, 0));
    if (!m_bonus && g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    // With the anchor at the corner and a scale of kPtm, a child at (8, 15) appears where a body
    // at (8, 15) is, so body positions need no conversion.
    setAnchorPoint(eng::Point(0, 0));
    setPosition(eng::Point(0, 0));
    setScale(kPtm);

    m_contactListener = new WAPContactListener(this);
    m_world = new b2World(b2Vec2(0, 0));
    m_world->SetContactListener(m_contactListener);
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);
    m_bonusBody = nullptr;

    makeCupBodies(false);
    // makeStaticBox takes half sizes: the side walls have their inner faces at x 0 and x 16, the
    // floor's top is at 1.1 and the ceiling's underside at 22.7.
    makeStaticBox(b2Vec2(0, 22.8f), 2 * W(), 0.1f, nullptr, 0);
    makeStaticBox(b2Vec2(0, 1.0f), 2 * W(), 0.1f, nullptr, 0);
    makeStaticBox(b2Vec2(-0.1f, 0), 0.1f, 2 * H(), nullptr, 0);
    makeStaticBox(b2Vec2(16.1f, 0), 0.1f, 2 * H(), nullptr, 0);
    {
        b2BodyDef def;
        // Only the top of this circle rises above the floor: it peaks at -5 + 12.2 = 7.2 in the
        // middle and falls to about 4.2 at the side walls, so with hardly any friction balls run
        // down to the sides.
        def.position.Set(8, -5);
        b2Body* dome = m_world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 12.2f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0.01f;
        fixture.restitution = 0.5f;
        dome->CreateFixture(&fixture);
    }

    m_player = WAPPlayer::create();
    if (m_player) {
        addChild(m_player, zOf(2));
        m_player->setPosition(eng::Point(W() / 2, 0.9f));
        m_player->setAnchorPoint(eng::Point(0, 0));
        m_player->setScale(0.65f / kPtm);
        m_player->setVisible(true);
        m_player->SetAni(0);
    }
    if (m_bonus) m_goalEffect = loadNode("game_ccb/water_eff_goal.ccbi", 2, 1 / kPtm, eng::Point(8, 15), "eff", false);
    buildCup();

    const eng::Point canopyAt(W() / 2, 4.3333f);
    m_canopy = loadNode("game_ccb/water_canopy.ccbi", 3, 1 / kPtm, canopyAt, "Default Timeline", true);
    m_canopyLeftHole = loadNode("game_ccb/water_canopy_lefthole.ccbi", 3, 1 / kPtm, canopyAt, "left", true);
    m_canopyRightHole = loadNode("game_ccb/water_canopy_righthole.ccbi", 3, 1 / kPtm, canopyAt, "right", true);
    m_pipeLeft = loadNode("game_ccb/water_pipe_l.ccbi", 4, 1 / kPtm, eng::Point(0, 1.1f), nullptr, true);
    m_pipeRight = loadNode("game_ccb/water_pipe_r.ccbi", 4, 1 / kPtm, eng::Point(W(), 1.1f), nullptr, true);
    // A negative x scale mirrors the right pipe, so that it points inwards from the right edge.
    if (m_pipeRight.node) m_pipeRight.node->setScaleX(-1 / kPtm);

    buildTargets();

    if (m_bonus) {
        for (auto& p : m_pointEffects)
            p = loadNode("game_ccb/water_eff_point.ccbi", 6, 1 / kPtm, eng::Point(8, 15), "plus_bronze", false);
    } else {
        for (auto*& font : m_scoreFonts) {
            font = cScoreFont::create();
            if (!font) continue;
            addChild(font, zOf(6));
            // A score font comes with a scale of its own, which is kept and only divided by kPtm.
            font->setScale(font->getScale() / kPtm);
            font->setAnchorPoint(eng::Point(0, 0));
            font->setPosition(eng::Point(W() / 2, 16.6667f));
        }
    }
    // Created visible, but parked outside the tank at (-100, -100).
    m_bonusScore = loadNode("game_ccb/water_bonusscore.ccbi", 6, 1 / kPtm, eng::Point(-100, -100), "touch", true);
    if (m_bonusScore.node) {
        m_bonusScore.node->setAnchorPoint(eng::Point(0, 0));
        m_bonusScoreLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusScore.node->getChildByTag(1000));
    }
    if (m_bonus) m_rubyWave = false;
    for (int j = 0; j < kBalls; ++j) {
        if (m_bonus) {
            m_balls[j] = loadNode("game_ccb/water_coin.ccbi", 5, 1.22f / kPtm, eng::Point(0, 0), nullptr, false);
            chooseCoinLook(j);
        } else {
            m_balls[j] = loadNode("game_ccb/water_ball.ccbi", 5, 1.22f / kPtm, eng::Point(0, 0), "ball01", false);
        }
        m_ballSlotUsed[j] = false;
    }
    // The normal balls are all made above, since READY places them; the fever balls are left to
    // cPoolFill, which is handed a function that makes one per call.
    if (!m_bonus) cPoolFill::start(this, [this] { return makeNextFeverBall(); });
}

// Returns whether more remain: with 18 balls, call 17 returns true and call 18 false. With the
// pool full, or in the bonus game, it makes nothing, so extra calls change nothing.
bool WAPTankLayer::makeNextFeverBall() {
    if (m_bonus || m_feverBallsMade >= kBalls) return false;
    m_feverBalls[m_feverBallsMade] =
        loadNode("game_ccb/water_ball.ccbi", 5, 1.22f / kPtm, eng::Point(0, 0), "ball02", false);
    return ++m_feverBallsMade < kBalls;
}

void WAPTankLayer::chooseCoinLook(int slot) {
    // A prize kind out of range falls to the nearest look; the random number picks the plain or
    // the mirrored timeline.
    const int kind = std::clamp(m_prizeKind, 0, 2);
    m_balls[slot].SetAni(kCoinLook[kind][eng::Random::lrand48() % 2], false);
}

// hx and hy are half sizes. A body definition is static unless told otherwise, so gravity and
// contacts do not move these bodies. Without data the user data pointer stays 0, which dataOf
// reads as null.
b2Body* WAPTankLayer::makeStaticBox(const b2Vec2& at, float hx, float hy, WAP_UserData* data, float restitution) {
    b2BodyDef def;
    def.position = at;
    if (data) def.userData.pointer = reinterpret_cast<uintptr_t>(data);
    b2Body* body = m_world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.restitution = restitution;
    fixture.friction = 0.2f;
    // CreateFixture copies the shape, so the local one may go out of scope.
    body->CreateFixture(&fixture);
    return body;
}

b2Body* WAPTankLayer::makeStaticCircle(const b2Vec2& at, float r, WAP_UserData* data, float restitution) {
    b2BodyDef def;
    def.position = at;
    def.userData.pointer = reinterpret_cast<uintptr_t>(data);
    b2Body* body = m_world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = r;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.restitution = restitution;
    fixture.friction = 0.2f;
    body->CreateFixture(&fixture);
    return body;
}

// A body stores only a raw pointer, so the record must outlive it; m_userData owns the record, and
// the destructor deletes what is left there after the world.
WAP_UserData* WAPTankLayer::newUserData(int kind, int index) {
    auto* u = new WAP_UserData();
    u->m_kind = kind;
    u->m_index = index;
    m_userData.push_back(u);
    return u;
}

// Takes the pointer by reference and nulls it, so calling again does nothing. Box2D forbids
// destroying bodies during Step, so this must not be called from a contact callback.
void WAPTankLayer::destroyBody(b2Body*& body) {
    if (body && m_world) m_world->DestroyBody(body);
    body = nullptr;
}

// --- the round ---

sWAPTuning sWAPTuning::fromRow(const cBalanceTable::sBalanceData& row) {
    sWAPTuning t;
    t.scoreUnit = row.score_unit;
    for (int i = 0; i < 4; ++i) {
        t.feverMag[i] = row.fever_mag[i];
        // A combo of 0 or less becomes 1, because updateFeverGage divides by it.
        t.feverCombo[i] = row.fever_combo[i] > 0 ? row.fever_combo[i] : 1;
        t.feverTime[i] = static_cast<float>(row.fever_time[i]);
    }
    t.bonusValue = row.getBonusValue(0);
    return t;
}

// Judges raw table bytes without touching g_BalanceTable. The row must exist, with a score unit
// from 1 to kMaxGoalValue, fever factors from 1 to 100, and no negative fever time or bonus. Fever
// combos are not checked, since fromRow raises them to at least 1.
bool sWAPTuning::isPlayable(const unsigned char* bytes, size_t size) {
    if (!bytes) return false;
    cBalanceTable table;
    table.initFromData(bytes, size);
    const cBalanceTable::sBalanceData* row = table.getData(WAPTankLayer::kGameType);
    if (!row || row->score_unit <= 0 || row->score_unit > WAPTankLayer::kMaxGoalValue) return false;
    for (int i = 0; i < 4; ++i)
        if (row->fever_mag[i] <= 0 || row->fever_mag[i] > 100 || row->fever_time[i] < 0) return false;
    return row->getBonusValue(0) >= 0;
}

// Copies the game's row into members, so the round reads its own values and not the table.
void WAPTankLayer::loadScript() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    if (!row) {
        eng::log("[W] WAPTankLayer: the balance table has no row %d; the tuning stays as it was", kGameType);
        return;
    }
    const sWAPTuning t = sWAPTuning::fromRow(*row);
    m_scoreUnit = t.scoreUnit;
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = t.feverMag[i];
        m_feverCombo[i] = t.feverCombo[i];
        m_feverTime[i] = t.feverTime[i];
    }
    m_bonusValue = t.bonusValue;
}

// Starts a round over without rebuilding the tank: counters, fever, crab and timer go back to
// their start values, while the world and the loaded nodes stay.
void WAPTankLayer::ResetStage() {
    loadScript();
    m_gameState = WAP_READY;
    m_itemsMade = false;
    // Runs on a later frame, after the rest of this reset is done.
    scheduleOnce(schedule_selector(WAPTankLayer::readyforgameOnce), 0);
    removeBonusStar();
    setScale(kPtm);
    if (m_bonus) {
        m_coinCount = m_coinTotal = m_rubyCount = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setCoin(0);
            g_GameUILayer->setRuby(0);
        }
    } else {
        m_score = 0;
        if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    }
    m_goalValue = 0;
    m_comboCount = 0;
    m_feverCount = 0;
    m_feverState = 0;
    m_background.SetAni("Default Timeline", false);
    m_background.SetVisible(true);
    m_bonusTimer = 5;
    m_bonusSide = -1;
    m_mermaidBig = false;
    m_bigTimer = 0;
    m_bigTimeLeft = 4;
    m_feverHoleLeft = false;
    m_ballCount = 0;
    m_idleTime = 0;
    m_leftPumpSoundCooldown = m_rightPumpSoundCooldown = m_leftBubbleCooldown = m_rightBubbleCooldown =
        m_crabSoundCooldown = -1;
    m_crabOffset = 0;
    m_crabMovingRight = false;
    m_crabClock = 0;
    m_crabAppearTimer = 0;
    m_crabStayTime = 5;
    m_crabIndex = 0;
    m_crabDue = m_crabAppearing = m_crabActive = false;
    std::fill(std::begin(m_itemHit), std::end(m_itemHit), false);
    m_scoreFontIndex = 0;
    m_pointIndex = 0;
    m_feverElapsed = 0;
    m_gameOvers = 0;
    // One value for each stretch of 15: 7 to 10, 22 to 25, and so on up to 67 to 70. They
    // therefore rise in order and lie at least 12 apart.
    for (int k = 0; k < 5; ++k) m_crabSchedule[k] = RandomIntRange(15 * k + 7, 15 * k + 10);
    eng::Random::seedFromClock();
    setFeverState(0);
    // The bonus game has a fixed time of its own; the scoring round adds the account's extra time.
    if (m_bonus) initGameTimer(cGameTimer::kBonusRoundTime, 0);
    else initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_GameUILayer) g_GameUILayer->resetStage();
    // UpdateTimer stays off until WAP_START schedules it again, so the world stands still behind
    // the banners.
    unschedule(schedule_selector(WAPTankLayer::UpdateTimer));
}

void WAPTankLayer::onStartReady() {
    if (m_bonus) {
        ready();
        return;
    }
    m_comboCount = 0;
    const int s = g_Account.getStartZunk();
    // A start value of 3 gives 200, to which AddScore adds 100 on the first goal; 0 and 1 both
    // give 0, which leaves the first goal an ordinary one.
    m_startBonus = s > 0 ? s * 100 - 100 : 0;
    m_shieldCount = g_Account.getShieldCount();
    if (g_Account.getItemEffect(kItemEffectStars) != 0) MakeItem();
    // If a tutorial opens, ready runs when it closes; otherwise it runs at once.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&WAPTankLayer::ready));
    else
        ready();
}

void WAPTankLayer::ready() {
    if (!m_bonus && g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(WAP_READY);
}

void WAPTankLayer::onTimeUp(float) { GameOver(); }

void WAPTankLayer::onGameExtended() {
    // Play resumes at top fever. setFeverState would also show the level text, so the state is set
    // directly; score and goal value are not touched here.
    m_feverState = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverMode(2, false);
        g_GameUILayer->setFeverPercent(100, 2);
    }
    setGameStateReady(0);
}

// Shows a banner and moves to the next state when it is over. Without a sprite it moves on at
// once, so a missing picture cannot stall the round.
void WAPTankLayer::runBanner(eng::Sprite* banner, eWAP_GAME_STATE next) {
    if (!banner) {
        setGameState(next);
        return;
    }
    // A banner still running would make its own state change later, so it is stopped first.
    banner->stopAllActions();
    banner->setOpacity(255);
    banner->setScale(1 / kPtm);
    banner->setVisible(true);
    // The spawn lasts as long as its longer action, the 0.7 s fade; the jump to 1.4 times the size
    // takes a sixtieth of a second. The next state travels as an integer inside the callback's
    // pointer argument.
    banner->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(0.7f), eng::ScaleTo::create(1.0f / 60, 1.4f / kPtm), nullptr),
        eng::CallFuncND::create(this, callfuncND_selector(WAPTankLayer::setGameStateBySender),
                                reinterpret_cast<void*>(static_cast<intptr_t>(next))),
        nullptr));
}

void WAPTankLayer::setGameStateBySender(eng::Node*, void* state) {
    setGameState(static_cast<eWAP_GAME_STATE>(reinterpret_cast<intptr_t>(state)));
}

void WAPTankLayer::setButtons(bool leftPressed, bool rightPressed) {
    if (m_buttonLeft) m_buttonLeft->setVisible(!leftPressed);
    if (m_buttonLeftPressed) m_buttonLeftPressed->setVisible(leftPressed);
    if (m_buttonRight) m_buttonRight->setVisible(!rightPressed);
    if (m_buttonRightPressed) m_buttonRightPressed->setVisible(rightPressed);
}

void WAPTankLayer::setGameState(eWAP_GAME_STATE s) {
    if (s == WAP_GAMEOVER && m_gameState == WAP_GAMEOVER) return;   // one end per round
    // Stored before the case runs, because START calls this method again for PLAY, and that later
    // state must be the one that stays.
    m_gameState = s;
    eng::Director* director = eng::Director::getInstance();
    switch (s) {
    case WAP_READY:
        playSound(kSndReady, 1);
        m_touchOn = false;
        director->setMultiTouch(false);
        m_nextBall = 0;
        m_nextFeverBall = 0;
        m_ballCount = 0;
        MakeAllBall(false);
        runBanner(m_readySprite, WAP_GO);
        break;
    case WAP_GO:
        playSound(kSndGo, 1);
        // Gives each dynamic body its start velocity from the tables, after which gravity is
        // turned on; both show once UpdateTimer steps the world in PLAY.
        for (b2Body* b = m_world ? m_world->GetBodyList() : nullptr; b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody) continue;
            const WAP_UserData* u = dataOf(b);
            // The clamp keeps the index inside the velocity tables; a body without a record uses
            // entry 0.
            const int i = u ? std::clamp(static_cast<int>(u->m_index), 0, kBalls - 1) : 0;
            b->SetLinearVelocity(b2Vec2(kBallVx[i], kBallVy[i]));
        }
        if (m_world) m_world->SetGravity(b2Vec2(0, -10));
        if (m_player) m_player->SetAni(1);
        runBanner(m_goSprite, WAP_START);
        break;
    case WAP_START:
        if (m_readySprite) m_readySprite->setVisible(false);
        if (m_goSprite) m_goSprite->setVisible(false);
        setGameState(WAP_PLAY);
        schedule(schedule_selector(WAPTankLayer::UpdateTimer));
        PlayBGM();
        // buildTank has already registered the layer, so it is removed first to avoid being
        // registered twice.
        director->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
        // The HUD's end turned input off; bought time plays on.
        director->getTouchDispatcher()->setDispatchEvents(true);
        m_touchOn = true;
        director->setMultiTouch(true);
        break;
    case WAP_PLAY:
        break;
    case WAP_GAMEOVER: {
        ++m_gameOvers;
        // Stops UpdateTimer and the layer's other scheduled calls, so none of them runs on the
        // cleared tank.
        unscheduleAllSelectors();
        m_touchOn = false;
        setButtons(false, false);
        for (b2Body* b = m_world ? m_world->GetBodyList() : nullptr; b;) {
            b2Body* next = b->GetNext();   // taken before the body goes
            if (b->GetType() == b2_dynamicBody) freeBall(b, dataOf(b));
            b = next;
        }
        m_ballCount = 0;
        if (m_mermaidBig) normalCupAgain();
        if (m_crab.node) {
            m_crab.node->setPosition(eng::Point(8, 20.4f));
            m_crab.node->setVisible(false);
        }
        if (m_crabEffect.node) {
            m_crabEffect.node->setPosition(eng::Point(8, 21.7f));
            m_crabEffect.node->setVisible(false);
        }
        m_crabOffset = 0;
        // m_crabActive tells whether the crab has bodies, so they are removed before resetCrab
        // puts the crab's state back.
        if (m_crabActive) destroyCrabBodies();
        if (m_crabActive || m_crabAppearing || m_crabDue) resetCrab();
        cSound::stopBackgroundMusic(false);
        // Reported last, when the tank is already cleared. The bonus game passes the number of
        // coins, not their summed value.
        if (g_GameUILayer) {
            if (m_bonus) g_GameUILayer->BonusGameOver(m_coinCount, m_rubyCount);
            else g_GameUILayer->gameOver(kGameType, m_score);
        }
        break;
    }
    }
}

void WAPTankLayer::UpdateTimer(float dt) {
    if (m_gameState != WAP_PLAY || !m_world) return;
    // One fixed step of 1/60 s per call, whatever dt is, while the methods below are given the
    // real frame time. Box2D lets no body be created or destroyed during Step, so changes that a
    // contact calls for have to wait until it returns.
    m_world->Step(1.0f / 60, 8, 3);
    if (!m_bonus) UpdateMoveMiss(dt);
    UpdateDelayTime(dt);
    if (!m_bonus) UpdateBonusHit();
    UpdateBallMove(dt);
    if (m_gameState != WAP_PLAY) return;   // a miss at time-over ended the round
    if (!m_bonus) UpdateCrab(dt);
    UpdateTimeBar(dt);
    if (!m_bonus) {
        UpdateMermaidBig(dt);
        UpdateBonusMake(dt);
        UpdateFeverTime(dt);
    }
    // The clock runs last, so what happened in this frame is counted before the time can run out.
    updateTime(dt);
}

// --- scoring and fever ---

int WAPTankLayer::getCoinValue() const {
    // Kinds 0 and 1 have fixed values; for other kinds the roulette sets the amount.
    switch (m_prizeKind) {
    case 0: return 2;
    case 1: return 3;
    default: return g_rouletteGacha.GetBonusGameCoin();
    }
}

void WAPTankLayer::AddCombo(int n) {
    if (m_bonus) {
        AddScore(n);
        return;
    }
    m_feverCount += 1;
    m_comboCount += 1;
    playSound(kSndGoal + std::clamp(m_feverState, 0, 3), 1);
    // Below level 3 a goal sets the fever clock back to 0, so top fever starts with its full time;
    // at level 3 goals do not prolong it.
    if (m_feverState <= 2) m_feverElapsed = 0;
    // Scored before the gauge moves, so the goal that fills it still gets the old level's factor.
    AddScore(n);
    updateFeverGage();
}

// Each goal in a row is worth one score unit more than the last, times the fever factor: with a
// unit of 10 and a factor of 2, three goals add 20, 40 and 60. Miss sets the value back to 0. In
// the bonus game a call counts one coin worth getCoinValue instead.
void WAPTankLayer::AddScore(int n) {
    if (m_bonus) {
        const int kind = std::clamp(m_prizeKind, 0, 2);
        sCCBINode& effect = m_pointEffects[m_pointIndex];
        effect.SetVisible(true);
        playSound(kSndCoin, 1);
        const int value = getCoinValue();
        // Only this kind has a variable amount, so only its label is rewritten.
        if (kind == 2 && effect.node)
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(effect.node->getChildByTagByChildren(10003)))
                label->setString("+ " + std::to_string(value));
        effect.SetAni(kPointTimeline[kind], false);
        // Two coins worth 3 each make m_coinCount 2 and m_coinTotal 6; the HUD shows the total.
        m_coinCount += 1;
        m_coinTotal += static_cast<unsigned>(std::max(0, value));
        if (g_GameUILayer) g_GameUILayer->setCoin(m_coinTotal);
        // Wraps after index 5, so a new coin reuses the oldest effect.
        m_pointIndex = m_pointIndex >= 5 ? 0 : m_pointIndex + 1;
        return;
    }
    const int mag = m_feverMag[std::clamp(m_feverState, 0, 3)];
    if (m_startBonus < 1) {
        m_goalValue = std::min(kMaxGoalValue, m_goalValue + m_scoreUnit);
    } else {
        // Used once, on the first goal: a bonus of 200 raises the goal value by 300, and later
        // goals grow from there by the score unit.
        m_goalValue += m_startBonus + 100;
        m_startBonus = 0;
        if (g_GameUILayer) {
            const eng::Point centre(winSize().width / 2, winSize().height / 2);
            g_GameUILayer->setZunkPointPos(centre, true);
            g_GameUILayer->showZunkBonus(centre, true);
        }
    }
    // For other values of n the goal value still grows, but no points are added.
    if (n == 1) {
        if (cScoreFont* font = m_scoreFonts[m_scoreFontIndex]) {
            font->setPosition(eng::Point(W() / 2, 16.6667f));
            font->Show(m_goalValue, mag, false, cMainmenuLayer::getGameType(), false);
        }
        m_score += static_cast<unsigned>(std::max(0, m_goalValue * mag));
    }
    m_scoreFontIndex = (m_scoreFontIndex + 1) % kScoreFonts;
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void WAPTankLayer::updateFeverGage() {
    const int level = m_feverState;
    if (level >= 3 || level < 0) return;
    const int combo = m_feverCombo[level] > 0 ? m_feverCombo[level] : 1;   // a gauge of 0 goals fills at once
    // With a combo of 8, two goals fill 25 percent; the cap keeps a surplus goal from passing 100.
    const float percent = std::min(100.0f, static_cast<float>(m_feverCount) * 100.0f / static_cast<float>(combo));
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, level);
    if (percent >= 100) {
        // level keeps the old value while setNextFever raises m_feverState, so level == 1 below
        // means that level 2 was just reached. setFeverState does not clear m_feverCount for level
        // 3, so it is cleared here.
        setNextFever();
        m_feverCount = 0;
        if (level == 1) LaunchFeverBall();
    }
}

void WAPTankLayer::setNextFever() {
    if (m_feverState < 3) setFeverState(m_feverState + 1);
}

// The HUD counts fever modes from 0, so level 1 is mode 0 and level 3 is mode 2; mode 3 is used
// for no fever. Other levels are ignored.
void WAPTankLayer::setFeverState(int level) {
    const eng::Point textAt(winSize().width / 2, winSize().height * 2 / 3);
    switch (level) {
    case 0:
        m_feverCount = 0;
        m_feverState = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(3, true);
            g_GameUILayer->setFeverZero();
        }
        break;
    case 1:
    case 2:
        if (level == 1) g_Setting.setHideTutorialWhenNextPlay(kGameType);
        m_feverCount = 0;
        m_feverState = level;
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(level - 1, true);
            g_GameUILayer->setFeverModeText(level - 1, textAt);
        }
        break;
    case 3:
        m_feverState = 3;
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(2, true);
            g_GameUILayer->setFeverModeText(2, textAt);
            g_GameUILayer->setFeverPercent(100, 2);
        }
        break;
    default: break;
    }
}

// Only level 3 is timed, and it falls straight to 0, not to level 2.
void WAPTankLayer::UpdateFeverTime(float dt) {
    if (m_feverState != 3) return;
    m_feverElapsed += dt;
    if (m_feverElapsed >= m_feverTime[3]) {
        m_feverElapsed = 0;
        m_feverCount = 0;
        setFeverState(0);
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
    }
}

// The cost of a miss is settled in order. With the time over it ends the round; a shield, if there
// is one, is spent and saves goal value and fever; with a goal value of 0 only the crab effect and
// a sound follow; otherwise combo, goal value and fever are all lost.
void WAPTankLayer::Miss() {
    if (IsTimeOver()) {
        GameOver();
        return;
    }
    // The HUD works in points, so the crab's place is multiplied by kPtm. The fallback equals (8,
    // 20.4), where the crab is put at the end of a round, times 30.
    const eng::Point p = m_crab.node ? m_crab.node->getPosition() * kPtm : eng::Point(240, 612);
    if (m_shieldCount >= 1) {
        m_shieldCount -= 1;
        if (g_GameUILayer) g_GameUILayer->showShield(p);
        return;
    }
    m_crabEffect.SetVisible(true);
    m_crabEffect.SetAni("Default Timeline", false);
    if (m_goalValue == 0) {
        playSound(kSndMissNoCombo, 1);
        return;
    }
    m_comboCount = 0;
    m_goalValue = 0;
    m_feverCount = 0;
    setFeverState(0);
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(p);
        g_GameUILayer->setComboBreak();
    }
    playSound(kSndMiss, 1);
    // setFeverState has just set the level to 0, so this empties the first gauge.
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, m_feverState);
}

// Loads on first need: the scheduled call, the music or an effect may come first, and the flag
// makes later calls return at once.
void WAPTankLayer::ensureSounds() {
    if (m_soundsLoaded) return;
    m_soundsLoaded = true;
    cSound::preloadBackgroundMusic(getMusicName(m_bonus));
    cSound::preloadEffect(m_bonus ? kHiSounds : kWapSounds, m_bonus ? kHiEffectCount : kWapEffectCount);
    cSound::setVolume(0.5f, 1.0f);
}

void WAPTankLayer::loadSoundsLater(float) { ensureSounds(); }

void WAPTankLayer::PlayBGM() {
    ensureSounds();
    // No name is passed here, so the music has to be preloaded by ensureSounds first.
    cSound::playBackgroundMusic(true);
}

void WAPTankLayer::playSound(int index, int flag) {
    ensureSounds();
    cSound::playEffect(index, false, flag);
}

// --- for tests ---

b2Body* WAPTankLayer::placeBallForTest(const b2Vec2& at, bool fever) {
    // Input goes to MakeFallingBall through members: m_spawnPos for the place and m_nextBall for
    // the first free slot, which is marked used here. A fever ball claims no slot here, and with
    // none free m_nextBall stays as it was.
    m_spawnPos = at;
    if (!fever) {
        for (int j = 0; j < kBalls; ++j)
            if (!m_ballSlotUsed[j]) {
                m_nextBall = j;
                m_ballSlotUsed[j] = true;
                break;
            }
    }
    MakeFallingBall(fever);
    return m_lastBall;
}

void WAPTankLayer::setCrabForTest(bool active, float offset) {
    // Old bodies go first, so switching the crab on twice does not leave two sets in the world.
    if (m_crabActive) destroyCrabBodies();
    m_crabOffset = offset;
    m_crabActive = active;
    if (active) makeCrabBodies();
}

void WAPTankLayer::setTimeLeftForTest(float seconds) { initGameTimer(seconds, 0); }

void WAPTankLayer::clearBallsForTest() {
    for (b2Body* b = m_world ? m_world->GetBodyList() : nullptr; b;) {
        // Read before freeBall, since a destroyed body must not be asked for its successor.
        b2Body* next = b->GetNext();
        if (b->GetType() == b2_dynamicBody) freeBall(b, reinterpret_cast<WAP_UserData*>(b->GetUserData().pointer));
        b = next;
    }
    m_ballCount = 0;
    m_idleTime = 0;
}

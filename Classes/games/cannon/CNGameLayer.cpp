/*
 * Runs a round of the cannon game: it builds the field, takes touches, tests hits and keeps score,
 * combo, fever and time. onEnter() builds everything once and schedules the ready step; the ready
 * and go signs then lead to start(), which schedules move() for each frame. Misses come back from
 * the balls through g_cnGameLayer to breakCombo(). The fever level ties the parts together: it
 * picks the score multiplier and the gauge step, and the spawner's mode is set from it when it
 * rises.
 */
#include "games/cannon/CNGameLayer.h"

#include "Classes/GameUI/cPoolFill.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "games/cannon/CNBallLayer.h"
#include "games/cannon/CNBallManagerLayer.h"
#include "games/cannon/CNBubbleLayer.h"
#include "games/cannon/CNPlayerLayer.h"
#include "games/cannon/CNSound.h"
#include "games/cannon/CNTargetLayer.h"
#include "games/cannon/CNTargetManagerLayer.h"
#include "games/bubble/STGameMain.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <vector>

CNGameLayer* g_cnGameLayer = nullptr;

namespace {
constexpr int kFinalSeconds = 6;
constexpr unsigned kMaxPoints = 3000;
// Passed through the cue's void* data, so that cueDone() can tell which sign has finished.
constexpr int kCueReady = 1, kCueGo = 2;

eng::Point winCentre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}

// Takes a reference that the destructor gives back. A node already in the slot is not released, so
// use it on an empty slot only.
void retainSet(eng::Node*& slot, eng::Node* node) {
    slot = node;
    if (slot) slot->retain();
}
} // namespace

CNGameLayer* CNGameLayer::create() {
    auto* layer = new CNGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Set before init() runs, so the global is already valid while the spawner is being created.
CNGameLayer::CNGameLayer() { g_cnGameLayer = this; }

CNGameLayer::~CNGameLayer() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // The global is cleared only if it still points at this round's HUD, and before the reference
    // to that HUD is released.
    if (g_GameUILayer && g_GameUILayer == m_hud) g_GameUILayer = nullptr;
    for (eng::Node* n : {m_background, static_cast<eng::Node*>(m_hud), static_cast<eng::Node*>(m_cannon),
                         static_cast<eng::Node*>(m_spawner), static_cast<eng::Node*>(m_balls)})
        if (n) n->release();
    m_sound.reset();
    // A newer layer may have taken the global over by now; its pointer must survive this one's
    // end.
    if (g_cnGameLayer == this) g_cnGameLayer = nullptr;
}

void CNGameLayer::addSheets() {
    addOptSpriteFramesWithFile("game_tps/gm_ui.plist");
    addOptSpriteFramesWithFile("game_tps/shootingzunk.plist");
    STGameMain::loadSheets();   // the bubble shooter's cats, bomb and bursts
}

bool CNGameLayer::init() {
    if (!eng::Layer::init()) return false;
    m_sound.reset(new CNSound());
    // The spawner reads the pattern file; without it there is no round to play.
    m_spawner = CNTargetManagerLayer::create();
    if (!m_spawner) return false;
    m_spawner->retain();
    setTouchMode(1);
    setTouchPriority(kTouchPriority);
    return true;
}

void CNGameLayer::onEnter() {
    // Entering again must not build a second field or reset the score through initData().
    if (m_built) {
        eng::Layer::onEnter();
        return;
    }
    m_built = true;
    CNBubbleLayer::cacheData();
    // The balls and the button pictures below look their frames up by name, so the sheets have to
    // be loaded first.
    addSheets();
    m_sound->init();

    eng::Node* bg = g_CCBIDataManager.load("game_ccb/shootingzunk_bg.ccbi", this);
    if (!bg) {
        eng::log("CNGameLayer: game_ccb/shootingzunk_bg.ccbi cannot be read; a bare field stands in");
        bg = eng::Node::create();
    }
    retainSet(m_background, bg);
    addChild(bg);

    cGameUILayer* hud = loadRoundHud(this, "CNGameLayer");
    if (hud) {
        m_hud = hud;
        m_hud->retain();
        reorderChild(hud, 1000);
        hud->setNextGoalScore(g_GameScoreRank.getBestScore());
        m_main = hud->getMainLayer();
    }
    // Without a HUD the layer itself carries the field, and play goes on; this is why HUD pointers
    // are tested before use.
    if (!m_main) m_main = this;
    m_mainSize = m_main->getContentSize();
    if (m_mainSize.width <= 0) m_mainSize = eng::Director::getInstance()->getWinSize();

    m_cannon = CNPlayerLayer::create();
    if (m_cannon) {
        m_cannon->retain();
        m_cannon->setPosition(eng::Point(m_mainSize.width - 60, CNPlayerLayer::MAX_Y));
        m_main->addChild(m_cannon);
    }
    eng::Node* field = bg->getChildByTag(10);
    if (!field) {
        // The groups must share the balls' origin: without the tagged node they sit where the HUD's field is.
        eng::log("CNGameLayer: the background has no node tagged 10");
        field = eng::Node::create();
        field->setPosition(m_main->convertToWorldSpace(eng::Point(0, 0)));
        bg->addChild(field);
    }
    // The spawner hangs under the background and the balls under m_main, yet hits compare plain
    // positions, so both origins have to coincide.
    field->addChild(m_spawner);
    if (hud) hud->setGameLayer2(this, m_spawner);

    m_balls = CNBallManagerLayer::create();
    if (m_balls) {
        m_balls->retain();
        m_main->addChild(m_balls);
    }
    const eng::Point button(m_mainSize.width - 100, 100);
    for (eng::Sprite** s : {&m_pressed, &m_released}) {
        const char* frame = s == &m_pressed ? "bt_ball_2.png" : "bt_ball_1.png";
        *s = eng::Sprite::createWithSpriteFrameName(frame);
        if (!*s) {
            eng::log("CNGameLayer: no sprite frame %s", frame);
            *s = eng::Sprite::create();
        }
        (*s)->setPosition(button);
        m_main->addChild(*s);
    }
    // The two button pictures share one place; touches swap which of them is visible.
    m_pressed->setVisible(false);

    m_gaugeLock = false;
    eng::Layer::onEnter();
    initData();
    setTouchEnabled(true);
    if (hud) {
        hud->setZunkPointPos(winCentre(), false);
        hud->setMissUiPos(winCentre());
    }
    // The spawner's groups and bubbles fill behind the ready screen, after its carrier.
    cPoolFill::start(this, [s = m_spawner] { return s->fillPool(); });
    scheduleOnce(schedule_selector(CNGameLayer::readyforgameOnce), 0);
}

void CNGameLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

void CNGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CNGameLayer::keyBackClicked() {
    if (g_GameUILayer) g_GameUILayer->onPause(this);
}

const cBalanceTable::sBalanceData& CNGameLayer::builtInBalance() {
    static const cBalanceTable::sBalanceData row = [] {
        cBalanceTable::sBalanceData d;
        d.score_start = 100;
        d.score_unit = 100;
        const int mag[4] = {1, 2, 3, 5}, combo[4] = {10, 12, 15, 1}, time[4] = {0, 6, 7, 8};
        for (int i = 0; i < 4; ++i) {
            // The index is the fever level. By this row level 0 scores single and fills in 10
            // steps, level 1 double in 12, level 2 triple in 15, and level 3 scores five times.
            d.fever_mag[i] = mag[i];
            d.fever_combo[i] = combo[i];
            d.fever_time[i] = time[i];
        }
        d.bonus_value = {500, 1000};
        return d;
    }();
    return row;
}

void CNGameLayer::initData() {
    m_balance = cBalanceTable::sBalanceData();
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    if (row) {
        row->Copy(m_balance);
    } else {
        // Without its row every hit would score 0; the game plays by the designer's row.
        static bool logged = false;
        if (!logged) eng::log("CNGameLayer: no balance row for game %d; the built-in row stands in", kGameType);
        logged = true;
        builtInBalance().Copy(m_balance);
    }
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_combo = 0;
    m_feverLevel = 0;
    m_gauge = 0;
    m_playState = kPlaying;
    m_score = 0;
}

// Turns a point of m_main into one of this layer for the HUD's score texts; when both are the same
// node nothing is added.
eng::Point CNGameLayer::mainOffset() const { return m_main && m_main != this ? m_main->getPosition() : eng::Point(); }

// --- the start of play ---

void CNGameLayer::readyforgameOnce(float dt) { readyforgame(dt); }

void CNGameLayer::onStartReady() {
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_startBonus += g_Account.getStartZunk();
    // The first hit adds one to the combo by itself, so one is taken off. With a start value of 10
    // and score_start 100, 9 is kept, and the first hit brings the combo to 1 + 9 = 10.
    if (m_startBonus > 0) --m_startBonus;
    m_shields += g_Account.getShieldCount();
    cGameUILayer* hud = g_GameUILayer;
    // With a tutorial showing, the round waits for it to close before ready() is called.
    if (hud && hud->showTutorial(true, true)) hud->setTuClose(this, callfunc_selector(CNGameLayer::ready));
    else ready();
}

void CNGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    if (m_sound) m_sound->playbg(0);
    // This overload only shows the sign. onGameExtended() calls it directly, so an extended round
    // does not go through the HUD's gameStart() again.
    ready(0.0f);
}

void CNGameLayer::ready(float) {
    // Made once and kept, since the sign is shown again when a round is extended.
    if (!m_readySign) m_readySign = cRoundCue::make(this, "ready.png");
    cRoundCue::run(m_readySign, this, callfuncND_selector(CNGameLayer::cueDone), reinterpret_cast<void*>(kCueReady));
    playEffect(CNSound::kReady, 1);
}

void CNGameLayer::go() {
    if (!m_goSign) m_goSign = cRoundCue::make(this, "go.png");
    cRoundCue::run(m_goSign, this, callfuncND_selector(CNGameLayer::cueDone), reinterpret_cast<void*>(kCueGo));
    playEffect(CNSound::kGo, 1);
}

void CNGameLayer::cueDone(eng::Node*, void* data) {
    if (reinterpret_cast<intptr_t>(data) == kCueReady) go();
    else start();
}

void CNGameLayer::start() {
    cPoolFill::finish(this);   // play never pays for the pools
    setTouchEnabled(true);
    // start() runs again after an extension; removing the old entry first keeps move() scheduled
    // just once.
    unschedule(schedule_selector(CNGameLayer::move));
    schedule(schedule_selector(CNGameLayer::move));
    // After gameOver() the state is kOver, which blocks shots. With the final pattern in place the
    // state goes back to kPlaying and the spawner is not sent to its base mode.
    if (m_spawner && m_spawner->isFinalPattern()) m_playState = kPlaying;
    else if (m_spawner) m_spawner->setMode(CNTargetManagerLayer::kBase, true, false);
}

// --- each frame ---

void CNGameLayer::move(float dt) {
    if (m_cannon) m_cannon->move(dt);
    if (m_balls && m_spawner) {
        // A group's hit can end nothing before the next frame; copies keep the walk safe anyway.
        const std::vector<eng::Node*> balls = m_balls->getChildren();
        const std::vector<eng::Node*> groups = m_spawner->getChildren();
        for (eng::Node* b : balls) {
            auto* ball = dynamic_cast<CNBallLayer*>(b);
            // A ball can leave the container during the walk and is then skipped. Its pointer in
            // the copy stays valid, because remove() retains it for the pool.
            if (!ball || ball->getParent() != m_balls) continue;
            for (eng::Node* g : groups)
                if (auto* group = dynamic_cast<CNTargetLayer*>(g)) group->collisionWithBall(ball);
        }
    }
    // Hits are settled before the clock moves, so those of this frame count first.
    updateTime(dt);
}

void CNGameLayer::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    // The remaining time is cut to whole seconds, so 6.9 s already reads as 6 and the final
    // pattern is set a little under seven seconds before the end. m_final lets this happen once.
    if (!m_final && getRemainTime() <= kFinalSeconds) {
        m_final = true;
        if (m_spawner) m_spawner->setFinalPattern();
    }
}

int CNGameLayer::getRemainTime() const {
    // The extension counts as time left; a negative rest is reported as 0.
    const float left = getGameTime() + getExtendTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

void CNGameLayer::onTimeUp(float) {
    if (m_playState == kOver) return;
    setTouchEnabled(false);
    unscheduleAllSelectorsRecure();
    gameOver();
}

void CNGameLayer::gameOver() {
    // breakCombo() and the touch methods test this state, so a ball that misses after the end
    // costs nothing.
    m_playState = kOver;
    if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
    unscheduleAllSelectors();
}

void CNGameLayer::onGameExtended() {
    cGameUILayer* hud = g_GameUILayer;
    m_gaugeLock = false;
    // An extended round starts in the highest fever. The HUD is first told of a full gauge at
    // level 2, since it is given the level being completed, just as in excuteFever(); only then
    // does the level become 3. Score and combo are kept.
    m_feverLevel = 2;
    if (hud) hud->setFeverPercent(100, 2);
    m_gauge = 0;
    if (hud) hud->setFeverMode(2, false);
    m_feverLevel = 3;
    if (m_spawner) {
        m_spawner->resetExtendTime();
        m_spawner->setExtendTimePattern();
    }
    if (m_cannon) m_cannon->onShotEnable();
    if (m_sound) m_sound->playbg(0);
    ready(0.0f);
}

// --- touches: anywhere fires ---

bool CNGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Returning false leaves the touch unclaimed while the game is paused.
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    // An open tutorial takes the touch before the cannon can. Closing the forced one goes on to
    // ready(), closing the one from the pause screen goes back to pause.
    if (hud && hud->isShowTutorialForce()) {
        if (hud->closeTutorial(true)) ready();
        return true;
    }
    if (hud && hud->isPauseTutorial()) {
        if (hud->closeTutorial(true)) hud->onPause(this);
        return true;
    }
    if (m_playState == kPlaying) {
        if (m_pressed) m_pressed->setVisible(true);
        if (m_released) m_released->setVisible(false);
        return m_cannon ? m_cannon->onTouchBegan(touch, event) : true;
    }
    return true;
}

void CNGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (m_cannon) m_cannon->onTouchMoved(touch, event);
}

void CNGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_playState != kPlaying) return;
    if (m_pressed) m_pressed->setVisible(false);
    if (m_released) m_released->setVisible(true);
    if (m_cannon) m_cannon->onTouchEnded(touch, event);
}

void CNGameLayer::shoot() {
    const bool strong = g_Account.getItemEffect(kOwnItemEffect) > 0;
    // The ball starts 28 above the cannon's position. Cannon and balls are both placed under
    // m_main, so no conversion is needed.
    if (m_balls && m_cannon) m_balls->add(m_cannon->getPosition() + eng::Point(0, 28), strong);
}

// --- score and fever ---

int CNGameLayer::getMagPoint(int level) const {
    // A level outside the four table entries scores single.
    if (level < 0 || level > 3) return 1;
    return m_balance.fever_mag[level];
}

float CNGameLayer::getFeverIncreate(int level) const {
    if (level < 0 || level > 3) return 0;
    const int combo = m_balance.fever_combo[level];
    // A combo count of 0 (or less) means this level has no gauge to fill.
    return combo > 0 ? 100.0f / static_cast<float>(combo) : 0.0f;
}

int CNGameLayer::getBonusBalloon(int type) const {
    // Entry 0 belongs to kBalloon, entry 1 to any other type: 500 and 1000 by the built-in row.
    return m_balance.getBonusValue(type == CNBubbleLayer::kBalloon ? 0 : 1);
}

void CNGameLayer::increaseCombo(const eng::Point& point, int) {
    cGameUILayer* hud = g_GameUILayer;
    if (hud) hud->increaseCombo(eng::Point(260, 255));
    // The row's scores are in hundreds, so 100 adds one step; whole-number division makes anything
    // below 100 add nothing.
    m_combo += static_cast<unsigned>((m_combo == 0 ? m_balance.score_start : m_balance.score_unit) / 100);
    if (m_combo > 3) g_Setting.setHideTutorialWhenNextPlay(kGameType);
    const int mag = getMagPoint(m_feverLevel);
    const bool bonus = m_startBonus > 0;
    if (bonus) m_combo += static_cast<unsigned>(m_startBonus);
    // The cap applies before the fever multiplier. A combo of 3 at a multiplier of 2 gives 300 x 2
    // = 600; from a combo of 30 on, points stay at 3000, which a multiplier of 5 still raises to
    // 15000.
    const unsigned points = std::min(m_combo * 100u, kMaxPoints);
    m_score += static_cast<unsigned>(mag) * points;
    if (hud) hud->showZunkPoint(static_cast<int>(points), mag, point + mainOffset(), bonus);
    // The start bonus works on a single hit; the combo it raised stays.
    if (bonus) m_startBonus = 0;
    if (hud) hud->setScore(m_score, true);
}

void CNGameLayer::increaseBonus(const eng::Point& point, int type) {
    ++m_combo;
    // A negative table value is cut to 0, as the cast to unsigned would turn it into a huge score.
    // Unlike a normal hit, the bonus is not multiplied by the fever level.
    const int bonus = std::max(getBonusBalloon(type), 0);
    if (g_GameUILayer) g_GameUILayer->showBonusScore(point + mainOffset(), static_cast<unsigned>(bonus));
    m_score += static_cast<unsigned>(bonus);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void CNGameLayer::increateFever() {
    if (m_feverLevel > 2) return;
    // After a miss during fever the gauge stays locked until the level changes; level 0 ignores
    // the lock.
    if (m_feverLevel != 0 && m_gaugeLock) return;
    m_gauge += getFeverIncreate(m_feverLevel);
    // Steps such as 100 / 12 or 100 / 15 need not add up to exactly 100 in floats. At 99 the
    // twelfth or fifteenth step still fills the gauge, while the one before reaches only about 92
    // or 93.
    if (m_gauge >= 99) {
        m_gauge = 100;
        excuteFever();
    } else if (g_GameUILayer) {
        g_GameUILayer->setFever(static_cast<int>(m_gauge), 100, m_feverLevel);
    }
}

void CNGameLayer::excuteFever() {
    cGameUILayer* hud = g_GameUILayer;
    m_gaugeLock = false;
    if (hud) hud->setFever(static_cast<int>(m_gauge), 100, m_feverLevel);
    m_gauge = 0;
    if (hud) {
        // The HUD gets the level just completed, the spawner the one now entered: filling the
        // gauge at level 0 sends 0 here and 1 to setMode().
        hud->setFeverMode(m_feverLevel, true);
        hud->setFeverModeText(m_feverLevel, winCentre());
    }
    ++m_feverLevel;
    if (m_spawner) m_spawner->setMode(m_feverLevel, true, false);
}

void CNGameLayer::breakCombo() {
    if (m_playState != kPlaying) return;
    cGameUILayer* hud = g_GameUILayer;
    // A shield is spent only when there is a combo or gauge to lose. It keeps both, and the miss
    // even moves the gauge on a step as a hit would.
    if ((m_combo != 0 || m_gauge != 0) && m_shields > 0) {
        if (hud) hud->showShield(winCentre());
        --m_shields;
        increateFever();
        return;
    }
    if (m_combo != 0) {
        m_combo = 0;
        if (hud) hud->setComboBreak();
        playEffect(CNSound::kMiss, 1);
    }
    // Level 3 has no gauge to lose, so a miss there costs the combo alone.
    if (m_feverLevel > 2) return;
    if (m_feverLevel == 0 && !m_final) {
        // Outside fever a miss takes a quarter, for example 80 down to 60. In fever, or once the
        // final pattern is set, the gauge is emptied.
        m_gauge *= 0.75f;
    } else {
        m_gaugeLock = true;
        m_gauge = 0;
    }
    if (hud) hud->setFever(static_cast<int>(m_gauge), 100, m_feverLevel);
}

void CNGameLayer::endTarget() {
    // At level 0 nothing is reset, so a gauge filled outside fever is kept.
    if (m_feverLevel != 0) endFever();
}

void CNGameLayer::endFever() {
    m_gaugeLock = false;
    if (g_GameUILayer) g_GameUILayer->setFeverZero();
    m_gauge = 0;
    m_feverLevel = 0;
    // The 3 stands for the end of fever here; excuteFever() passes only 0 to 2.
    if (g_GameUILayer) g_GameUILayer->setFeverMode(3, true);
}

void CNGameLayer::playEffectCombo() {
    // The fourth combo sound is the default, for a combo of 0 or above 3. Fever goes before combo:
    // level 2 plays kFever1 + 1 whatever the combo is.
    int effect = CNSound::kCombo1 + 3;
    if (m_feverLevel >= 1 && m_feverLevel <= 3) effect = CNSound::kFever1 + m_feverLevel - 1;
    else if (m_combo >= 1 && m_combo <= 3) effect = CNSound::kCombo1 + static_cast<int>(m_combo) - 1;
    playEffect(effect, 1);
}

void CNGameLayer::playEffect(int index, int value) {
    if (m_sound) m_sound->playeffect(index, false, value);
}

/*
 * Runs a round from reset to time-up: onEnter() loads the data and calls ResetStage(), ready()
 * opens the round, startGame() schedules UpdateTimer(), and each tick handles launches before the
 * clock. Targets are drawn a volley at a time into the controller's pool and launched by index. A
 * tap is only noted at first; checkTarget() passes it to the controller a moment later. Scoring
 * goes through addCombo() and resetCombo(), which share the combo, hit value and fever counters,
 * while the fever level itself is read from the controller.
 */
#include "Classes/targetZunk/TGPGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/targetZunk/TGPTargetLayer.h"
#include "Classes/targetZunk/TGPUILayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

namespace {
const eng::Point kComboPoint(260, 626);

eng::Point winCentre() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Point(win.width / 2, win.height / 2);
}
} // namespace

TGPGameLayer::TGPGameLayer() = default;

TGPGameLayer::~TGPGameLayer() {
    // The HUD holds a plain pointer to its timer. It is cleared only if it still points here, so a
    // timer set by another game stays in place.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool TGPGameLayer::init() { return eng::Layer::init() && m_patterns.init(); }

void TGPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// --- scene entry and exit ---

void TGPGameLayer::onEnter() {
    eng::Layer::onEnter();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // Removing before adding keeps the layer registered once, even if onEnter() runs again.
    touches->removeDelegate(this);
    touches->addTargetedDelegate(this, 0, true);
    // A later re-entry stops here and keeps the round as it stands.
    if (m_entered) return;
    m_entered = true;
    // Both loads must come before ResetStage(), which copies m_feverCombo[0] and draws the first
    // volley from the patterns.
    m_patterns.load();
    loadBalanceTable();
    ResetStage();
}

void TGPGameLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void TGPGameLayer::loadBalanceTable() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    if (!row) {
        // Without a row the fever factors stay 0, so a hit value multiplies out to nothing, and
        // m_feverNeeded stays 0, which the gauge treats as full.
        eng::log("[W] TGPGameLayer: the balance table has no row %d; hits score nothing", kGameType);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverCombo[i] = row->fever_combo[i];
        m_feverTime[i] = static_cast<float>(row->fever_time[i]);
    }
    m_scoreUnit = row->score_unit;
    m_scoreStart = row->score_start;
}

// --- the round's flow ---

void TGPGameLayer::readyForGame(float dt) { readyforgame(dt); }

void TGPGameLayer::ResetStage() {
    // Runs from the scheduler, after the rest of this reset has finished.
    scheduleOnce(schedule_selector(TGPGameLayer::readyForGame), 0);
    m_score = 0;
    m_feverTimer = 0;
    m_combo = 0;
    m_feverCount = m_startBonus = m_hitScore = 0;
    m_feverNeeded = m_feverCombo[0];
    m_launchTimer = 0;
    m_launchIndex = 0;
    m_launchPaused = m_lastStage = m_extended = false;
    m_leftHeld = m_rightHeld = false;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    if (m_ui) m_ui->setFeverState(0, false);
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    const _info info = m_patterns.getGameInfo();
    if (m_ui) {
        m_ui->setLeftAmingPos(info.leftAming);
        m_ui->setRightAmingPos(info.rightAming);
    }
    // The fever level has to be back at 0 by now, because the draw picks its volley by that level.
    MakeTargetTurn();
    if (m_ui) m_ui->setCharactorAct(0);
}

void TGPGameLayer::onStartReady() {
    m_specialItemCount = g_Account.getItemEffect(kSpecialItem);
    m_specialItem = m_specialItemCount >= 1;
    m_startBonus = g_Account.getStartZunk();
    // The first step is worth nothing and each further one 100: 1 gives 0, 2 gives 100, 3 gives
    // 200.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 100;
    m_shields = g_Account.getShieldCount();
    cGameUILayer* hud = g_GameUILayer;
    // While the tutorial is up the round waits; closing it calls ready() instead of the call
    // below.
    if (hud && hud->showTutorial(true, true)) {
        hud->setTuClose(this, static_cast<eng::SEL_CallFunc>(&TGPGameLayer::ready));
        return;
    }
    ready();
}

void TGPGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    if (m_ui) {
        m_ui->setGameState(kTGPReady);
        m_ui->setBGAnimation(0);
    }
}

void TGPGameLayer::startGame() {
    eng::Director* director = eng::Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    setTouchEnabled(true);
    director->getTouchDispatcher()->setMultiTouchEnabled(true);
    director->setMultiTouch(true);
    m_playing = true;
    schedule(schedule_selector(TGPGameLayer::UpdateTimer));
}

void TGPGameLayer::UpdateTimer(float dt) {
    IsMakeTrunCheck(dt);
    updateTime(dt);
}

void TGPGameLayer::IsMakeTrunCheck(float dt) {
    // A refused pattern file leaves nothing to launch: the round runs its clock and ends.
    if (m_launchPaused || !m_ui || !m_patterns.isValid()) return;
    // The timer has to fall below zero before anything happens, so the 0 set by a reset launches
    // on the first tick with a positive dt.
    if (m_launchTimer >= 0) m_launchTimer -= dt;
    if (m_launchTimer >= 0) return;
    // The next volley is queued one launch early. With a first volley of 5, four targets go up,
    // then the new volley joins the fifth in the pool, so the pool does not run dry. The timer is
    // still negative, and the launches go on at the next tick.
    if (m_turnLaunches == m_patternSize - 1) {
        m_turnLaunches = 0;
        MakeTargetTurn();
        return;
    }
    // The value returned is the wait before the next launch.
    m_launchTimer = m_ui->PushTarget(m_launchIndex);
    ++m_launchIndex;
    ++m_turnLaunches;
}

void TGPGameLayer::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    // Only fever level 3 runs on a timer; the levels below it are left by filling the gauge or by
    // a reset.
    if (!m_ui || m_ui->getFeverState() != 3) return;
    m_feverTimer -= dt;
    if (m_feverTimer > 0 || m_ui->getFeverState() != 3) return;
    dropFever();
}

// Ends the fever but keeps m_combo and m_hitScore, unlike a miss in resetCombo().
void TGPGameLayer::dropFever() {
    m_feverCount = 0;
    if (m_ui) m_ui->setFeverState(0, false);
    m_feverNeeded = m_feverCombo[0];
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

void TGPGameLayer::MakeTargetTurn() {
    m_turnLaunches = 0;
    // The last-count stage has its own volleys under state 4. Otherwise the fever level, 0 to 3,
    // is the state, and that includes the extension.
    const int state = m_lastStage && !m_extended ? 4 : (m_ui ? m_ui->getFeverState() : 0);
    const pattern drawn = m_patterns.getPattern(state, m_specialItem);
    m_patternSize = static_cast<int>(drawn.size());
    if (!m_ui) return;
    for (const target& t : drawn) m_ui->CreateTarget(t);
}

// Steps the launch index back by one, stopping at 0; the count of launches in the turn is not
// changed.
void TGPGameLayer::setMinusShowCnt() {
    if (m_launchIndex > 0) --m_launchIndex;
}

void TGPGameLayer::feverNextAct() {
    if (m_ui) m_launchIndex = m_ui->setNextFeverTargetPool();
    // Makes the turn look finished, so the next launch check draws a new volley instead of playing
    // out the current one.
    m_turnLaunches = m_patternSize - 1;
}

void TGPGameLayer::setFeverMaxCombo(int level) {
    if (level >= 0 && level < 4) m_feverNeeded = m_feverCombo[level];
}

void TGPGameLayer::setFeverTimer(int level) {
    if (level >= 0 && level < 4) m_feverTimer = m_feverTime[level];
}

void TGPGameLayer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    // The stage is entered once per round, and not at all in the extension.
    if (m_lastStage || m_extended) return;
    if (m_ui) {
        m_ui->playSoundCount();
        m_ui->setBGAnimation(1);
    }
    // This only arms the next draw. The draw itself comes at a later launch check, when
    // m_lastStage is already true and state 4 is picked.
    feverNextAct();
    m_lastStage = true;
}

void TGPGameLayer::onTimeUp(float) { GameOver(); }

void TGPGameLayer::GameOver() {
    if (m_ui) {
        m_ui->initTargetPool();
        m_ui->setGameState(kTGPOver);
    }
    unscheduleAllSelectors();
    // Unscheduling also dropped a waiting checkTarget(), which would have cleared this flag. Left
    // set, it would stop later taps from scheduling a shot.
    m_checkPending = false;
    m_playing = false;
    setTouchEnabled(false);
    ++m_gameOvers;
    if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
}

void TGPGameLayer::setGameStateReady() {
    if (!m_ui) return;
    m_ui->setGameState(kTGPReady);
    m_ui->setBGAnimation(0);
}

// Starts the extra time with the score kept. m_hitScore is kept as well, so the hit value climbs
// on from where it stood, while the zeroed combo makes the first hit add m_scoreStart again. The
// fever state is set before the draw because MakeTargetTurn() reads it.
void TGPGameLayer::onGameExtended() {
    setGameStateReady();
    m_feverTimer = 0;
    m_combo = 0;
    m_feverCount = m_startBonus = 0;
    m_feverNeeded = m_feverCombo[3];
    m_launchTimer = 0;
    m_launchIndex = 0;
    m_launchPaused = m_lastStage = false;
    m_extended = true;
    m_leftHeld = m_rightHeld = false;
    std::fill(std::begin(m_fingerSide), std::end(m_fingerSide), 0);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    if (m_ui) m_ui->setExtendedFeverState(3);
    MakeTargetTurn();
    if (m_ui) m_ui->setCharactorAct(0);
}

// --- taps ---

int TGPGameLayer::tapSideOf(eng::Touch* touch) const { return TGPUILayer::IsInBtn(touch->getLocation()); }

bool TGPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    if (hud && hud->tutorialTakesTouch(this, [this] { ready(); })) return true;
    if (!m_playing || !m_ui) return true;
    int side = tapSideOf(touch);
    const int id = touch->getID();
    if (id >= 0 && id < 8) m_fingerSide[id] = side;
    if (side == 1) m_leftHeld = true;
    else m_rightHeld = true;
    // A finger with a nonzero id that finds both halves held turns the tap into a double shot:
    // finger 0 left, then finger 1 right, gives 3.
    if (id > 0 && m_leftHeld && m_rightHeld) side = 3;
    m_tapSide = side;
    if (side == 1) m_ui->setLeftBtnVisible(true);
    else if (side == 2) m_ui->setRightBtnVisible(true);
    // One check serves the taps made while it is pending, and the last m_tapSide wins. Left at 0 s
    // and right at 0.05 s, both still held, fire together at 0.1 s.
    if (!m_checkPending) {
        m_checkPending = true;
        scheduleOnce(schedule_selector(TGPGameLayer::checkTarget), kCheckDelay);
    }
    return true;
}

void TGPGameLayer::ccTouchMoved(eng::Touch*, eng::Event*) {}

void TGPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    cGameUILayer* hud = g_GameUILayer;
    if (hud && (hud->isShowTutorialForce() || hud->isPauseTutorial())) return;
    if (m_ui) {
        m_ui->setLeftBtnVisible(false);
        m_ui->setRightBtnVisible(false);
    }
    // The lifted finger lets go of the half it went down on; the other finger's half stays held.
    const int id = touch->getID();
    // An entry of 0 means no half was recorded for the finger, so the place where it lifts
    // decides.
    const int side = id >= 0 && id < 8 && m_fingerSide[id] ? m_fingerSide[id] : tapSideOf(touch);
    if (id >= 0 && id < 8) m_fingerSide[id] = 0;
    if (side == 1) m_leftHeld = false;
    else m_rightHeld = false;
}

void TGPGameLayer::checkTarget(float) {
    // Cleared first, so that the next tap can schedule a check even if this one does nothing.
    m_checkPending = false;
    if (m_ui && m_playing) m_ui->CheckAmingArrang(m_tapSide);
}

// --- scoring ---

void TGPGameLayer::addCombo(TGPTargetLayer* target) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(kComboPoint);
    // In the last-count stage hits do not fill the gauge; the fever is held at 0 instead.
    if (!m_lastStage || m_extended) {
        ++m_feverCount;
        updateFeverGage();
    } else {
        dropFever();
    }
    // Comes after the gauge, so the factor is read once this hit has had its chance to raise the
    // level.
    addScore(target);
}

void TGPGameLayer::addScore(TGPTargetLayer* target) {
    const int level = m_lastStage && !m_extended ? 0 : (m_ui ? m_ui->getFeverState() : 0);
    const int mag = m_feverMag[std::clamp(level, 0, 3)];
    // The hit value grows with the run. With m_scoreStart 100, m_scoreUnit 10 and factor 2, the
    // first three hits are worth 200, 220 and 240. The cap applies before the factor.
    m_hitScore = std::min(kMaxHitScore, m_hitScore + (m_combo == 0 ? m_scoreStart : m_scoreUnit));
    if (m_startBonus > 0) {
        // The start bonus is paid into the hit value once, after the cap, so later hits of the run
        // carry it too: 100 plus a bonus of 200 gives 300, then 310 with a unit of 10.
        m_hitScore += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            const eng::Point c = winCentre();
            g_GameUILayer->setZunkPointPos(eng::Point(c.x, c.y + 100), true);
            g_GameUILayer->showZunkBonus(eng::Point(250, 170), true);
        }
    }
    if (m_ui && target) {
        m_ui->setReorderChildTarget(target);
        target->ScoreFontShow(m_hitScore, mag);
    }
    m_score += static_cast<unsigned>(std::max(0, m_hitScore * mag));
    // The bonus of a type 1 target is added flat, without the fever factor.
    if (target && target->getType() == 1 && m_ui) m_score += static_cast<unsigned>(std::max(0, m_ui->getBonusScore()));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    ++m_combo;
}

void TGPGameLayer::updateFeverGage() {
    const int level = m_ui ? m_ui->getFeverState() : 0;
    // With 8 hits needed, 2 give 25 percent and 8 give 100. The first test also keeps a need of 0
    // out of the division, and gives a full gauge once the count has passed the need, whatever the
    // rounding.
    const float percent = m_feverCount > m_feverNeeded || m_feverNeeded <= 0
                              ? 100.0f
                              : 100.0f / static_cast<float>(m_feverNeeded) * static_cast<float>(m_feverCount);
    // Level 3 is the top and is ended by its timer, so the gauge is not driven there.
    if (level > 2) return;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, level);
    if (percent < 100) return;
    m_feverCount = 0;
    setNextFever();
}

void TGPGameLayer::setNextFever() {
    const int level = m_ui ? m_ui->getFeverState() : 0;
    // m_feverNeeded is not changed here; setFeverMaxCombo() is the way to move it to the new
    // level.
    if (level < 3 && m_ui) m_ui->setFeverState(level + 1, false);
}

// Adds to the score rather than replacing it; a negative value counts as 0.
void TGPGameLayer::setBonusScore(int value) {
    m_score += static_cast<unsigned>(std::max(0, value));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void TGPGameLayer::resetCombo() {
    // Misses cost nothing in the last-count stage.
    if (m_lastStage && !m_extended) return;
    // A shield is spent only when there is a combo to save, and then combo, hit value and fever
    // all stay as they are.
    if (m_shields > 0 && m_combo > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(winCentre());
        return;
    }
    // The break is shown only if a combo or a fever level is lost; the reset below runs either way
    // and also forfeits an unpaid start bonus.
    if (m_combo > 0 || (m_ui && m_ui->getFeverState() > 0)) {
        if (g_GameUILayer) g_GameUILayer->setComboBreak();
        if (m_ui) {
            m_ui->playSound(TGPUILayer::kSndMiss, 1);
            m_ui->setCharactorAct(3);
        }
    }
    m_feverTimer = 0;
    m_combo = 0;
    m_feverCount = m_startBonus = m_hitScore = 0;
    if (m_ui) m_ui->setFeverState(0, false);
    m_feverNeeded = m_feverCombo[0];
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

/*
 * Runs the round from loading to game over. onEnter resets the stage, onStartReady fetches items
 * and shields and leads to ready, and startGame turns on the clock and deals the first board with
 * MakeTurn unless one was kept. Touches then go through checkTouched to addCombo, which may lead
 * to turnClear or resetCombo, and these bring on the next board, or schedule GameOver once time is
 * up. m_endReason and m_extended carry an unfinished board and an extension into resetAllData, so
 * both must be set before it runs.
 */
#include "Classes/tfoZunk/TFOGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOUILayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace

bool TFOGameLayer::init() { return eng::Layer::init(); }

// --- entry and exit ---

void TFOGameLayer::onEnter() {
    eng::Layer::onEnter();
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    loadBalanceTable();
    ResetStage();
    // Not swallowing until play starts, so the tutorial pages take their touches through it.
    m_swallow = false;
    setTouchEnabled(true);
}

void TFOGameLayer::onExit() {
    setTouchEnabled(false);
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
    eng::Layer::onExit();
}

void TFOGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, m_swallow);
}

void TFOGameLayer::loadBalanceTable() { loadBalanceRow(); }

void TFOGameLayer::ResetStage() {
    m_patterns.load();
    (void)m_patterns.getGameInfo();
    for (int i = 0; i < 4; ++i) {
        m_bubbleClear[i] = m_patterns.getBubbleClear(i);
        m_paintFlags[i] = m_patterns.getSpcBubbleState(i);
        if (m_controller) m_controller->setTurnClearBonus(i, m_patterns.getTurnBonusScore(i));
    }
    // resetAllData reads both flags, and its setFeverMaxCombo falls back on the m_bubbleClear
    // values copied above, so all of them must be in place before the call.
    m_endReason = kEndCleared;
    m_extended = false;
    resetAllData();
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::UpdateTimer));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::readyforgameLater), 0);
}

void TFOGameLayer::resetAllData() {
    m_graceTime = 0;
    m_lastCountPlayed = m_paintUsed = m_gaugeSoundAlt = m_clickAlt = false;
    m_itemActive = false;
    m_gaugeCount = 0;
    // An extension keeps score, combo and hit value and goes on at fever level 3; a new round
    // starts them all from zero.
    if (m_extended) {
        setFeverMaxCombo(3);
        if (m_controller) m_controller->setExtendedFever(3);
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(2, false);
            g_GameUILayer->setFeverPercent(100, 2);
        }
    } else {
        m_score = 0;
        m_turnScore = m_touchCounter = m_combo = m_startBonus = m_hitValue = 0;
        setFeverMaxCombo(0);
        if (g_GameUILayer) g_GameUILayer->setScore(0, true);
        if (m_controller) m_controller->setFeverState(0);
        m_clearCount = 1;
        m_skipGaugeStep = false;
    }
    if (m_endReason != kEndUnfinished) {
        if (m_controller) m_controller->setBubbleInit();
    } else {
        // startGame leaves the kept board on show, and turnClear uses this flag once to set the
        // gauge count to 0 instead of stepping it.
        m_skipGaugeStep = true;
    }
}

// --- the start ---

void TFOGameLayer::onStartReady() {
    m_itemCount = g_Account.getItemEffect(kItemEffect);
    m_itemActive = m_itemCount >= 1;
    m_startBonus = g_Account.getStartZunk();
    // One start unit gives 50 and three give 250; turnClearedScoreGet adds it to the hit value at
    // the first clear.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 50;
    m_shields = g_Account.getShieldCount();
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&TFOGameLayer::ready));
    else
        ready();
}

void TFOGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    if (!m_controller) return;
    m_controller->setGameState(TFOUILayer::kReady);
    m_controller->setBGAnimation(0);
}

void TFOGameLayer::setGameStateReady(float) {
    if (!m_controller) return;
    m_controller->setGameState(TFOUILayer::kReady);
    m_controller->setBGAnimation(0);
}

void TFOGameLayer::startGame() {
    // Registration passes m_swallow on, so touches go off and on again around the change for the
    // new value to count.
    setTouchEnabled(false);
    m_swallow = true;
    setTouchEnabled(true);
    eng::Director::getInstance()->setMultiTouch(true);
    schedule(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::UpdateTimer));
    if (m_endReason != kEndUnfinished) MakeTurn(0);
}

// While the item works and level 2 has no board, the draw drops to level 0, not to the current
// fever level.
int TFOGameLayer::drawLevel() const {
    const int fever = m_controller ? m_controller->getFeverState() : 0;
    const int level = m_itemActive ? 2 : fever;
    return m_patterns.patternCount(level) > 0 ? level : 0;
}

void TFOGameLayer::MakeTurn(float) {
    m_paintUsed = false;
    const int level = drawLevel();
    const turn_pattern pattern = m_patterns.getPattern(level);
    m_turnScore = 0;
    m_columns = static_cast<int>(pattern.columns);
    m_rows = static_cast<int>(pattern.rows);
    m_turnCounts[0] = pattern.firstCount;
    m_turnCounts[1] = pattern.secondCount;
    const int fever = m_controller ? m_controller->getFeverState() : 0;
    // The paint item comes on the board whose clear would fill the gauge: with 5 clears needed,
    // once m_gaugeCount is 4. It goes by the real fever level, not by the level drawn from.
    const bool paint = m_gaugeCount + 1 >= m_neededClears && fever >= 0 && fever < 4 && m_paintFlags[fever] != 0;
    if (m_controller) m_controller->createNextStage(pattern, paint);
}

// --- touches ---

bool TFOGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { ready(); })) return true;
    // Runs from 1 to 11, then 0, and round again; moves pass on the number of the latest begin, so
    // cells toggled in one slide share a tag.
    m_touchCounter = m_touchCounter >= 11 ? 0 : m_touchCounter + 1;
    checkTouched(touch->getLocation());
    return true;
}

void TFOGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    checkTouched(touch->getLocation());
}

void TFOGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) {}

void TFOGameLayer::checkTouched(const eng::Point& point) {
    if (!m_controller || m_overSent) return;
    if (TFOBubbleLayer* cell = m_controller->checkTouch(point, m_touchCounter)) addCombo(cell);
}

void TFOGameLayer::playClick(bool withSound) {
    const bool was = m_clickAlt;
    m_clickAlt = !m_clickAlt;
    if (withSound && m_controller)
        m_controller->playSound(was ? TFOUILayer::kSndClick2 : TFOUILayer::kSndClick1, 1);
}

void TFOGameLayer::addCombo(TFOBubbleLayer* cell) {
    if (!cell) return;
    if (!m_paintUsed && cell->getIsPaintBlock()) {
        playClick(true);
        // Set before paintAct, which calls addCombo for the cells it changes: those calls then
        // stay silent and cannot clear the turn, leaving that to the one turnClear at its end.
        m_paintUsed = true;
        cRoundWatch::hit();
        paintAct();
        return;
    }
    if (cell->getIsMissBubble()) {
        cell->setMissAct(true);
        resetCombo();
        return;
    }
    if (!m_paintUsed) cRoundWatch::hit();
    playClick(!m_paintUsed);
    cell->setIsSuccess(true);
    if (m_controller && m_controller->getTurnCleared() && !m_paintUsed) turnClear();
}

void TFOGameLayer::paintAct() {
    if (!m_controller) return;
    const int target = m_controller->getIceBlockColor();
    for (int i = 0; i < m_columns * m_rows; ++i) {
        // Read before paintItemEffect so that the test below judges the cell as it was; only cats
        // of the other index count.
        const int idx = m_controller->getBubbleIdxColor(i);
        const bool paint = m_controller->getIsPaintBlock(i);
        TFOBubbleLayer* cell = m_controller->paintItemEffect(i, target);
        if (cell && !paint && idx != target) addCombo(cell);
    }
    turnClear();
}

void TFOGameLayer::turnClear() {
    turnClearedScoreGet(true);
    if (m_controller) m_controller->turnClearedEffectCall();
    ++m_clearCount;
    if (m_skipGaugeStep) {
        m_gaugeCount = 0;
        m_skipGaugeStep = false;
    } else if (m_gaugeCount <= m_neededClears) {
        ++m_gaugeCount;
        updateFeverGage();
    }
    if (IsTimeOver()) {
        m_endReason = kEndCleared;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::GameOver), 0.2f);
    } else {
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::MakeTurn), 0.35f);
    }
}

// --- scoring ---

void TFOGameLayer::turnClearedScoreGet(bool showBonus) {
    const int fever = m_controller ? m_controller->getFeverState() : 0;
    int multiplier = magnification(fever);
    if (m_startBonus > 0) {
        m_hitValue += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 250), true);
            g_GameUILayer->showZunkBonus(eng::Point(250, 450), true);
        }
    }
    const int cellZero = m_controller ? m_controller->getBubbleIdxColor(0) : 0;
    // The board's final colour is read off cell 0, and the cats dealt in the other index are the
    // flips: with counts 5 and 4 and index 0 left, 4 are scored, however many touches it took.
    // Fixed cats are in neither count.
    const int flips = cellZero == 0 ? m_turnCounts[1] : m_turnCounts[0];
    for (int i = 0; i < flips; ++i) addScore(nullptr);
    if (m_paintUsed) {
        m_score += static_cast<unsigned>(m_turnScore);
        multiplier = 0;
    } else {
        // A negative multiplier is raised to 0, since the cast would turn it into a huge number.
        m_score += static_cast<unsigned>(m_turnScore) * static_cast<unsigned>(std::max(multiplier, 0));
    }
    if (m_controller) m_controller->SetScore(m_score, showBonus, m_turnScore, multiplier);
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 626));
}

void TFOGameLayer::addScore(TFOBubbleLayer*) {
    // The hit value grows before it is added, and the combo counts flips, not turns: a board of
    // four flips raises it by four.
    growHitValue(m_combo == 0);
    m_turnScore += m_hitValue;
    ++m_combo;
}

void TFOGameLayer::setBonusScore(int bonus) {
    if (bonus > 0) m_score += static_cast<unsigned>(bonus);
    if (m_controller) m_controller->SetScore(m_score);
}

void TFOGameLayer::resetCombo() {
    // Without a combo a miss costs nothing: no shield is spent and the board stays.
    if (m_combo <= 0) return;
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(eng::Point(winSize().width / 2, winSize().height / 2));
        return;
    }
    m_itemActive = false;
    if (g_GameUILayer) g_GameUILayer->setComboBreak();
    if (m_controller) m_controller->playSound(TFOUILayer::kSndMiss, 1);
    m_combo = m_gaugeCount = m_startBonus = m_hitValue = 0;
    m_clearCount = 1;
    if (m_controller) m_controller->setFeverState(0);
    setFeverMaxCombo(0);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
    if (IsTimeOver()) {
        m_endReason = kEndMiss;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::GameOver), 0.2f);
    } else {
        // A clear may still have its MakeTurn pending; left in place it would replace the board
        // dealt here. The fever state and item flag are reset above first, so that drawLevel picks
        // level 0.
        unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOGameLayer::MakeTurn));
        MakeTurn(0);
    }
}

// --- the fever gauge ---

void TFOGameLayer::setFeverMaxCombo(int level) {
    if (level < 0 || level > 3) return;
    m_neededClears = m_feverCombo[level] > 0 ? m_feverCombo[level] : m_bubbleClear[level];
}

void TFOGameLayer::onFeverRise(int level) {
    if (level == 2 && m_itemActive) m_itemActive = false;
}

int TFOGameLayer::gaugeSound(bool second) const { return second ? TFOUILayer::kSndGauge2 : TFOUILayer::kSndGauge1; }

cPuzzleUILayer* TFOGameLayer::controller() const { return m_controller; }

// --- the clock ---

void TFOGameLayer::onGraceOver() {
    // A cleared board leaves the reason alone; the unfinished mark is what resetAllData and
    // startGame go by to keep the cells.
    if (m_controller && !m_controller->getTurnCleared()) m_endReason = kEndUnfinished;
}

void TFOGameLayer::onGameExtended() {
    // Set first, since resetAllData picks the branch that keeps the score by it. Clearing
    // m_overSent lets checkTouched take touches again.
    m_extended = true;
    m_overSent = false;
    resetAllData();
    setGameStateReady(0);
}

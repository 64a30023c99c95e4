/*
 * Runs a sliding-card round as a loop of scheduled steps: MakeTurn deals a board, the touch
 * handlers turn drags into swaps, and turnClear scores the finished board, then schedules either
 * the next MakeTurn or GameOver. onEnter loads the boards and balance values before it resets the
 * round; startGame later starts the clock and the first turn. The controller handles the cards on
 * screen and answers hit tests, while this layer keeps the counters, the score and the drag.
 * m_data.turnLocked covers the delays: it is set when a board is cleared or painted and drops at
 * the end of MakeTurn, so drags in between are ignored.
 */
#include "Classes/games/cardslide/COPGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/cardslide/COPBubbleParentLayer.h"
#include "Classes/games/cardslide/COPUILayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <cmath>

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace

bool COPGameLayer::init() { return eng::Layer::init(); }

cPuzzleUILayer* COPGameLayer::controller() const { return m_controller; }

int COPGameLayer::gaugeSound(bool second) const { return second ? COPUILayer::kSndGauge2 : COPUILayer::kSndGauge1; }

// --- entry and exit ---

void COPGameLayer::onEnter() {
    eng::Layer::onEnter();
    m_patterns.load();
    const COPPatternLoadLayer::GameInfo info = m_patterns.getGameInfo();
    // Only a default: loadBalanceTable below replaces it when the balance table has a row for this
    // game, so the order of the two matters.
    if (m_controller) m_controller->setTurnBonusScore(info.values[5]);
    m_data.bonusStageCycle = info.values[6];
    m_data.paintCycle = info.values[7];
    loadBalanceTable();
    ResetStage();
    // Not swallowing until play starts, so the tutorial pages take their touches through it.
    m_swallow = false;
    setTouchEnabled(true);
}

void COPGameLayer::onExit() {
    setTouchEnabled(false);
    // Cleared only while this layer is still the registered timer, so a timer set by another layer
    // is left in place.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
    eng::Layer::onExit();
}

void COPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, m_swallow);
}

void COPGameLayer::loadBalanceTable() {
    loadBalanceRow();
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    // Without a row the bonus values stay as they were, and the turn bonus from the board file
    // stands.
    if (!row) return;
    if (m_controller) m_controller->setTurnBonusScore(row->getBonusValue(0));
    for (int i = 0; i < 4; ++i) m_data.bonusValues[i] = row->getBonusValue(i);
}

void COPGameLayer::ResetStage() {
    // Deferred through the scheduler, so the rest of this reset is done before the callback runs.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::readyforgameLater), 0);
    resetAllData();
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    // The clock must stand still until play begins; startGame schedules UpdateTimer again.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::UpdateTimer));
}

// Clears the per-round counters in two ways. An extended game keeps score, combo and hit value and
// resumes at fever level 3 with a full gauge; a fresh one sets them to zero and starts at level 0.
// m_extended must therefore be set before the call.
void COPGameLayer::resetAllData() {
    m_paintTurnsLeft = 0;
    m_gaugeCount = 0;
    m_data.sinceBonusStage = m_data.sincePaint = 0;
    if (m_extended) {
        setFeverMaxCombo(3);
        if (m_controller) m_controller->setExtendedFever(3);
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(2, false);
            g_GameUILayer->setFeverPercent(100, 2);
        }
    } else {
        m_graceTime = 0;
        m_score = 0;
        m_turnScore = m_combo = 0;
        m_startBonus = m_hitValue = 0;
        setFeverMaxCombo(0);
        if (g_GameUILayer) g_GameUILayer->setScore(0, true);
        if (m_controller) m_controller->setFeverState(0);
    }
    if (m_controller) m_controller->setBubbleInit();
}

// --- the start ---

void COPGameLayer::onStartReady() {
    m_itemCount = g_Account.getItemEffect(kItemEffect);
    // Must come after resetAllData, which sets this counter to zero.
    m_paintTurnsLeft = m_itemCount >= 1 ? kPaintTurns : 0;
    const int zunk = g_Account.getStartZunk();
    // 5 zunk give a start bonus of 500; zero or a negative count gives none. turnClearedScoreGet
    // spends it on the first cleared board.
    m_startBonus = zunk > 0 ? zunk * 100 : 0;
    m_shields = g_Account.getShieldCount();
    // When a tutorial opens, ready waits for it to close; otherwise it runs at once. Either way
    // the controller enters its ready state through the same method.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&COPGameLayer::ready));
    else
        ready();
}

void COPGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    if (m_controller) m_controller->setGameState(cPuzzleUILayer::kReady);
}

void COPGameLayer::setGameStateReady(float) {
    if (m_controller) m_controller->setGameState(cPuzzleUILayer::kReady);
}

void COPGameLayer::startGame() {
    // m_swallow is read when the layer registers with the dispatcher, so touch is switched off and
    // on again for the new value to take effect.
    setTouchEnabled(false);
    m_swallow = true;
    setTouchEnabled(true);
    eng::Director::getInstance()->setMultiTouch(true);
    schedule(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::UpdateTimer));
    MakeTurn(0);
}

// --- turns ---

void COPGameLayer::MakeTurn(float) {
    // The per-board values start over here; score, combo and hit value live on across boards.
    m_moves = 0;
    m_turnScore = 0;
    m_data.colours = 0;
    m_bonusStage = m_paintItem = false;
    const int fever = m_controller ? m_controller->getFeverState() : 0;
    if (fever > 0) {
        // Paint is tested first. If both are due, the bonus stage's count is reset as well, so
        // that stage is skipped rather than moved to the next board. Clears at fever 0 also count
        // towards paint, so one that came due then appears on the first board at fever.
        if (m_data.sincePaint >= m_data.paintCycle) {
            m_paintItem = true;
            m_data.sincePaint = 0;
            if (m_data.sinceBonusStage == m_data.bonusStageCycle) m_data.sinceBonusStage = 0;
        } else if (m_data.sinceBonusStage == m_data.bonusStageCycle) {
            m_bonusStage = true;
            m_data.sinceBonusStage = 0;
        }
    }
    // Boards paid for by the game item get paint at any fever level, and restart the paint cycle
    // so that the next earned one is a full cycle away.
    if (m_paintTurnsLeft > 0) {
        --m_paintTurnsLeft;
        m_paintItem = true;
        if (m_data.sinceBonusStage == m_data.bonusStageCycle) m_data.sinceBonusStage = 0;
        m_data.sincePaint = 0;
    }
    // A list left without boards (the loader drops what the board cannot show) falls back to
    // the calm list, so a round always has a board to play.
    int list = m_bonusStage ? COPPatternLoadLayer::kBonusList : fever;
    // For a bonus stage at fever 2 with list 4 empty, list 2 is tried first and list 0 only if
    // that is empty too. An empty fever list goes straight to list 0.
    if (m_patterns.patternCount(list) == 0) list = m_bonusStage && m_patterns.patternCount(fever) > 0 ? fever : 0;
    const cop_turn_pattern pattern = m_patterns.getPattern(list);
    // Counts the distinct colours on the board, not the cards: counts of 4, 3, 2, 0, 0 give 3.
    for (int c : pattern.colourCounts)
        if (c != 0) ++m_data.colours;
    if (m_controller) m_controller->createNextStage(pattern, m_data.colours, m_paintItem ? 2 : 0);
    m_data.turnLocked = false;
}

// --- drags ---

int COPGameLayer::checkTouched(const eng::Point& point) const {
    return m_controller ? m_controller->checkTouch(point) : COPBubbleParentLayer::kNoCard;
}

// Finds the neighbour in the main direction of the drag; an exact diagonal counts as horizontal.
// With 3 columns and 9 cards, source 4 leads to 5 on the right and 7 for growing y. Source 5 to
// the right gives -1 because (5 + 1) % 3 is 0, which keeps a move from wrapping into the next row,
// and 7 + 3 = 10 is off the board.
neighbor_press COPGameLayer::isMovingCheck(const eng::Point& start, const eng::Point& current, int source) const {
    neighbor_press result;
    const int columns = m_controller ? m_controller->getColSize() : 0;
    const int n = m_controller ? m_controller->getTbSizes() : 0;
    // Also keeps the remainders below from dividing by zero.
    if (columns <= 0) {
        result.target = -1;
        return result;
    }
    const float dx = std::fabs(start.x - current.x), dy = std::fabs(start.y - current.y);
    int target;
    if (dx >= dy) {
        if (start.x <= current.x) target = (source + 1) % columns == 0 ? -1 : source + 1;
        else target = source % columns == 0 ? -1 : source - 1;
    } else {
        target = start.y <= current.y ? source + columns : source - columns;
    }
    if (target < 0 || target >= n) {
        result.target = -1;
        return result;
    }
    result.target = m_controller->getMissBlock(target) ? COPBubbleParentLayer::kNoCard : target;
    return result;
}

bool COPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    // The tutorial gets the first say, ahead of the lock test, and is given ready as its callback.
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { ready(); })) return true;
    if (m_data.turnLocked || m_overSent || !m_controller) return false;
    const eng::Point at = touch->getLocation();
    const int slot = checkTouched(at);
    // Paint clears the board at once, so no drag begins and the touch is not claimed.
    if (slot == COPBubbleParentLayer::kPaintHit) {
        cRoundWatch::hit();
        paintAct();
        return false;
    }
    // Touching a black card drops a card that is still held.
    if (slot == COPBubbleParentLayer::kBlackHit) {
        if (isSlot(m_drag.source)) m_controller->TouchedEndAct(m_drag.source);
        m_drag.source = kNoSource;
        return false;
    }
    // A card already held is not replaced, so a second finger cannot take over the drag.
    if (isSlot(slot) && m_drag.source == kNoSource) {
        m_controller->setBubbleTouchPressState(slot);
        m_drag.source = slot;
        m_drag.start = m_drag.current = at;
    }
    return true;
}

void COPGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    if (m_data.turnLocked || !isSlot(m_drag.source) || !m_controller) return;
    const eng::Point at = touch->getLocation();
    m_drag.current = at;
    const int target = checkTouched(at);
    bool moved = false;
    // First way to swap: the finger has left the held card, and the controller decides from the
    // point whether a swap happens.
    if (target != m_drag.source) {
        if (target == COPBubbleParentLayer::kPaintHit) {
            cRoundWatch::hit();
            paintAct();
            return;
        }
        if (m_controller->movingNode(m_drag.source, at)) {
            m_controller->TouchedEndAct(m_drag.source);
            m_drag.source = m_drag.lastTarget = target;
            m_drag.start = at;
            moved = true;
        }
    }
    // Second way, tried only if the first made no swap: the finger has travelled far enough from
    // the start. An offset of 9 by 12 points is a distance of 15 and just qualifies.
    if (!moved && isSlot(m_drag.source)) {
        const float dx = m_drag.start.x - m_drag.current.x, dy = m_drag.start.y - m_drag.current.y;
        if (std::sqrt(dx * dx + dy * dy) >= kDragStep) {
            const neighbor_press next = isMovingCheck(m_drag.start, m_drag.current, m_drag.source);
            if (next.target >= 0 && m_controller->movingNode(m_drag.source, next.target)) {
                m_drag.lastTarget = next.target;
                moved = true;
            }
        }
    }
    // Past this point a swap was made, and both paths below let go of the card. One drag therefore
    // makes one swap, and the player must touch again for the next.
    if (!moved) return;
    cRoundWatch::hit();
    if (!m_data.turnLocked && m_controller->getTurnCleared()) {
        if (isSlot(m_drag.source)) m_controller->setTouchEnded(m_drag.source);
        // Locked before the delay, so that no further swap can disturb the cleared board while
        // turnClear is pending.
        m_data.turnLocked = true;
        m_drag.source = kNoSource;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::turnClear), 0.15f);
    }
    // The swap that clears the board counts too, since turnClear reads m_moves only after its
    // delay.
    ++m_moves;
    playSwap();
    if (isSlot(m_drag.source)) {
        m_controller->setTouchEnded(m_drag.source);
        m_controller->setTouchEnded(m_drag.lastTarget);
        m_controller->TouchedEndAct(m_drag.source);
    }
    m_drag.source = kNoSource;
}

void COPGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    if (m_controller && isSlot(m_drag.source)) {
        m_controller->setTouchEnded(m_drag.source);
        m_controller->TouchedEndAct(m_drag.source);
    }
    m_drag.source = kNoSource;
}

void COPGameLayer::ccTouchCancelled(eng::Touch* touch, eng::Event* event) { ccTouchEnded(touch, event); }

// Alternates two sounds; clickAlt starts true, so the first swap plays kSndSwap1 and the second
// kSndSwap2.
void COPGameLayer::playSwap() {
    const bool was = m_data.clickAlt;
    m_data.clickAlt = !m_data.clickAlt;
    if (m_controller) m_controller->playSound(was ? COPUILayer::kSndSwap1 : COPUILayer::kSndSwap2, 1);
}

// Finishes the board without a swap: m_moves is left alone, so paint used after one swap still
// earns the bonus for one.
void COPGameLayer::paintAct() {
    m_drag.source = kNoSource;
    m_data.turnLocked = true;
    if (m_controller) m_controller->paintItemEffect();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::turnClear), 0.4f);
}

void COPGameLayer::turnClear(float) {
    // Scoring comes first because it reads the fever level before the gauge is updated, and
    // m_moves before MakeTurn resets it.
    turnClearedScoreGet(true);
    if (m_controller) m_controller->turnClearedEffectCall();
    // The count stops one above the threshold: with 3 clears needed it can reach 4.
    if (m_gaugeCount <= m_neededClears) {
        ++m_gaugeCount;
        updateFeverGage();
    }
    // On the last board the cycle counters stay put and no new board is dealt, so the turn lock
    // remains set.
    if (IsTimeOver()) {
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::GameOver), 0.2f);
    } else {
        ++m_data.sinceBonusStage;
        ++m_data.sincePaint;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPGameLayer::MakeTurn), 0.35f);
    }
}

// --- scoring ---

int COPGameLayer::clearBonus(int moves) const {
    // Up to 2 swaps earn value 0, 3 or 4 earn value 1, and 5 or more earn value 2.
    return m_data.bonusValues[moves <= 2 ? 0 : moves <= 4 ? 1 : 2];
}

void COPGameLayer::turnClearedScoreGet(bool showBonus) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(164, 626));
    const int multiplier = magnification(m_controller ? m_controller->getFeverState() : 0);
    // The start bonus takes the place of one addScore call. The combo stays at 0, so the clear
    // after it is the one that calls growHitValue with true.
    if (m_startBonus < 1) {
        addScore();
    } else {
        m_hitValue += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 250), true);
            g_GameUILayer->showZunkBonus(eng::Point(250, 450), true);
        }
    }
    // Negative values are raised to 0 before the cast, which would otherwise make them huge. A hit
    // value of 300 at magnification 2 adds 600 to the score.
    m_turnScore += static_cast<unsigned>(std::max(m_hitValue, 0));
    // The clear bonus is only passed to the controller here and is not part of m_score;
    // setBonusScore is where a bonus gets added.
    if (m_controller) m_controller->setTurnBonusScore(clearBonus(m_moves));
    m_score += m_turnScore * static_cast<unsigned>(std::max(multiplier, 0));
    if (m_controller) m_controller->setScore(m_score, showBonus, static_cast<int>(m_turnScore), multiplier);
}

void COPGameLayer::addScore() {
    growHitValue(m_combo == 0);
    ++m_combo;
}

void COPGameLayer::setBonusScore(int bonus) {
    if (bonus > 0) m_score += static_cast<unsigned>(bonus);
    if (m_controller) m_controller->setScore(m_score);
}

// --- the fever gauge and the clock ---

void COPGameLayer::setFeverMaxCombo(int level) {
    // Levels outside 0 to 3 are ignored, and a level without a positive entry keeps the threshold
    // already in force.
    if (level < 0 || level > 3) return;
    if (m_feverCombo[level] > 0) m_neededClears = m_feverCombo[level];
}

void COPGameLayer::onGameExtended() {
    // Set before resetAllData, which chooses by this flag whether the score survives. m_overSent
    // must drop too, or ccTouchBegan would refuse every board touch.
    m_extended = true;
    m_overSent = false;
    resetAllData();
    setGameStateReady(0);
}

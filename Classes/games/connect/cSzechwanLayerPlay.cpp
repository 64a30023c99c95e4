// The connect puzzle's touch play (pairs, misses, bomb pairs, hints) and its score, combo and
// fever.
#include "games/connect/cSzechwanLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/connect/cSzechwanBlock.h"
#include "games/connect/cSzechwanLineSet.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace {
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

// --- touches ---

bool cSzechwanLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    // The tutorial is asked first, and a touch it takes does not reach the board.
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { Ready(); })) return false;
    onTouchEvent(touch->getLocation());
    return false;   // never claimed: the choice is made on touch-down
}

void cSzechwanLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    onTouchEvent(touch->getLocation());
}

void cSzechwanLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) { ccTouchMoved(touch, nullptr); }

void cSzechwanLayer::onTouchEvent(const eng::Point& point) {
    if (!m_cells[0] || IsGameOver() || m_gameState != SZECHWAN_STATE_PLAY) return;
    m_touch.point = point;
    // Any touch during play removes the hint and restarts its delay, even one that lands on no
    // tile.
    ClearHint();
    const int cells = m_boardSize * m_boardSize;
    for (int c = 0; c < cells; ++c) {
        cSzechwanBlock* b = m_cells[c];
        if (!b || b->GetPass() || b->GetType() == SZECHWAN_BLOCK_JAM || b->GetType() == SZECHWAN_BLOCK_EMPTY) continue;
        if (!b->onContainsPoint(point)) continue;
        const eSZECHWAN_BLOCK_KIND kind = b->GetType();
        // A tile of another kind is not a miss: the choice simply moves to it and the old tile
        // goes back to its resting animation.
        if (m_touch.first < 0 || kind != m_touch.kind) {
            PlaySound(5, 1);
            if (cSzechwanBlock* old = getCell(m_touch.first)) old->SetAni(0);
            m_touch.Reset();
            m_touch.first = b->GetIndex();
            m_touch.kind = kind;
            b->SetAni(2);
            return;
        }
        if (m_touch.second >= 0) return;
        // FindPath compares with m_bestPath without clearing it, so what an earlier pair left must
        // go first.
        m_pathFound = false;
        m_path.clear();
        m_bestPath.clear();
        // Touching the chosen tile again keeps it chosen. The loop goes on, since a later tile may
        // contain the same point.
        if (c == m_touch.first) {
            PlaySound(5, 1);
            b->SetAni(2);
            continue;
        }
        // While the line of an earlier pair is still walking, neither joining branch is taken and
        // the touch ends as a miss.
        const bool lineIdle = !m_lineSet || !m_lineSet->GetWalking();
        if (kind == SZECHWAN_BLOCK_BOMB && lineIdle) {
            // The values are saved before the pair is broken, because AddCombo raises the step and
            // combo and may raise the fever level. The bomb's own score is worked out from this
            // copy.
            m_preBombScore.Set(m_scoreStep, m_comboCount, m_feverLevel);
            PlaySound(7, 1);
            SuccessBlockBreak(m_touch.first, c, true);
            onBomb(SZECHWAN_BLOCK_BOMB);
        } else if (lineIdle && FindPath(m_touch.first, c, SZECHWAN_DIR_NONE, 0, true)) {
            // The path has to be handed over before SuccessBlockBreak, which resets m_touch and
            // with it the first cell.
            if (m_pathFound && m_lineSet) m_lineSet->SetPath(m_bestPath, m_boardSize, m_cells[m_touch.first]->getContentSize());
            SuccessBlockBreak(m_touch.first, c, true);
            SetLineset(kind, false);
        } else {
            PlaySound(4, 1);
            if (cSzechwanBlock* first = getCell(m_touch.first)) first->SetAni(4);
            b->SetAni(4);
            // A miss drops the choice but leaves the combo count alone.
            m_touch.Reset();
            return;
        }
        // ReShuffle returns at once when a pair can still be joined, so it can be called after
        // every pair.
        if (m_remainBlock > 0) ReShuffle();
        else SetNextPhrase(0);
        return;
    }
}

void cSzechwanLayer::SuccessBlockBreak(int first, int second, bool withCombo) {
    // A pair takes two taps, and both of them scored.
    if (withCombo) cRoundWatch::hit(2);
    // Pairs taken by a bomb come with withCombo false: they leave the board and lower the counts,
    // but add no hits, pair sound or combo.
    cSzechwanBlock* a = getCell(first);
    cSzechwanBlock* b = getCell(second);
    for (int cell : {first, second}) {
        cSzechwanBlock* t = getCell(cell);
        if (!t) continue;
        t->Success();
        bool erased = false;
        Erase_BreakBlock(cell, &erased);
        // The cell changes lists only if it was in the break list, so it is not entered twice.
        if (erased) m_noBreakList.push_back(cell);
    }
    m_noBreakCursor = m_noBreakList.size();
    if (withCombo) {
        // The sound climbs from 13 to 20 with successive pairs and then starts again.
        PlaySound(13 + m_pairSoundIndex, 1);
        m_pairSoundIndex = (m_pairSoundIndex + 1) % 8;
        AddCombo(b ? b : a);
    }
    m_remainBlock -= 2;
    m_limitBlock -= 2;
    // Safe to clear only because first and second are copies; callers pass m_touch's own fields.
    m_touch.Reset();
}

// A quarter of the remaining tiles, rounded half up, gives the number of pairs, with at least 3
// but no more than are left. 20 tiles give 5 pairs and 14 give 4; 4 tiles give 1, raised to 3,
// then cut to 2. Zero or a negative count gives 0.
int cSzechwanLayer::bombPairCount(int remain) {
    int count = static_cast<int>(std::floor(remain / 4.0 + 0.5));
    count = std::max(count, 3);
    return std::min(count, std::max(remain, 0) / 2);
}

void cSzechwanLayer::onBomb(int kind) {
    if (kind != SZECHWAN_BLOCK_BOMB) return;
    // Taken once, after the bomb pair itself has left the count, so it does not shrink as the loop
    // removes tiles.
    const int count = bombPairCount(m_remainBlock);
    for (int i = 0; i < count; ++i)
        if (FindSacrificeBlockIndex()) SuccessBlockBreak(m_touch.first, m_touch.second, false);
    AddScore(count);
    PlaySound(8, 1);
}

// The result is left in m_touch, where onBomb reads it. The two tiles only need the same kind; no
// route between them is asked for.
bool cSzechwanLayer::FindSacrificeBlockIndex() {
    m_touch.Reset();
    if (m_remainBlock <= 0) return false;
    m_touch.first = RandomBlockIndex(true, true, -1);
    if (!getCell(m_touch.first)) return false;
    m_touch.kind = getCell(m_touch.first)->GetType();
    m_touch.second = RandomBlockIndex_EqualType(m_touch.first, m_touch.kind);
    return m_touch.second != -1;
}

void cSzechwanLayer::SetLineset(int, bool isHint) {
    if (!isHint) {
        if (!m_lineSet) return;
        // The walking flag makes onTouchEvent refuse further joins until the line is done.
        m_lineSet->SetWalking(true);
        m_lineSet->schedule(schedule_selector(cSzechwanLineSet::Update), 0.005f);
        return;
    }
    int a = -1, b = -1;
    bool found = false;
    // Pairs are drawn at random until one can be joined. Two bombs pass without a route, others
    // need findRoute, whose result is still in m_bestPath when the loop stops.
    for (int tries = 0; tries < kRetryCap && !found; ++tries) {
        a = RandomBlockIndex(true, true, -1);
        if (!getCell(a)) return;
        b = RandomBlockIndex_EqualType(a, getCell(a)->GetType());
        if (getCell(a)->GetType() == SZECHWAN_BLOCK_BOMB) found = b >= 0;
        else found = b >= 0 && findRoute(a, b);
    }
    if (!found) return;   // no joinable pair after all: no hint this time
    cSzechwanBlock* first = getCell(a);
    cSzechwanBlock* second = getCell(b);
    first->SetAni(1);
    second->SetAni(1);
    m_hintTouch.Set(a, b, first->GetType());
    if (first->GetType() == SZECHWAN_BLOCK_BOMB) {
        // Bombs get no line, but the flag must be set or ClearHint would leave both tiles
        // animated.
        m_hintShown = true;
        return;
    }
    if (!m_hintLineSet) return;
    if (m_pathFound) m_hintLineSet->SetPath(m_bestPath, m_boardSize, first->getContentSize());
    // The line set receives the member's address, not its value, so this layer must outlive that
    // use.
    m_hintLineSet->SetWalkingPoint(&m_hintShown);
    m_hintShown = true;
    m_hintLineSet->schedule(schedule_selector(cSzechwanLineSet::Update));
    m_hintLineSet->setPosition(eng::Point(0, 0));
    m_hintLineSet->runAction(eng::Blink::create(0.8f, 4));
}

void cSzechwanLayer::ClearHint() {
    if (m_hintShown) {
        for (int cell : {m_hintTouch.first, m_hintTouch.second})
            if (cSzechwanBlock* b = getCell(cell)) b->SetAni(0);
        m_hintTouch.Reset();
    }
    m_hintShown = false;
    m_hintTimer = kHintDelay;
}

// --- score, combo and fever ---

void cSzechwanLayer::AddCombo(cSzechwanBlock* block) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 626));
    // Scored before the combo is counted, so that the first pair still sees a combo of 0 and earns
    // score_start.
    AddScore(block);
    ++m_comboCount;
    // At the top level there is nothing further to fill.
    if (m_feverLevel >= 3) return;
    ++m_feverGauge;
    // At level 0 the target is 4, so pairs show 25, 50 and 75 percent and the fourth raises the
    // level. Levels 1 and 2 need 6 and 8, which makes 18 pairs to the top.
    if (m_feverGauge < m_feverTarget) {
        const float percent = std::min(100.0f, static_cast<float>(m_feverGauge) * 100.0f / static_cast<float>(m_feverTarget));
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverLevel);
        return;
    }
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(100, m_feverLevel);
    SetFeverState(m_feverLevel + 1, true);
    m_feverGauge = 0;
}

void cSzechwanLayer::AddScore(cSzechwanBlock* block) {
    const int multiplier = m_balance.fever_mag[std::clamp(m_feverLevel, 0, 3)];
    const int increase = m_comboCount == 0 ? m_balance.score_start : m_balance.score_unit;
    // Each pair is worth more than the last. With score_start 100 and score_unit 10 the steps are
    // 100, 110, 120, until the cap holds them.
    m_scoreStep = std::min(m_scoreStep + increase, kStepCap);
    if (m_startBonus > 0) {
        // Added once and after the cap, so this step may exceed it. The bonus stays in the step,
        // and following pairs build on it up to the cap.
        m_scoreStep += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 100), true);
            g_GameUILayer->showBonusEffect(eng::Point(0, 0));
        }
    }
    if (cScoreFont* font = m_scoreFonts[m_scoreFontIndex]) {
        font->setVisible(true);
        if (block) font->setPosition(block->getPosition());
        font->Show(m_scoreStep, multiplier, false, cMainmenuLayer::getGameType(), false);
    }
    // Four score texts take turns, so one can still be showing when the next pair scores.
    m_scoreFontIndex = (m_scoreFontIndex + 1) % 4;
    m_score += static_cast<unsigned>(std::max(m_scoreStep, 0) * std::max(multiplier, 0));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

// Scores all bombed pairs at once from the saved values and leaves m_scoreStep alone. A saved step
// of 120 with unit 10, 5 pairs and multiplier 2 adds 130 * 5 * 2 = 1300.
void cSzechwanLayer::AddScore(int count) {
    const int multiplier = m_balance.fever_mag[std::clamp(m_preBombScore.feverLevel, 0, 3)];
    const int increase = m_preBombScore.combo == 0 ? m_balance.score_start : m_balance.score_unit;
    m_preBombScore.step = std::min(m_preBombScore.step + increase, kStepCap);
    m_score += static_cast<unsigned>(std::max(m_preBombScore.step, 0) * std::max(count, 0) * std::max(multiplier, 0));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void cSzechwanLayer::SetFeverState(int level, bool withSound) {
    // The last target is far out of reach, as the top level ends by its timer.
    static const int kTargets[4] = {4, 6, 8, 100000000};
    if (level < 0 || level > 3) return;
    m_feverTimer = level == 3 ? kTopFeverTime : 0;
    m_feverLevel = level;
    m_feverTarget = kTargets[level];
    // The level, target and timer are already set here, so the fever works without the game UI.
    if (!g_GameUILayer) return;
    // The UI numbers its modes differently: level 0 is mode 3, and levels 1 to 3 are modes 0 to 2.
    g_GameUILayer->setFeverMode(level == 0 ? 3 : level - 1, withSound);
    if (level == 0) {
        g_GameUILayer->setFeverZero();
        return;
    }
    if (withSound) g_GameUILayer->setFeverModeText(level - 1, eng::Point(winSize().width / 2, winSize().height / 2 + 110));
    if (level == 3) g_GameUILayer->setFeverPercent(100, 2);
}

void cSzechwanLayer::ResetCombo() {
    if (m_comboCount > 0) {
        if (g_GameUILayer) g_GameUILayer->setComboBreak();
        PlaySound(4, 1);
    }
    // The cleared boards go too, so the boards that bring bonuses are counted only since the last
    // reset.
    m_clearedBoards = m_scoreStep = m_comboCount = m_feverGauge = 0;
    // Must come before the bar is emptied, since the call below passes the level that this one
    // sets.
    if (IsFever()) SetFeverState(0, true);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, m_feverLevel);
}

// Score, combo and fever; the hint and the reshuffle of a stuck board; the effect rings.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3Effect.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {
// Caps the points per hit before the fever multiplier is applied, so a hit in fever can still add
// more than 3000.
constexpr int kMaxPerHit = 3000;
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point winCentre() { return eng::Point(winSize().width / 2, winSize().height / 2); }
// Clamps while the value is still 64 bits wide; narrowing first could turn a huge score into a
// negative one.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
} // namespace

// The unit is held in 64 bits so that the product can't overflow before it is clamped: with the
// fixed unit, 3 units give 3000.
int cM32Layer::bonusOf(int units) const {
    const long long unit = m_rules.bonusFromBalance ? mBalance.getBonusValue(0) : 1000;
    return clampToInt(unit * units);
}

// --- score and combo ---

void cM32Layer::addScore(int, int bonus) {
    // The start bonus is paid once. The first scoring hit folds it into mPerHit and zeroes it, so
    // it goes on raising later hits until resetCombo sets mPerHit back.
    if (mStartZunkBonus > 0) {
        mPerHit += mStartZunkBonus;
        mStartZunkBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 100), true);
            g_GameUILayer->showBonusEffect(eng::Point(0, 0));
        }
    }
    // The cap comes after the start bonus is folded in, so that bonus can't lift a hit above it.
    mPerHit = std::min(mPerHit, kMaxPerHit);
    // A negative bonus counts as none. With 500 per hit, a multiplier of 3 and a bonus of 1000,
    // the hit adds 2500: the bonus itself is not multiplied.
    bonus = std::max(bonus, 0);
    // Balance values come from the game data: a sum beyond an int is held at its largest.
    mScore += static_cast<unsigned>(clampToInt(std::max(0LL, static_cast<long long>(mPerHit) * mMultiplier + bonus)));
    if (g_GameUILayer) g_GameUILayer->setScore(mScore, false);
    if (mScore > 999) g_Setting.setHideTutorialWhenNextPlay(m_rules.gameType);
}

// Counts one hit: it raises the points per hit, then fills the fever gauge, and a full gauge moves
// fever up a level through setFeverState.
void cM32Layer::addCombo(int) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(m_rules.comboX, m_rules.comboY));
    if (m_rules.comboTimer) {
        // This reads the level held before this hit, so a hit that raises fever still sets the
        // timer of the old level.
        switch (mFeverLevel) {
        case 3: mComboTimer = 5; break;
        case 2: mComboTimer = 4; break;
        case 1: mComboTimer = 5; break;
        default: mComboTimer = -1; break;
        }
    }
    mPerHit = std::min(mPerHit + mBalance.score_unit, kMaxPerHit);
    // Hits of the last bonus still raise the points per hit above, but leave the gauge, its decay
    // and the hint alone.
    if (IsLastBonus()) return;
    // A hit sets this timer to 6 outright, whereas decCombo adds 1 to what it holds.
    mGaugeDecayTimer = 6;
    mHintTimer = 0;
    hideHint();
    ++mFeverGauge;
    // Level 3 is the top and ends by its own timer, so a full gauge has nowhere to lead. This
    // return also keeps the level + 1 below within setFeverState's range.
    if (mFeverLevel == 3) return;
    // With a gauge maximum of 20, a gauge of 5 shows 25 percent, and the hit that makes it 20
    // raises the level.
    if (mFeverGauge < mFeverGaugeMax) {
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(mFeverGauge * 100.0f / mFeverGaugeMax, mFeverLevel);
        return;
    }
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(100, mFeverLevel);
    setFeverState(mFeverLevel + 1, true);
}

// Takes one step off the fever gauge. When the last step goes, fever drops straight to level 0,
// not to the level below.
void cM32Layer::decCombo() {
    mGaugeDecayTimer += 1;
    // setFeverState empties the gauge, so a level just entered is not ended here until a hit has
    // filled the gauge and it has drained again.
    if (mFeverGauge <= 0) return;
    --mFeverGauge;
    if (mFeverGauge > 0) {
        if (g_GameUILayer && mFeverGaugeMax > 0)
            g_GameUILayer->setFeverPercent(mFeverGauge * 100.0f / mFeverGaugeMax, mFeverLevel);
    } else if (mFeverLevel != 0) {
        setFeverState(0, true);
    }
}

// Handles a miss. Under the shield rule, a spent shield returns early and so keeps the points per
// hit, the gauge and the fever level.
void cM32Layer::resetCombo() {
    cGameUILayer* hud = g_GameUILayer;
    if (m_rules.missCostsShield) {
        // A shield only guards a combo worth something: with no points per hit none is spent.
        if (mPerHit > 0 && mShieldCount > 0) {
            --mShieldCount;
            if (hud) hud->showShield(winCentre());
            return;
        }
        if (hud) {
            hud->setMissUiPos(winCentre());
            hud->setComboBreak();
        }
        playSound(4);
    }
    mMatchSoundCount = 0;
    // Points per hit fall back to one score unit, not to zero, and lose any start bonus folded
    // into them.
    mPerHit = mBalance.score_unit;
    mFeverGauge = 0;
    // Fever ends before the HUD call below, so that the empty gauge is shown with the level left
    // after the miss.
    if (IsFever()) setFeverState(0, true);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, mFeverLevel);
}

// Enters a fever level and loads its multiplier and gauge size from the balance. The level indexes
// both tables, so a value outside 0 to 3 is refused before anything changes.
void cM32Layer::setFeverState(int level, bool withEffects) {
    if (level < 0 || level > 3) return;
    mMultiplier = mBalance.fever_mag[level];
    mFeverGaugeMax = mBalance.fever_combo[level];
    mFeverGauge = 0;
    mFeverLevel = level;
    cGameUILayer* hud = g_GameUILayer;
    const eng::Point centre(winSize().width / 2, winSize().height / 2 + 110);
    if (level == 0) {
        // Leaving fever forfeits the bomb credits gathered on the way up, one for each level
        // entered.
        mFeverBombCredits = 0;
        if (hud) {
            // The HUD numbers its modes differently: levels 1, 2 and 3 are its modes 0, 1 and 2,
            // and mode 3 stands for no fever.
            hud->setFeverMode(3, withEffects);
            hud->setFeverZero();
        }
        StopFeverCheckTime();
        return;
    }
    ++mFeverBombCredits;
    if (hud) {
        hud->setFeverMode(level - 1, withEffects);
        if (withEffects) hud->setFeverModeText(level - 1, centre);
        // No more filling happens at level 3, so the bar is held full.
        if (level == 3) hud->setFeverPercent(100, 2);
    }
    // Only level 3 runs on a clock: after 5 seconds ResetFeverCheckTime returns to level 0.
    // Entering another level drops any such clock left over.
    if (level == 3) BeginFeverCheckTime(5);
    else StopFeverCheckTime();
}

// Drops a pending end of fever first, so that the new wait counts in full from now.
void cM32Layer::BeginFeverCheckTime(float seconds) {
    StopFeverCheckTime();
    scheduleOnce(schedule_selector(cM32Layer::ResetFeverCheckTime), seconds);
}

void cM32Layer::StopFeverCheckTime() { unschedule(schedule_selector(cM32Layer::ResetFeverCheckTime)); }

void cM32Layer::ResetFeverCheckTime(float) { setFeverState(0, true); }

// The sound of the fever level goes before the match size n, and neither it nor the big-match
// sound moves the cycle of small matches on.
void cM32Layer::playSoundMatch(int n) {
    switch (mFeverLevel) {
    case 3: playSound(18); return;
    case 2: playSound(17); return;
    case 1: playSound(16); return;
    default: break;
    }
    if (n >= 4) {
        playSound(8);
        return;
    }
    // Small matches cycle through sounds 5, 6, 7 and back to 5; resetCombo starts the cycle again
    // at 5.
    playSound(5 + mMatchSoundCount % 3);
    ++mMatchSoundCount;
}

// --- hint ---

void cM32Layer::getAroundIndexCross(int cell, std::vector<int>& list) {
    if (IsValidIndex(cell + kColumns)) list.push_back(cell + kColumns);
    if (IsValidIndex(cell - kColumns)) list.push_back(cell - kColumns);
    // Cells are numbered through row after row, so one step sideways from the edge of a row lands
    // in the next row. Comparing rows rejects that false neighbour.
    if (IsValidIndex(cell - 1) && getRow(cell - 1) == getRow(cell)) list.push_back(cell - 1);
    if (IsValidIndex(cell + 1) && getRow(cell + 1) == getRow(cell)) list.push_back(cell + 1);
}

// Finds a neighbour which, swapped into cell i, would make a line of three or more there. Returns
// that neighbour's cell, or -1 when there is none, and leaves the line's cells in list. The trial
// swaps are made on mShadowBoard, so the real board never changes.
int cM32Layer::checkHint(int i, std::vector<int>* list) {
    if (!getBlock(i)) return -1;
    std::copy(std::begin(mBoard), std::end(mBoard), std::begin(mShadowBoard));
    std::vector<int> own;
    if (!list) list = &own;
    std::vector<int> around;
    getAroundIndexCross(i, around);
    for (int n : around) {
        cM32Block* moved = mShadowBoard[n];
        // Hint bombs are passed over here; showHint and checkShuffle look for them through
        // getBombIndex.
        if (!moved || !moved->IsCheckLinked() || isHintBomb(moved)) continue;
        std::swap(mShadowBoard[i], mShadowBoard[n]);
        const int type = mShadowBoard[i]->GetType();
        // The list is emptied before each direction, so a row of two that failed doesn't mix with
        // the column found next.
        list->clear();
        if (getLinkedCountHorizon(i, type, list, mShadowBoard) > 2) return n;
        list->clear();
        if (getLinkedCountVertical(i, type, list, mShadowBoard) > 2) return n;
        // Undoes the swap so that the next neighbour is tried on the real layout. A hit returns
        // without undoing it, which does no harm because each call copies the board afresh.
        std::swap(mShadowBoard[i], mShadowBoard[n]);
    }
    return -1;
}

// Marks the first possible move in cell order, or else the first hint bomb. If neither exists, it
// makes no sound and gives no points.
void cM32Layer::showHint() {
    hideHint();
    bool shown = false;
    std::vector<int> list;
    for (int i = 0; i < kCells && !shown; ++i) {
        list.clear();
        const int r = checkHint(i, &list);
        if (r < 0) continue;
        // The block to move still stands outside the line, so its cell is added to the marks.
        list.push_back(r);
        const cM32Block* mover = getBlock(r);
        const char* look = mover && (mover->IsBombCross() || mover->IsBombRainbow()) ? "hint_circle" : "hint_cat";
        // At most seven cells are marked, however long the list is.
        for (size_t j = 0; j < list.size() && j < 7; ++j) {
            if (!getBlock(list[j]) || !mHintEffects[j]) continue;
            mHintEffects[j]->SetAni(look, 0, false);
            mHintEffects[j]->SetVisible(true);
            mHintEffects[j]->setPosition(getBlockPos(list[j]));
        }
        shown = true;
    }
    if (!shown) {
        // A hint bomb serves as a hint without any line, so it is offered when no swap makes one.
        const int bomb = getBombIndex();
        if (bomb >= 0 && mHintEffects[0]) {
            const cM32Block* block = getBlock(bomb);
            mHintEffects[0]->SetAni(block->IsBombCross() || block->IsBombRainbow() ? "hint_circle" : "hint_cat", 0, false);
            mHintEffects[0]->SetVisible(true);
            mHintEffects[0]->setPosition(getBlockPos(bomb));
            shown = true;
        }
    }
    if (!shown) return;
    playSound(13);
    if (m_rules.hintPoints <= 0) return;
    // Hint points go straight into the score, without the multiplier or the per-hit cap, each time
    // a hint is shown.
    mScore += static_cast<unsigned>(m_rules.hintPoints);
    if (g_GameUILayer) g_GameUILayer->setScore(mScore, true);
}

void cM32Layer::hideHint() {
    for (cM3Effect* hint : mHintEffects)
        if (hint) hint->SetVisible(false);
}

bool cM32Layer::IsHintVisible() const {
    for (const cM3Effect* hint : mHintEffects)
        if (hint && hint->isVisible()) return true;
    return false;
}

int cM32Layer::getBombIndex() const {
    for (int cell = 0; cell < kCells; ++cell)
        if (mBoard[cell] && isHintBomb(mBoard[cell])) return cell;
    return -1;
}

// --- reshuffle ---

bool cM32Layer::checkShuffle() {
    // A count of 0 or more means a reshuffle is still running, and a hint bomb on the board means
    // that it isn't stuck.
    if (mShuffleCount >= 0 || getBombIndex() >= 0) return false;
    // A live block under a touch lock puts off the decision to a later call.
    for (const cM32Block* block : mBlocks)
        if (!block->IsWillDead() && block->IsTouchLock()) return false;
    for (int cell = 0; cell < kCells; ++cell) {
        const cM32Block* block = mBoard[cell];
        // Only a full board at rest is judged: a gap, a dying block or a swap under way could
        // still change which moves exist.
        if (!block || block->IsWillDead() || block->IsSwap()) return false;
        if (checkHint(cell, nullptr) >= 0) return false;
    }
    return true;
}

void cM32Layer::shuffleBegin() {
    buildBanner(mShuffleNode);
    if (mShuffleNode.node) {
        mShuffleNode.node->setVisible(true);
        mShuffleNode.SetAni("Default Timeline", false);
    }
    // From 3 it takes four runs of shuffle (to 2, 1, 0 and -1) before the count is negative and
    // checkShuffle can answer true again.
    mShuffleCount = 3;
    unschedule(schedule_selector(cM32Layer::shuffle));
    schedule(schedule_selector(cM32Layer::shuffle), 0.06f, 3, 0.5f);
}

void cM32Layer::shuffle(float) {
    if (mShuffleCount < 0) return;
    // Only the first run of a reshuffle plays the sound.
    if (mShuffleCount == 3) playSound(24);
    --mShuffleCount;
    // setBlock rewrites the board during the loop below, so the blocks are read from a copy;
    // otherwise some would be lost and others doubled.
    cM32Block* copy[kCells];
    std::copy(std::begin(mBoard), std::end(mBoard), std::begin(copy));
    // The order holds each cell once, so each block lands in exactly one place. With three cells,
    // an order of 2, 0, 1 would put the block of cell 2 into cell 0.
    int order[kCells];
    std::iota(std::begin(order), std::end(order), 0);
    // Fisher-Yates from the round's random seam, so a pinned seed replays the reshuffle.
    for (int j = kCells - 1; j > 0; --j) std::swap(order[j], order[RandomIntRange(0, j)]);
    for (int j = 0; j < kCells; ++j) {
        cM32Block* block = copy[order[j]];
        setBlock(j, block);
        if (!block) continue;
        block->setPosition(getBlockPos(j));
        // The block takes its new cell but keeps its id, so lookups by id still find it.
        block->Reset(j, block->GetId());
    }
}

// --- effects ---

const char* cM32Layer::getSquareMatchAni(int type) {
    static const char* const kNames[6] = {"puzzle_eff_match_blue",  "puzzle_eff_match_green", "puzzle_eff_match_purple",
                                          "puzzle_eff_match_red",   "puzzle_eff_match_white", "puzzle_eff_match_yellow"};
    // Any type outside the six colours, such as a bomb, takes the blue look.
    return type >= 0 && type <= 5 ? kNames[type] : kNames[0];
}

void cM32Layer::killEffect(int cell, float delay) {
    if (cM3Effect* effect = cellEffect(cell)) {
        static const char* const kLooks[4] = {"puzzle_eff_normal", "puzzle_eff_fever", "puzzle_eff_sfever", "puzzle_eff_hfever"};
        effect->SetAni(kLooks[std::clamp(mFeverLevel, 0, 3)], delay, true);
    }
    // The flag is cleared even when the cell has no effect to play.
    mZunkBonusFlag = false;
}

// Takes the next of five pop-ups in turn: slot 4 is followed by slot 0, so a sixth score reuses
// the first pop-up even if it is still showing. The turn moves on past an empty slot too.
void cM32Layer::showScoreAndPosition(const eng::Point& point, int points, int multiplier, bool bonusFlag, float delay, int bonus) {
    cM3EffectScore* popup = mScoreEffects[mScoreRing];
    mScoreRing = (mScoreRing + 1) % 5;
    if (!popup) return;
    popup->setPosition(point);
    popup->ShowScoreEffect(points, multiplier, bonusFlag, delay, bonus);
    popup->setVisible(true);
}

void cM32Layer::showScore(const std::vector<int>& cells, int points, int multiplier, bool bonusFlag, float delay, int bonus) {
    // Without a cell the extremes below would keep their starting values and give a meaningless
    // place.
    if (cells.empty()) return;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (int cell : cells) {
        const eng::Point at = getBlockPos(cell);
        minX = std::min(minX, static_cast<int>(at.x));
        maxX = std::max(maxX, static_cast<int>(at.x));
        minY = std::min(minY, static_cast<int>(at.y));
        maxY = std::max(maxY, static_cast<int>(at.y));
    }
    // This is the centre of the box around the cells, not their average: x values of 100, 160 and
    // 220 give 100 + 120 / 2 = 160.
    const eng::Point middle(static_cast<float>(minX + (maxX - minX) / 2), static_cast<float>(minY + (maxY - minY) / 2));
    showScoreAndPosition(middle, points, multiplier, bonusFlag, delay, bonus);
}

// Draws the effects of each match group towards its target block, one step per call. The target's
// position is read anew each time, so a moving block is followed.
void cM32Layer::updateMatchEffects() {
    for (sMatchGroup& group : mMatchGroups) {
        // A group without a target has arrived or was never sent; its effects are hidden on each
        // call.
        if (group.targetId < 0) {
            for (cM3Effect* e : group.effects)
                if (e) e->SetVisible(false);
            continue;
        }
        const cM32Block* target = getBlockById(group.targetId);
        if (!target) continue;
        group.progress += 0.025f;
        const float t = group.progress;
        // Dropping the target here makes the next call hide the effects, so they are still seen on
        // the block for this last step.
        if (group.progress > 1) {
            group.progress = 1;
            group.targetId = -1;
        }
        const eng::Point to = target->getPosition();
        for (cM3Effect* e : group.effects) {
            if (!e) continue;
            const eng::Point from = e->getPosition();
            // The share applies to the distance still left, so the effects speed up. From a
            // progress of 0 and 100 units away, the first step covers 2.5 and the second 5 percent
            // of the remaining 97.5. The last share is held at 1 and lands exactly on the target.
            const float k = std::min(t, 1.0f);
            e->setPosition(eng::Point(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k));
        }
    }
}

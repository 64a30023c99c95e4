// Every death on the board goes through killbyBlock; a dying bomb sets off its blast at once,
// so bombs caught in a blast chain. Also the last bonus: the bombs left at time-up, one by one.
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3Effect.h"

#include "engine/actions/Actions.h"

#include <cstdlib>

// Kills one block, plays its sound and effect, then, if it was a bomb, collects the cells of its
// blast and sends them back through the same kill call. A null block, or one already marked as
// dying, is refused, so overlapping blasts do not count it again. The area helpers only fill lists
// of cell indexes; the blast methods walk those lists, count the kills that succeeded, then add
// score and combo. Blasts cancel running swaps first, so no swap callback resolves on cells the
// blast is clearing. The last bonus enters by the same path, one bomb per call.
bool cM32Layer::killbyBlock(cM32Block* block, int cmd, int source, float delay) {
    if (!block || block->IsWillDead()) return false;
    const cM32Block* sourceBlock = getBlock(source);
    // A rainbow that is its own source, as when killbyGameOver passes the bomb's own cell, also
    // takes value 4 and so the extra half second below.
    const int ani = sourceBlock && sourceBlock->IsBombRainbow() ? 4 : 3;
    if (!block->Kill(cmd, ani, delay)) return false;
    if (block->IsBombSquare()) playSound(10);
    else if (block->IsBombRainbow()) playSound(11);
    else if (block->IsBombTouchKillType()) playSound(12);
    if (ani == 4) delay += 0.5f;
    const int cell = block->GetIndex();
    killEffect(cell, delay);
    if (block->IsBombSquare()) {
        killSquare(cell, delay);
    } else if (block->IsBombRainbow()) {
        killRainbow(cell);
    } else if (block->IsBombCross()) {
        playLineBombX(cell);
        playLineBombY(cell);
        killCross(cell);
    } else if (block->IsBombLine()) {
        playLineBombX(cell);
        killHorizon(cell);
    } else if (block->IsBombLineY()) {
        playLineBombY(cell);
        killVertical(cell);
    } else if (block->IsBomb3()) {
        // Picks three different rows even at the board's edge. In row 0 the row below is missing,
        // so below becomes cell + 2 * kColumns and rows 0, 1 and 2 are cleared; in the top row the
        // two rows beneath it are used.
        const int above = IsValidIndex(cell + kColumns) ? cell + kColumns : cell - 2 * kColumns;
        const int below = IsValidIndex(cell - kColumns) ? cell - kColumns : cell + 2 * kColumns;
        for (int row : {cell, above, below}) {
            if (!IsValidIndex(row)) continue;
            playLineBombX(row);
            killHorizon(row);
        }
    }
    return true;
}

// --- areas ---

void cM32Layer::getAroundIndexSquare(int cell, std::vector<int>& list) {
    const int row = getRow(cell), column = getColumn(cell);
    // The centre is left out. Row and column are tested separately, so a cell on the side edge
    // does not pick up cells from the far side of the next row; a corner yields three neighbours.
    const int offsets[8][2] = {{1, 0}, {1, -1}, {1, 1}, {-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}};
    for (const auto& o : offsets) {
        const int r = row + o[0], c = column + o[1];
        if (r >= 0 && r < kRows && c >= 0 && c < kColumns) list.push_back(r * kColumns + c);
    }
}

void cM32Layer::getIndexHorizon(int cell, std::vector<int>& list) {
    if (!IsValidIndex(cell)) return;
    for (int c = 0; c < kColumns; ++c) list.push_back(getRow(cell) * kColumns + c);
}

void cM32Layer::getIndexVerical(int cell, std::vector<int>& list) {
    if (!IsValidIndex(cell)) return;
    for (int r = 0; r < kRows; ++r) list.push_back(r * kColumns + getColumn(cell));
}

void cM32Layer::getIndexCross(int cell, std::vector<int>& list) {
    // The crossing cell goes into the list twice, once from each helper, so the list's size is not
    // a count of distinct cells.
    getIndexVerical(cell, list);
    getIndexHorizon(cell, list);
}

void cM32Layer::getIndexSameType(int type, std::vector<int>& list) const {
    for (int cell = 0; cell < kCells; ++cell)
        if (mBoard[cell] && mBoard[cell]->GetType() == type) list.push_back(cell);
}

int cM32Layer::getTypeManyBlock() const {
    int counts[6] = {0, 0, 0, 0, 0, 0};
    // Dying blocks are skipped, so a rainbow does not choose its colour by cats that are already
    // going.
    for (const cM32Block* block : mBlocks)
        if (!block->IsWillDead() && block->GetType() >= 0 && block->GetType() <= 5) ++counts[block->GetType()];
    int best = -1;
    // The strict comparison lets the lowest type win a tie: counts of 2, 5, 5 give type 1. With
    // nothing to count the result stays -1.
    for (int type = 0; type < 6; ++type)
        if (counts[type] > 0 && (best < 0 || counts[type] > counts[best])) best = type;
    return best;
}

bool cM32Layer::isBomb() const {
    for (const cM32Block* block : mBlocks)
        if (!block->IsWillDead() && block->IsBombType()) return true;
    return false;
}

// --- blasts ---

namespace {
// Steps along rows plus steps along columns, for a board six cells wide. Cells 8 and 20 are row 1
// and row 3 of column 2, so the distance is 2 and killLine waits 0.12 s.
int distance(int a, int b) { return std::abs(a / 6 - b / 6) + std::abs(a % 6 - b % 6); }
} // namespace

void cM32Layer::killSquare(int a, float delay) {
    cancelSwap();
    std::vector<int> area;
    getAroundIndexSquare(a, area);
    // Counts only the blocks this blast kills itself. A bomb caught here runs its own blast inside
    // the loop and scores its own kills there.
    int kills = 0;
    for (int cell : area)
        if (killbyBlock(getBlock(cell), 0, a, delay + (getRow(cell) != getRow(a) ? 0.1f : 0))) ++kills;
    const int bonus = bonusOf(kills - 3);
    addScore(a, bonus);
    showScore(area, mPerHit, mMultiplier, mZunkBonusFlag, delay + 0.1f, bonus);
    addCombo(a);
}

// The cells die one after another outward from the bomb, 0.06 s per step of distance.
void cM32Layer::killLine(int a, const std::vector<int>& area) {
    int kills = 0;
    for (int cell : area)
        if (killbyBlock(getBlock(cell), 0, a, 0.06f * distance(a, cell))) ++kills;
    const int bonus = bonusOf(kills - 3);
    addScore(a, bonus);
    showScoreAndPosition(getBlockPos(a), mPerHit, mMultiplier, mZunkBonusFlag, 0.12f, bonus);
    addCombo(a);
}

void cM32Layer::killCross(int a) {
    cancelSwap();
    std::vector<int> area;
    getIndexCross(a, area);
    killLine(a, area);
}

void cM32Layer::killVertical(int a) {
    cancelSwap();
    std::vector<int> area;
    getIndexVerical(a, area);
    killLine(a, area);
}

void cM32Layer::killHorizon(int a) {
    cancelSwap();
    std::vector<int> area;
    getIndexHorizon(a, area);
    killLine(a, area);
}

void cM32Layer::killRainbow(int a) {
    cancelSwap();
    // The colour is chosen before any kill of this blast. If no live block has a type from 0 to 5,
    // the blast ends without score or combo.
    const int colour = getTypeManyBlock();
    if (colour < 0) return;
    std::vector<int> area;
    getIndexSameType(colour, area);
    int kills = 0;
    for (size_t k = 0; k < area.size(); ++k) {
        cM32Block* victim = getBlock(area[k]);
        // There are beams for the first 20 victims only; later ones still die, just without a
        // beam. The beam has to be aimed before the kill, while the victim's position can still be
        // read.
        if (k < 20 && victim) {
            if (cM3Effect* beam = mRainbowEffects[k]) {
                // A beam may still be flying from an earlier blast, and its old move would fight
                // the new one.
                beam->stopAllActions();
                beam->setPosition(getBlockPos(a));
                beam->SetAni("eff_rainbow", 0, false);
                beam->SetVisible(true);
                beam->runAction(eng::MoveTo::create(0.2f, victim->getPosition()));
            }
        }
        if (killbyBlock(victim, 0, a, 0)) ++kills;
    }
    // The flight takes 0.2 s, so the beams rest on their targets for about as long again before
    // they are hidden.
    scheduleOnce(schedule_selector(cM32Layer::hideEffRainbow), 0.4f);
    const int bonus = bonusOf(kills - 3);
    addScore(a, bonus);
    showScoreAndPosition(getBlockPos(a), mPerHit, mMultiplier, mZunkBonusFlag, 0.3f, bonus);
    addCombo(a);
}

void cM32Layer::hideEffRainbow(float) {
    for (cM3Effect* beam : mRainbowEffects)
        if (beam) beam->SetVisible(false);
}

void cM32Layer::playLineBombX(int cell) {
    cM3Effect* effect = mLineXEffects[mLineXRing];
    // Five effects are used in turn, so a sixth line takes over the oldest. The ring moves on even
    // past an empty slot, otherwise one missing effect would block the rest.
    mLineXRing = (mLineXRing + 1) % 5;
    if (!effect) return;
    effect->setPosition(getBlockPos(cell));
    effect->SetVisible(true);
    effect->SetAni("Default Timeline", 0, true);
}

void cM32Layer::playLineBombY(int cell) {
    cM3Effect* effect = mLineYEffects[mLineYRing];
    mLineYRing = (mLineYRing + 1) % 5;
    if (!effect) return;
    effect->setPosition(getBlockPos(cell));
    effect->SetVisible(true);
    effect->SetAni("Default Timeline", 0, true);
}

// --- last bonus ---

bool cM32Layer::killbyGameOver() {
    // The first call only ends the fever and starts the timer. It returns false although bombs may
    // remain, so a caller must look at mLastBonusStep to tell this from the final false.
    if (mLastBonusStep == 0) {
        setFeverState(0, true);
        mLastBonusStep = 1;
        mLastBonusTimer = m_rules.lastBonusFirst;
        if (mPlayer) mPlayer->SetAni(1);
        return false;
    }
    ++mLastBonusStep;
    // Takes the bomb with the lowest index and stops there. The scan starts afresh on the next
    // call because the blast may have removed other bombs.
    for (int cell = 0; cell < kCells; ++cell) {
        cM32Block* block = mBoard[cell];
        if (!block || block->IsWillDead() || !block->IsBombType()) continue;
        mLastBonusTimer = m_rules.lastBonusNext;
        if (mPlayer) mPlayer->SetAni(1);
        killbyBlock(block, 0, cell, 0);
        return true;
    }
    return false;
}

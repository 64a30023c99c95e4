// The player's side of the board: picking up a cat, the drag that swaps it with a neighbour,
// resolving or undoing the swap, and the run finder that clears lines and leaves bombs.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3Effect.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Turns a drag into a swap and a swap into cleared runs. A touch stores the picked cell in
// mTouchIndex, the first long enough move sets mTargetIndex, and swapBlock exchanges the two cells
// in mBoard at once while the sprites are still moving. When both moves have ended, swapBlockEnd
// measures the runs with checkMoveResult and either clears them through killBlock or swaps back.
// The board must be exchanged before runs are measured, because the finder reads mBoard and not
// sprite positions.
bool contains(const std::vector<int>& list, int cell) { return std::find(list.begin(), list.end(), cell) != list.end(); }
// Keeps the order and skips cells already present, so the cell shared by two arms counts once: 3
// across and 3 up become 5 cells, not 6.
void appendMissing(std::vector<int>& to, const std::vector<int>& from) {
    for (int cell : from)
        if (!contains(to, cell)) to.push_back(cell);
}
} // namespace

// --- touch ---

bool cM32Layer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    if (hud && hud->tutorialTakesTouch(this, [this] { ready(); })) return true;
    if (isTouchable()) {
        // Both indexes are cleared before the pick, so a touch that hits no cat cannot go on
        // dragging the previous one.
        mTouchIndex = -1;
        mTargetIndex = -1;
        mTouchStart = touch->getLocation();
        for (cM32Block* block : mBoard)
            if (block) block->ResetTouch();
        checkTouch(mTouchStart, 1);
    }
    return true;
}

void cM32Layer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    cGameUILayer* hud = g_GameUILayer;
    if (hud && (hud->isShowTutorialForce() || hud->isPauseTutorial())) return;
    // A set mTargetIndex means this touch has already used its swap; only a new touch clears it.
    if (mTargetIndex != -1 || !isTouchable() || !IsValidIndex(mTouchIndex) || IsUnderSwap(mTouchIndex)) return;
    const eng::Point at = touch->getLocation();
    const float fx = at.x - mTouchStart.x, fy = at.y - mTouchStart.y;
    // Movements of up to 20 units count as a tap that shook, not as a drag.
    if (std::sqrt(fx * fx + fy * fy) <= 20.0f) return;
    const int dx = static_cast<int>(fx), dy = static_cast<int>(fy);
    int step;
    // The longer axis decides and a tie goes to the horizontal. A drag of 18 right and 15 down
    // passes the threshold at about 23 units and gives +1. Upward movement adds kColumns, since
    // row 0 is at the bottom.
    if (std::abs(dx) >= std::abs(dy)) step = dx < 1 ? -1 : 1;
    else step = dy < 1 ? -kColumns : kColumns;
    const int target = mTouchIndex + step;
    if (!IsAround(mTouchIndex, target) || IsUnderSwap(target)) return;
    cM32Block* targetBlock = getBlock(target);
    if (!targetBlock || !targetBlock->IsCheckLinked()) return;
    // Must be set before the swap, because swapBlockEnd later uses it to tell which cat was
    // dragged.
    mTargetIndex = target;
    targetBlock->onTouchMoved();
    swapBlock(mTouchIndex, target, true);
    playSound(22);
}

void cM32Layer::ccTouchEnded(eng::Touch*, eng::Event*) {}

void cM32Layer::checkTouch(const eng::Point& point, int mode) {
    for (int cell = 0; cell < kCells; ++cell) {
        cM32Block* block = mBoard[cell];
        if (!block || !block->IsIn(point)) continue;
        if (!block->IsTouchable() || mode != 1) return;
        // Such a bomb goes off on the tap itself. mTouchIndex stays -1, so the same touch cannot
        // also start a drag.
        if (block->IsBombTouchKillType()) {
            if (!IsSwaping()) killbyBlock(block, 0, cell, 0);
            return;
        }
        if (block->IsSwap() || block->IsMoving()) return;
        mTouchIndex = cell;
        block->onTouchBegan();
        playSound(15);
        return;
    }
}

bool cM32Layer::IsAround(int a, int b) {
    if (!IsValidIndex(a) || !IsValidIndex(b)) return false;
    if (b == a + kColumns || b == a - kColumns) return true;
    // The row test is needed because the last cell of one row and the first cell of the next have
    // consecutive indexes.
    return (b == a + 1 || b == a - 1) && getRow(a) == getRow(b);
}

bool cM32Layer::IsUnderSwap(int cell) const {
    // Walks from the cell down to row 0, so a lock anywhere beneath a cat in its column also keeps
    // it from being dragged.
    for (int c = cell; c >= 0; c -= kColumns)
        if (const cM32Block* block = getBlock(c))
            if (block->IsTouchLock()) return true;
    return false;
}

bool cM32Layer::IsSwaping() const {
    for (const cM32Block* block : mBoard)
        if (block && !block->IsWillDead() && block->IsTouchLock()) return true;
    return false;
}

void cM32Layer::SetTouchLock(int cell, float seconds) {
    if (cM32Block* block = getBlock(cell)) block->SetTouchLock(seconds);
}

// --- swap ---

void cM32Layer::swapBlock(int a, int b, bool check) {
    cM32Block* blockA = getBlock(a);
    cM32Block* blockB = getBlock(b);
    // Refusing a block that is already swapping or moving keeps two move actions from competing
    // for one sprite.
    if (!blockA || !blockB || blockA->IsSwap() || blockA->IsMoving() || blockB->IsSwap() || blockB->IsMoving()) return;
    if (m_rules.lockSwappedPair) {
        blockA->SetTouchLock(0.12f);
        blockB->SetTouchLock(0.12f);
    }
    auto move = [this, check](cM32Block* block, int to) {
        eng::Action* action = eng::Sequence::create(
            eng::MoveTo::create(0.1f, getBlockPos(to)),
            eng::CallFunc::create([this, block, to, check] {
                if (check) swapBlockEnd(block, to);
                else swapBlockEndNoCheck(block, to);
            }),
            nullptr);
        // The tag lets cancelSwap stop this sequence, and with it the callback at its end.
        action->setTag(kSwapMoveTag);
        block->runAction(action);
    };
    move(blockB, a);
    move(blockA, b);
    // The cells change hands now, not when the sprites arrive, so the check below already sees the
    // new layout.
    setBlock(a, blockB);
    setBlock(b, blockA);
    for (int cell : {a, b}) {
        std::vector<int> h, v;
        // Only a preview: apply is false, so nothing dies yet. The cells of a coming run are
        // locked for 0.12 s, slightly longer than the 0.1 s move, so the player cannot pull one
        // away before the run is resolved.
        if (checkMoveResult(cell, false, &h, &v) <= 0) continue;
        for (int c : h) SetTouchLock(c, 0.12f);
        for (int c : v) SetTouchLock(c, 0.12f);
    }
    // Each cat remembers the other's id, which is how the end callbacks find the partner. The true
    // flag marks the cat from cell a, the dragged one, as the lead.
    blockB->Swap(blockA->GetId(), 0.2f, false);
    blockA->Swap(blockB->GetId(), 0.2f, true);
}

// Called once for each of the two cats. The first to arrive finds its partner still swapping and
// returns; the second resolves the swap for both.
void cM32Layer::swapBlockEnd(eng::Node*, int p) {
    cM32Block* block = getBlock(p);
    if (!block) return;
    block->SwapEnd();
    cM32Block* partner = getBlockById(block->GetSwapPairId());
    if (!partner || !IsValidIndex(partner->GetIndex()) || partner->IsWillDead() || partner->IsSwap()) return;
    const int q = partner->GetIndex();
    std::vector<int> hq, vq, hp, vp;
    // Both sides are measured before anything is killed, otherwise the first kill could break up
    // the second run.
    const int resQ = checkMoveResult(q, false, &hq, &vq);
    const int resP = checkMoveResult(p, false, &hp, &vp);
    if (resQ <= 0 && resP <= 0) {
        playSound(23);
        // Swapping back with check off ends in swapBlockEndNoCheck, so a failed swap is undone
        // once and does not bounce forever.
        swapBlock(q, p, false);
        if (m_rules.failedSwapMisses) resetCombo();
        return;
    }
    // This is the longer arm, not the number of cells: 3 across and 4 up give 4.
    int lenQ = static_cast<int>(std::max(hq.size(), vq.size()));
    int lenP = static_cast<int>(std::max(hp.size(), vp.size()));
    // Types are read before the kills, since the blocks in these cells may be dying or replaced
    // afterwards.
    const int typeQ = getBlock(q) ? getBlock(q)->GetType() : -1;
    const int typeP = block->GetType();
    if (resQ > 0 && resP > 0 && typeQ != typeP) {
        int kindQ, kindP;
        // A run of 3 and a run of 4. The three is given kind 2; the four passes 0, which killBlock
        // turns into kind 1 because of its length.
        if (lenQ + lenP == 7) {
            kindQ = lenQ == 3 ? 2 : 0;
            kindP = lenP == 3 ? 2 : 0;
        } else if (lenQ + lenP == 6) {
            // Two runs of 3 share one bomb, which goes to the dragged cat's cell. It is kind 2 for
            // a swap within a row or when the rule asks for it, otherwise kind 6.
            const int kind = m_rules.rowBombForTwoThrees || getRow(p) == getRow(q) ? 2 : 6;
            const bool leadIsQ = getBlock(q) && getBlock(q)->IsSwapLead();
            const bool leadIsP = block->IsSwapLead();
            // The swap lead was cleared at the end of its move; the dragged cat is the one
            // that moved into the cell the player dragged to.
            const bool qLeads = leadIsQ || (!leadIsP && q == mTargetIndex);
            kindQ = qLeads ? kind : 0;
            kindP = qLeads ? 0 : kind;
        } else {
            // Longer pairs are judged one by one: 4 and 4 give kind 2 twice, 5 and 3 give kinds 3
            // and 2.
            kindQ = lenQ < 5 ? 2 : 3;
            kindP = lenP < 5 ? 2 : 3;
        }
        killBlock(q, lenQ, hq, kindQ);
        killBlock(q, lenQ, vq, kindQ);
        killBlock(p, lenP, hp, kindP);
        killBlock(p, lenP, vp, kindP);
        hq.insert(hq.end(), vq.begin(), vq.end());
        hp.insert(hp.end(), vp.begin(), vp.end());
    } else {
        // Here only one side matched, or both cats have the same type. The arms are merged and the
        // length becomes the number of cells, so a corner of 3 and 3 counts 5 and killBlock picks
        // kind 3.
        appendMissing(hq, vq);
        appendMissing(hp, vp);
        lenQ = static_cast<int>(hq.size());
        lenP = static_cast<int>(hp.size());
        killBlock(q, lenQ, hq, 0);
        killBlock(p, lenP, hp, 0);
    }
    // Equal types count as one match with one score and one combo: 3 and 3 cells give bonusOf(2).
    if (typeQ == typeP) {
        const int bonus = bonusOf(lenQ + lenP - 4);
        addScore(p, bonus);
        if (!hq.empty()) showScore(hq, mPerHit, mMultiplier, mZunkBonusFlag, 0, bonus);
        else if (hp.empty()) showScoreAndPosition(getBlockPos(p), mPerHit, mMultiplier, mZunkBonusFlag, 0, bonus);
        else showScore(hp, mPerHit, mMultiplier, mZunkBonusFlag, 0, bonus);
        addCombo(p);
    } else {
        if (lenQ > 2) {
            const int bonus = bonusOf(lenQ - 3);
            addScore(q, bonus);
            showScore(hq, mPerHit, mMultiplier, mZunkBonusFlag, 0, bonus);
            addCombo(q);
        }
        if (lenP > 2) {
            const int bonus = bonusOf(lenP - 3);
            addScore(p, bonus);
            showScore(hp, mPerHit, mMultiplier, mZunkBonusFlag, 0, bonus);
            addCombo(p);
        }
    }
    playSoundMatch(std::max(resQ, resP));
}

// The end of a swap back. It too waits for the second cat, then clears any run that exists by now,
// with apply on, and never swaps again.
void cM32Layer::swapBlockEndNoCheck(eng::Node*, int p) {
    cM32Block* block = getBlock(p);
    if (!block) return;
    block->SwapEnd();
    cM32Block* partner = getBlockById(block->GetSwapPairId());
    if (!partner || partner->IsSwap()) return;
    const int found = std::max(checkMoveResult(partner->GetIndex(), true), checkMoveResult(p, true));
    if (found > 0) playSoundMatch(found);
}

void cM32Layer::cancelSwap() {
    for (cM32Block* block : mBlocks) {
        if (!block->IsSwap()) continue;
        // The action is stopped first, so its callback cannot resolve a swap that has been called
        // off.
        block->stopActionByTag(kSwapMoveTag);
        block->swapCancel();
    }
}

// --- runs ---

int cM32Layer::checkMoveResult(int i, bool apply, std::vector<int>* h, std::vector<int>* v) {
    cM32Block* block = getBlock(i);
    // This early return leaves the caller's lists as they were, so callers should pass empty ones.
    if (!block || block->IsBombRainbow() || block->IsBombCross() || !block->IsCheckLinked()) return 0;
    std::vector<int> ownH, ownV;
    if (!h) h = &ownH;
    if (!v) v = &ownV;
    // The cell itself opens both lists because the counters add only its neighbours. An arm of
    // fewer than 3 is emptied below, so a list that is not empty is a real run.
    h->assign(1, i);
    v->assign(1, i);
    const int t = block->GetType();
    const int hn = getLinkedCountHorizon(i, t, h, mBoard);
    const int vn = getLinkedCountVertical(i, t, v, mBoard);
    if (hn <= 2) h->clear();
    if (vn <= 2) v->clear();
    const int r = std::max(hn, vn);
    if (r > 2 && apply) {
        const int bonus = bonusOf(r - 3);
        addScore(i, bonus);
        showScore(h->empty() ? *v : *h, mPerHit, mMultiplier, mZunkBonusFlag, 0.12f, bonus);
        addCombo(i);
        // Copies: a kill can make a bomb whose own check writes into the callers' lists.
        const std::vector<int> vertical = *v, horizontal = *h;
        // Both arms get the longer arm's length, not the merged count swapBlockEnd uses: a corner
        // of 3 and 3 passes 3 here, which gives kind 0.
        if (vn > 2) killBlock(i, r, vertical, 0);
        if (hn > 2) killBlock(i, r, horizontal, 0);
    }
    return r > 2 ? r : 0;
}

// The start cell counts as 1 without being tested, so the caller decides which type it stands for.
// The walk left and then right stops at the first cell that does not link, and the row test keeps
// it from running on into the next row.
int cM32Layer::getLinkedCountHorizon(int cell, int type, std::vector<int>* list, cM32Block* const* board) const {
    int n = 1;
    auto linked = [&](int c) {
        const cM32Block* b = board[c];
        return b && b->GetType() == type && b->IsCheckLinked();
    };
    for (int c = cell - 1; c >= 0 && getRow(c) == getRow(cell) && linked(c); --c) {
        if (list) list->push_back(c);
        ++n;
    }
    for (int c = cell + 1; c < kCells && getRow(c) == getRow(cell) && linked(c); ++c) {
        if (list) list->push_back(c);
        ++n;
    }
    return n;
}

// Needs no column test, since steps of kColumns stay in the column and only the board's ends must
// be checked. Cells above are listed before cells below.
int cM32Layer::getLinkedCountVertical(int cell, int type, std::vector<int>* list, cM32Block* const* board) const {
    int n = 1;
    auto linked = [&](int c) {
        const cM32Block* b = board[c];
        return b && b->GetType() == type && b->IsCheckLinked();
    };
    for (int c = cell + kColumns; c < kCells && linked(c); c += kColumns) {
        if (list) list->push_back(c);
        ++n;
    }
    for (int c = cell - kColumns; c >= 0 && linked(c); c -= kColumns) {
        if (list) list->push_back(c);
        ++n;
    }
    return n;
}

void cM32Layer::killBlock(int origin, int length, const std::vector<int>& list, int kind) {
    if (list.empty()) return;
    // A kind below 1 means choose by length: 4 gives 1, 5 or more gives 3, and 3 gives 0. The
    // length comes from the caller and may differ from the list's size.
    if (kind < 1) kind = length == 4 ? 1 : (length >= 5 ? 3 : 0);
    sMatchGroup& group = mMatchGroups[mMatchRing];
    for (int cell : list) {
        cM32Block* block = getBlock(cell);
        if (!block || block->IsWillDead()) continue;
        // For kind 1 the origin is not killed but turned into the square bomb where it stands.
        if (kind == 1 && cell == origin) {
            setBombSquare(cell);
            continue;
        }
        // Position and type are saved before the kill because the effect below needs them and the
        // block may no longer offer them.
        const eng::Point at = block->getPosition();
        const int type = block->GetType();
        killbyBlock(block, cell == origin ? kind : 0, origin, 0);
        if (kind != 1) continue;
        // A straight run of 4 loses three cats besides the origin, which just fills the group's
        // three effects.
        cM3Effect* effect = group.effects[group.next];
        group.next = (group.next + 1) % 3;
        if (effect) {
            effect->stopAllActions();
            effect->SetAni(getSquareMatchAni(type), 0, true);
            effect->setPosition(at);
            effect->SetVisible(true);
        }
        cM32Block* target = getBlock(origin);
        // Holds the bomb's id, not a pointer, so the group keeps no reference to a block that may
        // die first; -1 means there is no target.
        group.targetId = target ? target->GetId() : -1;
        group.progress = 0;
    }
    // Moves to the next of three groups, so another match of this kind does not take over these
    // effects at once.
    if (kind == 1) mMatchRing = (mMatchRing + 1) % 3;
}

void cM32Layer::createBombAt(int type, int cell) {
    cM32Block* block = createBlock(type, cell, cell);
    if (!block) return;
    addChild(block, m_rules.blockZ);
    setBlock(cell, block);
    playSound(9);
}

void cM32Layer::setBombSquare(int cell) {
    if (cM32Block* block = getBlock(cell)) block->setBombSquare();
}

std::pair<int, int> cM32Layer::findLineSwap() {
    for (int cell = 0; cell < kCells; ++cell) {
        // checkHint gives the cell to drag from, or a negative number if there is none. The first
        // target in index order wins, and the pair is returned as from, then to.
        const int from = checkHint(cell, nullptr);
        if (from >= 0) return {from, cell};
    }
    return {-1, -1};
}

// The match board: taps, the flood fill of a group, detonations, falls and refills, the special
// blocks of play and the align board.
#include "Classes/games/tapgroup/BPGameLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/games/tapgroup/BPBlock.h"
#include "Classes/games/tapgroup/BPEffect.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <algorithm>

// --- the tap ---

void BPGameLayer::processTouch(eng::Touch* touch) {
    if (!m_isPlaying || !touch) return;
    const eng::Point at = touch->getLocation();
    // The touch band sits 6 lower than the cells. At y 84 the row is (84 - 90) / 80 = -0.075,
    // which the cast cuts to 0, and just under 644 it is 6.9, so row 6. The limits thus keep both
    // indices on the board.
    if (at.x < 0 || at.x >= kColumns * kCellSize || at.y < kTouchBottom || at.y >= kTouchTop) {
        eng::log("[touch] out from borad");
        return;
    }
    const int x = static_cast<int>(at.x / kCellSize);
    const int y = static_cast<int>((at.y - kBoardBottom) / kCellSize);
    eng::log("touch index x %d, y %d", x, y);
    int kind = kTapColour;
    if (!touchBlock(x, y, kind)) return;
    if (!m_touchEffect.node) return;
    m_touchEffect.node->setPosition(at);
    m_touchEffect.SetVisible(true);
    m_touchEffect.SetAni(kind == kTapAlign     ? "Default Timeline_align"
                         : kind == kTapRainbow ? "Default Timeline_rainbow"
                                               : "Default Timeline",
                         false);
}

// Returns true when the tap took something. A falling block or an empty cell is ignored without
// counting as a miss, so the combo survives it.
bool BPGameLayer::touchBlock(int x, int y, int& kind) {
    BPBlock* block = getBlock(x, y);
    if (!block || block->getFalling()) return false;
    if (block->IsColorBlock()) {
        kind = kTapColour;
        BlockList group;
        getNearBlock(x, y, block->getType(), group);
        // The group includes the touched cat, so a pair is still a miss. clearSearch(false) then
        // wipes the marks and leaves the cats in place.
        if (group.size() < 3) {
            resetCombo();
            setGreyFromList(group);
            clearSearch(false);
            return false;
        }
        eng::log("find match %u", static_cast<unsigned>(group.size()));
        // The list keeps the blocks reachable once clearSearch(true) has dropped them from the
        // board; frameDetonate scores them later.
        setDetonateFromList(group);
        m_lastTouchCell = eng::Point(static_cast<float>(x), static_cast<float>(y));
        clearSearch(true);
        return true;
    }
    if (block->IsRainbow()) {
        kind = kTapRainbow;
        // getMostList adds only cats of one colour, so the rainbow is marked and listed by hand.
        // Otherwise it would stay on the board, and frameDetonate would not see a rainbow in the
        // list.
        m_visit[x][y] = kTaken;
        BlockList list{block};
        getMostList(list);
        eng::log("rainbow match %u", static_cast<unsigned>(list.size()));
        setDetonateFromList(list);
        m_lastTouchCell = eng::Point(static_cast<float>(x), static_cast<float>(y));
        clearSearch(true);
        playSFX(kSndBomb, 1);
        return true;
    }
    kind = kTapAlign;
    // The cell is emptied first because destroyBlock does not touch m_board, and createAlignBoard
    // fills only empty cells. The block skips m_detonateList, so frameDetonate neither counts nor
    // scores it.
    m_board[x][y] = nullptr;
    destroyBlock(block);
    createAlignBoard();
    clearSearch(false);
    playSFX(kSndAlignTap, 1);
    return true;
}

// --- searches ---

void BPGameLayer::getNearBlock(int x, int y, int type, BlockList& list) {
    // Flood fill over the four side neighbours, diagonals excluded. A cell of another colour keeps
    // kLooked so that it is not entered again; only kTaken cells are removed by clearSearch(true).
    m_visit[x][y] = kLooked;
    BPBlock* block = m_board[x][y];
    if (!block || block->getType() != type) return;
    m_visit[x][y] = kTaken;
    list.push_back(block);
    const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};   // left, below, right, above
    for (int i = 0; i < 4; ++i)
        if (canSearch(x + dx[i], y + dy[i])) getNearBlock(x + dx[i], y + dy[i], type, list);
}

// A falling cat neither joins a tapped group nor links two parts of it, even when its colour fits.
bool BPGameLayer::canSearch(int x, int y) const {
    if (!onBoard(x, y) || m_visit[x][y] != kUnvisited) return false;
    const BPBlock* block = m_board[x][y];
    return block && !block->getFalling() && !block->IsSpecialBlock();
}

// Unlike getNearBlock this also follows falling blocks, at the cells they are heading for.
// takeFirst accepts the start cell whatever its colour, to try out a recolouring; the recursion
// passes false, so the other cats must match.
void BPGameLayer::checkNearBlock(int x, int y, int type, BlockList& list, bool takeFirst) {
    BPBlock* block = m_board[x][y];
    if (!block || (block->getType() != type && !takeFirst)) return;
    m_visit[x][y] = kTaken;
    list.push_back(block);
    const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
    for (int i = 0; i < 4; ++i)
        if (canCheck(x + dx[i], y + dy[i])) checkNearBlock(x + dx[i], y + dy[i], type, list, false);
}

bool BPGameLayer::canCheck(int x, int y) const {
    if (!onBoard(x, y) || m_visit[x][y] == kTaken) return false;
    const BPBlock* block = m_board[x][y];
    return block && !block->IsSpecialBlock();
}

// Falling cats are counted and taken too. Counts of 9, 12, 12, 4, 5 choose colour 1. With no cats
// left the choice is colour 0 and nothing is added, so the rainbow goes alone.
void BPGameLayer::getMostList(BlockList& list) {
    int counts[5] = {0, 0, 0, 0, 0};
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (m_board[x][y] && m_board[x][y]->IsColorBlock()) ++counts[m_board[x][y]->getType()];
    const int colour = static_cast<int>(std::max_element(counts, counts + 5) - counts);   // the first of the highest
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            BPBlock* block = m_board[x][y];
            if (!block || block->getType() != colour) continue;
            list.push_back(block);
            m_visit[x][y] = kTaken;
        }
}

bool BPGameLayer::isEmpty(int x, int y) const { return onBoard(x, y) && !m_board[x][y]; }

void BPGameLayer::setDetonateFromList(const BlockList& list) {
    // Off the board from now on, though still seen while they go.
    m_detonateList.insert(m_detonateList.end(), list.begin(), list.end());
}

void BPGameLayer::setGreyFromList(const BlockList& list) {
    for (BPBlock* block : list) block->setGrey();
}

// Ends each search, since the next one relies on unvisited marks. With `take` the marked cells are
// emptied, after the effect has read the block's type; the blocks themselves stay on the layer.
void BPGameLayer::clearSearch(bool take) {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            if (take && m_visit[x][y] == kTaken) {
                if (m_board[x][y] && m_effects[x][y]) m_effects[x][y]->playEffect(m_board[x][y]->getType());
                m_board[x][y] = nullptr;
            }
            m_visit[x][y] = kUnvisited;
        }
}

void BPGameLayer::clearVisit() {
    for (auto& column : m_visit) std::fill(column, column + kRows, static_cast<int>(kUnvisited));
}

// --- the frame ---

void BPGameLayer::frameDetonate() {
    if (m_detonateList.empty()) return;
    bool rainbow = false;
    BlockList going;
    // Everything tapped since the last call is scored as one: two groups of 3 give a single
    // calcScore(6). A rainbow counts itself, so with 12 cats it gives 13.
    going.swap(m_detonateList);
    for (BPBlock* block : going) {
        if (block->IsRainbow()) rainbow = true;
        block->setDetonate();
        m_detonating.push_back(block);
    }
    calcScore(static_cast<int>(going.size()), rainbow);
    m_needAssist = true;
}

// Packs each column downwards in one upward pass, where `gaps` is the number of empty cells met so
// far. With rows 1 and 3 empty, row 2 moves to 1, rows 4, 5 and 6 move to 2, 3 and 4, and fillLine
// refills rows 5 and 6. Going upwards keeps this correct in place, as the target cell has already
// been passed.
void BPGameLayer::frameBoard() {
    CellList refilled;   // (column, new blocks)
    for (int x = 0; x < kColumns; ++x) {
        int gaps = 0;
        for (int y = 0; y < kRows; ++y) {
            BPBlock* block = m_board[x][y];
            if (!block) {
                ++gaps;
                continue;
            }
            if (gaps == 0) continue;
            // A moving block starts its new fall from where it is now.
            const eng::Point from = block->getPosition();
            block->reset();
            block->setPosition(from);
            block->startFall(cellCentre(x, y - gaps), m_fallingTime);
            m_board[x][y - gaps] = block;
            m_board[x][y] = nullptr;
            block->setIndex(eng::Point(static_cast<float>(x), static_cast<float>(y - gaps)));
        }
        if (gaps == 0) continue;
        fillLine(x, gaps);
        if (m_specialPending) refilled.push_back(eng::Point(static_cast<float>(x), static_cast<float>(gaps)));
    }
    // A pending special waits for a frame in which some column is refilled.
    if (!m_specialPending || refilled.empty()) return;
    eng::randomShuffle(refilled);
    const int x = static_cast<int>(refilled[0].x), count = static_cast<int>(refilled[0].y);
    // Picks one of the column's new blocks, which hold the top `count` rows: for 2 that is row 5
    // or 6. changeBlockType swaps it while it falls, so the special carries on that fall.
    const int y = RandomIntRange(kRows - count, kRows - 1);
    const bool rainbow = m_specialToggle == 1;
    changeBlockType(eng::Point(static_cast<float>(x), static_cast<float>(y)), rainbow ? BPBlock::kRainbow : BPBlock::kAlign);
    playSFX(rainbow ? kSndRainbowDrop : kSndAlignDrop, 1);
    m_specialPending = false;
}

// Fills the top rows from the lowest up, each block starting 80 above the one before. For a count
// of 2, rows 5 and 6 start at 690 and 770 and rest at 530 and 610, so both drop 160, which is two
// cells, the same as blocks above two gaps.
void BPGameLayer::fillLine(int x, int count) {
    for (int i = 0; i < count; ++i) {
        const int y = kRows - count + i;
        if (!isEmpty(x, y)) continue;
        const eng::Point from(kCellSize * x + 40, kCellSize * i + kDropStart);
        if (BPBlock* block = putBlock(x, y, RandomIntRange(0, 4), &from)) block->startFall(cellCentre(x, y), m_fallingTime);
    }
}

BPBlock* BPGameLayer::putBlock(int x, int y, int type, const eng::Point* from) {
    if (!onBoard(x, y)) return nullptr;
    BPBlock* block = m_pool.popBlock(type);
    if (!block) return nullptr;
    block->reset();
    block->setPosition(from ? *from : cellCentre(x, y));
    addChild(block, 1);
    block->setIndex(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    // Whatever the cell held is overwritten and not returned to the pool, so it must be emptied
    // first, as changeBlockType does.
    m_board[x][y] = block;
    return block;
}

// --- the align board ---

void BPGameLayer::createAlignBoard() {
    // Without a pattern the align block only leaves the board; the refill fills its cell.
    if (m_alignPatterns.empty()) return;
    // Shuffling indices picks a pattern at random and leaves m_alignPatterns in its order.
    std::vector<size_t> order(m_alignPatterns.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    eng::randomShuffle(order);
    const sAlignData& pattern = m_alignPatterns[order[0]];
    // Only colour cats leave, so the specials keep their cells and the pattern is laid around
    // them. Blocks already waiting in m_detonateList are no longer on the board and still score.
    pushBlocksToMgr_Color();
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (!m_board[x][y])
                if (BPBlock* block = putBlock(x, y, pattern.type[x][y], nullptr)) block->setAnimation(BPBlock::kAniAppear);
}

// --- taking blocks off ---

void BPGameLayer::destroyBlock(BPBlock* block) {
    if (!block) return;
    block->retain();   // the pool's reference travels with the block; the parent's goes here
    block->removeFromParentAndCleanup(true);
    // Keeps m_detonating free of pooled blocks. m_board and m_detonateList are not searched, so
    // the caller must drop the block from those itself.
    m_detonating.erase(std::remove(m_detonating.begin(), m_detonating.end(), block), m_detonating.end());
    m_pool.pushBlock(block);
    block->release();
}

// Only forgets the pointers: no block leaves the layer or goes back to the pool here.
// pushBlocksToMgr does that, and has to run while the pointers are still there.
void BPGameLayer::clearBoard() {
    for (auto& column : m_board) std::fill(column, column + kRows, nullptr);
    clearVisit();
    m_detonateList.clear();
}

void BPGameLayer::pushBlocksToMgr() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            BPBlock* block = m_board[x][y];
            m_board[x][y] = nullptr;
            destroyBlock(block);
        }
    BlockList rest;
    rest.swap(m_detonateList);
    // Works on a copy because destroyBlock erases from m_detonating, which would break a loop
    // running over it. A block is on the board, in m_detonateList or in m_detonating, one at a
    // time, so none is pushed twice.
    rest.insert(rest.end(), m_detonating.begin(), m_detonating.end());
    for (BPBlock* block : rest) destroyBlock(block);
    m_detonating.clear();
    // Its entries may point to blocks that have just gone back to the pool.
    m_specialList.clear();
}

void BPGameLayer::pushBlocksToMgr_Color() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            BPBlock* block = m_board[x][y];
            if (!block || !block->IsColorBlock()) continue;
            m_board[x][y] = nullptr;
            destroyBlock(block);
        }
}

// The old blocks go back first, since putBlock would overwrite them. The first index is the column
// and row 0 is the bottom, so types[0][6] is the top left cell.
void BPGameLayer::layBoard(const int types[kColumns][kRows]) {
    pushBlocksToMgr();
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) putBlock(x, y, types[x][y], nullptr);
}

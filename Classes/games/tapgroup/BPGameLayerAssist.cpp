// The assists that keep matches on the random board: premade groups on the first board of a
// round, and one lone cat recoloured after a detonation when few groups are left.
#include "Classes/games/tapgroup/BPGameLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/games/tapgroup/BPBlock.h"

#include "engine/platform/Log.h"

#include <algorithm>

// Lays a whole new board at rest: putBlock gets no start point, so the blocks appear at their
// cells' centres without a fall. The cells must be empty beforehand, because putBlock overwrites
// what they hold. Without the align item alignX and alignY stay -1, which matches no cell.
void BPGameLayer::createBoard(int premade) {
    int alignX = -1, alignY = -1;
    if (m_alignItem) {
        alignX = RandomIntRange(0, kColumns - 1);
        alignY = RandomIntRange(0, kRows - 1);
    }
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            const int type = (x == alignX && y == alignY) ? static_cast<int>(BPBlock::kAlign) : RandomIntRange(0, 4);
            putBlock(x, y, type, nullptr);
        }
    makePremade(premade);
}

// All proposals are worked out on the board as it was before the first recolouring, then taken
// from the back, largest group first. A skipped proposal is lost, so fewer than `premade` may be
// made: with (colour 1, count 3), (colour 2, count 4), (colour 2, count 5) and premade 3, the 5 is
// taken, the 4 skipped and the 3 taken.
void BPGameLayer::makePremade(int premade) {
    if (premade <= 0) return;
    CellList singles;
    analyseBoard(nullptr, &singles);
    std::vector<sChangeData> proposals;
    getChangeData(singles, proposals, 0);
    std::stable_sort(proposals.begin(), proposals.end());
    int previous = -1;
    while (!proposals.empty() && premade > 0) {
        const sChangeData proposal = proposals.back();
        proposals.pop_back();
        if (proposal.type == previous) continue;   // two of one colour in a row could join into one
        previous = proposal.type;
        changeBlockType(proposal.cell, proposal.type);
        --premade;
    }
}

// Needs a clear m_visit on entry and leaves it clear. The kTaken marks make each group count once,
// from the first of its cats the scan meets.
int BPGameLayer::analyseBoard(CellList* singles, CellList* restingSingles) {
    int matches = 0;
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            BPBlock* block = m_board[x][y];
            if (!block || !block->IsColorBlock() || m_visit[x][y] == kTaken) continue;
            BlockList group;
            checkNearBlock(x, y, block->getType(), group, false);
            const eng::Point cell(static_cast<float>(x), static_cast<float>(y));
            if (group.size() >= 3) ++matches;
            else if (group.size() == 1) {
                if (singles) singles->push_back(cell);
                if (restingSingles && !block->getFalling()) restingSingles->push_back(cell);
            }
        }
    clearVisit();
    return matches;
}

// For each other colour the search starts as if the cell already had it, so n includes the cat
// itself and n > 2 means at least two others would join. A pair of colour 2 beside it gives 1 + 2
// = 3 and is proposed; a single cat of colour 4 gives 2 and is not. On a tie the lower colour
// number stays.
void BPGameLayer::getChangeData(const CellList& cells, std::vector<sChangeData>& out, int extra) {
    for (const eng::Point& cell : cells) {
        const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
        const BPBlock* block = getBlock(x, y);
        if (!block) continue;
        const int own = block->getType();
        int best = 0;
        sChangeData proposal;
        for (int colour = 0; colour < 5; ++colour) {
            if (colour == own) continue;
            BlockList group;
            checkNearBlock(x, y, colour, group, true);
            // Marks left here would hide cats from the next cell's search.
            clearVisit();
            const int n = extra + static_cast<int>(group.size());
            if (n > 2 && n > best) {
                best = n;
                proposal.cell = cell;
                proposal.type = colour;
                proposal.count = n;
            }
        }
        if (best > 0) out.push_back(proposal);
    }
}

void BPGameLayer::frameBlock() {
    if (!m_needAssist) return;
    m_needAssist = false;
    CellList singles;
    const int matches = analyseBoard(&singles, nullptr);
    eng::log("matchCount %u", static_cast<unsigned>(matches));
    // A count equal to the minimum still recolours: with m_convertMin 2, two matches lead to a
    // change and three do not.
    if (matches > m_convertMin) return;
    std::vector<sChangeData> proposals;
    getChangeData(singles, proposals, 0);
    if (proposals.empty()) {
        eng::log("change one block fail");
        return;
    }
    std::stable_sort(proposals.begin(), proposals.end());
    // The largest group wins; among equals it is the cell scanned last, since the sort is stable.
    const sChangeData& chosen = proposals.back();
    eng::log("change one block succ %u", static_cast<unsigned>(proposals.size()));
    eng::log("change succ x %u, y %u, type %u", static_cast<unsigned>(chosen.cell.x), static_cast<unsigned>(chosen.cell.y),
             static_cast<unsigned>(chosen.type));
    changeBlockType(chosen.cell, chosen.type);
}

void BPGameLayer::changeBlockType(const eng::Point& cell, int type) {
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    if (!onBoard(x, y)) return;
    BPBlock* old = m_board[x][y];
    m_board[x][y] = nullptr;
    if (old && old->getFalling()) {
        // A falling block's successor falls on from where it was, a full fall again.
        const eng::Point from = old->getPosition();
        destroyBlock(old);
        if (BPBlock* block = putBlock(x, y, type, &from)) block->startFall(cellCentre(x, y), m_fallingTime);
        return;
    }
    // destroyBlock accepts null, so an empty cell simply receives the new block.
    destroyBlock(old);
    putBlock(x, y, type, nullptr);
}


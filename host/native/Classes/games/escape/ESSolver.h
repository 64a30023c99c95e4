#pragma once
// The shortest way out of an escape puzzle, breadth first: a move slides one block any number of
// free cells along its axis; the puzzle is open when no block lies in the red block's row right of
// it, and the last move, the red block's drag out, counts as one more. One-cell blocks stay where
// they are (touching them is the hint, not a move). The host's aim (ESGameLayerHostAim.cpp) uses it to
// name the next block a scripted player drags; the tests check each puzzle's "Minimum" with it.
#include "Classes/games/escape/ESPatternMaker.h"

#include <vector>

struct ESMove {
    int block = 0;   // position in the block list given
    int cells = 0;   // cells along the block's axis: + right or down, - left or up
};

namespace essolver {
// The moves before the red block's way is clear (empty when it already is); false when the
// puzzle cannot be opened or the blocks do not fit the n x n board.
bool solve(const std::vector<ESIndex>& blocks, int n, std::vector<ESMove>& moves);
// The least number of moves that solves it, the red block's drag out included; -1 when none.
int minimum(const std::vector<ESIndex>& blocks, int n);
} // namespace essolver

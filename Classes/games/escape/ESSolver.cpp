/*
 * Searches the sliding-block board breadth first for the fewest slides that clear the red block's
 * way to the right edge. A state keeps one coordinate per block, since the other one cannot
 * change; Board combines it with the block list to give cells, an occupancy grid and the test for
 * a clear way. solve rejects boards that fitsBoard refuses, which is what lets the grid be indexed
 * without range checks. minimum runs the same search and turns its list into a count.
 */
#include "Classes/games/escape/ESSolver.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace {

struct Shape {
    int length = 0;
    bool wide = false;
};

// Values 1 to 3 lie across and 4 and 5 stand upright; whatever else comes takes one cell, and
// solve does not move it.
Shape shapeOf(int value) {
    switch (value) {
    case 1:
    case 2: return {2, true};
    case 3: return {3, true};
    case 4: return {2, false};
    case 5: return {3, false};
    default: return {1, false};
    }
}

// A state: the moving coordinate of each block (column of a horizontal block, row of a vertical
// one), one byte each.
using State = std::string;

struct Board {
    const std::vector<ESIndex>* blocks;
    int n;
    int red;

    int row(const State& s, size_t i) const { return shapeOf((*blocks)[i].m_value).wide ? (*blocks)[i].m_row : s[i]; }
    int col(const State& s, size_t i) const { return shapeOf((*blocks)[i].m_value).wide ? s[i] : (*blocks)[i].m_col; }

    std::vector<int> grid(const State& s) const {
        std::vector<int> g(static_cast<size_t>(n * n), -1);
        for (size_t i = 0; i < blocks->size(); ++i) {
            const Shape sh = shapeOf((*blocks)[i].m_value);
            for (int k = 0; k < sh.length; ++k) {
                const int r = row(s, i) + (sh.wide ? 0 : k), c = col(s, i) + (sh.wide ? k : 0);
                g[static_cast<size_t>(r * n + c)] = static_cast<int>(i);
            }
        }
        return g;
    }
    bool open(const State& s) const {
        const std::vector<int> g = grid(s);
        const int r = (*blocks)[static_cast<size_t>(red)].m_row;
        // The red block is two cells wide, so the look starts two past its left cell: on a 4 x 4
        // board with the red at column 1, column 3 alone must be empty.
        for (int c = col(s, static_cast<size_t>(red)) + 2; c < n; ++c)
            if (g[static_cast<size_t>(r * n + c)] >= 0) return false;
        return true;
    }
};

} // namespace

namespace essolver {

bool solve(const std::vector<ESIndex>& blocks, int n, std::vector<ESMove>& moves) {
    moves.clear();
    if (!ESPatternMaker::fitsBoard(blocks, n)) return false;
    Board board{&blocks, n, -1};
    State start;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].m_value == 1) board.red = static_cast<int>(i);
        start.push_back(static_cast<char>(shapeOf(blocks[i].m_value).wide ? blocks[i].m_col : blocks[i].m_row));
    }
    struct Step {
        State from;
        ESMove move;
    };
    std::unordered_map<State, Step> seen;
    // The start is entered as its own predecessor, so that no slide can reach it again; the walk
    // back stops there.
    seen.emplace(start, Step{start, ESMove{-1, 0}});
    std::deque<State> queue{start};
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        if (board.open(s)) {
            for (State at = s; at != start;) {
                const Step& step = seen.at(at);
                // The walk goes from goal to start, so putting steps at the front leaves them in
                // playing order.
                moves.insert(moves.begin(), step.move);
                at = step.from;
            }
            return true;
        }
        const std::vector<int> g = board.grid(s);
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Shape sh = shapeOf(blocks[i].m_value);
            if (sh.length == 1) continue;
            for (int way = -1; way <= 1; way += 2) {
                // Longer slides are tried until an edge or a block stops them, so one newly
                // entered cell is tested per step. A two-cell block at 1 going right by 1 enters 1
                // + 2 - 1 + 1 = 3.
                for (int k = 1;; ++k) {
                    // The cell the block's leading end enters.
                    const int lead = way > 0 ? s[i] + sh.length - 1 + k : s[i] - k;
                    if (lead < 0 || lead >= n) break;
                    const int r = sh.wide ? board.row(s, i) : lead, c = sh.wide ? lead : board.col(s, i);
                    if (g[static_cast<size_t>(r * n + c)] >= 0) break;
                    State next = s;
                    next[i] = static_cast<char>(s[i] + way * k);
                    // A slide of any length is one move. The first arrival at a state is kept, and
                    // breadth-first order makes it a shortest one.
                    if (seen.emplace(next, Step{s, ESMove{static_cast<int>(i), way * k}}).second) queue.push_back(next);
                }
            }
        }
    }
    return false;
}

int minimum(const std::vector<ESIndex>& blocks, int n) {
    std::vector<ESMove> moves;
    if (!solve(blocks, n, moves)) return -1;
    // A start whose way is already clear gives an empty list and so 1; -1 is kept for boards
    // without a solution.
    return static_cast<int>(moves.size()) + 1;
}

} // namespace essolver

/*
 * Finds the fewest slides that free the red block by walking board states outward from the
 * starting one. solve splits the block list into movers and immovable one-cell blocks, then picks
 * the state encoding; search expands states through that encoding and rebuilds the move list from
 * the links it stored. minimum only counts what solve returns.
 */
#include "host/native/Classes/games/escape/ESSolver.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace {

struct Shape {
    int length = 0;
    bool wide = false;
};

// Value 1 is the red block. Any value outside 1 to 5 becomes a one-cell block, which solve leaves
// out of the movers.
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

// A state: the moving coordinate of each block that can move (column of a horizontal block, row of
// a vertical one). Packed four bits a block into one word where the board allows (every puzzle
// the game has), so a search of a few thousand states costs hashes of integers, not strings; a
// byte a block otherwise.
struct Packed {
    using State = uint64_t;
    // Sixteen blocks of four bits fill the 64-bit word exactly, and four bits hold coordinates 0
    // to 15. The count is of movers, not of all blocks.
    static bool fits(size_t blocks, int n) { return blocks <= 16 && n <= 16; }
    static State make(size_t) { return 0; }
    static int get(State s, size_t j) { return static_cast<int>((s >> (4 * j)) & 15u); }
    // Clears the block's four bits before setting them: j = 2, v = 5 writes 0x500. A v outside 0
    // to 15 would spill into other blocks' bits.
    static void put(State& s, size_t j, int v) {
        s = (s & ~(State(15) << (4 * j))) | (State(static_cast<unsigned>(v)) << (4 * j));
    }
};

struct Bytes {
    using State = std::string;
    static State make(size_t blocks) { return State(blocks, '\0'); }
    // Going through unsigned char keeps coordinates above 127 from reading back negative.
    static int get(const State& s, size_t j) { return static_cast<unsigned char>(s[j]); }
    static void put(State& s, size_t j, int v) { s[j] = static_cast<char>(v); }
};

struct Mover {
    size_t block;   // position in the block list
    Shape shape;
    int fixed;      // the row of a horizontal block, the column of a vertical one
};

template <class Codec>
bool search(const std::vector<ESIndex>& blocks, int n, const std::vector<Mover>& movers, size_t red,
            std::vector<ESMove>& moves) {
    using State = typename Codec::State;
    // The one-cell blocks never move: their cells are taken in every state.
    std::vector<int> fixedGrid(static_cast<size_t>(n * n), -1);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (shapeOf(blocks[i].m_value).length == 1)
            fixedGrid[static_cast<size_t>(blocks[i].m_row * n + blocks[i].m_col)] = static_cast<int>(i);
    std::vector<int> grid;
    // Rebuilds the occupancy grid for one state; a cell holds a block's list position, or -1 when
    // free.
    const auto fill = [&](const State& s) {
        grid = fixedGrid;
        for (size_t j = 0; j < movers.size(); ++j) {
            const Mover& m = movers[j];
            const int at = Codec::get(s, j);
            for (int k = 0; k < m.shape.length; ++k) {
                const int r = m.shape.wide ? m.fixed : at + k, c = m.shape.wide ? at + k : m.fixed;
                grid[static_cast<size_t>(r * n + c)] = static_cast<int>(m.block);
            }
        }
    };

    State start = Codec::make(movers.size());
    for (size_t j = 0; j < movers.size(); ++j) {
        const ESIndex& b = blocks[movers[j].block];
        Codec::put(start, j, movers[j].shape.wide ? b.m_col : b.m_row);
    }
    struct Step {
        State from;
        ESMove move;
    };
    std::unordered_map<State, Step> seen;
    seen.reserve(1024);
    // The start is marked seen so no slide back re-queues it. Its -1 move is never read, since the
    // walk back stops there.
    seen.emplace(start, Step{start, ESMove{-1, 0}});
    std::deque<State> queue{start};
    const int redRow = movers[red].fixed;
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        fill(s);
        bool open = true;
        // The red block is two cells long, so with n = 6 and the block at column 1, columns 3, 4
        // and 5 must be free.
        for (int c = Codec::get(s, red) + 2; c < n && open; ++c) open = grid[static_cast<size_t>(redRow * n + c)] < 0;
        if (open) {
            // The links run from the goal to the start, so each move goes in at the front.
            for (State at = s; at != start;) {
                const Step& step = seen.at(at);
                moves.insert(moves.begin(), step.move);
                at = step.from;
            }
            return true;
        }
        for (size_t j = 0; j < movers.size(); ++j) {
            const Mover& m = movers[j];
            const int from = Codec::get(s, j);
            for (int way = -1; way <= 1; way += 2) {
                // Each distance is a separate state costing one move. The first taken cell ends
                // the loop, because a block cannot jump over another.
                for (int k = 1;; ++k) {
                    // The cell the block's leading end enters.
                    const int lead = way > 0 ? from + m.shape.length - 1 + k : from - k;
                    if (lead < 0 || lead >= n) break;
                    const int r = m.shape.wide ? m.fixed : lead, c = m.shape.wide ? lead : m.fixed;
                    if (grid[static_cast<size_t>(r * n + c)] >= 0) break;
                    State next = s;
                    Codec::put(next, j, from + way * k);
                    // States are reached in order of move count, so the first link stored for one
                    // is already shortest and later arrivals are dropped.
                    if (seen.emplace(next, Step{s, ESMove{static_cast<int>(m.block), way * k}}).second)
                        queue.push_back(next);
                }
            }
        }
    }
    return false;
}

} // namespace

namespace essolver {

bool solve(const std::vector<ESIndex>& blocks, int n, std::vector<ESMove>& moves) {
    moves.clear();
    // Must come first: search indexes its grid without bounds checks.
    if (!ESPatternMaker::fitsBoard(blocks, n)) return false;
    std::vector<Mover> movers;
    size_t red = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Shape sh = shapeOf(blocks[i].m_value);
        if (sh.length == 1) continue;
        // An index into movers, not into blocks: with a one-cell block first and red second, it is
        // 0.
        if (blocks[i].m_value == 1) red = movers.size();
        movers.push_back(Mover{i, sh, sh.wide ? blocks[i].m_row : blocks[i].m_col});
    }
    return Packed::fits(movers.size(), n) ? search<Packed>(blocks, n, movers, red, moves)
                                          : search<Bytes>(blocks, n, movers, red, moves);
}

int minimum(const std::vector<ESIndex>& blocks, int n) {
    std::vector<ESMove> moves;
    if (!solve(blocks, n, moves)) return -1;
    return static_cast<int>(moves.size()) + 1;
}

} // namespace essolver

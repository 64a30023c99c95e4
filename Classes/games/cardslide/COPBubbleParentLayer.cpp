/*
 * Lays out a turn's cards, tests touches against them, swaps neighbours and decides when the turn
 * is solved. setTbSpan fills the grid, the counts per colour and the slot centres; after that
 * swapSlots changes m_cards and m_grid together, so a slot number means the same cell in both.
 * getTurnCleared and hintSwap judge the grid by flood fill and don't look at the cards. The paint
 * finish runs through the cards: PaintMovingBubble starts their colour cycles, and the last step
 * of each calls PaintSideOut. A slot is null when its card could not be created, hence the checks.
 */
#include "Classes/games/cardslide/COPBubbleParentLayer.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/games/cardslide/COPBubbleLayer.h"
#include "Classes/games/cardslide/COPUILayer.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace {

// The open swaps of a board: side by side in a row, or one above the other; black cards and the
// paint item stay where they are.
std::vector<std::pair<int, int>> openSwaps(const int grid[5][5], int rows, int columns) {
    // Slots are numbered row by row. Only the right and the next-row neighbour are looked at, so
    // each pair is listed once, from its lower slot: a 3x3 board without fixed cards gives 6 + 6 =
    // 12 pairs. With no cells the loop doesn't run, so a column count of 0 is never divided by.
    std::vector<std::pair<int, int>> swaps;
    const auto movable = [&](int i) {
        const int v = grid[i / columns][i % columns];
        return v >= 0 && v < 5;
    };
    const int n = rows * columns;
    for (int i = 0; i < n; ++i) {
        if (!movable(i)) continue;
        if (i % columns != columns - 1 && movable(i + 1)) swaps.emplace_back(i, i + 1);
        if (i + columns < n && movable(i + columns)) swaps.emplace_back(i, i + columns);
    }
    return swaps;
}

void swapCells(int grid[5][5], int columns, int a, int b) { std::swap(grid[a / columns][a % columns], grid[b / columns][b % columns]); }

// The size of the group of the cell's colour that holds the cell: a flood fill over the board
// (right, upper, left and lower neighbours), marking what it visits in `seen`.
int groupSize(const int grid[5][5], int rows, int columns, int r0, int c0, bool seen[5][5]) {
    const int colour = grid[r0][c0];
    // Room for 25 is enough because a cell is marked as seen before it is pushed and so enters
    // once. Cells are packed as row * 5 + column whatever the board's width: row 2, column 1 is
    // 11, and 11 / 5 and 11 % 5 give them back.
    int stack[25];
    int top = 0, size = 0;
    stack[top++] = r0 * 5 + c0;
    seen[r0][c0] = true;
    static const int dr[4] = {0, 1, 0, -1}, dk[4] = {1, 0, -1, 0};
    while (top > 0) {
        const int cell = stack[--top];
        const int r = cell / 5, k = cell % 5;
        ++size;
        for (int d = 0; d < 4; ++d) {
            const int nr = r + dr[d], nk = k + dk[d];
            if (nr < 0 || nr >= rows || nk < 0 || nk >= columns || seen[nr][nk] || grid[nr][nk] != colour) continue;
            seen[nr][nk] = true;
            stack[top++] = nr * 5 + nk;
        }
    }
    return size;
}

// How far a board is gathered: the largest group of each colour, summed.
int gatheredCards(const int grid[5][5], int rows, int columns, int colours) {
    int best[5] = {};
    bool seen[5][5] = {};
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k) {
            const int c = grid[r][k];
            // Cells already reached from an earlier one are skipped, so each group is measured
            // once. Groups of 3 and 2 in one colour and 4 in another score 3 + 4 = 7.
            if (c < 0 || c >= colours || seen[r][k]) continue;
            best[c] = std::max(best[c], groupSize(grid, rows, columns, r, k, seen));
        }
    return best[0] + best[1] + best[2] + best[3] + best[4];
}

} // namespace

COPBubbleParentLayer* COPBubbleParentLayer::create(COPUILayer* controller) {
    auto* board = new COPBubbleParentLayer();
    board->m_controller = controller;
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

COPBubbleParentLayer::~COPBubbleParentLayer() {
    for (COPBubbleLayer*& c : m_cards) eng::safeRelease(c);
}

void COPBubbleParentLayer::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"game_tps/gm_ui.plist", "result_tps/result_windows.plist", "lb_tps/lb_main_01.plist"})
        frames->addSpriteFramesWithFile(sheet);
    if (m_built) return;
    m_built = true;
    for (int i = 0; i < kSlots; ++i) {
        COPBubbleLayer* c = COPBubbleLayer::create(this);
        if (!c) continue;
        // The board holds its own reference beside the child list's, so m_cards stays valid while
        // a card is being removed; onExit gives it back.
        c->retain();
        m_cards[i] = c;
        c->setTbIndex(i);
        addChild(c);
        c->setVisible(false);
    }
    std::fill(std::begin(m_rowY), std::end(m_rowY), 0);
    m_cleared = false;
    // Seventy-five scene files: built over the ready screen's frames, not in the entry frame.
    m_loadedCards = 0;
    // Loads one slot per call and returns whether any remain: true for the first 24 calls, false
    // on the 25th. A null slot still uses up its call.
    cPoolFill::start(this, [this] {
        if (m_loadedCards < kSlots && m_cards[m_loadedCards]) m_cards[m_loadedCards]->loadNodes();
        return ++m_loadedCards < kSlots;
    });
}

// Cards already built return from loadNodes straight away, so this may be called at any stage of
// the fill, and more than once.
void COPBubbleParentLayer::finishLoading() {
    cPoolFill::finish(this);
    for (COPBubbleLayer* c : m_cards)
        if (c) c->loadNodes();
}

void COPBubbleParentLayer::onExit() {
    for (int i = 0; i < kSlots; ++i) {
        COPBubbleLayer*& c = m_cards[i];
        if (!c) continue;
        eng::log("bb %d remove", i);
        c->stopAllActions();
        // Removal comes before the release: the board's reference keeps the card alive until the
        // parent has let go of it.
        c->removeFromParentAndCleanup(true);
        eng::safeRelease(c);
        eng::log("bb %d remove end", i);
    }
    // Lets the next onEnter create a new set of cards.
    m_built = false;
    eng::Layer::onExit();
}

void COPBubbleParentLayer::setTbSpan(const cop_turn_pattern& source, int colours, int special) {
    // Works on a copy, because the paint item is written into the cells below.
    cop_turn_pattern pattern = source;
    m_colours = std::min(std::max(colours, 0), 5);
    m_blackLeft = 0;
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    m_rows = static_cast<int>(pattern.rows);
    m_columns = static_cast<int>(pattern.columns);
    int n = m_rows * m_columns;
    if (n <= 0 || n > kSlots || m_rows > 5 || m_columns > 5 || pattern.cells.size() != static_cast<size_t>(n)) {
        // The loader keeps no such board; an empty one (a list without boards) shows nothing.
        m_rows = m_columns = n = 0;
        pattern.cells.clear();
    }
    m_palette.clear();
    // At most one colour per cell: a 2x2 board gets 0 to 3 and is laid out without yellow.
    for (int c = 0; c < std::min(n, 5); ++c) m_palette.push_back(c);
    // The paint item replaces one random card that isn't black, so that card drops out of its
    // colour's count. If all cells are black, no paint item appears.
    if (special == 2 && n > 0) {
        std::vector<int> order;
        for (int i = 0; i < n; ++i) order.push_back(i);
        eng::randomShuffle(order);
        for (int i : order)
            if (pattern.cells[static_cast<size_t>(i)] != COPPatternLoadLayer::kBlack) {
                pattern.cells[static_cast<size_t>(i)] = COPBubbleLayer::kPaintValue;
                break;
            }
    }
    // Clears all 25 cells, so a smaller board keeps nothing from a larger one before it.
    for (auto& row : m_grid) std::fill(std::begin(row), std::end(row), kNoCard);
    eng::randomShuffle(m_palette);
    // Must come before the colouring below, which plays timelines on the cards' loaded scenes.
    finishLoading();
    for (int i = 0; i < kSlots; ++i) {
        m_centres[i] = eng::Point(0, 0);
        COPBubbleLayer* c = m_cards[i];
        if (i >= n) {
            if (c) c->setVisible(false);
            continue;
        }
        // Cards stand 95 apart, and the start shifts by 48 per column to keep the board centred.
        // With 3 columns x is 144, 239 and 334; with 2 it is 192 and 287.
        const int x = (i % m_columns) * 95 + 241 - 48 * m_columns + 47;
        const int y = (i / m_rows) * 95 + 406 - 48 * m_rows;
        m_rowY[i / m_rows] = y;
        m_centres[i] = eng::Point(static_cast<float>(x), static_cast<float>(y));
        int v = pattern.cells[static_cast<size_t>(i)];
        if (v == COPPatternLoadLayer::kBlack) {
            ++m_blackLeft;
            v = COPBubbleLayer::kBlackValue;
        }
        if (c) {
            // The codes 50 and 51 go to the card unchanged, while a colour index passes through
            // the palette. The grid keeps the index: with palette {3, 0, ...}, index 0 shows red
            // but is stored as 0.
            if (v > 49) {
                c->setBubbleColor(v);
            } else {
                c->setBubbleColor(palette(v));
            }
        }
        // Black cards and the paint item are left out, so the counts hold just the cards that have
        // to be gathered.
        if (v >= 0 && v < 5) ++m_counts[v];
        if (c) {
            // A swap's move still running would otherwise pull the card away from the position set
            // below.
            c->stopAllActions();
            c->setTbIndex(i);
            c->setVisible(true);
            c->setPosition(m_centres[i]);
            c->animationReChange();
            c->hideEffects();
        }
        m_grid[i / m_rows][i % m_columns] = v;
    }
    // Opens the board for swaps again after a cleared turn.
    m_cleared = false;
}

int COPBubbleParentLayer::palette(int idx) const {
    return idx >= 0 && idx < static_cast<int>(m_palette.size()) ? m_palette[static_cast<size_t>(idx)] : 0;
}

int COPBubbleParentLayer::gridValue(int slot) const {
    if (slot < 0 || slot >= getTbSize() || m_columns <= 0) return kNoCard;
    return m_grid[slot / m_columns][slot % m_columns];
}

int COPBubbleParentLayer::checkTouch(const eng::Point& world) const {
    const int n = getTbSize();
    if (n <= 0 || !m_cards[0]) return kNoCard;
    const eng::Point point = convertToNodeSpace(world);
    // Row centres are 95 apart and the slack is 40, so at most one row matches. A touch near none
    // of them keeps row 0, and the height test in the loop then decides.
    int row = 0;
    for (int r = 0; r < m_rows; ++r)
        if (std::fabs(static_cast<float>(m_rowY[r]) - point.y) <= kRowSlack) row = r;
    const float h = m_cards[0]->getBBWidthSize();
    for (int i = row * m_columns; i < (row + 1) * m_columns && i < n; ++i) {
        if (std::fabs(point.x - m_centres[i].x) > h || std::fabs(point.y - m_centres[i].y) > h) continue;
        const COPBubbleLayer* c = m_cards[i];
        if (c && c->getIsPaintBlock()) return kPaintHit;
        if (c && c->getIsMissBlock()) return kBlackHit;
        return i;
    }
    return kNoCard;
}

bool COPBubbleParentLayer::isMovingCheck(int a, int b) {
    // This test has a side effect: a black hit resets the controller's combo. The codes 100 and
    // 102 lie above any slot number and simply fail the neighbour tests.
    if (b == kBlackHit) {
        if (m_controller) m_controller->resetCombo();
        return false;
    }
    const int n = getTbSize();
    if (a < 0 || a >= n || m_columns <= 0) return false;
    // Consecutive numbers aren't always neighbours: with 3 columns, slots 2 and 3 are a row's end
    // and the next row's start, and 3 % 3 == 0 refuses them.
    if (b == a + 1 && b < n) return b % m_columns != 0;
    if (b == a - 1 && b >= 0) return a % m_columns != 0;
    if (b == a + m_columns && b < n) return true;
    if (b == a - m_columns && b >= 0) return true;
    return false;
}

bool COPBubbleParentLayer::movingNode(int a, int b) {
    if (m_cleared || b == kNoCard || b == a || !isMovingCheck(a, b)) return false;
    // Black cards never move, whatever asks.
    if (getIsMissBlock(a) || getIsMissBlock(b)) return false;
    swapSlots(a, b);
    return true;
}

bool COPBubbleParentLayer::movingNode(int a, const eng::Point& world) {
    const int b = checkTouch(world);
    // A cleared board returns before isMovingCheck, so a touch on a black card no longer resets
    // the combo.
    if (m_cleared || b == kNoCard || b == a || !isMovingCheck(a, b)) return false;
    const COPBubbleLayer* inA = card(a);
    const COPBubbleLayer* inB = card(b);
    // Answers true without swapping when either card has just come from the slot it would return
    // to. After a swap of 3 and 4, the card now in 4 is marked 3, so a drag from 4 back to 3
    // within 0.2 s leaves both in place.
    if ((inB && inB->getMovingDelay(a)) || (inA && inA->getMovingDelay(b))) return true;
    if (getIsMissBlock(a) || getIsMissBlock(b)) return false;
    swapSlots(a, b);
    return true;
}

// Expects two valid slots, which both movingNode versions check first. Each card is marked with
// the slot it leaves before it gets its new one. Cards and grid change at once and only the
// pictures take time to move, so the board can be judged straight after.
void COPBubbleParentLayer::swapSlots(int a, int b) {
    COPBubbleLayer* ca = m_cards[a];
    COPBubbleLayer* cb = m_cards[b];
    if (ca) {
        ca->setMovingDelay(a);
        ca->stopAllActions();
        ca->runAction(eng::MoveTo::create(kSwapTime, m_centres[b]));
        ca->setTbIndex(b);
    }
    if (cb) {
        cb->setMovingDelay(b);
        cb->stopAllActions();
        cb->runAction(eng::MoveTo::create(kSwapTime, m_centres[a]));
        cb->setTbIndex(a);
    }
    m_cards[a] = cb;
    m_cards[b] = ca;
    swapCells(m_grid, m_columns, a, b);
    m_lastSwap[0] = a;
    m_lastSwap[1] = b;
}

// Only the first cell found of a colour is flooded: if its group holds all counts[c] cards, none
// can lie elsewhere. With a count of 4 and a first group of 3 the answer is false. The counts must
// belong to this grid; swaps keep them true, as they only move cards.
bool COPBubbleParentLayer::gathered(const int grid[5][5], int rows, int columns, int colours, const int counts[5]) {
    rows = std::min(std::max(rows, 0), 5);
    columns = std::min(std::max(columns, 0), 5);
    for (int c = 0; c < std::min(colours, 5); ++c) {
        int r0 = -1, c0 = -1;
        for (int r = 0; r < rows && r0 < 0; ++r)
            for (int k = 0; k < columns; ++k)
                if (grid[r][k] == c) {
                    r0 = r;
                    c0 = k;
                    break;
                }
        if (r0 < 0) continue;
        bool visited[5][5] = {};
        const int size = groupSize(grid, rows, columns, r0, c0, visited);
        if (size != counts[c]) return false;
    }
    return true;
}

bool COPBubbleParentLayer::getTurnCleared() {
    // The stored result also locks the board: once true, both movingNode versions refuse until
    // setTbSpan lays out a new one. An empty board counts as cleared.
    m_cleared = gathered(m_grid, m_rows, m_columns, m_colours, m_counts);
    return m_cleared;
}

std::pair<int, int> COPBubbleParentLayer::hintSwap() const {
    int grid[5][5];
    std::copy(&m_grid[0][0], &m_grid[0][0] + 25, &grid[0][0]);
    // The list stays valid during the search, because a swap exchanges two movable cards and so
    // leaves the same slots movable. Each trial works on the copy and is undone by repeating the
    // same swap.
    const std::vector<std::pair<int, int>> swaps = openSwaps(grid, m_rows, m_columns);
    if (swaps.empty()) return {-1, -1};
    for (const auto& s : swaps) {
        swapCells(grid, m_columns, s.first, s.second);
        const bool solved = gathered(grid, m_rows, m_columns, m_colours, m_counts);
        swapCells(grid, m_columns, s.first, s.second);
        if (solved) return s;
    }
    // Two swaps ahead only where that stays cheap in a frame (up to 4x4); larger boards go by
    // the swap that gathers most.
    for (const auto& s : swaps) {
        // A full 4x4 board has 12 + 12 = 24 pairs, so at most 24 * 23 = 552 boards are tested; a
        // full 5x5 has 40 and is skipped. The limit is on open pairs, so black cards can bring a
        // larger board under it.
        if (swaps.size() > 24) break;
        swapCells(grid, m_columns, s.first, s.second);
        bool solved = false;
        for (const auto& t : swaps) {
            // Repeating the first swap would only undo it.
            if (t == s) continue;
            swapCells(grid, m_columns, t.first, t.second);
            solved = gathered(grid, m_rows, m_columns, m_colours, m_counts);
            swapCells(grid, m_columns, t.first, t.second);
            if (solved) break;
        }
        swapCells(grid, m_columns, s.first, s.second);
        if (solved) return s;
    }
    std::pair<int, int> best = swaps.front();
    int bestScore = -1;
    for (const auto& s : swaps) {
        swapCells(grid, m_columns, s.first, s.second);
        const int score = gatheredCards(grid, m_rows, m_columns, m_colours);
        swapCells(grid, m_columns, s.first, s.second);
        // The strict comparison keeps the earliest swap among equals, so the same grid gives the
        // same hint.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void COPBubbleParentLayer::PaintMovingBubble() {
    // Reset before any card starts, since PaintSideOut counts finished cycles from zero.
    m_paintDone = 0;
    for (int i = 0; i < getTbSize(); ++i)
        if (m_cards[i]) m_cards[i]->paintColorSet();
}

void COPBubbleParentLayer::PaintSideOut() {
    const int n = getTbSize();
    // Waits for the report that completes the board, when no card's cycle is left to paint over
    // the result. What follows changes only the cards' looks and uses up m_blackLeft; the grid
    // stays as it was.
    if (++m_paintDone != n) return;
    int painted[5] = {};
    bool first = true;
    for (int r = 0; r < m_rows; ++r)
        for (int k = 0; k < m_columns; ++k) {
            // Walks the rows in alternating directions, on 3x3 as 0 1 2 5 4 3 6 7 8. Each slot
            // touches the one before it, so a run of one colour forms a connected group.
            const int i = r * m_columns + (r % 2 == 0 ? k : m_columns - 1 - k);
            COPBubbleLayer* c = m_cards[i];
            if (!c) continue;
            if (first) {
                first = false;
                c->setAni(1, COPBubbleLayer::kRainbow);
                continue;
            }
            // Black cards follow the rainbow, then the colours in index order. On 3x3 with one
            // black card and counts 3, 2, 2, slot 0 is rainbow, 1 black, 2 5 4 the first colour, 3
            // 6 the second and 7 8 the third.
            if (m_blackLeft > 0) {
                --m_blackLeft;
                c->setAni(1, COPBubbleLayer::kBlack);
                continue;
            }
            for (int col = 0; col < 5; ++col)
                if (painted[col] < m_counts[col]) {
                    ++painted[col];
                    c->setAni(1, palette(col));
                    break;
                }
        }
}

void COPBubbleParentLayer::turnClearedEffectCall() {
    for (int i = 0; i < getTbSize(); ++i)
        if (m_cards[i]) m_cards[i]->turnClearedEffect();
}

void COPBubbleParentLayer::initBubble() {
    for (COPBubbleLayer* c : m_cards)
        if (c) c->setVisible(false);
}

// Puts the card on its slot's centre at once and takes the press overlay off.
void COPBubbleParentLayer::setBBPosition(int i) {
    COPBubbleLayer* c = card(i);
    if (!c) return;
    c->animationReChange();
    c->setPosition(m_centres[i]);
}

void COPBubbleParentLayer::setBubbleTouchPressState(int i) {
    if (COPBubbleLayer* c = card(i)) c->setAni(0, 0);
}

void COPBubbleParentLayer::setTouchEnded(int i) {
    if (COPBubbleLayer* c = card(i)) c->animationReChange();
}

bool COPBubbleParentLayer::getIsMissBlock(int i) const { return card(i) && card(i)->getIsMissBlock(); }

float COPBubbleParentLayer::getBBSize(int i) const { return card(i) ? card(i)->getBBWidthSize() : 0; }

// Gives the slot's fixed centre, not where a card still moving is drawn.
eng::Point COPBubbleParentLayer::getBBPosition(int i) const { return i >= 0 && i < kSlots ? m_centres[i] : eng::Point(0, 0); }

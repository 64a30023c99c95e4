// The connect puzzle's boards: making one from a pattern, the cell lists and their random
// cursors, the route search, the joinable-pair check and the reshuffle.
#include "games/connect/cSzechwanLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "games/connect/cSzechwanBlock.h"
#include "games/connect/cSzechwanEffect.h"
#include "games/connect/cSzechwanLineSet.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {
template <typename T>
void shuffleList(std::vector<T>& list) {
    // The walk runs from the last entry down to the second, so a list of zero or one entries stays
    // as it is. The size is cast to int before the subtraction, because an unsigned zero would
    // wrap round to a huge index.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[RandomIntRange(0, i)]);
}
} // namespace

// --- board making ---

bool cSzechwanLayer::IsCurrentBonusStage() {
    // Asking is not free: each call that finds a pending bonus stage spends one of them, so ask
    // once per board.
    if (m_bonusStageCount > 0) {
        m_makeMapData.bonusStage = true;
        --m_bonusStageCount;
        return true;
    }
    // True at 5, 10, 15 cleared boards. The test for more than zero is needed because 0 % 5 is
    // also 0.
    return m_clearedBoards > 0 && m_clearedBoards % 5 == 0;
}

bool cSzechwanLayer::IsCurrentBonusBlock() const { return m_clearedBoards > 0 && m_clearedBoards % 3 == 0; }

// The tile is stored in m_cells over whatever was there, null included, so an old tile must be
// handed back before its cell is borrowed for again. A cell number out of range still yields a
// tile, but no cell refers to it.
cSzechwanBlock* cSzechwanLayer::BorrowBlock(int cell, eSZECHWAN_BLOCK_KIND kind) {
    cSzechwanBlock* block = m_blockPool.PopBlockPool(kind);
    if (cell >= 0 && cell < kMaxCells) m_cells[cell] = block;
    return block;
}

// Cells that still hold a tile are passed over and enter neither list, so m_cells has to be
// emptied before a new board is made. The tiles get their final places and sizes later, from the
// shuffle and MapCustom_SetBlock.
void cSzechwanLayer::MakeGameMap(int holder) {
    m_remainBlock = 0;
    static const int kSizes[4] = {5, 6, 6, 7}, kLimits[4] = {8, 12, 16, 16};
    const int level = std::clamp(m_feverLevel, 0, 3);
    m_boardSize = kSizes[level];
    m_limitBlock = kLimits[level];
    // Each level owns two neighbouring sets, the even one plain and the odd one for bonus stages:
    // level 2 gives set 4, or 5 with the bonus.
    const int set = 2 * level + (m_makeMapData.bonusStage ? 1 : 0);
    m_makeMapData.setIndex = set;
    const int patterns = m_nodeMaker.GetSetSize(set);
    int index = RandomIntRange(0, std::max(patterns - 1, 0));
    // A rebuild after a board that could not be made joinable takes the next pattern.
    if (m_rebuilds > 0 && patterns > 1) index = (m_makeMapData.patternIndex + m_rebuilds) % patterns;
    // Kept because a rebuild steps on from it by m_rebuilds. With four patterns and index 0, three
    // rebuilds in a row give 1, then 3, then 2.
    m_makeMapData.patternIndex = index;
    sSzechwanNodeSet pattern = m_nodeMaker.GetNodeset(set, index);
    // Any text from checkPattern means the pattern does not suit this board size, and the default
    // pattern of that size replaces it.
    if (!cSzechwanNodeMaker::checkPattern(pattern, m_boardSize).empty()) pattern = cSzechwanNodeMaker::defaultPattern(m_boardSize);
    m_makeMapData.overlap = pattern.overlap;
    m_makeMapData.jamMax = pattern.jamMax;
    // This is a budget that the placing loop uses up: the first non-breakable cells it meets get
    // jams, the others get empty tiles.
    m_makeMapData.jamCount = RandomIntRange(pattern.jamMin, pattern.jamMax);
    m_remainBlock = pattern.totalBlock;

    shuffleList(m_kindList);
    std::vector<int> kinds;
    // Despite its name this counts tiles, not pairs. With 12 tiles and a bonus block, 10 are left,
    // so kinds receives one bomb and five ordinary entries, each of which serves two tiles.
    int pairs = m_remainBlock;
    if (m_makeMapData.bonusBlock > 0 && pairs >= 2) {
        pairs -= 2;
        kinds.push_back(SZECHWAN_BLOCK_BOMB);
    }
    // The list was shuffled just before, so its first entries are a random choice of kinds. Past
    // 16 pairs the index wraps and kinds come round again.
    for (int i = 0; i < pairs / 2; ++i) kinds.push_back(m_kindList[i % 16]);
    size_t next = 0;
    // When the entries run out the last one is repeated, and an empty list yields kind 1, so the
    // placing loop gets a kind for every request.
    auto nextKind = [&]() { return static_cast<eSZECHWAN_BLOCK_KIND>(next < kinds.size() ? kinds[next++] : kinds.empty() ? 1 : kinds.back()); };

    m_breakList.clear();
    m_noBreakList.clear();
    m_breakCursor = m_noBreakCursor = 0;
    int previous = SZECHWAN_BLOCK_NONE, repeated = SZECHWAN_BLOCK_NONE, normals = 0;
    const int n = m_boardSize;
    auto place = [&](int cell, eSZECHWAN_BLOCK_KIND kind, std::vector<int>& list) {
        if (cSzechwanBlock* b = BorrowBlock(cell, kind)) {
            m_holders[holder]->addChild(b, cell);
            list.push_back(cell);
        }
    };
    for (int c = 0; c < n * n; ++c) {
        // Filled cells occur in mid-scan because a successive pair also places its partner, which
        // may lie further on.
        if (m_cells[c]) continue;
        const int value = pattern.GetType(c);
        if (value == SZECHWAN_PATTERN_SUCCESSIVE) {
            int f = Find_SuccessiveTypeFriendIn(pattern, c);
            // With no free neighbour the next cell number stands in. On the last cell that is n *
            // n, which the range test below turns away.
            if (f < 0) f = c + 1;
            const eSZECHWAN_BLOCK_KIND kind = nextKind();
            place(c, kind, m_breakList);
            if (f < n * n && !m_cells[f]) place(f, kind, m_breakList);
        } else if (value == SZECHWAN_PATTERN_NORMAL) {
            // Normal tiles are dealt in twos: an even count picks a kind, the odd one after it
            // repeats that kind. An overlap lets the pair after it keep the kind too, making four
            // equal tiles. The repeated marker stops a third pair: with overlap 2 the deal is A A,
            // A A, B B, B B. Bombs are not repeated.
            if (normals % 2 == 0) {
                if (m_makeMapData.overlap > 0 && previous != SZECHWAN_BLOCK_NONE && previous != SZECHWAN_BLOCK_BOMB &&
                    previous != repeated) {
                    repeated = previous;
                    --m_makeMapData.overlap;
                } else {
                    previous = nextKind();
                }
            }
            place(c, static_cast<eSZECHWAN_BLOCK_KIND>(previous), m_breakList);
            ++normals;
        } else if (m_makeMapData.jamCount > 0) {
            --m_makeMapData.jamCount;
            place(c, SZECHWAN_BLOCK_JAM, m_noBreakList);
        } else {
            place(c, SZECHWAN_BLOCK_EMPTY, m_noBreakList);
        }
    }
    // A cursor at the end makes the next draw shuffle the list first, so tiles are not drawn in
    // board order.
    m_breakCursor = m_breakList.size();
    m_noBreakCursor = m_noBreakList.size();
    m_currentPattern = pattern;
}

// Looks clockwise from the upper left and takes the first free successive neighbour. On a board 5
// wide, cell 7 tries 1, 2, 3, 8, 13, 12, 11 and 6. The row and column tests keep a neighbour from
// wrapping to the other edge; -1 means there is none.
int cSzechwanLayer::Find_SuccessiveTypeFriendIn(const sSzechwanNodeSet& pattern, int c) const {
    const int n = m_boardSize, row = c / n, col = c % n;
    auto usable = [&](int cell) { return pattern.GetType(cell) == SZECHWAN_PATTERN_SUCCESSIVE && !m_cells[cell]; };
    if (row > 0) {
        if (col > 0 && usable(c - n - 1)) return c - n - 1;
        if (usable(c - n)) return c - n;
        if (col < n - 1 && usable(c - n + 1)) return c - n + 1;
    }
    if (col < n - 1 && usable(c + 1)) return c + 1;
    if (c < n * (n - 1)) {
        if (col < n - 1 && usable(c + n + 1)) return c + n + 1;
        if (usable(c + n)) return c + n;
        if (col > 0 && usable(c + n - 1)) return c + n - 1;
    }
    if (col > 0 && usable(c - 1)) return c - 1;
    return -1;
}

int cSzechwanLayer::Find_SuccessiveTypeFriend(int cell) const { return Find_SuccessiveTypeFriendIn(m_currentPattern, cell); }
bool cSzechwanLayer::IsNodeType_Successive(int cell) const { return m_currentPattern.GetType(cell) == SZECHWAN_PATTERN_SUCCESSIVE; }
bool cSzechwanLayer::IsUsable_SuccessiveType(int cell) const { return IsNodeType_Successive(cell) && !getCell(cell); }

// Only the pointers change places. Each tile keeps its old index and position until RemodelBlock
// or LightRemodelBlock is run for its cell.
void cSzechwanLayer::SwapIndex(int a, int b) {
    if (a < 0 || b < 0 || a >= kMaxCells || b >= kMaxCells) return;
    std::swap(m_cells[a], m_cells[b]);
}

void cSzechwanLayer::RandomShuffle_MapMake() {
    // A tile in cell 0 serves as the sign that a board has been laid.
    if (!m_cells[0] || m_remainBlock == 0) return;
    RandomShuffle_TypeEach(SZECHWAN_PATTERN_NORMAL);
    RandomShuffle_TypeEach(SZECHWAN_PATTERN_NONE);
}

void cSzechwanLayer::RandomShuffle_TypeEach(int patternKind) {
    if (patternKind == SZECHWAN_PATTERN_NORMAL) {
        m_breakCursor = m_breakList.size();
        // The copy is needed because RandomBlockIndex may shuffle m_breakList while this loop is
        // still walking it.
        const std::vector<int> cells = m_breakList;
        for (int p : cells) {
            // Successive cells are left out as source and as target, so pairs laid side by side
            // stay side by side.
            if (m_currentPattern.GetType(p) == SZECHWAN_PATTERN_SUCCESSIVE) continue;
            int q = -1;
            for (int tries = 0; tries < kRetryCap; ++tries) {
                q = RandomBlockIndex(true, false, p);
                if (q >= 0 && m_currentPattern.GetType(q) != SZECHWAN_PATTERN_SUCCESSIVE) break;
                q = -1;
            }
            if (q >= 0) SwapIndex(p, q);
        }
    } else {
        m_noBreakCursor = m_noBreakList.size();
        const std::vector<int> cells = m_noBreakList;
        for (int p : cells) {
            // Both cells hold non-breakable tiles, so the swap only moves jams among empty tiles
            // and the cell lists remain right.
            const int q = RandomBlockIndex(false, false, p);
            if (q >= 0) SwapIndex(p, q);
        }
    }
}

void cSzechwanLayer::MapCustom_SetBlock() {
    for (int c = 0; c < m_boardSize * m_boardSize; ++c) RemodelBlock(c);
}

void cSzechwanLayer::RemodelBlock(int c) {
    cSzechwanBlock* b = getCell(c);
    if (!b) return;
    SetBlockSize();
    b->Init(c, b->GetType());
    b->setPosition(eng::Point(GetX(c), GetY(c)));
    b->setAnchorPoint(eng::Point(0.5f, 0.5f));
    b->setContentSize(m_blockSize);
}

// Used in the middle of play, where a full Init is not wanted: the tile gets just its new index
// and place. The index matters, since FindPath recognises its target by it and a touch stores it
// as the chosen cell.
void cSzechwanLayer::LightRemodelBlock(int c) {
    cSzechwanBlock* b = getCell(c);
    if (!b) return;
    b->SetIndex(c);
    b->setPosition(eng::Point(GetX(c), GetY(c)));
}

// A walk of the list in a random order, reshuffled whenever it has been used up; cells whose
// tile does not fit are passed over. Bounded: a list without a fitting tile answers -1.
static int walkList(std::vector<int>& list, size_t& cursor, const std::function<bool(int)>& fits) {
    if (list.empty()) return -1;
    // The bound covers what is left of the current order plus at least one complete new pass,
    // wherever the cursor stood.
    for (size_t steps = 0; steps < 2 * list.size() + 2; ++steps) {
        // The cursor moves before it is read, so it rests on the entry handed out last. With three
        // entries and the cursor at 3, the list is shuffled and entries 0, 1 and 2 follow before
        // the next shuffle.
        if (cursor < list.size()) ++cursor;
        if (cursor >= list.size()) {
            shuffleList(list);
            cursor = 0;
        }
        if (fits(list[cursor])) return list[cursor];
    }
    return -1;
}

int cSzechwanLayer::RandomBlockIndex_Break() {
    return walkList(m_breakList, m_breakCursor, [this](int c) { return IsBreakType(getCell(c)); });
}

int cSzechwanLayer::RandomBlockIndex_NoBreak() {
    return walkList(m_noBreakList, m_noBreakCursor, [this](int c) { return !IsBreakType(getCell(c)); });
}

// A negative exclude leaves nothing out. activeOnly matters for breakable tiles alone and passes
// over those that are both passed and hidden. When the excluded cell is the only one that fits,
// the retry cap ends the search with -1.
int cSzechwanLayer::RandomBlockIndex(bool breakable, bool activeOnly, int exclude) {
    for (int tries = 0; tries < kRetryCap; ++tries) {
        if (breakable) {
            const int c = RandomBlockIndex_Break();
            if (c < 0) return -1;
            if (exclude >= 0 && c == exclude) continue;
            cSzechwanBlock* b = getCell(c);
            if (activeOnly && b && b->GetPass() && !b->isVisible()) continue;
            return c;
        }
        const int c = RandomBlockIndex_NoBreak();
        if (c < 0) return -1;
        if (exclude < 0 || c != exclude) return c;
    }
    return -1;
}

// Draws cells until the kind matches, so the caller has to be ready for -1 when no partner turns
// up within the cap.
int cSzechwanLayer::RandomBlockIndex_EqualType(int exclude, int kind) {
    for (int tries = 0; tries < kRetryCap; ++tries) {
        const int c = RandomBlockIndex(true, true, exclude);
        if (c < 0) return -1;
        if (getCell(c) && getCell(c)->GetType() == kind) return c;
    }
    return -1;
}

void cSzechwanLayer::Erase_BreakBlock(int cell, bool* erased) {
    auto it = std::find(m_breakList.begin(), m_breakList.end(), cell);
    if (erased) *erased = it != m_breakList.end();
    if (it != m_breakList.end()) m_breakList.erase(it);
    // Erasing shifts the later entries and may leave the cursor beyond the end, so it goes back to
    // the start.
    m_breakCursor = 0;
}

void cSzechwanLayer::Erase_NoBreakBlock(int cell) {
    auto it = std::find(m_noBreakList.begin(), m_noBreakList.end(), cell);
    if (it != m_noBreakList.end()) m_noBreakList.erase(it);
    m_noBreakCursor = 0;
}

bool cSzechwanLayer::IsBreakType(const cSzechwanBlock* block) const { return block && szechwanIsBreakKind(block->GetType()); }

// --- routes ---

bool cSzechwanLayer::FindPath(int cell, int target, int dir, int turns, bool record) {
    // A depth-first walk that may turn twice at most. No visited marks are needed: it never steps
    // straight back, and closing a loop would take a third turn. On a board 5 wide, 0 to 12 can
    // run 0, 1, 2, 7, 12 with one turn. m_path holds every cell walked so far, not just the
    // corners.
    const int n = m_boardSize;
    if (turns > 2) {
        // This drops the cell the walk came from; that cell puts itself back before its next step.
        if (!m_path.empty()) m_path.pop_back();
        return false;
    }
    if (cell == target) {
        m_path.push_back(target);
        m_pathFound = true;
        // The walk does not stop at the first hit, so the route with the fewest cells wins, and
        // the earlier one on a tie. m_bestPath must be empty at the start or a shorter route of
        // another pair would survive.
        if (record && (m_bestPath.empty() || m_path.size() < m_bestPath.size())) m_bestPath = m_path;
        m_path.pop_back();
        return true;
    }
    int prev;
    if (dir == SZECHWAN_DIR_NONE) {
        m_path.push_back(cell);
        m_pathFound = false;
        prev = cell;
    } else {
        if (m_path.empty()) return false;
        // The current cell is not on the path yet, so the last entry is the cell just left.
        prev = m_path.back();
    }
    struct Step {
        bool onBoard;
        int next;
        int dir;
    };
    // The edge tests stop a step from wrapping into the next row, and they also keep routes from
    // running around the outside of the board.
    const Step steps[4] = {{cell / n > 0, cell - n, SZECHWAN_DIR_UP},
                           {cell % n != 0, cell - 1, SZECHWAN_DIR_LEFT},
                           {cell % n != n - 1, cell + 1, SZECHWAN_DIR_RIGHT},
                           {cell < n * (n - 1), cell + n, SZECHWAN_DIR_DOWN}};
    for (const Step& s : steps) {
        if (!s.onBoard) continue;
        if (!m_path.empty() && s.next == prev) continue;
        const cSzechwanBlock* b = getCell(s.next);
        // A route runs through passed tiles only; the target is the one exception. A cell without
        // a tile blocks it.
        if (!b || !(b->GetPass() || b->GetIndex() == target)) continue;
        if (dir != SZECHWAN_DIR_NONE && (m_path.empty() || m_path.back() != cell)) m_path.push_back(cell);
        const int nextTurns = (dir == s.dir || dir == SZECHWAN_DIR_NONE) ? turns : turns + 1;
        FindPath(s.next, target, s.dir, nextTurns, record);
    }
    if (!m_path.empty() && m_path.back() == cell) m_path.pop_back();
    // The flag is shared by the whole recursion and stays set after a hit, which is why the
    // results of the inner calls can be ignored.
    return m_pathFound;
}

bool cSzechwanLayer::findRoute(int a, int b) {
    m_pathFound = false;
    m_path.clear();
    m_bestPath.clear();
    return FindPath(a, b, SZECHWAN_DIR_NONE, 0, true);
}

bool cSzechwanLayer::CheckBreakMap() {
    if (!m_cells[0] || m_remainBlock == 0) return false;
    m_joinableCount = 0;
    const int cells = m_boardSize * m_boardSize;
    auto live = [](const cSzechwanBlock* b) { return b && !b->GetPass() && b->isVisible() && szechwanIsBreakKind(b->GetType()); };
    for (int i = 0; i < cells; ++i) {
        cSzechwanBlock* a = m_cells[i];
        if (!live(a)) continue;
        a->clearPartner();
        for (int j = 0; j < cells; ++j) {
            cSzechwanBlock* b = m_cells[j];
            if (!live(b) || b == a || b->GetType() != a->GetType()) continue;
            m_pathFound = false;
            if (a->GetType() == SZECHWAN_BLOCK_BOMB) {
                ++m_joinableCount;
                continue;
            }
            m_path.clear();
            if (FindPath(i, j, SZECHWAN_DIR_NONE, 0, false)) {
                a->onBreakSet();
                b->onBreakSet();
                m_path.clear();
                ++m_joinableCount;
                break;
            }
        }
    }
    // One joinable pair is counted twice, once from each of its tiles, so a single pair already
    // gives 2. Two bombs also give 2, as bombs need no route.
    return m_joinableCount > 1;
}

// --- the reshuffle ---

void cSzechwanLayer::ReShuffle() {
    if (CheckBreakMap()) return;
    // CheckBreakMap also answers false for a cleared board, which must not start a shuffle.
    if (m_remainBlock <= 0) return;
    unschedule(schedule_selector(cSzechwanLayer::Update));
    // Touches and the regular update stay off while tiles change cells; ShuffleUpdate turns
    // touches on again when it ends, and the update too if the game is in its start or play state.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    m_shuffling = true;
    m_shuffleTicks = 0;
    if (m_shuffleEffect) m_shuffleEffect->SetAni("start", 0, false);
    PlaySound(12, 1);
    schedule(schedule_selector(cSzechwanLayer::ShuffleUpdate), 0.05f);
}

void cSzechwanLayer::ShuffleUpdate(float) {
    // The first four ticks only show tiles jumping about. The fifth looks for an arrangement that
    // can be played.
    if (m_shuffleTicks < 4) {
        RandomShuffle_NoMatter();
        SetAllBlockZOrder();
        ++m_shuffleTicks;
        return;
    }
    bool joinable = false;
    for (int tries = 0; tries < kRetryCap && !joinable; ++tries) {
        SetBlockVector();
        joinable = CheckBreakMap();
        // Shuffles again only after a failed check, so a joinable arrangement is left exactly as
        // it was tested.
        if (!joinable) RandomShuffle_NoMatter();
    }
    if (m_shuffleEffect) m_shuffleEffect->SetAni("end", 0, true);
    m_shuffleTicks = 0;
    m_shuffling = false;
    unschedule(schedule_selector(cSzechwanLayer::ShuffleUpdate));
    // Tiles have moved between breakable and other cells, so both lists are rebuilt from the final
    // arrangement.
    SetBlockVector();
    SetAllBlockZOrder();
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (m_gameState == SZECHWAN_STATE_START || m_gameState == SZECHWAN_STATE_PLAY) schedule(schedule_selector(cSzechwanLayer::Update));
    if (!joinable) rebuildBoard();
}

void cSzechwanLayer::rebuildBoard() {
    // No arrangement of these tiles joins: the board is made again from another pattern.
    eng::log("cSzechwanLayer: no reshuffle of set %d pattern %d joins a pair; the board is rebuilt", m_makeMapData.setIndex,
             m_makeMapData.patternIndex);
    // The counter allows three rebuilds in a row and also steers MakeGameMap to a different
    // pattern each time.
    if (++m_rebuilds > 3) {
        m_rebuilds = 0;
        m_remainBlock = 0;   // give the board up: the stage moves on
        m_phrase = 1;
        SetNextPhrase(0);
        return;
    }
    m_phrase = 0;
    SetCurrentPhrase(0);
}

// Every tile takes part, jams and passed ones included, and the pattern is ignored. The cell lists
// are out of date afterwards until SetBlockVector runs.
void cSzechwanLayer::RandomShuffle_NoMatter() {
    const int cells = m_boardSize * m_boardSize;
    std::vector<cSzechwanBlock*> blocks(m_cells, m_cells + cells);
    shuffleList(blocks);
    for (int c = 0; c < cells; ++c) {
        m_cells[c] = blocks[c];
        LightRemodelBlock(c);
    }
}

void cSzechwanLayer::SetBlockVector() {
    m_breakList.clear();
    m_noBreakList.clear();
    for (int c = 0; c < m_boardSize * m_boardSize; ++c) {
        const cSzechwanBlock* b = m_cells[c];
        // A breakable tile that is hidden or already passed counts as non-breakable here, so pair
        // searches do not draw its cell.
        if (b && IsBreakType(b) && b->isVisible() && !b->GetPass()) m_breakList.push_back(c);
        else m_noBreakList.push_back(c);
    }
    m_breakCursor = m_breakList.size();
    m_noBreakCursor = m_noBreakList.size();
}

void cSzechwanLayer::SetAllBlockZOrder() {
    for (int c = 0; c < m_boardSize * m_boardSize; ++c) {
        cSzechwanBlock* b = m_cells[c];
        // The cell number is the drawing order, so tiles in lower rows lie over those above them.
        if (b && b->isVisible() && b->getParent()) b->getParent()->reorderChild(b, c);
    }
}

// Lays a board from given kinds instead of a pattern; cells beyond the end of the list get empty
// tiles. The old tiles go back first because BorrowBlock overwrites m_cells.
void cSzechwanLayer::layBoard(int n, const std::vector<int>& kinds) {
    MoveAllBlock_ToShapeForRestore();
    // The holder's number travels inside the pointer value itself; there is nothing behind it to
    // dereference.
    ReturnRestoreAndRemoveChild(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(m_stageCount % 2)));
    m_boardSize = n;
    setScaleForBoard();
    m_remainBlock = 0;
    m_currentPattern.Clear();
    m_breakList.clear();
    m_noBreakList.clear();
    for (int c = 0; c < n * n && c < kMaxCells; ++c) {
        const int kind = c < static_cast<int>(kinds.size()) ? kinds[c] : SZECHWAN_BLOCK_EMPTY;
        cSzechwanBlock* b = BorrowBlock(c, static_cast<eSZECHWAN_BLOCK_KIND>(kind));
        if (!b) continue;
        m_holders[m_stageCount % 2]->addChild(b, c);
        if (szechwanIsBreakKind(kind)) ++m_remainBlock;
        // No cell is marked successive, so a later shuffle by type may move any breakable tile.
        m_currentPattern.cells.push_back(szechwanIsBreakKind(kind) ? SZECHWAN_PATTERN_NORMAL : SZECHWAN_PATTERN_NONE);
    }
    MapCustom_SetBlock();
    SetBlockVector();
    addLineSets(m_stageCount % 2);
    // Both choices store cell numbers of the old board, which would now name other tiles.
    m_touch.Reset();
    m_hintTouch.Reset();
}

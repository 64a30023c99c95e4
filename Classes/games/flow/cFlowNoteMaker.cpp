/*
 * Reads the puzzle boards from a text file, sorts them into lists and deals them out in turn.
 * loadFromData scans the bytes once and passes each finished board to file(), which checks it and
 * picks a list by kind, level or column count; the lists are then shuffled. The Get methods step a
 * cursor per list through next(). They return pointers into the lists, so loading again makes
 * earlier results invalid.
 */
#include "games/flow/cFlowNoteMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kNoBoard = -1;
// A board whose header level is outside 1-6: read to its "N" and dropped.
constexpr int kSkippedBoard = -2;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isB(unsigned char c) { return c == 'b' || c == 'B'; }
int listOfColumns(int columns) { return columns == 5 ? 1 : columns == 6 ? 2 : 0; }
} // namespace

// --- one board ---

int sFlowNoteSet::GetColumnCount() const {
    // Counts the used cells of the first row only, which stands for the whole board.
    int n = 0;
    for (int i = 0; i < 6; ++i) n += notes[i].isUse();
    return n;
}

bool sFlowNoteSet::IsExistType(int code) const {
    for (const sFlowNote& n : notes)
        if (n.value == code) return true;
    return false;
}

int sFlowNoteSet::GetNoteCount() const {
    int ends = 0;
    for (const sFlowNote& n : notes) ends += n.IsBlock();
    return ends / 2;
}

// Follows a colour's stored route from its end with the lowest index and appends the cells to the
// path. The result is the size of the whole path, so the caller must pass an empty one to get the
// route's length.
int sFlowNoteSet::GetLink(int type, std::vector<int>& path) const {
    int cell = -1;
    for (int i = 0; i < kCells && cell < 0; ++i)
        if (notes[i].IsBlock() && notes[i].GetType() == type) cell = i;
    std::vector<int> visited;
    while (cell >= 0) {
        path.push_back(cell);
        visited.push_back(cell);
        cell = GetAroundLink(type, cell, visited);
    }
    return static_cast<int>(path.size());
}

int sFlowNoteSet::GetAroundLink(int type, int index, const std::vector<int>& visited) const {
    const int candidates[4] = {index - 1, index + 1, index - 6, index + 6};
    for (int k = 0; k < 4; ++k) {
        const int c = candidates[k];
        if (!IsVaildIndex(c) || std::find(visited.begin(), visited.end(), c) != visited.end()) continue;
        // Two ends are never taken as neighbours on a route, so it has to run through a middle
        // cell.
        if (IsBlock(c) && IsBlock(index)) continue;
        if (k < 2 && !IsSameRow(c, index)) continue;
        // The first match in the order left, right, up, down is taken and there is no going back,
        // so a route that touches itself may be followed differently from how it was meant.
        if (notes[c].GetType() == type) return c;
    }
    return -1;
}

void sFlowNoteSet::Clear() {
    for (sFlowNote& n : notes) n.Clear();
}

// --- reading ---

void cFlowNoteMaker::clearAll() {
    for (auto* lists : {m_bubbleSets, m_bonusSets})
        for (int i = 0; i < 3; ++i) lists[i].clear();
    for (auto& list : m_levelSets) list.clear();
    std::fill(std::begin(m_bubbleCursors), std::end(m_bubbleCursors), 0);
    std::fill(std::begin(m_bonusCursors), std::end(m_bonusCursors), 0);
    std::fill(std::begin(m_levelCursors), std::end(m_levelCursors), 0);
    m_maxLevel = 0;
}

void cFlowNoteMaker::load() {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size);
    if (!data) {
        eng::log("cFlowNoteMaker: %s is not in the game data; no board can come", kFile);
        clearAll();
        return;
    }
    loadFromData(data, size);
    // The boards were copied out of the buffer, so it can go.
    delete[] data;
}

// A board is a header line, rows of two-digit codes and a closing "N". It is filed only when that
// "N" is met, so one left open at the end of the data isn't kept.
void cFlowNoteMaker::loadFromData(const unsigned char* data, size_t size) {
    clearAll();
    sFlowNoteSet board;
    int k = 0, level = kNoBoard;
    eKind kind = KIND_NORMAL;
    bool skipLine = false;
    for (size_t i = 0; data && i < size; ++i) {
        const unsigned char c = data[i];
        // A line ends with CR; a file saved with LF alone ends its lines there (an LF after a
        // CR is nothing).
        if (c == '\r' || (c == '\n' && (i == 0 || data[i - 1] != '\r'))) {
            skipLine = false;
            // Moves on to the start of the next row of six: after 4 cells k becomes 6, after 10 it
            // becomes 12. A full row, with k already at 6, stays there, and so do blank lines.
            if (k > 0) k = ((k - 1) / 6 + 1) * 6;
            continue;
        }
        if (c == 'N' || c == 'n') {
            if (level == kSkippedBoard) eng::log("cFlowNoteMaker: a board with a level outside 1-6 is dropped");
            else if (level != kNoBoard) file(board, kind, level);
            level = kNoBoard;
            k = 0;
            board.Clear();
            continue;
        }
        if (skipLine || !(isDigit(c) || isB(c))) continue;
        if (level == kNoBoard) {
            if (isB(c)) {
                if (i + 1 < size) {
                    const unsigned char second = data[++i];
                    if (second == 's' || second == 'S') kind = KIND_STAGE;
                    else if (isB(second)) kind = KIND_BUBBLE;
                }
                level = 0;
            } else {
                kind = KIND_NORMAL;
                // Levels are stored from 0, so the digit 3 becomes 2.
                level = c >= '1' && c <= '6' ? c - '1' : kSkippedBoard;
                if (level >= 0) m_maxLevel = std::max(m_maxLevel, level);
            }
            board.Clear();
            k = 0;
            // The rest of the header line is ignored, or digits in it would be read as cells.
            skipLine = true;
            continue;
        }
        if (isB(c) || k >= sFlowNoteSet::kCells) continue;
        if (i + 1 >= size) break;   // a code cut off by the end of the file
        int value = (c - '0') * 10 + (data[++i] - '0');
        // 99 marks a cell that is in use but has no colour; file() lets -1 through its colour
        // check.
        if (value == 99) value = -1;
        board.notes[k].value = value;
        board.notes[k].use = true;
        ++k;
    }
    for (auto* lists : {m_bubbleSets, m_bonusSets})
        for (int l = 0; l < 3; ++l) eng::randomShuffle(lists[l]);
    for (auto& list : m_levelSets) eng::randomShuffle(list);
}

void cFlowNoteMaker::file(const sFlowNoteSet& board, eKind kind, int level) {
    // Colour types index the game's seven paths: a code of any other colour would reach past them.
    for (const sFlowNote& n : board.notes) {
        const int type = n.GetType();
        if (n.use && n.value != -1 && (n.value < 0 || type < 0 || type > 6)) {
            eng::log("cFlowNoteMaker: a board with the cell code %d (no colour type 0-6) is dropped", n.value);
            return;
        }
    }
    const int columns = board.GetColumnCount();
    if (kind == KIND_BUBBLE) {
        if (columns >= 4 && columns <= 6) m_bubbleSets[columns - 4].push_back(board);
    } else if (kind == KIND_STAGE) {
        // Column counts other than 5 and 6 share list 0 here, whereas the other two kinds need 4
        // to 6 columns.
        if (columns > 0) m_bonusSets[listOfColumns(columns)].push_back(board);
    } else if (columns >= 4 && columns <= 6) {
        m_levelSets[level].push_back(board);
    } else {
        eng::log("cFlowNoteMaker: a level %d board of %d columns is dropped", level + 1, columns);
    }
}

// --- handing out ---

const sFlowNoteSet* cFlowNoteMaker::next(std::vector<sFlowNoteSet>& list, int& cursor) {
    if (list.empty()) return nullptr;
    // The cursor moves before the read: with 3 boards the order is 1, 2, 0, then 1 again. A list
    // of one board repeats it.
    if (++cursor >= static_cast<int>(list.size())) cursor = 0;
    return &list[cursor];
}

const sFlowNoteSet* cFlowNoteMaker::Get(int level) {
    level = std::clamp(level, 0, m_maxLevel);
    // If the level has no boards, the nearest one that has some is used, the lower first: from 3
    // it tries 2, 4, 1, 5 and 0. The result is null only when every level list is empty.
    for (int d = 0; d < kLevels; ++d)
        for (int l : {level - d, level + d})
            if (l >= 0 && l < kLevels && !m_levelSets[l].empty()) return next(m_levelSets[l], m_levelCursors[l]);
    return nullptr;
}

const sFlowNoteSet* cFlowNoteMaker::GetBonusStage(int list) {
    list = std::clamp(list, 0, 2);
    return next(m_bonusSets[list], m_bonusCursors[list]);
}

const sFlowNoteSet* cFlowNoteMaker::GetBonusBubble(int list) {
    list = std::clamp(list, 0, 2);
    return next(m_bubbleSets[list], m_bubbleCursors[list]);
}

const sFlowNoteSet* cFlowNoteMaker::GetBonusStageByColumnCount(int columns) { return GetBonusStage(listOfColumns(columns)); }
const sFlowNoteSet* cFlowNoteMaker::GetBonusBubbleByColumnCount(int columns) { return GetBonusBubble(listOfColumns(columns)); }

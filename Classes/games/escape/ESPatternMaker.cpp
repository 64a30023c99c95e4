/*
 * Reads the puzzles from JSON, sorts them into one list per fever level and draws them at random.
 * JsonLoad finds the bytes and hands them to loadFromBytes, which keeps a puzzle only if fitsBoard
 * accepts it and drops the whole set unless each level has at least one. GetPattern returns a
 * pointer into these lists, so a drawn puzzle must not be used after the lists are cleared or
 * loaded again.
 */
#include "Classes/games/escape/ESPatternMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <memory>

namespace jr = eng::jsonread;

namespace {
// Anything but a number, booleans included, reads as 0: a cell holding text counts as empty, and a
// Fever given as text means level 0.
int intAt(const Json::Value& v) { return v.isNumeric() && !v.isBool() ? jr::intOf(v) : 0; }

// Cells of a block by its cell value: {length, horizontal}; length 0 for an unknown value.
void shapeOf(int value, int& length, bool& wide) {
    switch (value) {
    case 1:
    case 2: length = 2; wide = true; break;
    case 3: length = 3; wide = true; break;
    case 4: length = 2; wide = false; break;
    case 5: length = 3; wide = false; break;
    case 6: length = 1; wide = false; break;
    default: length = 0; wide = false; break;
    }
}
} // namespace

void ESPattern::Clear() {
    m_indexList.clear();
    m_fever = 0;
}

void ESPatternMaker::clear() {
    for (auto& l : m_patternList) l.clear();
    m_lastIndex = -1;
}

bool ESPatternMaker::fitsBoard(const std::vector<ESIndex>& blocks, int n) {
    std::vector<bool> taken(static_cast<size_t>(n * n), false);
    int reds = 0;
    for (const ESIndex& b : blocks) {
        int length = 0;
        bool wide = false;
        shapeOf(b.m_value, length, wide);
        if (length == 0) return false;
        if (length == 3 && n != 5) return false;
        if (b.m_value == 1) ++reds;
        for (int k = 0; k < length; ++k) {
            // A block's stored cell is its leftmost or topmost one. On a 4 x 4 board, value 2 at
            // row 1, column 3 would also need column 4, so the puzzle is refused.
            const int r = b.m_row + (wide ? 0 : k);
            const int c = b.m_col + (wide ? k : 0);
            if (r < 0 || c < 0 || r >= n || c >= n) return false;
            const size_t cell = static_cast<size_t>(r * n + c);
            if (taken[cell]) return false;
            taken[cell] = true;
        }
    }
    return reds == 1;
}

void ESPatternMaker::JsonLoad() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        clear();
        eng::log("[W] ESPatternMaker: neither %s nor %s is there; no puzzle to play", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

bool ESPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    // The old puzzles go first, so a failed parse leaves the maker empty rather than with the
    // previous set.
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    const Json::Value& puzzles = jr::field(root, "ESCAPE");
    Json::ArrayIndex number = 0;
    for (const Json::Value& entry : puzzles) {
        ++number;
        ESPattern p;
        p.Clear();
        p.m_fever = intAt(jr::field(entry, "Fever"));
        p.m_minimum = intAt(jr::field(entry, "Minimum"));
        const Json::Value& cells = jr::field(entry, "Pattern");
        const Json::ArrayIndex length = cells.isArray() ? cells.size() : 0;
        // The root is rounded down: 16 cells give 4 and 25 give 5, while 20 also give 4 and leave
        // the last four unread.
        const int n = static_cast<int>(std::sqrt(static_cast<double>(length)));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int value = intAt(jr::at(cells, static_cast<Json::ArrayIndex>(r * n + c)));
                if (value != 0) p.m_indexList.push_back(ESIndex{value, r, c});
            }
        // This test must come before the level is used as an index into m_patternList.
        if (p.m_fever < 0 || p.m_fever >= kLevels) continue;
        const int side = boardSize(p.m_fever);
        if (n != side || !fitsBoard(p.m_indexList, side)) {
            eng::log("[W] ESPatternMaker: puzzle %u of %s does not fit the %dx%d board of level %d; left out",
                     number, kFile, side, side, p.m_fever);
            continue;
        }
        m_patternList[p.m_fever].push_back(p);
    }
    if (!isValid()) {
        for (int k = 0; k < kLevels; ++k)
            if (m_patternList[k].empty()) eng::log("[W] ESPatternMaker: %s has no puzzle of level %d; refused", kFile, k);
        clear();
        return false;
    }
    return true;
}

bool ESPatternMaker::isValid() const {
    for (const auto& l : m_patternList)
        if (l.empty()) return false;
    return true;
}

// m_lastIndex is a bare position shared by all levels: after position 3 on level 0, a draw from a
// longer level 1 list avoids 3 as well. A list of one puzzle returns it every time.
const ESPattern* ESPatternMaker::GetPattern(int fever) {
    if (fever < 0 || fever >= kLevels || m_patternList[fever].empty()) return nullptr;
    const std::vector<ESPattern>& list = m_patternList[fever];
    eng::Random::seedFromClock();
    int pos = 0;
    if (list.size() > 1) {
        // With two or more puzzles some position differs from the previous pick, so this ends.
        do {
            pos = static_cast<int>(static_cast<unsigned long>(eng::Random::lrand48()) % list.size());
        } while (pos == m_lastIndex);
    }
    m_lastIndex = pos;
    return &list[static_cast<size_t>(pos)];
}

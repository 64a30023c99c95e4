/*
 * Turns a JSON list into eight sets of board patterns. Load fetches the bytes and LoadFromText
 * parses them; an entry must pass the field type checks and then checkPattern for its set's board
 * size before it is trimmed, counted and stored. Success and failure alike end in fillEmptySets,
 * so after a load no set is empty. isUsable sends bytes down the same path in a temporary maker
 * and only asks whether a built-in pattern was needed.
 */
#include "games/connect/cSzechwanNodeMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// ok is only ever cleared here, so one flag can gather the failures of several reads and be tested
// once at the end.
int jsonInt(const Json::Value& v, bool& ok) {
    if (v.isInt()) return jr::intOf(v);
    ok = false;
    return 0;
}

// A cell of a pattern, read wide: a number that is none of the three kinds becomes
// SZECHWAN_PATTERN_UNKNOWN instead of being cast, so a hostile value never leaves the enum's range.
eSZECHWAN_PATTERN_BLOCK_KIND jsonCell(const Json::Value& v, bool& ok) {
    // A non-integer such as 90.5 clears ok and drops the entry during reading, while an integer
    // such as 95 becomes UNKNOWN and is refused by checkPattern if it lies on the board.
    if (!v.isInt64()) {
        ok = false;
        return SZECHWAN_PATTERN_UNKNOWN;
    }
    const Json::Int64 raw = jr::int64Of(v);
    if (raw == SZECHWAN_PATTERN_NORMAL) return SZECHWAN_PATTERN_NORMAL;
    if (raw == SZECHWAN_PATTERN_SUCCESSIVE) return SZECHWAN_PATTERN_SUCCESSIVE;
    if (raw == SZECHWAN_PATTERN_NONE) return SZECHWAN_PATTERN_NONE;
    return SZECHWAN_PATTERN_UNKNOWN;
}

// The first free 91 neighbour of a 91 cell, in the order the board maker pairs them.
int successiveFriend(const std::vector<eSZECHWAN_PATTERN_BLOCK_KIND>& cells, const std::vector<bool>& used, int c, int n) {
    // Candidates run clockwise from the upper left, diagonals included. The row and column tests
    // stop a step from wrapping to the opposite edge: on a 5 board, cell 0 tries 1, 6 and 5 only.
    const int row = c / n, col = c % n;
    int candidates[8];
    int count = 0;
    if (row > 0) {
        if (col > 0) candidates[count++] = c - n - 1;
        candidates[count++] = c - n;
        if (col < n - 1) candidates[count++] = c - n + 1;
    }
    if (col < n - 1) candidates[count++] = c + 1;
    if (c < n * (n - 1)) {
        if (col < n - 1) candidates[count++] = c + n + 1;
        candidates[count++] = c + n;
        if (col > 0) candidates[count++] = c + n - 1;
    }
    if (col > 0) candidates[count++] = c - 1;
    for (int i = 0; i < count; ++i)
        if (cells[candidates[i]] == SZECHWAN_PATTERN_SUCCESSIVE && !used[candidates[i]]) return candidates[i];
    return -1;
}
} // namespace

int cSzechwanNodeMaker::boardSizeOf(int set) { return set < 2 ? 5 : set < 6 ? 6 : 7; }

std::string cSzechwanNodeMaker::checkPattern(const sSzechwanNodeSet& p, int n) {
    const int cells = n * n;
    if (static_cast<int>(p.cells.size()) < cells) return "fewer cells than the board";
    int normals = 0, free = 0, tiles = 0;
    std::vector<bool> used(cells, false);
    for (int c = 0; c < cells; ++c) {
        const int v = p.cells[c];
        if (v == SZECHWAN_PATTERN_NORMAL) ++normals, ++tiles;
        else if (v == SZECHWAN_PATTERN_SUCCESSIVE) ++tiles;
        else if (v == SZECHWAN_PATTERN_NONE) ++free;
        else return "a cell value other than 90, 91 or 99";
    }
    if (normals % 2) return "an odd number of 90 cells";
    // Each unpaired 91 takes its first free neighbour, with no second try. On a 5 board with 91 at
    // cells 1, 2, 3 and 5, cell 1 takes 2 and cell 3 is left alone, so the pattern is refused
    // although 1 with 5 and 2 with 3 would fit.
    for (int c = 0; c < cells; ++c) {
        if (p.cells[c] != SZECHWAN_PATTERN_SUCCESSIVE || used[c]) continue;
        used[c] = true;
        const int f = successiveFriend(p.cells, used, c, n);
        if (f < 0) return "a 91 cell without a neighbouring 91 partner";
        used[f] = true;
    }
    if (free == 1) return "a single tile-free cell";
    if (p.jamMin < 0 || p.jamMin > p.jamMax || p.jamMax > free) return "jam counts outside the tile-free cells";
    // Both kinds have been paired off by now, so what this still catches is a board of tile-free
    // cells alone.
    if (tiles <= 0 || tiles % 2) return "no tiles or an odd tile total";
    if (p.overlap < 0) return "a negative overlap";
    return "";
}

sSzechwanNodeSet cSzechwanNodeMaker::defaultPattern(int n) {
    sSzechwanNodeSet p;
    // The tile count is n times n - 1, which is even for every n, so the 90 cells always pair up:
    // 20, 30 and 42 tiles for sizes 5, 6 and 7.
    for (int c = 0; c < n * n; ++c) p.cells.push_back(c < n ? SZECHWAN_PATTERN_NONE : SZECHWAN_PATTERN_NORMAL);
    p.totalBlock = n * n - n;
    return p;
}

void cSzechwanNodeMaker::Load() {
    // Needed here as well as in LoadFromText: the missing-file path goes straight to
    // fillEmptySets, which would keep old patterns.
    for (auto& set : m_sets) set.clear();
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size);
    if (!data) {
        eng::log("cSzechwanNodeMaker: %s is not in the game data; built-in patterns are used", kFile);
        fillEmptySets();
        return;
    }
    LoadFromText(reinterpret_cast<const char*>(data), size);
    delete[] data;
}

void cSzechwanNodeMaker::LoadFromText(const char* text, size_t size) {
    for (auto& set : m_sets) set.clear();
    Json::Value root;
    if (!eng::parseJsonLogged(text, size, root, kFile) || !root.isObject() || !jr::field(root, "SZECHWAN").isArray()) {
        eng::log("cSzechwanNodeMaker: %s has no \"SZECHWAN\" array; built-in patterns are used", kFile);
        fillEmptySets();
        return;
    }
    const Json::Value& list = jr::field(root, "SZECHWAN");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = jr::at(list, i);
        if (!e.isObject()) {
            eng::log("cSzechwanNodeMaker: pattern %u is not an object; dropped", i);
            continue;
        }
        bool ok = true;
        const int set = jsonInt(jr::field(e, "Pattern_Name"), ok);
        sSzechwanNodeSet p;
        p.overlap = jsonInt(jr::field(e, "Overlap"), ok);
        p.jamMin = jsonInt(jr::field(e, "JamMinValue"), ok);
        p.jamMax = jsonInt(jr::field(e, "JamMaxValue"), ok);
        const Json::Value& cells = jr::field(e, "Pattern");
        if (!cells.isArray()) ok = false;
        else
            for (const Json::Value& v : cells) p.cells.push_back(jsonCell(v, ok));
        if (!ok) {
            eng::log("cSzechwanNodeMaker: pattern %u has a missing or non-integer field; dropped", i);
            continue;
        }
        // Tested before boardSizeOf, which gives a size for any number; such an entry is skipped
        // without a log line.
        if (set < 0 || set >= kSetCount) continue;
        const int n = boardSizeOf(set);
        const std::string why = checkPattern(p, n);
        if (!why.empty()) {
            eng::log("cSzechwanNodeMaker: pattern %u of set %d has %s; dropped", i, set, why.c_str());
            continue;
        }
        p.cells.resize(n * n);   // cells past the board play no part
        // Counted after the trim, so extra cells in the file cannot raise the total.
        for (int v : p.cells) p.totalBlock += v != SZECHWAN_PATTERN_NONE;
        m_sets[set].push_back(p);
    }
    fillEmptySets();
}

void cSzechwanNodeMaker::fillEmptySets() {
    m_builtIn = false;
    for (int set = 0; set < kSetCount; ++set) {
        if (!m_sets[set].empty()) continue;
        // Flipping the lowest bit gives the other stage of the same level, 2 for 3 and 3 for 2,
        // which shares its board size.
        int other = set ^ 1;
        if (m_sets[other].empty())
            for (int s = 0; s < kSetCount; ++s)
                if (boardSizeOf(s) == boardSizeOf(set) && !m_sets[s].empty() && s != set) other = s;
        if (!m_sets[other].empty()) {
            eng::log("cSzechwanNodeMaker: set %d has no pattern; it takes those of set %d", set, other);
            m_sets[set] = m_sets[other];
        } else {
            eng::log("cSzechwanNodeMaker: set %d has no pattern; a built-in one is used", set);
            m_sets[set].push_back(defaultPattern(boardSizeOf(set)));
            // Sets filled earlier in this loop can be borrowed from: with 0 and 1 both empty, set
            // 0 gets the built-in pattern and set 1 copies it. The flag therefore stays true for
            // the whole load.
            m_builtIn = true;
        }
    }
}

bool cSzechwanNodeMaker::isUsable(const unsigned char* bytes, size_t size) {
    if (!bytes) return false;
    cSzechwanNodeMaker patterns;
    patterns.LoadFromText(reinterpret_cast<const char*>(bytes), size);
    // Borrowing within a board size still counts as usable; unreadable text does not, as every
    // size then falls back to a built-in pattern.
    return !patterns.usesBuiltIn();
}

int cSzechwanNodeMaker::GetSetSize(int set) const {
    return set >= 0 && set < kSetCount ? static_cast<int>(m_sets[set].size()) : 0;
}

sSzechwanNodeSet cSzechwanNodeMaker::GetNodeset(int set, int index) const {
    // An index out of range gives an empty pattern, so the count getters built on this return 0.
    if (set < 0 || set >= kSetCount || index < 0 || index >= static_cast<int>(m_sets[set].size())) return sSzechwanNodeSet();
    return m_sets[set][index];
}

std::vector<sSzechwanNodeSet> cSzechwanNodeMaker::GetVector(int set) const {
    return set >= 0 && set < kSetCount ? m_sets[set] : std::vector<sSzechwanNodeSet>();
}

/*
 * Turns the JSON file into one list of checked boards per level and deals copies of them. load
 * finds the bytes and loadFromBytes parses them: sizes first, because readTurn looks them up by
 * index while it checks each pattern, then the paint levels and the numbers. getPattern draws from
 * what passed, so a caller gets either a board that fits its size or an empty one.
 */
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>

namespace jr = eng::jsonread;

namespace {

// Anything but a number reads as 0, so a count or bonus of the wrong type does not stop the load.
int intAt(const Json::Value& v) { return jr::isNumber(v) ? jr::intOf(v) : 0; }

bool knownCell(int v) { return v == 0 || v == 1 || v == 100 || v == 200; }

// The largest board, 5x5.
const int kMaxCells = 25;

} // namespace

// Sizes, info numbers and turn bonuses survive this, and turn::clear drops only the patterns;
// after a failed parse each level therefore has no board but may keep older numbers.
void TFOPatternLoadLayer::InitData() {
    m_lastIndex = 0;
    for (int i = 0; i < kLevels; ++i) {
        m_turns[i].clear();
        m_paintFlags[i] = 0;
    }
}

void TFOPatternLoadLayer::load() {
    InitData();
    eng::log("initing");
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    // The app's own file is tried only when the archive gives no bytes; bytes that fail to parse
    // do not lead here.
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        eng::log("[W] TFOPatternLoadLayer: neither %s nor %s is there; no board can be laid out", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

bool TFOPatternLoadLayer::loadFromBytes(const unsigned char* bytes, size_t size) {
    InitData();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    if (!root.isObject()) {
        eng::log("[W] TFOPatternLoadLayer: %s is not an object", kFile);
        return false;
    }
    // Without this key the sizes of an earlier load stay in use.
    if (jr::has(root, "stage")) {
        m_stages.clear();
        for (const Json::Value& s : jr::field(root, "stage")) {
            const Json::Value& table = jr::field(s, "table");
            stgTable t;
            for (Json::ArrayIndex i = 0; table.isArray() && i < table.size(); ++i) {
                const int v = intAt(jr::at(table, i));
                eng::log("val_%u : %d", i, v);
                if (i == 0) t.columns = v;
                if (i == 1) t.rows = v;
            }
            // An entry with no table is stored as 0x0 so later ones keep their index; the 2 to 5
            // check then drops patterns that point to it.
            m_stages.push_back(t);
        }
    }
    const Json::Value& turns = jr::field(root, "turn");
    if (turns.isArray() && turns.size() > static_cast<Json::ArrayIndex>(kLevels))
        eng::log("[W] TFOPatternLoadLayer: %u turn lists, only the first %d are read", turns.size(), kLevels);
    for (int j = 0; turns.isArray() && j < kLevels && j < static_cast<int>(turns.size()); ++j)
        readTurn(j, jr::at(turns, static_cast<Json::ArrayIndex>(j)));
    for (const Json::Value& level : jr::field(root, "paintBubble")) {
        const int l = intAt(level);
        if (valid(l)) m_paintFlags[l] = 1;
        else eng::log("[W] TFOPatternLoadLayer: paint level %d is not a fever level; left out", l);
    }
    m_info[3] = intAt(jr::field(root, "strScore"));
    m_info[4] = intAt(jr::field(root, "addScore"));
    const Json::Value& fever = jr::field(root, "fever");
    for (Json::ArrayIndex i = 0; i < 3; ++i) m_info[i] = intAt(jr::at(fever, i));
    const Json::Value& cleared = jr::field(root, "turnCleared");
    for (Json::ArrayIndex i = 0; i < static_cast<Json::ArrayIndex>(kLevels); ++i) m_turnBonus[i] = intAt(jr::at(cleared, i));
    // A false result undoes nothing: boards of other levels and the numbers read above stay.
    if (m_turns[0].patterns.empty()) {
        eng::log("[W] TFOPatternLoadLayer: %s has no usable board of level 0", kFile);
        return false;
    }
    return true;
}

void TFOPatternLoadLayer::readTurn(int level, const Json::Value& entry) {
    turn& t = m_turns[level];
    t.clear();
    t.stgClear = intAt(jr::field(entry, "stgClear"));
    t.bubbleClear = intAt(jr::field(entry, "bubbleClear"));
    int k = -1;
    for (const Json::Value& p : jr::field(entry, "pattern")) {
        // Left-out patterns are counted too, so the logged number is the position in the file,
        // while m_lastIndex counts kept boards only.
        ++k;
        turn_pattern pattern;
        const Json::Value& cnt = jr::field(p, "cnt");
        bool ok = true;
        if (cnt.isObject()) {
            pattern.shuffle = true;
            pattern.firstCount = intAt(jr::field(cnt, "fcnt"));
            pattern.secondCount = intAt(jr::field(cnt, "scnt"));
            // Each count is bounded before they are added: two counts near the int range would
            // overflow the sum past the check and ask for gigabytes of cells.
            if (pattern.firstCount < 0 || pattern.secondCount < 0 || pattern.firstCount > kMaxCells ||
                pattern.secondCount > kMaxCells || pattern.firstCount + pattern.secondCount > kMaxCells) {
                ok = false;
            } else {
                // Counts of 5 and 4 give five 0s followed by four 1s, nine cells for a 3x3;
                // getPattern does the mixing.
                pattern.cells.assign(static_cast<size_t>(pattern.firstCount), 0);
                pattern.cells.insert(pattern.cells.end(), static_cast<size_t>(pattern.secondCount), 1);
            }
        } else if (cnt.isArray()) {
            for (const Json::Value& c : cnt) {
                const int v = intAt(c);
                if (!knownCell(v)) ok = false;
                // Fixed cells, 100 and 200, join the board but neither count: 0, 1, 100, 1 gives
                // counts 1 and 2 and four cells.
                if (v == 0) ++pattern.firstCount;
                if (v == 1) ++pattern.secondCount;
                pattern.cells.push_back(v);
            }
        } else {
            ok = false;
        }
        // A missing index becomes -1, because intAt would give 0 and pick the first size.
        const int idx = jr::isNumber(jr::field(p, "tbIdx")) ? intAt(jr::field(p, "tbIdx")) : -1;
        if (ok && idx >= 0 && idx < static_cast<int>(m_stages.size())) {
            // A negative size wraps to a huge unsigned value here, which the upper limit of 5 then
            // rejects.
            pattern.columns = static_cast<unsigned>(m_stages[static_cast<size_t>(idx)].columns);
            pattern.rows = static_cast<unsigned>(m_stages[static_cast<size_t>(idx)].rows);
        } else {
            ok = false;
        }
        // The board is square, 2x2 to 5x5, one value a cell.
        if (ok && (pattern.columns != pattern.rows || pattern.columns < 2 || pattern.columns > 5 ||
                   pattern.cells.size() != pattern.columns * pattern.rows))
            ok = false;
        if (!ok) {
            eng::log("[W] TFOPatternLoadLayer: level %d pattern %d has a size, cell count or value the board cannot "
                     "show; left out", level, k);
            continue;
        }
        t.patterns.push_back(pattern);
    }
}

turn_pattern TFOPatternLoadLayer::getPattern(int level) {
    if (!valid(level) || m_turns[level].patterns.empty()) {
        m_lastIndex = 0;
        return turn_pattern();
    }
    const std::vector<turn_pattern>& list = m_turns[level].patterns;
    const size_t index = static_cast<size_t>(eng::Random::lrand48()) % list.size();
    // Shuffling works on the copy, so the stored board keeps its order; a random 23 with 7 boards
    // takes index 2.
    turn_pattern p = list[index];
    if (p.shuffle) eng::randomShuffle(p.cells);
    m_lastIndex = static_cast<int>(index);
    return p;
}

TFOPatternLoadLayer::GameInfo TFOPatternLoadLayer::getGameInfo() const {
    GameInfo g;
    // Slots 0 to 4 hold m_info and 5 to 8 the bonuses, which fills kInfoCount exactly.
    for (int i = 0; i < 5; ++i) g.values[i] = m_info[i];
    for (int i = 0; i < kLevels; ++i) g.values[5 + i] = m_turnBonus[i];
    return g;
}

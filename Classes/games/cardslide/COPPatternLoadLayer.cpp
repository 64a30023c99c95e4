/*
 * Reads the board file into lists and hands out random boards from them. load finds the bytes and
 * passes them to loadFromBytes, which fills the table of board sizes first and then lets readTurn
 * check each board against it. Only boards that pass every check are stored, so getPattern can
 * copy one out without testing it again. Each read starts by emptying the lists, so boards from
 * two reads never mix.
 */
#include "Classes/games/cardslide/COPPatternLoadLayer.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <memory>

namespace jr = eng::jsonread;

namespace {

// A value that is not a number reads as 0. Code that must tell the two apart tests isNumber
// itself, as readTurn does.
int intAt(const Json::Value& v) { return jr::isNumber(v) ? jr::intOf(v) : 0; }

} // namespace

// Empties boards and sizes only; the fever, score and cycle values are reset by loadFromBytes.
void COPPatternLoadLayer::InitData() {
    m_lastIndex = 0;
    m_stages.clear();
    // Every list, the bonus list too: a second read of the file must not add its boards twice.
    for (cop_turn& t : m_turns) {
        t.clear();
        // cop_turn::clear empties just the boards, so this field is reset separately.
        t.stgClear = 0;
    }
}

void COPPatternLoadLayer::load() {
    InitData();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    // The app's own copy is tried only when the first source gives no bytes. A file that is found
    // but cannot be parsed does not lead here.
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        eng::log("[W] COPPatternLoadLayer: neither %s nor %s is there; no board can be laid out", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

bool COPPatternLoadLayer::loadFromBytes(const unsigned char* bytes, size_t size) {
    // Emptied before parsing, so a failed read leaves no boards behind instead of the old ones.
    InitData();
    m_fever[0] = m_fever[1] = m_fever[2] = 0;
    m_strScore = m_addScore = m_turnCleared = m_bonusStageCycle = m_bonusStarCycle = 0;
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    if (!root.isObject()) {
        eng::log("[W] COPPatternLoadLayer: %s is not an object", kFile);
        return false;
    }
    // Sizes must be read before the turn lists, because readTurn looks them up by index. A
    // malformed size is still stored, as 0 by 0 for example, to keep later indices in step; it
    // matters only if a board refers to it.
    for (const Json::Value& s : jr::field(root, "stage")) {
        const Json::Value& table = jr::field(s, "table");
        cop_stgTable t;
        t.columns = intAt(jr::at(table, 0));
        t.rows = intAt(jr::at(table, 1));
        m_stages.push_back(t);
    }
    const Json::Value& turns = jr::field(root, "turn");
    if (turns.isArray() && turns.size() > static_cast<Json::ArrayIndex>(kLists))
        eng::log("[W] COPPatternLoadLayer: %u turn lists, only the first %d are read", turns.size(), kLists);
    // Lists absent from the file stay empty, and patternCount returns 0 for them.
    for (int j = 0; turns.isArray() && j < kLists && j < static_cast<int>(turns.size()); ++j)
        readTurn(j, jr::at(turns, static_cast<Json::ArrayIndex>(j)));
    m_addScore = intAt(jr::field(root, "addScore"));
    m_strScore = intAt(jr::field(root, "strScore"));
    const Json::Value& fever = jr::field(root, "fever");
    for (Json::ArrayIndex i = 0; i < 3; ++i) m_fever[i] = intAt(jr::at(fever, i));
    m_turnCleared = intAt(jr::field(root, "turnCleared"));
    m_bonusStageCycle = intAt(jr::field(root, "bonusstage_cycle"));
    m_bonusStarCycle = intAt(jr::field(root, "bonusstar_cycle"));
    // Whatever else was read stays in place; false only reports that the list MakeTurn falls back
    // to is empty.
    if (m_turns[0].patterns.empty()) {
        eng::log("[W] COPPatternLoadLayer: %s has no usable board in list 0", kFile);
        return false;
    }
    return true;
}

// Checks each board in stages and keeps the first fault found, which skips the remaining checks. A
// faulty board is logged and dropped while the rest of the list is still read.
void COPPatternLoadLayer::readTurn(int list, const Json::Value& entry) {
    cop_turn& t = m_turns[list];
    t.clear();
    t.stgClear = intAt(jr::field(entry, "stgClear"));
    int k = -1;
    for (const Json::Value& p : jr::field(entry, "pattern")) {
        // Counts rejected boards too, so the number in the log is the board's position in the
        // file, from 0.
        ++k;
        cop_turn_pattern pattern;
        const Json::Value& cnt = jr::field(p, "cnt");
        const char* fault = nullptr;
        if (!cnt.isArray() || cnt.size() > 25) fault = "its cells are not a list of at most 25";
        for (Json::ArrayIndex i = 0; !fault && i < cnt.size(); ++i) {
            const Json::Value& c = jr::at(cnt, i);
            const int v = intAt(c);
            if (!jr::isNumber(c) || (v != kBlack && (v < 1 || v > 5))) {
                fault = "a cell value is not 1 to 5 or 100";
            } else if (v == kBlack) {
                pattern.cells.push_back(kBlack);
            } else {
                // The file's colour 3 is stored as index 2 and counted in colourCounts[2]. Black
                // cards are kept as cells but not counted as a colour.
                pattern.cells.push_back(v - 1);
                ++pattern.colourCounts[static_cast<size_t>(v - 1)];
            }
        }
        const Json::Value& idxValue = jr::field(p, "tbldx");
        // A missing index becomes -1 and is refused; intAt alone would make it 0, which could pass
        // as the first size.
        const int idx = jr::isNumber(idxValue) ? intAt(idxValue) : -1;
        if (!fault && (idx < 0 || idx >= static_cast<int>(m_stages.size()))) fault = "its size index is outside the stage list";
        if (!fault) {
            const cop_stgTable& s = m_stages[static_cast<size_t>(idx)];
            // Negative sizes are raised to 0 before they become unsigned, though the square test
            // below still refuses them.
            pattern.columns = static_cast<unsigned>(std::max(s.columns, 0));
            pattern.rows = static_cast<unsigned>(std::max(s.rows, 0));
            if (s.columns != s.rows || s.columns < 2 || s.columns > 5) fault = "its size is not a square of 2 to 5";
            else if (pattern.cells.size() != pattern.columns * pattern.rows) fault = "its cell count is not its size";
        }
        if (!fault) {
            // The palette holds min(cells, 5) colours, and the cleared test checks the colours
            // present as indices 0 upwards: a colour beyond either would never be checked.
            const int shown = std::min(static_cast<int>(pattern.cells.size()), 5);
            int present = 0;
            for (int c = 0; c < 5; ++c)
                if (pattern.colourCounts[static_cast<size_t>(c)] > 0) ++present;
            // With indices 0, 1 and 3 in use, present is 3 and index 3 is refused as a skipped
            // number. On a 2 by 2 board shown is 4, so index 4 is refused.
            for (int c = 0; c < 5 && !fault; ++c) {
                if (pattern.colourCounts[static_cast<size_t>(c)] == 0) continue;
                if (c >= shown) fault = "a colour its palette cannot show";
                else if (c >= present) fault = "a colour number skipped";
            }
        }
        if (fault) {
            eng::log("[W] COPPatternLoadLayer: list %d board %d left out: %s", list, k, fault);
            continue;
        }
        t.patterns.push_back(pattern);
    }
}

cop_turn_pattern COPPatternLoadLayer::getPattern(int list) {
    if (!valid(list) || m_turns[list].patterns.empty()) {
        m_lastIndex = 0;
        return cop_turn_pattern();
    }
    const std::vector<cop_turn_pattern>& patterns = m_turns[list].patterns;
    const int n = static_cast<int>(patterns.size());
    int index = static_cast<int>(static_cast<unsigned long>(eng::Random::lrand48()) % static_cast<unsigned long>(n));
    // A repeat moves to the neighbour below, or from 0 to 1: drawing 2 after 2 gives 1. As
    // InitData sets the last index to 0, the first draw from a longer list is never board 0.
    if (n > 1 && index == m_lastIndex) index = index == 0 ? 1 : index - 1;
    m_lastIndex = index;
    return patterns[static_cast<size_t>(index)];
}

// The positions are a contract: COPGameLayer::onEnter reads 5, 6 and 7 by number, so reordering
// them here would swap its bonus and cycles.
COPPatternLoadLayer::GameInfo COPPatternLoadLayer::getGameInfo() const {
    GameInfo g;
    g.values[0] = m_fever[0];
    g.values[1] = m_fever[1];
    g.values[2] = m_fever[2];
    g.values[3] = m_strScore;
    g.values[4] = m_addScore;
    g.values[5] = m_turnCleared;
    g.values[6] = m_bonusStageCycle;
    g.values[7] = m_bonusStarCycle;
    return g;
}

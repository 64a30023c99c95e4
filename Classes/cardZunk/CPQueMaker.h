#pragma once
// The stage patterns of the card-pair game, read once from "gamedata/card_pattern.json" and
// handed out by level. Lists 0..20 hold the patterns of each level, list 21 the special
// stages. The table is downloaded data, so every entry is checked as it is read: an entry
// the round could not play (a board that is not 16 cells, groups with gaps or odd counts, a
// difficulty that names no list) is logged and skipped, and a level left empty borrows the
// nearest level that has patterns.
#include <string>
#include <vector>

namespace Json {
class Value;
}

// One 16-cell pattern: 0 = empty, 1..kinds = picture group.
struct CPQue {
    std::vector<int> cells;
    int kinds = 0;   // how many of the groups 1..4 occur
    int match = 0;   // kept with the pattern; the round does not use it

    void Clear() { cells.clear(); }
};

class CPQueMaker {
public:
    static constexpr int kLevels = 21;        // lists 0..20
    static constexpr int kSpecialList = 21;
    static constexpr int kLists = 22;
    static constexpr int kCells = 16;
    static constexpr int kMaxKinds = 4;
    static constexpr const char* kFile = "gamedata/card_pattern.json";

    // Reads the table from the game-data archive; a missing or unreadable member leaves every
    // list empty (logged).
    void load();
    // Reads a table from its text (the archive's bytes, or a test's); replaces what was read.
    void loadFromText(const char* data, size_t size);

    // A pattern: with special set, from the special list (index 2 when pick is 2 and the list
    // has at least three, otherwise a random one); else a random one of the level's list, or
    // of the nearest lower level with patterns (then the nearest higher). nullptr when nothing
    // fits. The stored record is not changed.
    const CPQue* Get(int level, int special, int pick) const;

    const std::vector<CPQue>& list(int i) const { return m_lists[i]; }
    bool hasSpecials() const { return !m_lists[kSpecialList].empty(); }

    // Why an entry cannot be played, or empty when it can (exposed for the tests).
    static std::string checkPattern(const std::vector<int>& cells);

private:
    // The table from its parsed document: the archive's, parsed here or on the reads worker ahead.
    void loadFromDocument(const Json::Value& root);
    const std::vector<CPQue>* listForLevel(int level) const;
    std::vector<CPQue> m_lists[kLists];
};

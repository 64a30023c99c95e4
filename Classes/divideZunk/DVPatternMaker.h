#pragma once
// The garbage-sorting game's patterns, from "gamedata/DivideZunk_Pattern.json" (or, when the
// archive has no such member, the same name under "test/" among the app's files): the selection
// rows ("UseSelect", each naming one pattern number per pattern list 0 to 4) and the patterns
// ("Divide": the garbage types in the order they enter the pile, the right-hand type of each
// double, the pattern's list and number).
//
// The feed reads the file blindly (an index into a row, an entry of a pattern), so a file the
// round cannot play is refused whole and leaves the maker empty, logged: no selection row, a row
// of fewer than five entries or naming a pattern its list lacks, an opening pattern of fewer
// than eight entries, an empty pattern, a type outside 1 to 4, a bonus item in list 4 (nothing
// follows it) or in a double, a double whose two types are the same or not red/yellow on the
// left and yellow/blue on the right, and a bonus item in list 3 with no entry after it to
// resume at. A value of the wrong JSON type reads as 0; a pattern of a list outside 0 to 4 is
// left out.
#include <cstddef>
#include <vector>

namespace Json {
class Value;
}

struct DVPattern {
    std::vector<int> m_pattern;
    std::vector<int> m_doubleType;   // as long as m_pattern; 0 for a single garbage
    int m_fever = 0;
    int m_use = 0;
    void Clear() {
        m_pattern.clear();
        m_doubleType.clear();
        m_fever = 0;
        m_use = 0;
    }
};

struct UseSelPattern {
    std::vector<int> m_select;
};

class DVPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/DivideZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/DivideZunk_Pattern.json";
    static constexpr int kLists = 5;
    static constexpr int kPile = 8;
    static constexpr int kBonus = 4;

    // Reads the archive's member, else the asset; nothing (logged) when neither is there, the
    // text does not parse or the file breaks the limits above.
    void JsonLoad();
    // Reads a file's bytes; false (the maker left empty) when they are refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const { return !m_useSelect.empty(); }

    // The first pattern of the list with that number, or null.
    const DVPattern* GetPattern(int list, int use) const;
    // One selection row drawn at random (the generator seeded from the clock at each draw); an
    // empty list when the maker holds none.
    const std::vector<int>& GetRandomPatternList() const;

    const std::vector<DVPattern>& list(int k) const { return m_divideList[k]; }
    const std::vector<UseSelPattern>& rows() const { return m_useSelect; }

private:
    // The file from its parsed document: the archive's, parsed here or on the reads worker ahead.
    bool loadFromDocument(const Json::Value& root);
    void clear();
    bool meetsLimits() const;

    std::vector<DVPattern> m_divideList[kLists];
    std::vector<UseSelPattern> m_useSelect;
};

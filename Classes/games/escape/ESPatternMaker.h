#pragma once
// The escape game's puzzles, from "gamedata/EscapeZunk_Pattern.json" (or, when the archive has no
// such member, the same name under "test/" among the app's files): per puzzle its fever level, its
// least number of moves and its N x N cells, row by row from the top, each block written once at
// its first cell (the leftmost of a horizontal block, the top of a vertical one).
//
// A puzzle that does not fit the board of its level (4 x 4 for levels 0 and 1, 5 x 5 for 2 and 3;
// three-cell blocks only on 5 x 5; blocks inside the board and apart) or that lacks exactly one
// red block is left out with a log line, as is one of a level outside 0 to 3. A file that leaves
// a level without a puzzle is refused whole: the round cannot go on past that level.
#include <cstddef>
#include <vector>

struct ESIndex {
    int m_value = 0;
    int m_row = 0;
    int m_col = 0;
};

struct ESPattern {
    int m_fever = 0;
    int m_minimum = 0;
    std::vector<ESIndex> m_indexList;
    void Clear();
};

class ESPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/EscapeZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/EscapeZunk_Pattern.json";
    static constexpr int kLevels = 4;

    // The board side a level plays on.
    static int boardSize(int level) { return level <= 1 ? 4 : 5; }
    // Whether the blocks fit an n x n board: inside it, apart, one red block, three-cell blocks
    // only on 5 x 5.
    static bool fitsBoard(const std::vector<ESIndex>& blocks, int n);

    void JsonLoad();
    // Reads a file's bytes; false (the maker left empty) when a level is left without a puzzle.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const;

    // A puzzle of list `fever` drawn at random, never at the list position of the previous pick
    // (one position shared by the four lists); a list of one gives its puzzle, an empty list or a
    // level outside 0 to 3 none (null).
    const ESPattern* GetPattern(int fever);
    const std::vector<ESPattern>& list(int level) const { return m_patternList[level]; }
    int lastIndex() const { return m_lastIndex; }

private:
    void clear();
    int m_lastIndex = -1;
    std::vector<ESPattern> m_patternList[kLevels];
};

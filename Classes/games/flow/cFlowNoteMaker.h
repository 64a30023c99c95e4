#pragma once
// The flow puzzle's boards, read from "gamedata/flowgamedata.csv". Each board is stored solved:
// every cell names the colour whose link passes through it and the two ends of each colour are
// marked, so the game shows the ends and keeps the routes for the hint and the bonus pair.
//
// The file is a byte stream, not a table: a carriage return ends a line, "N" closes a board,
// "b"/"B" with the byte after it opens a bonus board, digits open a normal board (its level) or
// form two-digit cell codes; every other byte is skipped. The reader never reads past the
// buffer: a code whose second digit is missing is dropped. Boards that the game could not play
// (no size 4 to 6 for a normal or bubble board, a colour outside the seven types) are dropped
// with a logged line, and so is a board whose header level is not 1 to 6.
#include <cstddef>
#include <vector>

// One cell. value -1: no colour; 0-9 an end of colour type value; 10 and above a path cell of
// colour type value mod 10.
struct sFlowNote {
    int value = -1;
    bool use = false;

    sFlowNote() = default;
    void Clear() { use = false, value = -1; }
    int GetType() const { return value == -1 ? -1 : value % 10; }
    bool IsBlock() const { return value != -1 && value >= -9 && value <= 9; }
    bool isUse() const { return use; }
};

// One board: 36 cells by index row x 6 + column, row 0 at the top.
struct sFlowNoteSet {
    static constexpr int kCells = 36;
    sFlowNote notes[kCells];

    sFlowNoteSet() = default;
    static bool IsVaildIndex(int index) { return index >= 0 && index < kCells; }
    static bool IsSameRow(int a, int b) { return a / 6 == b / 6; }
    // Null outside 0-35.
    const sFlowNote* GetNote(int index) const { return IsVaildIndex(index) ? &notes[index] : nullptr; }
    int GetType(int index) const { return IsVaildIndex(index) ? notes[index].GetType() : -1; }
    bool IsBlock(int index) const { return IsVaildIndex(index) && notes[index].IsBlock(); }
    bool isUse(int index) const { return IsVaildIndex(index) && notes[index].isUse(); }
    // The board size: cells of the top row in use.
    int GetColumnCount() const;
    // Some cell's value is exactly the code (an end of that colour type, for 0-6).
    bool IsExistType(int code) const;
    // End cells / 2: the number of pairs.
    int GetNoteCount() const;
    // Appends the stored route of the colour from its first end (by index) and returns the
    // list's size, what it held before included.
    int GetLink(int type, std::vector<int>& path) const;
    // The next cell of a route from index: left, right, up, down; -1 at its end.
    int GetAroundLink(int type, int index, const std::vector<int>& visited) const;
    void Clear();
};

class cFlowNoteMaker {
public:
    static constexpr const char* kFile = "gamedata/flowgamedata.csv";
    static constexpr int kLevels = 6;

    // Reads the file of the game data and shuffles every list; without the file the lists stay
    // empty (logged) and no board comes.
    void load();
    // What load does with the file's bytes (the buffer is only read).
    void loadFromData(const unsigned char* data, size_t size);

    // A normal board of the level index (clamped to 0..the highest level of the file); a level
    // without boards takes the nearest one that has some. Null only when the file had none.
    const sFlowNoteSet* Get(int level);
    // Bonus boards by list (clamped to 0-2); null when the list is empty.
    const sFlowNoteSet* GetBonusStage(int list);
    const sFlowNoteSet* GetBonusBubble(int list);
    // List 1 for 5 columns, 2 for 6, 0 for any other count.
    const sFlowNoteSet* GetBonusStageByColumnCount(int columns);
    const sFlowNoteSet* GetBonusBubbleByColumnCount(int columns);

    int getMaxLevel() const { return m_maxLevel; }
    size_t levelSize(int level) const { return level >= 0 && level < kLevels ? m_levelSets[level].size() : 0; }
    size_t bonusSize(int list) const { return list >= 0 && list < 3 ? m_bonusSets[list].size() : 0; }
    size_t bubbleSize(int list) const { return list >= 0 && list < 3 ? m_bubbleSets[list].size() : 0; }

private:
    enum eKind { KIND_NORMAL, KIND_STAGE, KIND_BUBBLE };
    void clearAll();
    void file(const sFlowNoteSet& board, eKind kind, int level);
    static const sFlowNoteSet* next(std::vector<sFlowNoteSet>& list, int& cursor);

    std::vector<sFlowNoteSet> m_bubbleSets[3];
    int m_bubbleCursors[3] = {0, 0, 0};
    std::vector<sFlowNoteSet> m_bonusSets[3];
    int m_bonusCursors[3] = {0, 0, 0};
    std::vector<sFlowNoteSet> m_levelSets[kLevels];
    int m_levelCursors[kLevels] = {0, 0, 0, 0, 0, 0};
    int m_maxLevel = 0;
};

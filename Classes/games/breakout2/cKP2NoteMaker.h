#pragma once
// The breakout level data: for each of 8 levels a list of note sets (10 rows by 9 cells naming
// the block of each cell), with the ball speeds and the fever gauge steps. Each load reads the
// whole member and shuffles every level's list anew; the position of the next set per level
// survives release and reload, so a later round goes on where the earlier one stopped.
//
// The file is downloaded data, so the reader checks every count against the bytes left: a
// negative count gives the level no sets, and a count that promises more sets than remain is
// cut to the sets that are really there.
#include <cstddef>
#include <cstdint>
#include <vector>

struct sKP2NoteSet {
    static constexpr int kRows = 10;
    static constexpr int kCells = 9;
    int32_t cell[kRows * kCells] = {};
    int at(int row, int col) const { return cell[row * kCells + col]; }
};

class cKP2NoteMaker {
public:
    static constexpr int kLevels = 8;

    // Each game reads its own member of the game-data archive.
    explicit cKP2NoteMaker(const char* fileName = "gamedata/kpdata2.dt") : m_fileName(fileName) {}
    ~cKP2NoteMaker() { release(); }

    // Sets the speeds, the gauge steps and the ball size, then reads the file.
    bool load();
    // False when the archive has no such member (the lists are left as they are).
    bool loadbinary();
    // Reads the file's bytes (the reader of loadbinary): fills and shuffles the 8 lists.
    void loadFromData(const unsigned char* data, size_t size);
    // The next set of the level (levels above 7 use level 7, below 0 level 0), or null when
    // that level has no sets. Valid until the lists are reloaded or released.
    const sKP2NoteSet* getNoteSet(int level);
    float getBallSpeed(int speedLevel) const;
    float getFeverInc() const { return m_feverInc; }
    float getFeverDec() const { return m_feverDec; }
    // Empties the lists; the next-set positions stay.
    void release();

    size_t getSetCount(int level) const;
    const char* getFileName() const { return m_fileName; }
    int getNextPosition(int level) const { return m_next[clampLevel(level)]; }

private:
    static int clampLevel(int level) { return level < 0 ? 0 : (level >= kLevels ? kLevels - 1 : level); }

    const char* m_fileName;
    std::vector<sKP2NoteSet> m_sets[kLevels];
    int m_next[kLevels] = {};
    float m_ballSpeed[4] = {460, 490, 525, 570};
    float m_feverInc = 7.5f;
    float m_feverDec = 1.25f;
};

extern cKP2NoteMaker g_KP2NoteMaker;

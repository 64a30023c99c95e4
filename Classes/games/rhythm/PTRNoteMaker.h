#pragma once
// The rhythm game's patterns, read once per process from "gamedata/rhythm.csv" (A a left beat,
// B a right beat, a carriage return ends a pattern, any other byte ignored), and the game's
// values from its balance row: the fever multipliers, the score of a hit, the speed of the
// dog's demonstration. Everything is static: there is one table for the whole process.
//
// Downloaded data is not trusted: a line of more than eight letters is dropped with a log line,
// a length without patterns draws from the nearest length that has some, and a table without
// any pattern makes Generate return 0 (the round then ends).
#include "Classes/data/cBalanceTable.h"

#include <cstddef>
#include <vector>

class PTRNoteMaker {
public:
    static constexpr int kSlots = 8;
    struct sPTRNoteData {
        int slot[kSlots];
    };

    static const char* getFileName() { return "gamedata/rhythm.csv"; }
    // Reads the table unless it holds patterns already; true.
    static bool LoadDataFromFile();
    // The reader of LoadDataFromFile, over a file's bytes (tests and tools); returns the
    // number of patterns stored.
    static size_t loadFromData(const unsigned char* data, size_t size);
    static bool IsDataLoaded();
    // Empties the table (tests).
    static void clear();
    // A random pattern for the level (0: 5 beats, 1: 6, 2: 7, else 8) into out; returns its
    // beat count, 0 when the table holds no pattern at all.
    static int Generate(int level, int out[kSlots]);
    static const std::vector<sPTRNoteData>& patternsOf(int beats);

    static void setBalanceData(const cBalanceTable::sBalanceData& row) { s_balance = row; }
    static const cBalanceTable::sBalanceData& getBalanceData() { return s_balance; }
    // fever_mag of stages 1 to 3; entry 0 for stage 0 and any other value.
    static int GetMagPoint(int fever);
    static unsigned GetScore(int fever, int value);
    // bonus_time[3], plus [4] above 499, [5] above 1099, [6] above 1799.
    static float GetSpeedRate(int value);

private:
    static std::vector<sPTRNoteData> s_lists[kSlots];
    static cBalanceTable::sBalanceData s_balance;
};

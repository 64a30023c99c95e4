#pragma once
// The bubble shooter's level records, read once per process from "gamedata/puzzle.csv" of the
// game-data archive. A record is a header line whose first digit is the level, then 90 cell
// digits row by row (10 lines of 9); lines end with CR LF. Cell codes are 0 (empty) or a bubble
// kind 1 to 6.
#include <cstddef>
#include <vector>

class STNoteMaker {
public:
    static constexpr int kCells = 90;

    struct sSTNoteData {
        int level = 0;
        unsigned char cells[kCells] = {};
    };

    static std::vector<sSTNoteData> dataList_;

    // Seeds the random generator from the clock and parses the level file into dataList_.
    static void loadNoteData();
    // Parses the bytes of a level file, appending its whole records to the list. A record cut
    // short at the end, or one holding a code outside the six kinds, is not kept.
    static void parse(const unsigned char* bytes, size_t size, std::vector<sSTNoteData>& out);
    // One record of the level chosen at random (all equally likely), or all cells 0 when the
    // level has none. Loads the list first when it is empty.
    static void getNoteData(unsigned char* cells, int level);
};

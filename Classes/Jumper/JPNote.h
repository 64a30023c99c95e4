#pragma once
// The jumper's note file "gamedata/jump_note.csv": tuning lines (a capital letter at the start
// of a line, a comma, fixed-width digits) and pattern blocks (a set line "1." to "4.", then
// floor lines "NN,a,b,c,d" from the top floor down to 01; each lane value 0 nothing,
// 1 a sausage, 2 a sausage with a cat, 3 a balloon). The reader is a byte scanner that never
// reads past the buffer; a line it cannot take whole is logged and stores nothing.
#include <cstddef>
#include <string>
#include <vector>

class JPCash;

constexpr int JP_NUM_XLAYER = 4;
constexpr int JP_NORMAL = 0;
constexpr int JP_NOTE_SETS = 4;

struct JPNoteDan {
    int value[JP_NUM_XLAYER] = {0, 0, 0, 0};
};

class JPNote {
public:
    explicit JPNote(int max = 0);
    virtual ~JPNote() = default;
    JPNote(const JPNote&) = default;
    JPNote& operator=(const JPNote&) = default;

    std::vector<JPNoteDan> dans;   // floor 1 (the lowest) first
    int max = 0;
    int loadedCount = 0;           // the platform manager's cursor
};

// What one read of the file gives; a field not in the file keeps its "has" flag false.
struct JPNoteFile {
    std::vector<JPNote> sets[JP_NOTE_SETS];
    int values[18] = {};
    bool hasValue[18] = {};
    int danHeight = 0, danCount = 0;
    bool hasDanHeight = false, hasDanCount = false;
    int feverMag[3] = {1, 1, 1};
    bool hasFeverMag = false;
    int feverSteps[4] = {0, 0, 0, 0};
    bool hasFeverSteps = false;
    std::vector<std::string> errors;   // one per line refused, with its byte offset

    // A round can be played by it: every set has a pattern with a floor, the floor spacing and
    // count, both lane times and every gravity scale are above 0. *why names the first gap.
    bool isPlayable(std::string* why = nullptr) const;
    // The tuning it holds into the record (the values and thresholds it does not hold stay).
    void applyTo(JPCash& cash) const;
};

namespace JPNoteReader {
// Scans the bytes (no terminating zero needed) into *out (emptied first).
void parse(const unsigned char* bytes, size_t size, JPNoteFile& out);
// The game-data check's reader: the file parses into a playable set of patterns and tuning.
bool isUsable(const unsigned char* bytes, size_t size);
} // namespace JPNoteReader

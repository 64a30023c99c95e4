/*
 * Turns the bytes of the note file into patterns and tuning in a JPNoteFile, in one forward pass
 * with no line splitting. parse() decides what a byte means from the byte before it: two digits
 * begin a floor line, a capital after a newline goes to readTuning(), a full stop after a digit
 * picks the set. Refused input is recorded in errors and the scan goes on where it can, so a
 * finished parse does not mean the file can be played: isPlayable() judges that, and applyTo()
 * copies tuning into the record.
 */
#include "Classes/Jumper/JPNote.h"

#include "Classes/Jumper/JPCash.h"

#include <cstdio>

// Every floor gets its row of zeros at once, so parse() can write dans[d - 1] for any d from 1 to
// max, and a floor that is not listed stays empty. A negative count gives no rows.
JPNote::JPNote(int floors) : max(floors) { dans.resize(floors > 0 ? static_cast<size_t>(floors) : 0); }

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Where each tuning letter goes: the value index (or a special target) and the widths of its
// digit groups, each group preceded by one separator byte.
enum Target { kValue, kDanHeight, kDanCount, kLaneTimes, kFeverMag, kFeverSteps };
struct sTuning {
    Target target;
    int index;       // value index for kValue
    int groups;      // digit groups
    int width;       // digits per group
};
// Indexed by letter - 'A', so the 21 rows must stay in the order A to U. The row for K asks for
// two groups of three digits, so "K,120,090" gives 120 and 90.
const sTuning kTuning['U' - 'A' + 1] = {
    {kValue, 0, 1, 3},  {kValue, 1, 1, 3},  {kValue, 2, 1, 3},  {kValue, 3, 1, 3},  {kValue, 4, 1, 3},
    {kValue, 5, 1, 3},  {kValue, 6, 1, 3},  {kValue, 7, 1, 3},  {kDanHeight, 0, 1, 3}, {kDanCount, 0, 1, 1},
    {kLaneTimes, 8, 2, 3}, {kValue, 10, 1, 3}, {kValue, 14, 1, 4}, {kValue, 11, 1, 3}, {kValue, 15, 1, 4},
    {kValue, 12, 1, 3}, {kValue, 16, 1, 4}, {kValue, 13, 1, 3}, {kValue, 17, 1, 4}, {kFeverMag, 0, 3, 1},
    {kFeverSteps, 0, 4, 2}};

void refuse(JPNoteFile& out, size_t at, const char* what) {
    char line[96];
    std::snprintf(line, sizeof line, "byte %zu: %s", at, what);
    out.errors.push_back(line);
}

// Reads a tuning line whose letter is at bytes[at - 1]; returns the position after what it read.
size_t readTuning(const unsigned char* bytes, size_t size, size_t at, unsigned char letter, JPNoteFile& out) {
    const sTuning& t = kTuning[letter - 'A'];
    // Collected here and stored only after the last digit, so a line refused midway changes no
    // tuning in out. Four slots cover the row with the most groups, U, and no group is wider than
    // four digits, so a number stays within 9999.
    int numbers[4] = {0, 0, 0, 0};
    size_t p = at;
    for (int g = 0; g < t.groups; ++g) {
        if (p >= size) {
            refuse(out, at - 1, "tuning line cut short");
            return size;
        }
        ++p;   // the separator
        for (int d = 0; d < t.width; ++d, ++p) {
            if (p >= size) {
                refuse(out, at - 1, "tuning line cut short");
                return size;
            }
            if (!isDigit(bytes[p])) {
                // Resume at the byte that broke the line, so the next line is still seen.
                refuse(out, at - 1, "tuning line with a non-digit");
                return p;
            }
            numbers[g] = numbers[g] * 10 + (bytes[p] - '0');
        }
    }
    switch (t.target) {
    case kValue:
        out.values[t.index] = numbers[0];
        out.hasValue[t.index] = true;
        break;
    case kDanHeight:
        out.danHeight = numbers[0];
        out.hasDanHeight = true;
        break;
    case kDanCount:
        out.danCount = numbers[0];
        out.hasDanCount = true;
        break;
    case kLaneTimes:
        out.values[8] = numbers[0];
        out.values[9] = numbers[1];
        out.hasValue[8] = out.hasValue[9] = true;
        break;
    case kFeverMag:
        for (int i = 0; i < 3; ++i) out.feverMag[i] = numbers[i];
        out.hasFeverMag = true;
        break;
    case kFeverSteps:
        for (int i = 0; i < 4; ++i) out.feverSteps[i] = numbers[i];
        out.hasFeverSteps = true;
        break;
    }
    return p;
}

} // namespace

void JPNoteReader::parse(const unsigned char* bytes, size_t size, JPNoteFile& out) {
    out = JPNoteFile();
    if (!bytes) return;
    unsigned char prev = 0;
    int set = 0;              // 1 to 4 once a set line was seen
    JPNote* open = nullptr;   // the pattern whose floors are being listed
    size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i++];
        if (isDigit(c) && isDigit(prev)) {
            const size_t lineStart = i - 2;
            const int d = 10 * (prev - '0') + (c - '0');
            prev = c;
            // The eight bytes still needed are ",a,b,c,d", with the lane digits at offsets 1, 3, 5
            // and 7 from i. With fewer left no whole floor line fits, so the scan ends.
            if (i + 8 > size) {
                refuse(out, lineStart, "floor line cut short");
                break;
            }
            int v[JP_NUM_XLAYER];
            bool valuesOk = true;
            for (int lane = 0; lane < JP_NUM_XLAYER; ++lane) {
                v[lane] = bytes[i + 1 + 2 * lane] - '0';
                valuesOk = valuesOk && v[lane] >= 0 && v[lane] < 4;
            }
            // Stepped over before the checks below, so the rest of a refused floor line is not
            // scanned again as other input.
            i += 8;
            if (!open) {
                if (set < 1) {
                    refuse(out, lineStart, "floor line before any set line");
                    continue;
                }
                if (d < 1) {
                    refuse(out, lineStart, "floor index 00");
                    continue;
                }
                // The first floor line sets the height: "03" makes a pattern of three floors and
                // fills dans[2]. A pattern is added only while open is null, so the vector cannot
                // move its elements under a pointer in use.
                out.sets[set - 1].push_back(JPNote(d));
                open = &out.sets[set - 1].back();
            }
            if (d < 1 || d > open->max) {
                refuse(out, lineStart, "floor index beyond the pattern");
                continue;
            }
            if (!valuesOk) refuse(out, lineStart, "lane value outside 0 to 3");
            else
                for (int lane = 0; lane < JP_NUM_XLAYER; ++lane) open->dans[d - 1].value[lane] = v[lane];
            // Floor 01 closes the pattern even if its lane values were refused; the next floor
            // line then starts a new one.
            if (d == 1) open = nullptr;
            continue;
        }
        if (c >= 'A' && c <= 'U' && (prev == 0 || prev == '\n')) {
            prev = c;
            i = readTuning(bytes, size, i, c, out);
            continue;
        }
        if (c == '.') {
            if (prev >= '1' && prev <= '4') {
                set = prev - '0';
                // A pattern left open belongs to the set it was opened in; the new set starts clean.
                open = nullptr;
            } else {
                refuse(out, i - 1, "full stop after no set number");
            }
        }
        prev = c;
    }
}

// Absent tuning is caught without the has flags: a value that was not read is still 0 and fails
// its check. The errors list is not looked at, so a file with refused lines can pass if what
// remains is complete.
bool JPNoteFile::isPlayable(std::string* why) const {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    for (int s = 0; s < JP_NOTE_SETS; ++s) {
        bool floor = false;
        for (const JPNote& n : sets[s]) floor = floor || n.max > 0;
        if (!floor) return fail("a pattern set has no pattern with a floor");
    }
    if (danHeight <= 0) return fail("the floor spacing (I) is not above 0");
    if (danCount <= 0) return fail("the floors per set (J) are not above 0");
    if (values[8] <= 0 || values[9] <= 0) return fail("a lane time (K) is not above 0");
    static const int kScales[] = {0, 2, 4, 6, 10, 11, 12, 13};
    for (int index : kScales)
        if (values[index] <= 0) return fail("a gravity scale is not above 0");
    return true;
}

// The patterns, danHeight and danCount are not copied; they stay in this object.
void JPNoteFile::applyTo(JPCash& cash) const {
    for (int i = 0; i < 18; ++i)
        if (hasValue[i]) cash.nValue_[i] = values[i];
    if (hasFeverMag)
        for (int i = 0; i < 3; ++i) cash.nFeverMag_[i] = feverMag[i];
    if (hasFeverSteps) cash.SetFeverSteps(feverSteps);
}

bool JPNoteReader::isUsable(const unsigned char* bytes, size_t size) {
    JPNoteFile file;
    parse(bytes, size, file);
    return file.isPlayable();
}

/*
 * Turns the sequence file into lists of records, one list per group and one for special sequences,
 * and deals from them in turn. Parsing stores each record with its mirror image, then every list
 * is shuffled once. Get and GetSpecialPattern hand out pointers into the lists, which stay valid
 * only until the table is parsed again.
 */
#include "games/memory/cSEQNoteMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>
#include <utility>

// --- sSEQNote ---

void sSEQNote::Clear() { *this = sSEQNote(); }

void sSEQNote::Reset() {
    for (bool& s : shown) s = false;
}

// Each call takes one unshown box of the step, lowest index first, and marks it; -1 means none is
// left. Steps start at 1, as a blank cell has order 0.
int sSEQNote::GetNote(int step, int& kindOut) {
    for (int i = 0; i < kBoxes; ++i) {
        if (order[i] != step || shown[i]) continue;
        shown[i] = true;
        kindOut = kind[i];
        return i;
    }
    return -1;
}

sSEQNote sSEQNote::mirrored() const {
    sSEQNote m;
    m.noteCount = noteCount;
    for (int i = 0; i < kBoxes; ++i) {
        // A half turn of the grid: box 0 trades places with 15, box 1 with 14.
        m.order[i] = order[kBoxes - 1 - i];
        m.kind[i] = kind[kBoxes - 1 - i];
    }
    return m;
}

// --- loading ---

void cSEQNoteMaker::clear() {
    m_special.clear();
    m_specialIndex = 0;
    for (int g = 0; g < kGroups; ++g) {
        m_groups[g].clear();
        m_groupIndex[g] = 0;
    }
    m_topGroup = 0;
}

void cSEQNoteMaker::load() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!data) {
        eng::log("cSEQNoteMaker: %s is missing; no sequences", kFile);
        size = 0;
    }
    loadFromBytes(data.get(), size);
}

void cSEQNoteMaker::loadFromBytes(const unsigned char* data, unsigned long size) {
    eng::Random::seedFromClock();
    parse(data, size);
    for (std::vector<sSEQNote>& list : m_groups) shuffle(list);
    shuffle(m_special);
    if (empty()) eng::log("cSEQNoteMaker: %s holds no sequence", kFile);
}

void cSEQNoteMaker::shuffle(std::vector<sSEQNote>& list) {
    // Place i - 1 is filled from the first i records, itself included, so each pass fixes one
    // place.
    for (size_t i = list.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(eng::Random::lrand48()) % i;
        std::swap(list[i - 1], list[j]);
    }
}

void cSEQNoteMaker::parse(const unsigned char* data, unsigned long size) {
    clear();
    enum { kSpecial = -1, kDropped = -2, kNone = -3 };
    int target = kNone;       // the open record's list: a group, the special list, or dropped
    bool skipLine = false;    // the rest of the marker's line
    int cell = 0;
    sSEQNote note;
    for (unsigned long p = 0; p < size; ++p) {
        const unsigned char c = data ? data[p] : 0;
        // A carriage return ends the skipped part of a marker line; a line feed alone does not.
        if (c == '\r') {
            skipLine = false;
            continue;
        }
        if (skipLine) continue;
        const bool digit = c >= '0' && c <= '9';
        if (target == kNone) {
            if (c == 's' || c == 'S') {
                target = kSpecial;
            } else if (digit) {
                const int d = c - '0';
                if (d == 0) {
                    // A line whose marker is 0 is passed over whole.
                } else if (d > kGroups) {
                    eng::log("cSEQNoteMaker: marker %d names no group; its record is dropped", d);
                    // A dropped record's sixteen cells are still read, or their digits would be
                    // taken for markers.
                    target = kDropped;
                } else {
                    target = d - 1;
                    if (target > m_topGroup) m_topGroup = target;
                }
            } else {
                continue;
            }
            skipLine = true;
            cell = 0;
            note.Clear();
            continue;
        }
        if (!digit) continue;
        // A cell is its kind digit and the byte right after it; a kind digit that ends the
        // buffer makes no cell.
        if (p + 1 >= size) break;
        const int kind = c - '0';
        // The pair 02 is a real note at step 2, 11 a fake one at step 1. The step byte may go past
        // 9, as ':' gives 10.
        const int step = static_cast<int>(data[p + 1]) - '0';
        ++p;
        note.kind[cell] = kind;
        note.order[cell] = step;
        if (step > 0 && kind != 1) ++note.noteCount;
        if (++cell < sSEQNote::kBoxes) continue;
        if (target != kDropped) {
            std::vector<sSEQNote>& list = target == kSpecial ? m_special : m_groups[target];
            list.push_back(note);
            list.push_back(note.mirrored());
        }
        // Records are stored only when their sixteenth cell is in, so one cut short by the end of
        // the data is left out.
        target = kNone;
    }
}

// --- dealing ---

bool cSEQNoteMaker::empty() const {
    if (!m_special.empty()) return false;
    for (const std::vector<sSEQNote>& list : m_groups)
        if (!list.empty()) return false;
    return true;
}

int cSEQNoteMaker::usableGroup(int g) const {
    // Looks outward from g, the lower side first: from an empty group 4 it tries 3, 5, then 2, as
    // far as they exist.
    for (int d = 0; d < kGroups; ++d) {
        if (g - d >= 0 && !m_groups[g - d].empty()) return g - d;
        if (g + d < kGroups && !m_groups[g + d].empty()) return g + d;
    }
    return -1;
}

sSEQNote* cSEQNoteMaker::next(std::vector<sSEQNote>& list, int& index) {
    if (list.empty()) return nullptr;
    // The index moves before use, so after a load record 0 of a longer list is dealt last.
    ++index;
    if (index >= static_cast<int>(list.size())) index = 0;
    return &list[index];
}

sSEQNote* cSEQNoteMaker::Get(int level) {
    int g = 0;
    // Levels past the highest group read stay on that group.
    if (level > 0) g = level < m_topGroup ? level : m_topGroup;
    g = usableGroup(g);
    if (g < 0) return nullptr;
    return next(m_groups[g], m_groupIndex[g]);
}

sSEQNote* cSEQNoteMaker::GetSpecialPattern() {
    if (m_special.empty()) return nullptr;
    return next(m_special, m_specialIndex);
}

/*
 * Turns the bytes of the note file into shuffled note sets per level and hands them out one at a
 * time. load sets the tuning values and the shared ball size, loadbinary fetches the bytes, and
 * loadFromData copies them into the lists. getNoteSet then walks a level's list through a stored
 * position.
 */
#include "games/breakout2/cKP2NoteMaker.h"

#include "Classes/cGameDataFile.h"
#include "games/breakout2/BreakoutGlobals.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstring>
#include <utility>

namespace {

// The reader advances by this size, so the struct has to stay exactly as large as one set in the
// file.
constexpr size_t kSetBytes = sizeof(sKP2NoteSet);
static_assert(kSetBytes == 360, "a note set is 90 32-bit cells");

// Builds a little-endian value byte by byte, so p needs no alignment: 2C 01 00 00 gives 44 + 256 =
// 300.
int32_t readInt(const unsigned char* p) {
    const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

} // namespace

bool cKP2NoteMaker::load() {
    m_ballSpeed[0] = 460;
    m_ballSpeed[1] = 490;
    m_ballSpeed[2] = 525;
    m_ballSpeed[3] = 570;
    m_feverInc = 7.5f;
    m_feverDec = 1.25f;
    // cKP2Player reads these globals for its paddle box and ball position; a box computed before a
    // change keeps the old width.
    g_ballwidth = 35.0f;
    g_ballRadius = g_ballwidth / 2;
    return loadbinary();
}

bool cKP2NoteMaker::loadbinary() {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(m_fileName, "rb", &size);
    if (!data) {
        eng::log("cKP2NoteMaker: %s is missing; the round has no levels", m_fileName);
        return false;
    }
    // The sets are copied out, so the buffer can be freed right after.
    loadFromData(data, size);
    delete[] data;
    return true;
}

void cKP2NoteMaker::loadFromData(const unsigned char* data, size_t size) {
    // Levels the file has no block for get no sets, also after an earlier load.
    for (std::vector<sKP2NoteSet>& list : m_sets) list.clear();
    size_t pos = 4;   // the header is not used
    for (int k = 0; k < kLevels; ++k) {
        std::vector<sKP2NoteSet>& list = m_sets[k];
        if (pos + 4 > size) {
            if (pos < size) eng::log("cKP2NoteMaker: level %d has a cut count", k);
            break;
        }
        int32_t count = readInt(data + pos);
        pos += 4;
        // Whole sets only: with 820 bytes left, room is 2 and the last 100 bytes are ignored.
        const size_t room = (size - pos) / kSetBytes;
        size_t n = count > 0 ? static_cast<size_t>(count) : 0;
        if (n > room) {
            eng::log("cKP2NoteMaker: level %d promises %d sets, %zu are there", k, static_cast<int>(count), room);
            n = room;
        }
        list.resize(n);
        for (size_t i = 0; i < n; ++i) {
            sKP2NoteSet& set = list[i];
            for (int c = 0; c < sKP2NoteSet::kRows * sKP2NoteSet::kCells; ++c) set.cell[c] = readInt(data + pos + c * 4);
            pos += kSetBytes;
        }
        // Swaps each set with a random one at or before it, so the order changes and no set is
        // lost or doubled.
        for (size_t i = 1; i < list.size(); ++i) {
            const size_t j = static_cast<size_t>(eng::Random::rand()) % (i + 1);
            std::swap(list[i], list[j]);
        }
        // A count that promised more than was there ends the data.
        if (pos >= size || static_cast<size_t>(count > 0 ? count : 0) > n) break;
    }
}

const sKP2NoteSet* cKP2NoteMaker::getNoteSet(int level) {
    const int k = clampLevel(level);
    const std::vector<sKP2NoteSet>& list = m_sets[k];
    if (list.empty()) return nullptr;
    // The position outlives a reload, so it may lie past a shorter list. With 3 sets the calls
    // give 0, 1, 2, then 0 again.
    if (m_next[k] < 0 || static_cast<size_t>(m_next[k]) >= list.size()) m_next[k] = 0;
    return &list[static_cast<size_t>(m_next[k]++)];
}

float cKP2NoteMaker::getBallSpeed(int speedLevel) const {
    if (speedLevel < 0) speedLevel = 0;
    if (speedLevel > 3) speedLevel = 3;
    return m_ballSpeed[speedLevel];
}

void cKP2NoteMaker::release() {
    // Swapping with an empty vector gives the memory back, which clear alone need not do.
    for (std::vector<sKP2NoteSet>& list : m_sets) std::vector<sKP2NoteSet>().swap(list);
}

size_t cKP2NoteMaker::getSetCount(int level) const { return m_sets[clampLevel(level)].size(); }

// Filled per round; the next-set positions are kept for the process. It relies on no other
// process-wide instance, so it needs no row in the ordered list of the core's globals.
cKP2NoteMaker g_KP2NoteMaker;

/*
 * Turns the pattern file's bytes into a map from spawn mode to pattern list, then hands out lists
 * and randomly drawn patterns. load() fetches the bytes and loadBin() walks them with a Reader,
 * whose single cursor means fields must be read in exactly the file's order. Lists gather in a
 * local map that replaces m_lists only after the whole file has passed, so a refusal leaves the
 * manager empty. The pointers handed out stay owned by the map and die with the next load or
 * detroy().
 */
#include "games/cannon/CNPatternManager.h"

#include "Classes/cGameDataFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstring>

namespace {

// A bounds-checked little-endian reader over the file's bytes.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : m_p(p), m_n(n) {}
    bool i32(int32_t& v) {
        // Each read checks its length before moving the cursor, so m_at stays within m_n and the
        // unsigned subtraction cannot wrap.
        if (m_n - m_at < 4 || m_at > m_n) return false;
        // Shifting the bytes together gives the same value on any host: 01 02 00 00 reads as 513.
        const uint32_t u = uint32_t(m_p[m_at]) | uint32_t(m_p[m_at + 1]) << 8 | uint32_t(m_p[m_at + 2]) << 16 |
                           uint32_t(m_p[m_at + 3]) << 24;
        m_at += 4;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool f32(float& v) {
        int32_t i = 0;
        if (!i32(i)) return false;
        std::memcpy(&v, &i, 4);
        return true;
    }
    bool bytes(uint8_t* out, size_t n) {
        if (m_n - m_at < n) return false;
        std::memcpy(out, m_p + m_at, n);
        m_at += n;
        return true;
    }
    size_t left() const { return m_n - m_at; }

private:
    const unsigned char* m_p;
    size_t m_n;
    size_t m_at = 0;
};

// The result is false every time, so a caller can log and fail in one return; key -1 means no list
// was being read.
bool refuse(const char* why, int key) {
    eng::log("CNPatternManager: %s refused: %s (list %d)", CNPatternManager::kFile, why, key);
    return false;
}

// One list record after its key; false when it is short or holds nothing to send.
bool readList(Reader& in, sPatternList& list, int key) {
    float* fields[] = {&list.bubbleUpDuration,     &list.bubbleCreatDuration,  &list.balloonAppearDuration,
                       &list.balloonAppearPercent, &list.balloonMaxUpDuration, &list.balloonMinUpDuration,
                       &list.bubbleGapDuration};
    for (float* f : fields)
        if (!in.f32(*f)) return refuse("short list", key);
    int32_t patterns = 0;
    if (!in.i32(patterns)) return refuse("short list", key);
    if (patterns < 1) return refuse("no patterns", key);
    // Every pattern takes at least its count: a count the bytes cannot hold is a lie.
    if (static_cast<size_t>(patterns) > in.left() / 4) return refuse("short patterns", key);
    for (int32_t p = 0; p < patterns; ++p) {
        int32_t groups = 0;
        if (!in.i32(groups)) return refuse("short pattern", key);
        if (groups < 1) return refuse("empty pattern", key);
        // Dividing avoids an overflowing product and bounds the reserve below: 45 bytes left hold
        // 2 groups of 20 cells, so a count of 3 is refused. It also ensures that the cell reads in
        // the loop cannot run short.
        if (static_cast<size_t>(groups) > in.left() / sTarget::kCells) return refuse("short groups", key);
        auto pattern = std::make_unique<sPattern>();
        pattern->targets.reserve(static_cast<size_t>(groups));
        for (int32_t g = 0; g < groups; ++g) {
            auto target = std::make_unique<sTarget>();
            // A group of empty cells is sent like any other: it rises with nothing to hit.
            in.bytes(target->cells, sTarget::kCells);
            pattern->targets.push_back(std::move(target));
        }
        list.patterns.push_back(std::move(pattern));
    }
    return true;
}

} // namespace

bool CNPatternManager::load() {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size);
    if (!data) {
        eng::log("CNPatternManager: %s is missing", kFile);
        detroy();
        return false;
    }
    const bool ok = loadBin(data, size);
    // The parsed lists hold copies, so the buffer can go whatever the outcome.
    delete[] data;
    return ok;
}

bool CNPatternManager::loadBin(const unsigned char* bytes, size_t length) {
    detroy();
    if (!bytes) return refuse("no bytes", -1);
    Reader in(bytes, length);
    int32_t count = 0;
    if (!in.i32(count)) return refuse("no list count", -1);
    std::map<int, std::unique_ptr<sPatternList>> lists;
    // A zero or negative count runs no pass and is refused by the key check after the loop.
    for (int32_t i = 0; i < count; ++i) {
        int32_t key = 0;
        if (!in.i32(key)) return refuse("short file", -1);
        auto list = std::make_unique<sPatternList>();
        if (!readList(in, *list, key)) return false;
        // The first list of a key holds; a later one is read past and dropped.
        if (!lists.count(key)) lists.emplace(key, std::move(list));
    }
    for (int key = 0; key < kKeys; ++key)
        if (!lists.count(key)) return refuse("missing list", key);
    m_lists = std::move(lists);
    return true;
}

const sPatternList* CNPatternManager::get(int key) const {
    auto it = m_lists.find(key);
    return it == m_lists.end() ? nullptr : it->second.get();
}

const sPattern* CNPatternManager::getPattern(int key) const {
    const sPatternList* list = get(key);
    if (!list || list->patterns.empty()) return nullptr;
    // With 3 patterns a draw of 7 picks index 1; the empty check above keeps the modulo from
    // dividing by zero.
    const size_t at = static_cast<size_t>(eng::Random::lrand48()) % list->patterns.size();
    return list->patterns[at].get();
}

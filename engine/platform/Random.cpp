#include "engine/platform/Random.h"

#include <cstdint>

#include "engine/platform/Clock.h"

namespace eng {

namespace {
constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
constexpr uint64_t kA48 = 0x5DEECE66DULL;
constexpr uint64_t kC48 = 0xB;

uint64_t g_state48 = 0;
uint64_t g_stateRand = 1;
bool g_pinned = false;
long g_pinnedSeed = 0;
// Reseeds since the seed was pinned: each one starts a fresh part of the pinned run's stream,
// so two rounds (or two stages) of one run draw different numbers while the run replays.
uint64_t g_reseeds = 0;

uint64_t step48() {
    g_state48 = (kA48 * g_state48 + kC48) & kMask48;
    return g_state48;
}
// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void seedBoth(long seed) {
    Random::srand48(seed);
    Random::srand(static_cast<unsigned>(seed));
}
} // namespace

long Random::lrand48() { return static_cast<long>(step48() >> 17); }

long Random::mrand48() { return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(step48() >> 16))); }

double Random::drand48() { return static_cast<double>(step48()) / static_cast<double>(uint64_t(1) << 48); }

void Random::srand48(long seed) {
    // POSIX: the high 32 bits of the state are the low 32 bits of the seed, then 0x330E.
    g_state48 = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask48;
}

int Random::rand() {
    // Knuth's MMIX constants; the high bits are the good ones.
    g_stateRand = g_stateRand * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((g_stateRand >> 33) % (static_cast<uint64_t>(RAND_MAX) + 1));
}

void Random::srand(unsigned seed) { g_stateRand = seed; }

void Random::seedFromClock() {
    if (!g_pinned) {
        seedBoth(static_cast<long>(Clock::now()));
        return;
    }
    ++g_reseeds;
    const uint64_t z = mix(static_cast<uint64_t>(g_pinnedSeed) + g_reseeds * 0x9E3779B97F4A7C15ULL);
    // Both families take 32 bits of a seed; the high half of the mix is the better one.
    seedBoth(static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(z >> 32))));
}

void Random::pinSeed(long seed) {
    g_pinned = true;
    g_pinnedSeed = seed;
    g_reseeds = 0;
    seedBoth(seed);
}

void Random::unpinSeed() { g_pinned = false; }

bool Random::isSeedPinned() { return g_pinned; }

} // namespace eng

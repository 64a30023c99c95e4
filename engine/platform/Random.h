#pragma once
// The one source of random numbers for the whole library: the lrand48 family and the
// rand family, each with its own state, so code written against the C library keeps
// its behaviour while the host and the tests can pin the seed and replay a round.
// lrand48 is the POSIX 48-bit generator (a = 0x5DEECE66D, c = 0xB), so a seed gives the
// same numbers as the C library's; rand is a separate 64-bit LCG. Main thread.
#include <cstdlib>
#include <utility>
#include <vector>

namespace eng {

class Random {
public:
    // --- 48-bit family (state as left by srand48; unseeded it starts from 0, as glibc) ---
    static long lrand48();   // 0 .. 2^31 - 1
    static long mrand48();   // -2^31 .. 2^31 - 1
    static double drand48(); // [0, 1)
    static void srand48(long seed);

    // --- rand family (unseeded it behaves as after srand(1)) ---
    static int rand(); // 0 .. RAND_MAX
    static void srand(unsigned seed);

    // Seeds both families from Clock::now(); while pinned, from the seed mixed with the reseed count.
    static void seedFromClock();
    // Pins the seed: both families are seeded with it now, and each later seedFromClock() goes on
    // with a new part of its one stream, so a run replays. Explicit srand48/srand take their value.
    static void pinSeed(long seed);
    static void unpinSeed();
    static bool isSeedPinned();
};

// The standard random shuffle over the rand family: position i swaps with one drawn from 0 to
// i, so a pinned seed replays a deal exactly.
template <class T>
void randomShuffle(std::vector<T>& v) {
    for (size_t i = 1; i < v.size(); ++i) {
        const size_t j = static_cast<size_t>(Random::rand()) % (i + 1);
        std::swap(v[i], v[j]);
    }
}

} // namespace eng

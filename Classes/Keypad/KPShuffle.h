#pragma once
// The standard random shuffle over the library's random seam, shared by the keypad games'
// process-wide pools: position i swaps with one drawn from 0 to i, so a pinned seed replays a
// round exactly.
#include "engine/platform/Random.h"

#include <utility>
#include <vector>

template <class T>
void kpShuffle(std::vector<T>& v) {
    for (size_t i = 1; i < v.size(); ++i) {
        const size_t j = static_cast<size_t>(eng::Random::rand()) % (i + 1);
        std::swap(v[i], v[j]);
    }
}

// Fuzzes the batting game's pitches: the bytes up to the first NUL as
// "gamedata/bah2_pattern.json", the rest as "gamedata/bah2_pattern_group.json", then a round's
// worth of deals at every fever level and beyond. Both files are downloaded data; no input may
// crash, and every pitch dealt must be one the ball can fly (two points or more, a time above 0).
#include "games/batting/BAH2NoteMaker.h"

#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)once;
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = size ? std::memchr(text, 0, size) : nullptr;
    const size_t split = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
    BAH2NoteMaker maker;
    maker.loadFromData(text, split, split < size ? text + split + 1 : nullptr, split < size ? size - split - 1 : 0);
    for (int i = 0; i < 400; ++i) {
        const sBAH2NOTE* note = maker.Get(i % 6 - 1);
        if (note && (note->points.size() < 2 || !(note->time > 0))) std::abort();
    }
    return 0;
}

// Fuzzes the breakout level reader: any bytes as "gamedata/kpdata2.dt", then a round's worth of
// set requests over every level and beyond. The file is downloaded data; no input may read past
// its end, allocate by a count it does not hold, or hand out a set that is not there.
#include "Classes/games/breakout2/cKP2NoteMaker.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)once;
    static cKP2NoteMaker maker;
    maker.loadFromData(data, size);
    volatile uint32_t sink = 0;
    for (int level = -1; level < 12; ++level) {
        for (int i = 0; i < 3; ++i) {
            const sKP2NoteSet* set = maker.getNoteSet(level);
            if (set) sink = sink + static_cast<uint32_t>(set->cell[0]) + static_cast<uint32_t>(set->cell[89]);
        }
    }
    maker.release();
    return 0;
}

#include "engine/base/HeapReserve.h"

#include "engine/base/BackgroundWork.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace eng {

bool reserveFrameHeap(size_t bytes) {
#if ENG_FRAME_HEAP_RESERVABLE
    static std::atomic<bool> g_reserved{false};
    bool expected = false;
    if (bytes == 0) return g_reserved.load();
    if (!g_reserved.compare_exchange_strong(expected, true)) return true;
    // Freed memory stays with the process: no trim below twice the reserve.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // Blocks below the size the C library maps on their own come from this thread's heap, side by
    // side, so freed they join into one free top the frames' allocations are carved from.
    const size_t block = 120u << 10;
    auto* blocks = new std::vector<char*>();
    blocks->reserve(bytes / block + 1);
    for (size_t got = 0; got < bytes; got += block) {
        char* p = static_cast<char*>(std::malloc(block));
        if (!p) break;
        blocks->push_back(p);
    }
    beginBackgroundWork();
    try {
        std::thread([blocks, block] {
            const size_t page = 4096;
            for (char* p : *blocks) {
                volatile char* v = p;
                for (size_t off = 0; off < block; off += page) v[off] = 0;
                // Given back to the heap it came from, whichever thread frees it.
                std::free(p);
            }
            delete blocks;
            endBackgroundWork();
        }).detach();
    } catch (...) {
        for (char* p : *blocks) std::free(p);
        delete blocks;
        endBackgroundWork();
    }
    return true;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace eng

#include "engine/platform/FrameHeap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void reserveFrameHeap(std::size_t bytes) {
    thread_local bool reserved = false;
    if (reserved) return;
    reserved = true;
#if defined(__GLIBC__)
    // Freed memory stays with the process, and blocks up to 8 MB come from the heap instead of
    // mappings of their own (this also stops glibc moving either threshold by itself).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    // Blocks well under the mapping threshold come from this thread's heap; freed together
    // they merge back into its top, grown and with every page touched.
    constexpr std::size_t kBlock = 32 << 10;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t n = 0; n < bytes; n += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        std::memset(block, 0, kBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
#else
    (void)bytes;
#endif
}

} // namespace eng

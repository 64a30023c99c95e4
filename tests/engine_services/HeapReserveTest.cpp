// The frames' heap reserve: once made and touched in the background, what the frame thread
// builds lands on pages already there, and what it frees stays in the process for the next
// build (a scene entry after a scene's exit), so neither build takes page faults.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/BackgroundWork.h"
#include "engine/base/HeapReserve.h"

namespace {

long threadFaults() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt;
}

// Builds `bytes` in node-sized pieces, each written whole: the faults it took.
long build(std::vector<char*>& pieces, size_t bytes) {
    const size_t piece = 2000;
    const long before = threadFaults();
    for (size_t got = 0; got < bytes; got += piece) {
        char* p = static_cast<char*>(std::malloc(piece));
        if (!p) break;
        std::memset(p, 1, piece);
        pieces.push_back(p);
    }
    return threadFaults() - before;
}

void freeAll(std::vector<char*>& pieces) {
    for (char* p : pieces) std::free(p);
    pieces.clear();
}

} // namespace

// On a thread of its own, as the app's frame thread is not the process's first: its heap is one
// of the C library's per-thread heaps.
TEST(HeapReserve, BuildsLandOnTouchedPagesAndFreedMemoryStays) {
    std::thread([] {
        if (!eng::kFrameHeapReservable) {
            // A sanitizer's heap, or a C library without the setting: nothing is reserved.
            EXPECT_FALSE(eng::reserveFrameHeap(16u << 20));
            return;
        }
        ASSERT_TRUE(eng::reserveFrameHeap(16u << 20));
        ASSERT_TRUE(eng::waitForBackgroundWork(10000));
        // A second call keeps the reserve made.
        EXPECT_TRUE(eng::reserveFrameHeap(16u << 20));
        // 8 MB is 2048 pages: built on fresh pages each would fault.
        std::vector<char*> scene, more;
        EXPECT_LT(build(scene, 8u << 20), 64) << "the first build";
        // Past the reserve the heap grows; freed, that top of it stays too (handed back to the
        // system, the next build would fault on each of its pages again).
        build(more, 24u << 20);
        freeAll(more);
        EXPECT_LT(build(more, 24u << 20), 64) << "the build after its memory was freed";
        freeAll(more);
        freeAll(scene);
    }).join();
}

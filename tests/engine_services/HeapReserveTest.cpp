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

// Builds 8 MB in node-sized pieces, written whole, then frees them: the faults it took.
long buildAndFree() {
    const size_t piece = 2000;
    std::vector<char*> pieces;
    pieces.reserve((8u << 20) / piece + 1);
    const long before = threadFaults();
    for (size_t got = 0; got < (8u << 20); got += piece) {
        char* p = static_cast<char*>(std::malloc(piece));
        if (!p) break;
        std::memset(p, 1, piece);
        pieces.push_back(p);
    }
    const long faults = threadFaults() - before;
    for (char* p : pieces) std::free(p);
    return faults;
}

} // namespace

TEST(HeapReserve, BuildsLandOnTouchedPagesAndFreedMemoryStays) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's heap is its own: nothing is reserved.
    EXPECT_FALSE(eng::reserveFrameHeap(16u << 20));
#else
    ASSERT_TRUE(eng::reserveFrameHeap(16u << 20));
    ASSERT_TRUE(eng::waitForBackgroundWork(10000));
    // A second call keeps the reserve made.
    EXPECT_TRUE(eng::reserveFrameHeap(16u << 20));
    // 8 MB is 2048 pages: built on fresh pages each would fault.
    EXPECT_LT(buildAndFree(), 64) << "the first build";
    EXPECT_LT(buildAndFree(), 64) << "the build after its memory was freed";
#endif
}

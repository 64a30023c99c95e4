#pragma once
// The frame thread's heap, grown once at launch and kept.
//
// A scene entry builds and frees thousands of nodes. A heap that grows into untouched pages pays
// a page fault for each 4 KB the entry builds on (about 4 µs each on this machine: 60 to 85 of
// them, a sixth of a round's entry frame), and one that hands freed pages back to the system
// (the C library's default above 128 KB free at its top) pays them again at the next entry.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Memory checked by a sanitizer is the sanitizer's own heap (GCC and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define ENG_CHECKED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ENG_CHECKED_HEAP 1
#endif
#endif

namespace eng {

// Whether this build can keep a reserve: the C library has the setting and no sanitizer checks
// the heap.
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && !defined(ENG_CHECKED_HEAP)
#define ENG_FRAME_HEAP_RESERVABLE 1
#else
#define ENG_FRAME_HEAP_RESERVABLE 0
#endif
constexpr bool kFrameHeapReservable = ENG_FRAME_HEAP_RESERVABLE != 0;

// The heap reserved for the frames (more than a lobby and a round hold together).
constexpr size_t kFrameHeapReserve = 48u << 20;

// Once a process, on the thread that runs the frames: grows that thread's heap by `bytes`, has
// every page of it touched off the frame thread (counted as background work, so the host's
// frames wait for it as for a transfer), and keeps freed memory in the process from then on.
// Does nothing where the C library offers no such setting or memory is checked by a sanitizer.
// True when the process has the reserve (made now or by an earlier call).
bool reserveFrameHeap(size_t bytes = kFrameHeapReserve);

} // namespace eng

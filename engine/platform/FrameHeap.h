#pragma once
// The heap of the thread that runs the frames, set up once at launch.
//
// With glibc a thread's heap grows a few pages at a time as it is first used, and each new page
// costs a fault on first touch; memory freed at the top of the heap goes back to the system,
// so the next growth pays again, and every block over 128 KB (a file read whole, a decoded
// reply) is mapped and unmapped on each use. The first opening of a screen met all three:
// about a fifth of its frame. Reserving the heap here moves that cost to the launch, behind the
// loading image. Other C libraries keep pools of their own; there this does nothing.
#include <cstddef>

namespace eng {

// Grows the calling thread's heap by about `bytes`, touching every page, and keeps the freed
// memory of every thread's heap from then on, large blocks included. Once a thread; later
// calls on the same thread do nothing.
void reserveFrameHeap(std::size_t bytes = std::size_t(32) << 20);

} // namespace eng

#pragma once
// A round's pools let go over the frames after its exit instead of all in the exit frame: each
// item of a pool is a scene file's nodes with their timelines, and a whole pool let go at once
// is close to a millisecond of the frame that shows the lobby again. The exit hands each item
// over out of play (off its board, touching nothing of the round) with the one reference its pool
// held; from that frame's end on, a few a frame are ended by the pool's own `letGo` (its
// teardown, then that reference). Items a frame are fixed, so a seeded run replays the same.
#include <cstddef>

namespace eng {
class Node;
}

class cPoolRelease {
public:
    using LetGo = void (*)(eng::Node*);
    static constexpr size_t kItemsPerFrame = 12;

    // Queues `item` to be ended by `letGo`; nothing for a null item or function. With waitFrames,
    // its turn comes from the end of the waitFrames-th frame after this one: a round whose exit
    // shares its frame with the lobby's build lets the lobby's first frames pass (items behind it
    // in the queue wait with it).
    static void later(eng::Node* item, LetGo letGo, unsigned int waitFrames = 0);
    // The frames a round's exit leaves to the lobby's entry before its items go: the lobby's
    // build, the round's scene freed, the ranking's rows and the reveal.
    static constexpr unsigned int kLobbyEntryFrames = 4;
    // A pool's end of one item: queued as later() does at the round's exit (`later`), otherwise
    // ended by `letGo` at once.
    static void end(eng::Node* item, LetGo letGo, bool later);
    // A letGo for items whose end is the reference alone.
    static void releaseOnly(eng::Node* item);
    // A letGo for pool items of class T whose end is their own destroy() (their scenes taken
    // down), the clean-up of their schedules and actions, then the reference.
    template <class T>
    static void destroyThenRelease(eng::Node* item) {
        T* t = static_cast<T*>(item);
        t->destroy();
        t->cleanup();
        t->release();
    }
    // Items handed over and not yet let go.
    static size_t waiting();

private:
    static void letSomeGo();
};

/*
 * Spreads the ending of pool items over several frames: later() appends an item to one shared
 * queue with its function and wait count, and letSomeGo(), hooked to the frame end, works the
 * queue off from the front.
 */
#include "Classes/GameUI/cPoolRelease.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"

#include <deque>

namespace {
struct Item {
    eng::Node* node;
    cPoolRelease::LetGo letGo;
    unsigned int wait;   // frame ends still to pass before its turn
};

// Never destroyed: nothing is let go while the process exits.
std::deque<Item>& waitingItems() {
    static auto* items = new std::deque<Item>();
    return *items;
}
} // namespace

void cPoolRelease::later(eng::Node* item, LetGo letGo, unsigned int waitFrames) {
    if (!item || !letGo) return;
    waitingItems().push_back({item, letGo, waitFrames});
    eng::Director::getInstance()->addFrameEndHook(&cPoolRelease::letSomeGo);
}

void cPoolRelease::end(eng::Node* item, LetGo letGo, bool later) {
    if (later)
        cPoolRelease::later(item, letGo);
    else if (item && letGo)
        letGo(item);
}

void cPoolRelease::releaseOnly(eng::Node* item) { item->release(); }

size_t cPoolRelease::waiting() { return waitingItems().size(); }

void cPoolRelease::letSomeGo() {
    std::deque<Item>& items = waitingItems();
    for (size_t i = 0; i < kItemsPerFrame && !items.empty() && items.front().wait == 0; ++i) {
        const Item item = items.front();
        // Off the queue before its function runs, so a letGo that queues or counts items sees a
        // settled list.
        items.pop_front();
        item.letGo(item.node);
    }
    // A wait of 4 reads 0 after four passes, so that item goes in the fifth at the earliest.
    for (Item& item : items)
        if (item.wait > 0) --item.wait;
}

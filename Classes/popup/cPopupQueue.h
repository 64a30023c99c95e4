#pragma once
// Popups shown one after another: nodes built already, and popups built when their turn comes,
// so each layout is built in the frame that shows it (a round's end or the lobby's entry queues
// several and shows one at a time). A popup queued for later has its conditions taken by the caller when it is
// queued; its build runs at its turn and may give nothing, which passes the turn on.
#include <deque>
#include <functional>

namespace eng {
class Node;
}

class cPopupQueue {
public:
    cPopupQueue() = default;
    cPopupQueue(const cPopupQueue&) = delete;
    cPopupQueue& operator=(const cPopupQueue&) = delete;
    ~cPopupQueue() { clear(); }

    // A built node, kept (retained) until its turn; null is ignored.
    void push(eng::Node* node);
    void pushFront(eng::Node* node);
    // A popup built at its turn; an empty function is ignored.
    void pushLater(std::function<eng::Node*()> build);

    // The next popup, built now if it was queued for later (builds that give nothing are passed
    // over), with the queue's reference handed to the caller; null once nothing is left.
    eng::Node* takeNext();

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    // The popup in place i, built now if it was queued for later (for the screens' tests); null
    // past the end or when its build gives nothing.
    eng::Node* at(size_t i);

    // Lets go of every popup; the built ones never entered a scene and are cleaned up first.
    void clear();

private:
    struct Entry {
        eng::Node* node;
        std::function<eng::Node*()> build;
    };
    static eng::Node* keep(eng::Node* node);
    std::deque<Entry> m_entries;
};

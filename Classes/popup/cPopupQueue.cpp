/*
 * Keeps popups in order, either as nodes or as functions that build them. Each node gets one
 * reference on its way in, which takeNext passes to the caller and clear gives back.
 */
#include "Classes/popup/cPopupQueue.h"

#include "engine/node/Node.h"

#include <utility>

eng::Node* cPopupQueue::keep(eng::Node* node) {
    if (node) node->retain();
    return node;
}

void cPopupQueue::push(eng::Node* node) {
    if (node) m_entries.push_back({keep(node), nullptr});
}

void cPopupQueue::pushFront(eng::Node* node) {
    if (node) m_entries.push_front({keep(node), nullptr});
}

void cPopupQueue::pushLater(std::function<eng::Node*()> build) {
    if (build) m_entries.push_back({nullptr, std::move(build)});
}

eng::Node* cPopupQueue::takeNext() {
    while (!m_entries.empty()) {
        Entry entry = std::move(m_entries.front());
        // Removed before its build runs, so a build that queues more popups does not disturb this
        // entry.
        m_entries.pop_front();
        if (entry.node) return entry.node;
        // The queue's reference, as for a node queued built.
        if (!entry.build) continue;
        if (eng::Node* built = keep(entry.build())) return built;
    }
    return nullptr;
}

eng::Node* cPopupQueue::at(size_t i) {
    if (i >= m_entries.size()) return nullptr;
    // The reference stays valid if the build queues more popups: a deque keeps references when it
    // grows at either end.
    Entry& entry = m_entries[i];
    if (!entry.node && entry.build) {
        // Built once: a build that gives nothing stays in place and gives nothing again.
        auto build = std::move(entry.build);
        entry.build = nullptr;
        entry.node = keep(build());
    }
    return entry.node;
}

void cPopupQueue::clear() {
    // Swapped out first, so the queue is already empty while cleanup and release run other code.
    std::deque<Entry> entries;
    entries.swap(m_entries);
    for (Entry& entry : entries)
        if (entry.node) {
            entry.node->cleanup();
            entry.node->release();
        }
}

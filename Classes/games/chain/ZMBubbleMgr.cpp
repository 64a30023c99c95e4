/*
 * Stocks idle bubbles by kind and hands them out last in, first out. createCache fills the whole
 * stock in one go, while startCache followed by repeated fillOne calls spreads the same work.
 * Neither popBubble nor pushBubble resets a bubble, so its old state stays until reset is called.
 */
#include "games/chain/ZMBubbleMgr.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "games/chain/ZMBubble.h"

void ZMBubbleMgr::createCache() {
    startCache();
    while (fillOne()) {
    }
}

void ZMBubbleMgr::startCache() {
    destroyCache(false);
    m_pool.clear();
    for (int type = ZMBubble::kFirstType; type <= ZMBubble::kLastType; ++type)
        m_pool[static_cast<unsigned>(type)].reserve(static_cast<size_t>(ZMBubble::prewarmCount(type)) * 2);
}

bool ZMBubbleMgr::fillOne() {
    for (int type = ZMBubble::kFirstType; type <= ZMBubble::kLastType; ++type) {
        std::vector<ZMBubble*>& idle = m_pool[static_cast<unsigned>(type)];
        // Counts idle bubbles only: with 3 of 20 blue ones out in play, three more would be made.
        // Filling therefore belongs before play.
        if (static_cast<int>(idle.size()) >= ZMBubble::prewarmCount(type)) continue;
        ZMBubble* bubble = ZMBubble::create();
        // A bubble that cannot be made is not tried again: the kind is left short.
        if (!bubble) return false;
        bubble->setType(type);
        bubble->retain();
        idle.push_back(bubble);
        return true;
    }
    return false;
}

ZMBubble* ZMBubbleMgr::popBubble(int type) {
    auto it = m_pool.find(static_cast<unsigned>(type));
    if (it == m_pool.end() || it->second.empty()) return nullptr;
    ZMBubble* bubble = it->second.back();
    it->second.pop_back();
    return bubble;
}

void ZMBubbleMgr::pushBubble(ZMBubble* bubble) {
    if (!bubble) return;
    std::vector<ZMBubble*>& idle = m_pool[static_cast<unsigned>(bubble->getType())];
    // A kind that has no storage yet gets room for 40 at once, so returning bubbles one by one
    // does not keep growing the vector.
    if (idle.capacity() == 0) idle.reserve(40);
    idle.push_back(bubble);
}

void ZMBubbleMgr::destroyCache(bool later) {
    for (auto& kind : m_pool) {
        for (ZMBubble* bubble : kind.second) {
            cPoolRelease::end(bubble, &cPoolRelease::destroyThenRelease<ZMBubble>, later);
        }
        // The pointers are forgotten at once even when the ending is put off, so a bubble on its
        // way out cannot be popped again.
        kind.second.clear();
    }
}

size_t ZMBubbleMgr::countIdle(int type) const {
    auto it = m_pool.find(static_cast<unsigned>(type));
    return it == m_pool.end() ? 0 : it->second.size();
}

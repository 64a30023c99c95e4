/*
 * Keeps idle bubbles in one stack per type. startCache empties the pool and zeroes the counts,
 * then repeated fillOne calls make the prefill. m_made counts bubbles made, not idle ones, so a
 * bubble taken out during the fill is not made twice.
 */
#include "Classes/games/chain2/ZM2BubbleMgr.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/games/chain2/ZM2Bubble.h"

int ZM2BubbleMgr::prefillCount(int type) {
    if (type >= ZM2Bubble::kBlue && type <= ZM2Bubble::kGreen) return 25;
    if (type >= ZM2Bubble::kBomb && type <= ZM2Bubble::kReturn) return 5;
    return 0;
}

void ZM2BubbleMgr::createCache() {
    startCache();
    while (fillOne()) {
    }
}

void ZM2BubbleMgr::startCache() {
    destroyCache(false);
    for (int type = 0; type < kTypes; ++type) {
        m_made[type] = 0;
        // The 8 spare slots leave room for bubbles made beyond the prefill.
        m_lists[type].reserve(static_cast<size_t>(prefillCount(type)) + 8);
    }
}

bool ZM2BubbleMgr::fillOne() {
    for (int type = 1; type < kTypes; ++type) {
        if (m_made[type] >= prefillCount(type)) continue;
        ZM2Bubble* bubble = make(type);
        // A bubble that cannot be made is not tried again: the type is left short.
        if (!bubble) {
            m_made[type] = prefillCount(type);
            continue;
        }
        m_lists[type].push_back(bubble);
        return true;
    }
    return false;
}

ZM2Bubble* ZM2BubbleMgr::make(int type) {
    ZM2Bubble* bubble = ZM2Bubble::create();
    if (!bubble) return nullptr;
    bubble->setType(type);
    bubble->retain();
    ++m_made[type];
    return bubble;
}

ZM2Bubble* ZM2BubbleMgr::popBubble(int type) {
    if (!ZM2Bubble::isValidType(type)) return nullptr;
    std::vector<ZM2Bubble*>& list = m_lists[type];
    // A bubble made here also raises m_made, so an unfinished prefill makes one fewer.
    if (list.empty()) return make(type);
    ZM2Bubble* bubble = list.back();
    list.pop_back();
    return bubble;
}

// The caller gives its reference back, so a bubble must be pushed once per pop; duplicates are not
// detected.
void ZM2BubbleMgr::pushBubble(ZM2Bubble* bubble) {
    if (!bubble || !ZM2Bubble::isValidType(bubble->getType())) return;
    m_lists[bubble->getType()].push_back(bubble);
}

// Reaches only the bubbles in the lists; those in play must be pushed back first.
void ZM2BubbleMgr::destroyCache(bool later) {
    for (std::vector<ZM2Bubble*>& list : m_lists) {
        for (ZM2Bubble* bubble : list) {
            cPoolRelease::end(bubble, &cPoolRelease::destroyThenRelease<ZM2Bubble>, later);
        }
        list.clear();
    }
}

size_t ZM2BubbleMgr::countIdle(int type) const {
    return type >= 0 && type < kTypes ? m_lists[type].size() : 0;
}

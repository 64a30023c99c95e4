#include "games/chain/ZMBubbleMgr.h"

#include "games/chain/ZMBubble.h"

void ZMBubbleMgr::createCache() {
    destroyCache();
    m_pool.clear();
    for (int type = ZMBubble::kFirstType; type <= ZMBubble::kLastType; ++type) {
        const int count = ZMBubble::prewarmCount(type);
        std::vector<ZMBubble*> idle;
        idle.reserve(static_cast<size_t>(count) * 2);
        for (int i = 0; i < count; ++i) {
            ZMBubble* bubble = ZMBubble::create();
            if (!bubble) continue;
            bubble->setType(type);
            bubble->retain();
            idle.push_back(bubble);
        }
        m_pool[static_cast<unsigned>(type)] = std::move(idle);
    }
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
    if (idle.capacity() == 0) idle.reserve(40);
    idle.push_back(bubble);
}

void ZMBubbleMgr::destroyCache() {
    for (auto& kind : m_pool) {
        for (ZMBubble* bubble : kind.second) {
            bubble->destroy();
            bubble->cleanup();
            bubble->release();
        }
        kind.second.clear();
    }
}

size_t ZMBubbleMgr::countIdle(int type) const {
    auto it = m_pool.find(static_cast<unsigned>(type));
    return it == m_pool.end() ? 0 : it->second.size();
}

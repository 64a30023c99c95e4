#include "Classes/games/stones/LPStoneMgr.h"

#include "Classes/games/stones/LPStone.h"

LPStone* LPStoneMgr::makeStone(int type) {
    LPStone* stone = LPStone::create();
    if (!stone) return nullptr;
    stone->setType(type);
    stone->retain();
    return stone;
}

void LPStoneMgr::createCache() {
    destroyCache();
    for (int type = 0; type < LPStone::kTypeCount; ++type) {
        const int count = type <= LPStone::kPurple ? kColourStones : kSpecialStones;
        for (int i = 0; i < count; ++i)
            if (LPStone* stone = makeStone(type)) {
                m_pools[type].push_back(stone);
                ++m_made;
            }
    }
}

LPStone* LPStoneMgr::popStone(int type) {
    if (type < 0 || type >= LPStone::kTypeCount) return nullptr;
    std::vector<LPStone*>& list = m_pools[type];
    if (list.empty()) {
        LPStone* stone = makeStone(type);
        if (stone) ++m_made;
        return stone;
    }
    LPStone* stone = list.back();
    list.pop_back();
    return stone;
}

void LPStoneMgr::pushStone(LPStone* stone) {
    if (!stone || stone->getType() < 0 || stone->getType() >= LPStone::kTypeCount) return;
    m_pools[stone->getType()].push_back(stone);
}

void LPStoneMgr::destroyCache() {
    for (std::vector<LPStone*>& list : m_pools) {
        for (LPStone* stone : list) {
            stone->destroy();
            if (stone->getParent()) stone->removeFromParentAndCleanup(true);
            stone->cleanup();
            stone->release();
            --m_made;
        }
        list.clear();
    }
}

size_t LPStoneMgr::freeCount(int type) const {
    return type >= 0 && type < LPStone::kTypeCount ? m_pools[type].size() : 0;
}

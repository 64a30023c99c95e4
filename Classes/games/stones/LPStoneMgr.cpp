/*
 * Makes, hands out and takes back stones by type, keeping one reference to each. Two counts go
 * with the lists: all stones made, and those made of each type, whether free or on the board.
 * Filling and growing on request both raise them, so a request during the fill lowers what is left
 * to make. Stones on the board must be pushed back before destroyCache, which walks the free lists
 * only.
 */
#include "Classes/games/stones/LPStoneMgr.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/games/stones/LPStone.h"

namespace {
// Five colours of 20 and two specials of 5 make a full pool of 110.
int fullCount(int type) { return type <= LPStone::kPurple ? LPStoneMgr::kColourStones : LPStoneMgr::kSpecialStones; }
} // namespace

LPStone* LPStoneMgr::makeStone(int type) {
    LPStone* stone = LPStone::create();
    if (!stone) return nullptr;
    stone->setType(type);
    // create returns an autoreleased stone; this reference is what keeps it alive in a list or on
    // the board.
    stone->retain();
    return stone;
}

void LPStoneMgr::createCache() {
    destroyCache(false);
    for (int type = 0; type < LPStone::kTypeCount; ++type) {
        const int count = fullCount(type);
        for (int i = 0; i < count; ++i)
            if (LPStone* stone = makeStone(type)) {
                m_pools[type].push_back(stone);
                ++m_made;
                ++m_madeOf[type];
            }
    }
}

bool LPStoneMgr::isFull() const {
    size_t full = 0;
    for (int type = 0; type < LPStone::kTypeCount; ++type) full += static_cast<size_t>(fullCount(type));
    return m_made >= full;
}

bool LPStoneMgr::fillStep() {
    int made = 0;
    // Types fill in order: the first call makes 12 blue, the second 8 blue and 4 green. With no
    // requests between, the tenth makes the last 2 and returns false.
    for (int type = 0; type < LPStone::kTypeCount && made < kFillStep; ++type) {
        // Stones of the type made so far: in the list, or out on the board.
        while (made < kFillStep && m_madeOf[type] < static_cast<size_t>(fullCount(type))) {
            LPStone* stone = makeStone(type);
            if (!stone) return false;
            m_pools[type].push_back(stone);
            ++m_made;
            ++m_madeOf[type];
            ++made;
        }
    }
    return !isFull();
}

LPStone* LPStoneMgr::popStone(int type) {
    if (type < 0 || type >= LPStone::kTypeCount) return nullptr;
    std::vector<LPStone*>& list = m_pools[type];
    if (list.empty()) {
        LPStone* stone = makeStone(type);
        if (stone) {
            ++m_made;
            ++m_madeOf[type];
        }
        return stone;
    }
    LPStone* stone = list.back();
    list.pop_back();
    return stone;
}

void LPStoneMgr::pushStone(LPStone* stone) {
    if (!stone || stone->getType() < 0 || stone->getType() >= LPStone::kTypeCount) return;
    // Push a stone once for each pop: the list does not look for duplicates, and destroyCache ends
    // every entry it finds.
    m_pools[stone->getType()].push_back(stone);
}

void LPStoneMgr::destroyCache(bool later) {
    for (int type = 0; type < LPStone::kTypeCount; ++type) {
        std::vector<LPStone*>& list = m_pools[type];
        for (LPStone* stone : list) {
            // The stone leaves its parent now even when its end is put off.
            if (stone->getParent()) stone->removeFromParentAndCleanup(true);
            cPoolRelease::end(stone, &cPoolRelease::destroyThenRelease<LPStone>, later);
            --m_made;
            if (m_madeOf[type] > 0) --m_madeOf[type];
        }
        list.clear();
    }
}

size_t LPStoneMgr::freeCount(int type) const {
    return type >= 0 && type < LPStone::kTypeCount ? m_pools[type].size() : 0;
}

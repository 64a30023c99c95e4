/*
 * Keeps spare blocks in one list per type and makes new ones in single steps or when a list runs
 * dry. A count by type covers free blocks and those handed out, and it steers the fill. Only
 * blocks in the lists are ended by destroyCache, so the board's blocks have to come back through
 * pushBlock first.
 */
#include "Classes/games/tapgroup/BPBlockMgr.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/games/tapgroup/BPBlock.h"

BPBlock* BPBlockMgr::makeBlock(int type) {
    BPBlock* block = BPBlock::create();
    if (!block) return nullptr;
    block->setType(type);
    // Without this reference the autoreleased block would go as soon as nothing else held it.
    block->retain();
    return block;
}

int BPBlockMgr::target(int type) { return type <= BPBlock::kYellow ? kColourBlocks : kSpecialBlocks; }

void BPBlockMgr::createCache() {
    destroyCache(false);
    // Each pass makes one block, so an empty pool takes 110 passes that return true and one that
    // returns false.
    while (fillStep()) {
    }
}

bool BPBlockMgr::fillStep() {
    // Blocks made at a request count towards their type's share, so a board laid while the pool
    // fills does not leave it larger than a pool filled at once.
    for (int type = 0; type < BPBlock::kTypeCount; ++type) {
        // If 3 blue blocks were made on request, the fill adds 17 more and moves on to green.
        if (m_madeOf[type] >= target(type)) continue;
        BPBlock* block = makeBlock(type);
        if (!block) return false;   // the pool then grows only at requests
        m_lists[type].push_back(block);
        ++m_made;
        ++m_madeOf[type];
        return true;
    }
    return false;
}

BPBlock* BPBlockMgr::popBlock(int type) {
    if (type < 0 || type >= BPBlock::kTypeCount) return nullptr;
    std::vector<BPBlock*>& list = m_lists[type];
    if (list.empty()) {
        BPBlock* block = makeBlock(type);
        if (block) {
            ++m_made;
            ++m_madeOf[type];
        }
        return block;
    }
    BPBlock* block = list.back();
    list.pop_back();
    return block;
}

void BPBlockMgr::pushBlock(BPBlock* block) {
    if (!block) return;
    const int type = block->getType();
    if (type < 0 || type >= BPBlock::kTypeCount) return;
    // The block goes back under its own type; push it once per pop, as nothing checks for
    // duplicates.
    m_lists[type].push_back(block);
}

void BPBlockMgr::destroyCache(bool later) {
    for (std::vector<BPBlock*>& list : m_lists) {
        for (BPBlock* block : list) {
            const int type = block->getType();
            if (type >= 0 && type < BPBlock::kTypeCount && m_madeOf[type] > 0) --m_madeOf[type];
            // Out of the scene first, because the end itself may come some frames later.
            if (block->getParent()) block->removeFromParentAndCleanup(true);
            cPoolRelease::end(block, &cPoolRelease::destroyThenRelease<BPBlock>, later);
            --m_made;
        }
        list.clear();
    }
}

size_t BPBlockMgr::freeCount(int type) const {
    return type >= 0 && type < BPBlock::kTypeCount ? m_lists[type].size() : 0;
}

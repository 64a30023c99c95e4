#include "Classes/games/tapgroup/BPBlockMgr.h"

#include "Classes/games/tapgroup/BPBlock.h"

BPBlock* BPBlockMgr::makeBlock(int type) {
    BPBlock* block = BPBlock::create();
    if (!block) return nullptr;
    block->setType(type);
    block->retain();
    return block;
}

void BPBlockMgr::createCache() {
    destroyCache();
    for (int type = 0; type < BPBlock::kTypeCount; ++type) {
        const int count = type <= BPBlock::kYellow ? kColourBlocks : kSpecialBlocks;
        for (int i = 0; i < count; ++i)
            if (BPBlock* block = makeBlock(type)) {
                m_lists[type].push_back(block);
                ++m_made;
            }
    }
}

BPBlock* BPBlockMgr::popBlock(int type) {
    if (type < 0 || type >= BPBlock::kTypeCount) return nullptr;
    std::vector<BPBlock*>& list = m_lists[type];
    if (list.empty()) {
        BPBlock* block = makeBlock(type);
        if (block) ++m_made;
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
    m_lists[type].push_back(block);
}

void BPBlockMgr::destroyCache() {
    for (std::vector<BPBlock*>& list : m_lists) {
        for (BPBlock* block : list) {
            block->destroy();
            if (block->getParent()) block->removeFromParentAndCleanup(true);
            block->cleanup();
            block->release();
            --m_made;
        }
        list.clear();
    }
}

size_t BPBlockMgr::freeCount(int type) const {
    return type >= 0 && type < BPBlock::kTypeCount ? m_lists[type].size() : 0;
}

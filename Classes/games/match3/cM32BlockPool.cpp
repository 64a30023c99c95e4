/*
 * Keeps retained blocks in one list per type: popBlockPool hands a block out together with its
 * reference, pushBlockPool takes it back, and fillStep makes the missing ones in slices. m_made
 * counts blocks made, not blocks lying in the lists, so one out on the board still counts towards
 * its type's target.
 */
#include "Classes/games/match3/cM32BlockPool.h"

cM32Block* cM32BlockPool::createBlock(int type) {
    cM32Block* block = m_rules.makeBlock();
    if (!block) return nullptr;
    block->InitData(type);
    block->setContentSize(eng::Size(kBlockSize, kBlockSize));
    block->retain();
    ++m_made[type];
    return block;
}

void cM32BlockPool::makePool() {
    while (fillStep(1 << 20)) {
    }
}

bool cM32BlockPool::fillStep(int most) {
    int made = 0;
    for (int type = 0; hasType(type); ++type)
        while (m_made[type] < m_rules.poolCounts[type]) {
            // Tested before a block is made, so true means some count is still short; a step whose
            // last block completes the counts returns false.
            if (made >= most) return true;
            cM32Block* block = createBlock(type);
            if (!block) return false;
            m_lists[type].push_back(block);
            ++made;
        }
    return false;
}

cM32Block* cM32BlockPool::popBlockPool(int type) {
    if (!hasType(type)) return nullptr;
    std::vector<cM32Block*>& list = m_lists[type];
    if (list.empty()) return createBlock(type);
    cM32Block* block = list.back();
    list.pop_back();
    return block;
}

void cM32BlockPool::pushBlockPool(cM32Block* block) {
    if (!block) return;
    const int type = block->GetType();
    if (!hasType(type)) {
        block->release();
        return;
    }
    m_lists[type].push_back(block);
}

void cM32BlockPool::releasePool() {
    for (std::vector<cM32Block*>& list : m_lists) {
        for (cM32Block* block : list) {
            block->cleanup();
            block->release();
        }
        list.clear();
    }
    for (int& made : m_made) made = 0;
}

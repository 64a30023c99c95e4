#include "Classes/games/match3/cM32BlockPool.h"

namespace {
const int kPoolCounts[eM32_TYPE_COUNT] = {10, 10, 10, 10, 10, 10, 4, 4, 4, 2, 2};
}

cM32Block* cM32BlockPool::createBlock(int type) {
    cM32Block* block = cM32Block::create();
    if (!block) return nullptr;
    block->InitData(type);
    block->setContentSize(eng::Size(kBlockSize, kBlockSize));
    block->retain();
    return block;
}

void cM32BlockPool::makePool() {
    for (int type = 0; type < eM32_TYPE_COUNT; ++type)
        for (int i = 0; i < kPoolCounts[type]; ++i)
            if (cM32Block* block = createBlock(type)) m_lists[type].push_back(block);
}

cM32Block* cM32BlockPool::popBlockPool(int type) {
    if (type < 0 || type >= eM32_TYPE_COUNT) return nullptr;
    std::vector<cM32Block*>& list = m_lists[type];
    if (list.empty()) return createBlock(type);
    cM32Block* block = list.back();
    list.pop_back();
    return block;
}

void cM32BlockPool::pushBlockPool(cM32Block* block) {
    if (!block) return;
    const int type = block->GetType();
    if (type < 0 || type >= eM32_TYPE_COUNT) {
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
}

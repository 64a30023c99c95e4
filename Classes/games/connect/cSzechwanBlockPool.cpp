/*
 * Keeps the round's tiles for reuse: MakePool stocks them ahead, PopBlockPool lends one of a kind
 * and PushBlockPool takes it back. The free lists hold bare pointers to tiles at rest, while m_all
 * holds the one reference to each tile made. A lent tile is therefore still reached when
 * ReleasePool ends them all.
 */
#include "games/connect/cSzechwanBlockPool.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "games/connect/cSzechwanBlock.h"

cSzechwanBlockPool::~cSzechwanBlockPool() { ReleasePool(false); }

void cSzechwanBlockPool::MakePool() {
    for (int kind = 0; kind < 18; ++kind)
        for (int i = 0; i < 2; ++i)
            if (cSzechwanBlock* b = CreateBlock(static_cast<eSZECHWAN_BLOCK_KIND>(kind))) m_lists[kind].push_back(b);
    for (int i = 0; i < 30; ++i)
        if (cSzechwanBlock* b = CreateBlock(SZECHWAN_BLOCK_EMPTY)) m_emptyList.push_back(b);
}

cSzechwanBlock* cSzechwanBlockPool::CreateBlock(eSZECHWAN_BLOCK_KIND kind) {
    cSzechwanBlock* block = cSzechwanBlock::create();
    if (!block) return nullptr;
    block->Init(kind);
    block->retain();
    m_all.push_back(block);
    return block;
}

cSzechwanBlock* cSzechwanBlockPool::PopBlockPool(eSZECHWAN_BLOCK_KIND kind) {
    if (kind < 0 || kind > SZECHWAN_BLOCK_EMPTY) return nullptr;
    std::vector<cSzechwanBlock*>& list = kind == SZECHWAN_BLOCK_EMPTY ? m_emptyList : m_lists[kind];
    // An empty list makes the pool grow by one tile, so the stock of 36 and 30 is no limit.
    if (list.empty()) return CreateBlock(kind);
    cSzechwanBlock* block = list.back();
    list.pop_back();
    return block;
}

void cSzechwanBlockPool::PushBlockPool(cSzechwanBlock* block) {
    if (!block) return;
    // Filed under the kind the tile reports now; push it once per loan, since the lists don't look
    // for duplicates.
    const int kind = block->GetType();
    if (kind == SZECHWAN_BLOCK_EMPTY) m_emptyList.push_back(block);
    else if (kind >= 0 && kind < 18) m_lists[kind].push_back(block);
}

namespace {
void letGo(eng::Node* block) {
    block->cleanup();
    block->release();
}
} // namespace

void cSzechwanBlockPool::ReleasePool(bool later) {
    for (auto& list : m_lists) list.clear();
    m_emptyList.clear();
    for (cSzechwanBlock* block : m_all) {
        block->DestroyDelegate();
        if (block->getParent()) block->removeFromParentAndCleanup(true);
        cPoolRelease::end(block, &letGo, later);
    }
    // Emptied so that a second call, as from a destructor after the exit, finds nothing to
    // release.
    m_all.clear();
}

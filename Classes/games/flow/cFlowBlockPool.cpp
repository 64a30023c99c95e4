/*
 * Keeps finished cells on free lists by kind and makes new ones when a list runs dry. createBlock
 * records a cell in m_all and retains it but puts it on no free list; fillStep does that for
 * stock, while popBlockPool hands the new cell straight out. m_madeByKind counts cells made, not
 * cells free, so lending one out does not make fillStep replace it.
 */
#include "games/flow/cFlowBlockPool.h"

#include "games/flow/cFlowSlot.h"

#include <algorithm>

namespace {
constexpr size_t kEndsPerType = 4;
constexpr size_t kPlainCells = 32;
} // namespace

void cFlowBlockPool::makePool() {
    while (fillStep()) {
    }
}

bool cFlowBlockPool::fillStep() {
    for (int kind = 0; kind < 8; ++kind) {
        const int type = kind < 7 ? kind : -1;
        if (m_madeByKind[kind] >= (type < 0 ? kPlainCells : kEndsPerType)) continue;
        cFlowSlot* cell = createBlock(type);
        // A cell that cannot be made is not tried again: the board makes its own on demand.
        if (!cell) {
            // Counted as made, or makePool would loop forever on a kind that cannot be created.
            ++m_madeByKind[kind];
            return true;
        }
        (type < 0 ? m_plainList : m_typeLists[type]).push_back(cell);
        return true;
    }
    return false;
}

cFlowSlot* cFlowBlockPool::createBlock(int type) {
    cFlowSlot* cell = cFlowSlot::create();
    if (!cell) return nullptr;
    cell->Init(type);
    cell->retain();
    m_all.push_back(cell);
    ++m_madeByKind[type >= 0 && type <= 6 ? type : 7];
    return cell;
}

cFlowSlot* cFlowBlockPool::popBlockPool(int type, int, int) {
    if (type > 6) return nullptr;
    std::vector<cFlowSlot*>& list = type < 0 ? m_plainList : m_typeLists[type];
    if (list.empty()) return createBlock(type < 0 ? -1 : type);
    cFlowSlot* cell = list.back();
    list.pop_back();
    return cell;
}

void cFlowBlockPool::pushBlockPool(cFlowSlot* cell) {
    if (!cell) return;
    // By the kind it was made for: a cell keeps its cat for life.
    const int kind = cell->GetKind();
    std::vector<cFlowSlot*>& list = kind >= 0 && kind <= 6 ? m_typeLists[kind] : m_plainList;
    // A cell listed twice would be lent to two places at once, hence the search.
    if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
}

size_t cFlowBlockPool::freeCount(int type) const {
    return type < 0 ? m_plainList.size() : type <= 6 ? m_typeLists[type].size() : 0;
}

void cFlowBlockPool::releasePool() {
    for (auto& list : m_typeLists) list.clear();
    m_plainList.clear();
    for (cFlowSlot* cell : m_all) {
        // Lent cells may still hang on a board, so they are detached before the pool gives up its
        // reference.
        if (cell->getParent()) cell->removeFromParentAndCleanup(true);
        cell->cleanup();
        cell->release();
    }
    m_all.clear();
    for (size_t& n : m_madeByKind) n = 0;
}

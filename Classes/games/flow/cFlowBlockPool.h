#pragma once
// Reusable board cells: end cells by colour type and plain cells. The pool holds one reference
// on every cell it ever made, lent out or not, until releasePool.
#include <cstddef>
#include <vector>

class cFlowSlot;

class cFlowBlockPool {
public:
    ~cFlowBlockPool() { releasePool(); }

    // 4 end cells of each colour type 0-6, then 32 plain cells.
    void makePool();
    // Makes the next cell makePool would, counting those the board made on demand before;
    // false once the pool holds them all.
    bool fillStep();
    cFlowSlot* createBlock(int type);
    // The last free cell of the kind (-1 plain), or a new one when none is free.
    cFlowSlot* popBlockPool(int type, int width, int height);
    // Gives a cell back to the list of its kind; null and a cell already back are ignored.
    void pushBlockPool(cFlowSlot* cell);
    void releasePool();

    size_t freeCount(int type) const;
    size_t madeCount() const { return m_all.size(); }

private:
    std::vector<cFlowSlot*> m_typeLists[7];
    std::vector<cFlowSlot*> m_plainList;
    std::vector<cFlowSlot*> m_all;
    size_t m_madeByKind[8] = {};   // colour types 0-6, then plain
};

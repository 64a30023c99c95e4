#pragma once
// The pool of the match board's blocks: one list per type (20 of each colour, 5 of each special),
// filled a block a step behind the ready screen and full at the round's start, so play never
// loads a scene file while a list has blocks.
// A block handed out carries the pool's reference; it comes back through pushBlock. An empty
// list at a request grows by one new block.
#include <cstddef>
#include <vector>

class BPBlock;

class BPBlockMgr {
public:
    static constexpr int kColourBlocks = 20;
    static constexpr int kSpecialBlocks = 5;

    BPBlockMgr() = default;
    ~BPBlockMgr() { destroyCache(false); }
    BPBlockMgr(const BPBlockMgr&) = delete;
    BPBlockMgr& operator=(const BPBlockMgr&) = delete;

    // Fills the whole pool at once.
    void createCache();
    // Makes the next block the pool lacks; false when none is due (the pool is full).
    bool fillStep();
    // Null for a type outside 0-6.
    BPBlock* popBlock(int type);
    void pushBlock(BPBlock* block);
    // Lets every block go: `later` (the round's exit) takes them out of play now and ends them a
    // few a frame from this frame's end on (cPoolRelease), otherwise at once.
    void destroyCache(bool later);
    size_t freeCount(int type) const;
    // Every block the pool has made and not destroyed (free or handed out).
    size_t madeCount() const { return m_made; }

private:
    static BPBlock* makeBlock(int type);
    static int target(int type);
    std::vector<BPBlock*> m_lists[7];
    int m_madeOf[7] = {};   // by the type each block was made as
    size_t m_made = 0;
};

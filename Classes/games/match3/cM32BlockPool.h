#pragma once
// The blocks of a match-3 round, one list per type of the game's rules, made at the start of
// the round; a list that runs dry makes a new block rather than fail.
#include "Classes/games/match3/cM32Block.h"

#include <vector>

class cM32BlockPool {
public:
    static constexpr float kBlockSize = 80.0f;

    explicit cM32BlockPool(const sM3Rules& rules = kM3Rules33) : m_rules(rules) {}
    virtual ~cM32BlockPool() { releasePool(); }
    cM32BlockPool(const cM32BlockPool&) = delete;
    cM32BlockPool& operator=(const cM32BlockPool&) = delete;

    // The count of each type in the game's sM3Rules (type 33: 10 of each colour, 4 each of line,
    // cross and rainbow, 2 each of line Y and 3-bomb), counting the blocks made so far and not let
    // go.
    void makePool();
    // Up to `most` blocks towards makePool's counts, for a pool filled a few blocks a frame;
    // false once the counts are reached.
    bool fillStep(int most);
    // The last block of the type's list (the pool's reference passes to the caller, who
    // keeps it retained), or a new block when the list is empty; null for an unknown type.
    cM32Block* popBlockPool(int type);
    // Takes the caller's reference back into the list of the block's own type.
    void pushBlockPool(cM32Block* block);
    void releasePool();
    size_t count(int type) const { return hasType(type) ? m_lists[type].size() : 0; }

private:
    bool hasType(int type) const { return type >= 0 && type < m_rules.typeCount && type < eM32_TYPE_COUNT; }
    cM32Block* createBlock(int type);
    const sM3Rules& m_rules;
    std::vector<cM32Block*> m_lists[eM32_TYPE_COUNT];   // one reference each
    int m_made[eM32_TYPE_COUNT] = {};                    // made since the last releasePool
};

#pragma once
// The pool of the link board's stones: one list per type, filled when the layer enters (20 of
// each colour, 5 of each special), handed out last in, first out. The pool holds one reference
// to every stone it made, on the board or not; an empty list at a request grows by one stone.
#include <cstddef>
#include <vector>

class LPStone;

class LPStoneMgr {
public:
    static constexpr int kColourStones = 20;
    static constexpr int kSpecialStones = 5;

    LPStoneMgr() = default;
    ~LPStoneMgr() { destroyCache(); }
    LPStoneMgr(const LPStoneMgr&) = delete;
    LPStoneMgr& operator=(const LPStoneMgr&) = delete;

    void createCache();
    // Null for a type outside 0-6.
    LPStone* popStone(int type);
    void pushStone(LPStone* stone);
    void destroyCache();
    size_t freeCount(int type) const;
    size_t madeCount() const { return m_made; }

private:
    static LPStone* makeStone(int type);
    std::vector<LPStone*> m_pools[7];
    size_t m_made = 0;
};

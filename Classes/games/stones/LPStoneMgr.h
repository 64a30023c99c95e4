#pragma once
// The pool of the link board's stones: one list per type (20 of each colour, 5 of each special),
// handed out last in, first out. The pool holds one reference to every stone it made, on the
// board or not; an empty list at a request grows by one stone. The layer fills it with fillStep,
// a few stones a call over the frames behind the ready screen instead of in the frame that enters
// the round. createCache, the fill at once, is kept as the pool's whole-fill call, but no round
// calls it.
#include <cstddef>
#include <vector>

class LPStone;

class LPStoneMgr {
public:
    static constexpr int kColourStones = 20;
    static constexpr int kSpecialStones = 5;

    LPStoneMgr() = default;
    ~LPStoneMgr() { destroyCache(false); }
    LPStoneMgr(const LPStoneMgr&) = delete;
    LPStoneMgr& operator=(const LPStoneMgr&) = delete;

    static constexpr int kFillStep = 12;   // stones a fillStep makes at most

    void createCache();
    // Makes up to kFillStep stones towards the full pool (counting those on the board); false
    // once the pool is full.
    bool fillStep();
    bool isFull() const;
    // Null for a type outside 0-6.
    LPStone* popStone(int type);
    void pushStone(LPStone* stone);
    // Lets every stone go: `later` (the round's exit) takes them out of play now and ends them a
    // few a frame from this frame's end on (cPoolRelease), otherwise at once.
    void destroyCache(bool later);
    size_t freeCount(int type) const;
    size_t madeCount() const { return m_made; }

private:
    static LPStone* makeStone(int type);
    std::vector<LPStone*> m_pools[7];
    size_t m_made = 0;
    size_t m_madeOf[7] = {};   // by type, on the board or not
};

#pragma once
// The second chain shooter's bubble pool: one list of idle bubbles per type 0..8, filled before
// play so a round reads no scene file. Each pooled bubble carries one reference of the pool's;
// moving it between the pool and the game layer moves that reference without counting it. A type
// that runs dry makes one more bubble, which joins the pool when it comes back.
#include <cstddef>
#include <vector>

class ZM2Bubble;

class ZM2BubbleMgr {
public:
    static constexpr int kTypes = 9;
    // Bubbles made ahead of play: none of type 0, 25 of each colour, 5 of each special.
    static int prefillCount(int type);

    ZM2BubbleMgr() = default;
    ~ZM2BubbleMgr() { destroyCache(false); }
    ZM2BubbleMgr(const ZM2BubbleMgr&) = delete;
    ZM2BubbleMgr& operator=(const ZM2BubbleMgr&) = delete;

    // Empties the pool and fills every list at once.
    void createCache();
    // Empties the pool; fillOne then makes the prefill one bubble at a time (over the frames
    // behind the ready banner).
    void startCache();
    // Makes one bubble of the first type that has made fewer than its prefill; false once none.
    bool fillOne();
    // The last idle bubble of the type (made when the list is empty); null for a type outside
    // 1..8 or when no bubble can be made.
    ZM2Bubble* popBubble(int type);
    // Back into its type's list; a bubble of no valid type is ignored.
    void pushBubble(ZM2Bubble* bubble);
    // Frees every pooled bubble; `later` (the round's exit) ends them a few a frame from this
    // frame's end on (cPoolRelease), otherwise at once.
    void destroyCache(bool later);
    size_t countIdle(int type) const;
    int countMade(int type) const { return type >= 0 && type < kTypes ? m_made[type] : 0; }

private:
    ZM2Bubble* make(int type);

    std::vector<ZM2Bubble*> m_lists[kTypes];
    int m_made[kTypes] = {};
};

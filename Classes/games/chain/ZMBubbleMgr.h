#pragma once
// Idle bubbles of the path-chain shooter by kind, so a round loads its scene files once. Each
// pooled bubble carries its own reference; moving it between the pool and the game moves that
// reference without counting it.
#include <cstddef>
#include <map>
#include <vector>

class ZMBubble;

class ZMBubbleMgr {
public:
    ZMBubbleMgr() = default;
    ~ZMBubbleMgr() { destroyCache(false); }
    ZMBubbleMgr(const ZMBubbleMgr&) = delete;
    ZMBubbleMgr& operator=(const ZMBubbleMgr&) = delete;

    // Empties the pool and makes every kind's bubbles ahead of play.
    void createCache();
    // Empties the pool; fillOne then makes its bubbles one at a time.
    void startCache();
    // Makes one bubble of the first kind short of its count; false once none is short.
    bool fillOne();
    // The last idle bubble of the type, or null when there is none.
    ZMBubble* popBubble(int type);
    void pushBubble(ZMBubble* bubble);
    // Frees every pooled bubble; the kinds stay as keys with empty sequences. `later` (the
    // round's exit) ends them a few a frame from this frame's end on (cPoolRelease).
    void destroyCache(bool later);
    size_t countIdle(int type) const;

private:
    std::map<unsigned, std::vector<ZMBubble*>> m_pool;
};

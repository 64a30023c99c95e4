#pragma once
// A round's pools filled over the frames after its scene's entry (behind the ready screen), a
// few items a frame, instead of all in the entry frame behind the loading image: each item of a
// pool is a scene file built, and a round's pools hold a hundred of them. A pool asked for an
// item before it is full makes the item then, as it always could; `finish` makes what is left at
// once, for the round's start, so play does not pay for the pool.
//
// The fill is a child node of its owner: it runs while the owner is in the running scene and
// goes with it. Items a frame are fixed (not timed), so a seeded round replays the same.
#include "engine/node/Node.h"

#include <functional>

class cPoolFill : public eng::Node {
public:
    static constexpr int kItemsPerFrame = 2;

    // Adds a fill to `owner`: `step` makes one item and says whether more are due (false: the
    // pools are full). Null when the owner is null.
    static cPoolFill* start(eng::Node* owner, std::function<bool()> step, int perFrame = kItemsPerFrame);
    // Runs the fills of `owner` to their end now.
    static void finish(eng::Node* owner);

    void onEnter() override;
    void update(float dt) override;
    bool isDone() const { return !m_step; }
    const char* getClassName() const override { return "cPoolFill"; }

private:
    cPoolFill() = default;
    void run(int items);

    std::function<bool()> m_step;
    int m_perFrame = kItemsPerFrame;
};

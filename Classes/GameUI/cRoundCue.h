#pragma once
// The ready and go images a clock round shows before play: a sprite of the sheet's frame at the
// window's centre, hidden until run; a run shows it at full look, fades it out over 0.7 s while
// it grows to 1.4 over 0.5 s, then calls the target with the data (the state that follows).
#include "engine/base/Selectors.h"

namespace eng {
class Node;
class Ref;
class Sprite;
} // namespace eng

class cRoundCue {
public:
    // Added to the parent at z 1; a blank sprite stands in for a missing frame (logged), so the
    // cue still times the start.
    static eng::Sprite* make(eng::Node* parent, const char* frame);
    // scale: the cue's full look in its parent (a parent scaled up shows it smaller).
    static void run(eng::Sprite* cue, eng::Ref* target, eng::SEL_CallFuncND done, void* data, float scale = 1.0f);
};

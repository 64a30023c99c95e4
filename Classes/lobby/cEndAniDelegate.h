#pragma once
// Told when the round's start animation ends on item selection; shows the loading image on the
// main menu then, when there still is one.
#include "engine/base/Ref.h"
#include "engine/ccb/AnimationManager.h"

class cEndAniDelegate : public eng::Ref, public eng::CCBAnimationManagerDelegate {
public:
    static cEndAniDelegate* create();
    void completedAnimationSequenceNamed(const char* name) override;
};

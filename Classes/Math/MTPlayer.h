#pragma once
// The character beside the math blackboard (the keypad games' player).
#include "Classes/Keypad/KPPlayer.h"

class MTPlayer : public KPPlayer {
public:
    static MTPlayer* create();
    void resetTimeExtend() { setAnimation("rhythm_default"); }
    const char* getClassName() const override { return "MTPlayer"; }
};

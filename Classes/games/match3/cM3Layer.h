#pragma once
// The board of the first match-3 version (game type 11): the second version's board layer
// under the first version's rules (kM3Rules11). The differences: 9 block types with their own
// layouts, no line Y or 3-bomb, the early entry work done at set-up, blocks at z 0, shorter
// fall delays staggered per moved cat, touch locks run down first in the frame, fever bombs
// always rainbows, a slower last bonus; no lock on a swapped pair, the lead's line bomb for two
// threes in any direction, a failed swap a miss (which a shield may absorb); bonuses in units
// of the balance row's first bonus value; no combo timer; a hint worth nothing, and only cross
// bombs and rainbows count as hint bombs. The one live layer is g_M3Layer.
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3NoteMaker.h"

class cM3Layer : public cM32Layer {
public:
    static constexpr int kGameType = 11;

    static cM3Layer* create();
    cM3Layer();
    bool init() override;
    const char* getClassName() const override { return "cM3Layer"; }

private:
    cM3NoteMaker mNoteMaker;
};

extern const sM3Rules kM3Rules11;
extern cM3Layer* g_M3Layer;

#pragma once
// What a round shows when its fever level changes (0 none, 1 fever, 2 super, 3 hyper): level 0
// hides the fever display and empties the bars; levels 1 and 2 show their display with its sound
// and their title at the round's point (level 1 also clears the game's show-the-tutorial-next-
// time mark); level 3 shows its display and title with a full bar. Other levels show nothing.
// Nothing happens on the HUD while there is none.
#include "engine/base/Geometry.h"

class cRoundFever {
public:
    static void showLevel(int gameType, int level, const eng::Point& textPoint);
};

#pragma once
// The breakout rounds' play as its sounds tell it: from "go" to time-up (the last count's cue
// plus its five seconds), the times the ball touched a block (a bubble's pop, a stone's knock or
// break, a bomb). A player who sends the ball back at the blocks leaves no long stretch between.
#include "tests/support/GameRound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng {
namespace test {

// The longest stretch of the round's play, in virtual seconds, without a block touched; -1 when
// the log shows no "go" or no last count.
inline double longestStretchWithoutABlock(const GameRound& g) {
    double go = -1, timeUp = -1;
    std::vector<double> touches;
    for (const Json::Value& e : g.run.events("sound")) {
        const std::string path = e["path"].asString();
        const double t = e["t"].asDouble();
        if (go < 0 && path.find("/E_GO.") != std::string::npos) go = t;
        if (timeUp < 0 && path.find("/E_LAST_COUNT.") != std::string::npos) timeUp = t + 5;
        for (const char* touch : {"/Pang-", "/E_STONE", "/E_BOMB."})
            if (path.find(touch) != std::string::npos) touches.push_back(t);
    }
    if (go < 0 || timeUp < go) return -1;
    double longest = 0, last = go;
    for (double t : touches) {
        if (t < go || t > timeUp) continue;
        longest = std::max(longest, t - last);
        last = t;
    }
    return std::max(longest, timeUp - last);
}

} // namespace test
} // namespace eng

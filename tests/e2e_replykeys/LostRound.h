#pragma once
// What both reply tests of this folder walk: from the clear lobby to the whack-a-mole game's item
// screen, and a round whose start and end replies the test spoils, and the requests the server
// answered for a command.
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace replytest {

// From the clear lobby to the whack-a-mole game's item screen.
inline const char* const kToItemScreen = R"(
  {"seconds": 0.5}, {"dump": true},
  {"tap": "main/mRoot/weekrank/mGameSelect"},
  {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
  {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3},
  {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
  {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.3})";

// The start pressed, its reply unreadable, pressed again; the round played, and every OK pressed
// until the lobby is back: the round end's retry box first, then the results.
inline std::string lostRoundScript() {
    return std::string("[") + kToItemScreen + R"(,
  {"tap": "main/mRoot/itemselect/mStart"},
  {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
   "until": {"wait": "request", "command": "startgame"}, "timeout": 10},
  {"seconds": 2},
  {"tap": "main/mRoot/itemselect/mStart"},
  {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
   "until": {"wait": "request", "command": "startgame"}, "timeout": 10},
  {"wait": "scene", "class": "cMOPScene", "timeout": 10}, {"seconds": 0.5},
  {"touch": [240, 400]}, {"seconds": 0.3}, {"touch": [240, 400]}, {"seconds": 0.3}, {"touch": [240, 400]},
  {"repeat": [{"tap": {"name": "mole_nor", "pick": "random"}, "optional": true},
              {"tap": {"name": "mDecline", "pick": "first"}, "optional": true}],
   "every": 0.15, "until": {"wait": "request", "command": "gameover"}, "timeout": 90},
  {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}],
   "every": 1.5, "until": {"wait": "scene", "class": "cMainmenuScene"}, "timeout": 60},
  {"seconds": 1}, {"dump": true}])";
}

// The log entries of the requests the server answered for the command, in order.
inline std::vector<Json::Value> sent(const std::vector<Json::Value>& log, const std::string& command) {
    std::vector<Json::Value> out;
    for (const Json::Value& e : log)
        if (e["cmd"] == command) out.push_back(e);
    return out;
}

// The spoiled round as the server saw it: the start pressed again after its spoiled reply went as
// a repeat ("again") and took one life; the end's spoiled reply was sent again for the same round
// and answered; the result screen showed.
inline void expectRoundRepeatedOnce(const std::vector<Json::Value>& log, const Json::Value& account, int lives,
                                    const std::vector<std::string>& popups, const std::string& startFault,
                                    const std::string& endFault) {
    const std::vector<Json::Value> starts = sent(log, "startgame");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["fault"], startFault);
    EXPECT_FALSE(starts[0]["params"].isMember("again"));
    EXPECT_EQ(starts[1]["params"]["again"], "1");
    EXPECT_EQ(starts[1]["result"], 0);
    EXPECT_EQ(account["life"].asInt(), lives - 1);

    const std::vector<Json::Value> ends = sent(log, "gameover");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["fault"], endFault);
    EXPECT_EQ(ends[1]["params"], ends[0]["params"]);
    EXPECT_EQ(ends[1]["result"], 0);
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(),
                            [](const std::string& p) { return p.rfind("cGameResultLayer", 0) == 0; }))
        << "no result screen";
}

} // namespace replytest

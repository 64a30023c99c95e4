#pragma once
// What both reply tests of this folder walk: from the clear lobby to the whack-a-mole game's item
// screen, and a round whose start and end replies the test spoils, and the requests the server
// answered for a command.
#include "engine/base/Json.h"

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

} // namespace replytest

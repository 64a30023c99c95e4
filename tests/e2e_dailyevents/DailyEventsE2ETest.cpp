// The daily points popup and the bingo board as the app lives them: the real host in its own
// JVM loads the built library and walks into the lobby against the local server. The home
// panel's points button opens the daily points popup and a box is opened for coins; the bingo
// board the login has due is queued at entry, a cell is chosen and item selection starts its
// game; the mission list's bingo row claims a pending bingo reward and opens the board.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/LobbyWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

const char* const kScenario = eng::test::kLocalPlayerScenario;

std::string toLobbyUntil(const std::string& path) {
    return eng::test::titleToLobby() + ", " + eng::test::backUntil(path);
}

// The bingo board, the last entry popup, once open: its opening and scroll-in played.
const char* const kBingoOpen = R"({"wait": "node", "path": "main/bingo", "timeout": 3}, {"seconds": 1.2})";

class DailyEventsE2E : public eng::test::LocalServerSuite {
protected:
    static void setAccount(const std::string& members) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + members + "}"), 200);
    }
    static HostRun run(const std::string& steps) {
        return eng::test::HostSession().scenario(kScenario).script("[" + steps + "]").seconds(40).server(*s_server).run();
    }
    std::vector<std::string> events(const std::string& type) const {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == "event" && e["params"].get("type", "").asString() == type)
                out.push_back(type + " " + std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        return out;
    }
    static bool shown(const HostRun& r, const std::string& popup) {
        const std::vector<std::string> all = r.popups();
        return std::find(all.begin(), all.end(), popup) != all.end();
    }
};

TEST_F(DailyEventsE2E, TheHomePanelsPointsButtonOpensThePopupAndABoxPaysOnce) {
    setAccount(R"({"coin": 1000, "rouletteGacha": {"gachaPoint": 150, "todayMissionScript":
                   {"m1": {"type": "score", "mission_score": 50000, "amount": 300}}}})");
    HostRun r = run(toLobbyUntil("main/bingo") + ", " + eng::test::closeEntryBingo() + R"(,
  {"tap": "main/mRoot/weekrank/mMileageBtn"}, {"wait": "node", "path": "main/mileage", "timeout": 2}, {"seconds": 0.4},
  {"tap": "main/mileage/mGiftButton"}, {"wait": "popup", "class": "cGiftCoinLayer", "timeout": 3}, {"seconds": 0.3},
  {"tap": "main/mileage/mGiftButton", "optional": true}, {"seconds": 0.5})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    // One box of 150 points: paid once, and the button is off once it is spent.
    EXPECT_EQ(events("dailypoint-openbox"), (std::vector<std::string>{"dailypoint-openbox 0"}));
    EXPECT_EQ(s_server->account("u-local")["coin"], 1100);
    EXPECT_TRUE(shown(r, "cGiftCoinLayer: Coins from the box: 100!")) << r.logText;
}

TEST_F(DailyEventsE2E, TheBingoDueAtLoginIsQueuedAndACellStartsItsGameFromItemSelection) {
    HostRun r = run(toLobbyUntil("main/bingo") + ", " + kBingoOpen + R"(,
  {"tap": "main/bingo/cell3"}, {"wait": "node", "path": "okcancel", "timeout": 2}, {"seconds": 0.4},
  {"tap": "okcancel/mOk"}, {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3},
  {"wait": "node", "path": "readyforgame_tuto"}, {"tap": "main/mRoot/itemselect/mStart"}, {"seconds": 0.2},
  {"tap": "main/mRoot/itemselect/mStart"},
  {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
   "until": {"wait": "request", "command": "startgame"}, "timeout": 8})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    // The third cell of the default board is game 20: asked for by name, and the round started
    // from item selection is that game's.
    EXPECT_TRUE(shown(r, "cPopupOkCancel: Play Stone Link for the bingo?")) << r.logText;
    std::vector<std::string> started;
    for (const Json::Value& e : s_server->requestLog())
        if (e["cmd"] == "startgame") started.push_back(e["params"].get("game", "").asString());
    EXPECT_EQ(started, std::vector<std::string>{"20"});
    EXPECT_TRUE(events("bingo").empty());
}

TEST_F(DailyEventsE2E, TheMissionListsBingoRowClaimsThePendingRewardAndOpensTheBoard) {
    setAccount(R"({"attendance": {"count": 7, "rewarded": true},
                   "lockin_event": {"newUserEventPop": "N", "complete_1": 1, "bingo": "Y", "game_11": 1, "game_22": 1,
                                    "game_33": 1}})");
    HostRun r = run(toLobbyUntil("main/missionlist") + R"(, {"seconds": 0.5},
  {"wait": "node", "path": "main/missionlist/frame"},
  {"tap": {"name": "mGiveBtn", "pick": "first"}}, {"wait": "popup", "class": "cBingoEventLayer", "timeout": 3},
  {"seconds": 0.5})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    EXPECT_EQ(events("bingo"), (std::vector<std::string>{"bingo 0"}));
    EXPECT_EQ(s_server->account("u-local")["lockin_event"]["bingo"], "N");
}

} // namespace

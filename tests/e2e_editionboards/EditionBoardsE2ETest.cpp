// The boards of the other editions as the app lives them: the real host in its own JVM walks
// into the lobby against the local server, and a host script opens the boards no screen of
// this edition opens. The data-driven attendance board plays its intro, a claimable cell sends
// "attend7" with its key and the summary shows, and the server keeps the claim in route 1; the
// wake-up popup claims its reached step through "event" and shows the coins.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string attendanceTree() {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/s_attendance.json");
    Json::Value table;
    if (!eng::parseJson(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), table) ||
        !table.isObject())
        return "[]";
    return Json::FastWriter().write(table["tree"]);
}

class EditionBoardsE2E : public eng::test::LocalServerSuite {
protected:
    eng::test::HostRun play(const std::string& steps, double seconds) {
        const std::string script = eng::test::lobbyWalkThen(steps);
        EXPECT_FALSE(script.empty());
        return eng::test::HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(script)
            .seconds(seconds)
            .server(*s_server)
            .run();
    }
    static std::vector<std::string> dumps(const eng::test::HostRun& r) {
        std::vector<std::string> out;
        for (const Json::Value& e : r.events("dump"))
            if (e["text"].isString()) out.push_back(e["text"].asString());
        return out;
    }
};

TEST_F(EditionBoardsE2E, TheDataDrivenBoardClaimsAChildCellAndTheWakeupPopupAStep) {
    // A week that runs, day 1 claimed; the 7-day board the lobby queues is closed by the walk.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {
        "attend7-phase": 11, "attend7-phase-route1": 11, "attend7-phase-route2": 0,
        "attend7-begin": {"year": 2020, "month": 0, "day": 1, "hour": 0, "minute": 0, "weekday": 4},
        "attend7-end": {"year": 2099, "month": 0, "day": 1, "hour": 0, "minute": 0, "weekday": 5},
        "attend7-tree": )" + attendanceTree() + "}}"),
              200);
    const unsigned coinBefore = s_server->account("u-local")["coin"].asUInt();
    const eng::test::HostRun r = play(R"([
      {"open": "cNewAttendenceEventLayer"},
      {"wait": "node", "path": "main/attendance", "timeout": 2},
      {"seconds": 4.0},
      {"dump": true},
      {"tap": "main/attendance/mScrollView/cell22"}, {"seconds": 1.0},
      {"dump": true},
      {"tap": "main/attendance/okpopup/panel/mOk"}, {"seconds": 0.6},
      {"tap": "main/attendance/mClose"}, {"seconds": 0.8},

      {"open": "cSleepAwake"},
      {"wait": "node", "path": "main/sleepawake", "timeout": 2}, {"seconds": 0.5},
      {"tap": "main/sleepawake/mReward2"}, {"seconds": 1.0},
      {"dump": true}])",
                                      60);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> shown = dumps(r);
    ASSERT_EQ(shown.size(), 3u) << r.output;
    EXPECT_NE(shown[0].find("mScrollView"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("You received Ruby x1!"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("Coins received: 1000."), std::string::npos) << shown[2];

    const std::vector<Json::Value> claims = requests("attend7");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["params"]["phase"], "22");
    EXPECT_EQ(claims[0]["result"], 0);
    const std::vector<Json::Value> events = requests("event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["type"], "wakeup");
    EXPECT_EQ(events[0]["params"]["reward"], "10");
    EXPECT_EQ(events[0]["result"], 0);

    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["attend7-phase"], 22);
    EXPECT_EQ(account["attend7-phase-route1"], 22);
    EXPECT_TRUE(account["wakeup-event"]["reward10"].asBool());
    EXPECT_EQ(account["coin"].asUInt(), coinBefore + 1000u);
}

} // namespace

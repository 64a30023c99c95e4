// The seven-day attendance board as the app lives it: the real host in its own JVM loads the
// built library and walks into the lobby against the local server, whose login has today's
// attendance due. The board is queued among the entry popups, scrolls to today, takes the next
// cell through "attend7" and shows the summary; a second tap is refused on the device; the next
// login of the day no longer queues the board.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// From the title into the lobby, then the entry popups taken away by the back key until the
// attendance board is on top (or, with none due, until the walk's budget is spent).
std::string toBoard(bool expectBoard) {
    std::string s = eng::test::titleToLobby(1.0);
    if (expectBoard)
        s += R"(,
  {"repeat": [{"back": true}], "every": 0.35, "until": {"wait": "node", "path": "main/attendance"}, "timeout": 10})";
    else
        s += R"(,
  {"repeat": [{"back": true}, {"seconds": 0.35}, {"dump": true}], "every": 0.4, "for": 5})";
    return s;
}

class AttendanceE2E : public eng::test::LocalServerSuite {
protected:
    static std::string scenario() {
        return R"({"language": "en", "localUser": {"user_id": "u-local", "nickname": "Player"},
                   "friends": {"friends_info": [], "app_friends_info": []}})";
    }
    static std::vector<std::string> dumps(const eng::test::HostRun& r) {
        std::vector<std::string> out;
        for (const Json::Value& e : r.events("dump"))
            if (e["text"].isString()) out.push_back(e["text"].asString());
        return out;
    }
    static std::vector<int> results(const std::string& name) {
        std::vector<int> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e["result"].isInt() ? e["result"].asInt() : -1);
        return out;
    }
    eng::test::HostRun run(const std::string& script) const {
        return eng::test::HostSession().scenario(scenario()).script(script).seconds(40).server(*s_server).run();
    }
};

TEST_F(AttendanceE2E, TheDueBoardClaimsTodayOnceAndIsNotQueuedAgain) {
    // The server's clock pinned inside the event's week; the starting account has day 1
    // claimed, so day 2 is next.
    ASSERT_TRUE(s_server->settings(R"({"now": 1700000000})"));
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {
        "attend7-begin": {"year": 2023, "month": 10, "day": 13, "hour": 0, "minute": 0, "weekday": 2},
        "attend7-end": {"year": 2023, "month": 10, "day": 19, "hour": 23, "minute": 59, "weekday": 1}}})"),
              200);
    const eng::test::HostRun first = run("[" + toBoard(true) + R"(,
      {"seconds": 4.5},
      {"dump": true},
      {"tap": "main/attendance/mScrollView/day2_1"},
      {"seconds": 1.0},
      {"dump": true},
      {"tap": "main/attendance/okpopup/panel/mOk"}, {"seconds": 0.6},
      {"tap": "main/attendance/mScrollView/day3_1"}, {"seconds": 0.5},
      {"dump": true}])");
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    const std::vector<std::string> shown = dumps(first);
    ASSERT_EQ(shown.size(), 3u) << first.output;
    EXPECT_NE(shown[0].find("mScrollView"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("You received Ruby x1!"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("Day 3 is not open yet."), std::string::npos) << shown[2];
    EXPECT_EQ(results("attend7"), std::vector<int>{0});

    // The same day again: the login leaves the phase out and the board stays away.
    const eng::test::HostRun second = run("[" + toBoard(false) + "]");
    ASSERT_EQ(second.status, 0) << second.scriptError() << second.output;
    for (const std::string& d : dumps(second)) EXPECT_EQ(d.find("\"attendance\""), std::string::npos);
    EXPECT_EQ(results("attend7"), std::vector<int>{0});
}

} // namespace

// The regular special event as the app lives it: the real host in its own JVM loads the built
// library and walks into the lobby against the local server, whose account keeps the event.
// The event's list opens at the first entry; the home panel then shows the first kind's object,
// whose tap sends the find under the view's waiting overlay, and what follows names the new
// count; a kind's last find opens the list, whose claim pays and, being the last, clears the
// event; a round shows the round kind among its results.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/LobbyWalk.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

const char* const kScenario = eng::test::kLocalPlayerScenario;

// The event with the first kind at current of 5 and the others as given (all reached unless
// the round kind is open).
std::string eventState(int first, bool allClear, int roundKind = 5) {
    const std::string rest = R"({"currentCount": 5, "maxCount": 5, "remainTime": 0, "rewardPossible": false})";
    return R"({"regularEvent": {"isAllClear": )" + std::string(allClear ? "true" : "false") +
           R"(, "object0": {"currentCount": )" + std::to_string(first) +
           R"(, "maxCount": 5, "remainTime": 0, "rewardPossible": false}, "object1": )" + rest +
           R"(, "object2": {"currentCount": )" + std::to_string(roundKind) +
           R"(, "maxCount": 5, "remainTime": 0, "rewardPossible": false}, "object3": )" + rest +
           R"(, "todayReward": {"amount": 100, "type": "coin"}, "nextReward": {"amount": 1, "type": "cash"}}})";
}

// From the title until the event's list, which the entry queue shows (the back key closes the
// popups before it, not the list); its opening played, OK.
std::string toLobbyThroughTheList() {
    return eng::test::titleToLobby() + ", " + eng::test::backUntil("main/regular_list") + R"(,
  {"seconds": 0.8}, {"tap": "main/regular_list/mOk"}, {"seconds": 0.6})";
}

// The home panel's object, once it shows, tapped.
const char* const kTapObject = R"({"wait": "node", "path": "main/regular_touch", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/regular_touch/mObject"}, {"seconds": 1.0})";

class RegularEventE2E : public eng::test::LocalServerSuite {
protected:
    static void setAccount(const std::string& members) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + members + "}"), 200);
    }
    static HostRun run(const std::string& steps, const std::string& scenario = kScenario, double seconds = 40) {
        return eng::test::HostSession().scenario(scenario).script("[" + steps + "]").seconds(seconds).server(*s_server).run();
    }
    std::vector<std::string> commands(const std::string& cmd) const {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd)
                out.push_back(e["params"].get("objectNum", "").asString() + " " +
                              std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        return out;
    }
    // A popup shown whose class and first text begin with what is given.
    static bool shown(const HostRun& r, const std::string& popup) {
        for (const std::string& p : r.popups())
            if (p.compare(0, popup.size(), popup) == 0) return true;
        return false;
    }
};

TEST_F(RegularEventE2E, TheHomePanelsObjectIsFoundAndTheNextMessageNamesTheNewCount) {
    setAccount(eventState(1, false));
    HostRun r = run(toLobbyThroughTheList() + ", " + kTapObject + R"(,
  {"seconds": 0.5})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_EQ(commands("event"), std::vector<std::string>{"0 0"});
    EXPECT_EQ(s_server->account("u-local")["regularEvent"]["object0"]["currentCount"], 2);
    EXPECT_TRUE(shown(r, "cPopupOk: You found a Snowflake! 2 found so far.")) << r.logText;
    // The find waits under two overlays: the view's own and the request's over the main layer.
    bool tapped = false;
    int overlays = 0;
    for (const Json::Value& e : r.log) {
        if (e["ev"] == "step" && e["do"]["tap"] == "main/regular_touch/mObject") tapped = true;
        if (!tapped || e["ev"] != "popup") continue;
        if (e["class"] == "cPopupOk") break;
        overlays += e["class"] == "cRequestingLayer";
    }
    EXPECT_TRUE(tapped);
    EXPECT_EQ(overlays, 2);
}

TEST_F(RegularEventE2E, AKindsLastFindOpensTheListWhoseClaimPaysAndClearsTheEvent) {
    setAccount(eventState(4, false));
    setAccount(R"({"coin": 1000})");
    HostRun r = run(toLobbyThroughTheList() + ", " + kTapObject + R"(,
  {"wait": "node", "path": "main/regular_list/okpopup", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/regular_list/okpopup/mOk"}, {"seconds": 0.6},
  {"tap": "main/regular_list/claim0"}, {"seconds": 0.5},
  {"wait": "node", "path": "main/regular_list/okpopup", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/regular_list/okpopup/mOk"}, {"seconds": 2.5})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_EQ(commands("event"), std::vector<std::string>{"0 0"});
    EXPECT_EQ(commands("regularEvent-confirm"), std::vector<std::string>{"0 0"});
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["coin"], 1300);
    EXPECT_EQ(account["regularEvent"]["isAllClear"], true);
    EXPECT_TRUE(shown(r, "cPopupOk: You found every Snowflake! Claim its reward.")) << r.logText;
    EXPECT_TRUE(shown(r, "cPopupOk: Reward for every Snowflake: Coin x300!")) << r.logText;
    EXPECT_TRUE(shown(r, "cPopupOk: All clear! Today's reward: Coin x100")) << r.logText;
}

TEST_F(RegularEventE2E, ARoundShowsTheRoundKindAmongItsResults) {
    // All clear, so the lobby shows nothing of the event; the round end does not look at that.
    setAccount(eventState(5, true, 0));
    Json::Value walk;
    ASSERT_TRUE(eng::parseJson(eng::test::roundScript(34), walk) && walk.isArray() && walk.size() > 2);
    // The result popups are closed with their OK; the object among them is tapped.
    Json::Value& closing = walk[walk.size() - 3]["repeat"];
    ASSERT_TRUE(closing.isArray());
    Json::Value tap;
    eng::parseJson(R"({"tap": {"name": "mObject", "pick": "first"}, "optional": true})", tap);
    closing.append(tap);
    HostRun r = eng::test::HostSession()
                    .scenario(eng::test::sessionFile("demo.scenario.json"))
                    .script(Json::FastWriter().write(walk))
                    .seed(34)
                    .seconds(200)
                    .server(*s_server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(shown(r, "cRegularSpecialGuidePopupLayer")) << r.logText;
    EXPECT_EQ(commands("event"), std::vector<std::string>{"2 0"});
    EXPECT_EQ(s_server->account("u-local")["regularEvent"]["object2"]["currentCount"], 1);
}

} // namespace

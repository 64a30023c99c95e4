// Brags as the app lives them: the real host in its own JVM plays a round of the touch game
// against the local server. The result popup's brag button opens the brag popup and a tapped row
// sends the platform message with its four texts and then "boast"; an account in the weekly race
// passes a friend, so the overtaken friend popup is queued, and its brag runs "boast-check", the
// message, "boast" and the reward notice, whose OK closes the popup.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BragE2E : public eng::test::LocalServerSuite {
protected:
    eng::test::HostRun play(const std::string& steps) {
        return eng::test::HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(eng::test::roundUntilFirstPopup(1) + ", " + steps + "]")
            .seed(26)
            .seconds(240)
            .server(*s_server)
            .run();
    }
};

TEST_F(BragE2E, TheResultsBragButtonBragsToATappedFriend) {
    const eng::test::HostRun r = play(R"(
      {"repeat": [{"tap": {"name": "mBoast", "pick": "first"}, "optional": true}], "every": 1,
       "until": {"wait": "node", "path": "boast"}, "timeout": 30},
      {"seconds": 0.6}, {"tap": {"name": "brag", "pick": "first"}},
      {"wait": "node", "path": "okcancel", "timeout": 3}, {"seconds": 0.5}, {"tap": "okcancel/mOk"},
      {"wait": "request", "command": "boast", "timeout": 5}, {"seconds": 0.5})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    const std::vector<Json::Value> calls = r.events("java", "method", "messageCurPopup");
    ASSERT_EQ(calls.size(), 1u);
    const Json::Value& args = calls[0]["args"];
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0], "Mimi");   // the friend's platform nickname
    const std::string text = args[1].asString();
    EXPECT_NE(text.find("Player"), std::string::npos) << text;
    EXPECT_EQ(args[3].asString().rfind(text, 0), 0u);   // the text, then the suffix
    EXPECT_GT(args[3].asString().size(), text.size());
    const std::vector<Json::Value> sent = requests("boast");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["params"]["count"], "1");
    EXPECT_EQ(sent[0]["result"], 0);
}

TEST_F(BragE2E, TheBragPopupClosesFromATouchOnTheMiddleOfItsOkButton) {
    // The OK button's centre is (240, 100) in design points, (240, 700) from the frame's top.
    const eng::test::HostRun r = play(R"(
      {"repeat": [{"tap": {"name": "mBoast", "pick": "first"}, "optional": true}], "every": 1,
       "until": {"wait": "node", "path": "boast"}, "timeout": 30},
      {"seconds": 0.6}, {"touch": [240, 700]}, {"seconds": 1.0}, {"dump": true})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    ASSERT_FALSE(r.events("popup", "class", "cBoastLayer").empty()) << r.logText;
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["text"].asString().find("cBoastLayer"), std::string::npos) << dumps[0]["text"].asString();
    EXPECT_EQ(r.javaCount("messageCurPopup"), 0);
}

TEST_F(BragE2E, PassingAFriendQueuesTheOvertakenPopupWhoseBragIsRewarded) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"weeklyRace": true,
        "timeLine": {"boastSend": true, "boastSendReward": 250, "boastSendCount": 1}}})"),
              200);
    const eng::test::HostRun r = play(R"(
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}], "every": 1.5,
       "until": {"wait": "node", "path": "rankchange"}, "timeout": 60},
      {"seconds": 1}, {"tap": "rankchange/mBoast"},
      {"wait": "node", "path": "okcancel4", "timeout": 3}, {"seconds": 0.5}, {"tap": "okcancel4/mOk"},
      {"wait": "node", "path": "giftcoin", "timeout": 8}, {"seconds": 0.6}, {"tap": "giftcoin/mOk"},
      {"seconds": 1.0}, {"dump": true})");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    const std::vector<Json::Value> checks = requests("boast-check");
    ASSERT_EQ(checks.size(), 1u);
    const std::string passed = checks[0]["params"]["fusn"].asString();
    EXPECT_TRUE(passed == "u-mimi" || passed == "u-bo") << passed;
    EXPECT_EQ(r.javaCount("messageCurPopup"), 1);
    const std::vector<Json::Value> boasts = requests("boast");
    ASSERT_EQ(boasts.size(), 1u);
    EXPECT_EQ(boasts[0]["params"]["fusn"].asString(), passed);
    EXPECT_EQ(boasts[0]["result"], 0);
    EXPECT_EQ(s_server->account("u-local")["timeLine"]["boastSend"], false);   // paid once
    // The notice's OK closed the overtaken popup with it.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].toStyledString().find("rankchange"), std::string::npos);
}

} // namespace

// The friend invitation as the app lives it: the real host in its own JVM walks to a clear lobby
// against the local server, with platform friends of every supported-device and message-blocked
// combination. The friend button fetches "invitees" and opens the list with the invitation
// mission over it; a tapped friend is confirmed, the platform message goes out, then "invite",
// whose rewards show one box each in order, and the friend's row turns to its week of waiting.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InviteE2E : public eng::test::LocalServerSuite {
protected:
    static eng::test::HostRun play(const std::string& scenario, const std::string& script) {
        return eng::test::HostSession().scenario(scenario).script(script).seed(52).seconds(120).server(*s_server).run();
    }
};

// The walk to a clear lobby, the friend button, the mission popup over the list closed, the
// first listed friend confirmed; then the steps given (JSON list items).
std::string inviteFirstFriend(const std::string& then) {
    return eng::test::lobbyWalkThen(R"([
  {"tap": "main/mBottomLayer/menu/friendButton"},
  {"wait": "node", "path": "main/friendinvite", "timeout": 3},
  {"wait": "node", "path": "main/invite_mission", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/invite_mission/mOk"}, {"seconds": 0.6},
  {"tap": {"name": "friendInvite", "pick": "first"}},
  {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5}, {"tap": "main/okcancel/mOk"},
  )" + then + "]");
}

TEST_F(InviteE2E, AFriendIsInvitedAndTheRewardsShowInOrder) {
    // The next invitation is the tenth: the coins of every invitation, rubies and a character.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"invites": 9}})"), 200);
    const eng::test::HostRun r =
        play(eng::test::sessionFile("invite.scenario.json"),
             inviteFirstFriend(R"({"wait": "request", "command": "invite", "timeout": 5}, {"seconds": 1.0},
                                  {"dump": true})"));
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    EXPECT_EQ(requests("invitees").size(), 1u);
    // Noa is listed first: Sam blocks messages, the old phone and "Both" lack a supported device.
    const std::vector<Json::Value> calls = r.events("java", "method", "messageCurPopup");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0]["args"].size(), 4u);
    EXPECT_EQ(calls[0]["args"][0], "Noa");
    EXPECT_NE(calls[0]["args"][1].asString().find("Player"), std::string::npos);
    const std::vector<Json::Value> sent = requests("invite");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["params"]["fusn"], "u-noa");
    EXPECT_FALSE(sent[0]["params"].isMember("usn"));
    EXPECT_EQ(sent[0]["result"], 0);
    EXPECT_EQ(s_server->account("u-local")["invites"], 10);
    // The boxes in the reply's order, the mission popup again before the character's box.
    std::vector<std::string> after;
    bool seenList = false;
    for (const std::string& p : r.popups()) {
        if (p.rfind("cFriendInviteLayer", 0) == 0) seenList = true;
        else if (seenList) after.push_back(p);
    }
    const std::vector<std::string> expected = {"cMissionListInvitePopup: Invite friends", "cPopupOkCancel: Invite Noa to play Zunk Zunk?",
                                               "cPopupOk: Rubies received: 10.", "cMissionListInvitePopup: Invite friends",
                                               "cPopupOk: Thanks for inviting! Traveller is now yours."};
    EXPECT_EQ(after, expected);
    // Noa's row now waits a week; Lee's, invited two days before, five more days.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string tree = dumps[0]["text"].asString();
    EXPECT_NE(tree.find("text=\"7 d\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"5 d\""), std::string::npos) << tree;
}

TEST_F(InviteE2E, AFailedPlatformMessageReachesNoServer) {
    Json::Value scenario;
    ASSERT_TRUE(eng::parseJson(eng::test::sessionFile("invite.scenario.json"), scenario));
    Json::Value answer(Json::objectValue);
    answer["native"] = "onMessageCurPopup";
    answer["after"] = 2;
    answer["args"] = Json::Value(Json::arrayValue);
    for (const Json::Value& a : {Json::Value(1), Json::Value(200), Json::Value(-31), Json::Value("")}) answer["args"].append(a);
    scenario["answers"]["messageCurPopup"].append(answer);
    const eng::test::HostRun r = play(Json::FastWriter().write(scenario),
                                      inviteFirstFriend(R"({"wait": "popup", "class": "cPopupOk", "timeout": 5},
                                                           {"seconds": 0.5})"));
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    EXPECT_EQ(r.javaCount("messageCurPopup"), 1);
    EXPECT_TRUE(requests("invite").empty());
    const std::vector<std::string> shown = r.popups();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "cPopupOk: The message could not be sent(-31)");
}

} // namespace

// The mission popups of the other editions in the app: no screen opens them, so the host opens
// them by name over a clear lobby, in the real library in its JVM against the local server. The
// pet invite mission fetches its list with "invitees", a friend is invited through the
// platform's message popup and "invite", and the count and the reward boxes follow; the older
// mission popup claims the daily score with "getreward".
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MissionPopupsE2E : public eng::test::LocalServerSuite {
protected:
    // Two platform friends who can be invited and one on an unsupported device.
    static std::string scenario() {
        const std::string base = s_server->baseUrl() + "/profile/";
        return R"({"language": "en",
          "localUser": {"user_id": "u-local", "nickname": "Player", "profile_image_url": ")" + base + R"(u-local.png"},
          "friends": {"app_friends_info": [], "friends_info": [
            {"user_id": "u-ann", "nickname": "Ann", "profile_image_url": ")" + base + R"(u-ann.png",
             "supported_device": true, "message_blocked": false},
            {"user_id": "u-ben", "nickname": "Ben", "supported_device": true, "message_blocked": false},
            {"user_id": "u-old", "nickname": "Old", "supported_device": false}]}})";
    }
    static bool has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

TEST_F(MissionPopupsE2E, AFriendIsInvitedFromThePetMissionAndTheRewardsFollow) {
    // The ninth invitation reaches the step of ten with its character.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"invites": 9, "inviteMission": true}})"), 200);
    const std::string script = eng::test::lobbyWalkThen(R"([
      {"open": "cMissionListInvitePopupNew"},
      {"wait": "node", "path": "main/invite_pet", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/invite_pet/mInvite"},
      {"wait": "node", "path": "main/invite_pet/friendinvite", "timeout": 5}, {"seconds": 0.6},
      {"dump": true},
      {"tap": {"name": "friendInvite", "pick": "first"}},
      {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5},
      {"tap": "main/okcancel/mOk"},
      {"wait": "request", "command": "invite", "timeout": 5},
      {"wait": "node", "path": "main/okpopup", "timeout": 3}, {"seconds": 1.5},
      {"dump": true}])");
    ASSERT_FALSE(script.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(scenario()).script(script).seconds(90).server(*s_server).run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << testing::PrintToString(r.popups());
    EXPECT_EQ(commandResults({"invitees", "invite"}), (std::vector<std::string>{"invitees 0", "invite 0"}));
    EXPECT_EQ(r.javaCount("messageCurPopup"), 1);
    const std::vector<std::string> popups = r.popups();
    EXPECT_TRUE(has(popups, "cMissionInvitePopup: Invite friends")) << testing::PrintToString(popups);
    EXPECT_TRUE(has(popups, "cPopupOkCancel: Invite Ann to play Zunk Zunk?")) << testing::PrintToString(popups);
    bool character = false;
    for (const std::string& p : popups) character = character || p.rfind("cPopupOk: Thanks for inviting! ", 0) == 0;
    EXPECT_TRUE(character) << testing::PrintToString(popups);
    // The coins of the invitation itself are the toast's, so no coin box.
    for (const std::string& p : popups) EXPECT_NE(p.rfind("cPopupOk: You received ", 0), 0u) << p;
    EXPECT_EQ(s_server->account("u-local")["invites"], 10);
    // Ann's picture was fetched; Ben has none to fetch.
    bool fetched = false;
    for (const Json::Value& e : s_server->requestLog())
        fetched = fetched || (e["path"].isString() && e["path"].asString() == "/profile/u-ann.png");
    EXPECT_TRUE(fetched);
    // The count on the popup followed the reply.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 2u);
    const std::string before = dumps[0]["text"].asString(), after = dumps[1]["text"].asString();
    EXPECT_NE(before.find("text=\"Ann\""), std::string::npos) << before;
    EXPECT_NE(before.find("text=\"Ben\""), std::string::npos) << before;
    EXPECT_EQ(before.find("text=\"Old\""), std::string::npos) << before;
    // The friend list's count (it sits at (330, 650) of its layout).
    const std::string count = "\"mInviteCnt\" tag=-1 pos=(330,650) visible=true text=";
    EXPECT_NE(before.find(count + "\"9\""), std::string::npos) << before;
    EXPECT_NE(after.find(count + "\"10\""), std::string::npos) << after;
}

TEST_F(MissionPopupsE2E, TheOlderMissionPopupClaimsTheDailyScore) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {
        "daily-mission": {"cleared": true, "rewarded": false, "score": 25000, "game": 1}}})"),
              200);
    const int coins = s_server->account("u-local")["coin"].asInt();
    const std::string script = eng::test::lobbyWalkThen(R"([
      {"open": "cMissionLayer"},
      {"wait": "node", "path": "main/mission", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/mission/mReward"}, {"seconds": 1.5},
      {"tap": "main/mission/mOk"}, {"seconds": 0.6}])");
    ASSERT_FALSE(script.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(scenario()).script(script).seconds(90).server(*s_server).run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << testing::PrintToString(r.popups());
    EXPECT_EQ(commandResults({"getreward"}), std::vector<std::string>{"getreward 0"});
    EXPECT_TRUE(has(r.popups(), "cGiftCoinLayer: Coins received: 300!")) << testing::PrintToString(r.popups());
    const Json::Value account = s_server->account("u-local");
    EXPECT_TRUE(account["daily-mission"]["rewarded"].asBool());
    EXPECT_EQ(account["coin"].asInt(), coins + 300);
}

} // namespace

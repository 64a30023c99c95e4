// The first-entry social missions as the app lives them: the real host in its own JVM loads the
// built library and walks into the lobby against the local server. A new player with app
// friends is asked who recommended the game, picks a friend (pictures from the local picture
// host; one friend has none, another's picture is missing) and is paid through "recom"; then
// the wake-the-cat popup and the invite notice follow, in that order, and the notice is ticked
// away; the lobby entered again after a round queues none of them. At the next start, with the
// wake-up event over, the invite mission comes instead.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kRecommender = "cRecommenderLayer";
const char* const kWakeCat = "cMissionWakeCatPopup";
const char* const kNotice = "cMissionListInviteNoticePopup";
const char* const kInvite = "cMissionListInvitePopup";

class SocialMissionsE2E : public eng::test::LocalServerSuite {
protected:
    // Three app friends: two with pictures on the local server, one without any.
    static std::string scenario() {
        const std::string base = s_server->baseUrl() + "/profile/";
        return R"({"language": "en",
          "localUser": {"user_id": "u-local", "nickname": "Player", "profile_image_url": ")" + base + R"(u-local.png"},
          "friends": {"friends_info": [], "app_friends_info": [
            {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": ")" + base + R"(u-mimi.png"},
            {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": ")" + base + R"(u-bo.png"},
            {"user_id": "u-nopic", "nickname": "Nopic"}]}})";
    }
    static std::vector<std::string> classes(const eng::test::HostRun& r) {
        std::vector<std::string> out;
        for (const Json::Value& e : r.events("popup"))
            if (e["class"].isString()) out.push_back(e["class"].asString());
        return out;
    }
    static std::vector<std::string> mine(const std::vector<std::string>& all) {
        std::vector<std::string> out;
        for (const std::string& c : all)
            if (c == kRecommender || c == kWakeCat || c == kNotice || c == kInvite) out.push_back(c);
        return out;
    }
    // The steps of the demo's lobby walk after its bingo board, then a round of the touch game
    // and the way back into the lobby; "" when the session files do not hold them.
    static std::string roundAfterTheEntryPopups() {
        Json::Value walk, round;
        if (!eng::parseJson(eng::test::sessionFile("lobby.script.json"), walk) || !walk.isArray()) return "";
        if (!eng::parseJson(eng::test::sessionFile("game-1.script.json"), round) || !round.isArray()) return "";
        Json::Value steps(Json::arrayValue);
        bool after = false;
        for (const Json::Value& step : walk) {
            if (after) steps.append(step);
            if (step.isObject() && step["tap"] == "main/bingo/mClose") after = true;
        }
        if (!after) return "";
        for (const Json::Value& step : round) steps.append(step);
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        const std::string text = Json::writeString(b, steps);
        return text.substr(1, text.size() - 2);   // the steps without the brackets
    }
    static std::vector<std::string> paths(const std::string& prefix) {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["path"].isString() && e["path"].asString().rfind(prefix, 0) == 0) out.push_back(e["path"].asString());
        return out;
    }
};

TEST_F(SocialMissionsE2E, ANewPlayerPicksARecommenderThenSeesTheWakeUpAndInviteMissions) {
    // Bo's picture is missing on the picture host: the slot keeps its placeholder.
    ASSERT_TRUE(s_server->addFault(R"({"kind": "status", "value": 404, "path": "/profile/u-bo.png", "count": -1})"));
    const std::string round = roundAfterTheEntryPopups();
    ASSERT_FALSE(round.empty());
    eng::test::HostSession session;
    session.scenario(scenario()).seconds(150).server(*s_server);
    const eng::test::HostRun first = session.script("[" + eng::test::titleToLobby(1.0) + "," +
                                                    eng::test::backUntil("main/recommend") + R"(,
      {"seconds": 0.6},
      {"tap": "main/recommend/choose"},
      {"wait": "node", "path": "main/okcancel2", "timeout": 2}, {"seconds": 0.5},
      {"tap": "main/okcancel2/mOk"},
      {"wait": "node", "path": "main/okpopup", "timeout": 3}, {"seconds": 0.5},
      {"tap": "main/okpopup/panel/mOk"}, {"seconds": 0.6},
      )" + eng::test::backUntil("main/sleeping") + R"(, {"seconds": 0.5},
      {"tap": "main/sleeping/mOk"}, {"seconds": 0.5},
      )" + eng::test::backUntil("main/invite_notice") + R"(, {"seconds": 0.5},
      {"tap": "main/invite_notice/mBox"},
      {"tap": "main/invite_notice/mNo"}, {"seconds": 0.5},
      )" + eng::test::backUntil("main/bingo") + "," + eng::test::closeEntryBingo() + "," + round + "]")
                                             .run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << testing::PrintToString(first.popups());
    // Each once, in order; the lobby entered again after the round queues none of them.
    EXPECT_EQ(mine(classes(first)), (std::vector<std::string>{kRecommender, kWakeCat, kNotice}));
    const std::vector<std::string> scenes = first.sceneClasses();
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cMainmenuScene"), 2) << "the lobby was entered again";
    EXPECT_EQ(commandResults({"recom"}), std::vector<std::string>{"recom 0"});
    const std::vector<std::string> popups = first.popups();
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cPopupOkCancel2: Did Mimi tell you about the game?"),
              popups.end());
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cPopupOk: Mimi recommended the game to you. Coins for you: 500!"),
              popups.end());
    // The friends with a picture address were fetched, Bo's in vain; the one without was not.
    const std::vector<std::string> fetched = paths("/profile/");
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), "/profile/u-mimi.png"), fetched.end());
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), "/profile/u-bo.png"), fetched.end());
    for (const std::string& p : fetched) EXPECT_EQ(p.find("u-nopic"), std::string::npos) << p;

    // The next start: the wake-up event is over and the notice was ticked away, so the invite
    // mission comes, and no recommender for a player who is no longer new.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {
        "new-wakeup": {"100-cash-event": false, "addcoin": 0, "addcash": 0, "count": 3, "now": 0, "enddate": 1}}})"),
              200);
    const eng::test::HostRun second =
        session.script("[" + eng::test::titleToLobby(1.0) + "," + eng::test::backUntil("main/invite_mission") + R"(,
      {"seconds": 0.6}, {"dump": true}, {"tap": "main/invite_mission/mOk"}, {"seconds": 0.6}])")
            .seconds(40)
            .run();
    ASSERT_EQ(second.status, 0) << second.scriptError() << testing::PrintToString(second.popups());
    EXPECT_EQ(mine(classes(second)), std::vector<std::string>{kInvite});
    EXPECT_EQ(commandResults({"recom"}), std::vector<std::string>{"recom 0"});
}

} // namespace

// The weekly ranking as the app lives it: the real host in its own JVM (checked JNI on) loads
// the built library, walks from the title into the lobby against the local server, and the
// home panel lists the friends of the server's table by score with their pictures fetched into
// the store; a life sent from the top row goes through the confirmation to the server; the
// panel's own mission, inbox and invitation buttons, a row's reward information and the shop's
// friends button lead to their screens.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// From the title through the four notices and the touch screen into the lobby; the new
// player's entry popups (the recommender choice among them) taken away by the back key
// until the bingo board, the last of them.
const std::string kToLobby = eng::test::titleToLobby(1.0) + ", " + eng::test::backUntil("main/bingo") + ", " +
                             eng::test::closeEntryBingo();

class WeekRankE2E : public eng::test::LocalServerSuite {
protected:

    std::string scenario() const {
        return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-bo", "Bo"}, {"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
    }
    // The dumps of the scene the script asked for, in order.
    static std::vector<std::string> dumps(const eng::test::HostRun& r) {
        std::vector<std::string> out;
        for (const Json::Value& e : r.events("dump"))
            if (e["text"].isString()) out.push_back(e["text"].asString());
        return out;
    }

    // Results of a game command the server answered since the reset.
    std::vector<int> results(const std::string& name) const {
        std::vector<int> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e["result"].isInt() ? e["result"].asInt() : -1);
        return out;
    }

};


TEST_F(WeekRankE2E, TheFriendsAreListedByScoreAndALifeGoesThrough) {
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(scenario())
                                     .script(std::string("[") + kToLobby + R"(,
      {"dump": true},
      {"tap": "main/mRoot/weekrank/mLife"}, {"wait": "node", "path": "main/okcancel"}, {"seconds": 0.5},
      {"tap": "main/okcancel/mOk"}, {"seconds": 1.5}, {"dump": true}])")
                                     .seconds(30)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> shown = dumps(r);
    ASSERT_EQ(shown.size(), 2u) << r.output;

    // Kai 26010, Mimi 18450, Bo 9200, then the new player with no score yet.
    const std::string& ranking = shown[0];
    const size_t kai = ranking.find("Kai"), mimi = ranking.find("Mimi"), bo = ranking.find("Bo\""),
                 me = ranking.find("Player");
    ASSERT_NE(kai, std::string::npos) << ranking;
    ASSERT_NE(mimi, std::string::npos);
    ASSERT_NE(bo, std::string::npos);
    ASSERT_NE(me, std::string::npos);
    EXPECT_LT(kai, mimi);
    EXPECT_LT(mimi, bo);
    EXPECT_LT(bo, me);

    EXPECT_EQ(results("message"), std::vector<int>{0});
    for (const Json::Value& e : s_server->requestLog())
        if (e["cmd"] == "message") {
            EXPECT_EQ(e["params"]["to"], "u-kai");
            EXPECT_EQ(e["params"]["key"], "sendlife");
            EXPECT_FALSE(e["params"].isMember("wakeup"));
        }
    // The pictures of the rows landed in the store's folder.
    EXPECT_TRUE(std::filesystem::exists(session.dir() + "/storage/pictures/u-kai.png"));
    // The friend's name in the question was fitted by the app's own text measuring.
    EXPECT_GE(r.javaCount("getStringWithEllipsis"), 1) << r.output;
}

TEST_F(WeekRankE2E, TheLobbysButtonsOpenTheScreensTheyLeadTo) {
    struct Case {
        const char* steps;
        const char* command;   // the request the screen opens with, or null
        const char* popup;     // the popup it shows, or null
    };
    const Case cases[] = {
        {R"({"tap": "main/mRoot/weekrank/friendBtn"}, {"wait": "popup", "class": "cFriendInviteLayer"})", nullptr,
         "cFriendInviteLayer"},
        {R"({"tap": "main/mRoot/weekrank/missionBtn"}, {"wait": "node", "path": "main/missionlist"})", nullptr,
         nullptr},
        {R"({"tap": "main/mRoot/weekrank/messageBtn"}, {"wait": "popup", "class": "cMessageLayer"})", nullptr,
         "cMessageLayer"},
        // A ranking row's reward-information button (its popup opens in the tap's own frame).
        {R"({"tap": {"path": "mRankRewardInfo", "pick": "first"}}, {"seconds": 0.5})",
         nullptr, "cRankRewardInfoLayer"},
        // The shop's friends button, once the shop's first-purchase notice is closed.
        {R"({"tap": "main/mBottomLayer/menu/shopButton"}, {"wait": "popup", "class": "cEventFirstBuyPopup", "timeout": 3},
            {"seconds": 0.5}, {"back": true}, {"seconds": 1}, {"tap": {"path": "friends", "pick": "first"}},
            {"wait": "popup", "class": "cFriendInviteLayer"})",
         nullptr, "cFriendInviteLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        ASSERT_TRUE(s_server->reset());
        eng::test::HostSession session;
        const eng::test::HostRun r = session.scenario(scenario())
                                         .script(eng::test::lobbyWalkThen(std::string("[") + c.steps + "]"))
                                         .seconds(30)
                                         .server(*s_server)
                                         .run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        if (c.command) {
            EXPECT_FALSE(results(c.command).empty());
        }
        if (c.popup) {
            bool shown = false;
            for (const std::string& p : r.popups())
                if (p.rfind(c.popup, 0) == 0) shown = true;
            EXPECT_TRUE(shown) << c.popup;
        }
    }
}

} // namespace

// Timeline posts as the app lives them: the real host in its own JVM against the local server.
// A round of the touch game that reaches a new level shows the level-up popup; its OK posts to
// the timeline (the reward is on offer), the platform's success sends "timeline", which pays the
// offer once, and the reward notice's OK closes the popup. A "gameover" reply whose level is past
// the cap or below 1 shows the capped level on the result screen and in the level-up popup, with
// the level-up's cash from the server's account data. A returning player's first lobby entry
// of the week wins a medal: the congratulation shows, and with the post unticked its brag button
// opens the brag popup. A reply that takes last week's coins away is no win in the lobby or the
// post.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/SceneDump.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TimelineE2E : public eng::test::LocalServerSuite {
protected:
    eng::test::HostRun run(const std::string& script) {
        return eng::test::HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(script)
            .seed(51)
            .seconds(240)
            .server(*s_server)
            .run();
    }
};

TEST_F(TimelineE2E, ANewLevelsPostIsPaidOnceAndItsNoticeClosesTheLevelUpPopup) {
    // One experience point short of level 4, 5 rubies for the level and a level-up post on offer.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"levelupCash": 5,
        "charcterlist": [{"character": 1, "level": 1, "exp": 0}, {"character": 7, "level": 3, "exp": 3499}],
        "timeLine": {"timeLine-levelup": true, "timeLine-levelup-rewardType": "coin",
                     "timeLine-levelup-rewardAmount": 300}}})"),
              200);
    const eng::test::HostRun r = run(eng::test::roundUntilFirstPopup(1) + R"(,
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}], "every": 1.5,
       "until": {"wait": "node", "path": "levelup"}, "timeout": 60},
      {"seconds": 1}, {"tap": "levelup/mOk"},
      {"wait": "node", "path": "okcancel3", "timeout": 3}, {"seconds": 0.5}, {"tap": "okcancel3/mOk"},
      {"wait": "request", "command": "timeline", "timeout": 8},
      {"wait": "node", "path": "giftcoin", "timeout": 8}, {"seconds": 0.6}, {"tap": "giftcoin/mOk"},
      {"seconds": 1.0}, {"dump": true}])");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    const std::vector<Json::Value> shown = r.events("popup", "class", "cLevelUpLayer");
    ASSERT_FALSE(shown.empty());
    const std::string texts = shown[0]["texts"].toStyledString();
    for (const char* t : {"\"LV4\"", "\"4%\"", "\"+5\""}) EXPECT_NE(texts.find(t), std::string::npos) << t << texts;
    const std::vector<Json::Value> posts = r.events("java", "method", "registerTimeline");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0]["args"].size(), 5u);
    EXPECT_EQ(posts[0]["args"][0].asInt64(), 7000044);
    EXPECT_NE(posts[0]["args"][4].asString().find("timeline/timeline2.png"), std::string::npos);
    const std::vector<Json::Value> sent = requests("timeline");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["params"]["type"], "levelup");
    EXPECT_EQ(sent[0]["params"]["character"], "7");
    EXPECT_EQ(sent[0]["result"], 0);
    EXPECT_EQ(s_server->account("u-local")["timeLine"]["timeLine-levelup"], false);   // paid once
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].toStyledString().find("\"levelup\""), std::string::npos);
}

// A round of the touch game that levels the character up, its reply's "newlevel" replaced by the
// server with `newLevel`: what the result screen shows in the level's place once its count-up has
// run, and the level-up popup's labels.
struct LevelShown {
    std::string resultLevel;   // the result's level number, "MAX" when the max mark shows instead
    std::string popupTexts;
};

LevelShown levelAfterRound(eng::test::LocalServer& server, const std::string& character, int newLevel) {
    LevelShown out;
    EXPECT_EQ(server.control("POST", "account", R"({"usn": "u-local", "set": {"charcterlist": [{"character": 1,
        "level": 1, "exp": 0}, )" + character + "]}}"), 200);
    EXPECT_TRUE(server.addFault(R"({"kind": "key", "value": "newlevel", "cmd": "gameover", "set": )" +
                                std::to_string(newLevel) + "}"));
    const eng::test::HostRun r = eng::test::HostSession()
        .scenario(eng::test::sessionFile("demo.scenario.json"))
        .script(eng::test::roundUntilFirstPopup(1) + R"(, {"seconds": 8}, {"dump": true},
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}], "every": 1.5,
       "until": {"wait": "node", "path": "levelup"}, "timeout": 60}, {"seconds": 1}])")
        .seed(51)
        .seconds(240)
        .server(server)
        .run();
    EXPECT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> dumps = r.events("dump");
    if (!dumps.empty()) {
        const std::string dump = dumps[0]["text"].asString();
        const size_t at = dump.find("\"mMaxLevel\"");
        const std::string maxLine = at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
        const bool maxShown = maxLine.find("visible=true") != std::string::npos && maxLine.find("\"MAX\"") != std::string::npos;
        out.resultLevel = maxShown ? "MAX" : eng::test::labelText(dump, "mCharacterLevel");
    }
    const std::vector<Json::Value> shown = r.events("popup", "class", "cLevelUpLayer");
    if (!shown.empty()) out.popupTexts = shown[0]["texts"].toStyledString();
    return out;
}

TEST_F(TimelineE2E, ALevelPastTheCapShowsTheCapOnTheResultAndInTheLevelUpPopup) {
    // One experience point short of level 4; the reply says 19.
    const LevelShown shown = levelAfterRound(*s_server, R"({"character": 7, "level": 3, "exp": 3499})", 19);
    EXPECT_EQ(shown.resultLevel, "MAX");
    for (const char* t : {"\"LV15\"", "\"15%\"", "\"+3\""}) EXPECT_NE(shown.popupTexts.find(t), std::string::npos) << t << shown.popupTexts;
    EXPECT_EQ(s_server->account("u-local")["cash"], 13);   // the new player's 10 and the level's 3
}

// One point short of level 2, so the round brings the level-up bonus; the reply's level is 0 or
// negative, which reads as no new level: level 1 stays on both screens.
void expectLevelOne(eng::test::LocalServer& server, int newLevel) {
    const LevelShown shown = levelAfterRound(server, R"({"character": 7, "level": 1, "exp": 499})", newLevel);
    EXPECT_EQ(shown.resultLevel, "1");
    for (const char* t : {"\"LV1\"", "\"1%\""}) EXPECT_NE(shown.popupTexts.find(t), std::string::npos) << t << shown.popupTexts;
    EXPECT_EQ(shown.popupTexts.find("LV0"), std::string::npos);
}

TEST_F(TimelineE2E, ALevelOfNoughtShowsTheCharactersOwnLevel) { expectLevelOne(*s_server, 0); }

TEST_F(TimelineE2E, ANegativeLevelShowsTheCharactersOwnLevel) { expectLevelOne(*s_server, -3); }

TEST_F(TimelineE2E, ANewMedalShowsTheCongratulationWhoseBragOpensTheBragPopup) {
    // The first visit makes the player known; the next login of the week asks for last week.
    eng::test::HostSession session;
    session.scenario(eng::test::sessionFile("demo.scenario.json")).seed(51).seconds(60).server(*s_server);
    const std::string toLobby = R"([{"wait": "scene", "class": "cCiScene", "timeout": 5},)" + eng::test::titleToLobby();
    const eng::test::HostRun first = session.script(toLobby + "]").run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    const eng::test::HostRun r = session.script(toLobby + ", " + eng::test::backUntil("main/bingo") + ", " +
                                              eng::test::closeEntryBingo() + R"(,
      {"wait": "node", "path": "congratulation", "timeout": 3},
      {"seconds": 0.8}, {"tap": "congratulation/rewardBadge/rewardMenu/rewardToggle"},
      {"seconds": 0.3}, {"tap": "congratulation/mBoast"},
      {"wait": "node", "path": "boast", "timeout": 3}, {"seconds": 0.5}, {"dump": true}])").run();
    const std::vector<Json::Value> weeks = requests("lastweek");
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0]["result"], 0);
    EXPECT_EQ(r.javaCount("registerTimeline"), 0);
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string scene = dumps[0].toStyledString();
    EXPECT_NE(scene.find("congratulation"), std::string::npos);   // it stays beneath the brag popup
}

// A reply whose "addcoin" takes coins away is no win: the lobby shows no bonus popup, and the
// medal's timeline post names the place and says nothing of coins.
TEST_F(TimelineE2E, LastWeeksNegativeCoinsAreNoWinInTheLobbyOrThePost) {
    eng::test::HostSession session;
    session.scenario(eng::test::sessionFile("demo.scenario.json")).seed(51).seconds(60).server(*s_server);
    const std::string toLobby = R"([{"wait": "scene", "class": "cCiScene", "timeout": 5},)" + eng::test::titleToLobby();
    const eng::test::HostRun first = session.script(toLobby + "]").run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    ASSERT_TRUE(s_server->addFault(R"({"kind": "key", "value": "addcoin", "cmd": "lastweek", "set": -1500})"));
    const eng::test::HostRun r = session.script(toLobby + ", " + eng::test::backUntil("main/bingo") + ", " +
                                              eng::test::closeEntryBingo() + R"(,
      {"wait": "node", "path": "congratulation", "timeout": 3},
      {"seconds": 0.8}, {"tap": "congratulation/mOk"},
      {"wait": "node", "path": "okcancel4", "timeout": 3}, {"seconds": 0.5}, {"tap": "okcancel4/mOk"},
      {"wait": "request", "command": "timeline", "timeout": 8},
      {"wait": "node", "path": "giftcoin", "timeout": 8}, {"seconds": 0.6}, {"tap": "giftcoin/mOk"},
      {"seconds": 2.0}])").run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    const std::vector<Json::Value> weeks = requests("lastweek");
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0]["result"], 0);
    // The congratulation has closed and the lobby's queue went on without a bonus popup.
    EXPECT_TRUE(r.events("popup", "class", "cRankBonusPopup").empty());
    const std::vector<Json::Value> posts = r.events("java", "method", "registerTimeline");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_GE(posts[0]["args"].size(), 2u);
    EXPECT_EQ(posts[0]["args"][1].asString(), "I finished #1 in last week's friend ranking!");
    EXPECT_EQ(r.output.find("4294965796"), std::string::npos);
    EXPECT_EQ(r.logText.find("4294965796"), std::string::npos);
}

} // namespace

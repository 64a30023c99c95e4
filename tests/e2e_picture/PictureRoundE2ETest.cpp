// The picture quiz round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-18.script.json) starts type 18 from the grid and plays it in the JVM against
// the local server. The scripted player presses the keys that show a picture that ran, and twice
// a key whose picture did not run.
#include "tests/support/GameRound.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(PictureRoundE2E, TheScriptedPlayerAnswersFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(18, 18, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({296400, 76, 73, {{"/Match_", 73}, {"good", 24}, {"E_MISS", 1}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "PPGameScene")) << "the lobby's game switch creates the quiz scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "18");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("BUSH"), 10) << "the trees shook at every run";
    EXPECT_GT(g.sounds("Match_"), 20) << "many right answers";
    EXPECT_GT(g.sounds("Match_FEVER_01"), 0) << "the combo reached a fever";
    EXPECT_GT(g.sounds("good"), 5) << "every third right answer cheers";
    EXPECT_GE(g.sounds("E_MISS"), 1) << "a wrong key was a miss";
    EXPECT_GT(g.sounds("E_WORD_WORDOUT"), 20);
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "pp_answer").empty()) << "the player aims at the keys it sees";
}

// A downloaded quiz file whose two-picture chances lie past the int range: the item screen lets the
// round start, each chance that fits no int is logged and counts as not given, and the round plays
// to its result and back to the lobby.
TEST(PictureRoundE2E, ChancesPastTheIntRangeAreNotTakenAndTheRoundPlaysToItsResult) {
    eng::test::TempDir scratch("zunk_picture_chances");
    const std::string dir = scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        const std::string path = data + "/gamedata/common/picturezunk.json";
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        Json::Value root;
        if (!eng::parseJson(text.str(), root)) return;
        Json::Value chances(Json::arrayValue);
        for (double c : {2147483648.0, 1e30, -2147483649.0, 100.0}) chances.append(c);
        root["double_chance"] = chances;
        std::ofstream(path, std::ios::trunc) << Json::StyledWriter().write(root);
    }));
    eng::test::GameRound g = eng::test::playRound(18, 18, 200, dir + "/content");
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    // The one chance taken (100) changes what the seed plays: 289,400, not the shipped file's 296,400.
    EXPECT_TRUE(g.cameTo({289400, 76, 73, {{"/Match_", 73}, {"good", 24}, {"E_MISS", 1}}}));
    const std::string log = g.run.logText + g.run.output;
    for (const char* entry : {"\"double_chance\"[0]", "\"double_chance\"[1]", "\"double_chance\"[2]"})
        EXPECT_NE(log.find(std::string("PPGameLayer: picturezunk.json ") + entry), std::string::npos) << entry;
    EXPECT_EQ(log.find("PPGameLayer: picturezunk.json \"double_chance\"[3]"), std::string::npos);
    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    const std::vector<std::string> scenes = g.run.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "PPGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
}

} // namespace

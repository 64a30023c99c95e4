// The picture quiz with a downloaded file whose chances lie past the int range, in the real host
// in its JVM against the local server; its shipped round is a row of tests/e2e_rounds.
#include "tests/support/GameRound.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

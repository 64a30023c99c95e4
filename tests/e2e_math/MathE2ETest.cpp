// The math game from the lobby, as the demo plays it: the real host in its JVM walks to a clear
// lobby against the local server, starts a round of game 16 from the game grid with the game's
// own item, and the game's script plays it by aiming at the keys (the hint's mark, and now and
// then a key at random), declines the offer of more time and closes the result popup; the
// lobby is back.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::test::HostRun;

int effects(const HostRun& r, const std::string& name) {
    int n = 0;
    for (const Json::Value& e : r.events("sound", "kind", "effect"))
        if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
    return n;
}

TEST(MathE2E, TheScriptedPlayerPlaysARoundOfGameSixteenFromTheLobbyAndBack) {
    const eng::test::GameRound g = eng::test::playRound(16, 16, 150);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({22600, 23, 22, {{"Pang-", 22}, {"E_MISS", 1}}}));
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ("MTGameScene", scenes[scenes.size() - 2]);
    EXPECT_EQ("cMainmenuScene", scenes.back());
    // Right answers ring a "Pang" (fever: "Pang-fever"); the ones at random miss now and then.
    EXPECT_GE(effects(r, "Pang-"), 10);
    EXPECT_GE(effects(r, "E_WORD_WORDIN"), 10) << "each answer brings a new key set";
    EXPECT_GE(effects(r, "E_GO"), 1);
    // One round started, with the game's own item picked on the item screen.
    EXPECT_EQ(1, g.starts);
    EXPECT_EQ(g.start["result"], 0);
    EXPECT_EQ("400", g.start["params"]["item"].asString());
    // The round's end sends its score; the result popup's OK brings the lobby back.
    ASSERT_EQ(1, g.overs);
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ("16", g.over["params"]["game"].asString());
}

} // namespace

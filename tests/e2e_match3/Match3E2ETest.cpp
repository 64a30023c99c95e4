// The match-3 round as the app lives it: the real host in its own JVM walks from the title into
// a clear lobby against the local server, then plays host/sessions/game-33.script.json with a
// pinned seed: game type 33 started from the game grid, a scripted player dragging along the board's
// named line-making swap (or pressing the bomb it names) until the round ends, the time offer
// declined, "gameover" sent, the result and the popups after it closed, and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

TEST(Match3E2E, AScriptedPlayerPlaysARoundOfGameType33FromTheLobbyWithAPinnedSeed) {
    const eng::test::GameRound g = eng::test::playRound(33, 33, 250);
    const eng::test::HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    EXPECT_TRUE(g.cameTo({900800, 79, 70, {{"/Match_", 98}, {"E_Match_Bomb", 16}, {"E_Move_01", 67}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cM32Scene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
    EXPECT_FALSE(r.events("touch").empty());

    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("cM32Layer: the round ends with score ([0-9]+)"))) << r.output;
    // The round's end sends "gameover" with game type 33 and the score the board gave; only its
    // own round is played.
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"].asString() + " " + g.over["params"]["score"].asString(), "33 " + m[1].str());

    // The round's tally: the player's drags, most of them swaps that scored.
    const std::vector<Json::Value> tally = r.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_EQ(tally[0]["game"].asInt(), 33);
    EXPECT_GT(tally[0]["shots"].asInt(), 10);
    EXPECT_GE(2 * tally[0]["hits"].asInt(), tally[0]["shots"].asInt());
    // The friends' pictures of the scenario come from this server, on its port, and load.
    const std::vector<Json::Value> pictures = r.events("picture");
    ASSERT_FALSE(pictures.empty());
    for (const Json::Value& p : pictures) EXPECT_TRUE(p["loaded"].asBool()) << p.toStyledString();
}

} // namespace

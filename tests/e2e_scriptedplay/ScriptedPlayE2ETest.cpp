// The scripted players play fair: the demo's own round scripts, in the real host against the
// local server, touch only what is drawn inside the 480 x 800 window, buy nothing the round did
// not plan, and most of their taps, drags or pairs reach the board (the round's tally). Each
// game here is one whose player once missed: cats tapped past the edge, pairs no line could
// join, drags from falling stones, a jumper never steered, tiles tapped through the time offer
// onto its "+10 s".
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using eng::test::HostRun;

namespace {

struct Game {
    int type;
    long seed;
    const char* how;
    unsigned long score;   // what the seeded round scores
};

class ScriptedPlay : public ::testing::TestWithParam<Game> {};

TEST_P(ScriptedPlay, TouchesOnlyWhatIsDrawnInTheWindowAndMostTouchesReachTheBoard) {
    const Game game = GetParam();
    const eng::test::GameRound g = eng::test::playRound(game.type, game.seed, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.score(), game.score) << game.how;

    const std::vector<Json::Value> aims = r.events("aim");
    ASSERT_FALSE(aims.empty());
    for (const Json::Value& a : aims) {
        const double x = a["x"].asDouble(), y = a["y"].asDouble();
        EXPECT_TRUE(x >= 0 && x <= 480 && y >= 0 && y <= 800)
            << game.how << ": aimed at " << a["key"].asString() << " at " << x << ", " << y;
    }

    int outside = 0;
    for (const Json::Value& t : r.events("touch", "phase", "began"))
        for (const Json::Value& one : t["touches"]) {
            const double x = one[1].asDouble(), y = one[2].asDouble();
            if (!(x >= 0 && x <= 480 && y >= 0 && y <= 800) && outside++ == 0)
                ADD_FAILURE() << game.how << ": a touch began at " << x << ", " << y;
        }
    // The round plans no purchase: the time offer at its end is declined, never bought by a
    // touch meant for the board beneath it.
    EXPECT_TRUE(r.events("http", "tag", "moretime").empty()) << game.how << ": bought more time";

    const std::vector<Json::Value> tally = r.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_EQ(tally[0]["game"].asInt(), game.type);
    const int shots = tally[0]["shots"].asInt(), hits = tally[0]["hits"].asInt();
    EXPECT_GT(shots, 10) << game.how;
    EXPECT_GE(10 * hits, 7 * shots) << game.how << ": " << hits << " of " << shots << " reached the board";
}

INSTANTIATE_TEST_SUITE_P(Rounds, ScriptedPlay,
                         ::testing::Values(Game{1, 7, "cats in the play area", 164160},
                                           Game{4, 7, "the jumper steered to cats", 231510},
                                           Game{20, 7, "drags between landed stones", 714700},
                                           Game{40, 7, "pairs a line can join", 1113700}),
                         [](const ::testing::TestParamInfo<Game>& info) { return "game" + std::to_string(info.param.type); });

// A stone link is a drag from a stone to one beside it (diagonals too): the player takes stones
// that have landed, so both ends stand on the board's 80-point cells, side by side.
TEST(ScriptedPlayStones, EveryLinkDragJoinsNeighbouringStones) {
    const eng::test::GameRound g = eng::test::playRound(20, 20, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    std::vector<Json::Value> links;
    for (const Json::Value& a : r.events("aim"))
        if (a["key"].asString().find("_link") != std::string::npos) links.push_back(a);
    ASSERT_GT(links.size(), 20u);
    int drags = 0;
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        const Json::Value &from = links[i], &to = links[i + 1];
        if (to["pick"] != "nearest" || from["pick"] != "random") continue;
        ++drags;
        const double dx = std::fabs(from["x"].asDouble() - to["x"].asDouble());
        const double dy = std::fabs(from["y"].asDouble() - to["y"].asDouble());
        EXPECT_TRUE(dx <= 81 && dy <= 81 && dx + dy >= 79)
            << "a drag from " << from["x"] << ", " << from["y"] << " to " << to["x"] << ", " << to["y"];
        ++i;
    }
    EXPECT_GT(drags, 20);
}

} // namespace

// The scripted player's mark: a catcher that stands where the mark says sends the ball coming
// down straight at a bubble that breaks, wherever the ball comes down and wherever the bubble
// stands, and around a stone that would only throw the ball back. The mark's name tells the
// player whether the catcher still has to move.
#include "BreakoutFixture.h"

using namespace breakouttest;

namespace {

struct Case {
    const char* name;
    const char* what;
    Grid rows;             // one bubble to reach, perhaps a stone
    eng::Point from, dir;  // where the ball comes down from, and how
};

class BreakoutReturnMarkTest : public BreakoutTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BreakoutReturnMarkTest, ACatcherOnTheMarkSendsTheBallToABubbleThatBreaksInOneReturn) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    KP2HelloWorld* game = play({{c.rows}});
    ASSERT_NE(game, nullptr);
    cKP2Block* bubble = nullptr;
    for (const cKP2Blockline& line : game->getLines())
        for (int i = 0; i < cKP2Blockline::kCells; ++i)
            if (cKP2Block* b = line.GetBlock(i))
                if (!b->IsStone()) bubble = b;
    ASSERT_NE(bubble, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    ball->LastTouchTypeWindowRectTop();
    ball->setPosition(c.from);
    ball->setScalarVel(550);
    eng::Point dir = c.dir;
    ASSERT_TRUE(c.dir.normalize(&dir));
    ball->setCurrentVelocity(dir * 550);
    cKP2Player* catcher = g_KP2Player;
    ASSERT_NE(catcher, nullptr);
    catcher->setPositionX(c.from.x < 240 ? 440 : 40);   // far from where the ball comes down
    frames(1);
    ASSERT_NE(game->returnMark(), nullptr);
    EXPECT_EQ(game->returnMark()->getName(), "kp_move") << "the catcher stands off the mark";

    const int returns = played("E_BOUND_NEST");
    int frame = 0;
    for (; frame < 5 * 60 && !bubble->IsDead(); ++frame) {
        if (played("E_BOUND_NEST") == returns) catcher->setPositionX(game->returnMark()->getPositionX());
        if (frame == 1) {
            EXPECT_EQ(game->returnMark()->getName(), "kp_return") << "the catcher is under it";
        }
        frames(1);
    }
    EXPECT_TRUE(bubble->IsDead()) << "the ball flew " << frame << " frames and broke nothing";
    EXPECT_EQ(played("E_BOUND_NEST") - returns, 1) << "one return reached the bubble";
    EXPECT_EQ(played("E_STONE"), 0) << "the ball went round the stone";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BreakoutReturnMarkTest,
    ::testing::Values(Case{"FarLeftCorner", "a lone bubble in the far left corner, the ball coming down on the right",
                           {"1 0 0 0 0 0 0 0 0"}, {420, 450}, {0.2f, -1}},
                      Case{"FarRightCorner", "a lone bubble in the far right corner, the ball coming down on the left",
                           {"0 0 0 0 0 0 0 0 1"}, {60, 450}, {-0.3f, -1}},
                      Case{"BehindAStone", "a bubble behind a stone the straight return would meet",
                           {"0 0 0 0 1 0 0 0 0", "0 0 0 4 0 0 0 0"}, {215, 450}, {0, -1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

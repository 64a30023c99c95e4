// The scripted player's mark: a catcher that stands where the mark says sends the ball coming
// down straight at a bubble that breaks, wherever the ball comes down and wherever the bubble
// stands, and around a stone that would only throw the ball back. The mark's name tells the
// player whether the catcher still has to move. The round's frames never place it: only the
// host's ask does.
#include "BreakoutFixture.h"

#include "tests/support/HostAimProbe.h"

using namespace breakouttest;

namespace {

// The mark where the host's ask leaves it.
eng::Node* askMark() {
    if (!eng::test::askHostAim()) return nullptr;
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* mark = scene->findDescendantByName("kp_move");
    return mark ? mark : scene->findDescendantByName("kp_return");
}

TEST_F(BreakoutTest, FramesOfPlayPlaceNoMarkUntilTheHostAsksOnce) {
    KP2HelloWorld* game = play({{{"0 0 0 0 1 0 0 0 0"}}});
    ASSERT_NE(game, nullptr);
    eng::HostAim::resetCalls();
    cKP2Ball* ball = game->getBalls().front();
    ball->setCurrentVelocity(eng::Point(0.3f, -1) * 550);
    ball->setPosition(eng::Point(200, 450));
    g_KP2Player->setPositionX(40);
    frames(90);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"kp_move", "kp_return"}), 0) << "a frame placed the mark";
    EXPECT_EQ(eng::HostAim::calls("KP2HelloWorldScene"), 0);

    ASSERT_NE(askMark(), nullptr);
    EXPECT_EQ(eng::HostAim::calls("KP2HelloWorldScene"), 1);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"kp_move", "kp_return"}), 1) << "one mark, made at the ask";
    // The mark follows the frame: asks within one frame keep what the first found.
    g_KP2Player->setPositionX(440);
    const eng::Point placed = askMark()->getPosition();
    EXPECT_EQ(eng::HostAim::calls("KP2HelloWorldScene"), 1);
    frames(30);
    EXPECT_EQ(eng::HostAim::calls("KP2HelloWorldScene"), 1) << "frames after an ask run none of it";
    EXPECT_EQ(askMark()->getPosition().y, placed.y);
    EXPECT_EQ(eng::HostAim::calls("KP2HelloWorldScene"), 2);
}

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
    ASSERT_NE(askMark(), nullptr);
    EXPECT_EQ(askMark()->getName(), "kp_move") << "the catcher stands off the mark";

    const int returns = played("E_BOUND_NEST");
    int frame = 0;
    for (; frame < 5 * 60 && !bubble->IsDead(); ++frame) {
        if (played("E_BOUND_NEST") == returns) catcher->setPositionX(askMark()->getPositionX());
        if (frame == 1) {
            EXPECT_EQ(askMark()->getName(), "kp_return") << "the catcher is under it";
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

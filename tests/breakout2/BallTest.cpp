// The ball and the catcher in a running round: the paddle's angle bands for both widths, the
// speeds that bounces keep and commands change, a lost ball with and without another in play,
// the bounce off a round block and an assist line, and the catcher's drag and boxes.
#include "BreakoutFixture.h"

#include <cmath>

using namespace breakouttest;

namespace {
constexpr float kPi = 3.14159265358979f;
float deg(float radians) { return radians * 180 / kPi; }
float speedOf(const cKP2Ball* b) { return b->getVelocity().length(); }
} // namespace

TEST(BreakoutBallAngles, TheBandEdgesOfBothPaddleWidths) {
    // s = (x - left) * (2 - (W + 35) / 194); a contact lands in the first band s does not exceed.
    struct Band {
        float upTo, angle;
    };
    const Band bands[] = {{9, 160}, {26, 150}, {43, 135}, {60, 120}, {77, 108}, {94, 95}, {100, 90},
                          {117, 85}, {134, 72}, {151, 60}, {168, 45}, {185, 30}};
    for (float width : {140.0f, 210.0f}) {
        SCOPED_TRACE(width);
        const float factor = 2 - (width + 35) / 194;
        float below = -1000;
        for (const Band& b : bands) {
            // Just inside the band's upper edge, and just past the edge below it.
            EXPECT_NEAR(deg(cKP2Ball::getReflectAngle(0, 0, eng::Point((b.upTo - 0.01f) / factor, 0), width)), b.angle, 1e-3);
            if (below > -1000) {
                EXPECT_NEAR(deg(cKP2Ball::getReflectAngle(0, 0, eng::Point((below + 0.01f) / factor, 0), width)), b.angle, 1e-3);
            }
            below = b.upTo;
        }
        EXPECT_NEAR(deg(cKP2Ball::getReflectAngle(0, 0, eng::Point(185.01f / factor, 0), width)), 20, 1e-3);
        // The far ends of the paddle box (the ball radius beyond each edge).
        const float span = width + 35;
        EXPECT_NEAR(deg(cKP2Ball::getReflectAngle(100, 0, eng::Point(100, 0), width)), 160, 1e-3);
        EXPECT_NEAR(deg(cKP2Ball::getReflectAngle(100, 0, eng::Point(100 + span - 0.5f, 0), width)), width == 140 ? 20 : 30, 1e-3)
            << "the widened paddle's far right reaches only the 30 degree band";
    }
}

class BreakoutBallTest : public BreakoutTest {};

TEST_F(BreakoutBallTest, BouncesKeepTheSpeedAndOnlyCommandsChangeIt) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    EXPECT_FLOAT_EQ(ball->getScalarVel(), 550) << "a stopped ball";
    EXPECT_EQ(ball->getPosition(), g_KP2Player->getstartballpos());
    toPlay(game);
    // The launch has the level-0 speed: up and to the left at about 131.6 degrees.
    EXPECT_NEAR(speedOf(ball), 460, 0.5);
    EXPECT_NEAR(deg(ball->getVelocity().getAngle()), 131.6, 0.1);
    for (int i = 0; i < 120 && ball->getLastTouch() != cKP2Ball::kTouchSide; ++i) frames(1);
    ASSERT_EQ(ball->getLastTouch(), cKP2Ball::kTouchSide);
    EXPECT_GT(ball->getVelocity().x, 0) << "off the left wall";
    EXPECT_NEAR(speedOf(ball), 460, 0.5) << "a wall keeps the speed";
    EXPECT_GE(played("E_BOUND_WALL"), 1);

    // On the catcher the ball takes its own speed, 550, and cannot be caught twice in a row.
    ball->setPosition(g_KP2Player->getPosition() + eng::Point(0, -50));
    ball->setCurrentVelocity(eng::Point(0, -460));
    EXPECT_TRUE(ball->collideWithPlayerPaddle(g_KP2Player));
    EXPECT_NEAR(speedOf(ball), 550, 0.5);
    EXPECT_NEAR(deg(ball->getVelocity().getAngle()), 90, 0.01) << "the middle of the paddle";
    EXPECT_FALSE(ball->collideWithPlayerPaddle(g_KP2Player));
    EXPECT_EQ(played("E_BOUND_NEST"), 1);

    // The top fever level's command: 570 for the rest of the scene, whatever bounces follow.
    game->cmdToBalls(KP2HelloWorld::CMD_SPEED3);
    EXPECT_NEAR(speedOf(ball), 570, 0.5);
    game->SetFeverState(0, true);
    ball->setPosition(eng::Point(470, 400));
    ball->setCurrentVelocity(eng::Point(400, 407));
    frames(1);
    EXPECT_LT(ball->getVelocity().x, 0);
    ball->LastTouchTypeWindowRectTop();
    ball->setPosition(g_KP2Player->getPosition() + eng::Point(30, -50));
    EXPECT_TRUE(ball->collideWithPlayerPaddle(g_KP2Player));
    EXPECT_NEAR(speedOf(ball), 570, 0.5);

    // A command while at rest leaves the ball at rest and only sets its speed.
    ball->setCurrentVelocity(eng::Point(0, 0));
    ball->CmdEvent(KP2HelloWorld::CMD_SPEED0);
    EXPECT_EQ(ball->getVelocity(), eng::Point(0, 0));
    EXPECT_FLOAT_EQ(ball->getScalarVel(), 460);
}

TEST_F(BreakoutBallTest, TheVerticalSpeedIsKeptAwayFromFlat) {
    cKP2Ball* ball = cKP2Ball::ballWithFile("ball_01.png");
    const struct {
        float in, out;
    } cases[] = {{0, 250}, {100, 250}, {250, 250}, {251, 251}, {-1, -250}, {-250, -250}, {-251, -251}, {600, 600}};
    for (const auto& c : cases) {
        ball->setCurrentVelocity(eng::Point(10, c.in));
        ball->RevisionVelY();
        EXPECT_FLOAT_EQ(ball->getVelocity().y, c.out) << c.in;
        EXPECT_FLOAT_EQ(ball->getVelocity().x, 10);
    }
}

TEST_F(BreakoutBallTest, ALostBallDiesWhileAnotherPlaysAndTheLastOneComesBackUp) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    cKP2Ball* first = game->getBalls().front();
    cKP2Ball* second = game->createBall();
    second->setCurrentVelocity(eng::Point(0, 300));
    second->setScalarVel(300);
    second->setPosition(eng::Point(240, 400));
    // Both fall out in the same frame: the first dies, the second, now the last, goes back up.
    first->setPosition(eng::Point(100, -35));
    first->setCurrentVelocity(eng::Point(0, -600));
    second->setPosition(eng::Point(300, -35));
    second->setCurrentVelocity(eng::Point(0, -600));
    frames(1);
    ASSERT_EQ(game->getBalls().size(), 1u) << "the dead ball is taken off in the same frame";
    EXPECT_EQ(game->getBalls().front(), second);
    EXPECT_FALSE(second->IsDead());
    EXPECT_FLOAT_EQ(second->getPositionY(), -39);
    EXPECT_FLOAT_EQ(second->getVelocity().x, 0);
    EXPECT_FLOAT_EQ(second->getVelocity().y, 300) << "straight up at its own speed";
    EXPECT_FALSE(second->isWillDead());
    // On its way up it is caught by the catcher, whatever its direction.
    g_KP2Player->setPositionX(300);
    for (int i = 0; i < 60 && second->getLastTouch() != cKP2Ball::kTouchPaddle; ++i) frames(1);
    EXPECT_EQ(second->getLastTouch(), cKP2Ball::kTouchPaddle);
}

TEST_F(BreakoutBallTest, ARoundBlockSendsTheBallAlongTheLineOfCentresAndAnAssistLineDiagonallyDown) {
    KP2HelloWorld* game = play({{Grid{"1 0 0 0 0 0 0 0 6", "0 0 0 0 0 0 0 0 0", "0 0 6 0 0 0 0 0 0"}}});
    ASSERT_NE(game, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    cKP2Block* bubble = at(game, 0, 0);
    ASSERT_NE(bubble, nullptr);
    const eng::Point c = bubble->getPosition();
    // A touch needs a distance below 44 (17.5 + 26.5) and leaves along centre -> ball.
    const struct {
        eng::Point offset;
        bool hit;
    } cases[] = {{{0, -43.9f}, true}, {{0, -44}, false}, {{30, -30}, true}, {{-43, 0}, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.offset.x);
        ball->LastTouchTypeWindowRectTop();
        ball->setPosition(c + k.offset);
        ball->setCurrentVelocity(eng::Point(0, 500));
        ball->setScalarVel(550);
        EXPECT_EQ(ball->collideWithBlock(bubble), k.hit);
        if (!k.hit) continue;
        eng::Point out = k.offset * (550 / k.offset.length());
        if (out.y >= 0 && out.y <= 250) out.y = 250;   // a ball touching from the side goes up
        else if (out.y >= -250 && out.y <= 0) out.y = -250;
        EXPECT_NEAR(ball->getVelocity().x, out.x, 0.01);
        EXPECT_NEAR(ball->getVelocity().y, out.y, 0.01);
        EXPECT_EQ(ball->getLastTouch(), bubble->getId());
        EXPECT_FALSE(ball->collideWithBlock(bubble)) << "not the same block twice in a row";
    }

    // Assist lines: index 5 or less sends the ball down to the right, 6 or more down to the left.
    for (int cell : {2, 8}) {
        cKP2Block* line = at(game, cell == 2 ? 2 : 0, cell);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->IsAssistLine());
        const eng::Point mid = (line->GetAssistPoint1() + line->GetAssistPoint2()) * 0.5f;
        ball->LastTouchTypeWindowRectTop();
        ball->setPosition(mid + eng::Point(0, -20));
        ball->setCurrentVelocity(eng::Point(0, 40 * 60));
        ball->setScalarVel(550);
        frames(1);
        EXPECT_EQ(ball->getLastTouch(), line->getId()) << cell;
        EXPECT_NEAR(ball->getVelocity().x, cell <= 5 ? 388.9 : -388.9, 0.1);
        EXPECT_NEAR(ball->getVelocity().y, -388.9, 0.1);
        EXPECT_FALSE(line->IsDead()) << "an assist line bounces the ball and stays";
    }
}

TEST_F(BreakoutBallTest, TheCatcherFollowsTheDragOnScreenWithItsBoxesAndTheWidePaddle) {
    for (int setting : {-1, 0, 2, 4, 5}) {
        const float expected = setting == 0 ? 0.85f : setting == 4 ? 1.7f : 1.25f;
        EXPECT_FLOAT_EQ(cKP2Player::moveRateFor(setting), expected) << setting;
    }
    g_Account.addItemEffectList(9);
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    cKP2Player* player = g_KP2Player;
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->getPositionX(), 480 * 4 / 5);
    EXPECT_FLOAT_EQ(player->getPositionY(), 169);
    EXPECT_EQ(player->rect(), eng::Rect(-105, -63, 210, 38));
    EXPECT_EQ(player->rectBody(), eng::Rect(384 - 105, 169 - 187, 210, 162));
    EXPECT_NE(player->getCharacterNode()->getChildByName("body"), nullptr) << "the figure of the character";

    // State 0: the touch is taken but the catcher stays.
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(0, eng::Point(100, 100));
    touches->touchMoved(0, eng::Point(150, 100));
    touches->touchEnded(0, eng::Point(150, 100));
    EXPECT_FLOAT_EQ(player->getPositionX(), 384);
    for (int i = 0; i < 120 && !game->IsGameState(GAME_STATE_GO); ++i) {
        frames(1);
        declineOffers();
    }
    ASSERT_TRUE(game->IsGameState(GAME_STATE_GO));
    // Relative drag at 1.25: the ball waiting for its launch goes with the paddle; the edge pins.
    touches->touchBegan(0, eng::Point(10, 100));
    touches->touchMoved(0, eng::Point(50, 100));
    EXPECT_FLOAT_EQ(player->getPositionX(), 384 + 50);
    EXPECT_EQ(game->getBalls().front()->getPosition(), player->getstartballpos());
    touches->touchMoved(0, eng::Point(400, 100));
    EXPECT_FLOAT_EQ(player->getPositionX(), 480);
    touches->touchMoved(0, eng::Point(-400, 100));
    EXPECT_FLOAT_EQ(player->getPositionX(), 0);
    touches->touchEnded(0, eng::Point(-400, 100));
}

TEST_F(BreakoutBallTest, ABlackHoleSwallowsTheBallAndTheWhiteHoleThrowsItAtTheBomb) {
    KP2HelloWorld* game = play({{Grid{"5 1 1 1 7 1 1 1 8"}}});
    ASSERT_NE(game, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    cKP2Block* black = at(game, 0, 4);
    cKP2Block* white = at(game, 0, 8);
    ASSERT_TRUE(black->IsBlackHall());
    ASSERT_TRUE(white->IsWhiteHall());
    EXPECT_FALSE(white->IsEnableCollide()) << "a white hole is never touched";

    ball->setPosition(black->getPosition() + eng::Point(0, -40));
    ball->setCurrentVelocity(eng::Point(0, 60));
    frames(1);
    ASSERT_TRUE(ball->IsState(cKP2Ball::kSwallowed));
    EXPECT_FALSE(ball->IsEnableCollide());
    EXPECT_EQ(played("E_BLACKHOLE"), 1);
    EXPECT_FALSE(black->IsDead()) << "the hole stays";
    // The spiral takes 0.5 s and shrinks the ball to a fifth; then it grows at the white hole.
    for (int i = 0; i < 40 && ball->IsState(cKP2Ball::kSwallowed); ++i) frames(1);
    ASSERT_TRUE(ball->IsState(cKP2Ball::kEmerging));
    EXPECT_EQ(played("E_WHITEHOLE"), 1);
    EXPECT_EQ(ball->getPosition(), white->getPosition());
    // Aimed at a point half a block above the bomb's centre.
    const eng::Point bomb = at(game, 0, 0)->getPosition();
    const eng::Point aim = eng::Point(bomb.x, bomb.y + 26.5f) - white->getPosition();
    EXPECT_NEAR(ball->getVelocity().getAngle(), aim.getAngle(), 1e-4);
    for (int i = 0; i < 40 && ball->IsState(cKP2Ball::kEmerging); ++i) frames(1);
    EXPECT_FALSE(ball->IsState(cKP2Ball::kEmerging));
    EXPECT_FLOAT_EQ(ball->getBallScale(), 1.0f);
}

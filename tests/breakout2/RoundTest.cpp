// The round: the start sequence on the virtual clock, the clock standing outside play, the split
// into three balls and its 5 s window, the end at time-up and the continuation after bought time.
#include "BreakoutFixture.h"

#include <cmath>

using namespace breakouttest;

class BreakoutRoundTest : public BreakoutTest {};

TEST_F(BreakoutRoundTest, TheStartSequenceRunsReadyGoAndPlayOnTheVirtualClock) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(g_GameUILayer, nullptr);
    EXPECT_EQ(g_pKP2HellowScene, game);
    EXPECT_EQ(m_scene->getUILayer()->getZOrder(), 1);
    EXPECT_EQ(game->getZOrder(), 0);
    // The HUD hangs from the top of the 800-point screen, so the expected value is 800 less the
    // HUD layer's height and less its y position.
    EXPECT_FLOAT_EQ(g_toupui_height, 800 - g_GameUILayer->getMainLayer()->getContentSize().height -
                                         g_GameUILayer->getMainLayer()->getPositionY());
    EXPECT_FLOAT_EQ(g_blockwidth, 53);
    EXPECT_FLOAT_EQ(g_blockRidus, 26.5f);
    EXPECT_EQ(eng::messageBoxHistory().size(), 0u) << "every scene file of the round is there";

    // Ready (1.7 s), go (1.4 s), then play; the clock stands until then.
    int frame = 0, readyAt = -1, goAt = -1, playAt = -1;
    // Each state's first frame is noted once, and the loop ends on the frame play begins. The two
    // waits come to about 102 and 84 frames, 186 together, so 400 leaves ample room without
    // letting a stuck start run forever.
    for (; frame < 400 && playAt < 0; ++frame) {
        frames(1);
        declineOffers();
        if (readyAt < 0 && game->IsGameState(GAME_STATE_READY)) readyAt = frame;
        if (goAt < 0 && game->IsGameState(GAME_STATE_GO)) goAt = frame;
        if (game->IsGameState(GAME_STATE_PLAY)) playAt = frame;
        // The frame that enters play is left out, because the clock is allowed to run from there
        // on.
        if (playAt < 0) {
            EXPECT_FLOAT_EQ(game->getGameTime(), 60) << frame;
        }
    }
    // Only the ready frame needs an assertion. If go or play were never seen, its index would stay
    // -1 and the differences below would miss 1.7 or 1.4.
    ASSERT_GE(readyAt, 0);
    // Frame counts become seconds at 60 frames a second; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR((goAt - readyAt) / 60.0, 1.7, 0.05);
    EXPECT_NEAR((playAt - goAt) / 60.0, 1.4, 0.05);
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayBackgroundMusic).size(), 1u);
    EXPECT_GT(game->getBalls().front()->getVelocity().length(), 0) << "play launched the ball";
    seconds(1);
    EXPECT_NEAR(game->getGameTime(), 59, 0.05);

    // Time-up: state 5, "gameover" on its way, the clock and the catcher stand; balls still move.
    seconds(59.5f);
    // About 59 s were left on the clock and 59.5 s were run, so the end lies roughly half a second
    // back and the state must have held since then.
    EXPECT_TRUE(game->IsGameState(GAME_STATE_OVER));
    EXPECT_FALSE(game->isEnablePlayerMove());
    const eng::Point before = game->getBalls().front()->getPosition();
    frames(1);
    EXPECT_NE(game->getBalls().front()->getPosition(), before);
}

TEST_F(BreakoutRoundTest, ASplitMakesThreeBallsAndACatchAfterFiveSecondsKeepsOnlyTheCatcher) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    // This first split comes before play has begun and still works. The round is then put back to
    // one new ball, so that the split measured below starts from a single known ball.
    game->CreateBallFromItem();
    EXPECT_EQ(game->getBalls().size(), 3u) << "the item's effect is the layer's; the catcher checks the state";
    game->RemoveBallAll();
    game->createBall();
    toPlay(game);
    cKP2Ball* ball = game->getBalls().front();
    // The ball is given a fixed place and flies straight up, at 90 degrees, with its stored speed
    // matching the velocity's length. The directions and speeds of the new balls can then be
    // worked out exactly.
    ball->setPosition(eng::Point(240, 400));
    ball->setCurrentVelocity(eng::Point(0, 550));
    ball->setScalarVel(550);
    game->CreateBallFromItem();
    ASSERT_EQ(game->getBalls().size(), 3u);
    EXPECT_FALSE(game->IsEndDiv());
    auto it = game->getBalls().begin();
    // The source ball stays first in the list, so the iterator is advanced before it is read. The
    // two new balls follow at 90 + 30 = 120 and 90 - 30 = 60 degrees, starting from the same point
    // at the same speed.
    for (float turn : {30.0f, -30.0f}) {
        cKP2Ball* b = *++it;
        SCOPED_TRACE(turn);
        EXPECT_EQ(b->getPosition(), eng::Point(240, 400));
        EXPECT_NEAR(b->getVelocity().getAngle() * 180 / 3.14159265f, 90 + turn, 0.01);
        EXPECT_NEAR(b->getVelocity().length(), 550, 0.5);
    }
    // A catch inside the window keeps every ball.
    frames(1);
    // Both catches in this test are staged alike: the last touch is set to the top edge, the ball
    // is placed 50 points below the catcher's position, and the collision is called directly
    // instead of waiting for a flight.
    ball->LastTouchTypeWindowRectTop();
    ball->setPosition(g_KP2Player->getPosition() + eng::Point(0, -50));
    ASSERT_TRUE(ball->collideWithPlayerPaddle(g_KP2Player));
    EXPECT_EQ(game->GetAliveBallCount(), 3);
    // After 5 s the first catch keeps the catching ball and the others vanish.
    seconds(5.0f);
    EXPECT_TRUE(game->IsEndDiv());
    // The last ball of the list does the catching, not the one that was split, so the test shows
    // that the survivor is the catcher and not simply the first ball.
    cKP2Ball* keeper = game->getBalls().back();
    keeper->LastTouchTypeWindowRectTop();
    keeper->setPosition(g_KP2Player->getPosition() + eng::Point(0, -50));
    ASSERT_TRUE(keeper->collideWithPlayerPaddle(g_KP2Player));
    // The alive count drops within the catch itself, while the list gets two more frames before
    // its size is checked.
    EXPECT_EQ(game->GetAliveBallCount(), 1);
    EXPECT_EQ(game->GetAliveBall(), keeper);
    frames(2);
    EXPECT_EQ(game->getBalls().size(), 1u);

    // A split while no ball is alive does nothing.
    keeper->SetStateDead();
    // No frame runs after the ball is marked dead, so it is still in the list. The size staying at
    // 1 shows that a split needs a living ball and not just a list that isn't empty.
    game->CreateBallFromItem();
    EXPECT_EQ(game->getBalls().size(), 1u);
}

TEST_F(BreakoutRoundTest, BoughtTimeRestartsTheStartInTheTopFeverLevelAndKeepsTheScore) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    game->addScore(1234);
    game->onGameExtended();
    EXPECT_TRUE(game->IsGameState(GAME_STATE_READY));
    // Fever levels run from 0 to 3, so 3 is the top one.
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(game->getScore(), 1234u);
    ASSERT_EQ(game->getBalls().size(), 1u);
    EXPECT_FLOAT_EQ(game->getBalls().front()->getScalarVel(), 570) << "the top level's speed, also at rest";
    toPlay(game);
    EXPECT_NEAR(game->getBalls().front()->getVelocity().length(), 460, 0.5)
        << "the launch velocity has its own length; the speed shows from the first bounce";
}

TEST_F(BreakoutRoundTest, AtTheFirstPlayTheTutorialComesFirstAndItsClosingStartsTheRound) {
    // The settings are replaced by a new object and loaded again before the round is entered; the
    // tutorial check below depends on this, so it can't move after enter().
    g_Setting = cSetting();
    g_Setting.Load();
    g_Setting.LoadGamePlayData();
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        declineOffers();
    }
    ASSERT_NE(g_GameUILayer->getTutorialLayer(), nullptr) << "the first play shows how to play";
    EXPECT_TRUE(game->IsGameState(GAME_STATE_NONE));
    EXPECT_FLOAT_EQ(game->getBalls().front()->getVelocity().length(), 0) << "the ball rests on the catcher";
    // Each tap is followed by 20 frames, a third of a second, for the tutorial to react. The loop
    // stops as soon as the state changes, so no spare tap reaches the started round; if six taps
    // are not enough, the check below fails.
    for (int i = 0; i < 6 && game->IsGameState(GAME_STATE_NONE); ++i) {
        eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 400));
        frames(20);
    }
    EXPECT_NE(game->GetGameState(), GAME_STATE_NONE);
    EXPECT_EQ(toPlay(game) < 400, true);
}

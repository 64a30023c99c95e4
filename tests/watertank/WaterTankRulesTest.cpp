// The water tank's rules: goals and misses as the ball update finds them, scoring with a start
// bonus and shields, the crab and the big cup, the bonus star paid once, and the bonus game's
// coins.
#include "tests/watertank/WaterTankFixture.h"

#include "Classes/data/cAccount.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace watertest;

// The round stopped at play: the test drives the frame's steps itself.
WAPTankLayer* held(WAPTankLayer* g) {
    // startPlay gives null when play is not reached within its 600 frames; passing it on lets the
    // caller's ASSERT_NE fail the test.
    if (!g) return nullptr;
    // From here the layer's scheduled updates run only when a test calls them, so the expected
    // counts do not depend on frames.
    g->unscheduleAllSelectors();
    g->clearBallsForTest();
    return g;
}

TEST_F(WaterTankTest, ABallInTheCupScoresAndABallInTheCrabIsAMissThatBreaksTheCombo) {
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g_WAPGameLayer, g);
    g->placeBallForTest(b2Vec2(20, 20), false);   // a ball kept out of the zones keeps the tank from refilling
    g->placeBallForTest(b2Vec2(8, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getScore(), 100u);
    EXPECT_EQ(g->getComboCount(), 1);
    g->placeBallForTest(b2Vec2(9.5f, 14.3f), false);   // the cup's edge counts
    g->UpdateBallMove(kDt);
    // The goal value grows by score_unit with the combo: 100 for the first goal, 200 for the
    // second, 300 in total.
    EXPECT_EQ(g->getScore(), 300u);
    g->placeBallForTest(b2Vec2(8, 12.5f), false);   // its floor does not
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getScore(), 300u);

    g->clearBallsForTest();
    // An active crab at offset 0 turns a ball at (8, 21) into a miss; with no crab the same spot
    // counts for nothing.
    g->setCrabForTest(true, 0);
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getComboCount(), 0);
    EXPECT_EQ(g->getGoalValue(), 0);
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(g->getScore(), 300u) << "a miss takes no points";

    // With no combo running a miss only sounds.
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->UpdateBallMove(kDt);
    // Two misses but one E_FLYDISC: the miss that broke the combo played E_MISS in its place.
    EXPECT_EQ(played("E_FLYDISC"), 1);
}

TEST_F(WaterTankTest, OneGoalAFrameAndTheRoundEndsOnceWhenAMissComesWithNoTimeLeft) {
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    g->placeBallForTest(b2Vec2(20, 20), false);
    g->placeBallForTest(b2Vec2(7.5f, 13.5f), false);
    g->placeBallForTest(b2Vec2(8.5f, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getComboCount(), 1) << "the loop stops after a goal";
    // The ball passed over stays in the tank and scores on this call, so its goal comes a frame
    // later and is not lost.
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getComboCount(), 2);

    g->setCrabForTest(true, 0);
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->placeBallForTest(b2Vec2(8.5f, 21), false);
    // The time must be 0 before the update: the first miss then ends the round while a second ball
    // still lies in the crab's zone. The end removes all balls, the parked one too.
    g->setTimeLeftForTest(0);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getGameState(), WAP_GAMEOVER);
    EXPECT_EQ(g->getGameOverCount(), 1);
    EXPECT_EQ(g->getBallCount(), 0);
    g->onTimeUp(kDt);   // the clock's later calls
    g->GameOver();
    EXPECT_EQ(g->getGameOverCount(), 1) << "one end per round";
}

TEST_F(WaterTankTest, TheStartBonusIsPaidOnTheFirstGoalAndShieldsAbsorbMisses) {
    g_Account.addItemEffectList(4);   // start bonus 3: the first goal is worth 0 + 200 + 100
    g_Account.addItemEffectList(3);   // one shield
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getStartBonus(), 200);
    EXPECT_EQ(g->getShieldCount(), 1);
    g->placeBallForTest(b2Vec2(20, 20), false);
    g->placeBallForTest(b2Vec2(8, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getGoalValue(), 300);
    EXPECT_EQ(g->getScore(), 300u);
    EXPECT_EQ(g->getStartBonus(), 0);
    // The bonus went into the goal value itself and not into one payment, so this goal climbs from
    // 300 to 400 although the start bonus is now 0.
    g->placeBallForTest(b2Vec2(8, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getGoalValue(), 400);

    g->setCrabForTest(true, 0);
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getShieldCount(), 0);
    EXPECT_EQ(g->getComboCount(), 2) << "the shield took the miss";
    EXPECT_EQ(g->getGoalValue(), 400);
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getComboCount(), 0);
}

TEST_F(WaterTankTest, AFeverBallGrowsTheCupWhichDismissesTheCrabAndShrinksAfterFourSeconds) {
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    // The crab is put up before the fever ball is placed, so isCrabActive turning false below is
    // the growth's doing.
    g->setCrabForTest(true, 0);
    g->placeBallForTest(b2Vec2(20, 20), false);
    g->placeBallForTest(b2Vec2(8, 13.5f), true);
    g->UpdateBallMove(kDt);
    EXPECT_TRUE(g->isMermaidBig());
    EXPECT_FALSE(g->isCrabActive());
    EXPECT_EQ(g->getComboCount(), 1) << "the fever ball scores as a goal";
    EXPECT_EQ(played("E_GROWTH"), 1);
    // The big cup reaches wider, and the crab's zone is no miss now.
    g->placeBallForTest(b2Vec2(5.2f, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getComboCount(), 2);
    EXPECT_EQ(g->CheckGoal(b2Vec2(8, 21), false), 0);
    // At 60 steps a second, 250 steps come to about 4.17 s, just past the four seconds. After that
    // x = 5.2, which scored in the big cup, is outside again.
    for (int i = 0; i < 250; ++i) g->UpdateMermaidBig(kDt);
    EXPECT_FALSE(g->isMermaidBig());
    EXPECT_EQ(g->CheckGoal(b2Vec2(5.2f, 13.5f), false), 0);
}

// The fever balls show only in a fever: the entry frame makes none of them (nor looks the sounds
// up), the frames behind the ready screen make them all by go, and a fever ball launched before
// that makes its node then.
TEST_F(WaterTankTest, TheFeverBallsAreMadeBehindTheReadyScreenOrAtTheirLaunch) {
    // The scene is stepped by hand because startPlay would run past the entry frame and the ready
    // screen, whose state is checked here.
    WAPScene* scene = WAPScene::create();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1, kDt);
    WAPTankLayer* g = scene->getGameLayer();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->feverBallsMade(), 0) << "the entry frame made them";
    EXPECT_FALSE(g->areSoundsLoaded()) << "the entry frame looked the sounds up";
    for (int i = 0; i < WAPTankLayer::kBalls; ++i) EXPECT_NE(g->getBallNode(i), nullptr) << i;
    eng::test::stepFrames(1, kDt);
    EXPECT_GT(g->feverBallsMade(), 0);
    EXPECT_LT(g->feverBallsMade(), WAPTankLayer::kBalls);
    // A launch ahead of the fill: the ball it takes is made, visible where the ball falls in.
    b2Body* ball = g->placeBallForTest(b2Vec2(8, 13.5f), true);
    ASSERT_NE(ball, nullptr);
    eng::Node* node = g->getFeverBallNode(0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
    for (int i = 0; i < 600 && g->getGameState() != WAP_PLAY; ++i) eng::test::stepFrames(1, kDt);
    ASSERT_EQ(g->getGameState(), WAP_PLAY);
    EXPECT_TRUE(g->areSoundsLoaded());
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
    // Exactly kBalls: the ball the launch took is not counted a second time when the fill
    // completes.
    EXPECT_EQ(g->feverBallsMade(), WAPTankLayer::kBalls);
    for (int i = 1; i < WAPTankLayer::kBalls; ++i) {
        ASSERT_NE(g->getFeverBallNode(i), nullptr) << i;
        EXPECT_FALSE(g->getFeverBallNode(i)->isVisible()) << i;
    }
}

TEST_F(WaterTankTest, TheCrabMovesBetweenItsTurnsAndComesAtItsScheduledTimes) {
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    // 360 steps, about 6 s at 60 a second, end before the first crab is due. The second loop goes
    // on to about 12 s, and its bound makes a missing crab fail the ASSERT instead of looping for
    // ever.
    for (int i = 0; i < 60 * 6 && !g->isCrabActive(); ++i) g->UpdateCrab(kDt);
    EXPECT_FALSE(g->isCrabActive()) << "the first crab is due from 7 s";
    for (int i = 0; i < 60 * 6 && !g->isCrabActive(); ++i) g->UpdateCrab(kDt);
    ASSERT_TRUE(g->isCrabActive());
    EXPECT_EQ(g->getCrabIndex(), 1);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        // UpdateCrab brings the crab, UpdateMoveMiss moves it. Over these 240 steps the lowest
        // offset must fall between -3.5 and -3.2 and the highest pass 1.0, so one loop covers the
        // left turn and the way back.
        g->UpdateMoveMiss(kDt);
        lowest = std::min(lowest, g->getCrabOffset());
        highest = std::max(highest, g->getCrabOffset());
    }
    EXPECT_LT(lowest, -3.2f);
    EXPECT_GT(lowest, -3.5f);
    EXPECT_GT(highest, 1.0f) << "it turned at the left end and went back right";
}

TEST_F(WaterTankTest, TheBonusStarIsPaidOnceForAnyNumberOfContactsAndAStarItemPaysEachContact) {
    g_Account.addItemEffectList(WAPTankLayer::kItemEffectStars);
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 60 * 6 && !g->hasBonusBody(); ++i) g->UpdateBonusMake(kDt);
    ASSERT_TRUE(g->hasBonusBody()) << "the first star 5 s into play";
    for (int i = 0; i < 20; ++i) g->UpdateBonusMake(kDt);   // past its first 0.2 s
    WAPContactListener* l = g->getContactListener();
    // Plays the contact listener's part: three contacts raise the count to 3 and report it each
    // time. After UpdateBonusHit there is still one payment of bonus_value, 500, and the star is
    // gone.
    for (int i = 0; i < 3; ++i) {
        l->SetHitCount(l->GetHitCount() + 1);
        g->HitBonus(l->GetHitCount());
    }
    g->UpdateBonusHit();
    EXPECT_EQ(g->getScore(), 500u);
    EXPECT_FALSE(g->hasBonusBody());
    l->SetHitCount(1);
    g->UpdateBonusHit();
    EXPECT_EQ(g->getScore(), 500u) << "paid once";

    ASSERT_NE(g->getItemBody(1), nullptr);
    // Each hit pays 500, so 500 becomes 1500, but the body stays until UpdateBonusHit: Box2D does
    // not allow a body to be destroyed during a world step, which is when contacts are reported.
    g->HitItem(1);
    g->HitItem(1);   // two balls in one step
    EXPECT_EQ(g->getScore(), 1500u);
    g->UpdateBonusHit();
    EXPECT_EQ(g->getItemBody(1), nullptr);
    g->HitItem(1);
    EXPECT_EQ(g->getScore(), 1500u) << "a removed item pays no more";
    // In the last half second an item hit is paid but still removed after its step.
    g->setTimeLeftForTest(0.3f);
    g->HitItem(2);
    g->UpdateBonusHit();
    EXPECT_EQ(g->getItemBody(2), nullptr);
}

TEST_F(WaterTankTest, AGaugeOfNoGoalsCountsAsOneAndAMissingRowKeepsTheTuning) {
    // This row replaces the one from SetUp before the scene starts. Its first fever_combo is 0;
    // taken as 1, a single goal is enough to lift the fever state to 1.
    setBalance(R"({"balance_data": [{"gametype": 36, "score_unit": 100, "fever_mag": [1, 2, 3, 5], "fever_combo": [0, -1, 0, 0], "fever_time": [0, 0, 0, 8]}]})");
    WAPTankLayer* g = held(startPlay<WAPScene>());
    ASSERT_NE(g, nullptr);
    g->placeBallForTest(b2Vec2(20, 20), false);
    g->placeBallForTest(b2Vec2(8, 13.5f), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->GetFeverState(), 1);
    EXPECT_TRUE(sWAPTuning::isPlayable(reinterpret_cast<const unsigned char*>(balanceRow()), std::strlen(balanceRow())));
    // A row for game 36 is not enough: with a score_unit of 0 it is refused, as is data with no
    // balance rows.
    const char* broken = R"({"balance_data": [{"gametype": 36, "score_unit": 0}]})";
    EXPECT_FALSE(sWAPTuning::isPlayable(reinterpret_cast<const unsigned char*>(broken), std::strlen(broken)));
    EXPECT_FALSE(sWAPTuning::isPlayable(reinterpret_cast<const unsigned char*>("{}"), 2));
}

TEST_F(WaterTankTest, TheBonusGameCountsCoinsAtTheRoundsValueAndReportsTheCount) {
    Json::Value roulette;
    roulette["bonusGameCoin"] = 7;
    g_rouletteGacha.Init(roulette);
    g_Account.SetBonusGameType(2);
    g_Account.addItemEffectList(54);   // no star items in the bonus game
    holdRequests();
    HIScene* scene = nullptr;
    WAPTankLayer* g = startPlay<HIScene>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g_HIGameLayer, g);
    EXPECT_TRUE(g_Account.isHiddenGameMode());
    EXPECT_TRUE(g_GameUILayer->IsBonusGame());
    EXPECT_EQ(g->getItemBody(0), nullptr);
    g->unscheduleAllSelectors();
    g->clearBallsForTest();
    g->placeBallForTest(b2Vec2(20, 20), false);
    // Ten goals at the roulette's 7 coins make 70, and with six point effects used in turn the
    // index ends at 10 mod 6 = 4.
    for (int i = 0; i < 10; ++i) {
        g->placeBallForTest(b2Vec2(8, 13.5f), false);
        g->UpdateBallMove(kDt);
    }
    EXPECT_EQ(g->getCoinCount(), 10u);
    EXPECT_EQ(g->getCoinTotal(), 70u);
    EXPECT_EQ(g->getPointIndex(), 4) << "six point effects in turn";
    EXPECT_EQ(played("E_BONUS_COIN_02"), 10);
    EXPECT_EQ(g->CheckGoal(b2Vec2(5.2f, 13.5f), true), 0) << "the cup never grows";
    g->placeBallForTest(b2Vec2(8, 21), false);
    g->UpdateBallMove(kDt);
    EXPECT_EQ(g->getCoinCount(), 10u) << "no crab, no miss";
    g->GameOver();
    // The round hands over the number of coins, 10, and not their worth, 70.
    EXPECT_EQ(g_GameUILayer->getBonusCoinCount(), 10u);
    EXPECT_EQ(g_GameUILayer->getBonusRubyCount(), 0u);
    (void)scene;
    releaseRequests();
}

TEST_F(WaterTankTest, TheBonusRoundLastsThirtySecondsWhateverTheItemTime) {
    g_Account.addItemEffectList(1);
    HIScene* scene = HIScene::create();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(2, kDt);
    EXPECT_EQ(scene->getGameLayer()->getTotalTime(), 30.0f);
    EXPECT_EQ(scene->getGameLayer()->getExtendTime(), 0.0f);
    // An empty scene takes the bonus scene's place, and the two frames let the switch happen;
    // leaving the round is what clears the hidden game mode.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2, kDt);
    EXPECT_FALSE(g_Account.isHiddenGameMode()) << "the mode ends with the round";
}

} // namespace

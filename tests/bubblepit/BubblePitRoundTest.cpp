// The bubble pit round: the adaptive physics step, the round states and what each lets through,
// the ready/go opening, time-up with and without items left or a shellfish flying, and the
// restart after bought time.
#include "tests/bubblepit/BubblePitFixture.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/bubblepit/PDPlayer.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace {
using namespace pittest;

int soundCount(const char* name) {
    int n = 0;
    for (const auto& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect))
        if (e.path.find(name) != std::string::npos) ++n;
    return n;
}

TEST_F(BubblePitTest, TheWorldStepsAdaptToTheFrameLength) {
    struct Case {
        float dt;
        int steps;
        float stepDt;
        int velocity, position;
    };
    const Case cases[] = {
        {1.0f / 60, 1, 1.0f / 60, 2, 1}, {1.0f / 30, 1, 1.0f / 30, 5, 2}, {0.05f, 2, 0.025f, 2, 1},
        {0.1f, 3, 0.1f / 3, 2, 1},       {0.2f, 6, 0.2f / 6, 2, 1},       {0.025f, 1, 0.025f, 4, 1},
        // The step count is the integer part: a frame of 0.09 s takes two steps of 0.045 s,
        // each longer than 1/30 s.
        {0.09f, 2, 0.045f, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const PDGameMain::StepPlan plan = PDGameMain::planSteps(c.dt);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_NEAR(plan.stepDt, c.stepDt, 1e-6);
        EXPECT_EQ(plan.velocityIterations, c.velocity);
        EXPECT_EQ(plan.positionIterations, c.position);
    }
    // The round's frame runs the plan in the world.
    PDGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    const int before = g->getStepsRun();
    g->FrameMove(0.2f);
    EXPECT_EQ(g->getStepsRun(), before + 6);
    g->FrameMove(1.0f / 60);
    EXPECT_EQ(g->getStepsRun(), before + 7);
    g->FrameMove(0.09f);
    EXPECT_EQ(g->getStepsRun(), before + 9) << "a 0.09 s frame is two steps, not three of 1/30 s";
}

// The tuning file is read at its first use, the frame after entry, and the sounds are looked up
// behind the item offer, not in the entry frame; the opening field and the rows still follow the
// file.
TEST_F(BubblePitTest, TheTuningIsReadTheFrameAfterEntry) {
    const std::string row = R"([[{"x": 120, "delay": 0.0}, {"x": 360, "delay": 0.2}]])";
    std::string tuning = R"({"density": 1.5, "friction": 0.25, "basegravityscale": 0.75)";
    for (const char* level : {"base", "fever", "super", "hiper"})
        tuning += std::string(", \"") + level + "\": {\"addtime\": 2.5, \"gravityscale\": 1, \"pattern\": " + row + "}";
    useTuning(tuning + "}");
    eng::Director::getInstance()->runWithScene(PDGameScene::create());
    eng::test::stepFrames(1, kDt);
    PDGameMain* g = g_pdGameMain;
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->isConfigRead()) << "the entry frame read the tuning";
    PDGameLayer* shell = g->GetGameLayer();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->AreSoundsMade()) << "the entry frame looked the sounds up";
    shell->PlaySFX(0 /* E_MISS */, 1);
    EXPECT_TRUE(shell->AreSoundsMade()) << "a sound before the lookup looks the table up first";
    EXPECT_EQ(played("E_MISS"), 1);
    eng::test::stepFrames(1, kDt);
    EXPECT_TRUE(g->isConfigRead());
    for (int i = 0; i < 30 && field()->getActiveList().empty(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_FALSE(field()->getActiveList().empty());
    EXPECT_FLOAT_EQ(g->getConfig()->getBaseGravityScale(), 0.75f);
    EXPECT_FLOAT_EQ(g->getConfig()->getAddTime(0), 2.5f);
    const b2Body* body = field()->getActiveList().front()->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.25f) << "the bubbles are made with the file's tuning";
}

TEST_F(BubblePitTest, TouchesReachThePitOnlyWhilePlaying) {
    eng::Director::getInstance()->runWithScene(PDGameScene::create());
    eng::test::stepFrames(2, kDt);
    PDGameMain* g = g_pdGameMain;
    ASSERT_NE(g, nullptr);
    // Through the ready/go opening: a tap on a bubble of the opening field is refused and the
    // pit stands still.
    for (int i = 0; i < 30 && field()->getActiveList().empty(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_FALSE(field()->getActiveList().empty()) << "the opening field is placed before ready";
    ASSERT_NE(g->getState(), PDGameMain::kPlaying);
    PDBubble* first = field()->getActiveList().front();
    const eng::Point at = first->getPosition();
    EXPECT_FALSE(g->ccTouchBegan(nullptr, nullptr));
    EXPECT_EQ(g->getStepsRun(), 0) << "nothing moves before go";
    EXPECT_TRUE(field()->getCreateList().empty()) << "no row before go";
    EXPECT_EQ(soundCount("E_Hint"), 0);

    for (int i = 0; i < 400 && g->getState() != PDGameMain::kPlaying; ++i) eng::test::stepFrames(1, kDt);
    ASSERT_EQ(g->getState(), PDGameMain::kPlaying);
    EXPECT_GT(soundCount("E_GO"), 0);
    // The first row comes 1 s after go; later ones after the level's addtime.
    eng::test::stepFrames(50, kDt);
    EXPECT_TRUE(field()->getCreateList().empty());
    eng::test::stepFrames(15, kDt);
    EXPECT_FALSE(field()->getCreateList().empty() && field()->getOverlapCount() == 0) << "a row was fed";

    // A paused director takes no touch.
    eng::Director::getInstance()->pause();
    eng::Touch touch(0, g->convertToWorldSpace(at));
    EXPECT_FALSE(g->GetGameLayer()->ccTouchBegan(&touch, nullptr));
    eng::Director::getInstance()->resume();

    // Ending: nothing reaches the field.
    g->setStateForTest(PDGameMain::kEnding);
    EXPECT_FALSE(g->ccTouchBegan(&touch, nullptr));
    g->setStateForTest(PDGameMain::kExtended);
    EXPECT_FALSE(g->ccTouchBegan(&touch, nullptr));
    EXPECT_TRUE(g->isPlaying()) << "the extended pit keeps moving";
}

TEST_F(BubblePitTest, TimeUpWithoutItemsEndsAtOnceOrAfterTheFlyingShellfish) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    g->setStateForTest(PDGameMain::kPlaying);
    floorRow(PDBubble::kRed, 60, 3);
    g->setLastBubble();
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 23);
    EXPECT_EQ(g->getState(), PDGameMain::kEnding);
}

TEST_F(BubblePitTest, TimeUpWaitsForAFlyingShellfish) {
    PDGameMain* h = quietPit();
    ASSERT_NE(h, nullptr);
    PDBubble* shell = place(PDBubble::kShellFish, 240, 300);
    field()->onShellFish(shell);
    h->setStateForTest(PDGameMain::kPlaying);
    eng::test::stepFrames(72, kDt);   // 1.2 s of its 2 s flown
    const float left = field()->getShellFishRemainTime();
    EXPECT_NEAR(left, 0.8f, 0.03f);
    h->setLastBubble();
    EXPECT_NE(g_GameUILayer->getFinalGameType(), 23) << "not yet";
    eng::test::stepFrames(static_cast<int>(left * 60) + 3, kDt);
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 23);
}

TEST_F(BubblePitTest, TheLastBubblesFireOneByOneWithTheCatCheering) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    floorRow(PDBubble::kBlue, 60, 4);
    place(PDBubble::kShellFish, 300, 35);
    place(PDBubble::kRainbow, 360, 35);
    g->setStateForTest(PDGameMain::kPlaying);
    g->setLastBubble();
    EXPECT_TRUE(g->getPlayer()->isVisible());
    EXPECT_TRUE(g->getBonusNode().node->isVisible());
    EXPECT_EQ(soundCount("V_BONUS"), 1);
    EXPECT_STREQ(g->getPlayer()->getAnimationManager()->getRunningSequenceName(), "rhythm_default");

    eng::test::stepFrames(88, kDt);   // 1.47 s
    EXPECT_EQ(soundCount("E_Match_Bomb_05"), 0);
    eng::test::stepFrames(4, kDt);    // 1.5 s: the rainbow first
    EXPECT_EQ(soundCount("E_Match_Bomb_05"), 1);
    EXPECT_EQ(soundCount("E_SELLSISH"), 0);
    EXPECT_STREQ(g->getPlayer()->getAnimationManager()->getRunningSequenceName(), "rhythm_good");
    eng::test::stepFrames(61, kDt);   // 1.0 s after a rainbow: the shellfish
    EXPECT_EQ(soundCount("E_SELLSISH"), 1);
    EXPECT_NE(g_GameUILayer->getFinalGameType(), 23);
    eng::test::stepFrames(110, kDt);  // 1.8 s after a shellfish: none left, the round ends
    EXPECT_FALSE(field()->isLastBubble());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 23);
    EXPECT_FALSE(g->getBonusNode().node->isVisible());
}

TEST_F(BubblePitTest, BoughtTimeReplaysTheOpeningAtHiper) {
    PDGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    field()->fill();   // a refill under way when the time runs out
    g->getEffectManager()->addScore(100, 1, false, 0, 0, eng::Point(100, 100));
    g->onShowTimePopup();
    g->onGameExtended();
    EXPECT_EQ(g->getState(), PDGameMain::kExtended);
    EXPECT_TRUE(field()->isFillEnabled()) << "the dropped refill does not hold refills off for good";
    EXPECT_TRUE(g->getEffectManager()->getScores().empty()) << "pop-ups whose return was unscheduled go back";
    EXPECT_EQ(g->getFeverCount(), 3);
    EXPECT_FLOAT_EQ(g->getGauge(), 0);
    EXPECT_FALSE(g->getPlayer()->isVisible());
    for (int i = 0; i < 400 && g->getState() != PDGameMain::kPlaying; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(g->getState(), PDGameMain::kPlaying);
    EXPECT_EQ(g->getFeverCount(), 3);
}

TEST_F(BubblePitTest, AMissingBalanceRowScoresNothingAndTheRoundStillPlays) {
    setBalance("{}");
    PDGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getState(), PDGameMain::kPlaying);
    EXPECT_EQ(g->getBalance().score_start, 0);
    EXPECT_GT(g->getFeverPercent(0), 0) << "a fever_combo of 0 counts as 1";
}

} // namespace

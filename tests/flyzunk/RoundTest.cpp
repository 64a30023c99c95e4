// The round's shell: the end-of-round steps on the clock (once each, waiting while the clock is
// held), time-up, a bought continue, the backgrounds and the scene's entry.
#include "tests/flyzunk/FlyFixture.h"

#include "engine/tilemap/TMXTiledMap.h"

namespace flytest {
namespace {

// These tests keep the shipped notes that the base fixture opens, so the course fills with real
// patterns and checks on objects have to allow for whatever those lay.
class FlyRound : public FlyTest {};

TEST_F(FlyRound, EntryBuildsTheWorldInTheHudAndPlaysTheGamesSounds) {
    ASSERT_TRUE(enter());
    ASSERT_NE(m_layer->getUILayer(), nullptr);
    EXPECT_EQ(m_world->getParent(), m_layer->getUILayer()->getMainLayer());
    EXPECT_EQ(m_world->GetGameLayer(), m_layer);
    EXPECT_TRUE(m_mgr->isVisible());
    EXPECT_EQ(m_world->getState(), FLYGameMain::kPlaying);
    // Objects move between the pool and the course and are reused, so the two counts together stay
    // at 70. A lower sum would mean that an object was lost on the way.
    EXPECT_EQ(m_mgr->getPoolSize() + m_mgr->getActive().size(), 70u);
    EXPECT_EQ(effects(FLYGameLayer::kSfxReady), 1u);
    EXPECT_EQ(effects(FLYGameLayer::kSfxGo), 1u);
    EXPECT_GT(m_world->getBackground(0)->getMapHeight(), 0);
    EXPECT_FLOAT_EQ(m_world->GetPlayer()->GetY(), 150);
}

// What the first frames do not show (the sparkles, the big hit, the superpower's logo and
// overlay, the warning icons and band, the backgrounds' upper copies) is made behind the ready
// screen, all by go; a first use before that makes the rest at once.
TEST_F(FlyRound, TheHiddenPiecesAreMadeBehindTheReadyScreen) {
    ASSERT_TRUE(enter(false));
    EXPECT_EQ(m_world->hiddenPiecesMade(), 0) << "the entry frame made them";
    EXPECT_FALSE(m_layer->AreSoundsMade()) << "the entry frame looked the sounds up";
    EXPECT_EQ(m_world->getBackground(0)->getMap(1), nullptr);
    EXPECT_NE(m_world->getBackground(0)->getMap(0), nullptr);
    // Two more frames have made some of the pieces but not all of them, which shows that the work
    // is spread over frames instead of falling on one.
    frames(2);
    EXPECT_GT(m_world->hiddenPiecesMade(), 0);
    EXPECT_LT(m_world->hiddenPiecesMade(), FLYGameMain::kHiddenPieces);
    // This repeats the waiting loop of enter(), which cannot be called again here because it would
    // build a new scene. The item offer has to be declined for the round to go on, and the limit
    // of 900 frames, 15 seconds, ends the test if "go" does not come.
    for (int i = 0; i < 900 && m_layer->getState() != FLYGameLayer::kPlaying; ++i) {
        frames(1);
        if (g_GameUILayer)
            if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    ASSERT_EQ(m_layer->getState(), FLYGameLayer::kPlaying);
    EXPECT_TRUE(m_layer->AreSoundsMade());
    // The sound table is filled late, yet the ready sound must neither be lost nor played twice.
    EXPECT_EQ(effects(FLYGameLayer::kSfxReady), 1u);
    EXPECT_EQ(m_world->hiddenPiecesMade(), FLYGameMain::kHiddenPieces);
    for (int kind = 0; kind < 2; ++kind) {
        FLYGameBg* bg = m_world->getBackground(kind);
        ASSERT_NE(bg->getMap(1), nullptr) << kind;
        // The upper copy is made some frames after the lower one. It must sit exactly one map
        // height above it, or a gap or an overlap would scroll into view.
        EXPECT_FLOAT_EQ(bg->getMap(1)->getPositionY() - bg->getMap(0)->getPositionY(), static_cast<float>(bg->getMapHeight()))
            << kind;
    }
    // Being made is not being shown: the pieces stay hidden until play calls for them.
    EXPECT_FALSE(m_world->getSuperOverlay()->isVisible());
    EXPECT_FALSE(m_world->getWarningBand()->isVisible());
    for (int lane = 0; lane < 5; ++lane) EXPECT_FALSE(m_world->getWarningIcon(lane)->isVisible()) << lane;
}

// A warning that comes before the fill has made its icons shows them, with its sound.
TEST_F(FlyRound, AFirstUseBeforeTheFillMakesTheHiddenPieces) {
    ASSERT_TRUE(enter(false));
    ASSERT_EQ(m_world->hiddenPiecesMade(), 0);
    ASSERT_FALSE(m_layer->AreSoundsMade());
    // The warning needs just its icons and band, but the first use makes all the remaining pieces
    // in one go. Lane 2 is the middle, so lanes 1 to 3 light up.
    m_world->SetWarningImage(true, 2, 0);
    EXPECT_EQ(m_world->hiddenPiecesMade(), FLYGameMain::kHiddenPieces);
    EXPECT_TRUE(m_layer->AreSoundsMade()) << "the warning's sound looked the table up first";
    EXPECT_EQ(effects(FLYGameLayer::kSfxWarning), 1u);
    for (int lane = 0; lane < 5; ++lane) EXPECT_EQ(m_world->getWarningIcon(lane)->isVisible(), lane >= 1 && lane <= 3) << lane;
    EXPECT_TRUE(m_world->getWarningBand()->isVisible());
}

TEST_F(FlyRound, TheLastSecondsClearTheCourseAndRunTheFinalSuperpowerOnTheRunningClock) {
    ASSERT_TRUE(enter());
    // A normal superpower holds the clock, so the steps that fall due wait for it to end.
    m_layer->initGameTimer(6.2f, 0);
    // The clock is held at 6.2, just above the point where the course is cleared, so a step that
    // ran on real time instead of the round's clock would show up during the dash.
    m_world->StartSuperPower(false);
    seconds(2);
    EXPECT_FLOAT_EQ(m_layer->getLeftTime(), 6.2f);
    EXPECT_FALSE(m_world->isAllDeleted());
    // 4.1 seconds have now passed, a little more than the dash lasts.
    seconds(2.1f);
    ASSERT_FALSE(m_world->isSuperPower());
    // Counting the few frames since the dash ended, the clock has dropped to about 5.8. The
    // clearing step falls due between 6.2 and there, while the final superpower is still to come.
    seconds(0.3f);
    EXPECT_TRUE(m_world->isAllDeleted());
    EXPECT_TRUE(m_mgr->isNoCreate());
    EXPECT_FALSE(m_world->GetBigObjFast());
    // Objects already lower on the screen may stay and scroll out, so the list need not be empty.
    for (FLYGamePlatform* p : m_mgr->getActive())
        EXPECT_LT(p->GetY() - m_mgr->getScroll(), 680) << "nothing stays from screen height 680 up";
    EXPECT_FALSE(m_world->isLastSuperPowerDone());

    const size_t last = effects(FLYGameLayer::kSfxLastSuperPower);
    // This takes the clock to about 4.8, and the final superpower has to start on the way.
    seconds(1.0f);
    ASSERT_TRUE(m_world->isLastSuperPowerDone());
    EXPECT_TRUE(m_world->isSuperPower());
    EXPECT_EQ(effects(FLYGameLayer::kSfxLastSuperPower), last + 1);
    EXPECT_EQ(effects(FLYGameLayer::kSfxLastFever), 1u);
    EXPECT_FALSE(m_layer->isTimerStopped()) << "the final superpower does not hold the clock";
    // Some of the 40 may already have been met in these frames, hence the lower bound.
    EXPECT_GE(count(FLYGamePlatform::kBonus), 35) << "its trail of 40 superpower bonuses";
    const float left = m_layer->getLeftTime();
    seconds(1);
    EXPECT_LT(m_layer->getLeftTime(), left);

    // Time up: the round ends once, with the HUD's game over.
    seconds(4.5f);
    EXPECT_TRUE(m_layer->isTimeover());
    EXPECT_EQ(m_world->getState(), FLYGameMain::kTimedOut);
    EXPECT_TRUE(m_mgr->isNoObstacles());
    EXPECT_TRUE(m_world->GetGhost()) << "time-up ends the superpower, invulnerable";
    EXPECT_EQ(m_world->GetPlayer()->getCharAnim()->getRunningSequenceName(), std::string("fly_idle_x2"));
}

TEST_F(FlyRound, ABoughtContinueRestartsInTheLastPhaseWithoutTheStartValues) {
    ASSERT_TRUE(enter());
    m_layer->initGameTimer(0.5f, 0);
    seconds(1);
    ASSERT_TRUE(m_layer->isTimeover());
    // Gives the round some points before the score is noted, so that a continue which set the
    // score back to zero would be caught.
    m_world->AddScore(false, 240, 300);
    const unsigned score = m_layer->getScore();
    // The purchase leads back to the ready state, but the fever phase is set at once, before play
    // starts again.
    m_layer->onTimePurchased();
    EXPECT_EQ(m_layer->getState(), FLYGameLayer::kReady);
    EXPECT_EQ(m_world->GetFeverPhase(), 3);
    // Long enough for the ready state to pass into play, with some of the bought time already
    // spent. That is why the clock is checked against a range.
    seconds(3);
    EXPECT_EQ(m_layer->getState(), FLYGameLayer::kPlaying);
    EXPECT_EQ(m_world->getState(), FLYGameMain::kPlaying);
    EXPECT_EQ(m_layer->getScore(), score);
    EXPECT_GT(m_layer->getLeftTime(), 7) << "the bought time, not a new minute";
    EXPECT_LT(m_layer->getLeftTime(), 11);
    // The ban on obstacles set at time-up is still in force after the continue.
    EXPECT_TRUE(m_mgr->isNoObstacles());
}

TEST_F(FlyRound, ATouchIsRefusedOnceTheRoundIsOver) {
    ASSERT_TRUE(enter());
    eng::Touch touch(0, eng::Point(240, 400));
    // The same touch is accepted first, so the refusal below can be put down to the end of the
    // round and not to the touch or its position.
    EXPECT_TRUE(m_layer->ccTouchBegan(&touch, nullptr));
    m_layer->TimeOut();
    EXPECT_FALSE(m_layer->ccTouchBegan(&touch, nullptr));
}

TEST(FlyBackground, ScrollingKeepsTheTwoCopiesStackedAndAMapWithoutHeightStays) {
    struct Case {
        int y, map0, map1;
    };
    // This is a plain test without the fixture, so it resets the engine itself, before and after.
    // Otherwise the search path set below would reach into other tests.
    eng::test::resetEngine();
    FLYGameBg* bare = FLYGameBg::create();
    bare->ScrollY(-300, false);   // no maps: nothing to place, nothing to divide by
    EXPECT_EQ(bare->getMapHeight(), 0);
    const int h = 1600;
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    FLYGameBg* bg = FLYGameBg::create();
    ASSERT_TRUE(bg->Create(0));
    // The cases below are worked out from h, so the real map has to have this height for them to
    // mean anything.
    ASSERT_EQ(bg->getMapHeight(), h);
    // The scroll wraps at the map height and the second copy sits one height above the first.
    // -2000 wraps to -400, which puts the copies at -400 and 1200. The last case, -3199, wraps to
    // -1599 and 1, one pixel before the copies come round to 0 again.
    for (const Case& c : std::vector<Case>{{0, 0, h}, {-h, 0, h}, {-400, -400, h - 400}, {-h - 400, -400, h - 400}, {-2 * h + 1, -h + 1, 1}}) {
        bg->ScrollY(c.y, false);
        EXPECT_FLOAT_EQ(bg->getMap(0)->getPositionY(), static_cast<float>(c.map0)) << c.y;
        EXPECT_FLOAT_EQ(bg->getMap(1)->getPositionY(), static_cast<float>(c.map1)) << c.y;
    }
    eng::test::resetEngine();
}

} // namespace
} // namespace flytest

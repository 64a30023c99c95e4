// The cutting round: the swipe a cut needs, one cut per point, the cut's direction, the point
// value and the drag-combo bonus, the last count, the big bubble's freeze, the help page and
// the touches the trail layer plays.
#include "tests/cuttingzunk/CutFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/cuttingZunk/CCBlade.h"
#include "Classes/cuttingZunk/CUTComboUILayer.h"
#include "tests/support/GameArchive.h"

#include "engine/label/LabelBMFont.h"

namespace {

using cuttest::CutTest;
using cuttest::touches;
// Most cases put their bubble here, and since a placed bubble stays still, the offsets added to
// this point are distances from the bubble's centre.
const eng::Point kAt(240, 400);

// A swipe already counted as a drag, so every later move of the round is played.
void countDrag() {
    // The hold of 0.1 seconds makes the touch count as a drag, and its first move is spent on that
    // count alone. It has to come before cutAt, which does not hold and would otherwise lose its
    // only move. The touch stays in a corner away from the bubbles the cases place.
    cuttest::touches()->touchBegan(0, eng::Point(60, 120));
    eng::test::stepSeconds(0.1f, gameuitest::kDt);
    cuttest::touches()->touchMoved(0, eng::Point(61, 120));
    cuttest::touches()->touchEnded(0, eng::Point(61, 120));
}

// Down beside p, moved across it: one cut of a coloured bubble there.
void cutAt(const eng::Point& p) {
    // Both ends lie 5 from the centre, so the swipe is 10 long and passes over the bubble. No
    // frame runs between the three events, so a result read right after the call belongs to this
    // cut. countDrag must have run in the round first.
    cuttest::touches()->touchBegan(0, eng::Point(p.x - 5, p.y));
    cuttest::touches()->touchMoved(0, eng::Point(p.x + 5, p.y));
    cuttest::touches()->touchEnded(0, eng::Point(p.x + 5, p.y));
}

// Distance adds up over the moves of a touch. A big bubble on the normal screen survives 30 + 20 =
// 50 and is cut at 30 + 30 = 60. On the classic screen it survives 5 and is cut at 10, and there a
// coloured bubble is cut by the press alone. Each pair of rows brackets a threshold from both
// sides, so a changed limit shows up here.
TEST_F(CutTest, ASwipeCutsOnceItIsLongEnoughForTheScreenAndTheBubble) {
    struct Case {
        bool classic;
        int type;                  // 0 coloured, 1 big
        std::vector<float> moves;  // x offsets of the moves after the press at the bubble
        unsigned cuts;
    } cases[] = {
        {false, 0, {}, 0},          {false, 0, {1}, 0},  {false, 0, {1, 2}, 1}, {true, 0, {}, 1},
        {false, 1, {30, 50}, 0},    {false, 1, {30, 60}, 1}, {true, 1, {5}, 0},  {true, 1, {10}, 1},
    };
    enter();
    clearWaves();
    // Done once, after the waves are gone: the count holds for the whole round, so the presses in
    // the loop need no hold of their own.
    countDrag();
    for (const Case& c : cases) {
        game()->ResetCombo();   // the swipe distance is one value for the round: each case from 0
        game()->setClassicScreen(c.classic);
        CUTBubble* bubble = placeBubble(kAt, 1, c.type);
        const unsigned before = game()->getCombo();
        touches()->touchBegan(0, kAt);
        for (float dx : c.moves) touches()->touchMoved(0, eng::Point(kAt.x + dx, kAt.y));
        EXPECT_EQ(game()->getCombo() - before, c.cuts) << "classic " << c.classic << " type " << c.type << " moves "
                                                      << c.moves.size();
        // The touch is ended before the next case presses with the same id, and the bubble is
        // removed because half of the cases leave it uncut; otherwise it would lie under the next
        // case's finger together with the new one.
        touches()->touchCancelled(0, kAt);
        bubble->InitRemoveBubble();
        eng::test::stepSeconds(2.1f, gameuitest::kDt);   // past any freeze
    }
}

TEST_F(CutTest, OnePointCutsTheFirstOfTwoOverlappingBubblesOnly) {
    enter();
    clearWaves();
    countDrag();
    CUTBubble* first = placeBubble(kAt, 1);
    CUTBubble* second = placeBubble(kAt, 1);
    touches()->touchBegan(0, kAt);
    // The finger travels 0.6, and with two bubbles under it the distance grows by 2 x 0.6 = 1.2,
    // still too little for a cut.
    touches()->touchMoved(0, eng::Point(kAt.x + 0.6f, kAt.y));
    EXPECT_NEAR(game()->getSwipeDistance(), 1.2f, 1e-3) << "the distance grows once per bubble under the point";
    EXPECT_FALSE(first->getSuccess());
    // Another 0.6 is enough. The bubble placed first takes the cut and the distance returns to 0,
    // so nothing is left over for the second one at the same point.
    touches()->touchMoved(0, eng::Point(kAt.x + 1.2f, kAt.y));
    EXPECT_TRUE(first->getSuccess());
    EXPECT_FALSE(second->getSuccess());
    EXPECT_EQ(game()->getCombo(), 1u);
    EXPECT_EQ(game()->getSwipeDistance(), 0);
    touches()->touchEnded(0, kAt);
}

// The angle is measured from the positive y axis and has no sign, so left and right both give 90
// and the points themselves must tell the diagonals apart. Direction 3 is along y, 0 along x, 2 a
// diagonal where x and y change with the same sign, and 1 one where they change with opposite
// signs. A swipe of no length gives angle 0 and so direction 3.
TEST(CutDirection, AngleAndDirectionOfASwipe) {
    struct Case {
        eng::Point to;   // from (0, 0)
        float angle;
        int direction;
    } cases[] = {
        {{0, 10}, 0, 3},       {{0, -10}, 180, 3},   {{10, 0}, 90, 0},     {{-10, 0}, 90, 0},
        {{10, 10}, 45, 2},     {{-10, 10}, 45, 1},   {{10, -10}, 135, 1},  {{-10, -10}, 135, 2},
        {{0, 0}, 0, 3},
    };
    for (const Case& c : cases) {
        const float angle = CUTGameLayer::GetAngle(eng::Point(), c.to);
        EXPECT_NEAR(angle, c.angle, 0.01f) << c.to.x << "," << c.to.y;
        // The small addition keeps a float just under a whole degree, such as 89.9999, from being
        // cut down to 89 by the cast.
        EXPECT_EQ(CUTGameLayer::TouchScratcCheck(static_cast<int>(angle + 0.001f), eng::Point(), c.to), c.direction)
            << c.to.x << "," << c.to.y;
    }
    // The points stay fixed while the angle is passed in separately, so only the limits of the
    // bands are tested: below 20 is 3, 20 to 79 is a diagonal, 80 to 119 is 0, 120 to 164 is a
    // diagonal again, and from 165 on it is 3. Both x and y grow here, so the diagonal is 2 in
    // either band.
    const eng::Point right(10, 1);
    for (auto [angle, direction] : std::vector<std::pair<int, int>>{{19, 3}, {20, 2}, {79, 2}, {80, 0}, {119, 0},
                                                                   {120, 2}, {164, 2}, {165, 3}})
        EXPECT_EQ(CUTGameLayer::TouchScratcCheck(angle, eng::Point(), right), direction) << angle;
}

TEST_F(CutTest, ThePointValueGrowsByTheUnitUpTo3000AndTheStartBonusJoinsItAtTheFirstCut) {
    // Combo limits of 1000 keep the 32 cuts below any fever, whose factors would change what a cut
    // is worth.
    setBalance(R"({"balance_data": [{"gametype": 17, "score_unit": 100, "fever_mag": [1, 2, 3, 4],
        "fever_combo": [1000, 1000, 1000, 1], "fever_time": [5, 5, 5, 5], "bonus_value": [50]}]})");
    // The item has to be listed before the round starts, since the start bonus is already there
    // when enter returns. It is cleared afterwards so that it does not reach a later round.
    g_Account.addItemEffectList(4);   // a start bonus item: 3 bonuses
    enter();
    g_Account.clearItemEffectList();
    EXPECT_EQ(game()->getStartBonus(), 250) << "3 start bonuses give 3 x 100 - 50";
    clearWaves();
    countDrag();
    std::vector<unsigned> worth;
    for (unsigned i = 0; i < 32; ++i) {
        // Every bubble gets a wave number of its own, so the drag combo never reaches three and no
        // bonus mixes into the worth.
        placeBubble(kAt, i % 40 + 1);
        const unsigned before = game()->getScore();
        cutAt(kAt);
        worth.push_back(game()->getScore() - before);
        eng::test::stepSeconds(1.1f, gameuitest::kDt);   // the cut bubble leaves
    }
    EXPECT_EQ(worth[0], 350u) << "the start bonus joins the point value at the first cut";
    EXPECT_EQ(game()->getStartBonus(), 0);
    // The bonus stays in the point value after the first cut: the tenth cut pays 10 x 100 + 250 =
    // 1250.
    for (unsigned i = 1; i < 10; ++i) EXPECT_EQ(worth[i], 100 * (i + 1) + 250) << i;
    // Without the limit the thirtieth cut would pay 30 x 100 + 250 = 3250.
    EXPECT_EQ(worth[29], 3000u);
    EXPECT_EQ(worth[31], 3000u);
}

TEST_F(CutTest, CutsOfOneWavePayTheDragComboBonusFromTheThird) {
    enter();
    clearWaves();
    countDrag();
    // The step from wave 4 to wave 5 comes at the fourth cut and starts the drag combo again at 1.
    // From the third cut of a wave on the bonus is 50 for each cut past the second, so the fourth
    // pays 100.
    const unsigned waves[] = {4, 4, 4, 5, 5, 5, 5};
    const int drags[] = {1, 2, 3, 1, 2, 3, 4};
    const int bonuses[] = {0, 0, 50, 0, 0, 50, 100};
    for (int i = 0; i < 7; ++i) {
        // Nothing waits for the cut bubble to leave, so the next one is placed 40 further along.
        // Seven cuts also stay below the first fever combo of 10.
        const eng::Point at(100 + 40.0f * i, 300);
        placeBubble(at, waves[i]);
        const unsigned before = game()->getScore();
        // Read before the cut, because the cut first raises the point value by one unit and then
        // pays the raised value.
        const int value = game()->getPointValue() + game()->getScoreUnit();
        cutAt(at);
        EXPECT_EQ(game()->getDragCombo(), drags[i]) << i;
        EXPECT_EQ(static_cast<int>(game()->getScore() - before), value + bonuses[i]) << i;
        if (bonuses[i]) {
            ASSERT_NE(game()->getComboCounter()->getBonusLabel(), nullptr);
            EXPECT_EQ(game()->getComboCounter()->getBonusLabel()->getString(), std::to_string(bonuses[i])) << i;
            EXPECT_EQ(game()->getComboCounter()->getComboLabel()->getString(), std::to_string(g_GameUILayer->getCombo()));
            EXPECT_TRUE(game()->getComboCounter()->isVisible());
        }
    }
    // The paying cuts are the third, the sixth and the seventh.
    EXPECT_EQ(played("E_DRAG_BONUS"), 3);
}

TEST_F(CutTest, TheLastCountReleasesWhatWaitsPlaysItsOwnWavesAndEveryCutEndsTheFever) {
    // The delay of 40 keeps bubbles of the state 0 wave waiting until the last count, and the gap
    // of 100 keeps further waves away. The two waves differ in speed, 3 against 2, so a bubble's
    // flight time tells which wave it came from.
    const std::string waves = R"({"position": [{"pos": [0, 0]}, {"pos": [100, -60]}, {"pos": [240, 500]}, {"pos": [380, -60]}],
      "moveTo": [{"strPos": 1, "midPos": 2, "endPos": 3}, {"strPos": 3, "midPos": 2, "endPos": 1}, {"strPos": 1, "midPos": 0, "endPos": 3}],
      "pattern": [{"idx": 0, "bubble": 3, "range": [0, 2], "speed": 3, "bubbledelay": 40, "gap": 100},
                  {"idx": 300, "bubble": 3, "range": [0, 2], "speed": 2, "bubbledelay": 0, "gap": 100}],
      "patternOrder": [{"state": 0, "pattern": [0]}, {"state": 4, "pattern": [300]}]})";
    enter(waves);
    game()->patterns().loadFromText(waves.data(), waves.size());
    game()->MakeTurnList();
    countDrag();
    while (game()->getGameTime() + game()->getExtendTime() > 5.0f) eng::test::stepFrames(1, gameuitest::kDt);
    // The loop above stops once no more than 5 seconds are left, extra time included, and that is
    // where the last count starts.
    EXPECT_TRUE(game()->isLastCount());
    EXPECT_EQ(game()->getPending(), 0) << "the waiting bubbles are all released at once";
    // Counted after the waiting bubbles were released, so the three that follow can only be the
    // last count's wave, whose delay is 0.
    const int before = static_cast<int>(game()->getBubbles().size());
    eng::test::stepSeconds(0.1f, gameuitest::kDt);
    ASSERT_EQ(static_cast<int>(game()->getBubbles().size()), before + 3);
    EXPECT_FLOAT_EQ(game()->getBubbles().back()->getFlightTime(), 2) << "the last count's own wave";

    clearWaves();
    // Set once and not renewed: the first cut has to bring the fever down to 0, and the later ones
    // must not start it again.
    game()->setFeverState(2);
    for (int i = 0; i < 3; ++i) {
        const eng::Point at(120 + 100.0f * i, 300);
        placeBubble(at, 9);
        cutAt(at);
        EXPECT_EQ(game()->GetFeverState(), 0) << i;
    }
    // All three bubbles are of wave 9, so in normal play the third cut would have paid 50.
    EXPECT_EQ(game()->getDragCombo(), 3);
    EXPECT_EQ(played("E_DRAG_BONUS"), 0) << "no drag bonus in the last count";
    // Only the growing point value is paid: 600 in all, with neither a drag bonus nor a fever
    // factor in it.
    EXPECT_EQ(game()->getScore(), 100u + 200u + 300u);
}

TEST_F(CutTest, EachCutOfTheBigBubbleFreezesTheWaveForTwoSecondsFromThatCut) {
    enter();
    clearWaves();
    countDrag();
    CUTBubble* flying = game()->InsertBubble(0, 3, eng::Point(100, 200), eng::Point(240, 500), eng::Point(380, 200), 1);
    game()->PushBubble();
    CUTBubble* big = placeBubble(kAt, 2, 1);
    // The flight gets under way first, so the position held below is one in the middle of the
    // path.
    eng::test::stepSeconds(0.2f, gameuitest::kDt);
    ASSERT_EQ(big->getBubbleType(), CUTBubble::kBig);

    touches()->touchBegan(0, eng::Point(kAt.x - 50, kAt.y));
    // A swipe of 100 is well past the 60 a big bubble needs on this screen, and it takes one of
    // the fifteen hits.
    touches()->touchMoved(0, eng::Point(kAt.x + 50, kAt.y));
    EXPECT_EQ(big->getHitsLeft(), 14);
    EXPECT_GT(game()->getFreezeStart(), 0);
    const eng::Point held = flying->getBubblePosition();
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_EQ(flying->getBubblePosition(), held) << "the wave holds still";

    // The same finger goes back without lifting, and this counts as a second cut.
    touches()->touchMoved(0, eng::Point(kAt.x - 50, kAt.y));
    EXPECT_EQ(big->getHitsLeft(), 13);
    // By now 2.5 seconds have passed since the first cut but only 1.5 since the second, so a
    // freeze counted from the first would be over.
    eng::test::stepSeconds(1.5f, gameuitest::kDt);
    EXPECT_GT(game()->getFreezeStart(), 0) << "the second cut froze it anew";
    EXPECT_EQ(flying->getBubblePosition(), held);

    // The final cut of any other bubble ends the freeze at once.
    CUTBubble* other = game()->InsertBubble(0, 30, eng::Point(400, 600), eng::Point(), eng::Point(400, 600), 2);
    game()->PushBubble();
    eng::test::stepFrames(1, gameuitest::kDt);
    // The drag over the big bubble is ended first, because cutAt presses with the same finger id.
    touches()->touchEnded(0, eng::Point(kAt.x - 50, kAt.y));
    cutAt(eng::Point(400, 600));
    EXPECT_TRUE(other->getSuccess());
    EXPECT_EQ(game()->getFreezeStart(), 0);
    eng::test::stepSeconds(0.2f, gameuitest::kDt);
    EXPECT_NE(flying->getBubblePosition(), held) << "the wave flies on";

    // Fifteen cuts in all end the big bubble; the first move of a drag after it needs no wait.
    for (int i = 0; big->getHitsLeft() > 0 && i < 20; ++i) {
        // Thirteen hits are left at the start of the loop, and each pass is a new press and one
        // long move. The bound of 20 ends the loop if the hits stop counting down.
        touches()->touchBegan(0, eng::Point(kAt.x - 50, kAt.y));
        touches()->touchMoved(0, eng::Point(kAt.x + 50, kAt.y));
        touches()->touchEnded(0, eng::Point(kAt.x + 50, kAt.y));
    }
    EXPECT_TRUE(big->getSuccess());
    // The last hit of the big bubble ends its freeze instead of starting another.
    EXPECT_EQ(game()->getFreezeStart(), 0);
}

TEST_F(CutTest, TheHelpPageOpensOnceAfterFiveSecondsWithoutADrag) {
    // The game played before and not marked: the HUD has no page, and the round does not wait.
    enter();
    // This has to follow enter, because the start of the round marks the tutorial to be shown
    // again and would undo it.
    g_Setting.setHideTutorialWhenNextPlay(cuttest::kCutGame);
    eng::test::stepSeconds(5.5f, gameuitest::kDt);
    EXPECT_FALSE(game()->IsHelpTutorialShow());
    EXPECT_TRUE(game()->isHelpDone());
    EXPECT_LT(game()->getGameTime(), 55);

    // The help is done once per round, so the second half needs a whole new one.
    restart();
    enter();   // the round start has marked the tutorial to be shown again: the page is there
    eng::test::stepSeconds(4.8f, gameuitest::kDt);
    EXPECT_FALSE(game()->IsHelpTutorialShow());
    // 4.8 + 0.4 = 5.2 seconds puts the two checks on either side of the five-second limit.
    eng::test::stepSeconds(0.4f, gameuitest::kDt);
    ASSERT_TRUE(game()->IsHelpTutorialShow());
    const float clock = game()->getGameTime();
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_EQ(game()->getGameTime(), clock) << "the round waits on the page";

    for (int page = 0; page < 2; ++page) {   // the first touch turns the page, the second closes it
        touches()->touchBegan(0, kAt);
        touches()->touchEnded(0, kAt);
        eng::test::stepFrames(2, gameuitest::kDt);   // a touch is taken up a hundredth later
    }
    EXPECT_FALSE(game()->IsHelpTutorialShow());
    EXPECT_TRUE(game()->isHelpDone());
    eng::test::stepSeconds(6.0f, gameuitest::kDt);
    EXPECT_LT(game()->getGameTime(), clock - 5) << "the round goes on";
    EXPECT_FALSE(game()->IsHelpTutorialShow()) << "once per round";
}

TEST_F(CutTest, TouchesOfSeveralFingersAreNotPlayedAndACancelledTouchDrains) {
    enter();
    clearWaves();
    TouchTrailLayer* trail = game()->getTouchLayer();
    eng::Director::getInstance()->setMultiTouch(true);
    const int ids[2] = {0, 1};
    const float xs[2] = {100, 300}, ys[2] = {300, 300};
    // Both fingers arrive in one call, which needs multi-touch switched on. It is switched off
    // again before the single-finger part.
    touches()->touchesBegan(2, ids, xs, ys);
    EXPECT_EQ(trail->getBladeCount(), 0u) << "a set of two ids is not handled";
    const int idsUp[2] = {0, 1};
    touches()->touchesEnded(2, idsUp, xs, ys);
    eng::Director::getInstance()->setMultiTouch(false);

    // Blades are looked up by finger id, and an id other than 0 shows that the id is not taken for
    // an index.
    touches()->touchBegan(3, kAt);
    ASSERT_EQ(trail->getBladeCount(), 1u);
    CCBlade* blade = trail->getBlade(3);
    // Held by the test because the trail layer drops the blade at the cancel and the blade then
    // leaves its parent, yet both states are read afterwards.
    blade->retain();
    touches()->touchMoved(3, eng::Point(kAt.x + 80, kAt.y));
    touches()->touchCancelled(3, eng::Point(kAt.x + 80, kAt.y));
    EXPECT_EQ(trail->getBladeCount(), 0u);
    EXPECT_TRUE(blade->isFinishing());
    eng::test::stepSeconds(0.5f, gameuitest::kDt);
    EXPECT_EQ(blade->getParent(), nullptr) << "the cancelled trail drained away";
    blade->release();
}

} // namespace

namespace {

// The wave file is read from the archive behind the ready screen, not in the entry frame, and is
// in by the time the round plays; waves given before that read are not replaced by it.
TEST_F(CutTest, TheWaveFileIsReadBehindTheReadyScreenAndIsInWhenTheRoundPlays) {
    // The scene is built by hand here because enter would load waves itself, and the point is that
    // they come from the archive. The archive is opened before the scene so that its member is
    // there when the round reads it.
    eng::test::openArchive({{"cutting_pattern.json", cuttest::smallWaves()}});
    m_scene = CUTScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(game()->patterns().isLoaded()) << "the entry frame read the wave file";
    for (int i = 0; i < 300 && game()->getGameState() != kCUTPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    ASSERT_EQ(game()->getGameState(), kCUTPlaying);
    EXPECT_EQ(game()->patterns().waveCount(0), 2u);
    EXPECT_EQ(game()->patterns().waveCount(CUTBubblePatternMaker::kLastCountState), 1u);

    // Given waves (one wave in state 0) stay although the archive holds two.
    restart();
    eng::test::openArchive({{"cutting_pattern.json", cuttest::smallWaves()}});
    const std::string one = R"({"position": [{"pos": [0, 0]}, {"pos": [100, -60]}],
      "moveTo": [{"strPos": 0, "midPos": 0, "endPos": 1}],
      "pattern": [{"idx": 0, "bubble": 1, "range": [0, 0], "speed": 3, "gap": 1.0}],
      "patternOrder": [{"state": 0, "pattern": [0]}]})";
    // enter hands over its waves after the first frame, ahead of the read behind the ready screen.
    // One wave against the archive's two shows which of them the round kept.
    enter(one);
    ASSERT_EQ(game()->getGameState(), kCUTPlaying);
    EXPECT_EQ(game()->patterns().waveCount(0), 1u);
    eng::test::openArchive({});
}

// What a scripted player reads off the round is named only when the host asks, never by the
// round's frames.
TEST_F(CutTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    // The round has to be playing first, since enter steps through its opening frames and it is
    // the frames of play that must name nothing.
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"cut_open", "cut_big", "cut_poo", "cut_done", "cut_waiting"}));
}

} // namespace

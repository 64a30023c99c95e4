// The river-crossing board and cats in the real scene: the layout and the wrap ring of both ways,
// a fever change, the hit box, carry-offs, a miss during a jump, the far bank and the hint.
#include "tests/crosszunk/CrossFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"

#include <gtest/gtest.h>

namespace {

using crtest::CrossTest;
using crtest::touchAt;

// The combo, reached through a member pointer (the tests set up a state play reaches only
// after a long round).
struct ComboPeek : CRGameLayer {
    // Naming the member through the derived struct is what allows access to it if it is protected.
    // The resulting pointer has the base type cPatternGameLayer, so it applies to an ordinary
    // CRGameLayer and no ComboPeek object is needed.
    static int cPatternGameLayer::*combo() { return &ComboPeek::m_combo; }
};

// The jump itself takes 6 frames (0.1 * 60), which leaves 2 spare. Steps taken with fewer frames
// could be checked before the landing.
constexpr int kSteps = 8;   // frames of a 0.1 s jump at 60 frames a second, with a margin

TEST_F(CrossTest, TheLayoutReadsEachLineByItsRule) {
    // create() stops two frames after the scene starts, before play moves the logs, so exact
    // positions can be compared. The pitch of 157 is a log width of 137 plus the file's gap of 20.
    ASSERT_TRUE(create());
    // Line 1, way 0: entries 0 1 2 3; line 2, way 1: entries 3 2 1 0, then position 4.
    EXPECT_EQ(xs(0), (std::vector<float>{60, 217, 374, 531}));
    EXPECT_EQ(colours(0), (std::vector<int>{0, 1, 2, 0}));
    // Entries 3 2 1 0 of the pattern 0 1 2 0 1 2 read as 0 2 1 0.
    EXPECT_EQ(colours(1), (std::vector<int>{0, 2, 1, 0}));
    EXPECT_EQ(game()->getLinePos(0), 4);
    EXPECT_EQ(game()->getLinePos(1), 4);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(game()->button(0, line)->getPosition().y, 460 - 100 * line);
    EXPECT_EQ(game()->button(0, 0)->getLastSequence(), 0) << "red_idle";

    // Line 1 with way 1 steps back from entry 0: entries 0, 5, 4, 3.
    ASSERT_TRUE(create("{\"Cross\": [" + crtest::pattern(0, 1, 1) + ", " + crtest::pattern(1, 1, 0) + ", " +
                       crtest::pattern(2, 0, 1) + ", " + crtest::pattern(3, 1, 0) + "]}"));
    EXPECT_EQ(colours(0), (std::vector<int>{0, 2, 1, 0}));
    EXPECT_EQ(game()->getLinePos(0), 2);
}

TEST_F(CrossTest, LogsLeaveAndComeBackAsARingBothWays) {
    ASSERT_TRUE(enter());
    game()->setLinePos(0, 0);
    game()->setLinePos(1, 3);
    for (int line = 0; line < 2; ++line)
        for (int s = 0; s < 4; ++s) game()->SetTypeImagePosition(s, line);
    game()->setLinePos(1, 4);

    // Rightward line 2: slot 3 leaves on the 9th frame (531 + 27 >= 558) and comes back left of
    // slot 0, which has already moved this frame, with entry 4.
    for (int f = 0; f < 9; ++f) game()->MoveButton();
    EXPECT_FLOAT_EQ(game()->button(3, 1)->getPosition().x, 87 - 157);
    EXPECT_EQ(game()->button(3, 1)->GetButtonType(), 1);
    // The file's speed is 3.7, but the fraction is dropped: 9 frames move the log 27 pixels, not
    // 33.3.
    EXPECT_FLOAT_EQ(game()->button(0, 0)->getPosition().x, 60 - 27) << "3 whole pixels a frame";

    // Leftward line 1: slot 0 leaves on the 46th frame and comes back right of slot 3, which has
    // not moved yet this frame, with entry 4, then entry 5, then entry 0 again.
    for (int f = 9; f < 46; ++f) game()->MoveButton();
    // After 45 frames slot 0 is at -75 and still in the line; the next step to -78 takes it out.
    // Slot 3 is then at 531 - 135 = 396, so slot 0 returns at 553.
    EXPECT_FLOAT_EQ(game()->button(0, 0)->getPosition().x, 531 - 3 * 45 + 157);
    EXPECT_EQ(game()->button(0, 0)->GetButtonType(), 1);
    // The next log is 157 pixels behind, which is 52.3 frames at 3 pixels, so 53 frames are enough
    // to bring it over the edge.
    for (int f = 46; f < 46 + 53; ++f) game()->MoveButton();
    EXPECT_EQ(game()->button(1, 0)->GetButtonType(), 2);
    for (int f = 0; f < 53; ++f) game()->MoveButton();
    // The position has run past entry 5 and started again at entry 0. Slot 2 held colour 2 before,
    // so the 0 proves that it was read anew.
    EXPECT_EQ(game()->button(2, 0)->GetButtonType(), 0);
}

TEST_F(CrossTest, AFeverChangeTurnsTheWaysAtOnceWithoutMovingALog) {
    ASSERT_TRUE(enter());
    const std::vector<float> before = xs(0);
    EXPECT_EQ(game()->button(0, 0)->GetWay(), 0);
    // No frame runs between the two readings of x, so a difference could only come from the fever
    // change itself.
    game()->setFeverState(1);
    EXPECT_EQ(xs(0), before);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(game()->button(s, 0)->GetWay(), 1);
        EXPECT_EQ(game()->button(s, 1)->GetWay(), 0);
    }
    EXPECT_EQ(game()->getCurPattern()->m_fever, 1);
}

TEST_F(CrossTest, TheActiveColourTakesALargerBoxEdgesIncluded) {
    ASSERT_TRUE(create());
    CRButton* log = game()->button(0, 0);
    log->setPosition(eng::Point(100, 460));
    log->SetButtonType(1);
    // The points fit a box 137 wide and 80 high, centred 20 below the log's position, here at
    // (100, 440). For the cat's colour it grows 1.5 times: 68.5 * 1.5 = 102.75 gives x from -2.75
    // to 202.75, and 40 * 1.5 = 60 gives y from 380 to 500. The edge values are exact in float, so
    // they can be tested without a tolerance.
    const struct {
        float x, y;
        bool other, active;
    } cases[] = {{31.5f, 400, true, true},     {168.5f, 480, true, true}, {31.4f, 440, false, true},
                 {-2.75f, 380, false, true},   {202.75f, 500, false, true}, {-2.8f, 440, false, false},
                 {100, 379.9f, false, false}, {100, 500.1f, false, false}};
    for (const auto& c : cases) {
        // The log has colour 1. With 0 as the first argument the second one, the bank cat's
        // colour, decides, so the matching third argument must not enlarge the box. With 2 the
        // third decides.
        EXPECT_EQ(log->IsTouchIn(eng::Point(c.x, c.y), 0, 0, 1), c.other) << c.x << "," << c.y;
        EXPECT_EQ(log->IsTouchIn(eng::Point(c.x, c.y), 0, 1, 0), c.active) << c.x << "," << c.y << " bank cat's colour";
        EXPECT_EQ(log->IsTouchIn(eng::Point(c.x, c.y), 2, 0, 1), c.active) << c.x << "," << c.y << " riding cat's colour";
    }
}

TEST_F(CrossTest, AWrongLogCostsNothingWithoutACombo) {
    ASSERT_TRUE(enter());
    // Adding 1 modulo 3 gives another of the three colours: 2 becomes 0.
    const int wrong = (jumper() + 1) % 3;
    const int slot = slotOf(0, wrong);
    ASSERT_GE(slot, 0);
    // The centre of the wrong log is about 157 from its neighbours, outside the 102.75 reach of a
    // log in the cat's colour, so the tap cannot count as a right one.
    touchAt(game()->button(slot, 0)->getPosition());
    EXPECT_EQ(game()->getCurLine(), 0);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_FALSE(game()->isTouchLocked());
}

TEST_F(CrossTest, ACatCarriedOffWithAComboIsAMissAndWithoutOneIsLostSilently) {
    for (const bool withCombo : {true, false}) {
        if (!withCombo) {   // a fresh round
            // The test framework runs these once per test, so the second case calls them itself to
            // drop the first scene and its pending miss.
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(enter());
        ASSERT_TRUE(stepRight());
        eng::test::stepFrames(kSteps, gameuitest::kDt);
        ASSERT_TRUE(game()->isCatOnLog());
        ASSERT_EQ(game()->getCombo(), 1);
        // The call binds tighter than the member-pointer operator, so this sets the combo of the
        // running game to 0. A step has just raised it to 1.
        if (!withCombo) game()->*ComboPeek::combo() = 0;
        // Only the difference is checked later, so sounds counted in the earlier case do not
        // matter.
        const int missesBefore = played("E_MISS");
        CRButton* log = game()->button(game()->getStandSlot(), 0);
        // One move of 3 pixels to the left takes the log from -76 to -79, past the edge, with the
        // cat on it.
        log->setPosition(eng::Point(-76, log->getPosition().y));
        game()->MoveButton();
        EXPECT_EQ(game()->getCurLine(), 0) << withCombo;
        EXPECT_FALSE(game()->isCatOnLog()) << withCombo;
        EXPECT_EQ(game()->getCombo(), 0) << withCombo;
        EXPECT_EQ(played("E_MISS") - missesBefore, withCombo ? 1 : 0);
        EXPECT_EQ(game()->isRidingMissPending(), withCombo);
        EXPECT_EQ(game()->ridingCat()->isVisible(), withCombo) << "the miss sequence plays; a silent loss hides the cat";
        EXPECT_EQ(game()->getActiveCatType(), game()->bankCat()->GetCatType());
        // This must hold in both cases, so the waiting cat is free to jump even while the miss of
        // the lost one is still pending.
        EXPECT_TRUE(stepRight()) << "the waiting cat can jump";
    }
}

TEST_F(CrossTest, ALandingCutShortByAMissIsIgnored) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(stepRight());
    // The line advances at the tap, before a frame has run, while the cat counts as on the log
    // only after landing. The second tap below falls between the two.
    ASSERT_EQ(game()->getCurLine(), 1);
    const int wrong = (jumper() + 1) % 3;
    const int slot = slotOf(1, wrong);
    ASSERT_GE(slot, 0);
    touchAt(game()->button(slot, 1)->getPosition());   // within the jump, with combo 1
    EXPECT_EQ(game()->getCurLine(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
    eng::test::stepFrames(kSteps, gameuitest::kDt);   // the jump lands late
    // The landing of the cancelled jump must not put a cat on a log while the current line is
    // already back at 0.
    EXPECT_FALSE(game()->isCatOnLog());
    EXPECT_EQ(game()->getCurLine(), 0);
    // One more second of frames catches anything that would still put the cat on the log later.
    eng::test::stepFrames(60, gameuitest::kDt);
    EXPECT_FALSE(game()->isCatOnLog());
    EXPECT_TRUE(stepRight());
    EXPECT_EQ(game()->getCurLine(), 1);
}

TEST_F(CrossTest, AWrongTapOnTheBankWithAComboLocksTouchesUntilTheMissEnds) {
    ASSERT_TRUE(enter());
    // Across once, so there is a combo and the cat waits again.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(stepRight());
        eng::test::stepFrames(kSteps, gameuitest::kDt);
    }
    eng::test::stepFrames(kSteps, gameuitest::kDt);   // the far-bank cat takes its place
    ASSERT_EQ(game()->getCurLine(), 0);
    ASSERT_EQ(game()->getCrossedCount(), 1);
    EXPECT_TRUE(game()->flyCat(0)->isVisible());
    // Read before the miss, because the queue moves when the miss ends and this cat then becomes
    // the bank cat.
    const int next = game()->nextCat()->GetCatType();
    const int slot = slotOf(0, (jumper() + 1) % 3);
    ASSERT_GE(slot, 0);
    touchAt(game()->button(slot, 0)->getPosition());
    EXPECT_TRUE(game()->isTouchLocked());
    EXPECT_EQ(game()->bankCat()->getLastSequence(), CRCat::missSequence(game()->bankCat()->GetCatType()));
    EXPECT_EQ(game()->getCombo(), 0);
    // The limit of 120 frames, 2 seconds, turns a lock that is never lifted into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 120 && game()->isTouchLocked(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(game()->isTouchLocked());
    EXPECT_EQ(game()->bankCat()->GetCatType(), next) << "the queue moved on";
}

TEST_F(CrossTest, TheEighthCatStillsTheBoardForThreeMore) {
    ASSERT_TRUE(enter());
    int crossings = 0;
    for (int guard = 0; guard < 400 && crossings < 8; ++guard) {
        // Read before the tap, since the tap itself changes the current line.
        const bool last = game()->getCurLine() == 3;
        if (stepRight()) {
            eng::test::stepFrames(kSteps + 4, gameuitest::kDt);
            if (last) ++crossings;
        } else {
            // No log of the cat's colour is on the line now; a frame of movement may bring one in.
            eng::test::stepFrames(1, gameuitest::kDt);
        }
    }
    ASSERT_EQ(crossings, 8);
    EXPECT_EQ(played("V_BONUS"), 1);
    EXPECT_TRUE(game()->isStaticBoard());
    EXPECT_EQ(game()->getCrossedCount(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(game()->flyCat(i)->getLastSequence(), CRFlyCat::flySequence(game()->flyCat(i)->GetCatType()));
    for (int line = 0; line < 4; ++line) {
        // The static pitch is 177, 20 more than in the moving layout. The lines lie alike here,
        // whatever way they ran before.
        EXPECT_EQ(xs(line), (std::vector<float>{60, 237, 414, 591}));
        EXPECT_EQ(colours(line), (std::vector<int>{0, 1, 2, 0}));
    }
    eng::test::stepFrames(30, gameuitest::kDt);
    EXPECT_EQ(xs(0), (std::vector<float>{60, 237, 414, 591})) << "the static board stands still";
    for (int cat = 0; cat < 3; ++cat) {
        for (int line = 0; line < 4; ++line) {
            // The board stands still, so waiting would bring no new colour. None is needed, as 0 1
            // 2 0 offers each of the three colours on every line.
            ASSERT_TRUE(stepRight());
            eng::test::stepFrames(kSteps, gameuitest::kDt);
        }
        // Still static after the first and second cat, moving again once the third has crossed.
        EXPECT_EQ(game()->isStaticBoard(), cat < 2);
    }
    EXPECT_EQ(game()->getCrossedCount(), 0) << "cats over the static board leave at the bottom";
    eng::test::stepFrames(2, gameuitest::kDt);
    EXPECT_NE(xs(0), (std::vector<float>{60, 237, 414, 591})) << "the logs move again";
}

// The far-bank row is hidden until a cat crosses: its cats are made behind the ready screen, not
// in the entry frame, and a first use before the fill reaches a cat makes it (and those before it).
TEST_F(CrossTest, TheFarBankRowIsMadeBehindTheReadyScreen) {
    ASSERT_TRUE(create());
    auto made = [this] {
        int n = 0;
        // builtFlyCat only looks and gives null for a cat not yet made. flyCat would make the cat
        // and spoil the count.
        for (int i = 0; i < CRGameLayer::kFlyCats; ++i) n += game()->builtFlyCat(i) ? 1 : 0;
        return n;
    };
    // Two frames have run, so the fill may have made two frames' worth of cats at most.
    EXPECT_LE(made(), 2 * cPoolFill::kItemsPerFrame) << "the entry made the whole row";
    ASSERT_EQ(game()->builtFlyCat(6), nullptr);
    CRFlyCat* sixth = game()->flyCat(6);
    ASSERT_NE(sixth, nullptr);
    // Indexes 0 to 6 make seven cats.
    EXPECT_EQ(made(), 7) << "the cats before it too, in their order";
    EXPECT_FALSE(sixth->isVisible());
    EXPECT_EQ(sixth->getPosition(), CRGameLayer::flyCatHome(6));
    EXPECT_EQ(sixth->getParent(), game());
    // The wait is written out because enter() would create a new scene and lose the row built so
    // far.
    for (int i = 0; i < 300 && game()->getGameState() != CR_GAME_STATE_PLAY; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    ASSERT_EQ(game()->getGameState(), CR_GAME_STATE_PLAY);
    EXPECT_EQ(made(), CRGameLayer::kFlyCats) << "the row is whole before play";
    for (int i = 0; i < CRGameLayer::kFlyCats; ++i) {
        EXPECT_FALSE(game()->builtFlyCat(i)->isVisible()) << i;
        EXPECT_EQ(game()->builtFlyCat(i)->getPosition(), CRGameLayer::flyCatHome(i)) << i;
    }
    // The first crossing shows the first cat of the row.
    for (int guard = 0; guard < 400 && !game()->builtFlyCat(0)->isVisible(); ++guard) {
        if (stepRight()) eng::test::stepFrames(kSteps + 4, gameuitest::kDt);
        else eng::test::stepFrames(1, gameuitest::kDt);
    }
    EXPECT_TRUE(game()->builtFlyCat(0)->isVisible());
    EXPECT_FALSE(game()->builtFlyCat(1)->isVisible());
}

// The sound table is looked up behind the item offer, not in the entry frame; ready and go still
// sound, and a sound asked for earlier looks the table up first.
TEST_F(CrossTest, TheSoundsAreLookedUpAfterTheEntryFrame) {
    // The scene is started by hand, as create() runs two frames and the state after the first one
    // is wanted.
    m_dir.write("test/CrossZunk_Pattern.json", crtest::smallPatterns());
    m_scene = CRScene::create();
    ASSERT_NE(m_scene, nullptr);
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(game()->areSoundsLoaded()) << "the entry frame looked the sounds up";
    game()->playSound(cPatternGameLayer::kSndMiss, 1);
    EXPECT_TRUE(game()->areSoundsLoaded());
    EXPECT_EQ(played("E_MISS"), 1) << "a sound before the lookup plays from the round's table";
    for (int i = 0; i < 300 && game()->getGameState() != CR_GAME_STATE_PLAY; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    // The early lookup must neither swallow the ready sound nor make it play twice.
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
}

TEST_F(CrossTest, TheSoundTableIsLookedUpTwoFramesAfterTheEntry) {
    m_dir.write("test/CrossZunk_Pattern.json", crtest::smallPatterns());
    m_scene = CRScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(game()->areSoundsLoaded());
    // Together with the first frame this makes five, some room beyond the two in the test's name.
    // No sound is played here, so the lookup has to come from the frames alone.
    eng::test::stepFrames(4, gameuitest::kDt);
    EXPECT_TRUE(game()->areSoundsLoaded()) << "looked up without a sound asking for it";
}

TEST_F(CrossTest, TheHintComesAfterItsDelayAndGoesWithAStepOrAMiss) {
    ASSERT_TRUE(enter());
    EXPECT_FLOAT_EQ(game()->getHintDelay(), 4.0f);
    eng::test::stepFrames(200, gameuitest::kDt);   // 3.3 s
    EXPECT_FALSE(game()->isHintShown());
    // 250 frames are 4.17 s, just over the delay of 4.0.
    eng::test::stepFrames(50, gameuitest::kDt);
    ASSERT_TRUE(game()->isHintShown());
    EXPECT_EQ(played("E_Hint"), 1);
    const int colour = game()->getHintType();
    EXPECT_EQ(colour, game()->bankCat()->GetCatType());
    const int slot = slotOf(0, colour);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(game()->button(slot, 0)->getLastSequence(), CRButton::hintSequence(colour));

    ASSERT_TRUE(stepRight());
    EXPECT_FALSE(game()->isHintShown());
    EXPECT_EQ(game()->button(slot, 0)->getLastSequence() == CRButton::hintSequence(colour), false);
    // No frame has run since the tap, so the timer was restarted by the step itself.
    EXPECT_LT(game()->getHintTimer(), 0.1f) << "a step restarts the delay";

    eng::test::stepFrames(250, gameuitest::kDt);
    ASSERT_TRUE(game()->isHintShown());
    // Kept before the miss, because the checks below need the colour the hint had while it was
    // shown.
    const int hinted = game()->getHintType();
    game()->MissNoCount();
    EXPECT_FALSE(game()->isHintShown());
    for (int line = 0; line < 4; ++line)
        for (int s = 0; s < 4; ++s)
            if (game()->button(s, line)->GetButtonType() == hinted) {
                EXPECT_NE(game()->button(s, line)->getLastSequence(), CRButton::hintSequence(hinted));
            }
    // One for each time the hint appeared; hiding it adds no sound.
    EXPECT_EQ(played("E_Hint"), 2);
}

TEST_F(CrossTest, AStepScoresAtTheLogAndTheDumpShowsColours) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(stepRight());
    // The first step at fever level 0 gives the score_unit of 10 from the fixture's balance row,
    // already at the tap.
    EXPECT_EQ(game()->getScore(), 10u);
    EXPECT_TRUE(game()->scoreLabel()->isVisible());
    EXPECT_EQ(played("Pang-01"), 1);
    const std::string dump = m_scene->dump();
    EXPECT_NE(dump.find("CRButton"), std::string::npos);
    // Colour 0 is red, and the pattern puts it on the lines at the start, so the dump has a red
    // log to show.
    EXPECT_NE(dump.find("colour=red"), std::string::npos);
}

TEST_F(CrossTest, TheGameItemStartsOnTheStaticBoard) {
    // The item has to be in the account before the round is entered, since the board is expected
    // to be static as soon as play begins.
    g_Account.addItemEffectList(CRGameLayer::kGameItem);
    ASSERT_TRUE(enter());
    EXPECT_TRUE(game()->isStaticBoard());
    EXPECT_EQ(xs(2), (std::vector<float>{60, 237, 414, 591}));
}

// The logs the cat may take are named for a scripted player only when the host asks, never by
// the round's frames.
TEST_F(CrossTest, FramesOfPlayNameNoLogForTheHostUntilItAsksOnce) {
    CRGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Reset after entering, so that only calls made during the 60 frames are counted.
    eng::HostAim::resetCalls();
    eng::test::stepFrames(60, gameuitest::kDt);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"cr_target", "cr_log", "cr_bank_cat", "cr_riding_cat", "cr_next_cat",
                                              "cr_far_cat", "cr_catcount"}),
              0)
        << "a frame named a log or a cat";
    EXPECT_EQ(eng::HostAim::calls("CRScene"), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(eng::HostAim::calls("CRScene"), 1);
    const std::vector<int> line = colours(g->getCurLine());
    // The number of targets depends on the cat: with 0 1 2 0 on the line, a cat of colour 0 has
    // two and a cat of colour 1 has one.
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"cr_target"}), std::count(line.begin(), line.end(), jumper()));
    EXPECT_EQ(g->bankCat()->getName(), "cr_bank_cat");
}

} // namespace

// The escape board, drag, solve and hint in the real scene.
#include "tests/escape/EscapeFixture.h"

#include "Classes/GameUI/cScoreFont.h"
#include "host/native/Classes/games/escape/ESSolver.h"
#include "tests/support/HostAimProbe.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

using estest::EscapeTest;
using estest::puzzle;

int effects(const std::string& name) {
    int n = 0;
    for (const auto& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(name) != std::string::npos) ++n;
    return n;
}

// One file of four levels whose level-0 and level-1 puzzles are the given cells.
std::string smallOnly(const std::vector<int>& cells, int minimum = 2) {
    return estest::file({puzzle(0, cells, minimum), puzzle(1, cells, minimum), puzzle(2, estest::largeCells(), 2),
                         puzzle(3, estest::largeCells(), 2)});
}
std::string largeOnly(const std::vector<int>& cells, int minimum = 2) {
    return estest::file({puzzle(0, estest::smallCells(), 2), puzzle(1, estest::smallCells(), 2), puzzle(2, cells, minimum),
                         puzzle(3, cells, minimum)});
}

class EscapeRound : public EscapeTest {
protected:
    // Plays the current puzzle's shortest solution with drags, then the red block's drag out,
    // and lets the next puzzle slide in.
    void solveCurrent() {
        std::vector<ESIndex> cells;
        for (ESBlock* b : game()->blocks()) cells.push_back(ESIndex{b->GetBlockType(), b->GetWidthIndex(), b->GetHeightIndex()});
        const int n = ESGameLayer::boardSide(game()->GetFeverState());
        const float pitch = n == 4 ? 110.0f : 88.0f;
        std::vector<ESMove> moves;
        ASSERT_TRUE(essolver::solve(cells, n, moves));
        for (const ESMove& m : moves) {
            ESBlock* b = game()->blocks()[static_cast<size_t>(m.block)];
            const float d = pitch * static_cast<float>(m.cells);
            drag(middle(b), b->GetWide() ? d : 0, b->GetWide() ? 0 : -d);
            eng::test::stepFrames(12, gameuitest::kDt);
        }
        drag(middle(blockOfType(ESBlock::kRed)), 40, 0);
        eng::test::stepFrames(40, gameuitest::kDt);
    }
};

TEST_F(EscapeRound, TheBoardMapsPointsToCellsAndLaysThePuzzleOut) {
    ASSERT_TRUE(create());
    EXPECT_EQ(game()->cell4(1, 2)->getPosition(), eng::Point(293, 429));
    EXPECT_EQ(game()->cell5(4, 4)->getPosition(), eng::Point(416, 195));
    EXPECT_FALSE(game()->cell4(0, 0)->isVisible());
    // A shared edge belongs to the earlier cell; outside the board is (0, 0).
    EXPECT_EQ(game()->GetMapIndex(eng::Point(128, 539)), eng::Point(0, 0));
    EXPECT_EQ(game()->GetMapIndex(eng::Point(129, 539)), eng::Point(0, 1));
    EXPECT_EQ(game()->GetMapIndex(eng::Point(300, 320)), eng::Point(2, 2));
    EXPECT_EQ(game()->GetMapIndex(eng::Point(470, 100)), eng::Point(0, 0));

    ASSERT_EQ(game()->blocks().size(), 2u);
    ESBlock* red = blockOfType(ESBlock::kRed);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->getPosition(), eng::Point(73, 429));
    EXPECT_EQ(red->GetIndex(), eng::Point(1, 0));
    EXPECT_EQ(red->GetCCBI(), "game_ccb/escape_redblock_4x4.ccbi");
    EXPECT_EQ(red->getContentSize(), eng::Size(220, 110));
    ESBlock* post = blockOfType(ESBlock::kTall2);
    EXPECT_EQ(post->GetAni(), ESBlock::kAniTall);
    EXPECT_FALSE(post->GetWide());
    EXPECT_EQ(game()->getRedLineIndex(), 1);
    EXPECT_NE(post->getName(), "es_down_220") << "the round names no move itself";
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(post->getName(), "es_down_220") << "the host's ask names the next move of the shortest way";
}


TEST_F(EscapeRound, DragsStopAtNeighboursAndWallsWithoutClickOrAnimation) {
    ASSERT_TRUE(enter());
    ESBlock* red = blockOfType(ESBlock::kRed);
    ESBlock* post = blockOfType(ESBlock::kTall2);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    // The red block meets the post at column 2: each step puts it back on its cell.
    drag(middle(red), 60, 0, false);
    EXPECT_EQ(red->getPosition(), eng::Point(73, 429));
    EXPECT_EQ(game()->getSolvedCount(), 0);
    EXPECT_EQ(effects("E_CHANGE_CLICK_01"), 0);
    EXPECT_EQ(red->GetAni(), ESBlock::kAniWide);
    estest::touches()->touchEnded(0, middle(red));
    EXPECT_EQ(game()->getMoveCount(), 0);
    // The post at row 0 pushed up stays on row 0.
    eng::test::stepFrames(15, gameuitest::kDt);
    drag(middle(post), 0, 50, false);
    EXPECT_EQ(post->GetFirBlockPos(), eng::Point(293, 539));
    EXPECT_EQ(effects("E_CHANGE_CLICK_01"), 0);
    EXPECT_EQ(post->GetAni(), ESBlock::kAniTall);
    // Travel back down moves it again, with the click and the "down" animation, clamped to 100
    // a step.
    estest::touches()->touchMoved(0, middle(post) + eng::Point(0, -250));
    EXPECT_EQ(post->GetFirBlockPos(), eng::Point(293, 439));
    EXPECT_EQ(effects("E_CHANGE_CLICK_01"), 1);
    EXPECT_EQ(post->GetAni(), ESBlock::kAniDown);
    EXPECT_TRUE(game()->isMoveDown());
    estest::touches()->touchMoved(0, middle(post) + eng::Point(0, -500));
    EXPECT_EQ(post->GetFirBlockPos(), eng::Point(293, 339));
    estest::touches()->touchMoved(0, middle(post) + eng::Point(0, -750));
    EXPECT_EQ(post->GetFirBlockPos(), eng::Point(293, 319)) << "the floor: rows 0 to 2 for a two-cell block";
    estest::touches()->touchEnded(0, middle(post));
    EXPECT_EQ(game()->getMoveCount(), 1);
}

TEST_F(EscapeRound, TheReleaseCountsTheMoveBeforeTheNudgeThenSettles) {
    struct Case {
        bool large;
        float dx;
        int col;        // the cell it settles in
        int moves;
    };
    // A horizontal block in the bottom row, free to the right.
    const std::vector<int> small = {0, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    const std::vector<int> large = {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    for (const Case& c : std::vector<Case>{{false, 40, 1, 0}, {false, 20, 0, 0}, {false, 70, 1, 1}, {true, 20, 1, 0}}) {
        ASSERT_TRUE(enter(c.large ? largeOnly(large) : smallOnly(small)));
        if (c.large) {
            // Level 2 plays the large board: the puzzle there is laid out again.
            game()->setFeverState(2);
            game()->setCurPattern(game()->patterns().GetPattern(2));
            game()->LoadPatternData();
        }
        ESBlock* b = blockOfType(ESBlock::kWide2);
        ASSERT_TRUE(b);
        const eng::Point home = b->GetFirBlockPos();
        drag(middle(b), c.dx, 0);
        EXPECT_EQ(game()->getMoveCount(), c.moves) << c.dx;
        EXPECT_EQ(b->GetHeightIndex(), c.col) << c.dx;
        eng::test::stepFrames(10, gameuitest::kDt);
        const float pitch = c.large ? 88.0f : 110.0f;
        EXPECT_EQ(b->getPosition(), home + eng::Point(pitch * static_cast<float>(c.col), 0)) << c.dx;
        EXPECT_EQ(b->GetFirBlockPos(), b->getPosition());
    }
}

TEST_F(EscapeRound, ACancelledTouchEndsTheDragAsAReleaseDoes) {
    ASSERT_TRUE(enter());
    ESBlock* post = blockOfType(ESBlock::kTall2);
    estest::touches()->touchBegan(0, middle(post));
    estest::touches()->touchMoved(0, middle(post) + eng::Point(0, -80));
    EXPECT_TRUE(game()->isDragging());
    estest::touches()->touchCancelled(0, middle(post) + eng::Point(0, -80));
    EXPECT_FALSE(game()->isDragging());
    EXPECT_EQ(game()->getMoveCount(), 1);
    EXPECT_EQ(post->GetIndex(), eng::Point(1, 2)) << "80 down and the 30 of the nudge: the next row";
}

TEST_F(EscapeRound, ASolveSlidesOutPaysTheBonusAndTheNextPuzzleSlidesIn) {
    ASSERT_TRUE(enter());
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    ESBlock* post = blockOfType(ESBlock::kTall2);
    drag(middle(post), 0, -220);
    eng::test::stepFrames(10, gameuitest::kDt);
    EXPECT_EQ(game()->getMoveCount(), 1);
    ESBlock* red = blockOfType(ESBlock::kRed);
    EXPECT_NE(red->getName(), "es_exit") << "the round searches no way out itself";
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(red->getName(), "es_exit");
    // Any finger travel on the red block with its way clear slides it out fast.
    drag(middle(red), 0, 1);
    EXPECT_TRUE(game()->isSliding());
    EXPECT_EQ(red->GetAni(), ESBlock::kAniTurbo);
    EXPECT_EQ(game()->getSolvedCount(), 1);
    EXPECT_EQ(game()->getMoveCount(), 0);
    // 1 move against "Minimum" 2 at level 0: bonus value 1; the round's first step is
    // "score_start" at multiplier 1.
    EXPECT_EQ(game()->getBonusScore(), 11);
    EXPECT_EQ(game()->getScore(), 311u);
    EXPECT_EQ(effects("E_WHITEHOLE"), 1);
    EXPECT_EQ(effects("good"), 1) << "combo 1: the second of the three";
    EXPECT_TRUE(game()->pointNode().node->isVisible());
    EXPECT_EQ(game()->getScorePos(), eng::Point(123, 429));

    // The slide-out ends in the board copies; the frame's update lays the next puzzle out 500 to
    // the right and slides it in.
    for (int i = 0; i < 60 && game()->dummies().empty(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
    ASSERT_EQ(game()->dummies().size(), 2u);
    EXPECT_FALSE(game()->dummies()[1]->isVisible()) << "the red block's copy is hidden";
    EXPECT_FALSE(game()->isNextStage());
    ESBlock* next = blockOfType(ESBlock::kRed);
    ASSERT_TRUE(next);
    EXPECT_GT(next->getPositionX(), 400);
    EXPECT_TRUE(game()->isSliding());
    eng::test::stepFrames(10, gameuitest::kDt);
    EXPECT_EQ(next->getPosition(), eng::Point(73, 429));
    EXPECT_FALSE(game()->isSliding());
    EXPECT_TRUE(game()->arrowNode().node->isVisible());
    EXPECT_EQ(game()->arrowNode().node->getPosition(), eng::Point(293, 429));
}

TEST_F(EscapeRound, TheBonusGoesByTheMovesAgainstTheMinimum) {
    // One move each time: "Minimum" 2 gives d = -1, 1 gives 0, -1 gives 2, -2 gives 3.
    for (const auto& c : std::vector<std::pair<int, int>>{{2, 11}, {1, 12}, {-1, 12}, {-2, 13}}) {
        ASSERT_TRUE(enter(smallOnly(estest::smallCells(), c.first)));
        drag(middle(blockOfType(ESBlock::kTall2)), 0, -220);
        eng::test::stepFrames(10, gameuitest::kDt);
        drag(middle(blockOfType(ESBlock::kRed)), 30, 0);
        EXPECT_EQ(game()->getBonusScore(), c.second) << c.first;
    }
}

TEST_F(EscapeRound, TheTimedHintClearsTheExitRowAndTheSolvePaysTheHintValueOnly) {
    ASSERT_TRUE(enter());
    EXPECT_EQ(game()->getItemHintCount(), 6);
    eng::test::stepFrames(60 * 4 + 5, gameuitest::kDt);   // the row's 4-second idle time
    ASSERT_TRUE(game()->isHintPlaced());
    ESBlock* hint = game()->blocks().back();
    EXPECT_EQ(hint->GetBlockType(), ESBlock::kSingle);
    EXPECT_EQ(hint->GetIndex(), eng::Point(0, 0)) << "the first free cell from the top left";
    EXPECT_EQ(hint->GetAni(), ESBlock::kAniRainbowStart);
    EXPECT_EQ(effects("E_BUY"), 1);
    game()->FindHintBlock();
    EXPECT_EQ(game()->blocks().size(), 3u) << "one hint block a puzzle";

    estest::touches()->touchBegan(0, hint->getPosition());
    estest::touches()->touchEnded(0, hint->getPosition());
    EXPECT_TRUE(game()->isHintPending());
    EXPECT_EQ(blockOfType(ESBlock::kTall2)->GetAni(), ESBlock::kAniTallGone);
    // Drags are ignored while the hint waits.
    drag(middle(blockOfType(ESBlock::kRed)), 50, 0);
    EXPECT_EQ(game()->getSolvedCount(), 0);
    eng::test::stepFrames(32, gameuitest::kDt);
    EXPECT_FALSE(game()->isHintPending());
    EXPECT_TRUE(game()->isHintTouched());
    ASSERT_EQ(game()->blocks().size(), 1u) << "the post and the hint are gone, the red block stays";
    drag(middle(blockOfType(ESBlock::kRed)), 50, 0);
    EXPECT_EQ(game()->getSolvedCount(), 1);
    EXPECT_EQ(game()->getScore(), 7u) << "bonus value 0 only";
    EXPECT_EQ(game()->getScoreStep(), 0);
    EXPECT_EQ(game()->getFeverCount(), 1) << "still counts for the gauge";
    EXPECT_FALSE(game()->isHintPlaced());
}

TEST_F(EscapeRound, AOneCellBlockWorksAsTheHintAndAFullBoardGetsNoHint) {
    // A one-cell block in the red row: touching it clears the row, the solve scores in full.
    ASSERT_TRUE(enter(smallOnly({0, 0, 0, 0, 1, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 2)));
    ESBlock* single = blockOfType(ESBlock::kSingle);
    ASSERT_TRUE(single);
    EXPECT_EQ(essolver::minimum({{1, 1, 0}, {6, 1, 3}}, 4), -1);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(single->getName(), "es_use_hint");
    // Tapped in the middle of what it shows, as a player (and the scripted one) taps it; its
    // file has the touched look the hint block plays.
    {
        eng::ScopedLogCapture logs;
        ASSERT_TRUE(estest::touches()->tapNode(single));
        EXPECT_FALSE(logs.contains("[missing]"));
    }
    eng::test::stepFrames(32, gameuitest::kDt);
    EXPECT_TRUE(game()->isHintTouched());
    EXPECT_EQ(game()->blocks().size(), 1u);
    drag(middle(blockOfType(ESBlock::kRed)), 50, 0);
    EXPECT_EQ(game()->getScore(), 300u + 11u);

    // Every cell taken by two-cell blocks: no cell for a hint, nothing placed.
    ASSERT_TRUE(enter(smallOnly({2, 0, 2, 0, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0}, 2)));
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    game()->FindHintBlock();
    EXPECT_FALSE(game()->isHintPlaced());
    EXPECT_EQ(game()->blocks().size(), 8u);
    EXPECT_EQ(effects("E_BUY"), 0);
}

TEST_F(EscapeRound, EveryBlockIsDrawnOnTheCellsItIsTouchedOn) {
    // Each kind on each board, the hint block with them: the picture's middle is the touch
    // rectangle's middle and the picture no wider than the cells. A one-cell obstacle shares
    // its file with the vertical blocks and once showed their two-cell look, a half cell low.
    struct Case {
        bool large;
        std::vector<int> cells;
        size_t blocks;   // the hint block among them
    };
    const std::vector<Case> cases = {
        {false, {0, 0, 4, 0, 1, 0, 0, 6, 2, 0, 0, 0, 0, 0, 0, 0}, 5},
        {true, {0, 0, 0, 0, 5, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0, 6, 3, 0, 0, 0, 0, 2, 0, 0, 6}, 8},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(c.large ? largeOnly(c.cells, -1) : smallOnly(c.cells, -1)));
        if (c.large) {
            game()->setFeverState(2);
            game()->setCurPattern(game()->patterns().GetPattern(2));
            game()->LoadPatternData();
        }
        game()->FindHintBlock();
        ASSERT_TRUE(game()->isHintPlaced());
        eng::test::stepFrames(30, gameuitest::kDt);   // the hint's entry and the settles played out
        const int level = game()->GetFeverState();
        ASSERT_EQ(game()->blocks().size(), c.blocks);
        for (ESBlock* b : game()->blocks()) {
            SCOPED_TRACE(std::string(c.large ? "5x5" : "4x4") + " type " + std::to_string(b->GetBlockType()) + " at " +
                         std::to_string(b->GetWidthIndex()) + "," + std::to_string(b->GetHeightIndex()));
            eng::Rect drawn;
            ASSERT_TRUE(eng::TouchDispatcher::drawnRectInWorld(b, drawn));
            const eng::Point centre(drawn.getMidX(), drawn.getMidY());
            const eng::Point touchCentre = middle(b);
            EXPECT_NEAR(centre.x, touchCentre.x, 4.0f);
            EXPECT_NEAR(centre.y, touchCentre.y, 4.0f);
            EXPECT_TRUE(b->IsTouchIn(centre, level));
            EXPECT_LE(drawn.size.width, b->getContentSize().width);
            EXPECT_LE(drawn.size.height, b->getContentSize().height);
        }
    }
}

TEST_F(EscapeRound, LevelsChangeTheBoardAndLevelThreeEndsAfterThreeSolves) {
    ASSERT_TRUE(enter());
    // Three solves a level ("fever_combo" 3): levels 0 and 1 on 4 x 4, 2 and 3 on 5 x 5.
    for (int solve = 1; solve <= 9; ++solve) {
        solveCurrent();
        ASSERT_EQ(game()->getSolvedCount(), solve);
    }
    EXPECT_EQ(game()->GetFeverState(), 3);
    ESBlock* red = blockOfType(ESBlock::kRed);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetCCBI(), "game_ccb/escape_redblock_5x5.ccbi");
    EXPECT_EQ(red->getPosition(), eng::Point(64, 371));
    EXPECT_EQ(game()->getRedLineIndex(), 6);
    solveCurrent();
    solveCurrent();
    EXPECT_EQ(game()->getFeverClearCount(), 2);
    EXPECT_EQ(game()->GetFeverState(), 3);
    solveCurrent();
    EXPECT_EQ(game()->GetFeverState(), 0) << "three solves at level 3";
    EXPECT_EQ(game()->getFeverClearCount(), 0);
    EXPECT_EQ(blockOfType(ESBlock::kRed)->GetCCBI(), "game_ccb/escape_redblock_4x4.ccbi");
}

TEST_F(EscapeRound, TheEighthPuzzleStartsWithAFreeHintAndTheRoundEndsWithItsScore) {
    ASSERT_TRUE(enter());
    for (int solve = 1; solve <= 7; ++solve) solveCurrent();
    EXPECT_TRUE(game()->isFreeHint());
    EXPECT_TRUE(game()->isHintPlaced()) << "the 8th puzzle starts with a hint block";
    // The clock runs out: the round ends and its blocks go.
    eng::test::stepFrames(60 * 60, gameuitest::kDt);
    EXPECT_EQ(game()->getGameState(), ES_GAME_STATE_OVER);
    EXPECT_TRUE(game()->blocks().empty());
    EXPECT_GT(game()->getScore(), 0u);
}

TEST_F(EscapeRound, WithTheGameItemTheFirstFivePuzzlesStartWithAHintAndTheSixthHasNone) {
    g_Account.addItemEffectList(ESGameLayer::kGameItem);
    ASSERT_TRUE(enter());
    EXPECT_EQ(game()->getItemHintCount(), 0);
    EXPECT_TRUE(game()->isHintPlaced());
    for (int solve = 1; solve <= 5; ++solve) {
        EXPECT_TRUE(game()->isHintPlaced()) << "puzzle " << solve;
        solveCurrent();
    }
    EXPECT_EQ(game()->getItemHintCount(), 5);
    EXPECT_FALSE(game()->isHintPlaced()) << "the sixth puzzle";
    eng::test::stepFrames(60 * 11, gameuitest::kDt);
    EXPECT_TRUE(game()->isHintTimeChecked());
    EXPECT_FALSE(game()->isHintPlaced()) << "and no timed hint on it";
}

TEST_F(EscapeRound, TheContinueClearsTheOldBoardAndLaysALevelThreePuzzleOut) {
    ASSERT_TRUE(enter());
    solveCurrent();
    eng::test::stepSeconds(61.0f, gameuitest::kDt);
    ASSERT_EQ(game()->getGameState(), ES_GAME_STATE_OVER);
    EXPECT_TRUE(game()->blocks().empty());
    EXPECT_TRUE(game()->dummies().empty());
    // The purchase as the time offer ends it: the HUD's end animation has given touches back.
    estest::touches()->setDispatchEvents(true);
    g_GameUILayer->timePurchased();
    EXPECT_EQ(game()->GetFeverState(), 3);
    ESBlock* red = blockOfType(ESBlock::kRed);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetCCBI(), "game_ccb/escape_redblock_5x5.ccbi");
    eng::test::stepSeconds(1.5f, gameuitest::kDt);
    ASSERT_EQ(game()->getGameState(), ES_GAME_STATE_PLAY);
    solveCurrent();
    EXPECT_EQ(game()->getSolvedCount(), 2);
    EXPECT_EQ(game()->getFeverClearCount(), 1);
}

} // namespace

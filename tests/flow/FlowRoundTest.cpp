// The round: the sequence of boards (with and without a miss, with the bubble item, without
// bonus-stage boards), the link values (start bonus, cap, fever, shield), the hint and the
// continue after bought time.
#include "tests/flow/FlowFixture.h"

using namespace flowtest;

namespace {

const int kSizes[6] = {4, 4, 5, 5, 6, 6};

// Normal boards of every level (two pairs; the colour of the end at cell 0 is the level), a
// bonus-stage board of each size (one pair on row 1, row 0 free) and a bonus-bubble board of
// each size (the bonus pair on row 0).
std::string sequenceBoards(bool withStages) {
    std::string text;
    for (int level = 1; level <= 6; ++level) text += boardText(std::to_string(level), kSizes[level - 1], {level, level % 6 + 1});
    for (int n = 4; n <= 6; ++n) {
        if (withStages) text += boardText("bs", n, {-1, 1});
        text += boardText("bb", n, {0, 1});
    }
    return text;
}

// "N3": a normal board of level 3; "S5", "B4": a bonus-stage or bonus-bubble board of that size.
std::string kindOf(const sFlowNoteSet* board) {
    if (!board) return "none";
    if (board->IsExistType(0)) return "B" + std::to_string(board->GetColumnCount());
    if (board->GetType(0) < 0) return "S" + std::to_string(board->GetColumnCount());
    return "N" + std::to_string(board->GetType(0));
}

} // namespace

TEST_F(FlowTest, BoardsFollowTheLevelsWithBonusBoardsByClearsLinksAndTheItem) {
    struct Case {
        const char* name;
        bool item41;
        bool withStages;
        int missOnBoard;   // the board (from 1) on which a drag ends on a wrong end first; 0 none
        std::vector<std::string> boards;
    };
    const Case cases[] = {
        {"without a miss: a stage after every fifth clear, a bubble after 15 links", false, true, 0,
         {"N1", "N2", "N3", "N4", "N5", "S6", "N6", "N1", "B4", "N2", "S4", "N3"}},
        {"a miss starts the levels and the clear count again", false, true, 3,
         {"N1", "N2", "N3", "N1", "N2", "N3", "N4", "S5"}},
        {"the bubble item brings three bubble boards first; they count as clears", true, true, 0, {"B4", "B4", "B4", "N1", "N2", "S4", "N3"}},
        {"without stage boards a normal board comes in their place", false, false, 0,
         {"N1", "N2", "N3", "N4", "N5", "N6", "N1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item41) g_Account.addItemEffectList(41);
        cFlowLayer* game = enterAndPlay(sequenceBoards(c.withStages));
        ASSERT_NE(game, nullptr);
        std::vector<std::string> seen;
        for (size_t b = 0; b < c.boards.size(); ++b) {
            ASSERT_TRUE(inPlay(game)) << "board " << b + 1;
            seen.push_back(kindOf(game->getNoteSet()));
            if (static_cast<int>(b) + 1 == c.missOnBoard) {
                drag(game, {0, 1, 7, 6});
                EXPECT_EQ(played("E_MISS"), 1);
                EXPECT_EQ(game->getStageCount(), 0);
                EXPECT_EQ(game->getClearCount(), 0);
            }
            solve(game);
            nextBoard(game);
        }
        EXPECT_EQ(seen, c.boards);
        restart();
    }
}

TEST_F(FlowTest, LinkValuesGrowToTheCapTakeTheStartBonusFeverAndShields) {
    struct Case {
        const char* name;
        std::vector<int> items;
        int start, unit;
        std::vector<int> mags, goals;
        std::string events;   // L a scoring link, M a miss
        std::vector<int> values;   // the link value after each event
        unsigned score;
        int fever, shields, combo;
    };
    const Case cases[] = {
        {"values grow by the unit from the start value up to the cap", {}, 100, 1000, {1, 1, 1, 1}, {50, 50, 50, 0},
         "LLLLL", {100, 1100, 2100, 3000, 3000}, 9300, 0, 0, 5},
        {"the start bonus joins the first link past the cap, then the cap holds", {4}, 2900, 50, {1, 1, 1, 1},
         {50, 50, 50, 0}, "LL", {3100, 3000}, 6100, 0, 0, 2},
        {"the start bonus stays in the combo's value", {4}, 100, 50, {1, 1, 1, 1}, {50, 50, 50, 0}, "LLL",
         {300, 350, 400}, 1050, 0, 0, 3},
        {"each goal raises the fever and its multiplier, the top level holds", {}, 100, 0, {1, 2, 3, 5}, {2, 2, 2, 0},
         "LLLLLLLL", {100, 100, 100, 100, 100, 100, 100, 100}, 2200, 3, 0, 8},
        {"a shield takes a miss with a combo and changes nothing else", {3}, 100, 50, {1, 1, 1, 1}, {50, 50, 50, 0},
         "LLML", {100, 150, 150, 200}, 450, 0, 0, 3},
        {"a miss with no combo uses no shield", {3}, 100, 50, {1, 1, 1, 1}, {50, 50, 50, 0}, "ML", {0, 100}, 100, 0, 1, 1},
        {"a miss without a shield resets the combo, the value and the fever", {}, 100, 50, {1, 2, 3, 5}, {2, 2, 2, 0},
         "LLLML", {100, 150, 200, 0, 100}, 100 + 150 + 400 + 100, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int item : c.items) g_Account.addItemEffectList(item);
        cFlowLayer* game = enterAndPlay(rowsBoard());
        ASSERT_NE(game, nullptr);
        cBalanceTable::sBalanceData& b = game->getBalance();
        b.score_start = c.start;
        b.score_unit = c.unit;
        for (int i = 0; i < 4; ++i) b.fever_mag[i] = c.mags[i], b.fever_combo[i] = c.goals[i];
        game->setFeverState(0, false);
        std::vector<int> values;
        for (char e : c.events) {
            if (e == 'L') game->addCombo(game->GetSlot(3));
            else game->resetCombo();
            values.push_back(game->getLinkValue());
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(game->GetFeverState(), c.fever);
        EXPECT_EQ(game->getShieldCount(), c.shields);
        EXPECT_EQ(game->getCombo(), c.combo);
        if (c.fever == 3) {
            EXPECT_EQ(game->getFeverStagesLeft(), 3);
        }
        restart();
    }
}

TEST_F(FlowTest, TheHintShowsOnceAfterTwoIdleSecondsOnTheFirstColourNotStarted) {
    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    frames(110);
    EXPECT_EQ(played("E_Hint"), 0);
    frames(15);
    EXPECT_EQ(played("E_Hint"), 1);
    EXPECT_EQ(game->getHintLineSet()->shownCount(), 3) << "colour 1's route: segments at 1, 2 and 3";
    frames(300);
    EXPECT_EQ(played("E_Hint"), 1) << "once until the next touch";

    drag(game, {0, 1, 2, 3});
    EXPECT_FLOAT_EQ(game->getHintTime(), cFlowLayer::kHintDelay);
    frames(125);
    EXPECT_EQ(played("E_Hint"), 2);
    cFlowLineSet* hint = game->getHintLineSet();
    EXPECT_EQ(hint->shownCount(), 3);
    ASSERT_NE(hint->getLine(8), nullptr);
    EXPECT_TRUE(hint->getLine(8)->isVisible()) << "colour 2's route, the first not started";
    EXPECT_FALSE(hint->getLine(2)->isVisible());
}

TEST_F(FlowTest, AContinueBringsANewBoardAtTheTopFeverForThreeBoards) {
    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    drag(game, {0, 1, 2, 3});
    game->GameOver();
    EXPECT_TRUE(game->IsGameOver());
    frames(20);
    game->onGameExtended();
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(game->getFeverStagesLeft(), 3);
    for (int i = 0; i < 200 && !inPlay(game); ++i) frames(1);
    ASSERT_TRUE(inPlay(game));
    EXPECT_EQ(game->getLinks(1), std::vector<int>{}) << "a fresh board";
    for (int left = 2; left >= 0; --left) {
        solve(game);
        nextBoard(game);
        EXPECT_EQ(game->getFeverStagesLeft(), left);
    }
    EXPECT_EQ(game->GetFeverState(), 0) << "the top fever ends after the third cleared board";
}

// The entry frame looks no sound up: the sounds follow two frames after it, behind the item
// offer; a sound asked for before that looks them up first and plays.
TEST_F(FlowTest, TheSoundsAreLookedUpBehindTheItemOfferOrAtTheFirstSound) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "a sound before the lookup" : "the lookup's own frame");
        if (early) restart();
        eng::test::openArchive({{"gamedata/flowgamedata.csv", rowsBoard()}});
        holdRequests();
        m_round = cFlowScene::create();
        ASSERT_NE(m_round, nullptr);
        eng::Director::getInstance()->runWithScene(m_round);
        frames(1);
        cFlowLayer* game = m_round->getGameLayer();
        EXPECT_FALSE(game->areSoundsMade()) << "the entry frame looked the sounds up";
        if (early) {
            const size_t before = eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect).size();
            game->playSound(7, 1);
            EXPECT_TRUE(game->areSoundsMade());
            EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect).size(), before + 1);
        } else {
            frames(3);
            EXPECT_TRUE(game->areSoundsMade());
            for (int i = 0; i < 600 && !inPlay(game); ++i) frames(1);
            EXPECT_TRUE(inPlay(game));
        }
    }
}

// The entry frame makes only the cells its first board takes; the rest of the pool follows two
// a frame behind the ready screen, to the same cells of each kind, and the round's start makes
// any left at once.
TEST_F(FlowTest, ThePoolFillsBehindTheReadyScreen) {
    for (const bool startEarly : {false, true}) {
        SCOPED_TRACE(startEarly ? "the start before the fill's end" : "the fill's own frames");
        if (startEarly) restart();
        eng::test::openArchive({{"gamedata/flowgamedata.csv", rowsBoard()}});
        holdRequests();
        m_round = cFlowScene::create();
        ASSERT_NE(m_round, nullptr);
        eng::Director::getInstance()->runWithScene(m_round);
        frames(1);
        cFlowLayer* game = m_round->getGameLayer();
        cFlowBlockPool& pool = game->getBlockPool();
        const size_t atEntry = pool.madeCount();
        EXPECT_LT(atEntry, 20u) << "the entry frame filled the pool";
        for (int kind = -1; kind < 7; ++kind) EXPECT_EQ(pool.freeCount(kind), 0u) << kind;
        if (startEarly) {
            game->setGameState(FLOW_STATE_START);
            EXPECT_EQ(pool.madeCount(), 60u);
            continue;
        }
        frames(1);
        EXPECT_GT(pool.madeCount(), atEntry);
        EXPECT_LT(pool.madeCount(), 60u) << "the frame after the entry filled the pool";
        for (int i = 0; i < 600 && !inPlay(game); ++i) frames(1);
        ASSERT_TRUE(inPlay(game));
        EXPECT_EQ(pool.madeCount(), 60u);
        EXPECT_EQ(pool.freeCount(1), 2u) << "the board's two colour 1 ends are lent out";
        EXPECT_EQ(pool.freeCount(0), 4u);
        EXPECT_EQ(pool.freeCount(-1), 32u - 10u);
    }
}

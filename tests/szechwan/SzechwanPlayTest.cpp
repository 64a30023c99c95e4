// Touch play on fixed boards: pairs, misses, bomb pairs, hints, and the score, combo and fever
// they drive.
#include "tests/szechwan/SzechwanFixture.h"
#include "tests/support/HostAimProbe.h"

using namespace szechwantest;

namespace {
// Twelve neighbouring pairs in rows of the top four rows, the last row free.
std::vector<int> pairsBoard() {
    return {1, 1, 2, 2, E, 3, 3, 4, 4, E, 5, 5, 6, 6, E, 7, 7, 8, 8, E, 9, 9, 10, 10, E};
}
} // namespace

TEST_F(SzechwanTest, TouchesSelectJoinMissAndMoveTheSelection) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, {1, J, 1, 2, 2, 3, E, E, E, 3, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E});
    const int remain = game->getRemainBlock();

    tapCell(game, 0);
    EXPECT_EQ(game->getTouch().first, 0);
    EXPECT_STREQ(game->getCell(0)->lastAni(), "touch");
    tapCell(game, 0);   // the same tile again stays selected
    EXPECT_EQ(game->getTouch().first, 0);
    tapCell(game, 2);   // the same picture behind a jam on the top row: a miss
    EXPECT_EQ(game->getTouch().first, -1);
    EXPECT_STREQ(game->getCell(0)->lastAni(), "miss");
    EXPECT_STREQ(game->getCell(2)->lastAni(), "miss");
    EXPECT_EQ(game->getComboCount(), 0);

    tapCell(game, 3);
    tapCell(game, 5);   // another picture moves the selection
    EXPECT_EQ(game->getTouch().first, 5);
    EXPECT_STREQ(game->getCell(3)->lastAni(), "idle");
    tapCell(game, 9);   // 5 and 9 join through the empty row
    EXPECT_TRUE(game->getCell(5)->GetPass());
    EXPECT_TRUE(game->getCell(9)->GetPass());
    EXPECT_EQ(game->getRemainBlock(), remain - 2);
    EXPECT_EQ(game->getComboCount(), 1);
    EXPECT_EQ(game->getScore(), 100u);   // score_start 100 x fever_mag 1
    EXPECT_TRUE(game->getLineSet()->GetWalking());

    // While the line still runs, a good pair counts as a miss; the combo stays.
    tapCell(game, 3);
    tapCell(game, 4);
    EXPECT_FALSE(game->getCell(3)->GetPass());
    EXPECT_EQ(game->getComboCount(), 1);
    frames(20);
    EXPECT_FALSE(game->getLineSet()->GetWalking());
    EXPECT_EQ(game->getLineSet()->shownCount(), 0);
    tapCell(game, 3);
    tapCell(game, 4);
    EXPECT_TRUE(game->getCell(4)->GetPass());
    EXPECT_EQ(game->getComboCount(), 2);
    EXPECT_EQ(game->getScore(), 300u);   // then 100 + 200

    // Touches in the ready state change nothing.
    game->layBoard(5, pairsBoard());
    game->SetGameState(SZECHWAN_STATE_READY);
    tapCell(game, 0);
    EXPECT_EQ(game->getTouch().first, -1);
}

TEST_F(SzechwanTest, StepsGrowToTheCapAndPairsClimbTheFeverLevels) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, pairsBoard());
    cSzechwanBlock* tile = game->getCell(0);
    // Fever levels: 4 pairs to level 1, 6 more to 2, 8 more to 3.
    const struct {
        int pair;   // 1-based
        int level;
        int step;
    } marks[] = {{1, 0, 100}, {3, 0, 300}, {4, 1, 400}, {10, 2, 1000}, {17, 2, 1700}, {18, 3, 1800}, {30, 3, 3000}, {31, 3, 3000}};
    unsigned score = 0;
    int pair = 0;
    for (const auto& m : marks) {
        while (pair < m.pair) {
            const int level = game->GetFeverState();
            const int mag = game->getBalance().fever_mag[level];
            game->AddCombo(tile);
            ++pair;
            score += static_cast<unsigned>(game->getScoreStep() * mag);
        }
        SCOPED_TRACE(m.pair);
        EXPECT_EQ(game->GetFeverState(), m.level);
        EXPECT_EQ(game->getScoreStep(), m.step);
        EXPECT_EQ(game->getScore(), score);
        EXPECT_EQ(game->getComboCount(), pair);
    }
    // Level 3 lasts 5 s of play, then the level is 0 with 4 pairs to go.
    EXPECT_GT(game->getFeverTimer(), 4.9f);
    eng::test::stepSeconds(5.2f, gameuitest::kDt);
    EXPECT_EQ(game->GetFeverState(), 0);
    EXPECT_EQ(game->getFeverTarget(), 4);
}

TEST_F(SzechwanTest, WithoutABalanceRowEveryPairScoresZero) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, pairsBoard());
    cBalanceTable::sBalanceData saved = game->getBalance();
    game->getBalance() = cBalanceTable::sBalanceData();
    game->AddCombo(game->getCell(0));
    EXPECT_EQ(game->getScore(), 0u);
    game->getBalance() = saved;
}

TEST_F(SzechwanTest, BombPairsClearRandomPairsAndScoreThemTogether) {
    EXPECT_EQ(cSzechwanLayer::bombPairCount(20), 5);
    EXPECT_EQ(cSzechwanLayer::bombPairCount(10), 3);
    EXPECT_EQ(cSzechwanLayer::bombPairCount(4), 2);
    EXPECT_EQ(cSzechwanLayer::bombPairCount(0), 0);
    EXPECT_EQ(cSzechwanLayer::bombPairCount(2), 1);

    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    // Bombs far apart with live tiles between: they join with no route. 22 tiles after them.
    game->layBoard(5, {B, 1, 1, 2, B, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, E});
    ASSERT_EQ(game->getRemainBlock(), 24);
    tapCell(game, 0);
    tapCell(game, 4);
    EXPECT_TRUE(game->getCell(0)->GetPass());
    EXPECT_TRUE(game->getCell(4)->GetPass());
    // The bomb pair itself scores as a pair (combo 1, step 100); then floor(22 / 4 + 0.5) = 6
    // extra pairs on the state saved before it: step 0 + score_start, 6 x 100.
    EXPECT_EQ(game->getComboCount(), 1);
    EXPECT_EQ(game->getRemainBlock(), 22 - 12);
    EXPECT_EQ(game->getScore(), 100u + 100u * 6u);
    EXPECT_EQ(game->getScoreStep(), 100) << "the extra pairs leave the layer's step alone";
    EXPECT_EQ(played("BOMBLINE_02"), 1);
    int cleared = 0;
    for (int c = 0; c < 25; ++c) cleared += game->getCell(c)->GetType() != E && game->getCell(c)->GetPass();
    EXPECT_EQ(cleared, 14);
}

TEST_F(SzechwanTest, AHintShowsAJoinablePairAfterTwoAndAHalfQuietSeconds) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, {1, E, E, E, 1, J, J, J, J, J, 2, J, 3, J, 4, J, J, J, J, J, 2, J, 3, J, 4});
    ASSERT_TRUE(game->CheckBreakMap());
    eng::test::stepSeconds(2.4f, gameuitest::kDt);
    EXPECT_FALSE(game->isHintShown());
    eng::test::stepSeconds(0.2f, gameuitest::kDt);
    ASSERT_TRUE(game->isHintShown());
    EXPECT_EQ(game->getHintTouch().first + game->getHintTouch().second, 4);
    EXPECT_STREQ(game->getCell(0)->lastAni(), "hint");
    EXPECT_EQ(played("E_Hint"), 1);
    frames(10);
    EXPECT_EQ(game->getLineSet() != nullptr, true);
    tap(eng::Point(470, 20));   // a touch anywhere hides it
    EXPECT_FALSE(game->isHintShown());
    EXPECT_STREQ(game->getCell(0)->lastAni(), "idle");
}

TEST_F(SzechwanTest, ClearingTheLastPairMovesToTheNextBoardAndTimeUpEndsTheRound) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, {1, 1, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E});
    const int stages = game->getStageCount();
    tapCell(game, 0);
    tapCell(game, 1);
    EXPECT_EQ(game->getPhrase(), 2);
    eng::test::stepSeconds(0.5f, gameuitest::kDt);
    EXPECT_EQ(game->getStageCount(), stages + 1);
    EXPECT_EQ(game->getClearedBoards(), 1);
    EXPECT_EQ(game->getPhrase(), 1);
    EXPECT_GT(game->getRemainBlock(), 0);
    EXPECT_TRUE(game->CheckBreakMap());

    eng::test::stepSeconds(61, gameuitest::kDt);
    EXPECT_EQ(game->getGameState(), SZECHWAN_STATE_GAMEOVER);
}

// The cells are named by what shows on them for a scripted player only when the host asks,
// never by the round's frames.
TEST_F(SzechwanTest, FramesOfPlayNameNoTileForTheHostUntilItAsks) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, pairsBoard());
    EXPECT_TRUE(eng::test::onlyTheAskNames({"block_01", "block_02", "block_03", "block_04", "block_05", "block_06",
                                            "block_07", "block_08", "block_09", "block_10", "bomb", "jam", "empty"}));
    EXPECT_EQ(game->getCell(0)->getName(), "block_01");
    EXPECT_EQ(game->getCell(7)->getName(), "block_04");
    EXPECT_EQ(game->getCell(4)->getName(), "empty");
}

// The card-sliding round: one swap per drag, the score of cleared boards with the clear bonus
// by swap count, the start bonus, the paint item of the game item, the bonus stage and paint
// cycles at fever, short and blocked drags, and the one "gameover" after the grace.
#include "tests/cardslide/CardFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cAccount.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelBMFont.h"

#include <gtest/gtest.h>

namespace coptest {
namespace {

int effects(const std::string& name) {
    int n = 0;
    for (const auto& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(name) != std::string::npos) ++n;
    return n;
}

TEST_F(CardTest, ClearedBoardsScoreTheHitValueAndTheClearBonusOfTheirSwapCount) {
    COPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(ui()->getTurnCleared());
    // Boards cleared with 2 swaps: hit values 100, 150, 200, each with the bonus of 300.
    unsigned expected = 0;
    for (int hit : {100, 150, 200}) {
        clearDefaultBoard(1);
        EXPECT_EQ(g->getMoves(), 2);
        EXPECT_TRUE(g->isTurnLocked());
        nextBoard();
        expected += static_cast<unsigned>(hit) + 300;
        EXPECT_EQ(g->getScore(), expected) << hit;
    }
    EXPECT_EQ(g->getCombo(), 3u);
    EXPECT_EQ(ui()->turnScoreLabel()->getString(), "200");
    EXPECT_EQ(ui()->bonusLabel()->getString(), "300");
    EXPECT_EQ(g_GameUILayer->getCombo(), 3);
    // 3 or 4 swaps: 150; 5 swaps and more: 50.
    clearDefaultBoard(3);
    nextBoard();
    EXPECT_EQ(g->getScore(), expected + 250 + 150);
    clearDefaultBoard(4);
    nextBoard();
    EXPECT_EQ(g->getScore(), expected + 250 + 150 + 300 + 50);
    EXPECT_EQ(effects("E_BLOCK_CHANGE_05") + effects("E_BLOCK_CHANGE_06"), 2 * 3 + 4 + 5);
    for (int moves = 0; moves < 8; ++moves)
        EXPECT_EQ(g->clearBonus(moves), moves <= 2 ? 300 : moves <= 4 ? 150 : 50) << moves;
}

TEST_F(CardTest, TheHitValueNeverPassesThreeThousand) {
    setBalance(R"({"balance_data": [{"gametype": 30, "score_start": 2900, "score_unit": 500, "fever_mag": [1, 1, 1, 1],
        "fever_combo": [90, 90, 90, 90], "bonus_value": [0, 0, 0, 0]}]})");
    COPGameLayer* g = enter();
    clearDefaultBoard();
    nextBoard();
    clearDefaultBoard();
    nextBoard();
    EXPECT_EQ(g->getHitValue(), 3000);
    EXPECT_EQ(g->getScore(), 2900u + 3000u);
}

TEST_F(CardTest, TheStartBonusIsTheFirstClearsHitValueAndLeavesTheCombo) {
    g_Account.addItemEffectList(4);   // start zunk 3
    COPGameLayer* g = enter();
    clearDefaultBoard();
    nextBoard();
    EXPECT_EQ(g->getHitValue(), 300);
    EXPECT_EQ(g->getCombo(), 0u);
    EXPECT_EQ(g->getScore(), 300u + 300u);
    clearDefaultBoard();
    nextBoard();
    EXPECT_EQ(g->getHitValue(), 400) << "the score start on a fresh combo";
    EXPECT_EQ(g->getCombo(), 1u);
}

TEST_F(CardTest, AShortDragSwapsNothingAndDragsOffTheBoardOrOntoBlackCardsNeither) {
    COPGameLayer* g = enter(oneBoard("[1, 2, 1, 1, 1, 100, 2, 2, 2]"));
    press(at(4));
    move(eng::Point(at(4).x + 10, at(4).y));
    EXPECT_EQ(board()->gridValue(4), 0);
    EXPECT_TRUE(board()->card(4)->isOverlayShown());
    lift(eng::Point(at(4).x + 10, at(4).y));
    EXPECT_FALSE(board()->card(4)->isOverlayShown());
    EXPECT_EQ(g->getMoves(), 0);
    // Right from the last column, up from the top row, onto the black card: no swap.
    for (const auto& d : {std::make_pair(2, eng::Point(60, 0)), std::make_pair(7, eng::Point(0, 60)),
                          std::make_pair(4, eng::Point(60, 0))}) {
        press(at(d.first));
        move(eng::Point(at(d.first).x + d.second.x, at(d.first).y + d.second.y));
        lift(eng::Point(at(d.first).x + d.second.x, at(d.first).y + d.second.y));
        EXPECT_EQ(g->getMoves(), 0) << d.first;
    }
    EXPECT_EQ(board()->gridValue(2), 0);
    EXPECT_EQ(board()->gridValue(7), 1);
    // A long drag makes one swap only.
    drag(3, 5);
    EXPECT_EQ(g->getMoves(), 1);
}

TEST_F(CardTest, TheGameItemPutsThePaintItemOnThreeBoardsAndATouchClearsIt) {
    g_Account.addItemEffectList(COPGameLayer::kItemEffect);
    COPGameLayer* g = enter();
    for (int turn = 0; turn < 4; ++turn) {
        int paint = -1;
        for (int i = 0; i < 9; ++i)
            if (board()->card(i)->getIsPaintBlock()) paint = i;
        if (turn == 3) {
            EXPECT_LT(paint, 0) << "three boards only";
            break;
        }
        ASSERT_GE(paint, 0) << turn;
        ASSERT_TRUE(eng::test::askHostAim());
        EXPECT_EQ(board()->card(paint)->getName(), "cop_paint");
        const unsigned before = g->getScore();
        press(at(paint));
        lift(at(paint));
        EXPECT_TRUE(g->isTurnLocked());
        eng::test::stepSeconds(0.35f, gameuitest::kDt);
        EXPECT_EQ(g->getScore(), before) << "the clear follows 0.4 s later";
        eng::test::stepSeconds(0.1f, gameuitest::kDt);
        EXPECT_GT(g->getScore(), before);
        EXPECT_EQ(effects("E_SHUFFLE"), turn + 1);
        nextBoard();
    }
}

TEST_F(CardTest, AtFeverTheCyclesBringBonusStagesAndThePaintItemWhichWins) {
    setBalance(balance("[1, 90, 90, 90]"));
    // List 4 holds a board of its own (two colours on a 2x2) to tell a bonus stage apart.
    std::string file = oneBoard();
    const std::string bonus = R"({"stgClear": 1, "pattern": [{"cnt": [1, 2, 2, 1], "tbldx": 0}]})";
    const size_t last = file.rfind(R"({"stgClear": 1)");
    file.replace(last, file.find("]}", last) + 2 - last, bonus);
    COPGameLayer* g = enter(file);
    ASSERT_EQ(g->bonusStageCycle(), 2);
    ASSERT_EQ(g->paintCycle(), 3);
    clearDefaultBoard();
    nextBoard();
    ASSERT_EQ(ui()->getFeverState(), 1);
    EXPECT_EQ(ui()->backgroundTimeline(), std::string("bg01_fever"));
    // One clear since each: neither is due.
    EXPECT_FALSE(g->isBonusStage());
    EXPECT_FALSE(g->hasPaintItem());
    clearDefaultBoard();
    nextBoard();
    // Two clears: the bonus stage, from list 4.
    EXPECT_TRUE(g->isBonusStage());
    EXPECT_EQ(board()->getTbSize(), 4);
    EXPECT_EQ(g->sinceBonusStage(), 0);
    // Both due at once: the paint item wins and the bonus stage waits its next cycle.
    g->setCounters(2, 3);
    g->MakeTurn(0);
    EXPECT_TRUE(g->hasPaintItem());
    EXPECT_FALSE(g->isBonusStage());
    EXPECT_EQ(g->sinceBonusStage(), 0);
    EXPECT_EQ(g->sincePaint(), 0);
}

TEST_F(CardTest, TheRoundEndsOnceAfterTheGraceAndAnExtensionKeepsTheScore) {
    COPGameLayer* g = enter();
    clearDefaultBoard();
    nextBoard();
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(2.9f, gameuitest::kDt);
    EXPECT_FALSE(g->isOverSent());
    eng::test::stepSeconds(0.5f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 30);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 400u);
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_EQ(ui()->getGameState(), COPUILayer::kOver);
    // Bought time: play again at level 3 with the score kept.
    g->onTimePurchased();
    EXPECT_TRUE(g->isExtended());
    EXPECT_EQ(ui()->getFeverState(), 3);
    EXPECT_EQ(g->getScore(), 400u);
    EXPECT_FALSE(g->isOverSent());
}

TEST_F(CardTest, ABoardClearedInTheGraceIsScoredAndEndsTheRound) {
    COPGameLayer* g = enter();
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    ASSERT_FALSE(g->isOverSent());
    clearDefaultBoard();
    eng::test::stepSeconds(0.4f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 400u);
}

TEST_F(CardTest, WithoutBoardsAtAllTheRoundStillEnds) {
    COPGameLayer* g = enter(R"({"stage": [], "turn": []})");
    EXPECT_EQ(board()->getTbSize(), 0);
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(3.5f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
}

} // namespace
} // namespace coptest

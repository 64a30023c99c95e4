// The colour-toggle round: a cleared board's score and bonus, a slide over several cats, the
// toggle lock and the new board's touch block, misses with and without shields, the end after
// the grace with and without a finished board, and a bought extension that keeps the score.
#include "tests/tfozunk/ToggleFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/data/cAccount.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelBMFont.h"

#include <gtest/gtest.h>

namespace tfotest {
namespace {

int effects(const std::string& name) {
    int n = 0;
    for (const auto& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(name) != std::string::npos) ++n;
    return n;
}

TEST_F(ToggleTest, AClearedBoardScoresItsFlipsTimesTheLevelAndItsClearBonus) {
    TFOGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(board()->count(0), 4);
    EXPECT_EQ(board()->count(1), 5);
    clearDefaultBoard();
    // Hit values 100, 150, 200, 250; the first clear's bonus is the clear bonus once.
    EXPECT_EQ(g->getTurnScore(), 700);
    EXPECT_EQ(g->getCombo(), 4);
    EXPECT_EQ(g->getHitValue(), 250);
    EXPECT_EQ(g->getScore(), 800u);
    EXPECT_EQ(g_GameUILayer->getCombo(), 1);
    EXPECT_EQ(ui()->turnScoreLabel()->getString(), "700");
    EXPECT_FALSE(ui()->multiplierLabel()->isVisible());
    EXPECT_EQ(effects("E_CHANGE_CLICK_07"), 2);
    EXPECT_EQ(effects("E_CHANGE_CLICK_08"), 2);

    nextBoard();
    ASSERT_FALSE(ui()->getTurnCleared());
    clearDefaultBoard();
    // 300 + 350 + 400 + 450 and the second clear's bonus 200.
    EXPECT_EQ(g->getScore(), 800u + 1500u + 200u);
    EXPECT_EQ(g->getClearTurnCnt(), 3u);
}

TEST_F(ToggleTest, TheClearBonusStepsPastTwentyFiveClearsAndIsCapped) {
    enter();
    const struct { unsigned clears; int bonus; } cases[] = {
        {1, 100}, {29, 2900}, {30, 4000}, {31, 3100}, {35, 5500}, {40, 7000}};
    for (const auto& c : cases) EXPECT_EQ(ui()->clearBonus(c.clears), c.bonus) << c.clears;
}

TEST_F(ToggleTest, AClearBonusAboveFortyThousandAddsFortyThousand) {
    std::string row = balance();
    row.replace(row.find("[100, 1000]"), 11, "[50000, 0]");
    setBalance(row);
    TFOGameLayer* g = enter();
    clearDefaultBoard();
    EXPECT_EQ(g->getScore(), 700u + 40000u);
}

TEST_F(ToggleTest, ASlideTogglesEveryCatItCrossesOnce) {
    TFOGameLayer* g = enter();
    press(at(0));
    move(at(1));
    move(at(1));   // still on the cat, locked: no second toggle
    move(at(2));
    move(at(3));
    lift(at(3));
    EXPECT_TRUE(ui()->getTurnCleared());
    EXPECT_EQ(g->getScore(), 800u);
}

TEST_F(ToggleTest, AToggledCatLocksForHalfASecondAndANewBoardIgnoresTouchesAtFirst) {
    TFOGameLayer* g = enter();
    tap(5);
    EXPECT_EQ(board()->count(1), 4);
    tap(5);
    EXPECT_EQ(board()->count(1), 4) << "locked";
    eng::test::stepSeconds(0.55f, gameuitest::kDt);
    tap(5);
    EXPECT_EQ(board()->count(1), 5) << "toggled back after the lock";

    eng::test::stepSeconds(0.55f, gameuitest::kDt);
    clearDefaultBoard();
    tap(6);
    EXPECT_EQ(board()->count(1), 9) << "a cleared board takes no touch";
    eng::test::stepSeconds(0.4f, gameuitest::kDt);   // the next board is laid out at 0.35 s
    ASSERT_FALSE(ui()->getTurnCleared());
    EXPECT_TRUE(ui()->isTouchBlocked());
    tap(0);
    EXPECT_EQ(board()->count(0), 4);
    eng::test::stepSeconds(0.2f, gameuitest::kDt);
    tap(0);
    EXPECT_EQ(board()->count(0), 3);
    (void)g;
}

TEST_F(ToggleTest, ATouchBetweenRowsTestsTheFirstRowAndNearACatHitsIt) {
    enter();
    const eng::Point between(at(4).x, (at(1).y + at(4).y) / 2);
    press(between);
    lift(between);
    EXPECT_EQ(board()->count(0), 4);
    EXPECT_EQ(board()->count(1), 5);
    const eng::Point nearFour(at(4).x + 20, at(4).y - 20);
    press(nearFour);
    lift(nearFour);
    EXPECT_EQ(board()->count(1), 4);
    EXPECT_EQ(cell(4)->getColorIdx(), 0);
}

// A board with a fixed cat (cell 0) that is iced from level 2; the fever fills at every clear.
class ToggleIceTest : public ToggleTest {
protected:
    TFOGameLayer* enterIced() {
        setBalance(balance("[1, 1, 90, 90]"));
        TFOGameLayer* g = enter(oneBoard("[100, 0, 0, 0, 1, 1, 1, 1, 1]"));
        for (int level = 0; level < 2; ++level) {
            clearDefaultBoard();
            nextBoard();
        }
        return g;
    }
};

TEST_F(ToggleIceTest, AMissOnIceEndsTheFeverAndReplacesTheBoard) {
    TFOGameLayer* g = enterIced();
    ASSERT_EQ(ui()->getFeverState(), 2);
    ASSERT_TRUE(cell(0)->getisIceBubble());
    EXPECT_EQ(board()->count(0), 4);
    tap(0);
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(g->getHitValue(), 0);
    EXPECT_EQ(g->getGaugeCount(), 0);
    EXPECT_EQ(ui()->getFeverState(), 0);
    EXPECT_EQ(g->getClearTurnCnt(), 1u);
    EXPECT_EQ(effects("E_MISS"), 1);
    EXPECT_FALSE(cell(0)->getisIceBubble()) << "the new board is laid out at level 0";
    EXPECT_EQ(board()->count(0), 4);
}

TEST_F(ToggleIceTest, AShieldTakesTheMissAndNoComboMeansNoMiss) {
    g_Account.addItemEffectList(3);
    TFOGameLayer* g = enterIced();
    ASSERT_EQ(g->getShields(), 1);
    const int combo = g->getCombo();
    tap(0);
    EXPECT_EQ(g->getShields(), 0);
    EXPECT_EQ(g->getCombo(), combo);
    EXPECT_EQ(ui()->getFeverState(), 2);
    tap(0);
    EXPECT_EQ(g->getCombo(), combo) << "the miss is counted once in 0.5 s";
    eng::test::stepSeconds(0.55f, gameuitest::kDt);
    tap(0);
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(effects("E_MISS"), 1);
    // With the combo at 0 a touch on ice changes nothing.
    eng::test::stepSeconds(0.55f, gameuitest::kDt);
    tap(0);
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(effects("E_MISS"), 1);
}

TEST_F(ToggleTest, TheRoundEndsAfterTheGraceWithTheBoardUnfinished) {
    TFOGameLayer* g = enter();
    clearDefaultBoard();
    nextBoard();
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(2.9f, gameuitest::kDt);
    EXPECT_FALSE(g->isOverSent());
    eng::test::stepSeconds(0.5f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g->getEndReason(), TFOGameLayer::kEndUnfinished);
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 26);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 800u);
}

TEST_F(ToggleTest, ABoardFinishedInTheGraceIsScoredAndEndsTheRound) {
    TFOGameLayer* g = enter();
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    ASSERT_FALSE(g->isOverSent());
    clearDefaultBoard();
    eng::test::stepSeconds(0.25f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g->getEndReason(), TFOGameLayer::kEndCleared);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 800u);
}

TEST_F(ToggleTest, AnExtensionKeepsScoreAndComboAtLevelThreeAndKeepsAnUnfinishedBoard) {
    TFOGameLayer* g = enter();
    clearDefaultBoard();
    nextBoard();
    tap(0);
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(3.5f, gameuitest::kDt);
    ASSERT_TRUE(g->isOverSent());
    g->onTimePurchased();
    // What the time offer does as it closes on a purchase: touches reach the round again.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    for (int i = 0; i < 200 && ui()->getGameState() != TFOUILayer::kPlaying; ++i)
        eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(ui()->getFeverState(), 3);
    EXPECT_EQ(g->getScore(), 800u);
    EXPECT_EQ(g->getCombo(), 4);
    EXPECT_EQ(board()->count(0), 3) << "the board left unfinished is played on";
    for (int i = 1; i < 4; ++i) tap(i);
    // The kept board's clear: flips 4 at 300..450 times 5, and the second clear's bonus.
    EXPECT_EQ(g->getScore(), 800u + 1500u * 5 + 200u);
    EXPECT_EQ(g->getGaugeCount(), 0) << "the kept board's clear does not count on the gauge";
}

TEST_F(ToggleTest, TheStartBonusAddsToTheFirstClearOnly) {
    g_Account.addItemEffectList(4);   // start zunk 3: a bonus of 250
    TFOGameLayer* g = enter();
    EXPECT_EQ(g->getStartBonus(), 250);
    clearDefaultBoard();
    EXPECT_EQ(g->getStartBonus(), 0);
    // 350, 400, 450, 500.
    EXPECT_EQ(g->getTurnScore(), 1700);
}

TEST_F(ToggleTest, ThePaintItemClearsTheBoardWithoutTheMultiplier) {
    setBalance(balance("[1, 1, 90, 90]"));
    TFOGameLayer* g = enter(oneBoard("[0, 0, 0, 0, 1, 1, 1, 1, 1]", R"(, "paintBubble": [0, 1, 2, 3])"));
    // The gauge is full at every clear, so every board carries the paint item.
    int paint = -1;
    for (int i = 0; i < 9; ++i)
        if (cell(i)->getIsPaintBlock()) paint = i;
    ASSERT_GE(paint, 0);
    EXPECT_EQ(board()->count(0) + board()->count(1), 8);
    clearDefaultBoard();   // may or may not clear, depending on where the item stands
    nextBoard();
    ASSERT_EQ(ui()->getFeverState() >= 1, true);
    for (int i = 0; i < 9; ++i)
        if (cell(i)->getIsPaintBlock()) paint = i;
    const unsigned before = g->getScore();
    tap(paint);
    EXPECT_TRUE(ui()->getTurnCleared());
    EXPECT_TRUE(g->isPaintUsed());
    EXPECT_FALSE(ui()->multiplierLabel()->isVisible());
    EXPECT_GT(g->getScore(), before);
}

TEST_F(ToggleTest, WithoutBoardsAtAllTheRoundEndsAfterTheGrace) {
    TFOGameLayer* g = enter(R"({"stage": [], "turn": []})");
    EXPECT_TRUE(ui()->getTurnCleared());
    g->initGameTimer(0.05f, 0);
    eng::test::stepSeconds(3.5f, gameuitest::kDt);
    EXPECT_TRUE(g->isOverSent());
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
}

// Leaving the round, the board's cells leave play in its exit and go with their scene files a
// few a frame once the lobby's entry frames have passed, not in the frame that shows the lobby.
TEST_F(ToggleTest, LeavingTheRoundFreesTheBoardsCellsAfterTheLobbysEntry) {
    ASSERT_NE(enter(), nullptr);
    eng::test::stepSeconds(1.0f, gameuitest::kDt);   // every cell's scene files built
    for (int i = 0; i < TFOBubbleParentLayer::kCells; ++i) ASSERT_TRUE(cell(i)->isLoaded()) << i;
    const size_t before = cPoolRelease::waiting();
    const size_t cells = TFOBubbleParentLayer::kCells;
    eng::safeRelease(m_scene);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(static_cast<int>(cPoolRelease::kLobbyEntryFrames), gameuitest::kDt);
    EXPECT_EQ(cPoolRelease::waiting(), before + cells) << "cells went in the lobby's entry frames";
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(cPoolRelease::waiting(), before + cells - cPoolRelease::kItemsPerFrame);
    eng::test::stepFrames(2, gameuitest::kDt);
    EXPECT_EQ(cPoolRelease::waiting(), before);
}

// What a scripted player reads off the round is named only when the host asks, never by the
// round's frames.
TEST_F(ToggleTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"tfo_flip", "tfo_paint", "tfo_cat"}));
}

} // namespace
} // namespace tfotest

// The round clock, alone and through the HUD, stepped with the engine's fixed dt.
#include "GameUIFixture.h"

#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cPauseLayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/UpdateTable.h"
#include "engine/label/LabelProtocol.h"
#include "engine/ui/ProgressTimer.h"

#include <cmath>

using namespace gameuitest;

namespace {
// Steps the clock directly (no HUD, no engine) until the condition holds or the steps run out.
template <class Pred>
int stepUntil(TestGame& game, float dt, int maxSteps, Pred done) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return i;
        game.updateTime(dt);
    }
    return maxSteps;
}
} // namespace

class GameTimerTest : public GameUITest {};

TEST_F(GameTimerTest, WithoutAHudTheClockKeepsItsOwnValuesAndStillStopsTheMusic) {
    ASSERT_EQ(g_GameUILayer, nullptr);
    TestGame* game = TestGame::create();
    game->initGameTimer(6, 0);
    EXPECT_FLOAT_EQ(game->getGameTime(), 6);
    game->updateTime(0.5f);
    EXPECT_FLOAT_EQ(game->getGameTime(), 5.5f);
    EXPECT_EQ(stoppedMusic(), 0);
    game->updateTime(0.5f);   // 5 s left: the cue starts
    EXPECT_TRUE(game->isLastCountGiven());
    EXPECT_EQ(stoppedMusic(), 1);
    stepUntil(*game, 0.5f, 20, [&] { return !game->timeUps.empty(); });
    ASSERT_EQ(game->timeUps.size(), 1u);
    EXPECT_FLOAT_EQ(game->timeUps[0], 0.5f);   // the step's own dt
    game->updateTime(0.25f);                   // every later step calls it again
    ASSERT_EQ(game->timeUps.size(), 2u);
    EXPECT_FLOAT_EQ(game->timeUps[1], 0.25f);
    EXPECT_EQ(game->getGameTime(), 0);
    EXPECT_EQ(stoppedMusic(), 1);   // once per round
}

TEST_F(GameTimerTest, PauseCharges) {
    struct Case {
        const char* what;
        float played;       // seconds stepped before the pauses (0: not started)
        int pauses;
        float left;         // time left after them
        int allowance;
    };
    const Case cases[] = {
        {"a pause before the first step costs nothing and keeps the allowance", 0, 5, 60, 3},
        {"three pauses are free", 29.6f, 3, 30.4f, 0},
        {"the fourth costs one second", 29.6f, 4, 29.4f, 0},
        {"the fifth another", 29.6f, 5, 28.4f, 0},
        {"under a second left goes to zero", 59.4f, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame* game = TestGame::create();
        game->initGameTimer(60, 10);
        if (c.played > 0) game->updateTime(c.played);
        for (int i = 0; i < c.pauses; ++i) game->onLessTime();
        EXPECT_NEAR(game->getGameTime(), c.left, 1e-4);
        EXPECT_EQ(game->getFreePauses(), c.allowance);
        EXPECT_FLOAT_EQ(game->getExtendTime(), 10);   // the pending extension is never charged
    }
}

TEST_F(GameTimerTest, ThePendingExtensionIsAddedOnceWhenTheClockRunsOut) {
    TestGame* game = TestGame::create();
    game->initGameTimer(60, 10);
    game->updateTime(59.5f);
    game->updateTime(0.75f);   // overruns by 0.25 s: that time is lost
    EXPECT_NEAR(game->getGameTime(), 9.75f, 1e-4);
    EXPECT_EQ(game->getExtendTime(), 0);
    EXPECT_TRUE(game->timeUps.empty());
    EXPECT_FALSE(game->isLastCountGiven());   // 9.75 s left: not yet

    // With 4 s pending the cue starts at 1 s left, before the extension, and is not repeated.
    TestGame* short4 = TestGame::create();
    short4->initGameTimer(60, 4);
    short4->updateTime(58.5f);
    EXPECT_FALSE(short4->isLastCountGiven());
    short4->updateTime(0.5f);
    EXPECT_TRUE(short4->isLastCountGiven());
    const int stops = stoppedMusic();
    short4->updateTime(1.0f);   // runs out: the 4 s come in
    EXPECT_NEAR(short4->getGameTime(), 4, 1e-4);
    EXPECT_EQ(stoppedMusic(), stops);
}

TEST_F(GameTimerTest, TheBonusGameRunsThirtySecondsWithoutItemTime) {
    g_Account.addItemEffectList(5);   // item time the bonus game does not take
    TestGame* game = TestGame::create();
    game->initGameTimer(cGameTimer::kBonusRoundTime, 0);
    const int steps = stepUntil(*game, kDt, 4000, [&] { return !game->timeUps.empty(); });
    EXPECT_NEAR(steps * kDt, 30.0f, 2 * kDt);
}

TEST_F(GameTimerTest, ARoundCountsTheLabelDownFromSixtyToOneThenShowsTheExtensionAndCountsIt) {
    cGameUILayer* hud = startRound(60, 10);
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(g_GameUILayer, hud);
    ASSERT_NE(hud->getTimeLabel(), nullptr);
    EXPECT_EQ(hud->getTimeLabel()->getString(), "60");
    eng::Node* bonus = hud->getTimeBonusNode();
    ASSERT_NE(bonus, nullptr);

    std::vector<std::string> shown{hud->getTimeLabel()->getString()};
    std::string bonusText;
    m_game->run();
    for (int frame = 0; frame < 80 * 60 && m_game->timeUps.empty(); ++frame) {
        eng::test::stepFrames(1, kDt);
        const std::string text = hud->getTimeLabel()->getString();
        if (text != shown.back()) shown.push_back(text);
        if (bonus->isVisible() && bonusText.empty())
            bonusText = dynamic_cast<eng::LabelProtocol*>(bonus->findDescendantByTag(100))->getString();
    }
    m_game->stop();

    std::vector<std::string> expected;
    for (int s = 60; s >= 1; --s) expected.push_back(std::to_string(s));
    for (int s = 10; s >= 0; --s) expected.push_back(std::to_string(s));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(bonusText, "10");
    EXPECT_EQ(played("E_ITEM_TIME"), 1);   // the added time with its sound
    EXPECT_EQ(played("E_LAST_COUNT"), 1);
    EXPECT_GT(m_game->lastCountSteps, 1);   // the cue is asked on every step under 5 s
    EXPECT_EQ(stoppedMusic(), 1);
    EXPECT_NEAR(hud->getTimePlayed(), 70.0f, 0.1f);
    ASSERT_EQ(m_game->timeUps.size(), 1u);
    EXPECT_FLOAT_EQ(m_game->timeUps[0], kDt);
}

TEST_F(GameTimerTest, BoughtTimeAddsTenSecondsSilentlyAgainstTheSameTotalAndGivesNoSecondCue) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    m_game->run();
    eng::test::stepSeconds(61, kDt);
    m_game->stop();
    ASSERT_FALSE(m_game->timeUps.empty());
    EXPECT_EQ(played("E_LAST_COUNT"), 1);
    hud->setPlaying(false);
    hud->setEnablePause(false);

    eng::SimpleAudioEngine::getInstance()->clearEvents();
    hud->timePurchased();
    EXPECT_TRUE(hud->isPlaying());
    EXPECT_TRUE(hud->isEnablePause());
    EXPECT_TRUE(hud->isExtended());
    EXPECT_TRUE(m_game->isGameExtended());
    EXPECT_EQ(m_game->extended, 1);
    EXPECT_EQ(hud->getTimeLabel()->getString(), "10");
    EXPECT_FLOAT_EQ(m_game->getTotalTime(), 60);
    EXPECT_NEAR(hud->getTimeBar()->getPercentage(), 100.0f / 6, 1e-3);
    EXPECT_EQ(played("E_ITEM_TIME"), 0);

    m_game->run();
    eng::test::stepSeconds(9, kDt);
    EXPECT_EQ(played("E_LAST_COUNT"), 0);
}

TEST_F(GameTimerTest, TheFourthPauseOfARunningRoundChargesASecond) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    m_game->run();
    eng::test::stepSeconds(10, kDt);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const float before = m_game->getGameTime();
        hud->onPause(nullptr);
        cPauseLayer* pause = findOnScene<cPauseLayer>();
        ASSERT_NE(pause, nullptr);
        eng::test::stepSeconds(2, kDt);   // the popup holds the game
        EXPECT_FLOAT_EQ(m_game->getGameTime(), before);
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(pause->findByPath("mContinue")));
        EXPECT_EQ(findOnScene<cPauseLayer>(), nullptr);
        EXPECT_EQ(hud->getPauseLayer(), nullptr);
        EXPECT_NEAR(m_game->getGameTime(), i < 4 ? before : before - 1, 1e-4);
        eng::test::stepSeconds(1, kDt);
    }
    EXPECT_EQ(m_game->getFreePauses(), 0);
}

TEST_F(GameTimerTest, TwoPausePressesWithinHalfASecondOpenOnePopup) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    m_game->run();
    eng::test::stepSeconds(3, kDt);
    hud->onPause(nullptr);
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 1);
    EXPECT_EQ(played("E_BUTTON_01"), 1);

    // Closed at once: the button stays disarmed for the rest of the half second.
    cPauseLayer* pause = findOnScene<cPauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->onContinue(nullptr, 0);
    eng::test::stepSeconds(0.3f, kDt);
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 0);
    eng::test::stepSeconds(0.3f, kDt);
    EXPECT_TRUE(hud->isPauseRearmed());
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 1);

    // No pause once the round has ended.
    findOnScene<cPauseLayer>()->onContinue(nullptr, 0);
    eng::test::stepSeconds(0.6f, kDt);
    hud->setEnablePause(false);
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 0);
}

TEST_F(GameTimerTest, ClosingThePauseForTheTutorialChargesNothingAndTouchingItReopensThePause) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    m_game->run();
    eng::test::stepSeconds(5, kDt);
    for (int i = 0; i < 3; ++i) m_game->onLessTime();   // the free pauses are used up
    const float before = m_game->getGameTime();

    hud->onPause(nullptr);
    findOnScene<cPauseLayer>()->onTutorial(nullptr, 0);
    eng::test::stepFrames(1, kDt);   // the pages open 0.01 s after the press
    EXPECT_EQ(countOnScene<cPauseLayer>(), 0);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);
    EXPECT_TRUE(hud->isPauseTutorial());
    EXPECT_TRUE(hud->isShowTutorial());
    EXPECT_FALSE(hud->isShowTutorialForce());
    EXPECT_FALSE(hud->isBackgroundResume());

    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_TRUE(hud->touchTutorialAndUpdate());
    EXPECT_FALSE(hud->isShowTutorial());
    EXPECT_EQ(countOnScene<cPauseLayer>(), 1);   // back in the pause menu
}

TEST_F(GameTimerTest, TutorialPagesFromThePauseFreezeTheRoundAndPageOnceForTwoQuickTouches) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    m_game->run();
    eng::test::stepSeconds(3, kDt);
    cMainmenuLayer::setGameType(32);   // three pages
    hud->onPause(nullptr);
    findOnScene<cPauseLayer>()->onTutorial(nullptr, 0);
    eng::test::stepFrames(2, kDt);
    cGameTutorialLayer* pages = hud->getTutorialLayer();
    ASSERT_NE(pages, nullptr);
    const float before = m_game->getGameTime();

    // A modal popup over the round: the popup tag, its parent pause and a swallowing handler at 127.
    EXPECT_EQ(pages->getTag(), cPopupLayer::kTagPopup);
    EXPECT_TRUE(pages->isParentPause());
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    eng::TouchHandler* handler = touches->findHandler(pages);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->priority, 127);
    EXPECT_TRUE(handler->swallows);
    eng::Node* pauseButton = hud->findDescendantByName("pause");
    ASSERT_NE(pauseButton, nullptr);
    pauseButton = pauseButton->getParent();   // its menu takes the touches
    EXPECT_EQ(touches->findHandler(dynamic_cast<eng::TouchDelegate*>(pauseButton)), nullptr);

    // Reading costs no round time.
    eng::test::stepSeconds(5, kDt);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);

    // Two touches in one frame turn one page; the page turns a hundredth of a second later.
    const eng::Point centre(240, 400);
    touches->tap(centre, 1);
    touches->tap(centre, 2);
    EXPECT_EQ(pages->getPagesLeft(), 3);
    eng::test::stepFrames(2, kDt);
    EXPECT_EQ(pages->getPagesLeft(), 2);
    touches->tap(centre, 3);
    eng::test::stepFrames(2, kDt);
    EXPECT_EQ(pages->getPagesLeft(), 1);
    touches->tap(centre, 4);
    eng::test::stepFrames(2, kDt);

    // The last page gives the round back to the pause popup, still without time passing.
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 1);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);
    findOnScene<cPauseLayer>()->onContinue(nullptr, 0);
    eng::test::stepSeconds(1, kDt);
    EXPECT_LT(m_game->getGameTime(), before);
    EXPECT_NE(touches->findHandler(dynamic_cast<eng::TouchDelegate*>(pauseButton)), nullptr);
}

TEST_F(GameTimerTest, ClosingTheRoundStartPagesOrNoticeKeepsThePauseButtonOffForHalfASecond) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    ASSERT_TRUE(hud->showTutorial(true, false));   // the first play: one page
    eng::test::stepFrames(1, kDt);                  // the round-start pages open at the next frame
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->tap(eng::Point(240, 400), 1);
    eng::test::stepFrames(2, kDt);
    EXPECT_EQ(m_game->tutorialClosed, 1);
    EXPECT_FALSE(hud->isPauseRearmed());
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 0);
    eng::test::stepSeconds(0.55f, kDt);
    EXPECT_TRUE(hud->isPauseRearmed());
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 1);
    findOnScene<cPauseLayer>()->onContinue(nullptr, 0);
    eng::test::stepSeconds(0.6f, kDt);

    // The update notice in the pages' place does the same.
    std::vector<std::string> rows(40, "");
    rows[5 * kGameType] = "201403100000";
    rows[5 * kGameType + 1] = "New stages";
    rows[5 * kGameType + 2] = "Three new stages";
    eng::test::UpdateTable table(rows);
    knowsTheGame();
    ASSERT_TRUE(hud->showTutorial(true, false));
    ASSERT_NE(hud->getUpdateLayer(), nullptr);
    ASSERT_TRUE(touches->tapNode(hud->getUpdateLayer()));
    EXPECT_EQ(m_game->tutorialClosed, 2);
    EXPECT_FALSE(hud->isPauseRearmed());
    eng::test::stepSeconds(0.55f, kDt);
    EXPECT_TRUE(hud->isPauseRearmed());
}

TEST_F(GameTimerTest, PauseOnAForcedTutorialPageClosesThePageAndStartsTheGameInstead) {
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->showTutorial(true, false));   // the first play of the game
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    EXPECT_TRUE(hud->isShowTutorialForce());
    hud->onPause(nullptr);
    EXPECT_EQ(countOnScene<cPauseLayer>(), 0);
    EXPECT_FALSE(hud->isShowTutorialForce());
    EXPECT_EQ(m_game->tutorialClosed, 1);
}

TEST_F(GameTimerTest, TheSuperItemOfferComesBeforeTheReadyStepAndItsCloseSetsTheItemTime) {
    // Without an offer due the game gets ready at once, keeping the time it started with.
    cGameUILayer* hud = startRound(60, 3);
    ASSERT_NE(hud, nullptr);
    m_game->readyforgame(0);
    EXPECT_EQ(m_game->startReady, 1);
    EXPECT_EQ(countOnScene<cItemUseLayer>(), 0);
    EXPECT_FLOAT_EQ(m_game->getExtendTime(), 3);

    // Long enough since the last offer: the offer opens, and closing it starts the round with
    // the round's item time and start combo.
    dueSuperItem();
    g_Account.addItemEffectList(5);   // 10 s
    g_Account.addItemEffectList(4);   // start combo 3
    m_game->readyforgame(0);
    cItemUseLayer* offer = findOnScene<cItemUseLayer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(hud->getItemUseLayer(), offer);
    EXPECT_TRUE(offer->getAddItem() == 201 || offer->getAddItem() == 202 || offer->getAddItem() == 204);
    EXPECT_EQ(m_game->startReady, 1);
    offer->onDecline(nullptr, 0);
    EXPECT_EQ(m_game->startReady, 2);
    EXPECT_FLOAT_EQ(m_game->getExtendTime(), 10);
    EXPECT_EQ(hud->getCombo(), 2);

    // The hidden bonus game goes straight to its ready step.
    hud->SetIsBonusGame(true);
    dueSuperItem();
    m_game->readyforgame(0);
    EXPECT_EQ(m_game->startReady, 3);
}

TEST_F(GameTimerTest, TheTimeOfferOpensEveryThirdRoundJustShortOfTheBestOrWithNoBest) {
    g_Kakao.getLocalUser().userId = "me";
    struct Round {
        uint32_t best;
        float ratio;
        unsigned score;
        bool offered;
    };
    // Close below the own best: every third such round; at or above it, or too far below,
    // never; with no own best yet, always.
    const Round rounds[] = {
        {1000, 0.9f, 950, false}, {1000, 0.9f, 950, false}, {1000, 0.9f, 950, true},
        {1000, 0.9f, 1000, false}, {1000, 0.9f, 899, false}, {1000, 0.9f, 900, false},
        {1000, 0.9f, 900, false}, {1000, 0.9f, 900, true},
        {0, 0.9f, 5, true}, {0, 0.9f, 0, true},
    };
    int i = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(i++);
        Json::Value reply;
        reply["ranking"][0]["usn"] = "me";
        reply["ranking"][0]["score"] = r.best;
        g_GameScoreRank.setRankData(reply);
        g_Config.setTimePlusRatio(r.ratio);
        cGameUILayer* hud = startRound(60, 0);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->checkTimePopup(r.score), r.offered);
        EXPECT_EQ(countOnScene<cTimePurchaseLayer>(), r.offered ? 1 : 0);
        EXPECT_EQ(m_game->timePopups, r.offered ? 1 : 0);
        if (r.offered) {
            EXPECT_TRUE(hud->isTimePopupShown());
            EXPECT_FALSE(hud->showTimePopup()) << "one offer per round";
        }
        eng::test::resetEngine();
    }
}

TEST_F(GameTimerTest, ARoundWithoutAnOwnBestLeavesTheOfferCounterAsItStands) {
    g_Kakao.getLocalUser().userId = "me";
    g_Account.addExtendedPopupCnt();
    g_Account.addExtendedPopupCnt();   // the next close round is due
    struct Round {
        uint32_t best;
        bool offered;
    };
    // The best-0 round gets its offer without using up the one the close round is due.
    for (const Round& r : {Round{0, true}, Round{1000, true}}) {
        SCOPED_TRACE(r.best);
        Json::Value reply;
        reply["ranking"][0]["usn"] = "me";
        reply["ranking"][0]["score"] = r.best;
        g_GameScoreRank.setRankData(reply);
        g_Config.setTimePlusRatio(0.9f);
        cGameUILayer* hud = startRound(60, 0);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->checkTimePopup(950), r.offered);
        eng::test::resetEngine();
    }
}

TEST_F(GameTimerTest, ADeclinedTimeOfferSendsTheRoundsEndOnceAndALaterEndOfTheSameRoundChangesNothing) {
    holdRequests();
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->showTimePopup());
    findOnScene<cTimePurchaseLayer>()->onDecline(nullptr, 0);
    EXPECT_FALSE(hud->isPlaying());
    EXPECT_FALSE(hud->isEnablePause());
    EXPECT_EQ(m_sent, std::vector<std::string>{"gameover"});

    cGameUILayer* again = startRound(60, 0);
    ASSERT_NE(again, nullptr);
    m_sent.clear();
    again->gameOver(kGameType, 1234);
    EXPECT_EQ(again->getFinalScore(), 1234u);
    EXPECT_EQ(again->getFinalGameType(), kGameType);
    again->gameOver(kGameType, 99);   // games call it on every step after time-up
    EXPECT_EQ(again->getFinalScore(), 1234u);
    eng::test::stepSeconds(4.4f, kDt);   // the end picture's 1.5 s + 1.5 s + 1.5 s
    EXPECT_EQ(findOnScene<cTimePurchaseLayer>(), nullptr);
    eng::test::stepSeconds(0.2f, kDt);
    // No best score yet: the time offer is due, and nothing goes out until it is declined.
    ASSERT_NE(findOnScene<cTimePurchaseLayer>(), nullptr);
    EXPECT_TRUE(m_sent.empty());
    findOnScene<cTimePurchaseLayer>()->onDecline(nullptr, 0);
    EXPECT_EQ(m_sent, std::vector<std::string>{"gameover"});
    releaseRequests();
}

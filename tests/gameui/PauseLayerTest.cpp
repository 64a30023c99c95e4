// The pause popup read from its scene file: one press acts, the ways out (replay, exit) with the
// trial character, the update notice and a friend challenge cancelled with the server.
#include "GameUIFixture.h"

#include "Classes/GameUI/cPauseLayer.h"
#include "Classes/data/cFreeServiceData.h"

using namespace gameuitest;

// Opens the pause popup over a running round and checks what its buttons do to the game clock, the
// touch settings, the stored update type and the server requests. The tests share one path:
// openPause starts the round and pauses it, then press taps a named button through the touch
// dispatcher, so a press travels the way a real touch would. The round has to be started and run
// before the pause, and a press needs the popup that openPause returned.
class PauseLayerTest : public GameUITest {
protected:
    // Returns null when the round can't start or no popup turns up on the scene, so callers assert
    // on it before they press. The two seconds let the round get going before onPause is called
    // directly on the HUD.
    cPauseLayer* openPause() {
        cGameUILayer* hud = startRound(60, 0);
        if (!hud) return nullptr;
        m_game->run();
        eng::test::stepSeconds(2, kDt);
        hud->onPause(nullptr);
        return findOnScene<cPauseLayer>();
    }
    // False means either that no node sits at that path or that the tap was not taken.
    static bool press(cPauseLayer* pause, const char* button) {
        eng::Node* node = pause->findByPath(button);
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
};

TEST_F(PauseLayerTest, TheSceneFilesButtonsActOnceAndContinueHoldsTheTimeUntilThen) {
    cPauseLayer* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(pause->getOtherNode(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isMultiTouchEnabled());
    const float before = m_game->getGameTime();
    eng::test::stepSeconds(3, kDt);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);
    // Continue takes the popup off the scene, so the test holds a reference to read its chosen
    // action and input state afterwards.
    pause->retain();
    ASSERT_TRUE(press(pause, "mContinue"));
    EXPECT_EQ(pause->getChosenAction(), cPauseLayer::kContinue);
    EXPECT_FALSE(pause->isInputOpen());
    pause->onExit2(nullptr, 0);   // a second press does nothing
    EXPECT_EQ(pause->getChosenAction(), cPauseLayer::kContinue);
    pause->release();
    EXPECT_EQ(findOnScene<cPauseLayer>(), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isMultiTouchEnabled());
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);   // a free pause
    eng::test::stepSeconds(1, kDt);
    EXPECT_LT(m_game->getGameTime(), before);
}

TEST_F(PauseLayerTest, ReplayAndExitLeaveTheRoundWithTheirSideEffects) {
    struct Case {
        const char* button;
        bool challenge;
        int state;               // of the game's challenge
        // Replay turns 1 into 2 and leaves 2 as it is; exit leaves 1 alone.
        int updateBefore, updateAfter;
        std::vector<std::string> requests;
        const char* friendKey;   // nullptr: no request
    };
    const Case cases[] = {
        {"mReplay", false, cChallenge::kNone, 1, 2, {}, nullptr},
        {"mExit", false, cChallenge::kNone, 1, 1, {}, nullptr},
        {"mReplay", false, cChallenge::kNone, 2, 2, {}, nullptr},
        {"mReplay", true, cChallenge::kReceived, 0, 0, {"cancelchallenge"}, "cusn"},
        {"mExit", true, cChallenge::kSent, 0, 0, {"cancelchallenge"}, "fusn"},
        {"mExit", true, cChallenge::kRematch, 0, 0, {"cancelchallenge"}, "fusn"},
        // A challenge round whose game holds no challenge leaves at once.
        {"mExit", true, cChallenge::kNone, 0, 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.challenge ? " in a challenge" : ""));
        g_Setting.setGameUpdateType(kGameType, c.updateBefore);
        g_Challenge.setChallengeGame(c.challenge);
        g_Challenge.clearChallenge(kGameType);
        if (c.state != cChallenge::kNone) {
            sChallenger* challenge = g_Challenge.getChallengeInfo(kGameType);
            challenge->state = c.state;
            challenge->friendId = "f-1";
        }
        cPauseLayer* pause = openPause();
        ASSERT_NE(pause, nullptr);
        // Holding the replies freezes the moment between a cancellation and its answer, which is
        // when the popup's presence is checked. Clearing m_sent drops requests made while the
        // round opened, so only those of the press are compared.
        holdRequests();
        m_sent.clear();
        ASSERT_TRUE(press(pause, c.button));
        EXPECT_EQ(g_Setting.getGameUpdateType(kGameType), c.updateAfter);
        EXPECT_EQ(m_sent, c.requests);
        // A cancellation keeps the popup, input closed, until its reply.
        EXPECT_EQ(findOnScene<cPauseLayer>() != nullptr, c.friendKey != nullptr);
        releaseRequests();
        // The fixture is rebuilt by hand so that the next case starts from a fresh round. The last
        // SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PauseLayerTest, ATutorialPressCostsNothingAndOpensThePagesAMomentLater) {
    cPauseLayer* pause = openPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(press(pause, "mTutorial"));
    EXPECT_NE(findOnScene<cPauseLayer>(), nullptr);
    // The popup is still there in the frame of the press and gone one frame later, so checking
    // both sides pins down the delay.
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(findOnScene<cPauseLayer>(), nullptr);
    EXPECT_TRUE(g_GameUILayer->isPauseTutorial());
    EXPECT_EQ(m_game->getFreePauses(), cGameTimer::kFreePauses);
}

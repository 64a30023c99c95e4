// The wake-up event popup: which steps show and can be claimed over counts and claimed flags,
// the close that asks while a reachable step is unclaimed, and a claim: its request, the
// reply's record taken over, the coin notice, a reply without the record and a failure.
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cSleepAwake.h"
#include "tests/editionboards/EditionBoardsFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

Json::Value wakeup(int count, std::vector<bool> claimed) {
    Json::Value e(Json::objectValue);
    e["wakeup-count"] = count;
    e["sleep-addcoin"] = 10;
    const char* keys[] = {"reward5", "reward10", "reward30", "reward50"};
    for (size_t i = 0; i < claimed.size(); ++i) e[keys[i]] = static_cast<bool>(claimed[i]);
    return e;
}

class SleepAwake : public editiontest::EditionBoards {
protected:
    cSleepAwake* open(int count, std::vector<bool> claimed) {
        Json::Value d(Json::objectValue);
        d["wakeup-event"] = wakeup(count, claimed);
        login(d);
        cSleepAwake* popup = cSleepAwake::show(m_main);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // Per step: 0 hidden, 1 claimable, 2 claimed (check shown, button disabled).
    static std::vector<int> steps(const cSleepAwake* popup) {
        std::vector<int> out;
        for (int i = 0; i < cSleepAwake::kSteps; ++i) {
            const eng::ControlButton* b = popup->getRewardButton(i);
            const bool check = popup->getCheck(i)->isVisible();
            if (!b->isVisible())
                out.push_back(check ? -1 : 0);
            else
                out.push_back(b->isEnabled() ? (check ? -1 : 1) : (check ? 2 : -1));
        }
        return out;
    }
};

TEST_F(SleepAwake, StepsShowByCountAndClaimedFlags) {
    struct Case {
        int count;
        std::vector<bool> claimed;
        std::vector<int> want;
    };
    const Case cases[] = {
        {7, {false, false, false, false}, {1, 0, 0, 0}},
        {4, {false, false, false, false}, {0, 0, 0, 0}},
        {10, {true, false, false, false}, {2, 1, 0, 0}},
        {50, {true, true, false, true}, {2, 2, 1, 2}},
        {99, {}, {1, 1, 1, 1}},   // flags left out count as unclaimed
    };
    for (const Case& c : cases) {
        cSleepAwake* popup = open(c.count, c.claimed);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(steps(popup), c.want) << c.count;
        EXPECT_EQ(popup->getCountLabel()->getString(), std::to_string(c.count));
        cPopupLayer::close(popup);
    }
    // Without the login's record every step counts as claimed and none is reachable.
    Json::Value without(Json::objectValue);
    without["wakeup-event"] = Json::Value();
    login(without);
    EXPECT_EQ(g_Account.getSleepAwake().count, 0);
    for (bool claimed : g_Account.getSleepAwake().claimed) EXPECT_TRUE(claimed);
}

TEST_F(SleepAwake, ClosingAsksWhileAReachableStepIsUnclaimed) {
    cSleepAwake* popup = open(12, {true, false, false, false});
    ASSERT_NE(popup, nullptr);
    popup->retain();
    popup->onOk(nullptr, 0);
    EXPECT_EQ(boxText(m_main), VUMPString::Get(cSleepAwake::kTextCloseAnyway));
    ASSERT_TRUE(eng::test::pressBox(m_main, false));   // Cancel keeps the popup
    EXPECT_EQ(popup->getParent(), m_main);
    popup->onOk(nullptr, 0);
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(dispatching());
    popup->release();

    // With every reachable step claimed it closes at once.
    cSleepAwake* done = open(12, {true, true, false, false});
    ASSERT_NE(done, nullptr);
    done->retain();
    done->onOk(nullptr, 0);
    EXPECT_EQ(boxText(m_main), "");
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(done->getParent(), nullptr);
    done->release();
}

TEST_F(SleepAwake, AClaimTakesTheRepliedRecordAndShowsTheCoins) {
    cSleepAwake* popup = open(31, {true, false, false, false});
    ASSERT_NE(popup, nullptr);
    popup->onReward2(nullptr, 0);
    ASSERT_EQ(openCount("event"), 1);
    const Json::Value params = paramsOf(lastSent("event"));
    EXPECT_EQ(params["type"].asString(), "wakeup");
    EXPECT_EQ(params["reward"].asString(), "10");
    Json::Value reply(Json::objectValue);
    reply["wakeup-event"] = wakeup(31, {true, true, false, false});
    reply["wakeup-event"]["addcoin"] = 1000;
    reply["wakeup-event"]["coin"] = 5000;
    int cash = 0;
    {
        lobbytest::NotificationCounter counter("changecash", &cash);
        ASSERT_TRUE(answerGame("event", 0, reply));
        eng::test::stepFrames(2);
    }
    EXPECT_EQ(cash, 1);
    EXPECT_EQ(g_Account.getCoin(), 5000u);
    EXPECT_TRUE(g_Account.getSleepAwake().claimed[1]);
    EXPECT_EQ(steps(popup), (std::vector<int>{2, 2, 1, 0}));
    cGiftCoinLayer* gift = lastChild<cGiftCoinLayer>(popup);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getText(), VUMPString::Format(cSleepAwake::kTextCoins, 1000));

    // A reply without the record changes nothing; a failure is a toast on the lobby's layer.
    popup->onReward3(nullptr, 0);
    ASSERT_TRUE(answerGame("event", 0, Json::Value(Json::objectValue)));
    eng::test::stepFrames(2);
    EXPECT_FALSE(g_Account.getSleepAwake().claimed[2]);
    EXPECT_EQ(steps(popup), (std::vector<int>{2, 2, 1, 0}));
    popup->onReward3(nullptr, 0);
    ASSERT_TRUE(answerGame("event", 41, Json::Value()));
    eng::test::stepFrames(2);
    EXPECT_NE(lastChild<cHintLayer>(m_main), nullptr);
    EXPECT_EQ(steps(popup), (std::vector<int>{2, 2, 1, 0}));
}

} // namespace

// The reward notice: OK only after the opening sequence, the close order (removed, then the
// caller's callback, exactly once), and the text of its two forms.
#include "Classes/core/VUMPString.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/node/Layer.h"

namespace {

// Drives the reward notice through show(), onOk() and stepped time, on a scene that the fixture
// starts for each test. Caller plays the screen that asked for the notice: done() counts the
// callback and records whether the notice still hung on a parent at that moment. A test must hand
// Caller the notice before the OK that is expected to fire, because done() reads that pointer.
class Caller : public eng::Layer {
public:
    void done() {
        ++calls;
        noticeHadParent = notice && notice->getParent();
    }
    int calls = 0;
    // Starts true so the test's EXPECT_FALSE cannot pass unless done() ran. With notice unset
    // done() would store false as well, which proves nothing about the order.
    bool noticeHadParent = true;
    cGiftCoinLayer* notice = nullptr;
};

class GiftCoin : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        m_scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
    }
    eng::Scene* m_scene = nullptr;
};

TEST_F(GiftCoin, OkWaitsForTheOpeningThenClosesBeforeTheCallbackRunsOnce) {
    Caller* caller = new Caller();
    caller->init();
    caller->autorelease();
    m_scene->addChild(caller);
    cGiftCoinLayer* notice = cGiftCoinLayer::show(caller, caller, callfunc_selector(Caller::done), "Ten coins");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), nullptr);   // not attached by show
    EXPECT_EQ(notice->getText(), "Ten coins");
    caller->notice = notice;
    notice->retain();   // to look at it after it closed
    m_scene->addChild(notice, 999);

    notice->onOk(nullptr, 0);   // the opening still plays
    EXPECT_EQ(notice->getParent(), m_scene);
    EXPECT_EQ(caller->calls, 0);

    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(notice->isReady());
    notice->onOk(nullptr, 0);
    // The first press detaches the notice and calls back; this second one must change nothing, so
    // calls stays 1.
    notice->onOk(nullptr, 0);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_FALSE(caller->noticeHadParent);
    notice->release();
}

TEST_F(GiftCoin, WithoutATargetItJustCloses) {
    cGiftCoinLayer* notice = cGiftCoinLayer::show(nullptr, nullptr, nullptr, "x");
    ASSERT_NE(notice, nullptr);
    m_scene->addChild(notice);
    eng::test::stepSeconds(0.5f);
    notice->onOk(nullptr, 0);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(GiftCoin, TheAmountFormShowsTheGivenTextElseTheAmountText) {
    const struct {
        int amount;
        const char* text;
        std::string shown;
    } cases[] = {{50, "Fifty", "Fifty"}, {50, nullptr, VUMPString::Format(131, 50)},
                 {0, nullptr, VUMPString::Format(131, 0)}};
    for (const auto& c : cases) {
        cGiftCoinLayer* notice = cGiftCoinLayer::show(nullptr, c.amount, c.text);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getText(), c.shown);
        // Comparing with Format alone would also pass if both sides lacked the number, so the
        // amount itself, "50" or "0", must occur in the text.
        EXPECT_NE(notice->getText().find(c.text ? "Fifty" : std::to_string(c.amount).c_str()), std::string::npos);
    }
}

} // namespace

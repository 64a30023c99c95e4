// The waiting overlay on the popup base and the toast's ends: the overlay goes on "requesting"
// and gives back what it took, re-activates the popup waiting on the main layer, keeps the
// screen blocked when a popup opened over it stays, pauses what lies under it; a toast with
// result 99 leads to the title scene.
#include "tests/popup/PopupFixture.h"

#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/scheduler/Scheduler.h"

using namespace popuptest;

namespace {

class Waiter : public cPopupLayer {
public:
    static Waiter* create() {
        auto* w = new Waiter();
        w->init();
        w->autorelease();
        return w;
    }
    void onActive() override {
        ++actives;
        setCallbackActive(false);
    }
    int actives = 0;
};

class HintAndOverlayTest : public PopupTest {};

} // namespace

TEST_F(HintAndOverlayTest, OverlayClosesOnRequestingAndWakesThePopupThatWaits) {
    Waiter* waiter = Waiter::create();
    m_main->addChild(waiter);
    waiter->setCallbackActive(true);
    Recorder r;
    eng::NotificationCenter::getInstance()->addObserver(&r, callfuncO_selector(Recorder::onNote), "popupopen", nullptr);
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, true, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getTag(), 99993);
    EXPECT_TRUE(r.calls.empty());   // not a popup tag
    EXPECT_FALSE(registration(m_main).present);
    eng::test::stepSeconds(1.0f);   // the loading animation loops; nothing ends the overlay
    EXPECT_EQ(m_main->getChildByTag(99993), overlay);

    eng::NotificationCenter::getInstance()->postNotification("requesting");
    EXPECT_EQ(m_main->getChildByTag(99993), nullptr);
    EXPECT_EQ(waiter->actives, 1);
    eng::NotificationCenter::getInstance()->postNotification("requesting");   // nothing left to close
    EXPECT_EQ(waiter->actives, 1);
    eng::NotificationCenter::getInstance()->removeAllObservers(&r);
}

TEST_F(HintAndOverlayTest, AReplyThatOpensABoxOverTheOverlayKeepsTheScreenBlocked) {
    cRequestingLayer::show(m_main, false, false);
    cPopupOk* box = cPopupOk::show(m_main, "Server busy");   // the reply handler's box
    cRequestingLayer* overlay = dynamic_cast<cRequestingLayer*>(m_main->getChildByTag(99993));
    ASSERT_NE(overlay, nullptr);
    overlay->removeFromParent();   // its owner takes it away under the box
    EXPECT_FALSE(registration(m_main).present);
    cPopupLayer::close(box);
    EXPECT_TRUE(registration(m_main).present);
}

TEST_F(HintAndOverlayTest, OverlayWithParentPauseStopsCountdownsButNotTheExcludedNode) {
    Pad* countdown = Pad::create("countdown", false, 0, false);
    Pad* session = Pad::create("session", false, 0, false);
    m_main->addChild(countdown);
    m_main->addChild(session);
    countdown->schedule(schedule_selector(Pad::tick), 0.1f);
    session->schedule(schedule_selector(Pad::tick), 0.1f);
    cPopupLayer::addExcludeScheduler(session);
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, false, true);
    ASSERT_NE(overlay, nullptr);
    const int c = countdown->ticks, s = session->ticks;
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(countdown->ticks, c);
    EXPECT_GT(session->ticks, s);
    overlay->removeFromParent();
    eng::test::stepSeconds(1.0f);
    EXPECT_GT(countdown->ticks, c);
    cPopupLayer::removeExcludeScheduler(session);
}

TEST_F(HintAndOverlayTest, ToastWithResult99ReplacesTheSceneWithTheTitleAndOthersPostHintClose) {
    Recorder r;
    eng::NotificationCenter::getInstance()->addObserver(&r, callfuncO_selector(Recorder::onNote), "hintclose", nullptr);
    cHintLayer* toast = cHintLayer::show(m_main, "Try again")->setResponseResult(21);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getZOrder(), 1);
    EXPECT_TRUE(registration(m_main).present);   // not modal
    eng::test::stepSeconds(3.0f);
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_EQ(r.objects[0], toast);

    cHintLayer::show(m_main, "Session expired")->setResponseResult(99);
    eng::test::stepSeconds(3.0f);
    EXPECT_EQ(r.objects.size(), 1u);
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_STREQ(eng::Director::getInstance()->getRunningScene()->getClassName(), "cCiScene");
    setCurrentMainLayer(nullptr);
    eng::NotificationCenter::getInstance()->removeAllObservers(&r);
}

// The waiting overlay and the hint toast: built from their scene files, the overlay's capture
// of the touches under its parent, its "requesting" life, and the toast's end.
#include "tests/protocol/ProtocolFixture.h"
#include "tests/support/TouchPad.h"

#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

using prototest::ProtocolTest;

namespace {

using Pad = eng::test::TouchPad;

struct Registration {
    bool present;
    bool standard;
    int priority;
    bool swallows;
    bool operator==(const Registration& o) const {
        return present == o.present && (!present || (standard == o.standard && priority == o.priority &&
                                                      swallows == o.swallows));
    }
};

Registration registration(eng::TouchDelegate* d) {
    eng::TouchHandler* h = eng::Director::getInstance()->getTouchDispatcher()->findHandler(d);
    if (!h) return {false, false, 0, false};
    return {true, h->kind == eng::TouchHandler::kStandard, h->priority, h->swallows};
}

class Observer : public eng::Ref {
public:
    void onHintClose(eng::Ref* object) { closed.push_back(object); }
    std::vector<eng::Ref*> closed;
};

class PopupTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        m_scene = eng::Scene::create();
        m_main = Pad::create("main", false, -10, true);
        m_button = Pad::create("button", false, -20, false);
        m_table = Pad::create("table", true, 3, false);
        m_beside = Pad::create("beside", false, 0, true);
        m_main->addChild(m_button);
        m_button->addChild(m_table);
        m_scene->addChild(m_main);
        m_scene->addChild(m_beside);
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
        m_before = {registration(m_main), registration(m_button), registration(m_table)};
    }
    void TearDown() override {
        cHintLayer::setTitleSceneFactory(nullptr);
        eng::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
        ProtocolTest::TearDown();
    }
    std::vector<Registration> now() const { return {registration(m_main), registration(m_button), registration(m_table)}; }

    eng::Scene* m_scene = nullptr;
    Pad* m_main = nullptr;
    Pad* m_button = nullptr;
    Pad* m_table = nullptr;
    Pad* m_beside = nullptr;
    std::vector<Registration> m_before;
    Observer m_observer;
};

} // namespace

TEST_F(PopupTest, OverlayIsBuiltFromItsLayout) {
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, true, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getTag(), cRequestingLayer::kTag);
    EXPECT_EQ(overlay->getParent(), m_main);
    EXPECT_NE(overlay->getChildByName("spinner"), nullptr);
    ASSERT_NE(overlay->getAnimationManager(), nullptr);
    EXPECT_EQ(overlay->getAnimationManager()->getDelegate(), overlay);
    EXPECT_EQ(overlay->getContentSize().width, 480);
    EXPECT_EQ(overlay->getContentSize().height, 800);
    EXPECT_EQ(cRequestingLayer::show(nullptr, true, false), nullptr);
}

TEST_F(PopupTest, OverlayTakesTheTouchesBelowItsParentAndGivesThemBackOnRequesting) {
    ASSERT_TRUE(m_before[0].present && m_before[1].present && m_before[2].present);
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, true, false);
    ASSERT_NE(overlay, nullptr);
    for (const Registration& r : now()) EXPECT_FALSE(r.present);
    EXPECT_TRUE(registration(m_beside).present);   // not under the parent
    eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 400));
    EXPECT_EQ(m_main->touches + m_button->touches, 0);

    eng::NotificationCenter::getInstance()->postNotification("requesting");
    EXPECT_EQ(m_main->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_EQ(now(), m_before);   // kind, priority and swallowing as before
    eng::test::stepFrames(2);
}

TEST_F(PopupTest, OverlayWithoutNotifyStaysUntilItsOwnerRemovesIt) {
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, false, false);
    ASSERT_NE(overlay, nullptr);
    for (int i = 0; i < 3; ++i) eng::NotificationCenter::getInstance()->postNotification("requesting");
    eng::test::stepFrames(5);
    EXPECT_EQ(m_main->getChildByTag(cRequestingLayer::kTag), overlay);
    EXPECT_FALSE(now()[0].present);
    overlay->removeFromParent();
    EXPECT_EQ(now(), m_before);
}

TEST_F(PopupTest, OneReplyRemovesEveryOverlayAndEachGivesBackWhatItTook) {
    cRequestingLayer::show(m_main, true, false);
    cRequestingLayer::show(m_button, true, false);
    cRequestingLayer::show(m_scene, true, false);
    EXPECT_FALSE(registration(m_beside).present);
    eng::NotificationCenter::getInstance()->postNotification("requesting");
    EXPECT_EQ(m_main->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_EQ(m_button->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_EQ(m_scene->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_EQ(now(), m_before);
    EXPECT_TRUE(registration(m_beside).present);
}

TEST_F(PopupTest, AHandlerThatLeftMeanwhileIsNotRegisteredAgain) {
    cRequestingLayer* overlay = cRequestingLayer::show(m_main, false, false);
    ASSERT_NE(overlay, nullptr);
    m_button->retain();
    m_button->removeFromParent();   // leaves with its table while captured
    overlay->removeFromParent();
    EXPECT_TRUE(registration(m_main).present);
    EXPECT_FALSE(registration(m_button).present);
    EXPECT_FALSE(registration(m_table).present);
    m_button->release();
}

TEST_F(PopupTest, AnOverlayStillUpWhenTheSceneGoesKeepsNothingAlive) {
    bool mainGone = false, tableGone = false;
    m_main->m_destroyed = &mainGone;
    m_table->m_destroyed = &tableGone;
    ASSERT_NE(cRequestingLayer::show(m_main, false, true), nullptr);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2);
    EXPECT_TRUE(mainGone);
    EXPECT_TRUE(tableGone);
}

TEST_F(PopupTest, ParentPauseFreezesSchedulesAndActionsBelowAndLeavesEarlierPausesAlone) {
    m_button->schedule(schedule_selector(Pad::tick), 0.1f);
    m_table->schedule(schedule_selector(Pad::tick), 0.1f);
    m_button->runAction(eng::RotateBy::create(10.0f, 360.0f));
    eng::Director::getInstance()->getScheduler()->pauseTarget(m_table);   // paused by someone else
    eng::test::stepSeconds(0.5f);
    int buttonTicks = m_button->ticks;
    EXPECT_GT(buttonTicks, 0);
    EXPECT_EQ(m_table->ticks, 0);

    cRequestingLayer* overlay = cRequestingLayer::show(m_main, false, true);
    ASSERT_NE(overlay, nullptr);
    float angle = m_button->getRotation();
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(m_button->ticks, buttonTicks);
    EXPECT_EQ(m_button->getRotation(), angle);

    overlay->removeFromParent();
    eng::test::stepSeconds(0.5f);
    EXPECT_GT(m_button->ticks, buttonTicks);
    EXPECT_GT(m_button->getRotation(), angle);
    EXPECT_EQ(m_table->ticks, 0);   // still paused by its own pauser
}

TEST_F(PopupTest, OverlayLayoutComesFromTheTitleFolderUntilTheDownloadHasCompleted) {
    prototest::TempDir dir;
    auto layout = [](const char* marker) {
        return std::string("{\"root\":{\"type\":\"Layer\",\"class\":\"cRequestingLayer\",\"children\":[{\"type\":\"Node\",\"name\":\"") +
               marker + "\"}]}}";
    };
    dir.write("title_eng/title_ccb/loading_short.ccbi", layout("from-title"));
    dir.write("result_ccb/loading_short.ccbi", layout("from-result"));
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});

    g_Config.setResourceDownloadCompleted(false);
    cRequestingLayer* early = cRequestingLayer::create(m_main, true, false);
    ASSERT_NE(early, nullptr);
    EXPECT_NE(early->getChildByName("from-title"), nullptr);

    g_Config.setResourceDownloadCompleted(true);
    cRequestingLayer* later = cRequestingLayer::create(m_main, true, false);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->getChildByName("from-result"), nullptr);

    // No layout at all: the bare overlay still covers the screen and goes on the next reply.
    eng::FileUtils::getInstance()->setSearchPaths({"/nonexistent-zunk/"});
    cRequestingLayer* bare = cRequestingLayer::show(m_main, true, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(now()[0].present);
    eng::NotificationCenter::getInstance()->postNotification("requesting");
    EXPECT_EQ(now(), m_before);
}

TEST_F(PopupTest, ToastShowsItsTextThenRemovesItselfAndPostsHintClose) {
    eng::NotificationCenter::getInstance()->addObserver(&m_observer, callfuncO_selector(Observer::onHintClose),
                                                        "hintclose", nullptr);
    cHintLayer* toast = cHintLayer::show(m_main, "Not enough coins")->setResponseResult(21);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), m_main);
    EXPECT_EQ(toast->getZOrder(), 1);
    EXPECT_EQ(toast->getResponseResult(), 21);
    EXPECT_FALSE(toast->isTouchEnabled());
    EXPECT_EQ(now(), m_before);   // not modal
    ASSERT_NE(toast->getText(), nullptr);
    EXPECT_EQ(toast->getText()->getString(), "Not enough coins");
    EXPECT_EQ(toast->getText()->getParent()->getName(), "panel");   // the layout's label, not a stand-in
    ASSERT_NE(toast->getAnimationManager(), nullptr);
    float duration = toast->getAnimationManager()->getSequenceDuration("Default Timeline");
    EXPECT_GT(duration, 0.5f);
    toast->retain();
    eng::test::stepSeconds(duration - 0.1f);
    EXPECT_EQ(toast->getParent(), m_main);
    EXPECT_TRUE(m_observer.closed.empty());
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(toast->getParent(), nullptr);
    ASSERT_EQ(m_observer.closed.size(), 1u);
    EXPECT_EQ(m_observer.closed[0], toast);
    toast->release();
}

TEST_F(PopupTest, ToastWithResult99LeadsBackToTheTitleScene) {
    eng::NotificationCenter::getInstance()->addObserver(&m_observer, callfuncO_selector(Observer::onHintClose),
                                                        "hintclose", nullptr);
    eng::Scene* title = nullptr;
    cHintLayer::setTitleSceneFactory([&title] {
        title = eng::Scene::create();
        return title;
    });
    cHintLayer::show(m_main, "expired")->setResponseResult(99);
    eng::test::stepSeconds(3.0f);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), title);
    EXPECT_TRUE(m_observer.closed.empty());
}

TEST_F(PopupTest, ToastNeverAddedDoesNothingAndADelegateTakesTheEnd) {
    eng::NotificationCenter::getInstance()->addObserver(&m_observer, callfuncO_selector(Observer::onHintClose),
                                                        "hintclose", nullptr);
    cHintLayer* loose = cHintLayer::get(m_main, "queued");
    ASSERT_NE(loose, nullptr);
    loose->retain();
    loose->completedAnimationSequenceNamed("Default Timeline");
    EXPECT_TRUE(m_observer.closed.empty());
    loose->release();

    struct Delegate : eng::CCBAnimationManagerDelegate {
        void completedAnimationSequenceNamed(const char*) override { ++ends; }
        int ends = 0;
    } delegate;
    cHintLayer* toast = cHintLayer::show(m_main, "custom", 5, &delegate);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getZOrder(), 5);
    eng::test::stepSeconds(3.0f);
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(toast->getParent(), m_main);   // the delegate decides what happens
    toast->getAnimationManager()->setDelegate(nullptr);
    EXPECT_TRUE(m_observer.closed.empty());
}

TEST_F(PopupTest, ToastWithoutItsLayoutStillShowsAndGoes) {
    eng::FileUtils::getInstance()->setSearchPaths({"/nonexistent-zunk/"});
    cHintLayer* toast = cHintLayer::show(m_main, "no layout");
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getText(), nullptr);
    EXPECT_EQ(toast->getText()->getString(), "no layout");
    toast->retain();
    eng::test::stepSeconds(cHintLayer::kFallbackSeconds - 0.1f);
    EXPECT_EQ(toast->getParent(), m_main);
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(toast->getParent(), nullptr);
    toast->release();
}

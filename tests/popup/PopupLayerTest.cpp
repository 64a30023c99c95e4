// The popup base: what attaching takes from the parent's subtree and what detaching gives back,
// stacked popups closed in every order, re-activation, the open and close notices, parent
// pause with excluded nodes, and nodes that leave or die while captured.
#include "tests/popup/PopupFixture.h"

#include "engine/actions/Actions.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

using namespace popuptest;

namespace {

// A popup that takes touches itself (a swallowing handler above everything of the screen) and
// counts onActive.
class TouchPopup : public cPopupLayer {
public:
    static TouchPopup* create(const std::string& name) {
        auto* p = new TouchPopup();
        p->init();
        p->setName(name);
        p->setTouchMode(1);
        p->setTouchPriority(-200);
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    ~TouchPopup() override {
        if (destroyed) *destroyed = true;
    }
    bool ccTouchBegan(eng::Touch*, eng::Event*) override {
        ++touches;
        return true;
    }
    void onActive() override { ++actives; }
    int touches = 0;
    int actives = 0;
    bool* destroyed = nullptr;
};

class PopupLayerTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        m_button = Pad::create("button", false, -20, false);
        m_table = Pad::create("table", true, 3, false);
        m_beside = Pad::create("beside", false, 0, true);
        m_main->addChild(m_button);
        m_button->addChild(m_table);
        m_scene->addChild(m_beside);
        m_before = now();
    }
    std::vector<Registration> now() const { return {registration(m_main), registration(m_button), registration(m_table)}; }
    int touchesBelow() const { return m_main->touches + m_button->touches + m_table->touches; }

    Pad* m_button = nullptr;
    Pad* m_table = nullptr;
    Pad* m_beside = nullptr;
    std::vector<Registration> m_before;
};

} // namespace

TEST_F(PopupLayerTest, AttachTakesEveryRegisteredHandlerBelowTheParentAndCloseGivesThemBackAsTheyWere) {
    eng::ControlButton* control = eng::ControlButton::create("Go", "Helvetica", 20);
    control->setPosition(eng::Point(100, 100));
    m_main->addChild(control);
    eng::Menu* menu = eng::Menu::create();
    m_main->addChild(menu);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(300, 2000));
    eng::ScrollView* scroll = eng::ScrollView::create(eng::Size(300, 400), content);
    m_main->addChild(scroll);
    scroll->setScrollDistance(eng::Point(0, 30));
    scroll->beginScrolling();
    ASSERT_TRUE(scroll->isDecelerating());
    const Registration controlBefore = registration(control), menuBefore = registration(menu),
                       scrollBefore = registration(scroll);
    ASSERT_TRUE(controlBefore.present && menuBefore.present && scrollBefore.present);
    for (const Registration& r : m_before) ASSERT_TRUE(r.present);

    cPopupLayer* popup = cPopupLayer::create();
    m_main->addChild(popup);
    EXPECT_EQ(popup->getCapturedCount(), 6u);
    for (const Registration& r : now()) EXPECT_FALSE(r.present);
    EXPECT_FALSE(registration(control).present);
    EXPECT_FALSE(registration(menu).present);
    EXPECT_FALSE(registration(scroll).present);
    EXPECT_TRUE(registration(m_beside).present);   // not under the parent
    EXPECT_FALSE(scroll->isDecelerating());        // stopped at once
    const eng::Point offset = scroll->getContentOffset();
    eng::test::stepFrames(5);
    EXPECT_EQ(scroll->getContentOffset().y, offset.y);
    dispatcher()->tap(eng::Point(240, 400));
    EXPECT_EQ(touchesBelow(), 0);

    cPopupLayer::close(popup);
    EXPECT_EQ(now(), m_before);   // kind, priority and swallowing as before
    EXPECT_EQ(registration(control), controlBefore);
    EXPECT_EQ(registration(menu), menuBefore);
    EXPECT_EQ(registration(scroll), scrollBefore);
    dispatcher()->tap(eng::Point(240, 400));
    EXPECT_GT(touchesBelow(), 0);
    EXPECT_TRUE(cPopupLayer::getAttachedPopups().empty());
}

// Equal-priority handlers registered against the tree's order come back in the tree's order,
// each after the handlers that stayed; a scroll view inside the popup keeps scrolling.
TEST_F(PopupLayerTest, HandlersComeBackInTreeOrderAndAScrollInsideThePopupGoesOn) {
    Pad* first = Pad::create("first", false, 7, false);
    Pad* second = Pad::create("second", false, 7, false);
    Pad* deep = Pad::create("deep", false, 7, false);
    eng::Node* holder = eng::Node::create();
    m_main->addChild(holder);
    m_main->addChild(first);
    holder->addChild(second);
    second->addChild(deep);
    m_scene->addChild(Pad::create("stays", false, 7, false));   // outside the parent: never taken
    // Registered now in reverse: first, deep, second (the tree's order is second, deep, first).
    for (Pad* pad : {first, deep, second}) {
        pad->setTouchEnabled(false);
        pad->setTouchEnabled(true);
    }

    cPopupLayer* popup = cPopupLayer::create();
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(300, 2000));
    eng::ScrollView* inside = eng::ScrollView::create(eng::Size(300, 400), content);
    popup->addChild(inside);
    inside->setScrollDistance(eng::Point(0, 30));
    inside->beginScrolling();
    m_main->addChild(popup);
    EXPECT_TRUE(inside->isDecelerating());
    EXPECT_FALSE(registration(second).present);

    cPopupLayer::close(popup);
    std::vector<std::string> order;
    for (eng::TouchHandler* h : dispatcher()->getTargetedHandlers())
        if (h->priority == 7) order.push_back(dynamic_cast<eng::Node*>(h->delegate)->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"stays", "second", "deep", "first"}));
}

// Three popups on the main layer closed in each of the six orders: whatever closes, the screen
// under the popups stays blocked and only the topmost open popup takes touches, until the last
// one goes and the screen gets back exactly what it had.
namespace {
// A game layer that registers its own handler when it enters, with its touch switch left off.
class SelfRegistered : public eng::Layer {
public:
    static SelfRegistered* create() {
        auto* l = new SelfRegistered();
        l->init();
        l->autorelease();
        return l;
    }
    void onEnter() override {
        eng::Layer::onEnter();
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 128, true);
    }
    void onExit() override {
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        eng::Layer::onExit();
    }
    bool ccTouchBegan(eng::Touch*, eng::Event*) override { return true; }
};
} // namespace

TEST_F(PopupLayerTest, ALayerRegisteredWithoutItsSwitchGetsItsHandlerBackButOneSwitchedOffMeanwhileDoesNot) {
    SelfRegistered* game = SelfRegistered::create();
    m_main->addChild(game);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_NE(touches->findHandler(game), nullptr);
    ASSERT_FALSE(game->isTouchEnabled());
    TouchPopup* popup = TouchPopup::create("popup");
    m_scene->addChild(popup);
    EXPECT_EQ(touches->findHandler(game), nullptr);
    cPopupLayer::close(popup);
    ASSERT_NE(touches->findHandler(game), nullptr);
    EXPECT_EQ(touches->findHandler(game)->priority, 128);

    // A layer whose switch was on and turned off under the popup stays off.
    ASSERT_NE(touches->findHandler(m_button), nullptr);
    popup = TouchPopup::create("popup");
    m_scene->addChild(popup);
    m_button->setTouchEnabled(false);
    cPopupLayer::close(popup);
    EXPECT_EQ(touches->findHandler(m_button), nullptr);
}

TEST_F(PopupLayerTest, StackedPopupsCloseInAnyOrderWithoutLeakingTouches) {
    std::vector<int> order = {0, 1, 2};
    do {
        SCOPED_TRACE("close order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        TouchPopup* popups[3];
        for (int i = 0; i < 3; ++i) {
            popups[i] = TouchPopup::create("popup" + std::to_string(i));
            popups[i]->retain();
            m_main->addChild(popups[i]);
        }
        std::vector<bool> open = {true, true, true};
        for (int step = 0; step < 3; ++step) {
            cPopupLayer::close(popups[order[step]]);
            open[order[step]] = false;
            int top = -1;
            for (int i = 0; i < 3; ++i)
                if (open[i]) top = i;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(registration(popups[i]).present, i == top) << "popup " << i << " after step " << step;
            const int before = touchesBelow();
            dispatcher()->tap(eng::Point(240, 400));
            if (top >= 0) {
                EXPECT_EQ(touchesBelow(), before);
                for (const Registration& r : now()) EXPECT_FALSE(r.present);
            }
        }
        EXPECT_EQ(now(), m_before);
        for (TouchPopup* p : popups) p->release();
        EXPECT_TRUE(cPopupLayer::getAttachedPopups().empty());
    } while (std::next_permutation(order.begin(), order.end()));
}

// What an open popup keeps touches from: what its parent's tree holds outside its own; a box
// opened on the popup keeps them from the popup's buttons; a popup not attached (or closed)
// keeps them from nothing.
TEST_F(PopupLayerTest, APopupCoversItsParentsTreeButNotItselfNorWhatLiesBesideItsParent) {
    TouchPopup* offer = TouchPopup::create("offer");
    eng::Node* extend = eng::Node::create();
    offer->addChild(extend);
    m_main->addChild(offer);
    TouchPopup* box = TouchPopup::create("box");
    eng::Node* ok = eng::Node::create();
    box->addChild(ok);

    struct Case {
        const char* what;
        const eng::Node* node;
        bool byOffer, byBox;
    };
    const Case cases[] = {
        {"the parent itself", m_main, true, false},
        {"a button on the parent", m_button, true, false},
        {"a table inside that button", m_table, true, false},
        {"a layer beside the parent", m_beside, false, false},
        {"the offer", offer, false, true},
        {"the offer's button", extend, false, true},
        {"the box's button", ok, false, false},
        {"no node", nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offer->covers(c.node), c.byOffer) << c.what;
        EXPECT_FALSE(box->covers(c.node)) << c.what << ", the box not yet open";
    }
    offer->addChild(box);
    for (const Case& c : cases) {
        EXPECT_EQ(offer->covers(c.node), c.byOffer) << c.what << ", both open";
        EXPECT_EQ(box->covers(c.node), c.byBox) << c.what << ", both open";
    }
    offer->retain();
    box->retain();
    cPopupLayer::close(box);
    cPopupLayer::close(offer);
    for (const Case& c : cases) EXPECT_FALSE(offer->covers(c.node) || box->covers(c.node)) << c.what << ", closed";
    box->release();
    offer->release();
}

TEST_F(PopupLayerTest, ClosingTellsOnlyAWaitingPopupTagged99990OnTheMainLayer) {
    TouchPopup* below = TouchPopup::create("below");
    m_main->addChild(below);
    below->setCallbackActive(true);
    cPopupLayer* above = cPopupLayer::create();
    m_main->addChild(above);
    cPopupLayer::close(above);
    EXPECT_EQ(below->actives, 1);
    EXPECT_TRUE(below->IsCallbackActive());   // the flag stays; the popup clears it if it wants
    cPopupLayer* onScene = cPopupLayer::create();
    m_scene->addChild(onScene);
    cPopupLayer::close(onScene);   // any close looks at the main layer
    EXPECT_EQ(below->actives, 2);

    below->setCallbackActive(false);
    cPopupLayer* again = cPopupLayer::create();
    m_main->addChild(again);
    cPopupLayer::close(again);
    EXPECT_EQ(below->actives, 2);
    cPopupLayer::close(below);

    // Waiting popups that are not re-activated: one on the running scene, one tagged 99991.
    TouchPopup* sceneWaiter = TouchPopup::create("sceneWaiter");
    sceneWaiter->setCallbackActive(true);
    m_scene->addChild(sceneWaiter);
    TouchPopup* session = TouchPopup::create("session");
    session->setCallbackActive(true);
    m_main->addChild(session, 0, cPopupLayer::kTagResumePopup);
    cPopupLayer* top = cPopupLayer::create();
    m_main->addChild(top);
    cPopupLayer::close(top);
    EXPECT_EQ(sceneWaiter->actives, 0);
    EXPECT_EQ(session->actives, 0);

    // Without a main layer, close only removes.
    setCurrentMainLayer(nullptr);
    cPopupLayer::close(session);
    EXPECT_EQ(session->getParent(), nullptr);
    cPopupLayer::close(static_cast<cPopupLayer*>(nullptr));
}

TEST_F(PopupLayerTest, OnlyTags99990To99992PostOpenAndClose) {
    Recorder recorder;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(&recorder, callfuncO_selector(Recorder::onNote), "popupopen", nullptr);
    nc->addObserver(&recorder, callfuncO_selector(Recorder::onNote), "popupclose", nullptr);
    const struct {
        int tag;
        bool posts;
    } rows[] = {{99990, true}, {99991, true}, {99992, true}, {99993, false}, {99994, false}, {100, false}, {-1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        recorder.objects.clear();
        cPopupLayer* popup = cPopupLayer::create();
        m_main->addChild(popup, 0, row.tag);
        EXPECT_EQ(cPopupLayer::isPopupTag(row.tag), row.posts);
        EXPECT_EQ(recorder.objects.size(), row.posts ? 1u : 0u);
        cPopupLayer::close(popup);
        EXPECT_EQ(recorder.objects.size(), row.posts ? 2u : 0u);
        for (eng::Ref* o : recorder.objects) EXPECT_EQ(o, popup);
    }
    nc->removeAllObservers(&recorder);
}

TEST_F(PopupLayerTest, ParentPauseSparesTheSchedulesOfExcludedNodesButNotTheirActionsOrChildren) {
    Pad* excluded = Pad::create("excluded", false, 0, false);
    Pad* child = Pad::create("child", false, 0, false);
    Pad* earlier = Pad::create("earlier", false, 0, false);
    m_main->addChild(excluded);
    excluded->addChild(child);
    m_main->addChild(earlier);
    for (Pad* p : {m_main, excluded, child, earlier}) {
        p->schedule(schedule_selector(Pad::tick), 0.1f);
        p->runAction(eng::RotateBy::create(100.0f, 3600.0f));
    }
    cPopupLayer::addExcludeScheduler(excluded);
    eng::Director::getInstance()->getScheduler()->pauseTarget(earlier);   // someone else's pause
    eng::test::stepSeconds(0.5f);

    // Without parent pause nothing stops.
    cPopupLayer* plain = cPopupLayer::create();
    m_main->addChild(plain);
    const int mainTicks = m_main->ticks;
    eng::test::stepSeconds(0.5f);
    EXPECT_GT(m_main->ticks, mainTicks);
    EXPECT_EQ(plain->getPausedSchedulerCount() + plain->getPausedActionCount(), 0u);
    cPopupLayer::close(plain);

    cPopupLayer* popup = cPopupLayer::create();
    popup->setParentPause(true);
    m_main->addChild(popup);
    struct Seen {
        int ticks;
        float angle;
    };
    auto seen = [](Pad* p) { return Seen{p->ticks, p->getRotation()}; };
    const Seen m0 = seen(m_main), e0 = seen(excluded), c0 = seen(child), r0 = seen(earlier);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(m_main->ticks, m0.ticks);
    EXPECT_EQ(m_main->getRotation(), m0.angle);
    EXPECT_GT(excluded->ticks, e0.ticks);              // its schedule runs on
    EXPECT_EQ(excluded->getRotation(), e0.angle);      // its actions pause
    EXPECT_EQ(child->ticks, c0.ticks);                 // the exclusion is not inherited
    EXPECT_EQ(child->getRotation(), c0.angle);
    EXPECT_EQ(earlier->ticks, r0.ticks);

    cPopupLayer::close(popup);
    eng::test::stepSeconds(0.5f);
    EXPECT_GT(m_main->ticks, m0.ticks);
    EXPECT_GT(m_main->getRotation(), m0.angle);
    EXPECT_GT(child->ticks, c0.ticks);
    EXPECT_GT(excluded->getRotation(), e0.angle);
    EXPECT_EQ(earlier->ticks, r0.ticks);   // still paused by its own pauser
    cPopupLayer::removeExcludeScheduler(excluded);
}

TEST_F(PopupLayerTest, ALowerPausingPopupClosingFirstLeavesTheScreenPausedUnderTheOneAbove) {
    m_main->schedule(schedule_selector(Pad::tick), 0.1f);
    cPopupLayer* lower = cPopupLayer::create();
    lower->setParentPause(true);
    m_main->addChild(lower);
    cPopupLayer* upper = cPopupLayer::create();
    upper->setParentPause(true);
    m_main->addChild(upper);
    const int ticks = m_main->ticks;
    cPopupLayer::close(lower);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(m_main->ticks, ticks);
    for (const Registration& r : now()) EXPECT_FALSE(r.present);
    cPopupLayer::close(upper);
    eng::test::stepSeconds(1.0f);
    EXPECT_GT(m_main->ticks, ticks);
    EXPECT_EQ(now(), m_before);
}

TEST_F(PopupLayerTest, HandlersThatRegisterWhileAPopupIsOpenStayActive) {
    cPopupLayer* popup = cPopupLayer::create();
    m_main->addChild(popup);
    Pad* late = Pad::create("late", false, -30, true);
    m_main->addChild(late);
    const Registration lateReg = registration(late);
    EXPECT_TRUE(lateReg.present);
    cPopupLayer::close(popup);
    EXPECT_EQ(registration(late), lateReg);
    EXPECT_EQ(now(), m_before);

    // A parent that is not on the scene yet has nothing registered: nothing is captured, and
    // its handlers register when it enters, under the popup.
    eng::Layer* offstage = eng::Layer::create();
    Pad* inside = Pad::create("inside", false, 5, false);
    offstage->addChild(inside);
    cPopupLayer* early = cPopupLayer::create();
    offstage->addChild(early);
    EXPECT_EQ(early->getCapturedCount(), 0u);
    m_scene->addChild(offstage);
    EXPECT_TRUE(registration(inside).present);
}

TEST_F(PopupLayerTest, ANodeTakenOutWhileCapturedIsKeptAliveAndNotRegisteredAgain) {
    bool destroyed = false;
    m_button->m_destroyed = &destroyed;
    cPopupLayer* popup = cPopupLayer::create();
    m_main->addChild(popup);
    ASSERT_TRUE(popup->isCapturing(m_button));
    m_button->removeFromParent();   // its only owner lets go
    eng::test::stepFrames(2);
    EXPECT_FALSE(destroyed);         // the popup still holds it
    cPopupLayer::close(popup);
    EXPECT_FALSE(registration(m_button).present);
    EXPECT_FALSE(registration(m_table).present);
    EXPECT_TRUE(registration(m_main).present);
    eng::test::stepFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(PopupLayerTest, ASceneReplacedUnderAnOpenPopupTakesTheScreenAndThePopupWithIt) {
    bool mainGone = false, popupGone = false;
    setCurrentMainLayer(nullptr);   // the fixture's main layer goes with its scene
    eng::Scene* other = eng::Scene::create();
    Pad* layer = Pad::create("layer", false, 0, true);
    layer->m_destroyed = &mainGone;
    layer->schedule(schedule_selector(Pad::tick), 0.1f);
    other->addChild(layer);
    eng::Director::getInstance()->replaceScene(other);
    eng::test::stepFrames(1);
    TouchPopup* popup = TouchPopup::create("stuck");
    popup->destroyed = &popupGone;
    popup->setParentPause(true);
    layer->addChild(popup);   // captures and pauses its own parent
    EXPECT_TRUE(popup->isCapturing(layer));
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2);
    EXPECT_TRUE(mainGone);
    EXPECT_TRUE(popupGone);
    EXPECT_TRUE(cPopupLayer::getAttachedPopups().empty());
}

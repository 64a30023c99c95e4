#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A layer that logs every touch call as "name:phase" and can run a hook in began.
class Pad : public Layer {
public:
    static Pad* create(const std::string& name, std::vector<std::string>* log, bool claims = true) {
        auto* p = new Pad();
        p->init();
        p->setName(name);
        p->m_log = log;
        p->m_claims = claims;
        p->autorelease();
        return p;
    }
    bool ccTouchBegan(Touch* t, Event*) override {
        m_log->push_back(getName() + ":began");
        lastLocation = t->getLocation();
        if (onBegan) onBegan(this);
        return m_claims;
    }
    void ccTouchMoved(Touch*, Event*) override { m_log->push_back(getName() + ":moved"); }
    void ccTouchEnded(Touch* t, Event*) override {
        m_log->push_back(getName() + ":ended");
        lastLocation = t->getLocation();
    }
    void ccTouchCancelled(Touch*, Event*) override { m_log->push_back(getName() + ":cancelled"); }
    void ccTouchesBegan(TouchSet* touches, Event*) override {
        std::string ids;
        for (Touch* t : *touches) ids += std::to_string(t->getID());
        m_log->push_back(getName() + ":Began" + ids);
    }
    void ccTouchesEnded(TouchSet* touches, Event*) override {
        m_log->push_back(getName() + ":Ended" + std::to_string(touches->size()));
    }
    void keyBackClicked() override {
        m_log->push_back(getName() + ":back");
        if (onBack) onBack(this);
    }
    void keyMenuClicked() override { m_log->push_back(getName() + ":menu"); }
    std::function<void(Pad*)> onBegan, onBack;
    Point lastLocation;
    std::vector<std::string>* m_log = nullptr;
    bool m_claims = true;
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        scene = Scene::create();
        director->runWithScene(scene);
        test::stepFrames(1);
    }
    void TearDown() override { test::resetEngine(); }
    // A targeted pad on the running scene (registered by hand, as game layers do).
    Pad* targeted(const std::string& name, int priority, bool swallows, bool claims = true, Node* parent = nullptr) {
        Pad* p = Pad::create(name, &log, claims);
        (parent ? parent : scene)->addChild(p);
        touch->addTargetedDelegate(p, priority, swallows);
        return p;
    }
    Director* director = Director::getInstance();
    TouchDispatcher* touch = director->getTouchDispatcher();
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(TouchTest, PriorityOrderLowerFirstThenRegistrationOrder) {
    targeted("p128", 128, false);
    targeted("p0a", 0, false);
    targeted("p127", 127, false);
    targeted("p0b", 0, false);
    targeted("neg", -1, false);
    touch->tap(Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"neg:began", "p0a:began", "p0b:began", "p127:began", "p128:began",
                                             "neg:ended", "p0a:ended", "p0b:ended", "p127:ended", "p128:ended"}));
    // A new priority moves the handler; its registration order stays.
    touch->setPriority(200, touch->getTargetedHandlers()[0]->delegate);
    log.clear();
    touch->touchBegan(0, Point(1, 1));
    EXPECT_EQ(log.back(), "neg:began");
    touch->touchCancelled(0, Point(1, 1));
}

TEST_F(TouchTest, SwallowingClaimHidesTheTouchFromLaterHandlers) {
    Pad* standard = Pad::create("std", &log);
    scene->addChild(standard);
    touch->addStandardDelegate(standard, 0);
    targeted("key", 0, true);
    targeted("shell", 128, true);
    touch->tap(Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"key:began", "key:ended"}));

    // A declined touch goes on down the line, and moves/ends go to claimers only.
    log.clear();
    touch->removeAllDelegates();
    targeted("decline", 0, true, false);
    targeted("claim", 128, true, true);
    touch->addStandardDelegate(standard, 0);
    touch->touchBegan(0, Point(5, 5));
    touch->touchMoved(0, Point(6, 6));
    touch->touchEnded(0, Point(7, 7));
    EXPECT_EQ(log, (std::vector<std::string>{"decline:began", "claim:began", "claim:moved", "claim:ended"}));

    // A claim without swallowing leaves the touch for the others too.
    log.clear();
    touch->removeAllDelegates();
    targeted("watch", 0, false, true);
    touch->addStandardDelegate(standard, 0);
    touch->tap(Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"watch:began", "std:Began0", "watch:ended", "std:Ended1"}));
}

TEST_F(TouchTest, ChangesDuringDispatchWaitForTheNextOne) {
    Pad* first = targeted("first", 0, false);
    Pad* second = targeted("second", 1, false);
    Pad* late = Pad::create("late", &log);
    scene->addChild(late);
    first->onBegan = [&](Pad*) {
        touch->removeDelegate(second);
        touch->addTargetedDelegate(late, -5, false);
        EXPECT_EQ(touch->findHandler(second), nullptr);   // the lists change at once
        EXPECT_NE(touch->findHandler(late), nullptr);
    };
    touch->tap(Point(5, 5));
    // The removed handler gets nothing more; the added one starts with the next touch.
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "first:ended"}));
    first->onBegan = nullptr;
    log.clear();
    touch->tap(Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"late:began", "first:began", "late:ended", "first:ended"}));
}

TEST_F(TouchTest, HandlerThatUnregistersAndDiesInsideItsOwnCall) {
    Pad* p = Pad::create("self", &log);
    p->retain();
    touch->addTargetedDelegate(p, 0, true);
    p->release();   // now only the dispatcher holds it
    AutoreleasePool::getInstance()->clear();
    p->onBegan = [&](Pad* self) { touch->removeDelegate(self); };
    touch->tap(Point(1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"self:began"});
    test::stepFrames(1);   // released with the pool
    EXPECT_TRUE(touch->getTargetedHandlers().empty());
}

TEST_F(TouchTest, DuplicateRegistrationIsIgnored) {
    Pad* p = targeted("p", 0, true);
    touch->addTargetedDelegate(p, 128, true);
    touch->addStandardDelegate(p, 0);
    ASSERT_EQ(touch->getTargetedHandlers().size(), 1u);
    EXPECT_EQ(touch->getTargetedHandlers()[0]->priority, 0);
    EXPECT_TRUE(touch->getStandardHandlers().empty());
    touch->tap(Point(1, 1));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchTest, TouchLockWithExemptions) {
    Layer* popup = Layer::create();
    scene->addChild(popup);
    targeted("inside", 0, false, true, popup);
    targeted("outside", 0, false);
    Pad* okButton = targeted("ok", 0, false);
    Pad* okChild = targeted("okChild", 0, false, true, okButton);
    (void)okChild;

    touch->setTouchLock(popup, {});
    EXPECT_TRUE(touch->isTouchLocked());
    touch->tap(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "inside:ended"}));

    log.clear();
    touch->addTouchLockExempt(okButton);
    touch->tap(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "ok:began", "okChild:began", "inside:ended", "ok:ended",
                                             "okChild:ended"}));

    log.clear();
    touch->setTouchLock(nullptr, {});
    EXPECT_TRUE(touch->getTouchLockExempt().empty());
    touch->addTouchLockExempt(okButton);   // no lock: nothing to exempt from
    EXPECT_TRUE(touch->getTouchLockExempt().empty());
    touch->tap(Point(1, 1));
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(TouchTest, GlobalSwitchAndMultiTouch) {
    Pad* pad = targeted("pad", 0, false);
    Pad* multi = Pad::create("multi", &log);
    scene->addChild(multi);
    touch->addStandardDelegate(multi, 0);

    touch->setDispatchEvents(false);
    touch->tap(Point(1, 1));
    EXPECT_TRUE(log.empty());
    touch->setDispatchEvents(true);

    // Off: a second finger is ignored while the first is down.
    const int ids[] = {1, 0};
    const float xs[] = {1, 2}, ys[] = {1, 2};
    touch->touchesBegan(2, ids, xs, ys);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "multi:Began1"}));
    touch->touchesEnded(2, ids, xs, ys);
    EXPECT_EQ(touch->activeTouchCount(), 0u);

    log.clear();
    director->setMultiTouch(true);
    EXPECT_TRUE(director->isMultiTouch());
    touch->touchesBegan(2, ids, xs, ys);
    // Each finger in id order to the targeted handler, then the set (ids in order) to the standard one.
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:began", "multi:Began01"}));
    EXPECT_EQ(touch->activeTouchCount(), 2u);
    touch->touchesEnded(2, ids, xs, ys);
    (void)pad;
}

TEST_F(TouchTest, ClaimsEndWithTheTouchEvenWhileDispatchIsOff) {
    Pad* pad = targeted("pad", 0, true);
    touch->touchBegan(0, Point(1, 1));
    EXPECT_EQ(touch->findHandler(pad)->claimedTouches.size(), 1u);
    touch->setDispatchEvents(false);
    touch->touchEnded(0, Point(1, 1));
    EXPECT_TRUE(touch->findHandler(pad)->claimedTouches.empty());
    touch->setDispatchEvents(true);
    touch->touchMoved(0, Point(1, 1));   // an unknown finger: nothing
    EXPECT_EQ(log, std::vector<std::string>{"pad:began"});
}

TEST_F(TouchTest, LayerRegistersWhileRunning) {
    Pad* layer = Pad::create("layer", &log);
    layer->setTouchMode(1);
    layer->setTouchPriority(128);
    layer->setTouchEnabled(true);
    EXPECT_EQ(touch->findHandler(layer), nullptr);   // not running yet
    scene->addChild(layer);
    TouchHandler* h = touch->findHandler(layer);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->kind, TouchHandler::kTargeted);
    EXPECT_EQ(h->priority, 128);
    EXPECT_TRUE(h->swallows);
    layer->setTouchPriority(5);   // registers again
    EXPECT_EQ(touch->findHandler(layer)->priority, 5);
    layer->setTouchEnabled(false);
    EXPECT_EQ(touch->findHandler(layer), nullptr);
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_EQ(touch->findHandler(layer), nullptr);

    // The default registration is a standard handler at priority 0.
    Layer* plain = Layer::create();
    plain->setTouchEnabled(true);
    scene->addChild(plain);
    ASSERT_NE(touch->findHandler(plain), nullptr);
    EXPECT_EQ(touch->findHandler(plain)->kind, TouchHandler::kStandard);
}

TEST_F(TouchTest, TapNodeHitsTheWorldCentre) {
    Layer* panel = Layer::create();
    panel->setPosition(100, 200);
    panel->setName("panel");
    scene->addChild(panel);
    Pad* button = Pad::create("button", &log);
    button->ignoreAnchorPointForPosition(false);
    button->setContentSize(Size(80, 40));
    button->setPosition(50, 60);   // anchor in the middle
    panel->addChild(button);
    touch->addTargetedDelegate(button, 0, true);

    EXPECT_TRUE(test::tapPath("panel/button"));
    EXPECT_FLOAT_EQ(button->lastLocation.x, 150);
    EXPECT_FLOAT_EQ(button->lastLocation.y, 260);
    EXPECT_EQ(log.size(), 2u);

    panel->setVisible(false);
    EXPECT_FALSE(test::tapPath("panel/button"));
    panel->setVisible(true);
    EXPECT_FALSE(test::tapPath("panel/nothing"));
    Node* offScene = Node::create();
    EXPECT_FALSE(touch->tapNode(offScene));
    EXPECT_EQ(log.size(), 2u);
}

// A sprite of a trimmed frame: the picture is w x h of an untrimmed ow x oh box, off its centre.
Sprite* framedSprite(float w, float h, Point offset, Size untrimmed) {
    return Sprite::createWithSpriteFrame(SpriteFrame::create("game_tps/sheet.png", Rect(0, 0, w, h), false, offset, untrimmed));
}

TEST_F(TouchTest, AimsGoToWhatTheNodeDraws) {
    // A full-window layer holding one small picture, as a bubble of the shooters is built: its
    // box centre is the middle of the window, far from the bubble.
    Layer* bubble = Layer::create();
    bubble->setContentSize(Size(480, 800));
    scene->addChild(bubble);
    Sprite* picture = framedSprite(40, 40, Point(0, 0), Size(40, 40));
    ASSERT_NE(picture, nullptr);
    picture->setPosition(100, 700);   // anchored in the middle
    bubble->addChild(picture);
    Sprite* hiddenShine = framedSprite(40, 40, Point(0, 0), Size(40, 40));
    hiddenShine->setPosition(400, 100);
    hiddenShine->setVisible(false);
    bubble->addChild(hiddenShine);
    Sprite* fadedShine = framedSprite(40, 40, Point(0, 0), Size(40, 40));
    fadedShine->setPosition(400, 100);
    fadedShine->setOpacity(0);
    bubble->addChild(fadedShine);
    test::stepFrames(1);

    EXPECT_EQ(TouchDispatcher::nodeCentreInWorld(bubble), Point(240, 400));
    Rect drawn;
    ASSERT_TRUE(TouchDispatcher::drawnRectInWorld(bubble, drawn));
    EXPECT_EQ(drawn, Rect(80, 680, 40, 40));
    EXPECT_EQ(TouchDispatcher::drawnCentreInWorld(bubble), Point(100, 700));

    // A second picture widens the union; a label draws its box; a scaled parent scales it all.
    LabelTTF* label = LabelTTF::create("12", "Arial", 20);
    ASSERT_NE(label, nullptr);
    label->setContentSize(Size(30, 20));
    label->setPosition(215, 710);
    bubble->addChild(label);
    ASSERT_TRUE(TouchDispatcher::drawnRectInWorld(bubble, drawn));
    EXPECT_EQ(drawn, Rect(80, 680, 150, 40));
    bubble->removeChild(label);

    // A trimmed frame sits where its offset puts it, mirrored by a flip; its own picture wins
    // over its children.
    Sprite* trimmed = framedSprite(20, 10, Point(5, -3), Size(60, 40));
    trimmed->setPosition(300, 300);
    trimmed->addChild(framedSprite(100, 100, Point(0, 0), Size(100, 100)));
    scene->addChild(trimmed);
    EXPECT_EQ(TouchDispatcher::drawnCentreInWorld(trimmed), Point(305, 297));
    trimmed->setFlipX(true);
    EXPECT_EQ(TouchDispatcher::drawnCentreInWorld(trimmed), Point(295, 297));

    // Nothing drawn: the box centre.
    Node* empty = Node::create();
    empty->setContentSize(Size(20, 10));
    empty->setPosition(10, 10);
    scene->addChild(empty);
    EXPECT_FALSE(TouchDispatcher::drawnRectInWorld(empty, drawn));
    EXPECT_EQ(TouchDispatcher::drawnCentreInWorld(empty), Point(20, 15));

    // A tap on the bubble lands on its picture.
    bubble->setName("bubble");
    Pad* pad = targeted("pad", 0, true);
    EXPECT_TRUE(test::tapPath("bubble"));
    EXPECT_FLOAT_EQ(pad->lastLocation.x, 100);
    EXPECT_FLOAT_EQ(pad->lastLocation.y, 700);
}

TEST_F(TouchTest, TheBeganObserverHearsEachNewFingerWhileTouchesAreDispatched) {
    int began = 0;
    touch->setBeganObserver([&began] { ++began; });
    targeted("pad", 0, true);
    touch->tap(Point(10, 10));
    touch->touchBegan(1, Point(10, 10));
    touch->touchBegan(1, Point(10, 10));   // the same finger again is no new touch
    touch->touchEnded(1, Point(10, 10));
    EXPECT_EQ(began, 2);
    touch->setDispatchEvents(false);
    touch->tap(Point(10, 10));
    touch->setDispatchEvents(true);
    EXPECT_EQ(began, 2);
    touch->setBeganObserver(nullptr);
    touch->tap(Point(10, 10));
    EXPECT_EQ(began, 2);
}

TEST_F(TouchTest, KeypadGoesToEveryDelegateInRegistrationOrder) {
    KeypadDispatcher* keypad = director->getKeypadDispatcher();
    Pad* lobby = Pad::create("lobby", &log);
    Pad* popup = Pad::create("popup", &log);
    Pad* hud = Pad::create("hud", &log);
    lobby->setKeypadEnabled(true);
    scene->addChild(lobby);
    scene->addChild(popup);
    popup->setKeypadEnabled(true);   // registers at once: running
    hud->setKeypadEnabled(true);
    EXPECT_FALSE(keypad->hasDelegate(hud));   // not running: not registered
    scene->addChild(hud);
    EXPECT_TRUE(keypad->dispatchKeypadMSG(KeypadDispatcher::kTypeBackClicked));
    EXPECT_EQ(log, (std::vector<std::string>{"lobby:back", "popup:back", "hud:back"}));

    // The first delegate removes a later one during the delivery: that one gets nothing.
    log.clear();
    lobby->onBack = [&](Pad*) { popup->removeFromParent(); };
    keypad->dispatchKeypadMSG(KeypadDispatcher::kTypeBackClicked);
    EXPECT_EQ(log, (std::vector<std::string>{"lobby:back", "hud:back"}));
    keypad->dispatchKeypadMSG(KeypadDispatcher::kTypeMenuClicked);
    EXPECT_EQ(log.back(), "hud:menu");

    lobby->setKeypadEnabled(false);
    hud->removeFromParent();
    EXPECT_FALSE(keypad->dispatchKeypadMSG(KeypadDispatcher::kTypeBackClicked));
    EXPECT_FALSE(keypad->dispatchKeypadMSG(99));
}

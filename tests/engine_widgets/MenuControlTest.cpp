// Menus (priority -128, swallowing, activation on release over the item) and control buttons
// (touch-up-inside versus outside, disabled buttons, per-state backgrounds, target management).
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "tests/support/EngineTestSupport.h"

using namespace eng;
using widgets_test::Receiver;
using widgets_test::RecordingLayer;
using widgets_test::WidgetsTest;

namespace {
class MenuTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        writeMainSheet();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
        receiver = new Receiver();
        // A full-window handler below the menu, at the games' usual 0.
        below = RecordingLayer::create(0, true);
        scene()->addChild(below);
        item = MenuItemImage::createWithSpriteFrameNames("lb_menu01.png", "lb_menu02.png", "none.png", receiver,
                                                          menu_selector(Receiver::onMenu));
        ASSERT_NE(item, nullptr);
        menu = Menu::create(item, nullptr);
        menu->setPosition(Point(0, 0));
        item->setPosition(Point(100, 100));   // 90 x 70 around (100, 100)
        scene()->addChild(menu, 1);
    }
    void TearDown() override {
        WidgetsTest::TearDown();
        receiver->release();
    }
    Receiver* receiver = nullptr;
    RecordingLayer* below = nullptr;
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
};

class ButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        writeMainSheet();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
        receiver = new Receiver();
        // A game shell's full-window handler below the button.
        below = RecordingLayer::create(128, true);
        scene()->addChild(below);
        button = ControlButton::create(LabelTTF::create("OK", "Helvetica", 20),
                                       Scale9Sprite::createWithSpriteFrameName("lb_select01.png"));
        ASSERT_NE(button, nullptr);
        button->setPreferredSize(Size(120, 60));
        button->setPosition(Point(240, 400));   // 120 x 60 around (240, 400)
        button->addTargetWithActionForControlEvents(receiver, cccontrol_selector(Receiver::onControl),
                                                    kControlEventTouchUpInside | kControlEventTouchUpOutside);
        scene()->addChild(button, 1);
    }
    void TearDown() override {
        WidgetsTest::TearDown();
        receiver->release();
    }
    Receiver* receiver = nullptr;
    RecordingLayer* below = nullptr;
    ControlButton* button = nullptr;
};
} // namespace

TEST_F(MenuTest, TapOnItemActivatesItAndIsSwallowed) {
    TouchHandler* h = Director::getInstance()->getTouchDispatcher()->findHandler(menu);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->priority, kMenuHandlerPriority);
    EXPECT_TRUE(h->swallows);

    tap(Point(100, 100));
    ASSERT_EQ(receiver->menuSenders.size(), 1u);
    EXPECT_EQ(receiver->menuSenders[0], item);
    EXPECT_EQ(below->began, 0);
    // Edges of the world bounding box count as inside.
    tap(Point(145, 135));
    EXPECT_EQ(receiver->menuSenders.size(), 2u);

    tap(Point(300, 300));
    EXPECT_EQ(receiver->menuSenders.size(), 2u);
    EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, ReleaseAwayFromTheItemOrDisabledItemDoesNothing) {
    touchDown(Point(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getCurrentImage(), item->getSelectedImage());
    touchMove(Point(300, 300));
    EXPECT_FALSE(item->isSelected());
    touchUp(Point(300, 300));
    EXPECT_TRUE(receiver->menuSenders.empty());

    item->setEnabled(false);
    EXPECT_EQ(item->getCurrentImage(), item->getDisabledImage());
    tap(Point(100, 100));
    EXPECT_TRUE(receiver->menuSenders.empty());
    EXPECT_EQ(below->began, 1);   // not claimed, so the handler below gets it

    item->setEnabled(true);
    menu->setVisible(false);
    tap(Point(100, 100));
    EXPECT_TRUE(receiver->menuSenders.empty());
}

TEST_F(MenuTest, ItemFollowsItsParentsTransformAndMayRemoveTheMenu) {
    Node* holder = Node::create();
    holder->setPosition(Point(50, 0));
    holder->setScale(2);
    scene()->addChild(holder, 2);
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();
    tap(Point(100, 100));
    EXPECT_TRUE(receiver->menuSenders.empty());
    tap(Point(250, 200));
    EXPECT_EQ(receiver->menuSenders.size(), 1u);

    // A handler that tears the menu down mid-activation.
    item->setCallback([this](Ref*) { menu->removeFromParent(); });
    tap(Point(250, 200));
    test::stepFrames(1);
    EXPECT_EQ(receiver->menuSenders.size(), 2u);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ButtonTest, TouchUpInsideVersusOutside) {
    TouchHandler* h = Director::getInstance()->getTouchDispatcher()->findHandler(button);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->swallows);

    tap(Point(240, 400));
    ASSERT_EQ(receiver->controlEvents, std::vector<unsigned int>{kControlEventTouchUpInside});
    EXPECT_EQ(receiver->controlSenders[0], button);
    EXPECT_EQ(below->began, 0);

    touchDown(Point(240, 400));
    EXPECT_TRUE(button->isHighlighted());
    touchMove(Point(400, 600));
    EXPECT_FALSE(button->isHighlighted());
    touchUp(Point(400, 600));
    EXPECT_EQ(receiver->controlEvents,
              (std::vector<unsigned int>{kControlEventTouchUpInside, kControlEventTouchUpOutside}));

    // Out and back in before the release still counts as inside.
    touchDown(Point(240, 400));
    touchMove(Point(400, 600));
    touchMove(Point(250, 410));
    touchUp(Point(250, 410));
    EXPECT_EQ(receiver->controlEvents.back(), unsigned(kControlEventTouchUpInside));
}

TEST_F(ButtonTest, DisabledButtonClaimsNothingAndSendsNothing) {
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), unsigned(kControlStateDisabled));
    tap(Point(240, 400));
    EXPECT_TRUE(receiver->controlEvents.empty());
    EXPECT_EQ(below->began, 1);

    // Disabled by its own touch-down handler: the release sends nothing.
    button->setEnabled(true);
    button->addTargetWithActionForControlEvents(receiver, cccontrol_selector(Receiver::onOther), kControlEventTouchDown);
    Receiver* r = receiver;
    struct Disabler : Ref {
        ControlButton* b;
        void onDown(Ref*, unsigned int) { b->setEnabled(false); }
    };
    auto* disabler = new Disabler();
    disabler->b = button;
    button->addTargetWithActionForControlEvents(disabler, cccontrol_selector(Disabler::onDown), kControlEventTouchDown);
    tap(Point(240, 400));
    EXPECT_EQ(r->otherEvents, std::vector<unsigned int>{kControlEventTouchDown});
    EXPECT_TRUE(r->controlEvents.empty());
    button->removeAllTargets();
    disabler->release();
}

TEST_F(ButtonTest, TargetsAreRemovedAndAddedPerEvent) {
    button->removeTargetWithActionForControlEvents(receiver, cccontrol_selector(Receiver::onControl),
                                                   kControlEventTouchUpInside);
    EXPECT_EQ(button->getTargetCountForControlEvent(kControlEventTouchUpInside), 0u);
    EXPECT_EQ(button->getTargetCountForControlEvent(kControlEventTouchUpOutside), 1u);
    tap(Point(240, 400));
    EXPECT_TRUE(receiver->controlEvents.empty());

    button->addTargetWithActionForControlEvents(receiver, cccontrol_selector(Receiver::onOther),
                                                kControlEventTouchUpInside | kControlEventTouchDown);
    button->addTargetWithActionForControlEvents(receiver, cccontrol_selector(Receiver::onOther),
                                                kControlEventTouchUpInside);   // already there
    tap(Point(240, 400));
    EXPECT_EQ(receiver->otherEvents, (std::vector<unsigned int>{kControlEventTouchDown, kControlEventTouchUpInside}));

    // A null target removes every pair of the events.
    button->removeTargetWithActionForControlEvents(nullptr, nullptr, kControlEventTouchUpInside);
    EXPECT_EQ(button->getTargetCountForControlEvent(kControlEventTouchUpInside), 0u);
    button->removeAllTargets();
    tap(Point(240, 400));
    EXPECT_EQ(receiver->otherEvents.size(), 2u);
}

TEST_F(ButtonTest, BackgroundFollowsTheStateWithTheNormalOneAsFallback) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    button->setBackgroundSpriteFrameForState(cache->spriteFrameByName("lb_select02.png"), kControlStateHighlighted);
    button->setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrameName("none.png"), kControlStateDisabled);
    auto shown = [this]() { return button->getBackgroundSprite()->getSpriteFrameName(); };
    EXPECT_EQ(shown(), "lb_select01.png");
    EXPECT_TRUE(button->getBackgroundSpriteForState(kControlStateNormal)->isVisible());
    EXPECT_FALSE(button->getBackgroundSpriteForState(kControlStateHighlighted)->isVisible());
    touchDown(Point(240, 400));
    EXPECT_EQ(shown(), "lb_select02.png");
    EXPECT_FALSE(button->getBackgroundSpriteForState(kControlStateNormal)->isVisible());
    touchUp(Point(240, 400));
    EXPECT_EQ(shown(), "lb_select01.png");
    button->setEnabled(false);
    EXPECT_EQ(shown(), "none.png");
    button->setEnabled(true);
    // Every background takes the preferred size, which is the button's size.
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
    EXPECT_EQ(button->getBackgroundSpriteForState(kControlStateHighlighted)->getContentSize(), Size(120, 60));
    // Selected has no background of its own.
    button->setSelected(true);
    EXPECT_EQ(shown(), "lb_select01.png");

    button->setTitleForState("Go", kControlStateNormal);
    button->setTitleForState("...", kControlStateDisabled);
    EXPECT_EQ(button->getCurrentTitle(), "Go");
    button->setEnabled(false);
    EXPECT_EQ(dynamic_cast<LabelTTF*>(button->getTitleLabel())->getString(), "...");
}

TEST_F(ButtonTest, TouchSwitchAndPriority) {
    button->setTouchEnabled(false);
    tap(Point(240, 400));
    EXPECT_TRUE(receiver->controlEvents.empty());
    EXPECT_EQ(below->began, 1);
    button->setTouchEnabled(true);
    // The default priority is 1: a swallowing layer at 0 takes the touch first.
    RecordingLayer* top = RecordingLayer::create(0, true);
    scene()->addChild(top);
    tap(Point(240, 400));
    EXPECT_TRUE(receiver->controlEvents.empty());
    button->setDefaultTouchPriority(-20);
    tap(Point(240, 400));
    EXPECT_EQ(receiver->controlEvents.size(), 1u);
    EXPECT_EQ(top->began, 1);
}

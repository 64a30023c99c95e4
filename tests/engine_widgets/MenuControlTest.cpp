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

// A button of a given size is its title's box: a title too wide (less 4 points a side) or too high
// shrinks to fit, as far as 0.6 of its size; one that needs less stays at 0.6 and is reported as
// not fitting. A button that wraps its title never shrinks it. The title takes the scale of the
// state shown, and the dump shows it.
TEST_F(ButtonTest, ATitleShrinksToItsBoxAsFarAsItStaysReadable) {
    const struct {
        const char* title;
        float fontSize;
        Size box;
        float scale;
        bool fits;
    } cases[] = {
        {"OK", 20, Size(160, 56), 1.0f, true},
        {"Settings", 14, Size(60, 40), 52.0f / 61.6f, true},            // 8 letters of 7.7 in 52
        {"Evcil hayvanlar", 18, Size(120, 50), 112.0f / 148.5f, true},
        // ミッション
        {"\xe3\x83\x9f\xe3\x83\x83\xe3\x82\xb7\xe3\x83\xa7\xe3\x83\xb3", 18, Size(80, 24), 72.0f / 90.0f, true},
        {"A\nB", 20, Size(100, 40), 40.0f / 48.0f, true},               // two lines in 40 high
        // プライバシーポリシー: 200 wide in 88 would be 0.44.
        {"\xe3\x83\x97\xe3\x83\xa9\xe3\x82\xa4\xe3\x83\x90\xe3\x82\xb7\xe3\x83\xbc\xe3\x83\x9d\xe3\x83\xaa\xe3\x82\xb7"
         "\xe3\x83\xbc",
         20, Size(96, 44), kMinTitleScale, false},
        {"Wide", 20, Size(6, 44), kMinTitleScale, false},               // a box narrower than its margins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        button->setTitleTTFSizeForState(c.fontSize, kControlStateNormal);
        button->setPreferredSize(c.box);
        button->setTitleForState(c.title, kControlStateNormal);
        EXPECT_NEAR(button->getTitleScale(), c.scale, 1e-4f);
        EXPECT_NEAR(button->getTitleLabel()->getScale(), c.scale, 1e-4f);
        EXPECT_EQ(button->doesTitleFit(), c.fits);
        EXPECT_EQ(button->getContentSize(), c.box);   // the box never grows
    }
    button->setPreferredSize(Size(60, 40));
    button->setTitleTTFSizeForState(14, kControlStateNormal);
    button->setTitleForState("Settings", kControlStateNormal);
    EXPECT_NE(button->describe().find("titleScale=0.84"), std::string::npos) << button->describe();
    // A shorter title of another state shows whole, and the long one shrinks again after it.
    button->setTitleForState("Go", kControlStateHighlighted);
    touchDown(Point(240, 400));
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), 1.0f);
    EXPECT_EQ(button->describe().find("titleScale"), std::string::npos);
    touchUp(Point(240, 400));
    EXPECT_NEAR(button->getTitleLabel()->getScale(), 52.0f / 61.6f, 1e-4f);
    // Without a size the background wraps the title, whatever its length.
    ControlButton* free = ControlButton::create("Hay\xc4\xb1r, te\xc5\x9f" "ekk\xc3\xbcrler", "Helvetica", 24);
    EXPECT_FLOAT_EQ(free->getTitleScale(), 1.0f);
    EXPECT_TRUE(free->doesTitleFit());
    EXPECT_FLOAT_EQ(free->getContentSize().width, 18 * 13.2f + 48);
}

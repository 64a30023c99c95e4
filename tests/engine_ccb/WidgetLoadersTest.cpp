// Widget kinds in scene files, their selectors, and taps that reach the bound handlers.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Builds one scene file, widgets.ccbi, through the CCB reader and checks what comes out: widget
// properties, which handler a tap reaches, and how the timeline swaps a picture. The fixture loads
// the sheet below, runs an empty scene and reads the graph with an owner and a fallback resolver.
// The popup is the root of that graph and collects its widgets by member name, while popup, owner
// and fallback each answer for some of the selectors. The handlers only record their calls, so a
// test taps and then compares the records. A popup has to be added to the running scene before
// frames are stepped or taps sent.
const char* kSheet = R"({"texture": "test_sheet.png", "frames": {
    "btn_ok.png": {"x": 0, "y": 0, "w": 120, "h": 60},
    "btn_ok_on.png": {"x": 120, "y": 0, "w": 120, "h": 60},
    "icon_a.png": {"x": 0, "y": 60, "w": 32, "h": 32},
    "icon_b.png": {"x": 32, "y": 60, "w": 40, "h": 40},
    "bar.png": {"x": 0, "y": 100, "w": 200, "h": 20}}})";

// Root node of the scene file, created by the loader that SetUp registers under "cWidgetPopup". It
// is both the target of the member bindings and the resolver of its own selectors.
class WidgetPopup : public Layer, public CCBMemberVariableAssigner, public CCBSelectorResolver {
public:
    static WidgetPopup* create() {
        auto* p = new WidgetPopup();
        p->init();
        p->autorelease();
        return p;
    }
    // Gives back the reference held for each bound field. A new bound field needs a line here as
    // well as one in onAssignCCBMemberVariable, or its widget outlives the popup.
    ~WidgetPopup() override {
        safeRelease(mIcon);
        safeRelease(mNoFrame);
        safeRelease(mBack);
        safeRelease(mText);
        safeRelease(mScore);
        safeRelease(mOkItem);
        safeRelease(mButton);
        safeRelease(mBar);
    }
    // Each line compares the target and the name, and a match stores the node and leaves the
    // function. False is therefore reached only for a name that no line takes. The menu and the
    // scroll view have no field here, so the tests find them by child name.
    bool onAssignCCBMemberVariable(Ref* pTarget, const char* pMemberVariableName, Node* pNode) override {
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIcon", Sprite*, mIcon);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNoFrame", Sprite*, mNoFrame);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBack", Scale9Sprite*, mBack);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", LabelTTF*, mText);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mScore", LabelBMFont*, mScore);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOkItem", MenuItemImage*, mOkItem);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton", ControlButton*, mButton);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBar", ProgressTimer*, mBar);
        return false;
    }
    // Null means that this object does not know the selector. The line matches only when the
    // target is this popup, so a selector aimed at the owner is not taken here.
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref* pTarget, const char* pSelectorName) override {
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOk", WidgetPopup::onOk);
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(Ref* pTarget, const char* pSelectorName) override {
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton", WidgetPopup::onButton);
        return nullptr;
    }
    void onOk(Ref* sender) { okSenders.push_back(sender); }
    // Pushes to both vectors together, so entry i of buttonSenders belongs to entry i of
    // buttonEvents.
    void onButton(Ref* sender, unsigned int event) {
        buttonSenders.push_back(sender);
        buttonEvents.push_back(event);
    }

    // The fields stay null until the reader binds them, which is why the tests assert each one
    // before using it.
    Sprite* mIcon = nullptr;
    Sprite* mNoFrame = nullptr;
    Scale9Sprite* mBack = nullptr;
    LabelTTF* mText = nullptr;
    LabelBMFont* mScore = nullptr;
    MenuItemImage* mOkItem = nullptr;
    ControlButton* mButton = nullptr;
    ProgressTimer* mBar = nullptr;
    // The senders are plain pointers without a reference, kept only to compare identity while the
    // popup is alive.
    std::vector<Ref*> okSenders, buttonSenders;
    std::vector<unsigned int> buttonEvents;
};

// An owner whose resolvers know only the owner's selectors; the reader's fallback resolver
// is tried for the rest.
class WidgetOwner : public Node, public CCBSelectorResolver {
public:
    static WidgetOwner* create() {
        auto* o = new WidgetOwner();
        o->autorelease();
        return o;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref* pTarget, const char* pSelectorName) override {
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOwnerItem", WidgetOwner::onOwnerItem);
        return nullptr;
    }
    // Knows no control selector at all, so onButtonDown can be bound only through the fallback
    // resolver.
    SEL_CCControlHandler onResolveCCBCCControlSelector(Ref*, const char*) override { return nullptr; }
    void onOwnerItem(Ref*) { ++ownerItems; }
    // Public because FallbackResolver, another class, takes its address.
    void onButtonDown(Ref*, unsigned int event) { downEvents.push_back(event); }
    int ownerItems = 0;
    std::vector<unsigned int> downEvents;
};

// The reader's own fallback resolver (as a game passes one to the reader).
class FallbackResolver : public CCBSelectorResolver {
public:
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref*, const char*) override { return nullptr; }
    // Answers for a WidgetOwner target only. The cast is tested first, so a null target or one of
    // another class gives null whatever the selector is called.
    SEL_CCControlHandler onResolveCCBCCControlSelector(Ref* pTarget, const char* pSelectorName) override {
        if (dynamic_cast<WidgetOwner*>(pTarget) && std::strcmp(pSelectorName, "onButtonDown") == 0)
            return cccontrol_selector(WidgetOwner::onButtonDown);
        return nullptr;
    }
};

class CcbWidgetsTest : public ::testing::Test {
protected:
    // The order matters: the search path and the sprite frames must be in place before the scene
    // file is read, because its widgets name frames such as "icon_a.png" that are looked up in the
    // sheet.
    void SetUp() override {
        test::resetEngine();
        FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/tests/engine_ccb/fixtures/"});
        SpriteFrameCache::getInstance()->addSpriteFramesWithJson("test_sheet.plist", kSheet);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        test::stepFrames(1);
        m_owner = WidgetOwner::create();
        // create() returns an autoreleased object, so this reference keeps the owner alive over
        // the frames the tests step. TearDown gives it back.
        m_owner->retain();
        NodeLoaderLibrary* lib = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        lib->registerNodeLoader("cWidgetPopup", CustomLayerLoader<WidgetPopup>::loader());
        // The reader keeps using the address of m_fallback, a member of the fixture, which is
        // destroyed only after TearDown has released the reader.
        m_reader = new CCBReader(lib, nullptr, &m_fallback);
        // A failed load or a root of another class both end as null here, so each test begins by
        // asserting m_popup. The fixture takes no reference to the root; tests that step frames
        // first hand it to the scene.
        m_popup = dynamic_cast<WidgetPopup*>(
            m_reader->readNodeGraphFromFile("lb_ccb/widgets.ccbi", m_owner, Size(480, 800), &m_manager));
    }
    // The shared frame cache and file utilities are dropped too, so the next test starts without
    // this one's frames and search path.
    void TearDown() override {
        m_reader->release();
        m_owner->release();
        test::resetEngine();
        SpriteFrameCache::purgeSharedSpriteFrameCache();
        FileUtils::destroyInstance();
    }

    FallbackResolver m_fallback;
    Scene* m_scene = nullptr;
    WidgetOwner* m_owner = nullptr;
    CCBReader* m_reader = nullptr;
    WidgetPopup* m_popup = nullptr;
    CCBAnimationManager* m_manager = nullptr;
};

TEST_F(CcbWidgetsTest, EveryWidgetKindIsBuiltWithItsProperties) {
    ASSERT_NE(m_popup, nullptr);
    ASSERT_NE(m_popup->mIcon, nullptr);
    EXPECT_EQ(m_popup->mIcon->getDisplayFrameName(), "icon_a.png");
    // The size comes from the sheet entry, 32 by 32.
    EXPECT_EQ(m_popup->mIcon->getContentSize(), Size(32, 32));
    EXPECT_TRUE(m_popup->mIcon->isFlipX());
    // A missing frame leaves a sprite without a picture, still placed and bound.
    ASSERT_NE(m_popup->mNoFrame, nullptr);
    EXPECT_EQ(m_popup->mNoFrame->getDisplayFrameName(), "");
    EXPECT_EQ(m_popup->mNoFrame->getPosition(), Point(60, 60));

    ASSERT_NE(m_popup->mBack, nullptr);
    EXPECT_EQ(m_popup->mBack->getSpriteFrameName(), "btn_ok.png");
    // 300 by 100 differs from the 120 by 60 of the frame, so the size must come from the scene
    // file and not from the picture.
    EXPECT_EQ(m_popup->mBack->getPreferredSize(), Size(300, 100));
    EXPECT_EQ(m_popup->mBack->getInsetLeft(), 10);
    EXPECT_EQ(m_popup->mBack->getInsetBottom(), 13);

    ASSERT_NE(m_popup->mText, nullptr);
    EXPECT_EQ(m_popup->mText->getString(), "Hello");
    EXPECT_EQ(m_popup->mText->getFontName(), "Arial");
    EXPECT_EQ(m_popup->mText->getFontSize(), 20);
    EXPECT_EQ(m_popup->mText->getDimensions(), Size(200, 0));
    EXPECT_EQ(m_popup->mText->getHorizontalAlignment(), kTextAlignmentLeft);
    ASSERT_NE(m_popup->mScore, nullptr);
    EXPECT_EQ(m_popup->mScore->getString(), "123");
    EXPECT_EQ(m_popup->mScore->getFntFile(), "font/all.fnt");
    EXPECT_EQ(m_popup->mScore->getAlignment(), kTextAlignmentRight);

    ASSERT_NE(m_popup->mButton, nullptr);
    EXPECT_EQ(m_popup->mButton->getTag(), 12001);
    EXPECT_EQ(m_popup->mButton->getPreferredSize(), Size(120, 60));
    EXPECT_EQ(m_popup->mButton->getTitleForState(kControlStateNormal), "OK");
    EXPECT_EQ(m_popup->mButton->getTitleForState(kControlStateHighlighted), "OK!");
    EXPECT_EQ(m_popup->mButton->getBackgroundSpriteForState(kControlStateHighlighted)->getSpriteFrameName(),
              "btn_ok_on.png");
    // Exactly one target: binding the same selector twice would run the handler twice for one tap.
    EXPECT_EQ(m_popup->mButton->getTargetCountForControlEvent(kControlEventTouchUpInside), 1u);

    ASSERT_NE(m_popup->mBar, nullptr);
    EXPECT_EQ(m_popup->mBar->getType(), kProgressTimerTypeBar);
    EXPECT_EQ(m_popup->mBar->getMidpoint(), Point(0, 0.5f));
    EXPECT_EQ(m_popup->mBar->getBarChangeRate(), Point(1, 0));
    EXPECT_EQ(m_popup->mBar->getPercentage(), 40);
    EXPECT_EQ(m_popup->mBar->getSprite()->getDisplayFrameName(), "bar.png");
    // The content size stays that of the whole frame, 200 by 20, although the percentage is 40.
    EXPECT_EQ(m_popup->mBar->getContentSize(), Size(200, 20));

    auto* menu = dynamic_cast<Menu*>(m_popup->getChildByName("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Point(0, 0)) << "a menu sits at its parent's origin";
    ASSERT_NE(m_popup->mOkItem, nullptr);
    // Compares pointers: the item must hang directly under the menu found above.
    EXPECT_EQ(m_popup->mOkItem->getParent(), menu);
    EXPECT_EQ(m_popup->mOkItem->getContentSize(), Size(120, 60));

    auto* scroll = dynamic_cast<ScrollView*>(m_popup->getChildByName("mScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), Size(200, 300));
    // The content is 900 high in a view of 300, so 600 of it lies outside the view at any time.
    EXPECT_EQ(scroll->getContainer()->getContentSize(), Size(200, 900));
    EXPECT_EQ(scroll->getDirection(), kScrollViewDirectionVertical);
    EXPECT_FALSE(scroll->isBounceable());
    ASSERT_NE(scroll->getContainer()->getChildByName("mRow"), nullptr) << "children go into the container";

    // The particle system is the child with tag 0, as the game looks it up.
    auto* fx = dynamic_cast<ParticleSystemQuad*>(m_popup->getChildByTag(0));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getFile(), "particle/fever.plist");
    EXPECT_FLOAT_EQ(fx->getDuration(), 0.5f);
}

TEST_F(CcbWidgetsTest, TapsReachTheBoundSelectors) {
    ASSERT_NE(m_popup, nullptr);
    // The popup comes from the reader without a parent. It has to be in the running scene before a
    // tap can find its widgets.
    m_scene->addChild(m_popup);
    test::stepFrames(1);
    TouchDispatcher* touch = Director::getInstance()->getTouchDispatcher();

    // Menu item bound to the root (the popup).
    ASSERT_TRUE(touch->tapNode(m_popup->mOkItem));
    // Asserted, not merely expected, because the next line reads element 0.
    ASSERT_EQ(m_popup->okSenders.size(), 1u);
    EXPECT_EQ(m_popup->okSenders[0], m_popup->mOkItem);
    // Menu item bound to the owner.
    ASSERT_TRUE(test::tapPath("mOwnerItem"));
    EXPECT_EQ(m_owner->ownerItems, 1);
    // A selector nobody resolves leaves the item without a handler.
    ASSERT_TRUE(test::tapPath("mDeadItem"));
    EXPECT_EQ(m_popup->okSenders.size(), 1u);
    EXPECT_EQ(m_owner->ownerItems, 1);

    // Control button: touch-up-inside by default, with the button as sender.
    ASSERT_TRUE(test::tapPath("mButton"));
    // Comparing the whole vector shows that one tap gave one event. It also makes the read of
    // buttonSenders[0] valid, since both vectors grow together.
    ASSERT_EQ(m_popup->buttonEvents, std::vector<unsigned int>{kControlEventTouchUpInside});
    EXPECT_EQ(m_popup->buttonSenders[0], m_popup->mButton);
    // Listed events, resolved by the reader's fallback resolver for the owner.
    ASSERT_TRUE(test::tapPath("mDownButton"));
    // A tap presses and releases, yet just the touch-down is recorded: the listed events replace
    // the default touch-up-inside instead of adding to it.
    EXPECT_EQ(m_owner->downEvents, std::vector<unsigned int>{kControlEventTouchDown});
}

// Nothing here starts the timeline before the first check, so it has to run by itself after
// loading. Fourteen steps must leave the picture alone and the fifteenth must change it, which
// pins the key to one exact frame.
TEST_F(CcbWidgetsTest, FrameTracksSwitchTheSpritesPicture) {
    ASSERT_NE(m_popup, nullptr);
    m_scene->addChild(m_popup);
    EXPECT_EQ(m_popup->mIcon->getDisplayFrameName(), "icon_a.png");
    test::stepFrames(14);
    EXPECT_EQ(m_popup->mIcon->getDisplayFrameName(), "icon_a.png");
    test::stepFrames(1);
    EXPECT_EQ(m_popup->mIcon->getDisplayFrameName(), "icon_b.png");
    // The content size follows the new frame, from 32 by 32 to 40 by 40.
    EXPECT_EQ(m_popup->mIcon->getContentSize(), Size(40, 40));
    // Running the timeline again starts from its first frame.
    test::stepFrames(30);
    m_manager->runAnimationsForSequenceNamed("Default Timeline");
    // No frame is stepped after the restart, so the call itself must apply the first key.
    EXPECT_EQ(m_popup->mIcon->getDisplayFrameName(), "icon_a.png");
}

} // namespace

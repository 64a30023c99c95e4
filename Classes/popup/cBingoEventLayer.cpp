/*
 * Runs the popup from one animation step to the next. onEnter builds the scroll view hidden and
 * with touch off; the end of the opening timeline shows it and starts the board's scroll-in, and
 * onScrollAnimationEnd turns touch on and tells a pending reward. Closing, by button or by
 * setGameMode, plays the exit timeline, after which finish closes the popup and hands a chosen
 * game to the lobby. The steps hang on sequence names, which must match those in the layout.
 */
#include "Classes/popup/cBingoEventLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBingoEventScrollLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include <string>

namespace {
const eng::Point kBoardAt(215.0f, 404.0f);
const eng::Size kViewSize(430.0f, 660.0f);
const eng::Size kContentSize(430.0f, 809.0f);
// The content is 149 taller than the view (809 against 660), so this offset starts the view at the
// upper end of the board.
const eng::Point kContentOffset(0.0f, -150.0f);
const eng::Point kViewAt(24.0f, 71.0f);
const eng::Size kFrameSize(435.0f, 665.0f);
const int kFrameZ = 1;
const int kAboveZ = 2;

void setMenuBackKey(bool on) {
    if (g_MainmenuLayer) g_MainmenuLayer->setEnableBackKey(on);
}
} // namespace

cBingoEventLayerLoader* cBingoEventLayerLoader::loader() {
    auto* l = new cBingoEventLayerLoader();
    l->autorelease();
    return l;
}

cBingoEventLayer* cBingoEventLayer::create() {
    auto* p = new cBingoEventLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cBingoEventLayer::init() { return cPopupLayer::init(); }

cBingoEventLayer::~cBingoEventLayer() {
    // Covers a popup that was read but never attached, for which onExit does not run.
    dropAnimationManager(m_animationManager, this);
    if (mClose) mClose->release();
}

cBingoEventLayer* cBingoEventLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cBingoEventLayer*>(readLayout(kLayout, owner, kLoaderName, cBingoEventLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cBingoEventLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cBingoEventLayer::onEnter() {
    setMenuBackKey(false);
    m_scrollLayer = cBingoEventScrollLayer::create();
    if (m_scrollLayer) {
        m_scrollLayer->setPopupLayer(this);
        m_scrollLayer->setContentPosition(kBoardAt);
    }
    m_scrollView = eng::ScrollView::create(kViewSize, m_scrollLayer);
    m_scrollView->setName("mScrollView");
    m_scrollView->setContentSize(kContentSize);
    m_scrollView->setTouchEnabled(false);
    m_scrollView->setDirection(eng::kScrollViewDirectionVertical);
    m_scrollView->setBounceable(false);
    m_scrollView->setContentOffset(kContentOffset, false);
    m_scrollView->setPosition(kViewAt);
    addChild(m_scrollView);
    m_scrollView->setVisible(false);

    if (auto* frame = dynamic_cast<eng::Scale9Sprite*>(getChildByTag(kTagFrame))) {
        frame->setSpriteFrameName("frame_scroll.png");
        frame->setPreferredSize(kFrameSize);
        // The scroll view is added at the default order 0, so the frame at 1 covers its edges and
        // the node tagged kTagAbove at 2 stays over both.
        reorderChild(frame, kFrameZ);
    }
    cAccount::sBingoEvent& record = g_Account.getBingoEvent();
    if (record.isReward()) {
        m_isRewardNotice = true;
        // The record is a reference into the account, so the flag is taken there and the next
        // opening does not tell the same reward again.
        record.setReward(false);
    }
    if (eng::Node* above = getChildByTag(kTagAbove)) reorderChild(above, kAboveZ);
    cPopupLayer::onEnter();
}

void cBingoEventLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    setMenuBackKey(true);
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cBingoEventLayer::onClose() {
    unscheduleAllSelectors();
    if (m_scrollView) m_scrollView->setVisible(false);
    // Without a closing timeline the popup closes at once.
    if (!runSequence(m_animationManager, "exit")) finish();
}

void cBingoEventLayer::setGameMode(int gameType) {
    m_gameType = gameType;
    // Must be set before onClose, which may reach finish within the same call.
    m_isGameSelected = true;
    onClose();
}

void cBingoEventLayer::onScrollAnimationEnd() {
    if (m_scrollView) m_scrollView->setTouchEnabled(true);
    if (!m_isRewardNotice) return;
    m_isRewardNotice = false;
    if (eng::Node* main = getCurrentMainLayer())
        cPopupOk::show(main, VUMPString::Format(kTextReward, g_Account.getBingoEvent().completions));
}

void cBingoEventLayer::onCloseButton(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onClose();
}

void cBingoEventLayer::finish() {
    // Both values are copied because the members cannot be relied on after close. What follows
    // uses only these copies, a static method and the global lobby pointer.
    const bool selected = m_isGameSelected;
    const int gameType = m_gameType;
    m_isGameSelected = false;
    close(this);   // may destroy this popup
    if (!selected) return;
    // The game is set before the mode changes, so the lobby already has it when it switches.
    cMainmenuLayer::setGameType(gameType);
    if (g_MainmenuLayer) g_MainmenuLayer->setMode(2);
}

void cBingoEventLayer::completedAnimationSequenceNamed(const char* name) {
    // A null name becomes an empty string, which matches neither sequence.
    const std::string sequence = name ? name : "";
    if (sequence == "Default Timeline") {
        if (m_scrollView) m_scrollView->setVisible(true);
        if (m_scrollLayer) m_scrollLayer->setScrollAnimation();
    } else if (sequence == "exit") {
        finish();
    }
}

bool cBingoEventLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mClose", eng::ControlButton*, mClose);
    return false;
}

eng::SEL_MenuHandler cBingoEventLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cBingoEventLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The layout's selector "onClose" leads to onCloseButton, which plays the button sound and
    // then calls onClose.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cBingoEventLayer::onCloseButton);
    return nullptr;
}

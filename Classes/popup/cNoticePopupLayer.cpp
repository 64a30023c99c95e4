/*
 * Shows a text in a popup read from a layout file and closes it through that layout's "exit"
 * sequence. The popup is built with itself as delegate of its animation manager, and attaching it
 * is left to the caller. The button starts the sequence with touch dispatch off; the sequence's
 * end closes the popup, and leaving the scene turns dispatch on again.
 */
#include "Classes/popup/cNoticePopupLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

namespace {
const char* const kSource = "Classes/popup/cNoticePopupLayer";
}

cNoticePopupLayer* cNoticePopupLayer::create() {
    cNoticePopupLayer* p = new cNoticePopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cNoticePopupLayerLoader* cNoticePopupLayerLoader::loader() {
    auto* l = new cNoticePopupLayerLoader();
    l->autorelease();
    return l;
}

cNoticePopupLayer::cNoticePopupLayer() = default;

cNoticePopupLayer::~cNoticePopupLayer() {
    // The slot is already empty if onExit ran. For a popup never entered, this keeps the manager
    // from calling a destroyed delegate.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

bool cNoticePopupLayer::init() { return cPopupLayer::init(); }

cNoticePopupLayer* cNoticePopupLayer::show(eng::Node* parent, const std::string& text) {
    eng::CCBAnimationManager* manager = nullptr;
    cNoticePopupLayer* popup = dynamic_cast<cNoticePopupLayer*>(readLayout(
        "lb_ccb/noticepopup_2.ccbi", parent, "cNoticePopupLayer", cNoticePopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cNoticePopupLayer - lb_ccb/noticepopup_2.ccbi does not give the popup");
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setText(text);
    return popup;
}

void cNoticePopupLayer::setText(const std::string& text) {
    // Without a bound label the text is dropped, and getText answers an empty string.
    if (mText) mText->setString(text);
}

std::string cNoticePopupLayer::getText() const { return mText ? mText->getString() : std::string(); }

void cNoticePopupLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cNoticePopupLayer::onExit() {
    cPopupLayer::onExit();
    // A popup entered again after this has no manager, so its button closes it at once.
    dropAnimationManager(m_animationManager, this);
    // Undoes the switch-off in onOk, which would otherwise leave the whole screen without touches.
    setTouchDispatch(true);
}

void cNoticePopupLayer::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    // With no manager or no "exit" sequence, no completion call will follow, so the popup closes
    // here. This stays last because close may destroy the popup.
    if (!running) close(this);
}

void cNoticePopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "exit") close(this);
}

eng::SEL_MenuHandler cNoticePopupLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cNoticePopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cNoticePopupLayer::onOk);
    return nullptr;
}

bool cNoticePopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                  eng::Node* pNode) {
    if (pTarget == this && std::string(pMemberVariableName) == "mText")
        return bindMember(mText, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

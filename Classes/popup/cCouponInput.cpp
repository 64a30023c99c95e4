/*
 * Turns a tap on one of the popup's buttons into a page index, plays the closing animation and
 * then hands the index to cFreeChargeLayer. show() reads the layout and sets the animation manager
 * and root on the popup before returning it. Every button handler goes through choose(), and
 * finish() is reached either from there or from the end of "Exit".
 */
#include "Classes/popup/cCouponInput.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/popup/cFreeChargeLayer.h"

#include "engine/platform/Log.h"

#include <string>

cCouponInput* cCouponInput::create() {
    auto* p = new cCouponInput();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCouponInputBuilderLoader* cCouponInputBuilderLoader::loader() {
    auto* l = new cCouponInputBuilderLoader();
    l->autorelease();
    return l;
}

cCouponInput::~cCouponInput() { dropAnimationManager(m_animationManager, this); }

cCouponInput* cCouponInput::show(eng::Node* root) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCouponInput*>(readLayout(kLayout, root, kLoaderName, cCouponInputBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCouponInput - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimation(manager);
    popup->setRoot(root);
    return popup;
}

void cCouponInput::setAnimation(eng::CCBAnimationManager* manager) { keepAnimationManager(m_animationManager, manager, this); }

// The destructor drops the manager too, because a popup that is never attached gets no onExit.
void cCouponInput::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

// The index is stored before the animation starts, since finish() reads it, possibly at once when
// "Exit" cannot run.
void cCouponInput::choose(int index) {
    m_index = index;
    g_SoundLobby.playBtn();
    if (!runSequence(m_animationManager, "Exit")) finish();
}

void cCouponInput::onOk(eng::Ref*, unsigned int) { choose(kNoPage); }
// Button numbers are not page indexes: buttons 1 to 5 give 0, 4, 5, 6 and 8. A tap on the third
// stores 5, and after "Exit" finish() calls openPage(root, 5).
void cCouponInput::onCoupon1(eng::Ref*, unsigned int) { choose(0); }
void cCouponInput::onCoupon2(eng::Ref*, unsigned int) { choose(4); }
void cCouponInput::onCoupon3(eng::Ref*, unsigned int) { choose(5); }
void cCouponInput::onCoupon4(eng::Ref*, unsigned int) { choose(6); }
void cCouponInput::onCoupon5(eng::Ref*, unsigned int) { choose(8); }

void cCouponInput::finish() {
    // Read first: the close may destroy the popup.
    eng::Node* root = m_root;
    const int index = m_index;
    close(this);
    openPage(root, index);
}

void cCouponInput::onOpenWeb() { openPage(m_root, m_index); }

// Static and fed by copies, so finish() can call it after the popup is gone. OK's index 9 stops at
// the first test.
void cCouponInput::openPage(eng::Node* root, int index) {
    if (index == kNoPage || !root) return;
    if (cFreeChargeLayer* page = cFreeChargeLayer::load(root, index)) root->addChild(page);
}

void cCouponInput::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "Exit") finish();
}

eng::SEL_CCControlHandler cCouponInput::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCouponInput::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon1", cCouponInput::onCoupon1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon2", cCouponInput::onCoupon2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon3", cCouponInput::onCoupon3);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon4", cCouponInput::onCoupon4);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon5", cCouponInput::onCoupon5);
    return nullptr;
}

/*
 * Shows a fixed notice with one OK button and no bound members, as the layout supplies all the
 * content. show() loads the layout and hands the animation manager to the popup; OK leaves through
 * the "exit" sequence, whose completion closes it.
 */
#include "Classes/popup/cEventFirstBuyPopup.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

#include <cstring>

cEventFirstBuyPopup* cEventFirstBuyPopup::create() {
    auto* p = new cEventFirstBuyPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cEventFirstBuyPopupLoader* cEventFirstBuyPopupLoader::loader() {
    auto* l = new cEventFirstBuyPopupLoader();
    l->autorelease();
    return l;
}

// Covers a popup that was built but never entered, for which onExit does not run.
cEventFirstBuyPopup::~cEventFirstBuyPopup() { dropAnimationManager(m_animationManager, this); }

cEventFirstBuyPopup* cEventFirstBuyPopup::show(eng::Node* parent, unsigned) {
    eng::CCBAnimationManager* manager = nullptr;
    // kLayoutClass has to match the class name in the layout; otherwise the root is not this type
    // and the cast gives null.
    auto* popup = dynamic_cast<cEventFirstBuyPopup*>(
        readLayout(kLayout, parent, kLayoutClass, cEventFirstBuyPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cEventFirstBuyPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cEventFirstBuyPopup::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cEventFirstBuyPopup::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
    // Comes after the base class has finished leaving, so touch dispatch is on once the popup is
    // gone.
    setTouchDispatch(true);
}

void cEventFirstBuyPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // m_closing belongs to this popup and starts false; the helper receives it together with the
    // manager.
    closeThroughExit(m_animationManager, m_closing);
}

eng::SEL_CCControlHandler cEventFirstBuyPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEventFirstBuyPopup::onOk);
    return nullptr;
}

void cEventFirstBuyPopup::completedAnimationSequenceNamed(const char* name) {
    // Only the end of "exit" closes the popup; other sequences are ignored.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

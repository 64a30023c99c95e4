/*
 * Offers two ways to brag, timeline or message, and calls the caller's callback for the one
 * picked. Picking stores the callback and starts the exit sequence; the callback runs when that
 * sequence ends, after the popup has been closed. The close button goes the same way with an empty
 * callback. Touches are switched off at the choice and on again when the popup leaves the scene.
 */
#include "Classes/popup/cBoastSelectLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

#include <string>

cBoastSelectLayer* cBoastSelectLayer::create() {
    auto* p = new cBoastSelectLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cBoastSelectLayerLoader* cBoastSelectLayerLoader::loader() {
    auto* l = new cBoastSelectLayerLoader();
    l->autorelease();
    return l;
}

bool cBoastSelectLayer::init() { return cPopupLayer::init(); }

// Covers a popup that never entered a scene and so got no onExit().
cBoastSelectLayer::~cBoastSelectLayer() { dropAnimationManager(m_animationManager, this); }

cBoastSelectLayer* cBoastSelectLayer::create(eng::Node* parent, eng::Ref* timelineTarget,
                                             eng::SEL_CallFunc timelineCallback, eng::Ref* messageTarget,
                                             eng::SEL_CallFunc messageCallback) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cBoastSelectLayer*>(
        readLayout(kLayout, parent, "cBoastSelectLayer", cBoastSelectLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cBoastSelectLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->m_timeline = sPopupCallback(timelineTarget, timelineCallback);
    popup->m_message = sPopupCallback(messageTarget, messageCallback);
    return popup;
}

void cBoastSelectLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cBoastSelectLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cBoastSelectLayer::choose(const sPopupCallback& choice) {
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    // Kept in a member because the exit sequence outlasts this call;
    // completedAnimationSequenceNamed() picks it up at the end.
    m_chosen = choice;
    // Without its "exit" the popup would never close and input would stay off.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cBoastSelectLayer::onTimeline(eng::Ref*, unsigned int) { choose(m_timeline); }

void cBoastSelectLayer::onMessage(eng::Ref*, unsigned int) { choose(m_message); }

void cBoastSelectLayer::onClose(eng::Ref*, unsigned int) { choose(sPopupCallback()); }

void cBoastSelectLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "exit") {
        const sPopupCallback chosen = m_chosen;
        // The popup may go with its parent's last reference; keep it for the callback's end.
        retain();
        // Closing comes before the callback, so the handler runs with this popup already closed
        // and can open the next one.
        close(this);
        chosen.call();
        release();
    }
    setTouchDispatch(true);
}

// No layout node is bound to a member, so every assignment is declined.
bool cBoastSelectLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cBoastSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cBoastSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // These strings must match the selector names in the layout; a name without a match gives
    // null.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTimeline", cBoastSelectLayer::onTimeline);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMessage", cBoastSelectLayer::onMessage);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cBoastSelectLayer::onClose);
    return nullptr;
}

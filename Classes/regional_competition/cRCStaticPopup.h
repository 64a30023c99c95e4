/*
 * Gives simple popups their whole life cycle, so that a derived class adds only its layout,
 * create() and loader. build() loads the layout and keeps the animation manager, the layout's
 * "onClose" button starts the exit, and the end of the "exit" sequence removes the popup.
 */
#pragma once
// The base of the regional competition's two explanation popups, which show only what their
// scene files hold and close through "exit".
#include "Classes/popup/cPopupLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

#include <cstring>

class cRCStaticPopup : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    // Also covers a popup that was built but never entered, for which onExit() does not run.
    ~cRCStaticPopup() override { dropAnimationManager(m_animationManager, this); }
    bool init() override { return cPopupLayer::init(); }

    // Further taps are ignored once closing has begun, so the exit is not started twice.
    void onClose(eng::Ref*, unsigned int) {
        if (m_closing) return;
        g_SoundLobby.playBtn();
        closeThroughExit(m_animationManager, m_closing);
    }
    void onExit() override {
        cPopupLayer::onExit();
        dropAnimationManager(m_animationManager, this);
        setTouchDispatch(true);
    }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    // Derived popups inherit this, so their layouts must name the button's handler "onClose".
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override {
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRCStaticPopup::onClose);
        return nullptr;
    }
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override {
        // The popup may be gone after this call; nothing may follow it.
        if (name && std::strcmp(name, "exit") == 0) close(this);
    }

protected:
    // The popup of the scene file, unattached, or null (logged).
    template <class Popup, class Loader>
    static Popup* build(const char* layout, eng::Node* owner, const char* className) {
        eng::CCBAnimationManager* manager = nullptr;
        // The cast catches a missing layout as well as one whose root is another class.
        auto* popup = dynamic_cast<Popup*>(readLayout(layout, owner, className, Loader::loader(), &manager));
        if (!popup) {
            eng::log("[W] %s - %s does not give the popup", className, layout);
            return nullptr;
        }
        // Without the manager kept here, the popup would not hear the end of "exit".
        keepAnimationManager(popup->m_animationManager, manager, popup);
        return popup;
    }

    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};

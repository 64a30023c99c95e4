#pragma once
// What the regular event's three popups share: the layout read with its loader under the
// popup's loader name, the kept animation manager, the controller they report to, and the
// scene-file interfaces (nodes are found by tag, so no member is bound). The controller is not
// retained: it clears the pointer when it goes (see cRegularSpecialEventLayer).
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

class cRegularSpecialEventLayer;

class cRegularSpecialPopup : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    ~cRegularSpecialPopup() override { dropAnimationManager(m_animationManager, this); }
    void setRegularEvent(cRegularSpecialEventLayer* controller) { m_controller = controller; }
    cRegularSpecialEventLayer* getRegularEvent() const { return m_controller; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }

    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }

protected:
    // Reads file with owner as its owner and the popup T registered under loaderName; the popup
    // keeps the layout's manager. nullptr (logged) when the layout gives no T.
    template <class T>
    static T* build(const std::string& file, eng::Ref* owner, const char* loaderName) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* popup = dynamic_cast<T*>(readLayout(file, owner, loaderName, eng::CustomLayerLoader<T>::loader(), &manager));
        if (!popup) {
            eng::log("[W] %s - \"%s\" does not give the popup", loaderName, file.c_str());
            return nullptr;
        }
        keepAnimationManager(popup->m_animationManager, manager, popup);
        return popup;
    }
    // The exit step of all three: the manager goes and touches come back.
    void leave() {
        dropAnimationManager(m_animationManager, this);
        setTouchDispatch(true);
    }
    template <class T>
    static T* make() {
        auto* p = new T();
        if (p->init()) {
            p->autorelease();
            return p;
        }
        delete p;
        return nullptr;
    }

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cRegularSpecialEventLayer* m_controller = nullptr;
};

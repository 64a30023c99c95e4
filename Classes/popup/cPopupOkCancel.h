#pragma once
// The two-button message box: a text, OK and Cancel. Its default layout is
// "result_ccb/okcancel.ccbi" once the resource download has completed, before that the
// localized title folder + "title_ccb/okcancel.ccbi"; callers may pass a layout of their own
// (offers, sales) whose root class is "cPopupOkCancel". A button turns touch dispatch off,
// plays the button sound, remembers the chosen pair and runs "exit"; when "exit" ends the box
// closes first, then the chosen callback runs (so it may open the next box on the same parent),
// then dispatch comes back on.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cPopupOkCancel : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static cPopupOkCancel* create();
    // Built unattached with parent as the file's owner. The default layout (or the given one)
    // that cannot be read gives a bare box with both buttons, so a question is never lost.
    static cPopupOkCancel* create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                  eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector, const std::string& text);
    static cPopupOkCancel* create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                  eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector, const std::string& text,
                                  const std::string& layoutPath);
    // create(...) with the default layout, added to parent at z order 0. nullptr without a parent.
    static cPopupOkCancel* show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector, const std::string& text);
    // An event layout that carries its own text, added to parent.
    static cPopupOkCancel* showPurchaseEvent(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                             eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                             const std::string& layoutPath);
    // showPurchaseEvent with "event_ccb/event_bubble400.ccbi".
    static cPopupOkCancel* showPayUserPurchaseEvent(eng::Node* parent, eng::Ref* okTarget,
                                                    eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                                                    eng::SEL_CallFunc cancelSelector);

    cPopupOkCancel();
    ~cPopupOkCancel() override;

    // Sets mText when the layout has it.
    void setText(const std::string& text);
    std::string getText() const;
    void setCallbacks(const sPopupCallback& ok, const sPopupCallback& cancel) {
        m_ok = ok;
        m_cancel = cancel;
    }

    void onOk(eng::Ref* sender, unsigned int event);
    void onNo(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cPopupOkCancel"; }

protected:
    // Reads the layout (registering the loader of the class that is to be made under
    // "cPopupOkCancel", the root class these layouts declare) and keeps its manager.
    template <class T, class L>
    static T* load(eng::Node* parent, const std::string& file) {
        eng::CCBAnimationManager* manager = nullptr;
        T* box = dynamic_cast<T*>(readLayout(file, parent, "cPopupOkCancel", L::loader(), &manager));
        if (!box) {
            box = T::create();
            if (!box) return nullptr;
            manager = nullptr;
            box->makeBare(file);
        }
        keepAnimationManager(box->m_animationManager, manager, box);
        return box;
    }
    void makeBare(const std::string& file);
    void choose(const sPopupCallback& chosen);
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mText = nullptr;                            // retained; may be absent
    sPopupCallback m_ok;
    sPopupCallback m_cancel;
    sPopupCallback m_chosen;
    bool m_pressed = false;
};

class cPopupOkCancelLoader : public eng::CustomLayerLoader<cPopupOkCancel> {
public:
    static cPopupOkCancelLoader* loader();
};

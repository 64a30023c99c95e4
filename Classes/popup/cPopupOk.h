#pragma once
// The one-button message box: a text and OK. Its layout is "result_ccb/okpopup.ccbi" once the
// resource download has completed, before that the localized title folder +
// "title_ccb/okpopup.ccbi". OK turns touch dispatch off, plays the button sound and runs
// "exit"; when "exit" ends the OK callback runs (the box is still attached), exit command 1
// restarts at the title scene, the box closes and dispatch comes back on.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class ControlButton;
class LabelTTF;
} // namespace eng

class cPopupOk : public cPopupLayer,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTagButtonOk = 12001;

    static cPopupOk* create();
    // Built unattached from the layout with parent as the file's owner, the text set. A layout
    // that cannot be read gives a bare box (text and button without the look), so a message is
    // never lost; nullptr only when not even that can be made.
    static cPopupOk* get(eng::Node* parent, const std::string& text);
    static cPopupOk* get(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc selector);
    // get(), then added to parent at the z order (0 unless given). nullptr without a parent.
    static cPopupOk* show(eng::Node* parent, const std::string& text);
    static cPopupOk* show(eng::Node* parent, const std::string& text, int zOrder);
    static cPopupOk* show(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc selector,
                          int zOrder = 0);

    cPopupOk();
    ~cPopupOk() override;

    void setText(const std::string& text);
    std::string getText() const;
    // 1: after OK the running scene is replaced by a new title scene; anything else: nothing.
    void setExitCommand(int command) { m_exitCommand = command; }
    int getExitCommand() const { return m_exitCommand; }
    void setOkCallback(eng::Ref* target, eng::SEL_CallFunc selector) { m_ok = sPopupCallback(target, selector); }
    // The descendant tagged 12001 when it is a control button, else nullptr.
    eng::ControlButton* GetButtonOk() const;

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cPopupOk"; }

private:
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mText = nullptr;                            // retained
    int m_exitCommand = 0;
    sPopupCallback m_ok;
    bool m_pressed = false;   // one press per box, whatever turns dispatch back on meanwhile
};

class cPopupOkLoader : public eng::CustomLayerLoader<cPopupOk> {
public:
    static cPopupOkLoader* loader();
};

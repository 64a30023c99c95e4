#pragma once
// The one-button message box ("result_ccb/okpopup.ccbi"; before the resource download has
// completed, the localized title folder + "title_ccb/okpopup.ccbi"). Its button runs the
// box's "exit" timeline; when that ends the box closes itself and then calls the target's
// method. The least form the session node needs; the popup framework grows it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/base/Selectors.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cPopupOk : public cPopupLayer,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    static cPopupOk* create();
    // Built from the scene file with the text; added to parent when it is not null. The target
    // is retained until the box has called it. A file that cannot be read gives a bare box
    // (text and button without the layout), so a message is never lost.
    static cPopupOk* get(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc method);

    cPopupOk();
    ~cPopupOk() override;

    void setText(const std::string& text);
    std::string getText() const;
    void setTarget(eng::Ref* target, eng::SEL_CallFunc method);

    // The button.
    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    const char* getClassName() const override { return "cPopupOk"; }

private:
    void finish();

    eng::LabelTTF* mText = nullptr;                          // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;  // retained
    eng::Ref* m_target = nullptr;                            // retained
    eng::SEL_CallFunc m_method = nullptr;
    bool m_closing = false;
};

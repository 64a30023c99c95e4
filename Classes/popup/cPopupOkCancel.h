#pragma once
// The two-button message box ("result_ccb/okcancel.ccbi"; before the resource download has
// completed, the localized title folder + "title_ccb/okcancel.ccbi"). Each button turns touch
// dispatch off and runs "exit"; when that ends the box closes itself, calls the chosen
// target's method and turns touch dispatch back on. The least form the session node needs;
// the popup framework grows it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/base/Selectors.h"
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
    // Built from the scene file with the text, added to parent when it is not null; both
    // targets are retained until the box has called one of them.
    static cPopupOkCancel* create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okMethod,
                                  eng::Ref* cancelTarget, eng::SEL_CallFunc cancelMethod, const std::string& text);

    cPopupOkCancel();
    ~cPopupOkCancel() override;

    void setText(const std::string& text);
    std::string getText() const;

    void onOk(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    const char* getClassName() const override { return "cPopupOkCancel"; }

private:
    void choose(bool ok);
    void finish();

    eng::LabelTTF* mText = nullptr;                          // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;  // retained
    eng::Ref* m_okTarget = nullptr;                          // retained
    eng::SEL_CallFunc m_okMethod = nullptr;
    eng::Ref* m_cancelTarget = nullptr;                      // retained
    eng::SEL_CallFunc m_cancelMethod = nullptr;
    bool m_closing = false;
    bool m_chosenOk = false;
};

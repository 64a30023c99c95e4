#pragma once
// A text and three buttons, from a layout the caller names (the system passes
// "result_ccb/popup_footstamp.ccbi"). The third button is the descendant tagged 1003 and can
// be hidden. A button turns touch dispatch off, plays the button sound and runs "exit"; when
// "exit" ends the box closes, then the pressed button's callback runs, then dispatch comes back.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cPopupThreeBtn : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTagThirdButton = 1003;

    static cPopupThreeBtn* create();
    // Unattached, with parent as the file's owner; nullptr when the layout cannot be read.
    static cPopupThreeBtn* create(eng::Node* parent, eng::Ref* firstTarget, eng::SEL_CallFunc firstSelector,
                                  eng::Ref* secondTarget, eng::SEL_CallFunc secondSelector, eng::Ref* thirdTarget,
                                  eng::SEL_CallFunc thirdSelector, const std::string& text,
                                  const std::string& layoutPath);
    // create(...), added to parent at z order 0 when a box was made.
    static cPopupThreeBtn* show(eng::Node* parent, eng::Ref* firstTarget, eng::SEL_CallFunc firstSelector,
                                eng::Ref* secondTarget, eng::SEL_CallFunc secondSelector, eng::Ref* thirdTarget,
                                eng::SEL_CallFunc thirdSelector, const std::string& text,
                                const std::string& layoutPath);

    cPopupThreeBtn();
    ~cPopupThreeBtn() override;

    void setText(const std::string& text);
    std::string getText() const;
    // Shows or hides the descendant tagged 1003, when there is one.
    void setVisibleThirdButton(bool visible);

    void onFirstBtn(eng::Ref* sender, unsigned int event);
    void onSecondBtn(eng::Ref* sender, unsigned int event);
    void onThirdBtn(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cPopupThreeBtn"; }

private:
    void choose(const sPopupCallback& chosen);
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mText = nullptr;                            // retained
    sPopupCallback m_first, m_second, m_third, m_chosen;
    bool m_pressed = false;
};

class cPopupThreeBtnLoader : public eng::CustomLayerLoader<cPopupThreeBtn> {
public:
    static cPopupThreeBtnLoader* loader();
};

#pragma once
// The lobby's notice with one text (the "anno2" text of the "login" reply), queued by the main
// menu at the first lobby entry after a login and returned unattached.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cNoticePopupLayer : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    static cNoticePopupLayer* create();
    // Built unattached from "lb_ccb/noticepopup_2.ccbi" with parent as owner, the text set;
    // nullptr when the file does not give the popup.
    static cNoticePopupLayer* show(eng::Node* parent, const std::string& text);

    cNoticePopupLayer();
    ~cNoticePopupLayer() override;
    bool init() override;

    void setText(const std::string& text);
    std::string getText() const;

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cNoticePopupLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mText = nullptr;                            // retained
};

class cNoticePopupLayerLoader : public eng::CustomLayerLoader<cNoticePopupLayer> {
public:
    static cNoticePopupLayerLoader* loader();
};

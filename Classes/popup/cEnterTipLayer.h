#pragma once
// A tip page at lobby entry: one of four picture layouts ("lb_ccb/tip_01.ccbi" to
// "tip_04.ccbi") chosen by the device's tip index. Showing a tip advances the index at once,
// whichever button is pressed, so the four tips show after the first four logins, one each.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class Sprite;
}

class cEnterTipLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static cEnterTipLayer* create();
    // Built unattached from the tip file of index (0 to 3) with parent as owner; nullptr when
    // the file does not give the popup (an index outside 0 to 3 has none).
    static cEnterTipLayer* show(eng::Node* parent, int index);

    cEnterTipLayer();
    ~cEnterTipLayer() override;
    bool init() override;

    void onOk(eng::Ref* sender, unsigned int event);
    void onNonToday(eng::Ref* sender);

    eng::Sprite* getAgree() const { return mAgree; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cEnterTipLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Sprite* mAgree = nullptr;                             // retained
};

class cEnterTipLayerLoader : public eng::CustomLayerLoader<cEnterTipLayer> {
public:
    static cEnterTipLayerLoader* loader();
};

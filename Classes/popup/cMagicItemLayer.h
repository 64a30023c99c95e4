#pragma once
// The magic item's information popup: what the magic item does, with a confirm and a cancel
// button. It buys nothing itself: confirming closes it and then runs the opener's callback
// (the item screen's magic purchase), so a box the callback opens is not taken away with this
// popup; cancelling runs nothing.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cMagicItemLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/magiciteminfo.ccbi";

    static cMagicItemLayer* create();
    // Built unattached from the layout with owner as the file's owner; callback runs on target
    // after a confirmed close (target is not retained: the opener outlives the popup). Null when
    // the layout does not give the popup.
    static cMagicItemLayer* show(eng::Ref* owner, eng::Ref* target, eng::SEL_CallFunc callback);

    ~cMagicItemLayer() override;
    bool init() override;

    void setSelector(eng::Ref* target, eng::SEL_CallFunc callback);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    bool hasTarget() const { return m_target != nullptr; }

    void onBuy(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMagicItemLayer"; }

private:
    void leave();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Ref* m_target = nullptr;                              // not retained
    eng::SEL_CallFunc m_callback = nullptr;
    bool m_closing = false;
};

class cMagicItemLayerBuilderLoader : public eng::CustomLayerLoader<cMagicItemLayer> {
public:
    static cMagicItemLayerBuilderLoader* loader();
};

#pragma once
// The balances popup of the settings: cash, coins and lives, each split into the part bought
// and the part received free, from the detail of the "linecredit" reply. The six labels are
// found by tag (2001 to 2006) when the popup enters; nothing refreshes them afterwards.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

class cCreditsLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    enum { kPaidCash, kFreeCash, kPaidCoin, kFreeCoin, kPaidLife, kFreeLife, kCountNumber };
    static constexpr int kFirstLabelTag = 2001;

    static cCreditsLayer* create();
    // Built unattached from "lb_ccb/credits_popup.ccbi" through the scene-file cache's direct
    // load, with parent as owner and the counts from detail; nullptr when the file does not
    // give the popup. The caller adds it.
    static cCreditsLayer* show(eng::Node* parent, const Json::Value& detail);

    cCreditsLayer();
    ~cCreditsLayer() override;
    bool init() override;

    // Each count is the detail's integer under its key; 0 when missing or not a number.
    void setData(const Json::Value& detail);
    int getCount(int index) const { return index >= 0 && index < kCountNumber ? m_counts[index] : 0; }

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cCreditsLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_counts[kCountNumber] = {0, 0, 0, 0, 0, 0};
};

class cCreditsLayerBuilderLoader : public eng::CustomLayerLoader<cCreditsLayer> {
public:
    static cCreditsLayerBuilderLoader* loader();
};

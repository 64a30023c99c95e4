#pragma once
// The all-combos reward popup, read from "care_ccb/care_combo_reward.ccbi": the combo book opens
// it after its all-complete overlay, and the end of its opening timeline tells the book that the
// all-complete sequence is over.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

class cCAREComboBookLayer;

class cCAREComboRewardLayer : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_combo_reward.ccbi";

    static cCAREComboRewardLayer* create();
    static cCAREComboRewardLayer* load(eng::Ref* owner);
    ~cCAREComboRewardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override;

    // Not retained: the book outlives the popup (it closes only after its "exit").
    void setBookLayer(cCAREComboBookLayer* book) { m_book = book; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onBack(eng::Ref* sender, unsigned int event);
    const char* getClassName() const override { return "cCAREComboRewardLayer"; }

private:
    cCAREComboRewardLayer() = default;
    void toldBook();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    cCAREComboBookLayer* m_book = nullptr;
    bool m_leaving = false;
    bool m_bookTold = false;
};

class cCAREComboRewardLayerBuilderLoader : public eng::CustomLayerLoader<cCAREComboRewardLayer> {
public:
    static cCAREComboRewardLayerBuilderLoader* loader();
};

#pragma once
// The clear-bonus node of the colour-toggle game ("game_ccb/change_bonus.ccbi", root class
// "cutCombo"): the bonus of a cleared turn in the label bound as "mBonusScore", shown by the
// "cut_combo" timeline.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class LabelBMFont;
}

class TFOComboUILayer : public eng::Node,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static TFOComboUILayer* create();
    ~TFOComboUILayer() override;
    bool init() override;
    void onExit() override;

    void SetAniMgr(eng::CCBAnimationManager* manager);
    // Shows the value and runs "cut_combo"; the kind plays no part.
    void SetAni(int kind, int value);
    eng::LabelBMFont* getBonusLabel() const { return m_bonusLabel; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "TFOComboUILayer"; }

private:
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
    eng::LabelBMFont* m_bonusLabel = nullptr;        // retained
};

class TFOComboUILayerLoader : public eng::CustomNodeLoader<TFOComboUILayer> {
public:
    static TFOComboUILayerLoader* loader();
};

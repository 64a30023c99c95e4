#pragma once
// The drag-combo counter of the cutting game ("game_ccb/cut_combo.ccbi", read under the class
// name "cutCombo"): the HUD's running combo and the bonus a drag combo just paid.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class LabelBMFont;
}

class CUTComboUILayer : public eng::Node,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static CUTComboUILayer* create();
    ~CUTComboUILayer() override;
    bool init() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetDragCombo(int dragCombo) { m_dragCombo = dragCombo; }
    // Shows the HUD's combo and (drag combo - 2) x bonus unit, and runs "cut_combo".
    void SetAni(int unused, int bonusUnit);

    int getDragCombo() const { return m_dragCombo; }
    eng::LabelBMFont* getComboLabel() const { return m_comboCnt; }
    eng::LabelBMFont* getBonusLabel() const { return m_bonusScore; }
    const char* getClassName() const override { return "CUTComboUILayer"; }

private:
    void releaseAll();
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    eng::LabelBMFont* m_comboCnt = nullptr;          // retained
    eng::LabelBMFont* m_bonusScore = nullptr;        // retained
    int m_dragCombo = 0;
};

using CUTComboUILayerLoader = eng::CustomNodeLoader<CUTComboUILayer>;

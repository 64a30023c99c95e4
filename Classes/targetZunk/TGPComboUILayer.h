#pragma once
// The double-shot node of the clay game ("game_ccb/clay_double.ccbi", class "cutCombo"): the
// bonus score in "mBonusScore" and its "cut_combo" timeline.
#include "Classes/targetZunk/TGPCcbNode.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class LabelBMFont;
}

class TGPComboUILayer : public TGPCcbNode {
public:
    static TGPComboUILayer* create() { return tgpCreate<TGPComboUILayer>(); }
    ~TGPComboUILayer() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    // Shows the value ("%d") and runs "cut_combo"; mode 0 is the only one.
    void SetAni(int mode, int value);
    eng::LabelBMFont* getBonusLabel() const { return m_bonusScore; }
    const char* getClassName() const override { return "TGPComboUILayer"; }

private:
    eng::LabelBMFont* m_bonusScore = nullptr;   // retained
};

using TGPComboUILayerLoader = eng::CustomNodeLoader<TGPComboUILayer>;

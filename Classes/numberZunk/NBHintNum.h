#pragma once
// The next-number widget of the number-order game ("game_ccb/number_hint.ccbi"): the number to
// touch, the one after it and the one after that, in three bitmap-font labels; its roll
// timeline moves them on, and any finished timeline raises the roll-finished flag that the
// round reads on the next frame.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class LabelBMFont;
}

class NBHintNum : public eng::Node,
                  public eng::CCBMemberVariableAssigner,
                  public eng::CCBSelectorResolver,
                  public eng::CCBAnimationManagerDelegate {
public:
    static NBHintNum* create();
    ~NBHintNum() override;
    bool init() override;
    void onExit() override;

    // 0 "Default Timeline", 1 "Default Timeline_roll".
    void SetAni(int n);
    void SetAniMgr(eng::CCBAnimationManager* manager);
    // The widget becomes its manager's delegate.
    void SetDelegate();
    void SetAniFinish(bool on) { m_rollFinished = on; }
    bool GetAniFinish() const { return m_rollFinished; }
    void SetFirstNum(int n);
    void SetSecondNum(int n);
    void SetThirdNum(int n);
    eng::LabelBMFont* getLabel(int i) const { return i >= 0 && i < 3 ? m_labels[i] : nullptr; }

    void completedAnimationSequenceNamed(const char*) override { m_rollFinished = true; }
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "NBHintNum"; }

private:
    void show(int label, int n);

    eng::CCBAnimationManager* m_manager = nullptr;   // retained
    eng::LabelBMFont* m_labels[3] = {};               // "m_Num1".."m_Num3", retained
    bool m_rollFinished = false;
};

class NBHintLoader : public eng::CustomNodeLoader<NBHintNum> {
public:
    static NBHintLoader* loader();
};

/*
 * Declares the popup and the loader that lets the layout reader create it. The class is also its
 * own member assigner, selector resolver and animation delegate, so reading the layout, button
 * presses and timeline ends all come back to the same object.
 */
#pragma once
// The result of the tournament that ended: the coins won and the final standing. The lobby
// queues it once per result.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
}

class cChampionResultLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    // Passed to readLayout by show, and named in the log when no popup results.
    static constexpr const char* kLayout = "lb_ccb/champion_result_popup3.ccbi";

    static cChampionResultLayer* create();
    // Built unattached; null when the scene file does not give it.
    static cChampionResultLayer* show(eng::Node* owner, int coins, int percentage, int gameType);
    ~cChampionResultLayer() override;
    bool init() override;
    // Call it after the layout has bound the labels; nothing is stored for later.
    void set(int coins, int percentage, int gameType);

    void onOk(eng::Ref* sender, unsigned int event);
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionResultLayer"; }

private:
    // These labels stay null until the layout binds them, and the destructor releases them.
    eng::LabelTTF* mCoin = nullptr;
    eng::LabelTTF* mPercent = nullptr;
    eng::LabelTTF* mName = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    // Set by the first OK press and never cleared, so a popup closes once.
    bool m_closing = false;
};

class cChampionResultLayerBuilderLoader : public eng::CustomLayerLoader<cChampionResultLayer> {
public:
    static cChampionResultLayerBuilderLoader* loader();
};

#pragma once
// One of last week's all-player ranking rewards, shown by the lobby's entry queue: by rank
// band (kind 0), top percentage (1), play count (2) or event rank (3), with its medal and the
// title and text of the reward table's row for it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

namespace eng {
class LabelTTF;
class Sprite;
}

class cERCongratulationLayer : public cPopupLayer,
                               public eng::CCBMemberVariableAssigner,
                               public eng::CCBSelectorResolver,
                               public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/congratulation_total.ccbi";

    static cERCongratulationLayer* create();
    // Built unattached and filled; null when the layout does not give it.
    static cERCongratulationLayer* show(eng::Node* owner, const Json::Value& reward, int kind);
    ~cERCongratulationLayer() override;
    bool init() override;
    void setValue(const Json::Value& reward, int kind);
    void onClose(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERCongratulationLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::Node* mRankNode = nullptr;
    eng::Node* mPlaycountNode = nullptr;
    eng::Node* mNoMedalNode = nullptr;
    eng::Sprite* mMedal = nullptr;
    // The reward's title is a word of any of the five languages: the system font draws every one.
    eng::LabelTTF* mTitle = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::LabelTTF* mRedText = nullptr;
    eng::LabelTTF* mBlueText = nullptr;
    eng::LabelTTF* mPlayCount = nullptr;
    bool m_closing = false;
};

class cERCongratulationLayerLoader : public eng::CustomLayerLoader<cERCongratulationLayer> {
public:
    static cERCongratulationLayerLoader* loader();
};

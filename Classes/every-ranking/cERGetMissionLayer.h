#pragma once
// The all-player ranking mission the server hands out after a rank-up: reach a weekly score
// for coins or rubies. The reward kind reads as the account reads it: "cash" is rubies,
// anything else coins.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

namespace eng {
class LabelBMFont;
class LabelTTF;
}

class cERGetMissionLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/mission_popup.ccbi";

    static cERGetMissionLayer* create();
    // Built unattached and filled from the reply's "mission" object; null when the layout does
    // not give it.
    static cERGetMissionLayer* show(eng::Node* owner, const Json::Value& mission);
    // "every/mission" with my current percentage (truncated), rank and weekly score, the
    // waiting overlay over the current main layer; the reply goes to target's method.
    static void requestMission(eng::Node* target, eng::SEL_CallFuncND reply);
    // The standing as the request sends it: truncated toward zero and held to 0..100.
    static int sentPercentage(float percent);
    // A mission reply: on success the "mission" object goes into the account and its popup is
    // built (unattached); null on any failure, which changes nothing.
    static cERGetMissionLayer* takeMission(void* data);
    ~cERGetMissionLayer() override;
    bool init() override;
    void setValue(const Json::Value& mission);
    void onClose(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERGetMissionLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelBMFont* mCurrentScore = nullptr;
    eng::LabelBMFont* mDestScore = nullptr;
    eng::LabelTTF* mDestScore2 = nullptr;
    eng::LabelTTF* mRewardText = nullptr;
    bool m_closing = false;
};

class cERGetMissionLayerLoader : public eng::CustomLayerLoader<cERGetMissionLayer> {
public:
    static cERGetMissionLayerLoader* loader();
};

#pragma once
// The reward that my new all-player rank (rank mode) or percentage (percentage mode) now
// earns. When its opening ends and no ranking mission is running it asks for one and shows it
// over itself; it stays open until its close button.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
}

class cERRankupLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/mission_popup2.ccbi";

    static cERRankupLayer* create();
    // Built unattached: rank mode with isRank non-zero, else percentage mode; null when the
    // layout does not give it.
    static cERRankupLayer* show(eng::Node* owner, int rank, float percent, int isRank);
    ~cERRankupLayer() override;
    bool init() override;
    void setData(int rank);
    void setData(float percent);
    void onClose(eng::Ref* sender, unsigned int event);
    void requestMission();
    void requestMissionN(eng::Node* node, void* data);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERRankupLayer"; }

private:
    void showReward(const void* reward);

    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::Node* mRankNode = nullptr;
    eng::Node* mPercentNode = nullptr;
    eng::LabelTTF* mRank = nullptr;
    eng::LabelTTF* mPercent = nullptr;
    // The reward's title is a word of any of the five languages: the system font draws every one.
    eng::LabelTTF* mTitle = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::LabelTTF* mText2 = nullptr;
    bool m_closing = false;
};

class cERRankupLayerLoader : public eng::CustomLayerLoader<cERRankupLayer> {
public:
    static cERRankupLayerLoader* loader();
};

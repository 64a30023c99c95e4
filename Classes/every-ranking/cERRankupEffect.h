#pragma once
// The all-player ranking's rank-up celebration: my picture, name, score, character and pet,
// the current rank and percentage, and a counter running from the previous rank to the current
// one. It has no buttons: when its timeline ends it asks for a ranking mission (only when no
// mission is running and no reward changed, since the reward popup then follows and asks
// itself) and closes after the reply, or closes at once.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class cERRankupEffect : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/week_rankup.ccbi";
    static constexpr const char* kTimeline = "Default Timeline ani";

    static cERRankupEffect* create();
    // Built unattached; null when the layout does not give it.
    static cERRankupEffect* show(eng::Node* owner);
    ~cERRankupEffect() override;
    bool init() override;

    void updateTime(float dt);
    void requestMission();
    void requestMissionN(eng::Node* node, void* data);
    void onClose();

    int getShownRank() const { return m_shown; }
    int getTargetRank() const { return m_target; }
    int getStep() const { return m_step; }
    bool isWaitingForMission() const { return m_waiting; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERRankupEffect"; }

private:
    void timelineEnded(float dt);

    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelBMFont* mRank = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::LabelTTF* mNickSelected = nullptr;
    eng::LabelTTF* mMyRank = nullptr;
    eng::LabelTTF* mMyPercent = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::Sprite* mIconpet = nullptr;
    int m_shown = 0;
    int m_target = 0;
    int m_step = 1;
    bool m_waiting = false;
    bool m_closed = false;
};

class cERRankupEffectLoader : public eng::CustomLayerLoader<cERRankupEffect> {
public:
    static cERRankupEffectLoader* loader();
};

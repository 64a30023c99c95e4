#pragma once
// The popup of a new total best score after a round: the total counts up from the old best to
// the new one, the round's character and level bonuses are shown, and the new total can be
// posted to the platform's timeline; when a timeline reward waits, the post pays it through
// "timeline" (at most one reward request per popup).
#include "Classes/core/cKakao.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
} // namespace eng

class cGameTotalBestResultLayer : public cPopupLayer,
                                  public eng::CCBMemberVariableAssigner,
                                  public eng::CCBSelectorResolver,
                                  public eng::CCBAnimationManagerDelegate,
                                  public cKakaoObserver {
public:
    static constexpr const char* kLayout = "result_ccb/totalscore_up.ccbi";
    static constexpr float kCountDelay = 0.5f;
    static constexpr int kTagRewardPanel = 10000, kTagRewardMark = 10001, kTagRewardLabel1 = 10002,
                         kTagRewardLabel2 = 10003, kTagPlainPanel = 20000, kTagPlainMark = 20001;
    static constexpr int64_t kTimelineTemplate = 7000054;

    static cGameTotalBestResultLayer* create();
    // Built and filled, unattached; nullptr when the scene file cannot be read.
    static cGameTotalBestResultLayer* show(eng::Node* parent, const Json::Value& reply);
    ~cGameTotalBestResultLayer() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setResult(const Json::Value& reply);
    void updateScoreString(float dt);
    void onBoast(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onItemNonToday(eng::Ref* sender);
    void onNonToday(eng::Ref* sender);
    void onTimelineOk();
    void onSendTimeline();
    void onTimeline(const sKakaoArg& arg) override;
    void onRequestTimeline();
    void onRequestTimelineN(eng::Node* node, void* data);
    void onClose();

    void onEnter() override;
    void onExit() override;
    void onActive() override {}
    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cGameTotalBestResultLayer"; }

    unsigned getShownTotal() const { return m_shown; }
    int getStep() const { return m_step; }
    bool isPostOnOk() const { return m_postOnOk; }
    bool isRewardRequested() const { return m_rewardRequested; }

private:
    void toggleMark(int tag);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mPreScore = nullptr;
    eng::LabelTTF* mBonus = nullptr;
    eng::ControlButton* mBoast = nullptr;
    eng::Node* mBoastNode = nullptr;
    unsigned m_new = 0;
    unsigned m_old = 0;
    unsigned m_shown = 0;
    int m_remaining = 0;
    int m_step = 1;
    bool m_countSound = false;
    bool m_postOnOk = false;
    bool m_rewardRequested = false;
    bool m_closing = false;
};

class cGameTotalBestResultLayerBuilderLoader : public eng::CustomLayerLoader<cGameTotalBestResultLayer> {
public:
    static cGameTotalBestResultLayerBuilderLoader* loader();
};

#pragma once
// One line of the math blackboard ("game_ccb/math_question.ccbi"): the expression of the
// question it shows, in a label and its outline, and a state with its timeline. A bonus
// question runs every timeline with "Bonus_" in front of its name.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

namespace eng {
class LabelTTF;
}

class MTQuestion;

class MTQuesionLayer : public eng::Layer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    enum Status { kHidden = 0, kActive = 1, kWaiting = 2, kRight = 3, kWrong = 4, kGone = 5 };

    static MTQuesionLayer* create();
    ~MTQuesionLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The manager is retained.
    void setAnimation(eng::CCBAnimationManager* manager);
    void setQuesion(MTQuestion* question);
    MTQuestion* getQuesion() const { return m_question; }
    void setStatus(int status);
    int getStatus() const { return m_status; }
    void setAnswer(const char*) {}
    eng::LabelTTF* getText() const { return mTxt; }

    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "MTQuesionLayer"; }

private:
    void runTimeline(const char* name);

    int m_status = kHidden;
    MTQuestion* m_question = nullptr;   // the pool's
    eng::LabelTTF* mTxt = nullptr;          // retained
    eng::LabelTTF* mTextOutLine = nullptr;  // retained
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
};

class MTQuesionLayerBuilderLoader : public eng::CustomLayerLoader<MTQuesionLayer> {
public:
    static MTQuesionLayerBuilderLoader* loader();
};

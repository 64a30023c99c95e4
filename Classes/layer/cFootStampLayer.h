#pragma once
// The lives widget: five life icons and one of three views, derived from the account on every
// redraw and never stored — unlimited lives (their remaining time), recharging (the countdown
// to the next life) or full (the lives above the five icons as "+N"). It ticks every second
// while on screen, redraws on "changelife" and "changecash", and at a round start flies a
// footstamp from the life icons to the start button.
//
// The view is derived after the account has caught up on charges, and a tick posts
// "changelife" whenever the view it would derive differs from the one on screen, so the widget
// never shows a stale view (an unlimited period that runs out, the last charge that fills the
// lives).
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

namespace eng {
class LabelTTF;
class LabelBMFont;
class Sprite;
} // namespace eng

class cFootStampLayer : public eng::Layer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/footstampcell.ccbi";
    static constexpr const char* kFootStamp = "lb_ccb/footstamp.ccbi";
    static constexpr float kFrame = 0.033333335f;

    enum View { kViewUnlimited, kViewRecharging, kViewFull };

    static cFootStampLayer* create();
    // Reads the widget's layout with the owner as the file's owner; the root, not attached.
    // nullptr when the layout does not give the widget.
    static cFootStampLayer* createWithCCB(eng::Ref* owner);

    cFootStampLayer() = default;
    ~cFootStampLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Replaces the default buy action (the main menu's lives shop) by target->selector().
    void setBallBuy(eng::Ref* target, eng::SEL_CallFunc selector);
    // Flies the footstamp to the world point; false (nothing played) under unlimited lives.
    // A delegate given takes the end of the sequence in place of the widget.
    bool play(const eng::Point& worldPoint, eng::CCBAnimationManagerDelegate* delegate);
    // Hides the footstamp node, if any.
    void stop();
    // Redraws everything from the account.
    void updateLife();
    void updateTime(float dt);
    void onBallBuy(eng::Ref* sender, unsigned int event);
    void onChangeLife(eng::Ref* object);
    void onChangeMoney(eng::Ref* object);

    // The view the labels show.
    View shownView() const;
    eng::Node* getFootStampNode() const { return m_footStamp.node; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    const char* getClassName() const override { return "cFootStampLayer"; }

    eng::LabelTTF* mBallTime = nullptr;
    eng::LabelTTF* mBallTimeDetail = nullptr;
    eng::Sprite* mLife[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::LabelBMFont* mLifeCnt = nullptr;
    eng::Node* mCntRoot = nullptr;
    eng::Node* mLimitRoot = nullptr;

private:
    void dropFootStampManager();

    eng::Ref* m_buyTarget = nullptr;            // not retained
    eng::SEL_CallFunc m_buySelector = nullptr;
    sCCBINode m_footStamp;                      // node: a child; manager: retained
};

class cFootStampLayerBuilderLoader : public eng::CustomLayerLoader<cFootStampLayer> {
public:
    static cFootStampLayerBuilderLoader* loader();
};

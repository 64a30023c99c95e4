#pragma once
// The bonus roulette: rolls random numbers from 1 to 5 for 0.7 s and stops on the value the
// server granted; OK and Cancel (Cancel not offered for a 5) open only then. The popup closes
// through its "exit" timeline and only then runs the callback of the button pressed.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <json/json.h>

class cCareBonusLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_scorebonus.ccbi";
    static constexpr int kRolls = 35;

    static cCareBonusLayer* create();
    // Built unattached with parent as the file's owner; the caller adds it. nullptr when the
    // layout does not give the popup.
    static cCareBonusLayer* show(eng::Node* parent, const Json::Value& reply, eng::Ref* okTarget, eng::SEL_CallFunc ok,
                                 eng::Ref* cancelTarget, eng::SEL_CallFunc cancel);
    ~cCareBonusLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setData(const Json::Value& reply);
    void updateRolling(float dt);
    void onRollEnd();
    void onOk(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);

    unsigned getBonusValue() const { return m_bonusValue; }
    int getRollsLeft() const { return m_rollsLeft; }
    eng::LabelTTF* getRollingValue() const { return mRollingValue; }
    eng::LabelTTF* getBonusLabel() const { return mBonusValue; }
    eng::ControlButton* getOkButton() const { return mButtonOk; }
    eng::ControlButton* getCancelButton() const { return mButtonCancel; }
    const char* getClassName() const override { return "cCareBonusLayer"; }

private:
    cCareBonusLayer() = default;
    void choose(eng::Ref* target, eng::SEL_CallFunc callback);

    eng::Ref* m_chosenTarget = nullptr;   // not retained: the play layer outlives the popup
    eng::SEL_CallFunc m_chosen = nullptr;
    eng::Ref* m_okTarget = nullptr;
    eng::SEL_CallFunc m_ok = nullptr;
    eng::Ref* m_cancelTarget = nullptr;
    eng::SEL_CallFunc m_cancel = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mRollingValue = nullptr;
    eng::LabelTTF* mBonusValue = nullptr;
    eng::ControlButton* mButtonCancel = nullptr;
    eng::ControlButton* mButtonOk = nullptr;
    unsigned m_bonusValue = 0;
    int m_rollsLeft = 0;
    bool m_closing = false;
};

class cCareBonusLayerLoader : public eng::CustomLayerLoader<cCareBonusLayer> {
public:
    static cCareBonusLayerLoader* loader();
};

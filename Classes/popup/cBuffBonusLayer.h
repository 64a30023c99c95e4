#pragma once
// The player's three timed buffs (0 coins, 1 experience, 2 score) with the time each has left and
// its value, refreshed once at entry and then every second while the popup is open.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class LabelTTF;
}

class cBuffBonusLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_addbonus.ccbi";
    static constexpr int kBuffs = 3;

    static cBuffBonusLayer* create();
    // Built unattached with owner as the file's owner; nullptr when the layout does not give it.
    static cBuffBonusLayer* show(eng::Node* owner);

    cBuffBonusLayer() = default;
    ~cBuffBonusLayer() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void updateTime(float dt);
    // The time-left text: UI text 595 with the days from a day up, 12 with the hours from an
    // hour up, else 21 with the minutes and seconds.
    static std::string timeLeftText(uint32_t seconds);

    void onClose(eng::Ref* sender, unsigned int event);

    eng::Node* getOnNode(int i) const { return valid(i) ? mOnNode[i] : nullptr; }
    eng::Node* getOffNode(int i) const { return valid(i) ? mOffNode[i] : nullptr; }
    eng::LabelTTF* getTimeText(int i) const { return valid(i) ? mTimeText[i] : nullptr; }
    eng::LabelTTF* getValueText(int i) const { return valid(i) ? mValueText[i] : nullptr; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBuffBonusLayer"; }

private:
    static bool valid(int i) { return i >= 0 && i < kBuffs; }
    // The assertion box for each member group the layout left out.
    void checkMembers() const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::Node* mOnNode[kBuffs] = {};
    eng::Node* mOffNode[kBuffs] = {};
    eng::LabelTTF* mTimeText[kBuffs] = {};
    eng::LabelTTF* mValueText[kBuffs] = {};
};

class cBuffBonusLayerLoader : public eng::CustomLayerLoader<cBuffBonusLayer> {
public:
    static cBuffBonusLayerLoader* loader();
};

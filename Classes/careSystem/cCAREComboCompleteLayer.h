#pragma once
// The combo card, read from "care_ccb/care_combo.ccbi": the pictures of a combo's acts in order,
// one of two story texts picked at random, and the reward line. It opens in complete mode when
// the player has just finished the combo, in card mode from the combo book. Its opening and
// closing timelines are named from the combo's act count ("Default Timeline3", "3exit").
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <string>

struct sCombo;
namespace eng {
class LabelTTF;
}

class cCAREComboCompleteLayer : public cPopupLayer,
                                public eng::CCBMemberVariableAssigner,
                                public eng::CCBSelectorResolver,
                                public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_combo.ccbi";
    static constexpr int kTagActPicture = 10001;
    static constexpr int kTagStory0 = 20001;
    static constexpr int kTagStory1 = 20002;
    static constexpr int kTagStoryNode0 = 1001;
    static constexpr int kTagStoryNode1 = 1002;
    static constexpr int kTagReward = 30001;
    static constexpr int kTagCardMode = 30002;
    static constexpr int kTagCompleteMode = 30003;

    static cCAREComboCompleteLayer* create();
    // Built unattached with owner as the file's owner; the caller adds it. nullptr when the file
    // does not give the popup.
    static cCAREComboCompleteLayer* load(eng::Ref* owner, int comboNumber, bool complete);
    ~cCAREComboCompleteLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override;

    void setComboIndex(int number) { m_comboNumber = number; }
    void setIsComplete(bool complete) { m_complete = complete; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onBack(eng::Ref* sender, unsigned int event);
    // The reward line for a reward kind and amount in a locale.
    static std::string rewardText(int rewardKind, int amount, int locale);

    const std::string& getOpeningTimeline() const { return m_opening; }
    const std::string& getClosingTimeline() const { return m_closing; }
    int getComboIndex() const { return m_comboNumber; }
    bool isComplete() const { return m_complete; }
    int getStoryShown() const { return m_story; }
    const char* getClassName() const override { return "cCAREComboCompleteLayer"; }

private:
    cCAREComboCompleteLayer() = default;
    void fill();

    std::string m_opening;   // "Default Timeline%d" with the act count
    std::string m_closing;   // "%dexit" with the act count
    const sCombo* m_combo = nullptr;
    int m_comboNumber = 0;
    bool m_complete = false;
    int m_story = -1;
    bool m_leaving = false;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
};

class cCAREComboCompleteLayerBuilderLoader : public eng::CustomLayerLoader<cCAREComboCompleteLayer> {
public:
    static cCAREComboCompleteLayerBuilderLoader* loader();
};

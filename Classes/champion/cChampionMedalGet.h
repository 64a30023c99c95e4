#pragma once
// The medal won in the tournament that ended: its picture, a message naming the game, my
// standing and the medal, a line about the tournament's number and my count of each kind.
// The lobby queues it once per medal.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cChampionMedalGet : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_congratulation.ccbi";

    static cChampionMedalGet* create();
    // Built unattached; null when the scene file does not give it.
    static cChampionMedalGet* show(eng::Node* owner, int percentage, int medal);
    ~cChampionMedalGet() override;
    bool init() override;
    void setAnimation(eng::CCBAnimationManager* manager);
    void setPercentage(int value) { m_percentage = value; }
    void setMedal(int kind) { m_medal = kind; }

    // The name of a medal kind 1 to 5; empty for any other kind.
    static std::string medalName(int medal);
    // The message and the tournament line for the tournament's number, the game's name, the
    // standing and the medal, in the argument order of the target locale.
    static std::string message(int number, const std::string& game, int percentage, int medal, int locale);
    static std::string numberLine(int number, int locale);
    static const char* medalFrame(int medal);

    void onOk(eng::Ref* sender, unsigned int event);
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionMedalGet"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    int m_percentage = 0;
    int m_medal = 0;
    bool m_closing = false;
};

class cChampionMedalGetBuilderLoader : public eng::CustomLayerLoader<cChampionMedalGet> {
public:
    static cChampionMedalGetBuilderLoader* loader();
};

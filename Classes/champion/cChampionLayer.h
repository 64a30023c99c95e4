#pragma once
// The tournament popup: today's game with its icon, the time left in the tournament day, the
// tournament period and, once a score is registered, that score, the standing, the coins won
// and the medal. It starts today's game through item selection, opens the detail page and asks
// for the hall of fame. What it shows is fixed when it enters.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
class LabelBMFont;
class Sprite;
} // namespace eng

class cChampionLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayoutRegistered = "lb_ccb/champion_lb_popup1.ccbi";
    static constexpr const char* kLayoutNotRegistered = "lb_ccb/champion_lb_popup2.ccbi";

    static cChampionLayer* create();
    // Built unattached from the scene file of the registered or the unregistered state; null
    // when the file does not give the popup.
    static cChampionLayer* show(eng::Node* owner);
    ~cChampionLayer() override;
    bool init() override;

    void onOk(eng::Ref* sender, unsigned int event);
    void onTodayGame(eng::Ref* sender, unsigned int event);
    void onDetail(eng::Ref* sender, unsigned int event);
    void onHallofFame(eng::Ref* sender, unsigned int event);
    void sendHalloffame();
    void onHallofFameN(eng::Node* node, void* data);

    // The texts of the registered block and the time left, as the popup fills them.
    static std::string percentText(bool entered, int percentage);
    static std::string coinText(bool entered, int coins);
    static void timeLeft(long long endTime, long long now, int& hours, int& minutes);
    // The medal picture of a bracket, null for bracket 5 (no medal) or outside 0 to 4.
    static const char* medalFrame(int bracket);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionLayer"; }

    bool isPlayToday() const { return m_playToday; }

private:
    void leave();

    eng::LabelTTF* mGameName = nullptr;
    eng::LabelTTF* mHour = nullptr;
    eng::LabelTTF* mMin = nullptr;
    eng::Sprite* mGameProfile = nullptr;
    eng::Sprite* mMedal = nullptr;
    eng::LabelTTF* mDate = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelTTF* mPercent = nullptr;
    eng::LabelTTF* mNoCoin = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_playToday = false;
    bool m_closing = false;
};

class cChampionLayerBuilderLoader : public eng::CustomLayerLoader<cChampionLayer> {
public:
    static cChampionLayerBuilderLoader* loader();
};

#pragma once
// The wake-the-cat mission: how many sleeping friends the player has woken during the wake-up
// event, the five reward steps (a reached step's cell tinted and ticked), a character and the
// days and hours left until the event ends, redrawn every 10 s while the popup is up. It only
// shows what the account holds; the rewards come with the replies that carry "new-wakeup".
// The help button opens cSleepingTipLayer, a static page, over it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Scale9Sprite;
} // namespace eng

class cMissionWakeCatPopup : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLoaderName = "cSleepingLayer";
    static constexpr const char* kLayout = "lb_ccb/sleeping_mission.ccbi";
    static constexpr int kSteps = 5;
    static constexpr int kStepCounts[kSteps] = {30, 60, 90, 120, 150};
    static constexpr int kCharacter = 22;
    static constexpr float kRedrawSeconds = 10.0f;

    // The time left until end at now, in whole days and the hours beyond them; nothing (0, 0)
    // once the end has passed.
    static void timeLeft(uint32_t end, uint32_t now, int& days, int& hours);
    // The step's tint: reached (252, 254, 160) or white.
    static eng::Color3B stepColor(bool reached);

    // Built unattached and filled from the account; nullptr when the layout cannot be read.
    static cMissionWakeCatPopup* show(eng::Node* owner);
    static cMissionWakeCatPopup* create();
    ~cMissionWakeCatPopup() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setData();
    void updateTime(float dt);
    uint32_t getEndTime() const { return m_endTime; }
    eng::Node* getCharacter() const { return m_character; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onHelper(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMissionWakeCatPopup"; }

private:
    void checkMembers() const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelBMFont* mWakeupCnt = nullptr;                    // retained, like every member
    eng::Node* mCharacterNode = nullptr;
    eng::Node* m_character = nullptr;                          // owned by its holder
    eng::Scale9Sprite* mCell[kSteps] = {};
    eng::Node* mCheck[kSteps] = {};
    eng::LabelTTF* mDay = nullptr;
    eng::LabelTTF* mHour = nullptr;
    uint32_t m_endTime = 0;
    bool m_closing = false;
};

class cMissionWakeCatPopupLoader : public eng::CustomLayerLoader<cMissionWakeCatPopup> {
public:
    static cMissionWakeCatPopupLoader* loader();
};

// The help page of the wake-the-cat mission; its texts and pictures are the layout's.
class cSleepingTipLayer : public cPopupLayer, public eng::CCBSelectorResolver, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLoaderName = "cSleepingTipLayer";
    static constexpr const char* kLayout = "lb_ccb/sleeping_popup.ccbi";

    static cSleepingTipLayer* show(eng::Node* owner);
    static cSleepingTipLayer* create();
    ~cSleepingTipLayer() override;
    void onExit() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onOk(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cSleepingTipLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_closing = false;
};

class cSleepingTipLayerLoader : public eng::CustomLayerLoader<cSleepingTipLayer> {
public:
    static cSleepingTipLayerLoader* loader();
};

#pragma once
// The regular event's mission list: a row per kind with its counts and its detail, claim and
// claimed buttons (filled and wired by the controller), the day's rewards and the all-clear
// animations. The sequence that closes it is known once its opening has ended ("exit"), or
// once an all-clear animation has started ("complete exit"); OK before then does nothing.
#include "Classes/popup/cRegularSpecialPopup.h"

#include <string>

class cRegularSpecialMissionPopupLayer : public cRegularSpecialPopup {
public:
    static constexpr const char* kLoaderName = "xMasEventLayer";
    static constexpr int kTextKindComplete = 44;

    // Built unattached with owner as the layout's owner; nullptr when the layout cannot be read.
    static cRegularSpecialMissionPopupLayer* show(eng::Ref* owner, cRegularSpecialEventLayer* controller,
                                                  const std::string& file, const std::string& lastRewardFile);
    static cRegularSpecialMissionPopupLayer* create() { return make<cRegularSpecialMissionPopupLayer>(); }

    void onEnter() override;
    void onExit() override;
    void setAni(const char* name);
    void setIsClearPopup(int kind) { m_clearPopup = kind; }
    void setLastRewardFileName(const std::string& name) { m_lastRewardFileName = name; }
    // The all-clear day's opening.
    void showLastReward() { setAni("complete intro"); }
    void onOk(eng::Ref* sender, unsigned int event);

    int getClearPopup() const { return m_clearPopup; }
    const std::string& getExitName() const { return m_exitName; }
    bool isSuccess() const { return m_isSuccess; }

    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRegularSpecialMissionPopupLayer"; }

private:
    std::string m_lastRewardFileName;   // kept for the layout of the last reward, not shown
    std::string m_exitName;
    bool m_isSuccess = false;
    int m_clearPopup = 0;
};

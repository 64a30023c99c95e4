#pragma once
// The offer of the trial character as a round is about to start ("gm_etc_ccb/cats_free01.ccbi"):
// the character, its level and the time left on the trial in hours and minutes, written once a
// second from 1 s after it is shown and stopped at zero. Taking the trial plays the character's
// cheer, keeps the popup 1.0 s on screen with input off, then marks the trial used and leaves;
// declining clears the mark and leaves at once. Item selection waits for its "popupclose".
#include "Classes/popup/cCharacterTrialPopup.h"

#include <string>

class cCharacterExperiencePopupLayer : public cCharacterTrialPopup {
public:
    static constexpr const char* kLayout = "gm_etc_ccb/cats_free01.ccbi";
    static constexpr float kTakeDelay = 1.0f;
    enum { kTagLevel = 3002, kTagHours = 1001, kTagMinutes = 1002 };

    static cCharacterExperiencePopupLayer* create();
    static cCharacterExperiencePopupLayer* show(eng::Node* parent);

    // The two countdown fields of the seconds left: whole hours (not limited to 23) and the
    // minutes within the hour.
    static void timeParts(unsigned left, unsigned& hours, unsigned& minutes);

    void onExtend(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void updateTime(float dt);
    void onTaken(float dt);

    void onEnter() override;
    void onExit() override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cCharacterExperiencePopupLayer"; }

protected:
    const char* sourceFile() const override { return "jni/../../Classes/popup/cCharacterExperiencePopupLayer.cpp"; }
};

class cCharacterExperiencePopupLayerLoader : public eng::CustomLayerLoader<cCharacterExperiencePopupLayer> {
public:
    static cCharacterExperiencePopupLayerLoader* loader();
};

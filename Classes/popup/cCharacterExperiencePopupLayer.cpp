/*
 * Offers the trial character before a round and records the player's answer in g_freeData. onEnter
 * starts a one-second countdown and fills in level and character. Accepting goes through onExtend
 * and, after a delay, onTaken; declining goes through onClose, and both answers write the used
 * mark before runExit. Countdown and delay share the node's scheduler, so the order of
 * unscheduling and scheduling matters.
 */
#include "Classes/popup/cCharacterExperiencePopupLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cFreeServiceData.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace {

const int kEffectStart = 2;   // "E_START"

} // namespace

cCharacterExperiencePopupLayer* cCharacterExperiencePopupLayer::create() {
    auto* p = new cCharacterExperiencePopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCharacterExperiencePopupLayerLoader* cCharacterExperiencePopupLayerLoader::loader() {
    auto* l = new cCharacterExperiencePopupLayerLoader();
    l->autorelease();
    return l;
}

cCharacterExperiencePopupLayer* cCharacterExperiencePopupLayer::show(eng::Node* parent) {
    return build<cCharacterExperiencePopupLayer, cCharacterExperiencePopupLayerLoader>(kLayout, parent);
}

// Seconds are cut off, not rounded: 93784 s is 1563 full minutes, giving 26 hours and 3 minutes.
// With 59 s left both fields are 0 although the countdown still runs.
void cCharacterExperiencePopupLayer::timeParts(unsigned left, unsigned& hours, unsigned& minutes) {
    const unsigned totalMinutes = left / 60;
    hours = totalMinutes / 60;
    minutes = totalMinutes % 60;
}

void cCharacterExperiencePopupLayer::onEnter() {
    cPopupLayer::onEnter();
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath("E_EXPERIENCE_02").c_str());
    schedule(schedule_selector(cCharacterExperiencePopupLayer::updateTime), 1.0f);
    char level[16];
    std::snprintf(level, sizeof level, "%d", g_freeData.getExperienceCodeLevel());
    setTagText(kTagLevel, level);
    fillCharacter();
}

void cCharacterExperiencePopupLayer::onExit() {
    // This also cancels a pending onTaken, so a popup removed during the delay does not mark the
    // trial as used.
    unscheduleAllSelectors();
    cCharacterTrialPopup::onExit();
}

void cCharacterExperiencePopupLayer::updateTime(float) {
    const unsigned left = getRemainSec(g_freeData.getExperienceEndTime());
    if (left == 0) {
        unscheduleAllSelectors();   // the labels keep their last text
        return;
    }
    unsigned hours = 0, minutes = 0;
    timeParts(left, hours, minutes);
    setTagText(kTagHours, std::to_string(hours));
    setTagText(kTagMinutes, std::to_string(minutes));
}

void cCharacterExperiencePopupLayer::onExtend(eng::Ref*, unsigned int) {
    // Once the exit has begun, a late tap must not overwrite the answer already given.
    if (m_closing) return;
    m_character.SetAni("condition_play", false);
    g_SoundLobby.playLobbyEffectSound(kEffectStart);
    setTouchDispatch(false);
    // Must stand before scheduleOnce, or it would cancel onTaken as well. It also stops
    // updateTime, which unschedules everything at zero and could otherwise drop onTaken during the
    // delay.
    unscheduleAllSelectors();
    scheduleOnce(schedule_selector(cCharacterExperiencePopupLayer::onTaken), kTakeDelay);
}

void cCharacterExperiencePopupLayer::onTaken(float) {
    g_freeData.setExperienceUsed(true);
    runExit();
}

void cCharacterExperiencePopupLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_freeData.setExperienceUsed(false);
    runExit();
}

eng::SEL_CCControlHandler cCharacterExperiencePopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                       const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onExtend", cCharacterExperiencePopupLayer::onExtend);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cCharacterExperiencePopupLayer::onClose);
    // "onOk" shares the handler of "onClose", so both buttons decline.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCharacterExperiencePopupLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeHelp", cCharacterExperiencePopupLayer::onChangeHelp);
    return nullptr;
}

/*
 * Moves the mission list along by the names of its animation sequences, from the opening to the
 * close. m_exitName is the state shared between the steps: empty until a way out is known, then
 * the sequence that OK plays and whose end closes the list. An all-clear started through setAni
 * fixes that name early, and "success" also leads to the last reward popup.
 */
#include "Classes/popup/cRegularSpecialMissionPopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "engine/textures/TextureCache.h"

#include <cstring>

cRegularSpecialMissionPopupLayer* cRegularSpecialMissionPopupLayer::show(eng::Ref* owner, cRegularSpecialEventLayer* controller,
                                                                         const std::string& file, const std::string& lastRewardFile) {
    cRegularSpecialMissionPopupLayer* list = build<cRegularSpecialMissionPopupLayer>(file, owner, kLoaderName);
    if (!list) return nullptr;
    list->setLastRewardFileName(lastRewardFile);
    list->setRegularEvent(controller);
    return list;
}

void cRegularSpecialMissionPopupLayer::onEnter() {
    cPopupLayer::onEnter();
    // The 1 marks this report as the list's; the object view sends 0.
    if (m_controller) m_controller->setClosedPopup(1);
}

void cRegularSpecialMissionPopupLayer::onExit() {
    cPopupLayer::onExit();
    leave();
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cRegularSpecialMissionPopupLayer::setAni(const char* name) {
    if (!m_animationManager || !name) return;
    if (std::strcmp(name, "success") == 0) {
        m_isSuccess = true;
        m_exitName = "complete exit";
    } else if (std::strncmp(name, "comp", 4) == 0) {
        // The prefix test lets "complete intro" from showLastReward set the way out without asking
        // for the last reward popup.
        m_exitName = "complete exit";
    }
    runSequence(m_animationManager, name);
}

void cRegularSpecialMissionPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    const std::string ended = name;
    if (ended == "Default Timeline") {
        // With m_clearPopup at 3 the box names kind 3; at 0 no box is built.
        if (m_clearPopup > 0) {
            const std::string text = VUMPString::FormatMission(kTextKindComplete, cRegularSpecialEventLayer::kindName(m_clearPopup));
            if (cPopupOk* box = cPopupOk::get(this, text)) addChild(box, cRegularSpecialEventLayer::kAttachZ);
        }
        // An all-clear animation started during the opening keeps its own way out.
        if (m_exitName.empty()) m_exitName = "exit";
    } else if (ended == "complete loop") {
        if (m_isSuccess) {
            // Cleared before the call, so a later end of the loop does not bring the popup up
            // again.
            m_isSuccess = false;
            if (m_controller) m_controller->showLastRewardPopup();
        }
    }
    // When the opening ends, an empty name becomes "exit"; "Default Timeline" differs from it, so
    // the list stays. Once OK has played "exit", its end matches and closes the list. The empty
    // check keeps an empty sequence name from closing it early.
    if (!m_exitName.empty() && ended == m_exitName) {
        retain();   // closing may drop the last other reference
        close(this);
        setTouchDispatch(true);
        release();
    }
}

void cRegularSpecialMissionPopupLayer::onOk(eng::Ref*, unsigned int) {
    // Before the opening has ended there is no way out yet; the tap is not taken.
    if (m_exitName.empty()) return;
    g_SoundLobby.playBtn();
    // Reported as the exit starts, so the controller already counts the list as closed during the
    // animation.
    if (m_controller) m_controller->setIsListPopupClosed();
    // If the sequence cannot run, there is no end to wait for, so the list closes at once.
    if (!runSequence(m_animationManager, m_exitName.c_str())) return close(this);
    setTouchDispatch(false);
}

eng::SEL_CCControlHandler cRegularSpecialMissionPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRegularSpecialMissionPopupLayer::onOk);
    return nullptr;
}

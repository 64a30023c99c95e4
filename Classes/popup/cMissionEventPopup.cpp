/*
 * Runs nine popups from one class, filling the text by kind and turning a button tap into an
 * action that runs once the popup has gone. showQuelbo reads the layout and stores the kind and
 * the animation manager; onEnter then applies the kind. The button handlers go through choose,
 * which records the choice and starts the "exit" sequence with touches off, and the end of that
 * sequence calls finish. finish closes the popup, turns touches on and only then launches the game
 * or opens the inbox.
 */
#include "Classes/popup/cMissionEventPopup.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <string>

namespace {
// Indexed by kind, so the order is fixed. Kinds 7 and 8 share a layout and differ only by the text
// applyKind sets.
const char* const kLayouts[cMissionEventPopup::kKinds] = {
    "event_ccb/event_devoruz_popup.ccbi", "event_ccb/event_devoruz_popup.ccbi", "event_ccb/event_devoruz_popup.ccbi",
    "lb_ccb/quelbo_popup01.ccbi",         "lb_ccb/quelbo_popup02.ccbi",         "lb_ccb/quelbo_popup03.ccbi",
    "lb_ccb/quelbo_popup04.ccbi",         "lb_ccb/quelbo_popup05.ccbi",         "lb_ccb/quelbo_popup05.ccbi",
};
// Mission texts of kinds 7 and 8.
const int kTextPlay1 = 4;
const int kTextTodayGames = 5;
} // namespace

cMissionEventPopupLoader* cMissionEventPopupLoader::loader() {
    auto* l = new cMissionEventPopupLoader();
    l->autorelease();
    return l;
}

cMissionEventPopup* cMissionEventPopup::create() {
    auto* p = new cMissionEventPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cMissionEventPopup::init() { return cPopupLayer::init(); }

// The manager is dropped here as well as in onExit, for a popup that was built but never shown.
// The release of mText pairs with the retain made when the layout assigned it.
cMissionEventPopup::~cMissionEventPopup() {
    dropAnimationManager(m_animationManager, this);
    if (mText) mText->release();
}

const char* cMissionEventPopup::layoutOf(int kind) { return kind >= 0 && kind < kKinds ? kLayouts[kind] : nullptr; }

cMissionEventPopup* cMissionEventPopup::showQuelbo(eng::Node* owner, int kind) {
    const char* layout = layoutOf(kind);
    if (!layout) return nullptr;
    eng::CCBAnimationManager* manager = nullptr;
    // The cast also fails when the layout's root is of another class, so that case ends in the
    // same logged nullptr.
    auto* popup =
        dynamic_cast<cMissionEventPopup*>(readLayout(layout, owner, kLoaderName, cMissionEventPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMissionEventPopup - %s does not give the popup", layout);
        return nullptr;
    }
    // The kind has to be set before the popup is attached, because onEnter acts on it; left unset
    // it would count as kind 0.
    popup->setData(kind);
    popup->setAnimationManager(manager);
    return popup;
}

void cMissionEventPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cMissionEventPopup::onEnter() {
    cPopupLayer::onEnter();
    applyKind();
}

// Kind 2 saves flags 1, 2 and 3, kind 0 only flag 1, and from kind 3 on the loop does not run. The
// flags come before the check of mText, so a layout without a text still records its stages.
void cMissionEventPopup::applyKind() {
    // The stage popups mark every stage up to theirs as announced.
    for (int flag = 1; flag <= m_kind + 1 && m_kind <= 2; ++flag) g_Setting.saveFlag(flag);
    if (!mText) return;
    const cAccount::sMission& mission = g_Account.GetMission();
    const char* bonusTime = nullptr;
    switch (m_kind) {
    case 3:
    case 5:
        mText->setString(mission.getCurrentBonusInfo());
        break;
    case 4:
    case 6:
        // Either string can be missing; the label is then hidden instead of showing the layout's
        // own text.
        bonusTime = m_kind == 4 ? mission.getCurrentRewardBonustimeString() : mission.getCurrentRewardedBonustimeString();
        if (bonusTime)
            mText->setString(bonusTime);
        else
            mText->setVisible(false);
        break;
    case 7:
        mText->setString(VUMPString::GetMissionString(kTextPlay1));
        break;
    case 8:
        mText->setString(VUMPString::GetMissionString(kTextTodayGames));
        break;
    default:
        break;   // the stage popups keep the layout's text
    }
}

void cMissionEventPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Taken away during its "exit" (the back key, a scene change), it must not leave touches off.
    setTouchDispatch(true);
}

// --- buttons ---

void cMissionEventPopup::choose(int choice) {
    m_choice = choice;
    g_SoundLobby.playBtn();
    // Without an "exit" sequence no end would be reported, so the popup finishes at once.
    if (!runSequence(m_animationManager, "exit")) return finish();
    // Touches stay off while the sequence runs, so a second tap cannot change the choice.
    setTouchDispatch(false);
}

void cMissionEventPopup::onOk(eng::Ref*, unsigned int) { choose(CHOICE_CLOSE); }
void cMissionEventPopup::onQuelbo(eng::Ref*, unsigned int) { choose(CHOICE_QUELBO); }
void cMissionEventPopup::onMessage(eng::Ref*, unsigned int) { choose(CHOICE_INBOX); }

void cMissionEventPopup::finish() {
    // Copied while the members still exist, for the decisions made after close.
    const int kind = m_kind;
    const int choice = m_choice;
    close(this);   // may destroy this popup
    setTouchDispatch(true);
    if (choice == CHOICE_QUELBO) {
        excuteApp(g_Config.getAppName_Quelbo());
    } else if (choice == CHOICE_INBOX && g_MainmenuLayer) {
        g_MainmenuLayer->onMessage(nullptr);
    }
    // Seen among the round's results: the lobby need not show it again.
    if (g_GameUILayer && getCurrentMainLayer() == g_GameUILayer) {
        if (kind == 7) g_Account.removeMessage(kMessagePlay1);
        if (kind == 8) g_Account.removeMessage(kMessageTodayGames);
    }
}

// --- the layout ---

void cMissionEventPopup::completedAnimationSequenceNamed(const char* name) {
    // Other sequences may end here too and must not close the popup.
    if (name && std::string(name) == "exit") finish();
}

bool cMissionEventPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}

eng::SEL_MenuHandler cMissionEventPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMissionEventPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onQuelbo", cMissionEventPopup::onQuelbo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cMissionEventPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMessage", cMissionEventPopup::onMessage);
    return nullptr;
}

/*
 * Builds the invite notice from its layout, keeps its tick box in step with a saved setting, and
 * closes it by way of an exit timeline. show reads the layout, which binds mAgree and the
 * handlers, and then hands over the animation manager. A button tap starts the timeline, and its
 * completion callback closes the popup, so the manager has to stay held until then.
 */
#include "Classes/popup/cMissionListInviteNoticePopup.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionListInviteNoticePopup";
}

cMissionListInviteNoticePopupLoader* cMissionListInviteNoticePopupLoader::loader() {
    auto* l = new cMissionListInviteNoticePopupLoader();
    l->autorelease();
    return l;
}

cMissionListInviteNoticePopup* cMissionListInviteNoticePopup::create() {
    auto* p = new cMissionListInviteNoticePopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// onExit already drops the manager of a popup that was on screen; doing it here too covers one
// that was built but never entered the scene.
cMissionListInviteNoticePopup::~cMissionListInviteNoticePopup() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mAgree);
}

cMissionListInviteNoticePopup* cMissionListInviteNoticePopup::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast also gives null when the layout's root is of another class, so both failures end in
    // the same log line.
    auto* popup = dynamic_cast<cMissionListInviteNoticePopup*>(
        readLayout(kLayout, owner, kLoaderName, cMissionListInviteNoticePopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMissionListInviteNoticePopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    // A missing tick mark is reported, but the popup is still returned; onNonToday therefore tests
    // mAgree.
    if (!popup->mAgree) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", __LINE__);
    popup->setAnimationManager(manager);
    return popup;
}

void cMissionListInviteNoticePopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cMissionListInviteNoticePopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

// Flips the stored flag and shows the mark to match: from false, the tap saves true and makes
// mAgree visible, and the next tap undoes both.
void cMissionListInviteNoticePopup::onNonToday(eng::Ref*) {
    const bool hide = !g_Setting.isHideInviteNoticePopup();
    g_Setting.saveHideInviteNoticePopup(hide);
    if (mAgree) mAgree->setVisible(hide);
    g_SoundLobby.playBtn();
}

void cMissionListInviteNoticePopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Starts the exit timeline and does not close the popup itself; m_closing holds the closing
    // state across taps.
    closeThroughExit(m_animationManager, m_closing, kExitSequence);
}

void cMissionListInviteNoticePopup::onNo(eng::Ref* sender, unsigned int event) { onOk(sender, event); }

void cMissionListInviteNoticePopup::completedAnimationSequenceNamed(const char* name) {
    // Other timelines end here too, so the name is compared, and just kExitSequence closes the
    // popup.
    if (name && std::strcmp(name, kExitSequence) == 0) close(this);
}

bool cMissionListInviteNoticePopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                              eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mAgree") == 0)
        return bindMember(mAgree, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cMissionListInviteNoticePopup::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget,
                                                                                  const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNonToday", cMissionListInviteNoticePopup::onNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cMissionListInviteNoticePopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                      const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionListInviteNoticePopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNo", cMissionListInviteNoticePopup::onNo);
    return nullptr;
}

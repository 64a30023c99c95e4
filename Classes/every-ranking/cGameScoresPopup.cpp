/*
 * Holds what the score popups have in common: the nodes bound from the layout, the filling of a
 * slot and the closing. While the layout is read, onAssignCCBMemberVariable() stores the nodes,
 * after which a subclass calls keepManager() and fills the slots through showSlot(). A press on
 * close goes through the "exit" timeline, whose end calls close().
 */
#include "Classes/every-ranking/cGameScoresPopup.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/LabelBMFont.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "Classes/every-ranking/cGameScoresPopup";
const int kMemberLine = 90;
} // namespace

// The manager is dropped here as well as in onExit(), which covers a popup that was built but
// never attached.
cGameScoresPopup::~cGameScoresPopup() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mName);
    eng::safeRelease(mProfile);
    for (int i = 0; i < kSlots; ++i) {
        eng::safeRelease(mScoreNode[i]);
        eng::safeRelease(mNoplayNode[i]);
        eng::safeRelease(mScore[i]);
        eng::safeRelease(mIcon[i]);
        eng::safeRelease(mTitle[i]);
    }
}

void cGameScoresPopup::keepManager(eng::CCBAnimationManager* manager) { keepAnimationManager(m_animationManager, manager, this); }

void cGameScoresPopup::showSlot(int i, bool filled, int gameType, uint32_t score) {
    if (i < 0 || i >= kSlots) return;
    erui::show(mScoreNode[i], filled);
    erui::show(mNoplayNode[i], !filled);
    if (!filled) return;
    // Any other game type leaves the layout's own icon in place, while the title and the score are
    // still set.
    if (gameType >= 1 && gameType <= 40) erui::setFrame(mIcon[i], cMainmenuLayer::getGameIcon(gameType));
    erui::setText(mTitle[i], cMainmenuLayer::getGameName(gameType));
    erui::setText(mScore[i], cStringUtil::getStringFromUInt(score));
}

void cGameScoresPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Touch dispatch is on again however the popup leaves the scene, so the screen below does not
    // stay deaf.
    setTouchDispatch(true);
}

void cGameScoresPopup::onClose(eng::Ref*, unsigned int) {
    // Further presses during the exit timeline are ignored, so the sound and the timeline do not
    // start twice.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cGameScoresPopup::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cGameScoresPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGameScoresPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cGameScoresPopup::onClose);
    return nullptr;
}

bool cGameScoresPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mName") return bindMember(mName, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile") return bindMember(mProfile, pNode, kSource, fn, kMemberLine);
    // Layout names count from 1 and the arrays from 0: "mScore3" goes to mScore[2]. The whole name
    // is compared, so "mScoreNode1" cannot be mistaken for "mScore1".
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        if (name == "mScoreNode" + n) return bindMember(mScoreNode[i], pNode, kSource, fn, kMemberLine);
        if (name == "mNoplayNode" + n) return bindMember(mNoplayNode[i], pNode, kSource, fn, kMemberLine);
        if (name == "mScore" + n) return bindMember(mScore[i], pNode, kSource, fn, kMemberLine);
        if (name == "mIcon" + n) return bindMember(mIcon[i], pNode, kSource, fn, kMemberLine);
        if (name == "mTitle" + n) return bindMember(mTitle[i], pNode, kSource, fn, kMemberLine);
    }
    return false;
}

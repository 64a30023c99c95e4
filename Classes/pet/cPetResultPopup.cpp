/*
 * Runs the shared life of the pet result popups, from binding the layout's members to the close.
 * Closing passes through two flags: mExiting admits one start of "exit", mClosing one close when
 * it ends. Subclasses join in through onOpened(), onClosed() and assignOwnMember().
 */
#include "Classes/pet/cPetResultPopup.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

cPetResultPopup::~cPetResultPopup() {
    dropAnimationManager(mAnimationManager, this);
    // Covers the members bound in this class; a subclass has to release those it takes in
    // assignOwnMember().
    eng::Ref* members[] = {mPetGrade, mPetGradeBg, mLevel, mPetNode, mName};
    for (eng::Ref* m : members)
        if (m) m->release();
}

void cPetResultPopup::logMissing(const char* layout) { eng::log("[W] pet result - %s does not give the popup", layout); }

void cPetResultPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

void cPetResultPopup::runOrFinish(const char* name) {
    // Calling the handler directly sends a layout without the sequence down the same path as one
    // whose sequence has ended.
    if (!runSequence(mAnimationManager, name)) completedAnimationSequenceNamed(name);
}

void cPetResultPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeWithExit();
}

void cPetResultPopup::closeWithExit() {
    // Touches stay on while it closes: a second tap must not start the exit over.
    if (mExiting) return;
    // Must be set before the run: without an "exit" sequence the handler is called inside
    // runOrFinish(), and it would skip the close if the flag were still down.
    mExiting = true;
    runOrFinish("exit");
}

void cPetResultPopup::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        onOpened();
    } else if (std::strcmp(name, "exit") == 0 && mExiting && !mClosing) {
        // Raised before close(), so a further report of "exit" cannot close the popup twice or
        // repeat onClosed().
        mClosing = true;
        retain();   // close() may drop the last reference
        close(this);
        onClosed();
        release();
    }
}

void cPetResultPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
}

eng::SEL_CCControlHandler cPetResultPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPetResultPopup::onOk);
    return nullptr;
}

bool cPetResultPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Refuses other targets before any name is compared, so assignOwnMember() can rely on pTarget
    // being this popup.
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGrade", eng::Sprite*, mPetGrade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg", eng::Sprite*, mPetGradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevel", eng::LabelBMFont*, mLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mName", eng::LabelTTF*, mName);
    return assignOwnMember(pTarget, pMemberVariableName, pNode);
}

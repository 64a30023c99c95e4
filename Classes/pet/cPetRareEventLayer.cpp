/*
 * Shows when the pet pick-up ends and leads on to the pet list. The text is made on each entry
 * from the end date in g_petdata. Both buttons finish in leave(), which starts the "exit"
 * sequence; its end comes back through completedAnimationSequenceNamed() and closes the popup.
 * mClosing links the two steps and keeps a second tap from starting the exit again.
 */
#include "Classes/pet/cPetRareEventLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInventoryLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kTextPeriod = 519;
constexpr int kPetTextNotRunning = 19;

} // namespace

cPetRareEventLayer* cPetRareEventLayer::create() {
    auto* p = new cPetRareEventLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetRareEventLayerLoader* cPetRareEventLayerLoader::loader() {
    auto* l = new cPetRareEventLayerLoader();
    l->autorelease();
    return l;
}

cPetRareEventLayer::~cPetRareEventLayer() {
    // onExit() drops the manager as well; this call serves a popup that was built but never
    // entered a scene.
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mPeriodText);
}

cPetRareEventLayer* cPetRareEventLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast covers two failures with one check: a null from the reader stays null, and a root
    // of another class becomes null.
    auto* popup = dynamic_cast<cPetRareEventLayer*>(
        readLayout(kLayout, owner, "cPetRareEventLayer", cPetRareEventLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetRareEventLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cPetRareEventLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

std::string cPetRareEventLayer::periodText(const VUMPTime& end, int weekday) {
    // Without event data there is no end day and no date to show.
    if (end.getDay() == 0) return VUMPString::GetPetString(kPetTextNotRunning);
    char out[128];
    // The size passed is that of the whole array, so text and terminator share 128 bytes; a longer
    // period text needs a larger array.
    cStringUtil::copyToBuffer(cLocaleFormat::dateTime(kTextPeriod, end, weekday), out, sizeof out);
    return out;
}

void cPetRareEventLayer::setPeriodTime() {
    const std::string text =
        periodText(g_petdata.getRareEventEnddate(), g_petdata.getRareEventEndweekday());
    if (mPeriodText) mPeriodText->setString(text);
}

void cPetRareEventLayer::onEnter() {
    cPopupLayer::onEnter();
    setPeriodTime();
}

void cPetRareEventLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
}

void cPetRareEventLayer::leave() {
    if (mClosing) return;
    // Set before the sequence starts, because the completion handler closes the popup only when
    // this flag is up.
    mClosing = true;
    // With no "exit" sequence to run, no end would ever be reported, so the popup closes at once.
    if (!runSequence(mAnimationManager, "exit")) close(this);
}

void cPetRareEventLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

void cPetRareEventLayer::onPet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Order matters here: leave() sets mClosing, so the test must come first, and it keeps a
    // second tap during the exit from queueing another pet list. Queueing before leave() also puts
    // the list in place before a close that may happen at once. Without a main menu the button
    // just closes the popup.
    if (!mClosing && g_MainmenuLayer)
        g_MainmenuLayer->storePopupFront(cPetInventoryLayer::show(getCurrentMainLayer()));
    leave();
}

void cPetRareEventLayer::completedAnimationSequenceNamed(const char* name) {
    // The name test keeps the end of another sequence from closing the popup, and mClosing ignores
    // an "exit" that leave() did not start.
    if (name && std::strcmp(name, "exit") == 0 && mClosing) close(this);
}

eng::SEL_CCControlHandler cPetRareEventLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cPetRareEventLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPet", cPetRareEventLayer::onPet);
    return nullptr;
}

bool cPetRareEventLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPeriodText", eng::LabelTTF*, mPeriodText);
    return false;
}

/*
 * Builds the bonus game offer from its layout and leads both of its buttons to one ending. onStart
 * notes the choice in m_start, onOk marks the day's roulette reward, and each then runs the "exit"
 * sequence. When that sequence ends, completedAnimationSequenceNamed reads m_start, asks the main
 * menu for the game's loading if it is set, and closes the popup. Touch dispatch is off from the
 * tap until that end.
 */
#include "Classes/popup/cHiddenGameEntryPopup.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cHiddenGameEntryPopup";
// The bonus prize kind of the hidden game: gold.
const int kGoldPrize = 2;
} // namespace

cHiddenGameEntryPopup* cHiddenGameEntryPopup::create() {
    auto* p = new cHiddenGameEntryPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cHiddenGameEntryPopupLoader* cHiddenGameEntryPopupLoader::loader() {
    auto* l = new cHiddenGameEntryPopupLoader();
    l->autorelease();
    return l;
}

cHiddenGameEntryPopup* cHiddenGameEntryPopup::show(eng::Node* parent, const std::string& text) {
    // Set before the layout is read, so the prize kind stays changed even when show() returns
    // nullptr.
    g_Account.SetBonusGameType(kGoldPrize);
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cHiddenGameEntryPopup*>(
        readLayout(kLayout, parent, "cHiddenGameEntryPopup", cHiddenGameEntryPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cHiddenGameEntryPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    // Must come before the popup is added to a parent: onEnter runs the opening sequence on this
    // manager.
    popup->setAnimationManager(manager);
    if (!popup->mText) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", 47);
    popup->setText(text);
    return popup;
}

cHiddenGameEntryPopup::~cHiddenGameEntryPopup() {
    // onExit drops the manager too; this call covers a popup that was built but never entered.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

bool cHiddenGameEntryPopup::init() { return cPopupLayer::init(); }

void cHiddenGameEntryPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cHiddenGameEntryPopup::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

void cHiddenGameEntryPopup::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playLobbyEffectSound(kIntroEffect);
    runSequence(m_animationManager, "Default Timeline");
}

void cHiddenGameEntryPopup::onExit() {
    dropAnimationManager(m_animationManager, this);
    // A popup removed while "exit" is still running would otherwise leave touch dispatch off.
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cHiddenGameEntryPopup::onStart(eng::Ref*, unsigned int) {
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    // Set before the sequence is started: if "exit" cannot run, the completion is called directly
    // below and reads the flag at once.
    m_start = true;
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cHiddenGameEntryPopup::onOk(eng::Ref*, unsigned int) {
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    // Takes effect at the tap, not at the end of "exit". m_start stays false, so the ending just
    // closes the popup.
    g_rouletteGacha.SetTodayReward(true);
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cHiddenGameEntryPopup::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) {
        if (m_start && g_MainmenuLayer) g_MainmenuLayer->showBonusGameLoading();
        // close() may destroy the popup: nothing of it is touched afterwards.
        setTouchDispatch(true);
        close(this);
        return;
    }
    // Reached for a null name or a sequence other than "exit", such as the opening one.
    setTouchDispatch(true);
}

eng::SEL_MenuHandler cHiddenGameEntryPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cHiddenGameEntryPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                               const char* pSelectorName) {
    // These strings must match the selector names stored in the layout, or the buttons find no
    // handler.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cHiddenGameEntryPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onStart", cHiddenGameEntryPopup::onStart);
    return nullptr;
}

bool cHiddenGameEntryPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                      eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText") == 0)
        return bindMember(mText, pNode, kSource, "onAssignCCBMemberVariable", 47);
    return false;
}

/*
 * Builds and runs three linked popups for a tournament sign-up, each read from its own layout by a
 * static show that returns null when the layout does not yield the right class. Registering either
 * opens the cash-need popup on top or sends the request, whose reply arrives in onRegisterN. A
 * success marks the first popup registered and closes it, and the end of its closing timeline
 * hands the done popup to the round's HUD. In all three, a closing button starts a timeline and
 * the callback for its end calls close, so the sequence names here must match those in the
 * layouts.
 */
#include "Classes/champion/cChampionRegisterLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/champion/cChampionRegisterLayer";
const int kMemberLine = 260;
const int kShopRubyTab = 1;

// Two-step construction: an object whose init fails is not yet in the autorelease pool, so it is
// deleted directly. On success the pool owns the only reference, and the caller must attach or
// retain the popup to keep it.
template <class T>
T* createPopup() {
    auto* p = new T();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// Unlike createPopup this has no init step to fail, so the result is never null.
template <class L>
L* makeLoader() {
    auto* l = new L();
    l->autorelease();
    return l;
}
} // namespace

// --- the registration popup ---

cChampionRegisterLayer* cChampionRegisterLayer::create() { return createPopup<cChampionRegisterLayer>(); }
cChampionRegisterLayerBuilderLoader* cChampionRegisterLayerBuilderLoader::loader() {
    return makeLoader<cChampionRegisterLayerBuilderLoader>();
}
bool cChampionRegisterLayer::init() { return cPopupLayer::init(); }

// The order matters: readLayout binds the members and yields the manager, the manager is then
// stored on the popup, and only then can "appear" run through it. The values from set reach the
// labels later, in onEnter.
cChampionRegisterLayer* cChampionRegisterLayer::show(eng::Node* owner, unsigned score, int gameType) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionRegisterLayer*>(readLayout(
        kLayout, owner, "cChampionRegisterLayer", cChampionRegisterLayerBuilderLoader::loader(), &manager));
    // The cast gives null both when nothing was read and when the layout's root is of another
    // class, so this one test covers both.
    if (!popup) {
        eng::log("[W] cChampionRegisterLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->set(score, gameType);
    runSequence(popup->m_animationManager, "appear");
    return popup;
}

// Repeats the drop done in onExit, for a popup that is destroyed without ever having been on
// stage.
cChampionRegisterLayer::~cChampionRegisterLayer() {
    dropAnimationManager(m_animationManager, this);
    // Each member bound in onAssignCCBMemberVariable is released here; a member added there must
    // join this list too.
    eng::Node* members[] = {mGameName, mGameProfile, mPreScore, mScore, mRegisterFreeNode, mRegisterNode};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// Only stores the values; onEnter puts them on screen, so a call made after the popup has entered
// does not change what is shown.
void cChampionRegisterLayer::set(unsigned score, int gameType) {
    m_score = score;
    m_gameType = gameType;
}

// Fills the popup from the stored values and the account each time it enters the stage. Members
// are tested one by one because a layout that lacks a node leaves its pointer null.
void cChampionRegisterLayer::onEnter() {
    cPopupLayer::onEnter();
    if (mGameName) mGameName->setString(cMainmenuLayer::getGameName(m_gameType));
    // The range test comes first because the type indexes g_gameIcons directly: 0, the value
    // before set, and 41 are both skipped and the sprite keeps its present picture. A type in
    // range whose frame is not in the cache leaves it unchanged as well.
    if (mGameProfile && m_gameType >= 1 && m_gameType <= 40)
        if (eng::SpriteFrame* icon = eng::SpriteFrameCache::getInstance()->spriteFrameByName(g_gameIcons[m_gameType]))
            mGameProfile->setDisplayFrame(icon);
    if (mPreScore)
        mPreScore->setString(cStringUtil::getStringFromUInt(static_cast<unsigned>(g_Account.getChampionGameScore())));
    if (mScore) mScore->setString(cStringUtil::getStringFromUInt(m_score));
    // One flag drives both nodes, so the free and the paid entry are never switched on together.
    // onRegister asks the account again when pressed and does not rely on what was shown here.
    const bool free = g_Account.IsChampionRegistFree();
    if (mRegisterFreeNode) mRegisterFreeNode->setVisible(free);
    if (mRegisterNode) mRegisterNode->setVisible(!free);
}

// Touch is switched on here whether or not leave switched it off, so removing the popup by another
// route also ends with touch on.
void cChampionRegisterLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

// Nothing may be touched while the popup closes; touch delivery comes back when it leaves the
// stage. Without the closing timeline the popup ends at once, the way the timeline's end would.
void cChampionRegisterLayer::leave() {
    // Makes closing a one-time step: a second call neither restarts the timeline nor reaches the
    // end callback again.
    if (m_closing) return;
    m_closing = true;
    // Off stage there is no leaving to switch it on again.
    if (isRunning()) setTouchDispatch(false);
    if (!runSequence(m_animationManager, "Exit")) completedAnimationSequenceNamed("Exit");
}

void cChampionRegisterLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

// Decides between the two outcomes of a press. With a free entry the balance is not looked at;
// with a paid one a balance of 0 opens the cash-need popup and sends nothing, while a balance of 1
// goes on to the request.
void cChampionRegisterLayer::onRegister(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    if (!g_Account.IsChampionRegistFree() && g_Account.getMilk() == 0) {
        // The popup comes back unattached, so it is added as a child here; this one stays open
        // beneath it.
        if (cChampionCashNeedLayer* need = cChampionCashNeedLayer::show(this)) addChild(need);
        return;
    }
    cRequest request("tournament/signup");
    request.put("game", m_gameType);
    request.put("score", static_cast<int>(m_score));
    // The reply is delivered to onRegisterN on this same object; nothing is marked as registered
    // until then.
    request.send(this, callfuncND_selector(cChampionRegisterLayer::onRegisterN), true, this);
}

void cChampionRegisterLayer::onRegisterN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Zero is the success value, despite the getter's name. Any other code goes to the hint layer
    // with the error, and this popup is not closed, so the player stays on it.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), this);
        return;
    }
    g_Account.onRegisterChampion(response.getValue());
    // Must be set before leave: without a closing timeline, leave calls the end callback at once,
    // and that callback reads this flag to decide on the done popup.
    m_registered = true;
    leave();
}

// The name is matched with its capital E, whereas the other two popups use "exit". The end of
// "appear", or a null name, is ignored.
void cChampionRegisterLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "Exit") != 0) return;
    // The done popup is queued only when the round's HUD exists and is the current main layer;
    // elsewhere the sign-up just closes. It is built before close because this popup is passed as
    // its owner.
    if (m_registered && g_GameUILayer && getCurrentMainLayer() == g_GameUILayer)
        g_GameUILayer->storePopupFront(cChampionRegistedLayer::show(this, m_score, m_gameType));
    close(this);
}

eng::SEL_MenuHandler cChampionRegisterLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionRegisterLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    // The macro is not handed the target and selector name, it reads them from the parameters, so
    // pTarget and pSelectorName must keep these names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionRegisterLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRegister", cChampionRegisterLayer::onRegister);
    return nullptr;
}

bool cChampionRegisterLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                       eng::Node* pNode) {
    // The null test has to come before the std::string is built, which may not be made from a null
    // pointer.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mGameName") return bindMember(mGameName, pNode, kSource, fn, kMemberLine);
    if (name == "mGameProfile") return bindMember(mGameProfile, pNode, kSource, fn, kMemberLine);
    if (name == "mPreScore") return bindMember(mPreScore, pNode, kSource, fn, kMemberLine);
    if (name == "mScore") return bindMember(mScore, pNode, kSource, fn, kMemberLine);
    if (name == "mRegisterFreeNode") return bindMember(mRegisterFreeNode, pNode, kSource, fn, kMemberLine);
    if (name == "mRegisterNode") return bindMember(mRegisterNode, pNode, kSource, fn, kMemberLine);
    return false;
}

// --- the not-enough-rubies popup ---

cChampionCashNeedLayer* cChampionCashNeedLayer::create() { return createPopup<cChampionCashNeedLayer>(); }
cChampionCashNeedLayerBuilderLoader* cChampionCashNeedLayerBuilderLoader::loader() {
    return makeLoader<cChampionCashNeedLayerBuilderLoader>();
}
bool cChampionCashNeedLayer::init() { return cPopupLayer::init(); }

// Takes no values and starts no sequence itself, so the popup is ready once its manager is stored.
cChampionCashNeedLayer* cChampionCashNeedLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionCashNeedLayer*>(readLayout(
        kLayout, owner, "cChampionCashNeedLayer", cChampionCashNeedLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionCashNeedLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cChampionCashNeedLayer::~cChampionCashNeedLayer() { dropAnimationManager(m_animationManager, this); }

void cChampionCashNeedLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

// The shop becomes a child of this popup, which stays open under it and would take the shop along
// if removed.
void cChampionCashNeedLayer::onBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (cShopLayer* shop = cShopLayer::show(this, kShopRubyTab, this)) addChild(shop);
}

// A repeated press still plays the sound but stops at the flag, so the closing timeline is started
// once.
void cChampionCashNeedLayer::onCancel(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_closing) return;
    m_closing = true;
    // A false result means no timeline will report its end, so the popup is closed directly;
    // otherwise the callback below does it.
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cChampionCashNeedLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cChampionCashNeedLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionCashNeedLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuy", cChampionCashNeedLayer::onBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cChampionCashNeedLayer::onCancel);
    return nullptr;
}

// This popup keeps no pointers to layout nodes, so every name is declined and its destructor has
// none to release.
bool cChampionCashNeedLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

// --- the registration-done popup ---

cChampionRegistedLayer* cChampionRegistedLayer::create() { return createPopup<cChampionRegistedLayer>(); }
cChampionRegistedLayerBuilderLoader* cChampionRegistedLayerBuilderLoader::loader() {
    return makeLoader<cChampionRegistedLayerBuilderLoader>();
}
bool cChampionRegistedLayer::init() { return cPopupLayer::init(); }

// Here set must follow readLayout, since it writes straight to the labels bound during the read.
cChampionRegistedLayer* cChampionRegistedLayer::show(eng::Node* owner, unsigned score, int gameType) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionRegistedLayer*>(readLayout(
        kLayout, owner, "cChampionRegistedLayer", cChampionRegistedLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionRegistedLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->set(score, gameType);
    return popup;
}

cChampionRegistedLayer::~cChampionRegistedLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mScore);
    eng::safeRelease(mName);
}

// Keeps no copy of the values, unlike the sign-up popup: a label that is not bound at this moment
// stays as the layout made it.
void cChampionRegistedLayer::set(unsigned score, int gameType) {
    if (mScore) mScore->setString(cStringUtil::getStringFromUInt(score));
    if (mName) mName->setString(cMainmenuLayer::getGameName(gameType));
}

void cChampionRegistedLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cChampionRegistedLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_closing) return;
    m_closing = true;
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cChampionRegistedLayer::onSkills(eng::Ref*, unsigned int) { g_SoundLobby.playBtn(); }

// Reached when a timeline ends; only "exit" closes the popup, and other names or null do nothing.
void cChampionRegistedLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cChampionRegistedLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionRegistedLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionRegistedLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSkills", cChampionRegistedLayer::onSkills);
    return nullptr;
}

bool cChampionRegistedLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                       eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mScore") return bindMember(mScore, pNode, kSource, fn, kMemberLine);
    if (name == "mName") return bindMember(mName, pNode, kSource, fn, kMemberLine);
    return false;
}

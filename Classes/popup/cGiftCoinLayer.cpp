/*
 * Shows a notice with a single message and an OK button, plays a coin sound when it enters the
 * scene, and calls its opener back once it closes. Both show functions load the layout, set the
 * text and start the opening sequence; the end of that sequence unlocks the button. Closing then
 * runs through onClose, which starts the exit sequence, closes the popup and makes the callback
 * last. Two flags, m_ready and m_closed, keep this order.
 */
#include "Classes/popup/cGiftCoinLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cGiftCoinLayer";
// Passed with kSource to the assertion messages, in load as well as when binding, so a member is
// reported with the same number in both places.
const int kBoxLine = 40, kTextLine = 41;
const int kCoinSound = 5;   // "E_VS_COIN"
} // namespace

cGiftCoinLayer* cGiftCoinLayer::create() {
    auto* p = new cGiftCoinLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Deleted directly because autorelease has not been called yet on this path.
    delete p;
    return nullptr;
}

cGiftCoinLayerLoader* cGiftCoinLayerLoader::loader() {
    auto* l = new cGiftCoinLayerLoader();
    l->autorelease();
    return l;
}

cGiftCoinLayer* cGiftCoinLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* notice = dynamic_cast<cGiftCoinLayer*>(
        readLayout(kLayout, owner, "cGiftCoinLayer", cGiftCoinLayerLoader::loader(), &manager));
    // Also reached when the layout's root is of another class, since the cast then gives null;
    // both show functions pass that null on to their caller.
    if (!notice) {
        eng::log("[W] cGiftCoinLayer - %s does not give the notice", kLayout);
        return nullptr;
    }
    keepAnimationManager(notice->m_animationManager, manager, notice);
    if (!notice->mBox) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kBoxLine);
    if (!notice->mText) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kTextLine);
    return notice;
}

cGiftCoinLayer* cGiftCoinLayer::show(eng::Ref* owner, eng::Ref* target, eng::SEL_CallFunc callback,
                                     const std::string& text) {
    cGiftCoinLayer* notice = load(owner);
    if (!notice) return nullptr;
    notice->m_close = sPopupCallback(target, callback);
    notice->setMessage(text);
    runSequence(notice->m_animationManager, "Default Timeline");
    return notice;
}

cGiftCoinLayer* cGiftCoinLayer::show(eng::Ref* owner, int amount, const char* text) {
    cGiftCoinLayer* notice = load(owner);
    if (!notice) return nullptr;
    notice->m_amount = amount;
    // Any non-null text, even an empty one, replaces the amount wording; only null selects
    // setValue. The amount is kept in m_amount either way, and m_close is left as constructed.
    if (text) notice->setMessage(text);
    else notice->setValue(amount);
    runSequence(notice->m_animationManager, "Default Timeline");
    return notice;
}

cGiftCoinLayer::~cGiftCoinLayer() {
    // Covers a notice destroyed without ever having left a scene, where onExit did not run.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mBox);
    eng::safeRelease(mText);
}

bool cGiftCoinLayer::init() { return cPopupLayer::init(); }

void cGiftCoinLayer::setValue(int amount) { setMessage(VUMPString::Format(131, amount)); }

void cGiftCoinLayer::setMessage(const std::string& text) {
    if (mText) mText->setString(text);
}

std::string cGiftCoinLayer::getText() const { return mText ? mText->getString() : std::string(); }

void cGiftCoinLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playLobbyEffectSound(kCoinSound);
}

void cGiftCoinLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

void cGiftCoinLayer::completedAnimationSequenceNamed(const char* name) {
    // The name check matters because the "exit" sequence runs through the same animation manager
    // and must not count as the opening.
    if (name && std::strcmp(name, "Default Timeline") == 0) m_ready = true;
}

void cGiftCoinLayer::onOk(eng::Ref*, unsigned int) {
    // Presses during the opening sequence are ignored, and so is a second press after closing has
    // begun, before the button sound is played.
    if (!m_ready || m_closed) return;
    g_SoundLobby.playBtn();
    onClose();
}

// Does not look at m_ready, so a direct call closes the notice even while it is opening. The flag
// is set before anything else runs, so a nested call from the closing steps or the callback
// returns at once and the callback is not repeated.
void cGiftCoinLayer::onClose() {
    if (m_closed) return;
    m_closed = true;
    // Taken first: closing may destroy the notice, and nothing of it is used afterwards.
    const sPopupCallback done = m_close;
    runSequence(m_animationManager, "exit");
    close(this);
    done.call();
}

eng::SEL_MenuHandler cGiftCoinLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGiftCoinLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The macro itself returns the handler when target and name match; the null below is for other
    // selectors.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cGiftCoinLayer::onOk);
    return nullptr;
}

// The destructor releases both members, so code that sets them another way must hold a reference
// for each.
bool cGiftCoinLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::strcmp(pMemberVariableName, "mBox") == 0)
        return bindMember(mBox, pNode, kSource, "onAssignCCBMemberVariable", kBoxLine);
    if (std::strcmp(pMemberVariableName, "mText") == 0)
        return bindMember(mText, pNode, kSource, "onAssignCCBMemberVariable", kTextLine);
    return false;
}

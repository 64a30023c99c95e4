/*
 * Asks a question with two buttons and runs at most one of two callbacks. create() with a text and
 * showPurchaseEvent() with a layout that brings its own both go through the load template, which
 * reads the layout or has makeBare build the controls. onOk and onNo meet in choose(), which keeps
 * the pair in m_chosen while "exit" runs; completedAnimationSequenceNamed then calls finish(). A
 * derived box reuses that path.
 */
#include "Classes/popup/cPopupOkCancel.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cPopupOkCancel";
}

// --- construction ---

cPopupOkCancel* cPopupOkCancel::create() {
    cPopupOkCancel* p = new cPopupOkCancel();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupOkCancelLoader* cPopupOkCancelLoader::loader() {
    auto* l = new cPopupOkCancelLoader();
    l->autorelease();
    return l;
}

cPopupOkCancel::cPopupOkCancel() = default;

// onExit has already dropped the manager of a box that was shown; this call serves one that was
// made but never attached.
cPopupOkCancel::~cPopupOkCancel() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

cPopupOkCancel* cPopupOkCancel::create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                       const std::string& text) {
    return create(parent, okTarget, okSelector, cancelTarget, cancelSelector, text,
                  downloadedOrTitleLayout("okcancel.ccbi"));
}

cPopupOkCancel* cPopupOkCancel::create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                       const std::string& text, const std::string& layoutPath) {
    cPopupOkCancel* box = load<cPopupOkCancel, cPopupOkCancelLoader>(parent, layoutPath);
    if (!box) return nullptr;
    box->setCallbacks(sPopupCallback(okTarget, okSelector), sPopupCallback(cancelTarget, cancelSelector));
    box->setText(text);
    return box;
}

cPopupOkCancel* cPopupOkCancel::show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                     eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                     const std::string& text) {
    if (!parent) return nullptr;
    cPopupOkCancel* box = create(parent, okTarget, okSelector, cancelTarget, cancelSelector, text);
    if (box) parent->addChild(box, 0);
    return box;
}

cPopupOkCancel* cPopupOkCancel::showPurchaseEvent(eng::Node* parent, eng::Ref* okTarget,
                                                  eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                                                  eng::SEL_CallFunc cancelSelector, const std::string& layoutPath) {
    if (!parent) return nullptr;
    cPopupOkCancel* box = load<cPopupOkCancel, cPopupOkCancelLoader>(parent, layoutPath);
    if (!box) return nullptr;
    // No setText follows: an mText in the layout keeps the text it has in the file.
    box->setCallbacks(sPopupCallback(okTarget, okSelector), sPopupCallback(cancelTarget, cancelSelector));
    parent->addChild(box, 0);
    return box;
}

cPopupOkCancel* cPopupOkCancel::showPayUserPurchaseEvent(eng::Node* parent, eng::Ref* okTarget,
                                                         eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                                                         eng::SEL_CallFunc cancelSelector) {
    return showPurchaseEvent(parent, okTarget, okSelector, cancelTarget, cancelSelector,
                             "event_ccb/event_bubble400.ccbi");
}

// Runs on a box fresh from create(), so mText is still null. The buttons sit 80 to either side of
// the label's x: 240 - 80 = 160 and 240 + 80 = 320. load keeps no manager for such a box, so a
// press goes straight to finish().
void cPopupOkCancel::makeBare(const std::string& file) {
    eng::log("%s: %s does not give the box; showing a bare one", getClassName(), file.c_str());
    addBareButton("mOk", "OK", 160, 300, cccontrol_selector(cPopupOkCancel::onOk));
    addBareButton("mCancel", "Cancel", 320, 300, cccontrol_selector(cPopupOkCancel::onNo));
    addBareLabel("mText", 240, 420, mText);
}

// --- texts ---

void cPopupOkCancel::setText(const std::string& text) {
    // A layout may lack mText; the text is then dropped, since only makeBare adds a label by hand.
    if (mText) mText->setString(text);
}

std::string cPopupOkCancel::getText() const { return mText ? mText->getString() : std::string(); }

// --- buttons and sequences ---

void cPopupOkCancel::onOk(eng::Ref*, unsigned int) { choose(m_ok); }

void cPopupOkCancel::onNo(eng::Ref*, unsigned int) { choose(m_cancel); }

// One press per box: a second button (or a second tap while something else turned dispatch
// back on) is ignored, so OK and Cancel never both fire.
void cPopupOkCancel::choose(const sPopupCallback& chosen) {
    if (m_pressed) return;
    m_pressed = true;
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    // chosen refers to m_ok or m_cancel, which finish() clears, and the timeline can end long
    // after this call has returned, so the pair is copied.
    m_chosen = chosen;
    if (!runSequence(m_animationManager, "exit")) finish();
}

void cPopupOkCancel::completedAnimationSequenceNamed(const char* name) {
    if (m_pressed && name && std::string(name) == "exit")
        finish();
    else
        setTouchDispatch(true);
}

void cPopupOkCancel::finish() {
    // close() may drop the last other reference, and members are still used after it. The
    // release() at the end may destroy the box, so nothing may follow that.
    retain();
    const sPopupCallback chosen = m_chosen;
    m_chosen = m_ok = m_cancel = sPopupCallback();
    // Closing first gives the captured touches back before the callback runs, so a box the
    // callback opens on the same parent captures them itself. cPopupOk does it the other way
    // round.
    close(this);
    chosen.call();
    // Comes last, so dispatch ends up on whatever the callback did to it.
    setTouchDispatch(true);
    release();
}

void cPopupOkCancel::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

// Dispatch is a global switch: if a box removed during "exit" did not turn it on here, touches
// would stay off for the whole app.
void cPopupOkCancel::onExit() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

// --- binding ---

bool cPopupOkCancel::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                               eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText") == 0)
        return cPopupLayer::bindMember(mText, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cPopupOkCancel::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cPopupOkCancel::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                         const char* pSelectorName) {
    // A layout's buttons must carry exactly these names; the one for Cancel is "onNo".
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPopupOkCancel::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNo", cPopupOkCancel::onNo);
    return nullptr;
}

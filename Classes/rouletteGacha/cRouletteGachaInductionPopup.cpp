/*
 * Builds the popup from its layout, fills it from g_rouletteGacha and turns the first button press
 * into at most one request to the parent wheel. show() reads the layout, passes on the animation
 * manager and calls Init(). The button handlers meet in leave(), which informs the parent and
 * plays the closing sequence; its end arrives in completedAnimationSequenceNamed(), which closes
 * the popup. The popup has to be a direct child of the wheel, because wheel() looks only at
 * getParent().
 */
#include "Classes/rouletteGacha/cRouletteGachaInductionPopup.h"

#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/rouletteGacha/cRouletteGachaPopupLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "Classes/rouletteGacha/cRouletteGachaInductionPopup";
// The comparison is case-sensitive: this popup closes on "Exit", while the wheel's own closing
// sequence is "exit".
const char* const kExit = "Exit";
} // namespace

cRouletteGachaInductionPopup* cRouletteGachaInductionPopup::create() {
    auto* p = new cRouletteGachaInductionPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRouletteGachaInductionPopupLoader* cRouletteGachaInductionPopupLoader::loader() {
    auto* l = new cRouletteGachaInductionPopupLoader();
    l->autorelease();
    return l;
}

cRouletteGachaInductionPopup* cRouletteGachaInductionPopup::show(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // A missing layout and a root node of another class both end in a null cast, so the one check
    // below covers both.
    auto* popup = dynamic_cast<cRouletteGachaInductionPopup*>(readLayout(
        kLayout, owner, "cRouletteGachaInductionPopup", cRouletteGachaInductionPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRouletteGachaInductionPopup - %s does not give the invitation", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->Init();
    return popup;
}

cRouletteGachaInductionPopup::~cRouletteGachaInductionPopup() {
    // onExit() drops the manager too; this covers a popup freed without ever having been attached.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mRubyCount);
    eng::safeRelease(mSpinFree);
    eng::safeRelease(mSpinRuby);
    eng::safeRelease(mText);
}

bool cRouletteGachaInductionPopup::init() { return cPopupLayer::init(); }

void cRouletteGachaInductionPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cRouletteGachaInductionPopup::Init() {
    // Exactly one marking shows: with 0 spins made the next one is free, with 1 or more it costs
    // rubies.
    const bool free = g_rouletteGacha.GetSpinCount() == 0;
    if (mSpinFree) mSpinFree->setVisible(free);
    if (mSpinRuby) mSpinRuby->setVisible(!free);
    if (mText) mText->setString(g_rouletteGacha.GetInductionMessage());
    if (mRubyCount) mRubyCount->setString(std::to_string(g_rouletteGacha.GetNextRuby()));
}

// Null while the popup is unattached or sits under another kind of parent; leave() then closes
// without asking for anything.
cRouletteGachaPopupLayer* cRouletteGachaInductionPopup::wheel() const {
    return dynamic_cast<cRouletteGachaPopupLayer*>(getParent());
}

void cRouletteGachaInductionPopup::leave(Choice choice) {
    // Touches stay on while "Exit" plays: a second tap meanwhile hands nothing more to the wheel.
    if (m_closing) return;
    m_closing = true;
    if (cRouletteGachaPopupLayer* parent = wheel()) {
        if (choice == Choice::Spin) parent->RequestSpin();
        if (choice == Choice::Take) parent->RequestOk();
    }
    // A sequence that cannot start would never report its end, so the handler is called directly
    // with the same name and the popup still closes.
    if (!runSequence(m_animationManager, kExit)) completedAnimationSequenceNamed(kExit);
}

// onOk only closes the popup and leaves the wheel waiting; it is onNo that makes the wheel take
// the coins.
void cRouletteGachaInductionPopup::onOk(eng::Ref*, unsigned int) { leave(Choice::None); }
void cRouletteGachaInductionPopup::onNo(eng::Ref*, unsigned int) { leave(Choice::Take); }
void cRouletteGachaInductionPopup::onSendSpin(eng::Ref*, unsigned int) { leave(Choice::Spin); }

void cRouletteGachaInductionPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cRouletteGachaInductionPopup::completedAnimationSequenceNamed(const char* name) {
    // close() may destroy the popup: nothing of it is touched afterwards.
    if (name && std::strcmp(name, kExit) == 0) close(this);
}

eng::SEL_MenuHandler cRouletteGachaInductionPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) {
    return nullptr;
}

eng::SEL_CCControlHandler cRouletteGachaInductionPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                      const char* pSelectorName) {
    // The macro uses pTarget and pSelectorName by name and returns on a match, so the parameters
    // cannot be renamed freely.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRouletteGachaInductionPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNo", cRouletteGachaInductionPopup::onNo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSendSpin", cRouletteGachaInductionPopup::onSendSpin);
    return nullptr;
}

bool cRouletteGachaInductionPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                             eng::Node* pNode) {
    if (pTarget != this) return false;
    const char* fn = "onAssignCCBMemberVariable";
    const std::string name = pMemberVariableName;
    if (name == "mRubyCount") return bindMember(mRubyCount, pNode, kSource, fn, __LINE__);
    if (name == "mSpinFree") return bindMember(mSpinFree, pNode, kSource, fn, __LINE__);
    if (name == "mSpinRuby") return bindMember(mSpinRuby, pNode, kSource, fn, __LINE__);
    if (name == "mText") return bindMember(mText, pNode, kSource, fn, __LINE__);
    return false;
}

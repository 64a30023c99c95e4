/*
 * Builds the one-button box, with hand-made controls when the layout does not give one, and
 * carries a press through to the close. get() returns a box with its label, manager and text in
 * place; the show() overloads all end in the one that also attaches it. A press goes from onOk
 * through the "exit" timeline to completedAnimationSequenceNamed and on to finish(), or straight
 * to finish() when that timeline cannot run.
 */
#include "Classes/popup/cPopupOk.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cCiScene.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cPopupOk";
}

// --- construction ---

cPopupOk* cPopupOk::create() {
    cPopupOk* p = new cPopupOk();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupOkLoader* cPopupOkLoader::loader() {
    auto* l = new cPopupOkLoader();
    l->autorelease();
    return l;
}

cPopupOk::cPopupOk() = default;

cPopupOk::~cPopupOk() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

cPopupOk* cPopupOk::get(eng::Node* parent, const std::string& text) {
    const std::string file = downloadedOrTitleLayout("okpopup.ccbi");
    eng::CCBAnimationManager* manager = nullptr;
    cPopupOk* box = dynamic_cast<cPopupOk*>(readLayout(file, parent, "cPopupOk", cPopupOkLoader::loader(), &manager));
    if (!box) {
        eng::log("cPopupOk: %s does not give the box; showing a bare one", file.c_str());
        box = create();
        if (!box) return nullptr;
        // A file with another root class may have set manager all the same; it belongs to that
        // root, so the bare box drops it, and OK then closes without a timeline.
        manager = nullptr;
        box->addBareButton("mOk", "OK", 240, 300, cccontrol_selector(cPopupOk::onOk))->setTag(kTagButtonOk);
    }
    // Also covers a layout that was read but has no mText, so that setText below finds a label.
    if (!box->mText) box->addBareLabel("mText", 240, 420, box->mText);
    keepAnimationManager(box->m_animationManager, manager, box);
    box->setText(text);
    return box;
}

cPopupOk* cPopupOk::get(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc selector) {
    cPopupOk* box = get(parent, text);
    if (box) box->setOkCallback(target, selector);
    return box;
}

cPopupOk* cPopupOk::show(eng::Node* parent, const std::string& text) { return show(parent, text, nullptr, nullptr, 0); }

cPopupOk* cPopupOk::show(eng::Node* parent, const std::string& text, int zOrder) {
    return show(parent, text, nullptr, nullptr, zOrder);
}

cPopupOk* cPopupOk::show(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc selector,
                         int zOrder) {
    if (!parent) return nullptr;
    cPopupOk* box = get(parent, text, target, selector);
    // Adding the box attaches it and captures the parent's touches; setParentPause has to come
    // before that, so it needs get() and a separate addChild.
    if (box) parent->addChild(box, zOrder);
    return box;
}

// --- queries and setters ---

void cPopupOk::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

std::string cPopupOk::getText() const { return mText ? mText->getString() : std::string(); }

eng::ControlButton* cPopupOk::GetButtonOk() const {
    return dynamic_cast<eng::ControlButton*>(findDescendantByTag(kTagButtonOk));
}

// --- button and sequences ---

void cPopupOk::onOk(eng::Ref*, unsigned int) {
    if (m_pressed) return;
    m_pressed = true;
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    if (!runSequence(m_animationManager, "exit")) finish();
}

// Closes only for an "exit" that follows a press; the end of another timeline, or a null name,
// just turns dispatch on.
void cPopupOk::completedAnimationSequenceNamed(const char* name) {
    if (m_pressed && name && std::string(name) == "exit")
        finish();
    else
        setTouchDispatch(true);
}

// The callback runs while the box is still attached; a box it opens on the same parent takes
// over what this one captured when this one closes, so the screen stays blocked under it.
void cPopupOk::finish() {
    // close() may drop the last other reference, so the box holds itself until finish() is done.
    retain();
    const sPopupCallback ok = m_ok;
    m_ok = sPopupCallback();
    ok.call();
    // Read after the callback, which can therefore still change it through setExitCommand.
    if (m_exitCommand == 1) {
        if (cCiScene* title = cCiScene::create()) eng::Director::getInstance()->replaceScene(title);
    }
    close(this);
    setTouchDispatch(true);
    release();
}

void cPopupOk::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

// Dropping the manager clears its delegate, so a timeline still running cannot call a box that has
// left. Dispatch is turned on here as well, because others may remove the box in the middle of
// "exit".
void cPopupOk::onExit() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

// --- binding ---

bool cPopupOk::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText") == 0)
        return cPopupLayer::bindMember(mText, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cPopupOk::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cPopupOk::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPopupOk::onOk);
    return nullptr;
}

/*
 * Builds the box from its layout, keeps one callback per button and lets a single press through.
 * The three handlers meet in choose, which sets m_pressed and copies the pressed callback to
 * m_chosen. finish then closes the box and calls that copy; it is reached from the end of "exit",
 * or straight from choose when runSequence returns false. Touch dispatch goes off with the press
 * and comes back in finish or in onExit.
 */
#include "Classes/popup/cPopupThreeBtn.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cPopupThreeBtn";
}

// --- construction ---

cPopupThreeBtn* cPopupThreeBtn::create() {
    cPopupThreeBtn* p = new cPopupThreeBtn();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupThreeBtnLoader* cPopupThreeBtnLoader::loader() {
    auto* l = new cPopupThreeBtnLoader();
    l->autorelease();
    return l;
}

cPopupThreeBtn::cPopupThreeBtn() = default;

cPopupThreeBtn::~cPopupThreeBtn() {
    // Needed here for a box that was built but never entered a scene, since onExit does not run
    // for it.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

cPopupThreeBtn* cPopupThreeBtn::create(eng::Node* parent, eng::Ref* firstTarget, eng::SEL_CallFunc firstSelector,
                                       eng::Ref* secondTarget, eng::SEL_CallFunc secondSelector,
                                       eng::Ref* thirdTarget, eng::SEL_CallFunc thirdSelector,
                                       const std::string& text, const std::string& layoutPath) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for a layout that cannot be read and for one whose root is another
    // class, so one check covers both.
    cPopupThreeBtn* box = dynamic_cast<cPopupThreeBtn*>(
        readLayout(layoutPath, parent, "cPopupThreeBtn", cPopupThreeBtnLoader::loader(), &manager));
    if (!box) {
        eng::log("cPopupThreeBtn: %s does not give the box", layoutPath.c_str());
        return nullptr;
    }
    keepAnimationManager(box->m_animationManager, manager, box);
    box->m_first = sPopupCallback(firstTarget, firstSelector);
    box->m_second = sPopupCallback(secondTarget, secondSelector);
    box->m_third = sPopupCallback(thirdTarget, thirdSelector);
    // The label is bound while the layout is read, so the text can be set only after that.
    box->setText(text);
    return box;
}

cPopupThreeBtn* cPopupThreeBtn::show(eng::Node* parent, eng::Ref* firstTarget, eng::SEL_CallFunc firstSelector,
                                     eng::Ref* secondTarget, eng::SEL_CallFunc secondSelector,
                                     eng::Ref* thirdTarget, eng::SEL_CallFunc thirdSelector,
                                     const std::string& text, const std::string& layoutPath) {
    if (!parent) return nullptr;
    cPopupThreeBtn* box = create(parent, firstTarget, firstSelector, secondTarget, secondSelector, thirdTarget,
                                 thirdSelector, text, layoutPath);
    if (box) parent->addChild(box, 0);
    return box;
}

// --- texts and buttons ---

void cPopupThreeBtn::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

std::string cPopupThreeBtn::getText() const { return mText ? mText->getString() : std::string(); }

void cPopupThreeBtn::setVisibleThirdButton(bool visible) {
    if (eng::Node* third = findDescendantByTag(kTagThirdButton)) third->setVisible(visible);
}

void cPopupThreeBtn::onFirstBtn(eng::Ref*, unsigned int) { choose(m_first); }
void cPopupThreeBtn::onSecondBtn(eng::Ref*, unsigned int) { choose(m_second); }
void cPopupThreeBtn::onThirdBtn(eng::Ref*, unsigned int) { choose(m_third); }

void cPopupThreeBtn::choose(const sPopupCallback& chosen) {
    // m_pressed is not reset, so a second press during "exit" does nothing and a box serves one
    // choice.
    if (m_pressed) return;
    m_pressed = true;
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    m_chosen = chosen;
    // Without a running sequence no completion call would come, and the box would stay open with
    // touch dispatch off.
    if (!runSequence(m_animationManager, "exit")) finish();
}

void cPopupThreeBtn::completedAnimationSequenceNamed(const char* name) {
    // Both conditions count: an "exit" that no press started leaves the box open and, like the end
    // of any other sequence, switches dispatch on.
    if (m_pressed && name && std::string(name) == "exit")
        finish();
    else
        setTouchDispatch(true);
}

void cPopupThreeBtn::finish() {
    // close may drop the last outside reference; this one keeps the box alive until the last
    // member call below.
    retain();
    // The local copy survives the clearing of the members, which are emptied before close and the
    // callback run other code.
    const sPopupCallback chosen = m_chosen;
    m_chosen = m_first = m_second = m_third = sPopupCallback();
    close(this);
    chosen.call();
    setTouchDispatch(true);
    release();
}

void cPopupThreeBtn::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cPopupThreeBtn::onExit() {
    dropAnimationManager(m_animationManager, this);
    // A box taken away in the middle of "exit" may not reach finish, so dispatch is given back
    // here too.
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

// --- binding ---

bool cPopupThreeBtn::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                               eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText") == 0)
        return cPopupLayer::bindMember(mText, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cPopupThreeBtn::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cPopupThreeBtn::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                         const char* pSelectorName) {
    // A match returns from inside the macro, so the null at the end is reached only for a selector
    // name that is none of the three.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFirstBtn", cPopupThreeBtn::onFirstBtn);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSecondBtn", cPopupThreeBtn::onSecondBtn);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onThirdBtn", cPopupThreeBtn::onThirdBtn);
    return nullptr;
}

/*
 * Keeps three buff rows in step with g_Account: a one-second timer compares each end time with the
 * clock and switches the row between its on and off node. show() reads the layout, which binds the
 * nodes through onAssignCCBMemberVariable, and only then attaches the animation manager and checks
 * the bindings. Closing has two steps: onClose starts the "exit" sequence with touches off, and
 * completedAnimationSequenceNamed closes the popup when that sequence ends. onExit stops the timer
 * and turns touches on again.
 */
#include "Classes/popup/cBuffBonusLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "Classes/popup/cBuffBonusLayer";
// One number per member group, passed by bindMember and by checkMembers alike, so both report the
// same place for the same group.
const int kOnLine = 60, kOffLine = 61, kTimeLine = 62, kValueLine = 63;
const uint32_t kDay = 86400, kHour = 3600;
} // namespace

cBuffBonusLayer* cBuffBonusLayer::create() {
    auto* p = new cBuffBonusLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cBuffBonusLayerLoader* cBuffBonusLayerLoader::loader() {
    auto* l = new cBuffBonusLayerLoader();
    l->autorelease();
    return l;
}

cBuffBonusLayer* cBuffBonusLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cBuffBonusLayer*>(
        readLayout(kLayout, owner, "cBuffBonusLayer", cBuffBonusLayerLoader::loader(), &manager));
    // The cast gives null both when nothing was read and when the layout's root is of another
    // class.
    if (!popup) {
        eng::log("[W] cBuffBonusLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->checkMembers();
    return popup;
}

cBuffBonusLayer::~cBuffBonusLayer() {
    // onExit has already dropped the manager of a popup that was on screen; this covers one
    // released without ever entering.
    dropAnimationManager(m_animationManager, this);
    for (int i = 0; i < kBuffs; ++i) {
        eng::safeRelease(mOnNode[i]);
        eng::safeRelease(mOffNode[i]);
        eng::safeRelease(mTimeText[i]);
        eng::safeRelease(mValueText[i]);
    }
}

bool cBuffBonusLayer::init() { return cPopupLayer::init(); }

void cBuffBonusLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// Runs after the read, when all bindings have been made. The value texts are not checked: a layout
// without them still loads, and updateTime skips them.
void cBuffBonusLayer::checkMembers() const {
    for (int i = 0; i < kBuffs; ++i) {
        if (!mOnNode[i]) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kOnLine);
        if (!mOffNode[i]) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kOffLine);
        if (!mTimeText[i]) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kTimeLine);
    }
}

// Each unit is cut, not rounded: 90000 seconds give 1 day, 86399 give 23 hours, 7325 give 2 hours,
// and 3599 give 59 minutes 59 seconds.
std::string cBuffBonusLayer::timeLeftText(uint32_t left) {
    if (left >= kDay) return VUMPString::Format(595, static_cast<int>(left / kDay));
    if (left >= kHour) return VUMPString::Format(12, static_cast<int>(left / kHour));
    return VUMPString::Format(21, static_cast<int>(left / 60), static_cast<int>(left % 60));
}

void cBuffBonusLayer::updateTime(float) {
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    for (int i = 0; i < kBuffs; ++i) {
        const uint32_t end = g_Account.getBuffBonusEndTime(i);
        const uint32_t value = g_Account.getBuffBonusValue(i);
        // The end second still counts as running and shows 0 minutes 0 seconds. Past it the row is
        // skipped, so the unsigned end - now below cannot wrap.
        const bool running = now <= end;
        if (mOnNode[i]) mOnNode[i]->setVisible(running);
        if (mOffNode[i]) mOffNode[i]->setVisible(!running);
        if (!running) continue;   // a buff that ran out keeps the texts it last showed
        if (mTimeText[i]) mTimeText[i]->setString(timeLeftText(end - now));
        // A value of 0 leaves the label as it is.
        if (mValueText[i] && value != 0) mValueText[i]->setString(std::to_string(value));
    }
}

void cBuffBonusLayer::onEnter() {
    cPopupLayer::onEnter();
    // The timer first fires after a second; without this call the layout's own texts would show
    // until then.
    updateTime(0);
    schedule(static_cast<eng::SEL_SCHEDULE>(&cBuffBonusLayer::updateTime), 1.0f);
}

void cBuffBonusLayer::onExit() {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&cBuffBonusLayer::updateTime));
    dropAnimationManager(m_animationManager, this);
    // Undoes the switch-off in onClose, and also holds when the popup is removed some other way.
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cBuffBonusLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const bool running = runSequence(m_animationManager, "exit");
    // Touches go off before the direct completion below: closing can run onExit, which turns them
    // on, and the reverse order would leave them off. The direct call is needed because a sequence
    // that did not start reports no end.
    setTouchDispatch(false);
    if (!running) completedAnimationSequenceNamed("exit");
}

void cBuffBonusLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cBuffBonusLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cBuffBonusLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cBuffBonusLayer::onClose);
    return nullptr;
}

bool cBuffBonusLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    // The layout counts from 1 and the arrays from 0: "mOnNode1" goes to mOnNode[0], "mValueText3"
    // to mValueText[2]. A name that fits no row returns false.
    for (int i = 0; i < kBuffs; ++i) {
        const std::string n = std::to_string(i + 1);
        if (name == "mOnNode" + n) return bindMember(mOnNode[i], pNode, kSource, "onAssignCCBMemberVariable", kOnLine);
        if (name == "mOffNode" + n) return bindMember(mOffNode[i], pNode, kSource, "onAssignCCBMemberVariable", kOffLine);
        if (name == "mTimeText" + n)
            return bindMember(mTimeText[i], pNode, kSource, "onAssignCCBMemberVariable", kTimeLine);
        if (name == "mValueText" + n)
            return bindMember(mValueText[i], pNode, kSource, "onAssignCCBMemberVariable", kValueLine);
    }
    return false;
}

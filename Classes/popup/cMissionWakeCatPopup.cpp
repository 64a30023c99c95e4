/*
 * Shows the account's wake-up count, the steps it reaches and the time left in the event, and
 * opens a help page. Both layers are read from layouts, and the popup's nodes are bound by name
 * during the read, before its data is set. A button asks for closing through the exit sequence,
 * and the layer is closed when the callback for "exit" arrives. While the popup is in a scene, a
 * timer redraws the remaining time from a stored end time.
 */
#include "Classes/popup/cMissionWakeCatPopup.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionWakeCatPopup";
// Cell names, check names and kStepCounts share one index per step, so a step has to be added or
// moved in all of them together.
const char* const kCellNames[cMissionWakeCatPopup::kSteps] = {"mThirtyCell", "mSixtyCell", "mNinetyCell",
                                                             "mOHATwentyCell", "mHAFiftyCell"};
const char* const kCheckNames[cMissionWakeCatPopup::kSteps] = {"mThirtyCheck", "mSixtyCheck", "mNinetyCheck",
                                                              "mOHATwentyCheck", "mHAFiftyCheck"};
const float kCharacterX = -65.0f;
const float kCharacterY = -158.0f;
const float kCharacterScale = 0.7f;
} // namespace

// The out-of-class definition that a constexpr static array needs before C++17 when it is indexed
// at run time.
constexpr int cMissionWakeCatPopup::kStepCounts[];

cMissionWakeCatPopupLoader* cMissionWakeCatPopupLoader::loader() {
    auto* l = new cMissionWakeCatPopupLoader();
    l->autorelease();
    return l;
}

// The pool takes the popup only once init has succeeded; a failed one is deleted here and the
// caller gets nullptr.
cMissionWakeCatPopup* cMissionWakeCatPopup::create() {
    auto* p = new cMissionWakeCatPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cMissionWakeCatPopup::init() { return cPopupLayer::init(); }

cMissionWakeCatPopup::~cMissionWakeCatPopup() {
    // onExit drops the manager too; this call covers a popup destroyed without ever having entered
    // a scene.
    dropAnimationManager(m_animationManager, this);
    // These releases pair with the references taken when the layout's nodes were bound.
    // m_character is not among them, because its parent node holds it.
    eng::safeRelease(mWakeupCnt);
    eng::safeRelease(mCharacterNode);
    for (int i = 0; i < kSteps; ++i) {
        eng::safeRelease(mCell[i]);
        eng::safeRelease(mCheck[i]);
    }
    eng::safeRelease(mDay);
    eng::safeRelease(mHour);
}

// --- what the popup shows ---

void cMissionWakeCatPopup::timeLeft(uint32_t end, uint32_t now, int& days, int& hours) {
    // Past the end the difference would read as a huge unsigned count; the event is over, so
    // nothing is left.
    const uint32_t seconds = end > now ? end - now : 0;
    // Whole hours only, the rest is dropped: 100000 seconds are 27 hours, shown as 1 day and 3
    // hours, while 3599 seconds show as 0 and 0.
    const uint32_t h = seconds / 3600;
    days = static_cast<int>(h / 24);
    hours = static_cast<int>(h % 24);
}

eng::Color3B cMissionWakeCatPopup::stepColor(bool reached) {
    return reached ? eng::Color3B(252, 254, 160) : eng::Color3B(255, 255, 255);
}

// Gives back a popup that has no parent yet; the caller has to add it to a node to keep it. On a
// failed read it returns nullptr.
cMissionWakeCatPopup* cMissionWakeCatPopup::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cMissionWakeCatPopup*>(
        readLayout(kLayout, owner, kLoaderName, cMissionWakeCatPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMissionWakeCatPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->checkMembers();
    popup->setData();
    popup->setAnimationManager(manager);
    return popup;
}

void cMissionWakeCatPopup::checkMembers() const {
    // Gathers all the bound nodes into one flag, so an incomplete layout is reported once, however
    // many nodes are absent.
    bool whole = mWakeupCnt && mCharacterNode && mDay && mHour;
    for (int i = 0; i < kSteps; ++i) whole = whole && mCell[i] && mCheck[i];
    if (!whole) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", __LINE__);
}

void cMissionWakeCatPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// Colour and check are set for both outcomes, so the method can be called again after the count
// has changed. Nodes that were not bound are skipped.
void cMissionWakeCatPopup::setData() {
    const int count = g_Account.GetMission().wakeupCount;
    if (mWakeupCnt) mWakeupCnt->setString(cTextFormat::formatText("%d", count));
    for (int i = 0; i < kSteps; ++i) {
        const bool reached = count >= kStepCounts[i];
        if (mCell[i]) mCell[i]->setColor(stepColor(reached));
        if (mCheck[i]) mCheck[i]->setVisible(reached);
    }
    // The timer works from this copy; a changed end date shows only after the next setData.
    m_endTime = g_Account.getNewWakeup().endDate;
    // Fills the day and hour labels at once, without waiting for the first timer call.
    updateTime(0);
}

// The elapsed time passed in is ignored. The clock is read anew at each call, so late or dropped
// calls add no error.
void cMissionWakeCatPopup::updateTime(float) {
    int days = 0;
    int hours = 0;
    timeLeft(m_endTime, static_cast<uint32_t>(eng::Clock::now()), days, hours);
    // At least two digits: 3 gives "03", while 100 stays "100".
    if (mDay) mDay->setString(cTextFormat::formatText("%02d", days));
    if (mHour) mHour->setString(cTextFormat::formatText("%02d", hours));
}

// --- the steps of the node ---

void cMissionWakeCatPopup::onEnter() {
    cPopupLayer::onEnter();
    // Loaded fresh at every entry: the cached copy may be sized for another holder.
    if (m_character) {
        // m_character is a plain pointer and the parent holds the node, so it has to be cleared
        // along with the removal.
        m_character->removeFromParentAndCleanup(true);
        m_character = nullptr;
    }
    char file[32];
    // The number is padded to three digits: 7 would give "pc_ccb/pc_007.ccbi", 18 characters, well
    // within the buffer.
    std::snprintf(file, sizeof(file), "pc_ccb/pc_%03d.ccbi", kCharacter);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* character = g_CCBIDataManager.load(file, this, &manager);
    if (manager) {
        // The sequence is started before the reference handed out by load is given back.
        manager->runAnimationsForSequenceNamed("rhythm_default");
        manager->release();
    }
    // m_character is set only once the node has a parent to hold it; otherwise it stays null and
    // the next entry has nothing to remove.
    if (character && mCharacterNode) {
        mCharacterNode->addChild(character);
        character->setPosition(eng::Point(kCharacterX, kCharacterY));
        character->setScale(kCharacterScale);
        m_character = character;
    }
    // Scheduled at every entry, since onExit takes the timer off again.
    schedule(schedule_selector(cMissionWakeCatPopup::updateTime), kRedrawSeconds);
}

void cMissionWakeCatPopup::onExit() {
    unschedule(schedule_selector(cMissionWakeCatPopup::updateTime));
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Done on every exit, not only on one that began with the button, so touches work again
    // however the popup was removed.
    setTouchDispatch(true);
}

// --- buttons ---

void cMissionWakeCatPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cMissionWakeCatPopup::onHelper(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The help page goes on the main layer and not on this popup, so it does not depend on the
    // popup staying open. Without a main layer nothing opens.
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cSleepingTipLayer* tip = cSleepingTipLayer::show(main)) main->addChild(tip);
}

// --- the layout ---

void cMissionWakeCatPopup::completedAnimationSequenceNamed(const char* name) {
    // Other sequences of the layout end here as well and must not close the popup. The null test
    // has to come before strcmp.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

bool cMissionWakeCatPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    // Names that belong to another target are refused, even if they match one of ours.
    if (pTarget != this) return false;
    const std::string name = pMemberVariableName;
    if (name == "mWakeupCnt") return bindMember(mWakeupCnt, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterNode") return bindMember(mCharacterNode, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mDay") return bindMember(mDay, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mHour") return bindMember(mHour, pNode, kSource, __FUNCTION__, __LINE__);
    // One pass serves both name tables. A name found in neither ends in false, which tells the
    // layout reader that it was not taken.
    for (int i = 0; i < kSteps; ++i) {
        if (name == kCellNames[i]) return bindMember(mCell[i], pNode, kSource, __FUNCTION__, __LINE__);
        if (name == kCheckNames[i]) return bindMember(mCheck[i], pNode, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}

eng::SEL_MenuHandler cMissionWakeCatPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMissionWakeCatPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                             const char* pSelectorName) {
    // The layout calls its close button "onCancel"; it leads to the same method as an OK would.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cMissionWakeCatPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHelper", cMissionWakeCatPopup::onHelper);
    return nullptr;
}

// --- the help page ---

cSleepingTipLayerLoader* cSleepingTipLayerLoader::loader() {
    auto* l = new cSleepingTipLayerLoader();
    l->autorelease();
    return l;
}

cSleepingTipLayer* cSleepingTipLayer::create() {
    auto* p = new cSleepingTipLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The help page binds no nodes, so the manager is all it has to let go of.
cSleepingTipLayer::~cSleepingTipLayer() { dropAnimationManager(m_animationManager, this); }

// Works as the popup's show does, but with no members to check and no data to set; here too the
// caller adds the result to a parent.
cSleepingTipLayer* cSleepingTipLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup =
        dynamic_cast<cSleepingTipLayer*>(readLayout(kLayout, owner, kLoaderName, cSleepingTipLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cSleepingTipLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cSleepingTipLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// The same order as in the popup, without a timer to stop: base class first, then the manager,
// then touches on again.
void cSleepingTipLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cSleepingTipLayer::onOk(eng::Ref*, unsigned int) {
    closeThroughExit(m_animationManager, m_closing);
    g_SoundLobby.playBtn();
}

void cSleepingTipLayer::completedAnimationSequenceNamed(const char* name) {
    // The actual removal waits for the end of the "exit" sequence, so the closing animation can
    // play out.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cSleepingTipLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cSleepingTipLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cSleepingTipLayer::onOk);
    return nullptr;
}

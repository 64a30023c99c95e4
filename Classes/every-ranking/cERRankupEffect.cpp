/*
 * Plays a popup in which a rank counter runs to its new value while a layout animation plays, then
 * closes itself. show builds it and stores the animation manager, which onEnter needs when it
 * fills the nodes and starts the counter. The end of the animation, not the counter's arrival,
 * leads through timelineEnded to closing, either directly or after a mission request answered in
 * requestMissionN. m_waiting covers the time between request and reply, and m_closed lets the
 * close run once.
 */
#include "Classes/every-ranking/cERRankupEffect.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/every-ranking/cERGetMissionLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
const char* const kSource = "Classes/every-ranking/cERRankupEffect";
const int kMemberLine = 150;
const int kSoundRankup = 12;   // "E_RESULT_03"
} // namespace

cERRankupEffect* cERRankupEffect::create() {
    auto* p = new cERRankupEffect();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERRankupEffectLoader* cERRankupEffectLoader::loader() {
    auto* l = new cERRankupEffectLoader();
    l->autorelease();
    return l;
}

bool cERRankupEffect::init() { return cPopupLayer::init(); }

// The cast gives null both when the layout yields nothing and when its root is another type, so
// the one check covers both cases. The manager is stored before the caller can attach the popup,
// because onEnter looks up the timeline in it.
cERRankupEffect* cERRankupEffect::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERRankupEffect*>(
        readLayout(kLayout, owner, "cERRankupEffect", cERRankupEffectLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERRankupEffect - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// Repeats the drop done in onExit, for a popup that show built but that was never entered. A node
// newly bound in onAssignCCBMemberVariable has to join this list too, as this is where its
// reference is given up.
cERRankupEffect::~cERRankupEffect() {
    dropAnimationManager(m_animationManager, this);
    eng::Node* members[] = {mRank, mProfile, mNickSelected, mMyRank, mMyPercent, mScore, mIcon, mIconpet};
    for (eng::Node* node : members) eng::safeRelease(node);
}

void cERRankupEffect::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playLobbyEffectSound(kSoundRankup);
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (mProfile) erui::showPicture(mProfile, me.imageFile, mProfile->getScale());

    erui::setText(mMyPercent, cLocaleFormat::percent(g_everyrank.getCurrentPercent(), 1));
    erui::setText(mMyRank, cEveryRanking::getRankText(g_everyrank.getCurrentRank(), false));
    erui::setText(mScore, cStringUtil::getStringFromUInt(me.score));
    erui::setText(mNickSelected, me.nickname);
    // Without an icon for the character, the sprite keeps the frame it got from the layout.
    if (mIcon)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(g_Account.getCurrentCharacter(true), true))
            mIcon->setDisplayFrame(icon);

    m_shown = g_everyrank.getBeforeRank();
    m_target = g_everyrank.getCurrentRank();
    // Integer division gives about twenty ticks for a long run: from 250 to 40 the gap is 210, the
    // step 10, and 21 ticks take about 2.1 seconds. A gap under 20 would give a step of 0 and a
    // counter that stands still, so the step is raised to 1.
    m_step = std::abs(m_shown - m_target) / 20;
    if (m_step == 0) m_step = 1;
    erui::setText(mRank, cStringUtil::getStringFromInt(m_shown));
    if (mIconpet)
        if (const char* pet = cPetData::getMiniPetImage(g_Account.getCurrentPetId())) erui::setFrame(mIconpet, pet);
    // The timer is not stopped when the target is reached; later ticks return early until onExit
    // unschedules it.
    schedule(schedule_selector(cERRankupEffect::updateTime), 0.1f);
    // A layout without its timeline would never end: it counts as ended at once.
    if (!m_animationManager || m_animationManager->getSequenceId(kTimeline) < 0)
        scheduleOnce(schedule_selector(cERRankupEffect::timelineEnded), 0.0f);
}

void cERRankupEffect::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    unschedule(schedule_selector(cERRankupEffect::updateTime));
    unschedule(schedule_selector(cERRankupEffect::timelineEnded));
}

// Works in both directions and clamps to the target, so a gap that is no multiple of the step
// cannot overshoot. With 47 shown, target 40 and step 10, the next value is max(37, 40) = 40.
void cERRankupEffect::updateTime(float) {
    if (m_target < m_shown) m_shown = std::max(m_shown - m_step, m_target);
    else if (m_shown < m_target) m_shown = std::min(m_shown + m_step, m_target);
    else return;
    erui::setText(mRank, cStringUtil::getStringFromInt(m_shown));
}

// Other sequences of the layout may end without closing the popup. The null test has to come first
// because strcmp needs a valid string.
void cERRankupEffect::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, kTimeline) == 0) timelineEnded(0);
}

// Reached from the animation's end or from the one-shot timer set in onEnter. The guard keeps a
// second arrival from sending another request, or from closing the popup while the reply is still
// due.
void cERRankupEffect::timelineEnded(float) {
    if (m_waiting || m_closed) return;
    if (!g_Account.getEveryRankMission().isExist() && !g_everyrank.isRankRewardChange() &&
        !g_everyrank.isPercentRewardChange()) {
        requestMission();
        return;
    }
    onClose();
}

void cERRankupEffect::requestMission() {
    // Set before the call: if the reply came while the request was still being made, setting it
    // afterwards would undo the reset in requestMissionN.
    m_waiting = true;
    cERGetMissionLayer::requestMission(this, callfuncND_selector(cERRankupEffect::requestMissionN));
}

// The popup closes whether or not the reply holds a mission, so a failed request cannot leave it
// on screen. The mission is queued before onClose, so it is already in place when this popup goes.
void cERRankupEffect::requestMissionN(eng::Node*, void* data) {
    m_waiting = false;
    // The mission shows next, before anything else the queue holds.
    if (cERGetMissionLayer* mission = cERGetMissionLayer::takeMission(data))
        if (g_MainmenuLayer) g_MainmenuLayer->storePopupFront(mission);
    onClose();
}

void cERRankupEffect::onClose() {
    if (m_closed) return;
    m_closed = true;
    close(this);
}

eng::SEL_MenuHandler cERRankupEffect::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cERRankupEffect::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

// The strings are the names used in the layout and must match in full, so "mIcon" does not catch
// "mIconpet". A name that is not listed returns false and leaves the members untouched.
bool cERRankupEffect::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mRank") return bindMember(mRank, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile") return bindMember(mProfile, pNode, kSource, fn, kMemberLine);
    if (name == "mNickSelected") return bindMember(mNickSelected, pNode, kSource, fn, kMemberLine);
    if (name == "mMyRank") return bindMember(mMyRank, pNode, kSource, fn, kMemberLine);
    if (name == "mMyPercent") return bindMember(mMyPercent, pNode, kSource, fn, kMemberLine);
    if (name == "mScore") return bindMember(mScore, pNode, kSource, fn, kMemberLine);
    if (name == "mIcon") return bindMember(mIcon, pNode, kSource, fn, kMemberLine);
    if (name == "mIconpet") return bindMember(mIconpet, pNode, kSource, fn, kMemberLine);
    return false;
}

/*
 * Asks the server for a ranking mission, hands the one it grants to the account and shows it in a
 * popup. requestMission sends the player's standing and names the method that gets the reply; that
 * method can pass the raw data to takeMission, which checks it and builds the popup through show.
 * Reading the layout binds the labels, then setValue fills them once. Closing runs from the button
 * through the "exit" animation to its completion callback, and leaving the scene refreshes the
 * main menu's mission state.
 */
#include "Classes/every-ranking/cERGetMissionLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace jr = eng::jsonread;

namespace {
const char* const kSource = "Classes/every-ranking/cERGetMissionLayer";
const int kMemberLine = 110;
const int kTextCoins = 574;
const int kTextRubies = 575;
} // namespace

// Hands out an autoreleased object, so a caller that wants to keep it must attach or retain it.
// When init fails the half-built object is deleted here and the caller gets null.
cERGetMissionLayer* cERGetMissionLayer::create() {
    auto* p = new cERGetMissionLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERGetMissionLayerLoader* cERGetMissionLayerLoader::loader() {
    auto* l = new cERGetMissionLayerLoader();
    l->autorelease();
    return l;
}

bool cERGetMissionLayer::init() { return cPopupLayer::init(); }

cERGetMissionLayer* cERGetMissionLayer::show(eng::Node* owner, const Json::Value& mission) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERGetMissionLayer*>(
        readLayout(kLayout, owner, "cERGetMissionLayer", cERGetMissionLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERGetMissionLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // Must follow readLayout: the labels written here are members that onAssignCCBMemberVariable
    // binds while the layout is read.
    popup->setValue(mission);
    return popup;
}

int cERGetMissionLayer::sentPercentage(float percent) {
    // The request writes its numbers unsigned, so a standing not known yet (-1) would go out as
    // 4294967295; a standing is a share of 0 to 100. NaN fails both tests and becomes 0.
    if (!(percent > 0.0f)) return 0;
    if (percent >= 100.0f) return 100;
    // The cast drops the fraction, so 99.9 goes out as 99 and 0.4 as 0; only a full 100 or more
    // gives 100.
    return static_cast<int>(percent);
}

void cERGetMissionLayer::requestMission(eng::Node* target, eng::SEL_CallFuncND reply) {
    cRequest request("every/mission");
    request.put("percentage", sentPercentage(g_everyrank.getCurrentPercent()));
    request.put("rank", g_everyrank.getCurrentRank());
    request.put("score", static_cast<int>(g_Kakao.getLocalUser().score));
    request.send(target, reply, true, getCurrentMainLayer());
}

cERGetMissionLayer* cERGetMissionLayer::takeMission(void* data) {
    cResponse response(data);
    // A result of 0 means success; any other value ends here, before the account is touched.
    if (response.getSuccess() != 0) return nullptr;
    const Json::Value* mission = jr::object(response.getValue(), "mission");
    if (!mission) return nullptr;
    // The account gets the mission before the popup is built, so it has it even when the layout
    // fails and show returns null.
    g_Account.setEveryRankMission(*mission);
    return show(getCurrentMainLayer(), *mission);
}

cERGetMissionLayer::~cERGetMissionLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mCurrentScore);
    eng::safeRelease(mDestScore);
    eng::safeRelease(mDestScore2);
    eng::safeRelease(mRewardText);
}

void cERGetMissionLayer::setValue(const Json::Value& mission) {
    const std::string dest = cStringUtil::getStringFromUInt(jr::U(mission, "mission_score"));
    erui::setText(mCurrentScore, cStringUtil::getStringFromUInt(g_Kakao.getLocalUser().score));
    erui::setText(mDestScore, dest);
    erui::setText(mDestScore2, dest);
    // The account stores "cash" as a ruby reward and anything else as coins: the popup says
    // the same.
    const int amount = static_cast<int>(jr::U(mission, "amount"));
    // For example, type "cash" with amount 5 formats text 575 with 5, while any other type formats
    // text 574 with the same number.
    const bool rubies = jr::S(mission, "type") == "cash";
    erui::setText(mRewardText, VUMPString::Format(rubies ? kTextRubies : kTextCoins, amount));
}

void cERGetMissionLayer::onEnter() {
    cPopupLayer::onEnter();
    setCaption("title", VUMPString::Get(577));   // "Ranking mission"
    g_SoundLobby.playLobbyEffectSound(0);
}

void cERGetMissionLayer::onExit() {
    cPopupLayer::onExit();
    // The destructor makes the same call, which covers a popup that was built but never entered
    // and so never gets onExit.
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
    if (g_MainmenuLayer) g_MainmenuLayer->refreshMissionNewState();
}

void cERGetMissionLayer::onClose(eng::Ref*, unsigned int) {
    // A press that comes while the popup is already closing is dropped, so neither the click sound
    // nor the exit is started twice.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cERGetMissionLayer::completedAnimationSequenceNamed(const char* name) {
    // Closing waits for the "exit" sequence to end. The null test has to come first because strcmp
    // may not be given a null pointer.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cERGetMissionLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cERGetMissionLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERGetMissionLayer::onClose);
    return nullptr;
}

bool cERGetMissionLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                   eng::Node* pNode) {
    // Only names addressed to this popup are taken; for other targets and unknown names the false
    // return says that nothing was bound.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mCurrentScore") return bindMember(mCurrentScore, pNode, kSource, fn, kMemberLine);
    if (name == "mDestScore") return bindMember(mDestScore, pNode, kSource, fn, kMemberLine);
    if (name == "mDestScore2") return bindMember(mDestScore2, pNode, kSource, fn, kMemberLine);
    if (name == "mRewardText") return bindMember(mRewardText, pNode, kSource, fn, kMemberLine);
    return false;
}

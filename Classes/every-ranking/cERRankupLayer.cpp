/*
 * Shows the reward that belongs to a rank or a percentage, in a popup that the player closes. show
 * builds it and picks one of the two setData overloads, which switch the matching node on and pass
 * the reward row to showReward. After that the animation callbacks drive it: the end of the
 * opening leads to requestMission, and the end of the exit sequence does the actual closing. A
 * mission that comes back is attached to the current main layer, so it does not depend on this
 * popup staying open.
 */
#include "Classes/every-ranking/cERRankupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/every-ranking/cERGetMissionLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/every-ranking/cERRankupLayer";
const int kMemberLine = 130;
const int kSoundAfterRank = 0;   // "E_AFTERRANK"
} // namespace

cERRankupLayer* cERRankupLayer::create() {
    auto* p = new cERRankupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERRankupLayerLoader* cERRankupLayerLoader::loader() {
    auto* l = new cERRankupLayerLoader();
    l->autorelease();
    return l;
}

bool cERRankupLayer::init() { return cPopupLayer::init(); }

cERRankupLayer* cERRankupLayer::show(eng::Node* owner, int rank, float percent, int isRank) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERRankupLayer*>(
        readLayout(kLayout, owner, "cERRankupLayer", cERRankupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERRankupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // The argument's type alone selects the mode: rank is an int and percent a float. Changing
    // either type, or passing a double, would pick the other overload or make the call ambiguous.
    if (isRank != 0) popup->setData(rank);
    else popup->setData(percent);
    return popup;
}

cERRankupLayer::~cERRankupLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::Node* members[] = {mRankNode, mPercentNode, mRank, mPercent, mTitle, mText, mText2};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// The row must point to a cEveryRanking::sReward, as the cast cannot check it; the void pointer
// spares the header that type. A null row leaves the labels as they are, which setData(int) relies
// on.
void cERRankupLayer::showReward(const void* reward) {
    const auto* row = static_cast<const cEveryRanking::sReward*>(reward);
    if (!row) return;
    erui::setText(mTitle, row->title);
    erui::setText(mText, row->text);
    erui::setText(mText2, row->text);
}

// Both nodes are set, not just the wanted one, so the result does not depend on what the layout
// shows at first or on an earlier setData call.
void cERRankupLayer::setData(float percent) {
    erui::show(mPercentNode, true);
    erui::show(mRankNode, false);
    erui::setText(mPercent, cLocaleFormat::decimal(percent, 1));
    showReward(g_everyrank.getRewardFromPercent(percent));
}

void cERRankupLayer::setData(int rank) {
    erui::show(mPercentNode, false);
    erui::show(mRankNode, true);
    erui::setText(mRank, cEveryRanking::getRankText(rank, false));
    // A rank band's reward wins over an event rank's.
    showReward(g_everyrank.getRewardFromEvent(rank));
    // The order matters, because the later call overwrites the earlier one. If a rank has both
    // rows, the band's text stays; if it has only an event row, the null passed here changes
    // nothing and the event's text remains.
    showReward(g_everyrank.getRewardFromRank(rank));
}

void cERRankupLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playLobbyEffectSound(kSoundAfterRank);
}

void cERRankupLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

// Starts the exit sequence; the popup is closed later, when completedAnimationSequenceNamed hears
// that it ended. The guard stands before the sound, so further presses during the exit are silent
// as well.
void cERRankupLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

// The names are those of the layout's sequences. Renaming "exit" there without changing it here
// would keep this callback from closing the popup.
void cERRankupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "exit") == 0) close(this);
    else if (std::strcmp(name, "Default Timeline") == 0) requestMission();
}

// A running mission ends the matter here. Otherwise the popup stays usable while the request is
// under way, as no flag blocks its close button.
void cERRankupLayer::requestMission() {
    if (g_Account.getEveryRankMission().isExist()) return;
    cERGetMissionLayer::requestMission(this, callfuncND_selector(cERRankupLayer::requestMissionN));
}

// A reply without a mission leaves the popup as it is. The mission becomes a child of the main
// layer and not of this popup, so closing the popup does not take it along.
void cERRankupLayer::requestMissionN(eng::Node*, void* data) {
    cERGetMissionLayer* mission = cERGetMissionLayer::takeMission(data);
    if (!mission) return;
    if (eng::Node* main = getCurrentMainLayer()) main->addChild(mission);
}

eng::SEL_MenuHandler cERRankupLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// The macro returns the handler on a match, so the final return is reached just for unknown names.
// A further button needs its own line before it.
eng::SEL_CCControlHandler cERRankupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERRankupLayer::onClose);
    return nullptr;
}

// Called with the names found in the layout. The target test leaves variables meant for another
// object alone, and false reports a name this class does not know.
bool cERRankupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mRankNode") return bindMember(mRankNode, pNode, kSource, fn, kMemberLine);
    if (name == "mPercentNode") return bindMember(mPercentNode, pNode, kSource, fn, kMemberLine);
    if (name == "mRank") return bindMember(mRank, pNode, kSource, fn, kMemberLine);
    if (name == "mPercent") return bindMember(mPercent, pNode, kSource, fn, kMemberLine);
    if (name == "mTitle") return bindMember(mTitle, pNode, kSource, fn, kMemberLine);
    if (name == "mText") return bindMember(mText, pNode, kSource, fn, kMemberLine);
    if (name == "mText2") return bindMember(mText2, pNode, kSource, fn, kMemberLine);
    return false;
}

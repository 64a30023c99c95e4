/*
 * Shows the daily mission and the count of new recommendations, and claims the daily reward.
 * onRefresh draws everything from the account, on entry and again after a paid reward. The reward
 * button sends "getreward", and onRewardN updates the account first and touches the popup only if
 * it is still on screen. todayState decides what is seen: 1 shows the completed mark with the
 * reward node, 2 the mark alone.
 */
#include "Classes/popup/cMissionLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionRecommandPopup.h"
#include "Classes/popup/cRecomTipLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"

#include <climits>

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionLayer";
// The order decides which layout node becomes mComple[0], [1] and [2], and so the order in which
// showCount receives them.
const char* const kMarkNames[3] = {"mComple4", "mComple5", "mComple3"};

// Failure hints hang on the lobby or the current main layer, so they do not depend on this popup
// still being shown when the reply arrives.
eng::Node* hintParent() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}
} // namespace

std::string cMissionLayer::dailyText() {
    const cAccount::sMission& m = g_Account.GetMission();
    // State 2, or a game number below 1, leaves no target to name, so a fixed text is returned.
    if (m.todayState == 2 || m.todayGame < 1) return VUMPString::Get(182);
    // A negative target in the record is no score at all: shown as 0.
    const unsigned target = m.todayTarget > 0 ? static_cast<unsigned>(m.todayTarget) : 0u;
    // Below 10000 the score is written in full; from there text 181 gets whole ten-thousands and
    // the rest is dropped, so 25999 is passed as 2.
    const std::string score =
        target < 10000 ? cStringUtil::getStringFromUInt(target) : VUMPString::Format(181, static_cast<int>(target / 10000));
    return VUMPString::Format(180, cMainmenuLayer::getGameName(m.todayGame), score);
}

cMissionLayer* cMissionLayer::show(eng::Ref* owner) {
    cMissionLayer* popup = build<cMissionLayer>(kLayout, owner, kLoaderName, cMissionLayerBuilderLoader::loader());
    if (!popup) return nullptr;
    requireMembers({popup->mCompleteTag, popup->mReward, popup->mText, popup->mTitle, popup->mCharacterNode,
                    popup->mComple[0], popup->mComple[1], popup->mComple[2], popup->mRecommanCnt},
                   kSource, __LINE__);
    return popup;
}

void cMissionLayer::onEnter() {
    cSequencePopup::onEnter();
    onRefresh();
    // Position and scale are shared with cMissionRecommandPopup; changing them there moves the
    // character here as well.
    showCharacter(kCharacter, mCharacterNode,
                  eng::Point(cMissionRecommandPopup::kCharacterX, cMissionRecommandPopup::kCharacterY),
                  cMissionRecommandPopup::kCharacterScale, "rhythm_default");
}

void cMissionLayer::onRefresh() {
    cMissionRecommandPopup::showCount(g_Account.getRecom().newCount, {mRecommanCnt}, mComple);
    if (mText) mText->setString(dailyText());
    const int state = g_Account.GetMission().todayState;
    if (mCompleteTag) mCompleteTag->setVisible(state == 1 || state == 2);
    if (mReward) mReward->setVisible(state == 1);
    if (g_MainmenuLayer) g_MainmenuLayer->refreshMissionNewState();
}

void cMissionLayer::onOk(eng::Ref*, unsigned int) {
    leave();
    g_SoundLobby.playBtn();
}

void cMissionLayer::onRecomman(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The tip becomes a child of this popup, so it leaves the screen together with it.
    if (cRecomTipLayer* tip = cRecomTipLayer::show(this)) addChild(tip);
}

void cMissionLayer::onReward(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("getreward");
    request.send(this, callfuncND_selector(cMissionLayer::onRewardN), true, this);
}

void cMissionLayer::onRewardN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failure returns before the account is changed, so the reward node stays visible and the
    // claim can be repeated.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), hintParent());
        return;
    }
    const Json::Value& payload = response.getValue();
    const int addcoin = acctjson::IIn(payload, "addcoin", 0, INT_MAX);   // shown: never a negative count
    // Both account calls come before "changecash" is posted, so that its listeners read the
    // updated account.
    g_Account.rewardedTodayMission();
    g_Account.onReciveByMessage(payload);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    // A reply that lands after the popup has left pays the account and shows nothing.
    if (!isRunning()) return;
    if (cGiftCoinLayer* gift = cGiftCoinLayer::show(this, addcoin, VUMPString::Format(183, addcoin))) addChild(gift);
    // Runs after the account calls, so the text and marks show the mission as rewarded.
    onRefresh();
}

bool cMissionLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCompleteTag", eng::Node*, mCompleteTag);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mReward", eng::Node*, mReward);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mText", eng::LabelTTF*, mText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mTitle", eng::LabelTTF*, mTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterNode", eng::Node*, mCharacterNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mRecommanCnt", eng::LabelTTF*, mRecommanCnt);
    // The macro returns from the method on a match, so the loop stops at the mark whose name fits.
    for (int i = 0; i < 3; ++i) CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, kMarkNames[i], eng::Node*, mComple[i]);
    return false;
}

// The strings must match the selector names in the layout; a changed string would leave its button
// without a handler.
eng::SEL_CCControlHandler cMissionLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward", cMissionLayer::onReward);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRecomman", cMissionLayer::onRecomman);
    return nullptr;
}

// The lobby's buttons. The ranking panel, its rows and popups of other screens call the same
// callbacks on g_MainmenuLayer, so a button behaves alike wherever it is pressed. Each opens a
// popup on the main layer, at once or from the reply of its request.
#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cFriendInviteLayer.h"
#include "Classes/popup/cMessageLayer.h"
#include "Classes/popup/cMissionListPopupLayer.h"
#include "Classes/popup/cSettingLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cSleepAwake.h"
#include "Classes/popup/cUserInfoLayer.h"

#include "engine/platform/Log.h"

namespace {
enum { kTabCoin = 0, kTabRuby = 1, kTabHeart = 2 };
}

void cMainmenuLayer::addPopup(eng::Node* popup) {
    if (popup) addChild(popup, 0);
}

// --- the shop and the settings ---

void cMainmenuLayer::onCoinBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    addPopup(cShopLayer::show(this, kTabCoin, g_MainmenuLayer));
}

void cMainmenuLayer::onMilkBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    addPopup(cShopLayer::show(this, kTabRuby, g_MainmenuLayer));
}

void cMainmenuLayer::onBallBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    addPopup(cShopLayer::show(this, kTabHeart, g_MainmenuLayer));
}

void cMainmenuLayer::onShop(eng::Ref*) {
    g_SoundLobby.playBtn();
    addPopup(cShopLayer::show(this, kTabCoin, g_MainmenuLayer));
}

void cMainmenuLayer::onSetting2(eng::Ref* sender, unsigned int) { onSetting(sender); }

void cMainmenuLayer::onSetting(eng::Ref*) {
    g_SoundLobby.playBtn();
    addPopup(cSettingLayer::show(this));
}

void cMainmenuLayer::onMission(eng::Ref*) {
    g_SoundLobby.playBtn();
    addPopup(cMissionListPopupLayer::load(this));
}

// No button leads here: the wake-up event's board is opened only when asked for.
void cMainmenuLayer::openSleepAwakePopup() { addPopup(cSleepAwake::show(this)); }

void cMainmenuLayer::onCharacter(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    addPopup(cCharacterChoiceLayer::show(this, false));
}

// --- the profile ---

void cMainmenuLayer::onMyInfo(eng::Ref*) {
    g_SoundLobby.playBtn();
    cRequest request("friendinfo");
    request.put("fusn", g_Kakao.getLocalUser().userId);
    request.send(this, callfuncND_selector(cMainmenuLayer::onMyInfoN), true);
}

void cMainmenuLayer::onMyInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return replyFailed(result, response.getError());
    addPopup(cUserInfoLayer::show(this, response.getValue()));
}

// --- the inbox ---

void cMainmenuLayer::onMessage(eng::Ref*) {
    g_SoundLobby.playBtn();
    cRequest request("viewmessage");
    request.send(this, callfuncND_selector(cMainmenuLayer::onMessageN), true);
}

// The platform's linking call, as the weekly congratulation's box makes it; this edition's
// facade answers it with nothing.
void cMainmenuLayer::onMapping() {
    g_SoundLobby.playBtn();
    g_Kakao.requestMappingToAccount();
}

void cMainmenuLayer::onMessageN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return replyFailed(result, response.getError());
    cMessageLayer* inbox = cMessageLayer::show(this, response.getValue());
    if (!inbox) return;
    addChild(inbox, 0);
    inbox->SetMainmenuLayer(this);
    g_Account.onClickMessage();
    refreshMessageNewState();
}

// --- friend invitation ---

void cMainmenuLayer::onFriendBtn(eng::Ref*) {
    g_SoundLobby.playBtn();
    onFriendByBtn();
}

void cMainmenuLayer::onFriend(bool wait) {
    if (g_Account.isUpdateInviteList()) {
        cRequest request("invitees");
        request.send(this, callfuncND_selector(cMainmenuLayer::onFriendN), wait);
        return;
    }
    addPopup(cFriendInviteLayer::show(this));
}

void cMainmenuLayer::onFriendN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return replyFailed(result, response.getError());
    g_Account.setInviteList(response.getValue());
    cFriendInviteLayer* invite = cFriendInviteLayer::show(this);
    if (!invite) return;
    g_Account.onClickFriendInvite();
    updateFriendEvent();
    addChild(invite, 0);
}

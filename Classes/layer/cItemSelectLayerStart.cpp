// The item screen's start button and the road to "startgame": the trial character gate, the
// free and sale window gate with its item validation, the lives and coin checks, the request
// and its reply; and the back button.
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/popup/cCharacterExperiencePopupLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cItemData.h"
#include "Classes/games/cGameDataCheck.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
const int kEffectStart = 2;
const int kShopCoins = 0;
const int kShopLives = 2;
// This switches touches for the whole director, not for this layer alone. Whoever turns them off
// needs a reply path that turns them on again, which here is validationSucceeded.
void setTouchDispatch(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }

bool isFreeOrSale(uint32_t changed) {
    return g_freeData.getIsFreeItemCode(static_cast<int>(changed)) || g_freeData.getIsSaleItemCode(static_cast<int>(changed));
}

// The "startgame" request and its reply both ask this, so the trial serial is sent and the trial
// state recorded under the same condition.
bool trialPendingAtStart() { return g_freeData.getIsExperienceUsed() && !g_freeData.getIsExperienceGameStartUsed(); }

// A member that is missing or of another JSON type, such as the number 1, gives `absent`. Callers
// choose it by what silence should mean: true lets a missing "character" pass, false makes a
// missing item flag count as an ended offer.
bool boolMember(const Json::Value& entry, const char* key, bool absent) {
    const Json::Value& v = jr::field(entry, key);
    return v.isBool() ? jr::boolOf(v) : absent;
}
} // namespace

// --- the start button ---

void cItemSelectLayer::onGameStart(eng::Ref*, unsigned int) { onGameStartSelector(); }

// The refusal comes first, so a game that cannot run leaves the checked items and the challenge
// state untouched. Both branches then lead to freeServiceTimeCheck, the trial branch only after
// its request succeeds and its popup, if there is one, closes.
void cItemSelectLayer::onGameStartSelector() {
    g_SoundLobby.playLobbyEffectSound(kEffectStart);
    if (refuseUnstartableGame()) return;
    fillCheckedItems();
    mTogetherStartType = 0;
    g_Challenge.setChallengeGame(false);
    if (!g_freeData.getIsExperienceGameStartUsed() && isfreeCharacterCheck())
        experienceCharacterValidationCheck();
    else
        freeServiceTimeCheck();
}

// Returns true when the start has to stop. The scene is tested before the data, so canStart is
// asked only for a type that has a scene; 0 stands for no refusal.
bool cItemSelectLayer::refuseUnstartableGame() {
    const int type = cMainmenuLayer::getGameType();
    // An unreadable download is not an unreleased game: the two say different things.
    int refusal = 0;
    if (!cMainmenuLayer::hasGameScene(type)) refusal = kTextNoScene;
    else if (!cGameDataCheck::canStart(type)) refusal = kTextUnreadableData;   // it logs the file
    if (refusal == 0) return false;
    if (refusal == kTextNoScene) eng::log("[W] cItemSelectLayer - game type %d has no scene; not started", type);
    const char* text = VUMPString::Get(refusal);
    if (eng::Node* menu = g_MainmenuLayer) cHintLayer::show(menu, text ? text : "");
    return true;
}

// Rebuilt from empty at each press, so items unchecked since the last one do not linger in the
// account. Codes that are not equipment for this game type are skipped here but stay in
// checkItemList.
void cItemSelectLayer::fillCheckedItems() {
    const int type = cMainmenuLayer::getGameType();
    g_Account.clearCheckedItemlist();
    for (uint32_t code : checkItemList)
        if (cItemData::isEquip(type, code)) g_Account.addCheckedItemlist(code);
}

// --- the trial character gate ---

bool cItemSelectLayer::isfreeCharacterCheck() {
    const int code = g_freeData.getExperienceCode();
    if (code == 0) return false;
    // The end second still counts as open: with an end time of 1000 the trial is offered at 1000
    // and refused at 1001.
    if (g_freeData.getExperienceEndTime() < static_cast<uint32_t>(eng::Clock::now())) return false;
    // Owning the character closes the offer, and that is noted in g_freeData at once, so asking
    // this question can change state.
    if (g_Account.isHaveCharacter(static_cast<uint32_t>(code))) {
        g_freeData.setExperienceCharacterBuy();
        return false;
    }
    return true;
}

void cItemSelectLayer::experienceCharacterValidationCheck() {
    // No second press may start a second chain before this reply.
    setTouchDispatch(false);
    cRequest request("experienceValidation");
    request.put("character-serial", g_freeData.getExperienceCode());
    request.send(this, callfuncND_selector(cItemSelectLayer::experienceCharacterCheckN), true, g_MainmenuLayer);
}

// Only the result code is used, not the reply body. Once the popup is up the start waits, and
// onPopupClose carries it on.
void cItemSelectLayer::experienceCharacterCheckN(eng::Node*, void* data) {
    cResponse response(data);
    // Has to run before any return, because it also gives back the touches that the request
    // switched off.
    if (!validationSucceeded(response)) return;
    eng::Node* parent = g_MainmenuLayer;
    cCharacterExperiencePopupLayer* popup = parent ? cCharacterExperiencePopupLayer::show(parent) : nullptr;
    if (!popup) {
        // Without its layout the trial cannot be offered: the round starts as if it was declined.
        freeServiceTimeCheck();
        return;
    }
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cItemSelectLayer::onPopupClose),
                                                        "popupclose", nullptr);
    mExperiencePopup = popup;
    parent->addChild(popup);
}

// The notification name does not say which popup closed, so the sender is compared with the one
// opened here. The null test matters while mExperiencePopup is null, when a null sender would
// otherwise match and start a round.
void cItemSelectLayer::onPopupClose(eng::Ref* object) {
    if (!object || object != mExperiencePopup) return;
    eng::NotificationCenter::getInstance()->removeObserver(this, "popupclose");
    mExperiencePopup = nullptr;
    freeServiceTimeCheck();
}

// --- the free and sale window gate ---

void cItemSelectLayer::freeServiceTimeCheck() {
    if (isfreeServiceTimeCheck())
        onItemgameStartCheck();
    else
        gameStartToServer();
}

// A false answer has a side effect: listed items that are still in the free or sale lists are
// handed to unCheckItem in one call, as changed codes and not as the codes getItemList gave.
bool cItemSelectLayer::isfreeServiceTimeCheck() {
    if (g_freeData.getIsSale_FreeItemEndTimeCheck(0)) return true;
    std::vector<uint32_t> items;
    getItemList(items);
    std::vector<uint32_t> stale;
    for (uint32_t code : items) {
        const uint32_t changed = changeItemCode(code);
        if (isFreeOrSale(changed)) stale.push_back(changed);
    }
    if (!stale.empty()) unCheckItem(stale, 2);
    return false;
}

// Each checked free or sale item becomes a key of its own with the value 1, so a changed code of
// 123 is sent as "123" with 1. Other checked items are left out.
void cItemSelectLayer::onItemgameStartCheck() {
    cRequest request("experienceValidation");
    request.put("character-serial", g_freeData.getExperienceCode());
    for (uint32_t code : checkItemList) {
        const uint32_t changed = changeItemCode(code);
        if (isFreeOrSale(changed)) request.put(std::to_string(changed), 1);
    }
    request.send(this, callfuncND_selector(cItemSelectLayer::onItemgameStartCheckN), true, g_MainmenuLayer);
}

void cItemSelectLayer::onItemgameStartCheckN(eng::Node*, void* data) {
    cResponse response(data);
    if (!validationSucceeded(response)) return;
    if (checkFreeServiceItem(response.getValue())) gameStartToServer();
}

bool cItemSelectLayer::checkFreeServiceItem(const Json::Value& reply) {
    eng::Node* parent = getCurrentMainLayer();
    if (!reply.isObject()) {
        showUnreadableValidation();
        return false;
    }
    if (!boolMember(reply, "character", true)) {
        const char* text = VUMPString::Get(629);
        cPopupOk::show(parent, text ? text : "");
        return false;
    }
    const Json::Value& list = jr::field(reply, "itemEventValidation");
    // The whole array is checked before any entry is used, so one bad entry rejects the reply
    // before an item is unchecked. An empty array is usable and lets the start go on.
    bool usable = list.isArray();
    if (usable)
        for (const Json::Value& entry : list)
            if (!entry.isObject() || !(jr::field(entry, "itemCode").isInt() || jr::field(entry, "itemCode").isUInt())) usable = false;
    if (!usable) {
        // A reply that does not say which items are still free or on sale cannot let the round
        // start with them, nor may the start end without a word.
        eng::log("[W] cItemSelectLayer - experienceValidation reply without a usable itemEventValidation");
        showUnreadableValidation();
        return false;
    }
    int kind = 3;
    std::vector<uint32_t> collected;
    for (const Json::Value& entry : list) {
        const auto code = static_cast<uint32_t>(jr::int64Of(jr::field(entry, "itemCode")));
        // An offer counts as ended only if the reply does not confirm it and the local data still
        // lists the code. Codes in neither the free nor the sale list are passed over.
        if (!boolMember(entry, "isEventFreeItem", false) && g_freeData.getIsFreeItemCode(static_cast<int>(code))) {
            kind = kind == 1 ? 2 : 0;
            collected.push_back(code);
        }
        if (!boolMember(entry, "isEventEnableItem", false) && g_freeData.getIsSaleItemCode(static_cast<int>(code))) {
            kind = kind == 0 ? 2 : 1;
            collected.push_back(code);
        }
    }
    // With no ended offer the start continues. Otherwise this press ends without a "startgame"
    // request, and the player has to press again.
    if (collected.empty()) return true;
    unCheckItem(collected, kind);
    return false;
}

// --- "startgame" ---

bool cItemSelectLayer::gameStartToServer() {
    eng::Node* menu = g_MainmenuLayer;
    // Lives are tested before coins, so a player short of both sees the life offer. Either refusal
    // returns before a request is built.
    if (!g_Account.isRemainLife()) {
        const char* text = VUMPString::Get(44);
        cPopupOkCancel::show(menu, this, callfunc_selector(cItemSelectLayer::onBuyLife), nullptr, nullptr,
                             text ? text : "");
        return false;
    }
    // A balance of 0 still starts; only a negative one is refused.
    const int coins = g_MainmenuLayer ? g_MainmenuLayer->getCoin() : getCoin();
    if (coins < 0) {
        const char* text = VUMPString::Get(66);
        cPopupOkCancel::show(menu, this, callfunc_selector(cItemSelectLayer::onBuyCoin), nullptr, nullptr,
                             text ? text : "");
        return false;
    }

    const int type = cMainmenuLayer::getGameType();
    cRequest request("startgame");
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.put("game", type);
    if (g_Account.isGameStartRetry()) request.put("again", 1);
    // mTogetherStartType picks the key that carries the friend: 1 gives "cusn", 2 gives "fusn".
    // The start button resets it to 0, so its starts send neither, even when this game has a
    // challenger.
    if (const sChallenger* challenger = g_Challenge.getChallengeInfo(type)) {
        if (mTogetherStartType == 1) request.put("cusn", challenger->friendId);
        if (mTogetherStartType == 2) request.put("fusn", challenger->friendId);
    }

    const uint32_t gameItem = cItemData::getGameItem(type);
    for (uint32_t code : checkItemList) {
        if (cItemData::isEquip(type, code)) {
            // The game's own item travels under the common code 400, with its real code beside it:
            // a game item of 412 sends item 400 and exitem 412. Its free entry is therefore erased
            // under 400 as well, and `continue` skips the general handling below.
            if (code == gameItem) {
                request.put("item", 400);
                request.put("exitem", static_cast<int>(code));
                g_freeData.EraseFreeItemCode(400);
                continue;
            }
            g_freeData.EraseFreeItemCode(static_cast<int>(code));
            request.put("item", static_cast<int>(code));
        }
        if (code > 400) request.put("item", 400);
    }
    if (trialPendingAtStart()) request.put("character-serial", g_freeData.getExperienceCode());

    // Cleared after "again" has been written and before the send, so the mark covers one request;
    // a lost answer sets it anew.
    g_Account.setGameStartRetry(false);
    request.send(this, callfuncND_selector(cItemSelectLayer::onGameStartN), true, g_MainmenuLayer);
    return true;
}

void cItemSelectLayer::onGameStartN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == 0) {
        const Json::Value& reply = response.getValue();
        // The trial is recorded only once the server has accepted the start. After a failure it
        // stays pending, and the next start sends the serial again.
        if (trialPendingAtStart()) {
            g_Account.setFreeExperienceCharacter(static_cast<uint32_t>(g_freeData.getExperienceCode()));
            g_freeData.setExperienceUsedGameStart(true);
            g_freeData.setExperienceUsing(true);
            // A reply that is not an object, or a key that is not text, gives an empty serial and
            // does not stop the round.
            const Json::Value& key = reply.isObject() ? jr::field(reply, "experience-randomKey") : Json::Value::nullSingleton();
            g_freeData.setExperienceSerial(key.isString() ? jr::textOf(key) : std::string());
        }
        for (int i = 0; i < 2; ++i)
            if (g_Account.getMagic(i) != 0) g_Account.addCheckedItemlist(g_Account.getMagic(i));
        g_Account.onGameStart(reply);
        g_GameScoreRank.setRankData(reply);
        if (g_MainmenuLayer) g_MainmenuLayer->replaceGameScene(false);
        return;
    }
    if (result == 11 || result == 13) {
        // The challenge is no longer valid: dropped before the panel redraws, so the next start
        // does not carry it again.
        g_Challenge.clearChallenge(cMainmenuLayer::getGameType());
        eng::NotificationCenter::getInstance()->postNotification("challengerefresh");
    }
    // The start went out and no readable answer came: it may have opened the round, so the next
    // start says it is a repeat.
    if (cResponse::isLost(result)) g_Account.setGameStartRetry(true);
    showFailure(result, response.getError());
}

// Serves both validation replies. Touches come back before the result is looked at, so a failure
// cannot leave the screen dead.
bool cItemSelectLayer::validationSucceeded(cResponse& response) {
    setTouchDispatch(true);
    const int result = response.getSuccess();
    if (result == 0) return true;
    if (cResponse::isLost(result)) {
        // Nothing said whether the items may go with the round: the network box, and Start
        // can be pressed again.
        showUnreadableValidation();
        return false;
    }
    showFailure(result, response.getError(), g_MainmenuLayer);
    return false;
}

void cItemSelectLayer::showUnreadableValidation() {
    if (eng::Node* parent = getCurrentMainLayer()) cPopupOk::show(parent, cResponse::lostText());
}

eng::Node* cItemSelectLayer::menuParent() const {
    return mMainmenuLayer ? static_cast<eng::Node*>(mMainmenuLayer) : static_cast<eng::Node*>(g_MainmenuLayer);
}

bool cItemSelectLayer::succeeded(cResponse& response) { return succeeded(response, g_MainmenuLayer); }

bool cItemSelectLayer::succeeded(cResponse& response, eng::Node* parent) {
    const int result = response.getSuccess();
    if (result == 0) return true;
    showFailure(result, response.getError(), parent);
    return false;
}

void cItemSelectLayer::showFailure(int result, const std::string& error) {
    showFailure(result, error, g_MainmenuLayer);
}

// Results 99 and 98 are session ends and go to the resume delegate, even when there is no parent
// node. Without a delegate they fall through to the ordinary hint.
void cItemSelectLayer::showFailure(int result, const std::string& error, eng::Node* parent) {
    if (result == 99 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpired();
        return;
    }
    if (result == 98 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpiredByAnotherDevice();
        return;
    }
    if (parent)
        if (cHintLayer* hint = cHintLayer::show(parent, error, 1)) hint->setResponseResult(result);
}

// --- the back button and the shops ---

void cItemSelectLayer::onBack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mMainmenuLayer) mMainmenuLayer->setMode(1);
}

void cItemSelectLayer::onBuyLife() { openShop(kShopLives); }

void cItemSelectLayer::onBuyCoin() {
    g_SoundLobby.playBtn();
    openShop(kShopCoins);
}

// The shop still has to be added to the menu after show returns it; a null result opens nothing.
void cItemSelectLayer::openShop(int tab) {
    if (!g_MainmenuLayer) return;
    if (cShopLayer* shop = cShopLayer::show(g_MainmenuLayer, tab, g_MainmenuLayer)) g_MainmenuLayer->addChild(shop);
}

/*
 * Offers the trial character for sale and, once it is bought, selects it. isDueAtEntry decides
 * whether the offer is due, and onEnter marks it as shown and fills in prices and figure. onExtend
 * either asks about opening the shop or sends "buy"; onBuyN books the reply, sends "selectchar"
 * and shows a message whose button closes the popup, while onUseN books the selection. Price,
 * character code and trial serial are read from g_freeData when needed, so the popup keeps no copy
 * of them.
 */
#include "Classes/popup/cCharacterExperienceBuyPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/notification/NotificationCenter.h"

namespace {

// Text ids: the two shortage questions of onExtend and the message of onBuyN, which takes the
// character's name.
enum {
    kTextNoRubies = 34,
    kTextNoCoins = 66,
    kTextJoined = 375,
};
// The trial's price currency (cFreeServiceData::sPriceType::kind).
enum { kCoins = 0, kRubies = 1 };

} // namespace

cCharacterExperienceBuyPopupLayer* cCharacterExperienceBuyPopupLayer::create() {
    auto* p = new cCharacterExperienceBuyPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCharacterExperienceBuyPopupLayerLoader* cCharacterExperienceBuyPopupLayerLoader::loader() {
    auto* l = new cCharacterExperienceBuyPopupLayerLoader();
    l->autorelease();
    return l;
}

cCharacterExperienceBuyPopupLayer* cCharacterExperienceBuyPopupLayer::show(eng::Node* parent) {
    return build<cCharacterExperienceBuyPopupLayer, cCharacterExperienceBuyPopupLayerLoader>(kLayout, parent);
}

// With the service on, a trial round ended and the popup not yet shown, a null offer gives true. A
// server offer with the same character gives false while it is visible, and true again once its
// seq is hidden for today or for good.
bool cCharacterExperienceBuyPopupLayer::isDueAtEntry(const cAccount::sSpecialPurchase* offer) {
    if (!g_Config.getIsFreeService()) return false;
    if (!g_freeData.getIsExperienceGameEndPlay() || g_freeData.getExperiencePopupState()) return false;
    // The server's offer of the same character is shown in its place.
    return !(offer && offer->hasCharacters(g_freeData.getExperienceCode()) && !g_Setting.isTodayHide(offer->seq) &&
             !g_Setting.isHidePurchaseSeq(offer->seq));
}

void cCharacterExperienceBuyPopupLayer::onEnter() {
    cPopupLayer::onEnter();
    // The mark is set on entering, not on buying, so isDueAtEntry turns false even if the player
    // just closes the popup.
    g_freeData.setExperiencePopupState(true);
    const cFreeServiceData::sPriceType price = g_freeData.getPrice();
    if (eng::Node* coins = findTag(kTagCoinPrices)) coins->setVisible(price.kind == kCoins);
    if (eng::Node* rubies = findTag(kTagRubyPrices)) rubies->setVisible(price.kind == kRubies);
    // Both currencies get their numbers, including the group hidden above, so no label depends on
    // which one is visible. Coins use tags 101 (original) and 102 (sale), rubies 201 and 202.
    for (int currency : {kCoins, kRubies}) {
        setTagText(priceTag(currency, false), std::to_string(price.original));
        setTagText(priceTag(currency, true), std::to_string(price.sale));
    }
    fillCharacter();
}

// --- buttons ----------------------------------------------------------------------------

void cCharacterExperienceBuyPopupLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    runExit();
}

void cCharacterExperienceBuyPopupLayer::onExtend(eng::Ref*, unsigned int) {
    // Input goes off before anything is sent, so a second tap cannot start a second purchase. Both
    // ways out restore it: the shortage branch below and onBuyN.
    setTouchDispatch(false);
    const cFreeServiceData::sPriceType price = g_freeData.getPrice();
    // The sale price is signed but is compared with the balances as unsigned. Without the clamp a
    // price of -1 would become a huge number and every balance would look short; as 0 it is never
    // short.
    const unsigned sale = price.sale > 0 ? static_cast<unsigned>(price.sale) : 0;
    const bool rubiesShort = price.kind == kRubies && g_Account.getMilk() < sale;
    const bool coinsShort = price.kind == kCoins && g_Account.getCoin() < sale;
    if (rubiesShort || coinsShort) {
        // The ruby question is placed on the main menu layer, the coin question on the current
        // main layer.
        eng::Node* parent = rubiesShort ? static_cast<eng::Node*>(g_MainmenuLayer) : getCurrentMainLayer();
        cPopupOkCancel::show(parent, this, callfunc_selector(cCharacterExperienceBuyPopupLayer::onShopOpen), nullptr,
                             nullptr, VUMPString::Get(rubiesShort ? kTextNoRubies : kTextNoCoins));
        // No request is under way on this path, so input returns at once and the question can be
        // answered.
        setTouchDispatch(true);
        return;
    }
    cRequest request("buy");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "buy"
    // "howmuch" carries the character code, and the serial under "experience" ties the purchase to
    // the trial.
    request.put("howmuch", g_freeData.getExperienceCode());
    request.put("what", "character");
    request.put("experience", g_freeData.getExperienceSerial());
    request.send(this, callfuncND_selector(cCharacterExperienceBuyPopupLayer::onBuyN), true, g_MainmenuLayer);
}

// The price is read again when the question is answered, so the tab follows the currency at that
// moment. A currency other than rubies opens the coin tab.
void cCharacterExperienceBuyPopupLayer::onShopOpen() {
    cShopLayer::openOn(g_MainmenuLayer, g_freeData.getPrice().kind == kRubies ? cShopLayer::kTabMilk
                                                                              : cShopLayer::kTabCoin);
}

// --- replies ----------------------------------------------------------------------------

void cCharacterExperienceBuyPopupLayer::onBuyN(eng::Node*, void* data) {
    // Input comes back before the result is looked at, so the failure return below cannot leave it
    // off.
    setTouchDispatch(true);
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
    const Json::Value& detail = response.getValue();
    // Booked before "changecash" is posted, so listeners are told after the account has taken the
    // reply.
    g_Account.onCharacterBuy(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    // The code comes from the reply, with 0 as its fallback, and serves both the selection request
    // and the name in the message.
    const int code = static_cast<int>(acctjson::I(detail, "itemcode", 0));
    cRequest request("selectchar");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "selectchar"
    request.put("itemcode", code);
    request.send(this, callfuncND_selector(cCharacterExperienceBuyPopupLayer::onUseN), true, g_MainmenuLayer);
    // The message does not wait for the "selectchar" reply. Its button calls BuyClose, which
    // starts the exit of this popup.
    cPopupOk::show(this, VUMPString::Format(kTextJoined, g_itemdata.getName(static_cast<uint32_t>(code))), this,
                   callfunc_selector(cCharacterExperienceBuyPopupLayer::BuyClose));
}

void cCharacterExperienceBuyPopupLayer::onUseN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failure here concerns the selection alone; the purchase was already booked in onBuyN.
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer);
    g_Account.onSelectCharacter(response.getValue());
    eng::NotificationCenter::getInstance()->postNotification("changecharacter", this);
}

eng::SEL_CCControlHandler cCharacterExperienceBuyPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                          const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onExtend", cCharacterExperienceBuyPopupLayer::onExtend);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCharacterExperienceBuyPopupLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeHelp", cCharacterExperienceBuyPopupLayer::onChangeHelp);
    return nullptr;
}

/*
 * Builds the purchase page of one character from its scene file, compares the price with the
 * balance and sends the purchase. show() reads the layout, keeps the animation manager and binds
 * card and code through SetItem; the buttons then work on that shared pair. A purchase runs from
 * onBuyItem through a confirmation to onBuyOk, and its reply arrives in onBuyN, which updates the
 * account before the card and then closes. Closing goes through the "exit" sequence, whose end
 * calls close().
 */
#include "Classes/popup/cCharacterChoicePurchaseLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cCharacterChoiceCell.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

namespace {

// Text ids for the questions of onBuyItem; the last one is formatted with the character's name.
enum {
    kTextNoRubies = 34,
    kTextNoCoins = 66,
    kTextAskBuy = 89,
};
// The currency index of cItemData::getPrice.
enum { kPaidWon = 0, kPaidRubies = 1, kPaidCoins = 2 };

} // namespace

// The page is returned autoreleased, so a caller that wants to keep it must add it to a parent or
// retain it. When init() fails nobody else owns it yet, hence the plain delete.
cCharacterChoicePurchaseLayer* cCharacterChoicePurchaseLayer::create() {
    auto* p = new cCharacterChoicePurchaseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCharacterChoicePurchaseLayerLoader* cCharacterChoicePurchaseLayerLoader::loader() {
    auto* l = new cCharacterChoicePurchaseLayerLoader();
    l->autorelease();
    return l;
}

// Covers a page that was built but never entered, for which onExit does not run. After a normal
// exit forgetCard() finds a null card and does nothing.
cCharacterChoicePurchaseLayer::~cCharacterChoicePurchaseLayer() {
    forgetCard();
    dropAnimationManager(m_animationManager, this);
}

std::string cCharacterChoicePurchaseLayer::layoutFor(uint32_t characterCode) {
    // The longest result is 22 characters, ten digits and ".ccbi", 37 in all plus the terminator,
    // so 48 bytes hold any code. Code 7 gives "007", while 1234 keeps its four digits.
    char file[48];
    std::snprintf(file, sizeof file, "lb_ccb/shop_character_%03u.ccbi", characterCode);
    return file;
}

cCharacterChoicePurchaseLayer* cCharacterChoicePurchaseLayer::show(eng::Node* parent, cCharacterChoiceCell* card,
                                                                   uint32_t characterCode) {
    const std::string file = layoutFor(characterCode);
    eng::CCBAnimationManager* manager = nullptr;
    // The cast also turns a root node of another class into null, so a wrong layout ends in the
    // same warning as one that gives nothing.
    auto* popup = dynamic_cast<cCharacterChoicePurchaseLayer*>(readLayout(
        file, parent, "cCharacterChoicePurchaseLayer", cCharacterChoicePurchaseLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCharacterChoicePurchaseLayer - %s does not give the page", file.c_str());
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->SetItem(card, characterCode);
    return popup;
}

void cCharacterChoicePurchaseLayer::SetItem(cCharacterChoiceCell* card, uint32_t characterCode) {
    // Retain comes before forgetCard(): if the same card is bound again and the page holds its
    // last reference, releasing first would free it. A null card is allowed and leaves the page
    // without one.
    if (card) card->retain();
    forgetCard();
    m_card = card;
    m_code = characterCode;
}

// Clearing the pointer lets SetItem, onExit and the destructor all call this while the reference
// is given back once.
void cCharacterChoicePurchaseLayer::forgetCard() {
    if (m_card) m_card->release();
    m_card = nullptr;
}

void cCharacterChoicePurchaseLayer::onExit() {
    forgetCard();
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
    // Input is switched on here, after the base class has left, so it returns whichever way the
    // page went away.
    setTouchDispatch(true);
}

// --- buttons ----------------------------------------------------------------------------

void cCharacterChoicePurchaseLayer::onBuyItem(eng::Ref*, unsigned int) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    int currency = 0;
    // getPrice returns the amount and writes the currency through its second argument. Neither
    // balance test applies to kPaidWon, so such a price goes straight to the confirmation. The
    // tests are strict: at 500 coins a balance of 499 leads to the shop question and 500 passes.
    const uint32_t price = g_itemdata.getPrice(m_code, currency);
    if (currency == kPaidCoins && g_Account.getCoin() < price) {
        cPopupOkCancel::show(main, this, callfunc_selector(cCharacterChoicePurchaseLayer::onCoinShopOk), nullptr,
                             nullptr, VUMPString::Get(kTextNoCoins));
        return;
    }
    if (currency == kPaidRubies && g_Account.getMilk() < price) {
        cPopupOkCancel::show(main, this, callfunc_selector(cCharacterChoicePurchaseLayer::onMilkShopOk), nullptr,
                             nullptr, VUMPString::Get(kTextNoRubies));
        return;
    }
    const std::string name = g_itemdata.getName(m_code);
    cPopupOkCancel::show(main, this, callfunc_selector(cCharacterChoicePurchaseLayer::onBuyOk), nullptr, nullptr,
                         VUMPString::Format(kTextAskBuy, name));
}

void cCharacterChoicePurchaseLayer::onCoinShopOk() { cShopLayer::openOn(getCurrentMainLayer(), cShopLayer::kTabCoin); }

void cCharacterChoicePurchaseLayer::onMilkShopOk() { cShopLayer::openOn(getCurrentMainLayer(), cShopLayer::kTabMilk); }

void cCharacterChoicePurchaseLayer::onHelp(eng::Ref*, unsigned int) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    // The preview becomes a child of the main layer, not of this page; a null preview adds
    // nothing.
    if (cEventPurchaseCostumeLayer* preview = cEventPurchaseCostumeLayer::showCharacter(this, m_code))
        main->addChild(preview);
}

void cCharacterChoicePurchaseLayer::onOk(eng::Ref*, unsigned int) { onClose(); }

void cCharacterChoicePurchaseLayer::onClose() { closeThroughExit(m_animationManager, m_closing); }

void cCharacterChoicePurchaseLayer::completedAnimationSequenceNamed(const char* name) {
    // Ends of other sequences are ignored, since closing on them would remove the page while it is
    // in use.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// --- buying -----------------------------------------------------------------------------

void cCharacterChoicePurchaseLayer::onBuyOk() {
    cRequest request("buy");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "buy"
    request.put("what", "character");
    // "howmuch" carries the character code here, not an amount or a price.
    request.put("howmuch", static_cast<int>(m_code));
    request.send(this, callfuncND_selector(cCharacterChoicePurchaseLayer::onBuyN), true, getCurrentMainLayer());
}

void cCharacterChoicePurchaseLayer::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failed purchase leaves account, card and page as they were, so the player can try again
    // from the open page.
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
    // The account takes the reply first, so the card and the "changecash" listeners run after the
    // purchase is recorded.
    g_Account.onCharacterBuy(response.getValue());
    // The card may be let go inside; keep it until the page is done with it.
    cCharacterChoiceCell* card = m_card;
    if (card) {
        // The local pointer with its own reference stays usable even if the page exits meanwhile
        // and forgetCard() clears m_card.
        card->retain();
        card->onUpdate(m_code);
    }
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    if (card) {
        card->onUse();
        card->release();
    }
    onClose();
}

eng::SEL_CCControlHandler cCharacterChoicePurchaseLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                      const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyItem", cCharacterChoicePurchaseLayer::onBuyItem);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHelp", cCharacterChoicePurchaseLayer::onHelp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCharacterChoicePurchaseLayer::onOk);
    return nullptr;
}

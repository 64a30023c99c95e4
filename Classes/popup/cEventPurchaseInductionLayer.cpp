/*
 * Picks a purchase offer by event type, shows it and carries out the purchase. offerLayout fills
 * up to two slots from the built-in table or from the server's offer, show copies them into the
 * popup, and a button selects the slot that the later callbacks read through getSelectedItem.
 * Store products go through g_Purchase and a confirmation, while coins and rubies go through a
 * "buy" request; both replies arrive in onBuyN, where m_confirming tells them apart. A granted
 * character is then selected with a second request. Offers tied to a gacha open the machine popup
 * instead.
 */
#include "Classes/popup/cEventPurchaseInductionLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/gacha-shop/cGachaShopLayer.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/label/LabelProtocol.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>
#include <cstring>

namespace {

// Handed to the binding helpers together with a function name and a number, as the place an assert
// message refers to.
const char* const kSource = "jni/../../Classes/popup/cEventPurchaseInductionLayer.cpp";
const char* const kClassName = "cEventPurchaseInductionLayer";
const int kEffectBuy = 10;   // "E_BUY"

// Text entries.
enum {
    kTextPurchaseCancelled = 49,
    kTextNoCoins = 66,
    kTextBuyPackage = 89,
    kTextMilkAndCoin = 207,
    kTextCloseOffer = 210,
    kTextCharacterAndCoins = 226,
    kTextOwned = 227,
    kTextBuyBells = 332,
    kTextMilkPrice = 340,
    kTextNoMilk = 352,
    kTextCoinPrice = 374,
    kTextCharacter = 375,
    kTextMilkAdded = 394,
    kTextDiscountPack = 395,
    kTextGachaClosed = 586,
};

// One row of the built-in offer table: shown when `when` holds for the account.
struct sBuiltIn {
    // Several rows may share a type; their conditions then decide between them.
    int type;
    // The offer may be null, so a condition that reads it has to test it first, as everPurchased
    // does.
    bool (*when)(const cAccount::sSpecialPurchase* offer);
    const char* file;
    // Each slot lists event type, product, character code and amount. An empty second slot means
    // that the offer has a single product.
    cEventPurchaseInductionLayer::sItem slots[2];
};

bool lacks(unsigned code) { return !g_Account.isHaveCharacter(code); }
// Without an offer this is false, so type 8 then falls to its second row, which asks only that
// character 15 is missing.
bool everPurchased(const cAccount::sSpecialPurchase* offer) { return offer && offer->everPurchased; }

// The rows in the order they are tried; the first row of the type that holds wins.
const sBuiltIn kBuiltIn[] = {
    {1, [](const cAccount::sSpecialPurchase*) { return lacks(15); }, "event_ccb/event_whiteday.ccbi",
     {{1, "cheese_event_package", 15, 0}, {}}},
    {2, [](const cAccount::sSpecialPurchase*) { return lacks(1) && !g_Account.getSpecialPackagePurchased(); },
     "event_ccb/event_chance3.ccbi", {{2, "as_event_package", 2, 0}, {}}},
    {2, [](const cAccount::sSpecialPurchase*) { return true; }, "event_ccb/event_chance4.ccbi",
     {{3, "event2_bell_750", 0, 0}, {}}},
    {4, [](const cAccount::sSpecialPurchase*) { return lacks(16); }, "event_ccb/event_june_conan.ccbi",
     {{4, "conan_event_package", 16, 0}, {}}},
    {5, [](const cAccount::sSpecialPurchase*) { return (lacks(18) || lacks(17)) && !lacks(18); },
     "event_ccb/event_summer3.ccbi", {{5, "coin", 17, 0}, {}}},
    {5, [](const cAccount::sSpecialPurchase*) { return lacks(18); }, "event_ccb/event_summer2.ccbi",
     {{5, "summer_event_package", 18, 0}, {5, "coin", 17, 0}}},
    {6, [](const cAccount::sSpecialPurchase*) { return true; }, "event_ccb/event_chance.ccbi",
     {{6, "discount_bell_55", 0, 55}, {6, "discount_bell_120", 0, 120}}},
    {7, [](const cAccount::sSpecialPurchase*) { return true; }, "event_ccb/event_chance2.ccbi",
     {{7, "discount_bell_400", 0, 400}, {7, "discount_bell_750", 0, 750}}},
    {8, [](const cAccount::sSpecialPurchase* o) { return everPurchased(o) && lacks(19) && lacks(20); },
     "event_ccb/event_rui_mari.ccbi", {{8, "louie_event_package", 19, 0}, {8, "marie_event_package", 20, 0}}},
    {8, [](const cAccount::sSpecialPurchase* o) { return !everPurchased(o) && lacks(15); },
     "event_ccb/event_cheese.ccbi", {{8, "cheese_event_discount", 15, 0}, {}}},
    {10, [](const cAccount::sSpecialPurchase*) { return lacks(21); }, "event_ccb/event_oz.ccbi",
     {{10, "milk", 21, 0}, {}}},
};

// The product a character is sold for: its store product, else coins, else rubies; "" none.
std::string productFor(const cItemData::sItem& item) {
    // The order is the priority: a store product hides both prices, and a coin price hides a ruby
    // price. With no store product, 0 coins and 30 rubies the result is "milk". The words "coin"
    // and "milk" are compared again in onBuyItem, onBuyN and IsVaildSku, so they must stay the
    // same everywhere.
    if (!item.getSku().empty()) return item.getSku();
    if (item.getPriceCoin() != 0) return "coin";
    if (item.getPriceMilk() != 0) return "milk";
    return std::string();
}

} // namespace

// --- construction -----------------------------------------------------------------------

cEventPurchaseInductionLayer* cEventPurchaseInductionLayer::create() {
    auto* p = new cEventPurchaseInductionLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cJuliPurchaseInductionLayerLoader* cJuliPurchaseInductionLayerLoader::loader() {
    auto* l = new cJuliPurchaseInductionLayerLoader();
    l->autorelease();
    return l;
}

bool cEventPurchaseInductionLayer::init() { return cPopupLayer::init(); }

cEventPurchaseInductionLayer::~cEventPurchaseInductionLayer() {
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
    // Each model is unloaded before its anchor is released, because it was loaded under that node.
    // The releases match the references taken when the layout's members were bound.
    for (int i = 0; i < 2; ++i) {
        unloadCharacter(i);
        if (m_characterNode[i]) m_characterNode[i]->release();
    }
    if (m_salePeriod) m_salePeriod->release();
    if (m_salePeriodOutline) m_salePeriodOutline->release();
    if (m_agree) m_agree->release();
}

cEventPurchaseInductionLayer* cEventPurchaseInductionLayer::show(eng::Node* parent, eEVENTTYPE type, int sequence,
                                                                 const cAccount::sSpecialPurchase* offer) {
    sOfferLayout layout;
    if (!offerLayout(type, offer, layout)) return nullptr;
    // Server offers are shown only when their layout is found in the store folder. The built-in
    // types skip this test.
    if (type >= kFirstServerType && !localizedFileExists(layout.file)) return nullptr;
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cEventPurchaseInductionLayer*>(
        readLayout(layout.file, parent, kClassName, cJuliPurchaseInductionLayerLoader::loader(), &manager));
    // Leaving here comes before types 6 and 7 are entered as hidden, so a layout that fails to
    // load does not use up the offer.
    if (!popup) {
        eng::log("[W] cEventPurchaseInductionLayer - %s does not give the offer", layout.file.c_str());
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // The slots must be filled before the caller adds the popup to a scene, since onEnter loads
    // the characters from them. The same holds for m_sequence, which onEnter reads for the agree
    // mark.
    for (int i = 0; i < 2; ++i) {
        const sItem& s = layout.slots[i];
        if (!s.isEmpty()) popup->setItemData(i, s.eventType, s.characterCode, s.productId, s.amount);
    }
    popup->SetGachaEventType(layout.gachaEventType);
    // The discounted packs are offered once; a bought pack of type 6 brings its offer back.
    if (type == 6 || type == 7) g_Setting.addHidePurchaseSeq(sequence);
    // Only server offers set writesPeriod. The labels were bound while the layout was read, so
    // they can be written now.
    if (layout.writesPeriod && offer) popup->setPeriod(*offer);
    popup->m_sequence = sequence;
    return popup;
}

// --- offer table ------------------------------------------------------------------------

bool cEventPurchaseInductionLayer::offerLayout(eEVENTTYPE type, const cAccount::sSpecialPurchase* offer,
                                               sOfferLayout& out) {
    // The result is reset first so that slots from an earlier call cannot survive in a reused
    // object.
    out = sOfferLayout();
    if (type < kFirstServerType) {
        for (const sBuiltIn& row : kBuiltIn) {
            // For type 5, an account that lacks 17 but owns 18 gets the first row; one that lacks
            // 18 gets the second, with both slots; one that owns both matches no row and gets no
            // offer. A row whose condition is always true, like the second of type 2, has to come
            // after the narrower ones.
            if (row.type != type || !row.when(offer)) continue;
            out.file = row.file;
            out.slots[0] = row.slots[0];
            out.slots[1] = row.slots[1];
            return true;
        }
        return false;
    }
    // A server type needs its offer record, and an offer whose hasCharacters is true yields no
    // layout.
    if (!offer || offer->hasCharacters()) return false;
    if (!offer->file.empty()) {
        out.file = offer->file;
    } else {
        char file[48];
        // Used when the offer names no file. A type of 30 would give "event_ccb/event_30.ccbi",
        // and even the longest int needs only 33 of the 48 bytes.
        std::snprintf(file, sizeof file, "event_ccb/event_%d.ccbi", type);
        out.file = file;
    }
    // The name can come from the offer record, so it passes the same check as the preview scenes
    // before it is used to build a path.
    if (!cEventPurchaseCostumeLayer::isSafeSceneName(out.file)) {
        eng::log("[W] cEventPurchaseInductionLayer - refused scene name \"%s\"", out.file.c_str());
        return false;
    }
    const cItemData::sEvent* event = g_itemdata.getEvent(type);
    // Each pass writes slot 0 and the second slot stays empty, so with several usable characters
    // the last one in the list is offered.
    for (int code : offer->getPurchaseCharacter()) {
        const unsigned c = static_cast<unsigned>(code);
        if (const cItemData::sItem* item = g_itemdata.get(c)) {
            const std::string product = productFor(*item);
            // A character without a store product or a price leaves the slot as it was.
            if (!product.empty()) out.slots[0] = sItem{type, product, c, 0};
        }
        // A gacha type takes the place of the product chosen above and needs no catalogue record
        // for the character. From then on productId holds the gacha type, and gachaEventType lets
        // requestGachaInfoN find the event again.
        if (event && !event->gachatype.empty()) {
            out.gachaEventType = type;
            out.slots[0] = sItem{type, event->gachatype, c, 0};
        }
    }
    out.writesPeriod = true;
    return true;
}

bool cEventPurchaseInductionLayer::localizedFileExists(const std::string& name) {
    const std::string& root = cFileUtil::GetStorePath();
    // An unset store path or a refused name counts as a missing file, so show drops the offer.
    if (root.empty() || !cEventPurchaseCostumeLayer::isSafeSceneName(name)) return false;
    // The three parts are joined without adding separators, so the root and the folder have to
    // bring their own slashes.
    return eng::FileUtils::getInstance()->isFileExist(root + g_Config.getLocalizeFolder() + name);
}

bool cEventPurchaseInductionLayer::IsVaildSku(const std::string& productId) {
    // Separates store products from the two account currencies: "discount_bell_55" passes, "coin"
    // and "milk" do not. onBuyN uses it to decide what may be consumed.
    return !productId.empty() && productId != "coin" && productId != "milk";
}

std::string cEventPurchaseInductionLayer::periodText(const cAccount::sSpecialPurchase& offer) {
    return cAttendenceEventScrollLayer::periodText(offer.end, offer.endWeekday);
}

void cEventPurchaseInductionLayer::setItemData(int index, int eventType, unsigned characterCode,
                                               const std::string& productId, int amount) {
    if (index != 0 && index != 1) return;
    m_items[index] = sItem{eventType, productId, characterCode, amount};
}

void cEventPurchaseInductionLayer::setPeriod(const cAccount::sSpecialPurchase& offer) {
    // A layout may come without the period label; the outline alone is then not written either.
    if (!m_salePeriod) return;
    const std::string text = periodText(offer);
    // The cast cannot give null here, because bindText stores only nodes that are labels.
    dynamic_cast<eng::LabelProtocol*>(m_salePeriod)->setString(text);
    if (m_salePeriodOutline) dynamic_cast<eng::LabelProtocol*>(m_salePeriodOutline)->setString(text);
}

const cEventPurchaseInductionLayer::sItem* cEventPurchaseInductionLayer::getSelectedItem() const {
    // Gives null while no valid slot is selected. Callers test for that, since a reply or callback
    // brings no slot of its own.
    return m_selectedIndex == 0 || m_selectedIndex == 1 ? &m_items[m_selectedIndex] : nullptr;
}

int cEventPurchaseInductionLayer::getEventType() const {
    const sItem* item = getSelectedItem();
    // 0 stands for no selection.
    return item ? item->eventType : 0;
}

// --- binding ----------------------------------------------------------------------------

namespace {
// A text label (any label kind) retained into slot; another kind shows the assert box.
bool bindText(eng::Node*& slot, eng::Node* node, int line) {
    // A null node fails the cast as well, so it also shows the message and leaves the slot
    // unchanged.
    if (!dynamic_cast<eng::LabelProtocol*>(node)) {
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", line);
    } else if (node != slot) {
        // The new node is retained before the old one is released, and binding the same node twice
        // changes nothing, so the slot holds exactly one reference.
        node->retain();
        if (slot) slot->release();
        slot = node;
    }
    // True even after a mismatch, because the name itself was recognised.
    return true;
}
} // namespace

bool cEventPurchaseInductionLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                             eng::Node* pNode) {
    // False tells the reader that the member was not handled here, which is also the answer for
    // unknown names at the end.
    if (pTarget != this || !pMemberVariableName) return false;
    const char* const fn = "onAssignCCBMemberVariable";
    if (std::strcmp(pMemberVariableName, "salePeriod") == 0) return bindText(m_salePeriod, pNode, 88);
    if (std::strcmp(pMemberVariableName, "salePeriodOutline") == 0) return bindText(m_salePeriodOutline, pNode, 89);
    if (std::strcmp(pMemberVariableName, "mAgree") == 0) return bindMember(m_agree, pNode, kSource, fn, 90);
    if (std::strcmp(pMemberVariableName, "mCharacterNode") == 0)
        return bindMember(m_characterNode[0], pNode, kSource, fn, 91);
    if (std::strcmp(pMemberVariableName, "mCharacterNode2") == 0)
        return bindMember(m_characterNode[1], pNode, kSource, fn, 92);
    return false;
}

eng::SEL_MenuHandler cEventPurchaseInductionLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget,
                                                                                 const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAgree", cEventPurchaseInductionLayer::onAgree);
    return nullptr;
}

eng::SEL_CCControlHandler cEventPurchaseInductionLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                     const char* pSelectorName) {
    // The strings are the names written in the layouts and must match them exactly. "onBuyItem"
    // and "onBuyJuli" lead to the same handler, which selects slot 0; the member onBuyItem(int) is
    // the step after that selection.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyItem", cEventPurchaseInductionLayer::onBuyJuli);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyJuli", cEventPurchaseInductionLayer::onBuyJuli);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyItem2", cEventPurchaseInductionLayer::onBuyItem2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuy55", cEventPurchaseInductionLayer::onBuy55);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuy400", cEventPurchaseInductionLayer::onBuy400);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGacha", cEventPurchaseInductionLayer::onGacha);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHelp", cEventPurchaseInductionLayer::onHelp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEventPurchaseInductionLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cEventPurchaseInductionLayer::onClose);
    return nullptr;
}

// --- display ----------------------------------------------------------------------------

void cEventPurchaseInductionLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    showAgree();
    // onExit unloads the models, so a popup that enters again gets them back here.
    for (int i = 0; i < 2; ++i) loadCharacter(i);
}

void cEventPurchaseInductionLayer::loadCharacter(int slot) {
    const unsigned code = m_items[slot].characterCode;
    eng::Node* anchor = m_characterNode[slot];
    // Code 0 is a slot without a character, and the anchor is missing when the layout has no such
    // node. The last test stops a model from being loaded twice into the same slot.
    if (code == 0 || !anchor || m_character[slot].node) return;
    // The default animation can be set only on a model that has loaded.
    if (!m_character[slot].Load(g_itemdata.getCharacterCCBI(code), this, anchor)) return;
    m_character[slot].SetAni(cItemData::getCharacterDefaultAni(), false);
}

void cEventPurchaseInductionLayer::unloadCharacter(int slot) { m_character[slot].Unload(); }

void cEventPurchaseInductionLayer::showAgree() {
    // The mark is visible while the offer is hidden for today, and layouts without the mark are
    // left alone.
    if (m_agree) m_agree->setVisible(g_Setting.isTodayHide(m_sequence));
}

void cEventPurchaseInductionLayer::onExit() {
    // The manager and the purchase service are detached before the base class exit so that neither
    // calls a popup that has left the scene.
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
    for (int i = 0; i < 2; ++i) unloadCharacter(i);
    cPopupLayer::onExit();
    setTouchDispatch(true);
}

void cEventPurchaseInductionLayer::onAgree(eng::Ref*) {
    // Each press flips the stored choice for this sequence. showAgree reads it back from the
    // settings, so the mark shows what was saved: not hidden becomes hidden, and the mark appears.
    g_Setting.saveTodayHideTime(m_sequence, !g_Setting.isTodayHide(m_sequence));
    showAgree();
    g_SoundLobby.playBtn();
}

void cEventPurchaseInductionLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeSequence();
}

void cEventPurchaseInductionLayer::onClose(eng::Ref*, unsigned int) {
    // Without the main menu there is no layer to hold the question, so the popup closes unasked.
    // onOk never asks.
    if (!g_MainmenuLayer) return closeSequence();
    cPopupOkCancel::show(g_MainmenuLayer, this, callfunc_selector(cEventPurchaseInductionLayer::closeSequence), nullptr,
                         nullptr, VUMPString::Get(kTextCloseOffer));
}

// Takes no arguments so that it can also serve as the callback of the close question and of the
// reward box.
void cEventPurchaseInductionLayer::closeSequence() { closeThroughExit(m_animationManager, m_closing); }

void cEventPurchaseInductionLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// --- buttons ----------------------------------------------------------------------------

void cEventPurchaseInductionLayer::select(int slot) {
    g_SoundLobby.playBtn();
    // Must be set before onBuyItem. The boxes opened there call back without a slot, and onBuyOk,
    // onBuyDefault and sendBuy depend on this index.
    m_selectedIndex = slot;
    onBuyItem(slot);
}

void cEventPurchaseInductionLayer::onBuyJuli(eng::Ref*, unsigned int) { select(0); }
void cEventPurchaseInductionLayer::onBuyItem2(eng::Ref*, unsigned int) { select(1); }
// The slot decides which pack is bought, not the number in the handler's name. In the type 6 row
// slot 0 holds 55 and slot 1 holds 120.
void cEventPurchaseInductionLayer::onBuy55(eng::Ref*, unsigned int) { select(0); }
void cEventPurchaseInductionLayer::onBuy400(eng::Ref*, unsigned int) { select(1); }

// --- buying -----------------------------------------------------------------------------

void cEventPurchaseInductionLayer::onBuyItem(int slot) {
    if (slot != 0 && slot != 1) return;
    const sItem& item = m_items[slot];
    // Pressing a button whose slot was never filled does nothing.
    if (item.isEmpty()) return;
    eng::Node* menu = g_MainmenuLayer;
    if (!menu) return;
    // Ownership is tested again at the press. The second row of type 5 asks only about 18, so its
    // coin slot may hold a character 17 that is already owned.
    if (item.characterCode != 0 && g_Account.isHaveCharacter(item.characterCode)) {
        cPopupOk::show(menu, VUMPString::Get(kTextOwned));
        return;
    }
    if (item.characterCode != 0) {
        const cItemData::sItem* record = g_itemdata.get(item.characterCode);
        if (!record) return;
        const std::string name = record->name;
        if (item.productId == "coin") {
            const unsigned price = record->getPriceCoin();
            // A balance equal to the price is enough; only a smaller one leads to the question
            // about the coin shop.
            if (price > g_Account.getCoin()) {
                cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onCoinShopOk), nullptr,
                                     nullptr, VUMPString::Get(kTextNoCoins));
                return;
            }
            // The arguments are filled in by position, and the text for locale 3 has the name
            // before the price while the others have the price first.
            const std::string text = g_Config.getTargetLocale() == 3 ? VUMPString::Format(kTextCoinPrice, name, price)
                                                                     : VUMPString::Format(kTextCoinPrice, price, name);
            cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onBuyOk), nullptr, nullptr,
                                 text);
            return;
        }
        if (item.productId == "milk") return askRubies(record->getPriceMilk(), name);
        cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onBuyDefault), nullptr,
                             nullptr, VUMPString::Format(kTextBuyPackage, name));
        return;
    }
    // These packs are shown in a box with a second button. That button runs onOtherButton, which
    // moves to slot 1, so from 55 in the type 6 row the player can switch to 120 and from 400 in
    // the type 7 row to 750.
    if (item.amount == 55 || item.amount == 400) {
        cPopupOkCancel::showPurchaseEvent(
            menu, this, callfunc_selector(cEventPurchaseInductionLayer::onOtherButton), this,
            callfunc_selector(cEventPurchaseInductionLayer::onBuyDefault),
            item.amount == 55 ? "event_ccb/event_bubble55.ccbi" : "event_ccb/event_bubble400.ccbi");
        return;
    }
    // The packs of slot 1 have no further one to suggest, so a plain question with the amount is
    // enough.
    if (item.amount == 120 || item.amount == 750) {
        cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onBuyDefault), nullptr,
                             nullptr, VUMPString::Format(kTextDiscountPack, item.amount));
        return;
    }
    // An amount without a branch above is ignored. Amount 0 with no character is the
    // "event2_bell_750" row, which gets the question below.
    if (item.amount != 0) return;
    cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onBuyDefault), nullptr, nullptr,
                         VUMPString::Get(kTextBuyBells));
}

// Rubies for a character: the shop when they are short, else the ruby confirmation box.
void cEventPurchaseInductionLayer::askRubies(unsigned price, const std::string& name) {
    eng::Node* menu = g_MainmenuLayer;
    if (!menu) return;
    const unsigned balance = g_Account.getMilk();
    // With a price of 30 and a balance of 12 the text receives 30 and the missing 18. The
    // subtraction is done only in this branch, so the unsigned result cannot wrap.
    if (price > balance) {
        cPopupOkCancel::show(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onMilkShopOk), nullptr,
                             nullptr, VUMPString::Format(kTextNoMilk, price, price - balance));
        return;
    }
    // create only builds the box, unlike the show calls above, so it has to be added to the menu
    // here.
    if (cPopupOkCancel* box = cPopupOkCancel::create(menu, this, callfunc_selector(cEventPurchaseInductionLayer::onBuyOk),
                                                     nullptr, nullptr, VUMPString::Format(kTextMilkPrice, price, name),
                                                     "event_ccb/event_purchase_popup.ccbi"))
        menu->addChild(box);
}

void cEventPurchaseInductionLayer::onOtherButton() {
    g_SoundLobby.playBtn();
    // The index stays on slot 1 afterwards, so onBuyN also judges the reply by the pack that was
    // really chosen.
    m_selectedIndex = 1;
    onBuyDefault();
}

void cEventPurchaseInductionLayer::onBuyDefault() {
    const sItem* item = getSelectedItem();
    if (!item) return;
    if (item->characterCode != 0) {
        int currency = 0;
        const unsigned price = g_itemdata.getPrice(item->characterCode, currency);
        askRubies(price, g_itemdata.getName(item->characterCode));
        return;
    }
    // Registered before buy so that a result delivered at once still reaches onBuy.
    g_Purchase.attachObserver(this);
    // When the pending store refuses the start, the store is not called.
    if (!cShopPending::beginPurchase(cShopPending::kOfferCommand, item->productId)) return;
    g_Purchase.buy(item->productId, g_MainmenuLayer, std::string());
}

void cEventPurchaseInductionLayer::onMilkShopOk() {
    if (!g_MainmenuLayer) return;
    // The shop comes back unattached and is added here. The offer stays open beneath it, so the
    // player can try again with a new balance.
    if (cShopLayer* shop = cShopLayer::show(g_MainmenuLayer, cShopLayer::kTabMilk, g_MainmenuLayer))
        g_MainmenuLayer->addChild(shop);
}

void cEventPurchaseInductionLayer::onCoinShopOk() {
    if (g_MainmenuLayer) g_MainmenuLayer->onBuyCoin();
}

// Confirms both coin and ruby purchases, since the two boxes share this callback.
void cEventPurchaseInductionLayer::onBuyOk() {
    g_SoundLobby.playLobbyEffectSound(kEffectBuy);
    sendBuy();
}

void cEventPurchaseInductionLayer::sendBuy() {
    const sItem* item = getSelectedItem();
    if (!item) return;
    // The request names the character but neither the price nor the currency, so the amount shown
    // in the box is not what the server is told.
    cRequest request("buy");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "buy"
    request.put("what", "character");
    request.put("howmuch", static_cast<int>(item->characterCode));
    request.send(this, callfuncND_selector(cEventPurchaseInductionLayer::onBuyN), true, g_MainmenuLayer);
}

void cEventPurchaseInductionLayer::onBuy(const sPurchaseArg& result) {
    // A failed purchase writes no record and sends nothing to the server. The hint appears after a
    // short delay, and only if there is a text for the failure.
    if (result.resultCode != 0) {
        m_purchaseError = cPurchase::failureText(result);
        if (!m_purchaseError.empty())
            scheduleOnce(schedule_selector(cEventPurchaseInductionLayer::showPurchaseHint), kPurchaseHintDelay);
        return;
    }
    m_pending = cShopLayer::writePending(cShopPending::kOfferCommand, result);
    // Set before the request goes out, because onBuyN also answers "buy" and must know that this
    // reply belongs to a store purchase with a pending record.
    m_confirming = true;
    g_Purchase.requestBuyResult(result, this, callfuncND_selector(cEventPurchaseInductionLayer::onBuyN), std::string(),
                                true);
}

void cEventPurchaseInductionLayer::showPurchaseHint(float) {
    // Looked up when the timer fires, as the main layer may have changed during the delay.
    eng::Layer* main = getCurrentMainLayer();
    if (main && !m_purchaseError.empty()) cHintLayer::show(main, m_purchaseError, 1);
}

// --- replies ----------------------------------------------------------------------------

void cEventPurchaseInductionLayer::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    const sItem* item = getSelectedItem();
    // The flag is copied and cleared at once, so the reply to a later "buy" is not taken for a
    // confirmation and does not settle an old record.
    const bool store = m_confirming;   // this is the answer to "purchase"
    m_confirming = false;
    unsigned granted = 0;
    if (result == 0) {
        Json::Value detail = response.getValue();
        const unsigned addcoin = acctjson::U(detail, "addcoin");
        unsigned code = acctjson::U(detail, "newcharacter");
        // The character may arrive in either field; "itemcode" is read only when "newcharacter"
        // gives 0.
        if (code == 0) code = acctjson::U(detail, "itemcode");
        const unsigned addcash = acctjson::U(detail, "addcash");
        std::string text;
        if (code != 0) {
            const std::string name = g_itemdata.getName(code);
            // Coins are mentioned only if the slot was not bought with coins. A pack with 500
            // added coins names the character and 500, while the same reply for a "coin" slot
            // names just the character.
            text = addcoin != 0 && (!item || item->productId != "coin")
                       ? VUMPString::Format(kTextCharacterAndCoins, name, addcoin)
                       : VUMPString::Format(kTextCharacter, name);
            // Puts the code under "itemcode" before detail goes to onCharacterBuy, even if it came
            // from "newcharacter".
            detail["itemcode"] = code;
        } else if (addcash != 0 && addcoin == 0) {
            // Rubies alone get their own text. A reply with 120 rubies and 50 coins, or with
            // neither, uses the combined text below.
            text = VUMPString::Format(kTextMilkAdded, addcash);
        } else {
            text = VUMPString::Format(kTextMilkAndCoin, addcash, addcoin);
        }
        // The popup closes through the button of this box. Without the main menu there is no box,
        // and the popup stays open.
        if (g_MainmenuLayer)
            cPopupOk::show(g_MainmenuLayer, text, this, callfunc_selector(cEventPurchaseInductionLayer::closeSequence));
        // The account is updated before "changecash" is posted, so that receivers find the new
        // balances.
        if (code != 0) {
            g_Account.onCharacterBuy(detail);
        } else {
            g_Account.onMilkBuy(detail);
            // A type 6 pack that brought only rubies loses the lasting hide entry that show made
            // and is hidden just for today instead, so the offer can return.
            if (item && item->eventType == 6 && addcash != 0 && addcoin == 0) {
                g_Setting.eraseHidePurchaseSeq(m_sequence);
                g_Setting.saveTodayHideTime(m_sequence, true);
            }
        }
        eng::NotificationCenter::getInstance()->postNotification("changecash", this);
        // Stays 0 on failure and for packs without a character, which keeps the selection request
        // below from being sent.
        granted = code;
    } else {
        cWeekRankCell::replyFailed(result, response.getError(), g_MainmenuLayer);
    }
    // A confirmation the server may not have seen stays written for the next lobby entry.
    if (store) cShopPending::settle(m_pending.purchaseData, result);
    // Only store products are consumed, and only for results 0 and 10. With any other result the
    // product is left with the store.
    if (item && IsVaildSku(item->productId) && (result == 0 || result == 10)) g_Purchase.consume(item->productId);
    // Comes last so that the account already knows the character when it is selected.
    if (granted != 0) useCharacter(granted);
}

void cEventPurchaseInductionLayer::useCharacter(unsigned code) {
    cRequest request("selectchar");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "selectchar"
    request.put("itemcode", static_cast<int>(code));
    request.send(this, callfuncND_selector(cEventPurchaseInductionLayer::onUseN), true, g_MainmenuLayer);
}

void cEventPurchaseInductionLayer::onUseN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return cWeekRankCell::replyFailed(result, response.getError(), g_MainmenuLayer);
    // The account takes over the selection before "changecharacter" is posted, so receivers read
    // the new character.
    g_Account.onSelectCharacter(response.getValue());
    eng::NotificationCenter::getInstance()->postNotification("changecharacter", this);
}

// --- gacha and help ---------------------------------------------------------------------

void cEventPurchaseInductionLayer::onGacha(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    for (const sItem& item : m_items) {
        // Built-in offers never ask for a gacha. offerLayout fills only slot 0 for server types,
        // so one press sends a single request.
        if (item.eventType < kFirstServerType || item.productId.empty()) continue;
        cRequest request("gachaInfo");
        request.send(this, callfuncND_selector(cEventPurchaseInductionLayer::requestGachaInfoN), true,
                     getCurrentMainLayer());
    }
}

void cEventPurchaseInductionLayer::requestGachaInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Layer* main = getCurrentMainLayer();
    if (result != 0) return cWeekRankCell::replyFailed(result, response.getError(), main);
    // Stored first, because getGachaInfo below looks up the state in this fresh reply.
    g_gacha.setGachaInfo(response.getValue());
    // Uses the event type that show took from the layout, not the selected slot, since the gacha
    // button selects none.
    const cItemData::sEvent* event = g_itemdata.getEvent(m_gachaEventType);
    const std::string gachaType = event ? event->gachatype : std::string();
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(gachaType);
    // A gacha that is unknown or not open leaves the offer in place and only shows a message.
    if (info && info->isOpen()) {
        retain();   // close() may free the popup; the machine popup is opened after it
        close(this);
        if (main)
            if (cGachaShopLayer* machine = cGachaShopLayer::show(main, gachaType)) main->addChild(machine);
        release();
        return;
    }
    if (main) cPopupOk::show(main, VUMPString::Get(kTextGachaClosed));
}

void cEventPurchaseInductionLayer::onHelp(eng::Ref*, unsigned int) {
    const cAccount::sSpecialPurchase* offer = g_Account.GetCurrentSpecialPurchaseNew();
    if (!offer) return;
    // The preview becomes a child of this popup, so it goes away together with the offer. If no
    // preview can be built, the press has no effect.
    if (cEventPurchaseCostumeLayer* preview = cEventPurchaseCostumeLayer::show(this, offer->eventtype)) addChild(preview);
}

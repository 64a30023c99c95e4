/*
 * Drives the package shop popup from layout to purchase. show() reads the layout, during which the
 * binding methods at the end match node and selector names against kTabs, and then setTap() shows
 * one page and fills its labels from the catalogue. A buy button leads to buyPackage(), which
 * opens either a shortage box or a confirmation box; confirming runs sendBuyPackage(), and
 * onBuyPackageN() applies the reply to the account. The steps share only m_pendingPackage, so it
 * must be set before the confirmation opens. Closing plays the exit animation first, and its end
 * removes the popup.
 */
#include "Classes/popup/cShopMagicLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelProtocol.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/ui/MenuItem.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Classes/popup/cShopMagicLayer";
const int kMemberLine = 40;

enum {
    kTextNoMilk = 34,
    kTextNoCoins = 66,
    kTextCoins = 191,
    kTextMilk = 192,
    kTextAdded = 567,
    kTextItemsAdded = 568,
    kTextConfirm = 569,
};
// The locale whose sentence order puts the count before the item's name.
const int kCountFirstLocale = 4;

// Per tab: the names its members and selectors are built from, its item code and the first
// package id of its buttons.
struct sTabInfo {
    // For "Shield" the layout members are mShield, mShieldBtn, mShieldTextOn and mShieldTextOff,
    // the tab selector is onShield and the buy selectors are onShield01 to onShield05.
    const char* name;
    int itemCode;
    // A tab owns kButtons consecutive ids, and the ranges must not overlap: Time has 200001 to
    // 200005, Shield starts at 200006.
    uint32_t firstPackage;
};
// Indexed by the kTab constants, so the rows must stay in the order of that enum, as must m_nodes
// and the handler tables below.
const sTabInfo kTabs[cShopMagicLayer::kTabCount] = {
    {"ExItem", 400, 200016}, {"Combo", 103, 200011}, {"Shield", 102, 200006}, {"Time", 101, 200001}, {"Magic", 300, 200021},
};

// A null node or one that is no label is passed over, so a layout lacking some labels still works.
void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(node)) label->setString(text);
}

// The shop opened over the current main layer on a tab (the charge boxes and "onShop").
void openShop(int tab) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    // The main menu layer owns the shop when it exists, otherwise the current main layer does; in
    // both cases the shop is added to the main layer.
    eng::Ref* owner = g_MainmenuLayer ? static_cast<eng::Ref*>(g_MainmenuLayer) : static_cast<eng::Ref*>(main);
    if (cShopLayer* shop = cShopLayer::show(owner, tab, main)) main->addChild(shop);
}

} // namespace

// --- construction ---------------------------------------------------------------------

void cShopMagicLayer::sNode::Destroy() {
    eng::safeRelease(page);
    eng::safeRelease(textOn);
    eng::safeRelease(textOff);
    eng::safeRelease(button);
}

// The Shield tab's button 2 gives 200006 + 2 = 200008.
uint32_t cShopMagicLayer::packageIdOf(int tab, int button) {
    if (tab < 0 || tab >= kTabCount || button < 0 || button >= kButtons) return 0;
    return kTabs[tab].firstPackage + static_cast<uint32_t>(button);
}

cShopMagicLayer* cShopMagicLayer::create() {
    auto* p = new cShopMagicLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cShopMagicLayerLoader* cShopMagicLayerLoader::loader() {
    auto* l = new cShopMagicLayerLoader();
    l->autorelease();
    return l;
}

// The layout has to be read before setTap(), because reading it is what binds the nodes that
// setTap() switches. The caller adds the returned popup to a parent.
cShopMagicLayer* cShopMagicLayer::show(eng::Ref* owner, int tab, eng::Node* root) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cShopMagicLayer*>(
        readLayout(kLayout, owner, "cShopMagicLayer", cShopMagicLayerLoader::loader(), &manager));
    // The cast gives null both when nothing was read and when the layout's root is of another
    // class.
    if (!popup) {
        eng::log("[W] cShopMagicLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // onClose() needs this manager later to play the exit animation.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setTap(tab);
    popup->m_root = root;
    return popup;
}

cShopMagicLayer::~cShopMagicLayer() {
    // onExit() does this too; the call here covers a popup that is destroyed without ever having
    // entered a scene.
    dropAnimationManager(m_animationManager, this);
    for (sNode& n : m_nodes) n.Destroy();
}

bool cShopMagicLayer::init() { return cPopupLayer::init(); }

void cShopMagicLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cShopMagicLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

// --- tabs -----------------------------------------------------------------------------

void cShopMagicLayer::setTap(int tab) {
    // A tab outside the range hides every page, leaves every tab button enabled and fills no
    // labels.
    m_tab = tab;
    for (int i = 0; i < kTabCount; ++i) {
        const bool selected = i == tab;
        sNode& n = m_nodes[i];
        if (n.page) n.page->setVisible(selected);
        // The open tab's button is disabled, so it cannot be pressed again.
        if (n.button) n.button->setEnabled(!selected);
        // These two follow the button's state, not the page's: textOn belongs to a tab that can be
        // pressed, textOff to the open one.
        if (n.textOn) n.textOn->setVisible(!selected);
        if (n.textOff) n.textOff->setVisible(selected);
    }
    fillLabels(tab);
}

void cShopMagicLayer::fillLabels(int tab) {
    if (tab < 0 || tab >= kTabCount || !m_nodes[tab].page) return;
    // Either group may be missing from the page; the other is still filled.
    eng::Node* counts = m_nodes[tab].page->getChildByTagByChildren(kCountsTag);
    eng::Node* prices = m_nodes[tab].page->getChildByTagByChildren(kPricesTag);
    std::vector<const cItemData::sPackage*> packages;
    g_itemdata.getPackageidList(kTabs[tab].itemCode, packages);
    // Counts only the packages that pass both checks below, so skipped ones leave no gap: the
    // first accepted goes to tags 1001 and 2001, the second to 1002 and 2002.
    int k = 0;
    const uint32_t first = kTabs[tab].firstPackage;
    for (const cItemData::sPackage* package : packages) {
        // The item screen sells bundles of the same items under ids of its own: not this tab's.
        if (package->packageid < first || package->packageid >= first + kButtons) continue;
        if (!package->isShowByShop()) continue;
        if (counts) setText(counts->getChildByTagByChildren(1001 + k), std::to_string(package->count));
        if (prices) setText(prices->getChildByTagByChildren(2001 + k), std::to_string(package->price));
        ++k;
    }
}

void cShopMagicLayer::onExItem(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabExItem);
}
void cShopMagicLayer::onCombo(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabCombo);
}
void cShopMagicLayer::onShield(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabShield);
}
void cShopMagicLayer::onTime(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabTime);
}
void cShopMagicLayer::onMagic(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabMagic);
}

// --- buying ---------------------------------------------------------------------------

template <int Tab, int N>
void cShopMagicLayer::onPackageButton(eng::Ref*, unsigned int) {
    // The handler's own arguments are not used, so tab and button are template parameters:
    // onCombo03 runs the instance for kTabCombo and 2, which buys 200013.
    g_SoundLobby.playBtn();
    buyPackage(packageIdOf(Tab, N));
}

void cShopMagicLayer::buyPackage(uint32_t id) {
    // Cleared first, so that a call ending early does not leave the id of an earlier choice
    // behind.
    m_pendingPackage = 0;
    const cItemData::sItem* item = nullptr;
    const cItemData::sPackage* package = g_itemdata.getPackageAndItem(id, &item);
    // A package the shop does not list (no price) is not for sale, whatever button names it.
    if (!package || !item || !package->isShowByShop()) return;
    const bool cash = package->isCash();
    const uint32_t balance = cash ? g_Account.getMilk() : g_Account.getCoin();
    const uint32_t price = static_cast<uint32_t>(package->price);
    // A balance equal to the price is enough: with a price of 30, 30 goes on to the confirmation
    // and 29 opens the shortage box, whose callback leads to the shop tab of the currency that is
    // short.
    if (balance < price) {
        cPopupOkCancel::show(m_root, this,
                             cash ? callfunc_selector(cShopMagicLayer::onChargeMilk)
                                  : callfunc_selector(cShopMagicLayer::onChargeCoin),
                             nullptr, nullptr, VUMPString::Get(cash ? kTextNoMilk : kTextNoCoins));
        return;
    }
    // The confirmation callback takes no arguments, so the id travels to sendBuyPackage() and on
    // to the reply through this member.
    m_pendingPackage = id;
    // The arguments must keep the order and types that the text's placeholders expect: currency,
    // price, item name, count.
    const std::string text = VUMPString::Format(kTextConfirm, VUMPString::Get(cash ? kTextMilk : kTextCoins),
                                                package->price, item->name, package->count);
    cPopupOkCancel::show(m_root, this, callfunc_selector(cShopMagicLayer::sendBuyPackage), nullptr, nullptr, text);
}

void cShopMagicLayer::sendBuyPackage() {
    cRequest request("buyitem");
    request.put("packageid", static_cast<int>(m_pendingPackage));
    request.send(this, callfuncND_selector(cShopMagicLayer::onBuyPackageN), true, this);
}

void cShopMagicLayer::onBuyPackageN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failed purchase ends here, before the inventory or the balances are touched.
    if (result != 0) return cHintLayer::replyFailed(result, response.getError(), this);
    const Json::Value& detail = response.getValue();
    g_Account.setInventoryFromJson(detail);
    // A package is paid in coins or rubies: the balances the reply carries are the ones to show.
    g_Account.takeCoin(detail);
    g_Account.takeMilk(detail);
    // Posted after both balances are taken, so that observers reading the account see the new
    // amounts.
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    const cItemData::sItem* item = nullptr;
    // Only the id was kept, so the package is looked up again to name what was bought; if the
    // catalogue no longer has it, a general text is shown instead.
    const cItemData::sPackage* package = g_itemdata.getPackageAndItem(m_pendingPackage, &item);
    std::string text;
    if (package && item)
        text = g_Config.getTargetLocale() == kCountFirstLocale ? VUMPString::Format(kTextAdded, package->count, item->name)
                                                                : VUMPString::Format(kTextAdded, item->name, package->count);
    else
        text = VUMPString::Get(kTextItemsAdded);
    // The hint goes on the popup's parent, not on the popup. Without a parent it is left out,
    // though the account is already updated.
    if (eng::Node* parent = getParent()) cHintLayer::show(parent, text, 1);
}

void cShopMagicLayer::onChargeMilk() { openShop(cShopLayer::kTabMilk); }

void cShopMagicLayer::onChargeCoin() { openShop(cShopLayer::kTabCoin); }

void cShopMagicLayer::onShop(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    openShop(cShopLayer::kTabCoin);
}

// --- closing --------------------------------------------------------------------------

void cShopMagicLayer::onClose(eng::Ref*, unsigned int) {
    // A press while the popup is already closing is ignored, so the notification, the sound and
    // the exit animation are not repeated.
    if (m_closing) return;
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cShopMagicLayer::completedAnimationSequenceNamed(const char* name) {
    // The popup goes only when the sequence named "exit" has ended; the end of any other sequence
    // changes nothing.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// --- scene-file bindings --------------------------------------------------------------

bool cShopMagicLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names meant for another target, such as the layout's owner, are declined here.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    for (int i = 0; i < kTabCount; ++i) {
        const std::string m = std::string("m") + kTabs[i].name;
        sNode& n = m_nodes[i];
        // Whole names are compared, so mTime does not also catch mTimeBtn and the order of these
        // tests does not matter. What is bound here is released by sNode::Destroy().
        if (name == m) return bindMember(n.page, pNode, kSource, fn, kMemberLine);
        if (name == m + "Btn") return bindMember(n.button, pNode, kSource, fn, kMemberLine);
        if (name == m + "TextOn") return bindMember(n.textOn, pNode, kSource, fn, kMemberLine);
        if (name == m + "TextOff") return bindMember(n.textOff, pNode, kSource, fn, kMemberLine);
    }
    return false;
}

eng::SEL_MenuHandler cShopMagicLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    if (pTarget != this || !pSelectorName) return nullptr;
    // Must list the handlers in the order of the kTab constants, since the index found in kTabs
    // selects from it.
    static const eng::SEL_MenuHandler kTabHandlers[kTabCount] = {
        menu_selector(cShopMagicLayer::onExItem), menu_selector(cShopMagicLayer::onCombo),
        menu_selector(cShopMagicLayer::onShield), menu_selector(cShopMagicLayer::onTime),
        menu_selector(cShopMagicLayer::onMagic)};
    // Only the bare tab name matches: onTime is found here, while onTime01 is a buy button and is
    // resolved by the control resolver below.
    for (int i = 0; i < kTabCount; ++i)
        if (std::string("on") + kTabs[i].name == pSelectorName) return kTabHandlers[i];
    return nullptr;
}

namespace {
template <int Tab, int N>
eng::SEL_CCControlHandler packageHandler() {
    return static_cast<eng::SEL_CCControlHandler>(&cShopMagicLayer::onPackageButton<Tab, N>);
}
template <int Tab>
void packageRow(eng::SEL_CCControlHandler (&row)[cShopMagicLayer::kButtons]) {
    // Template arguments must be compile-time constants, so the row is written out instead of
    // looped. It has to cover all kButtons entries, because the caller's array starts
    // uninitialised.
    row[0] = packageHandler<Tab, 0>();
    row[1] = packageHandler<Tab, 1>();
    row[2] = packageHandler<Tab, 2>();
    row[3] = packageHandler<Tab, 3>();
    row[4] = packageHandler<Tab, 4>();
}
} // namespace

eng::SEL_CCControlHandler cShopMagicLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    if (pTarget != this || !pSelectorName) return nullptr;
    // Each macro returns the handler at once when the selector matches, so the buy table is built
    // only for other names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop", cShopMagicLayer::onShop);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cShopMagicLayer::onClose);
    eng::SEL_CCControlHandler buy[kTabCount][kButtons];
    packageRow<kTabExItem>(buy[kTabExItem]);
    packageRow<kTabCombo>(buy[kTabCombo]);
    packageRow<kTabShield>(buy[kTabShield]);
    packageRow<kTabTime>(buy[kTabTime]);
    packageRow<kTabMagic>(buy[kTabMagic]);
    for (int i = 0; i < kTabCount; ++i) {
        for (int b = 0; b < kButtons; ++b) {
            char selector[24];
            // The layout numbers buttons from 01 and the table from 0: onMagic05 is
            // buy[kTabMagic][4], package 200025. The longest name, such as onExItem05, takes 10
            // characters and fits the buffer; a longer tab name must fit as well.
            std::snprintf(selector, sizeof(selector), "on%s%02d", kTabs[i].name, b + 1);
            if (std::strcmp(selector, pSelectorName) == 0) return buy[i][b];
        }
    }
    return nullptr;
}

#pragma once
// Set-up of the shop tests: the popup tests' engine, scene, main layer and storage root, plus
// the repository's catalogue, a string table holding the shop's texts, the account's balances,
// bonus event and ruby sale as each test sets them, and helpers to find and answer the boxes
// the shop opens.
#include "tests/popup/PopupFixture.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/ShopBonus.h"

#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cShopPending.h"

#include "engine/base/Json.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"

#include <map>

namespace shoptest {

// The shop's texts, by entry; every other entry reads "text N".
inline const std::map<int, std::string>& texts() {
    static const std::map<int, std::string> t = {
        {34, "Not enough rubies."},
        {35, "Spend %d rubies on %d coins?"},
        {36, "You got %d coins!"},
        {37, "Spend %d rubies on %d hearts?"},
        {38, "You got %d hearts!"},
        {45, "%d rubies added."},
        {46, "Purchase failed (%d)."},
        {49, "Purchase cancelled."},
        {56, "Store error (%d)."},
        {85, "Unlimited hearts for %d days!"},
        {86, "%d days of hearts for %d rubies?"},
        {87, "%d days"},
        {89, "Buy the %s package?"},
        {155, "Charged to your store account."},
        {196, "Network error."},
        {263, " won"},
        {264, "$"},
        {326, "Buy %d rubies for %s?"},
        {332, "Buy the bell package?"},
        {417, "Bonus x%d: %d rubies become %d."},
        {cShopPending::kTextStorageFull, "Storage full."},
        {cShopPending::kTextSavedOnFullStorage, "Storage full; the purchase is saved."},
        {cShopPending::kTextStorageBlocked, "The storage cannot be written."},
        {cShopPending::kTextNoRoomToBuy, "Storage full; nothing was bought."},
        {cShopPending::kTextNotWritableToBuy, "The storage cannot be written; nothing was bought."},
    };
    return t;
}

class ShopTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        writeStrings(texts(), cShopPending::kTextNotWritableToBuy + 1);
        loadCatalogue();
        g_Purchase.resetForTest();
        cShopPending::resetForTest();
        g_Account.setMilk(1000);
        g_Account.setCoin(0);
        g_Account.SetEventFirstBuy(false);
        g_Account.setShopEventPurchase(false);
        setBonus(0, 0, 0);
        setSale("");
        g_Setting.SetEventFirstBuy(false);
        g_Setting.SetFirstShopVisit(false);
    }
    void TearDown() override {
        g_Purchase.resetForTest();
        setBonus(0, 0, 0);
        setSale("");
        g_itemdata.clear();
        cRequest::setSessionId("");
        PopupTest::TearDown();
    }

    static void loadCatalogue() {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value root;
        ASSERT_TRUE(eng::parseJson(text, root));
        g_itemdata.load(root["client-item-script"]);
    }
    // The shop bonus event in percent per currency, running for an hour (all 0: none).
    static void setBonus(unsigned coin, unsigned cash, unsigned life) {
        eng::test::setShopBonus(coin, cash, life, coin || cash || life ? 3600 : 0);
    }
    // The ruby event sale from a JSON list of slots ({"num", "persent", "itemId"}); "" for none.
    static void setSale(const std::string& slots) {
        Json::Value r(Json::objectValue);
        if (!slots.empty()) {
            Json::Value list;
            ASSERT_TRUE(eng::parseJson(slots, list));
            r["rubySale"]["now"] = static_cast<Json::Int64>(eng::Clock::now());
            r["rubySale"]["start"] = 0;
            r["rubySale"]["end"] = static_cast<Json::Int64>(eng::Clock::now() + 3600);
            r["rubySale"]["google"] = list;
        }
        g_Account.setRubySale(r);
    }

    // The shop on the tab, attached, and its other pages built (they follow one a frame).
    cShopLayer* open(int tab) {
        cShopLayer* shop = openOnly(tab);
        eng::test::stepFrames(3);
        return shop;
    }
    // The shop on the tab, attached, in the frame of its opening.
    cShopLayer* openOnly(int tab) {
        cShopLayer* shop = cShopLayer::show(m_main, tab, m_main);
        EXPECT_NE(shop, nullptr);
        if (shop) m_main->addChild(shop);
        return shop;
    }
    static std::string text(cShopLayer* shop, const std::string& name) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(shop->getBound(name));
        return l ? l->getString() : std::string("<none>");
    }
    static bool shown(cShopLayer* shop, const std::string& name) {
        eng::Node* n = shop->getBound(name);
        return n && n->isVisible();
    }
    // The topmost message box on the main layer, or nullptr.
    cPopupOkCancel* box() const {
        cPopupOkCancel* found = nullptr;
        for (eng::Node* child : m_main->getChildren())
            if (auto* b = dynamic_cast<cPopupOkCancel*>(child))
                if (b->getParent()) found = b;
        return found;
    }
    std::string boxText() const {
        cPopupOkCancel* b = box();
        return b ? b->getText() : std::string("<no box>");
    }
    // Presses OK (or Cancel) of the top box and lets its exit run.
    bool answer(bool ok) {
        cPopupOkCancel* b = box();
        if (!b || !tap(b, ok ? "mOk" : "mCancel")) return false;
        eng::test::stepSeconds(0.3f);
        return true;
    }
    // Texts of the toasts on a parent.
    static std::vector<std::string> hints(eng::Node* parent) { return eng::test::hintTexts(parent); }
    // Taps a row's buy button (by name path below the shop).
    bool press(cShopLayer* shop, const std::string& path) { return tap(shop, path); }
};

} // namespace shoptest

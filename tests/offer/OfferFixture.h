#pragma once
// Set-up of the purchase offer tests: the lobby fixture's engine, held requests and recorded
// Java calls, the repository's catalogue, a logged-in account from the server's table with the
// characters each test owns, and the main menu entered with its entry popups closed, so the
// offer popup's boxes land on g_MainmenuLayer as in the game.
#include "Classes/core/cPurchase.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cEventPurchaseInductionLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/BoxProbe.h"

#include "engine/label/LabelTTF.h"

#include <functional>
#include <initializer_list>

namespace offertest {

class OfferTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_itemdata.load(serverTable("notification")["client-item-script"]);
        g_Purchase.resetForTest();
        g_gacha.clear();
        playedRounds(2);
    }
    void TearDown() override {
        g_Purchase.resetForTest();
        g_gacha.clear();
        g_itemdata.clear();
        LobbyTest::TearDown();
    }

    // Logs in with the server table's account owning exactly these characters, then edit.
    void login(std::initializer_list<int> owned, const std::function<void(Json::Value&)>& edit = nullptr) {
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        Json::Value d = loginDetail();
        d["charcterlist"] = Json::Value(Json::arrayValue);
        for (int code : owned) {
            Json::Value c;
            c["character"] = code;
            c["level"] = 1;
            c["exp"] = 0;
            d["charcterlist"].append(c);
        }
        d["character"] = owned.size() ? *owned.begin() : 1;
        d["special-purchase-new"] = Json::Value(Json::arrayValue);
        if (edit) edit(d);
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
        g_Account.setAttendanceEvent(Json::Value(Json::objectValue));
        playedRounds(2);
    }
    // Logged in as the owner of characters 1 and 7, in the main menu with its entry popups
    // closed, no Java call recorded yet.
    void enterAsPlayer() {
        login({1, 7});
        ASSERT_NE(enterLobby(), nullptr);
        lobbytest::javaCalls().clear();
    }
    // The main menu, its entry popups closed and the requests they sent forgotten.
    cMainmenuLayer* enterLobby() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        dropOpenRequests();
        return g_MainmenuLayer;
    }
    // A server-defined offer record as the account keeps it.
    static cAccount::sSpecialPurchase serverOffer(int type, int seq, std::vector<int> characters,
                                                  const std::string& file = "") {
        cAccount::sSpecialPurchase o;
        o.seq = seq;
        o.eventtype = type;
        o.characters = std::move(characters);
        o.file = file;
        o.end.set(2024, 12, 24, 23, 59);
        o.endWeekday = 3;
        return o;
    }
    // Puts a scene file into the storage root's localized folder, as the resource download does.
    void downloadScene(const std::string& name) {
        const std::string source = lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + name);
        const std::string path = m_root + g_Config.getLocalizeFolder() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << source;
    }
    // The popup, attached to the main menu.
    cEventPurchaseInductionLayer* open(int type, int seq, const cAccount::sSpecialPurchase* offer = nullptr) {
        cEventPurchaseInductionLayer* p = cEventPurchaseInductionLayer::show(g_MainmenuLayer, type, seq, offer);
        if (p) {
            g_MainmenuLayer->addChild(p);
            eng::test::stepSeconds(0.4f);
        }
        return p;
    }

    // The topmost box of a kind on the main menu, or nullptr.
    template <class T>
    static T* top() {
        T* found = nullptr;
        if (!g_MainmenuLayer) return nullptr;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* b = dynamic_cast<T*>(child)) found = b;
        return found;
    }
    // The top message box of the main menu: "ask: text" (two buttons), "box: text", or "<none>".
    static std::string boxText() {
        const eng::test::BoxView v = eng::test::topBox(g_MainmenuLayer);
        return v.shown ? (v.withCancel ? "ask: " : "box: ") + v.text : "<none>";
    }
    static bool answerBox(bool ok) { return eng::test::pressBox(g_MainmenuLayer, ok); }
    static std::vector<std::string> hints(eng::Node* parent) { return eng::test::hintTexts(parent); }
    // A store result with a purchase record of the product.
    static sPurchaseArg bought(const std::string& product, const std::string& order = "order-1") {
        return sPurchaseArg(0, 0, R"({"orderId": ")" + order + R"(", "productId": ")" + product + R"("})", "sig-" + order);
    }
};

} // namespace offertest

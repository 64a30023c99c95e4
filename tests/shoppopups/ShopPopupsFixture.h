#pragma once
// Set-up of the tests of the shop's further popups (the magic item's information, the item
// package shop, the friend gift list, the cash invitations): the popup tests' engine, scene and
// main layer, a string table with the texts these popups print, the repository's catalogue,
// the game server's requests held in the process, the session node, and the app friends the
// facade reports.
#include "tests/popup/PopupFixture.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/HeldRequests.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cShopPending.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Json.h"

#include <fstream>
#include <map>

namespace shoppopups {

// The Java methods the library called, by name, in order.
inline std::vector<std::string>& javaCalls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void recordJavaCall(const std::string& name) { javaCalls().push_back(name); }
inline int javaCount(const std::string& name) {
    int n = 0;
    for (const std::string& c : javaCalls())
        if (c == name) ++n;
    return n;
}

// The texts these popups print, by entry; every other entry reads "text N".
inline const std::map<int, std::string>& texts() {
    static const std::map<int, std::string> t = {
        {5, "On its way!"},
        {6, "Tell your friend?"},
        {34, "Not enough rubies."},
        {46, "Purchase failed (%d)."},
        {49, "Purchase cancelled."},
        {56, "Store error (%d)."},
        {66, "Not enough coins."},
        {106, "You gave %d rubies."},
        {107, "%s sent you %d rubies!"},
        {155, "Charged to your store account."},
        {163, "Give %s %d rubies for %d?"},
        {171, "No game messages for this friend."},
        {175, "Give %s %d rubies for %d? (quiet)"},
        {191, " coins"},
        {192, " rubies"},
        {207, "%d rubies and %d coins added."},
        {210, "Close this offer?"},
        {211, "The gift failed."},
        {393, " Come and play!"},
        {394, "%d rubies added."},
        {567, "%s x%d added."},
        {568, "Items added."},
        {569, "Pay with%s: %d for %s x%d?"},
    };
    return t;
}

class ShopPopupsTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        writeStrings(texts(), 620);
        loadCatalogue();
        g_Purchase.resetForTest();
        g_Kakao.resetForTest();
        g_Account.setMilk(0);
        g_Account.setCoin(0);
        m_held.install();
        g_ResumeDelegate = new cResumeDelegate();
        javaCalls().clear();
        m_previousObserver = VUMPJniFunHelper::SetCallObserver(recordJavaCall);
        // The picture rows show "none.png" from this sheet until a picture is there.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_weekrank.plist");
    }
    void TearDown() override {
        VUMPJniFunHelper::SetCallObserver(m_previousObserver);
        m_held.uninstall();
        g_Purchase.resetForTest();
        g_Kakao.resetForTest();
        g_itemdata.clear();
        cRequest::setSessionId("");
        PopupTest::TearDown();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
    }

    static void loadCatalogue(const std::string& packages = "") {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value root;
        ASSERT_TRUE(eng::parseJson(text, root));
        Json::Value script = root["client-item-script"];
        if (!packages.empty()) {
            ASSERT_TRUE(eng::parseJson(packages, script["package"]));
        }
        g_itemdata.load(script);
    }
    // The app friends: (user id, nickname, picture address, blocks messages).
    struct sFriend {
        std::string id, nick, url;
        bool blocks;
    };
    static void setFriends(const std::vector<sFriend>& friends) {
        Json::Value root(Json::objectValue);
        root["friends_info"] = Json::Value(Json::arrayValue);
        Json::Value& list = root["app_friends_info"] = Json::Value(Json::arrayValue);
        for (const sFriend& f : friends) {
            Json::Value e(Json::objectValue);
            e["user_id"] = f.id;
            e["nickname"] = f.nick;
            e["profile_image_url"] = f.url;
            e["message_blocked"] = f.blocks;
            list.append(e);
        }
        Json::StreamWriterBuilder b;
        g_Kakao.onFriends(0, 200, 0, Json::writeString(b, root));
    }
    // A successful store result for a product, as the store stand-in records it.
    static sPurchaseArg storeResult(const std::string& product, const std::string& order = "order-1") {
        return sPurchaseArg(0, 0, R"({"orderId": ")" + order + R"(", "productId": ")" + product + R"("})",
                            "signature-" + order);
    }
    static void deliverStore(const sPurchaseArg& arg) { g_Purchase.Notify(&cPurchaseObserver::onBuy, arg); }

    eng::test::BoxView topBox() const { return eng::test::topBox(m_main); }
    std::vector<std::string> hints(eng::Node* parent) const { return eng::test::hintTexts(parent); }
    // Presses OK (or Cancel) of the top box on the main layer and lets its exit run.
    bool answerBox(bool ok) {
        eng::Node* box = eng::test::topBoxNode(m_main);
        if (!box || !tap(box, ok ? "mOk" : "mCancel")) return false;
        eng::test::stepSeconds(0.4f);
        return true;
    }
    // Whether the session node shows its end-of-session box.
    static bool sessionEnded() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene && scene->getChildByTag(cPopupLayer::kTagSessionPopup) != nullptr;
    }

    eng::test::HeldRequests m_held;
    VUMPJniFunHelper::CallObserver m_previousObserver = nullptr;
};

} // namespace shoppopups

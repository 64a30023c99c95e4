// Without the table seam the gacha stays closed even when the server opens its machines: the
// real library in this process with the Java stand-in and the local game server, whose switch
// lists both machines for the player. The connect scene never reads the machine table, so the
// ranking panel's gacha-shop button and an offer popup's gacha button both end in the
// closed-gacha box; with the table handed over through the seam the same replies open the
// machine list and the winter offer's machine intro.
#include "tests/e2e_offer/OfferE2EFixture.h"

#include "Classes/gacha-shop/cGachaListLayer.h"
#include "Classes/gacha-shop/cGachaShopLayer.h"

#include <functional>

namespace {

using offere2e::Layer;
using offere2e::OfferE2E;

class GachaClosedE2E : public OfferE2E {
protected:
    cWeekRankLayer* ranking() {
        cWeekRankLayer* found = nullptr;
        std::function<void(eng::Node*)> find = [&](eng::Node* n) {
            if (auto* r = dynamic_cast<cWeekRankLayer*>(n)) found = r;
            for (eng::Node* c : n->getChildren()) find(c);
        };
        if (g_MainmenuLayer) find(g_MainmenuLayer);
        return found;
    }
    // The winter offer (its catalogue event names the "winter" machine), attached to the lobby.
    Layer* winterOffer() {
        const std::string scene = m_storage + g_Config.getLocalizeFolder() + "event_ccb/event_1001.ccbi";
        std::filesystem::create_directories(std::filesystem::path(scene).parent_path());
        std::filesystem::copy_file(std::string(ZUNK_SOURCE_DIR) + "/Resources/event_ccb/event_1001.ccbi", scene,
                                   std::filesystem::copy_options::overwrite_existing);
        cAccount::sSpecialPurchase record;
        record.seq = 61;
        record.eventtype = 1001;
        record.characters = {15};   // not owned yet
        Layer* offer = Layer::show(g_MainmenuLayer, 1001, 61, &record);
        if (!offer) return nullptr;
        g_MainmenuLayer->addChild(offer);
        eng::test::stepSeconds(0.4f);
        return offer;
    }
    bool closedBox() {
        if (!tickUntil([] { return top<cPopupOk>() != nullptr; })) return false;
        const bool closed = top<cPopupOk>()->getText() == VUMPString::Get(586);
        return pressOk<cPopupOk>() && closed;
    }
};

} // namespace

TEST_F(GachaClosedE2E, BothGachaButtonsEndInTheClosedBoxUnlessTheTableCameThroughTheSeam) {
    setAccount("e2e-gacha-open", R"({"gachaMachines": true, "cash": 30})");
    connect("e2e-gacha-open");
    enterLobby();
    lobbytest::closeEntryPopups();
    cWeekRankLayer* panel = ranking();
    ASSERT_NE(panel, nullptr);

    panel->onGachaShop(nullptr, 0);
    EXPECT_TRUE(closedBox());
    EXPECT_TRUE(g_gacha.getGachaNames().empty());

    Layer* offer = winterOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(tap(offer, "gacha"));
    EXPECT_TRUE(closedBox());
    cPopupLayer::close(offer);
    EXPECT_EQ(logged("gachaInfo", 0), 2);

    // The same server answers over the repository's table.
    g_gacha.loadTable(lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/s_gacha-shop.json"));
    panel->onGachaShop(nullptr, 0);
    ASSERT_TRUE(tickUntil([] { return top<cGachaListLayer>() != nullptr; }));
    EXPECT_EQ(top<cGachaListLayer>()->getList().size(), 2u);
    cPopupLayer::close(top<cGachaListLayer>());
    offer = winterOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(tap(offer, "gacha"));
    ASSERT_TRUE(tickUntil([] { return top<cGachaShopLayer>() != nullptr; }));
    EXPECT_EQ(top<cGachaShopLayer>()->getGachaName(), "winter");
}

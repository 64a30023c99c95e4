// The two ruby offers of a round, through the HUD, with their requests held and answered here:
// the price check and the shortfall box, "moretime" and "startgame2" with their replies (success,
// session loss, server error), the items in use after a purchase, and an offer whose scene file
// gives nothing.
#include "GameUIFixture.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/UpdateTable.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "host/native/Classes/GameUI/cRoundOfferCover.h"

#include "engine/base/Json.h"

#include <list>

using namespace gameuitest;

namespace {

// Requests stay open until a test answers them, so a test can check the state after the button
// press and again after the reply it chose. Each test leaves the account and the round as its own
// cases need them.
class RoundOfferTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        useGameServer();
        m_requests.install();
        // The delegate starts with the one reference that new gives it, and TearDown gives that
        // reference back. It has to exist before an answer with a session result is delivered,
        // because the popup for that case is looked up by the delegate's tag.
        g_ResumeDelegate = new cResumeDelegate();
    }
    void TearDown() override {
        // The reverse of SetUp: the held requests go first, then the delegate, and the global is
        // cleared before the base fixture tears down, so nothing there can reach a released
        // object.
        m_requests.uninstall();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
        GameUITest::TearDown();
    }

    // The time offer open at a round's end (no best score yet, so it is due).
    cTimePurchaseLayer* openTimeOffer() {
        cGameUILayer* hud = startRound(60, 0);
        // Null stands for a round or an offer that did not open; the callers assert on it before
        // they touch the offer.
        if (!hud || !hud->showTimePopup()) return nullptr;
        return findOnScene<cTimePurchaseLayer>();
    }
    // The item offer open before the round, offering code.
    cItemUseLayer* openItemOffer(uint32_t code) {
        cGameUILayer* hud = startRound(60, 0);
        if (!hud) return nullptr;
        cItemUseLayer* offer = cItemUseLayer::show(hud, m_ui, m_game);
        if (!offer) return nullptr;
        // show hands back an offer that is not yet on the scene, so it is attached here, at the
        // popup height. The code is then given twice: SetAni picks the timeline, setAddItem the
        // item that the purchase asks for.
        eng::Director::getInstance()->getRunningScene()->addChild(offer, cGameUILayer::kPopupZ);
        offer->SetAni(code);
        offer->setAddItem(code);
        return offer;
    }
    template <class T>
    static T* childOf(eng::Node* parent) {
        // Looks at direct children only and takes the first match. A box, hint or shop put on the
        // scene instead of on the offer is therefore not found, which the tests rely on to tell
        // the two places apart.
        for (eng::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    // Returns a copy, so a list taken before a purchase stays as it was and can be compared with
    // the later one.
    static std::list<uint32_t> checked() { return g_Account.getCheckedItemlist(); }

    eng::test::HeldRequests m_requests;
};

TEST_F(RoundOfferTest, ABalanceBelowThePriceSendsNothingAndTheShortfallBoxLeadsToTheRubyShop) {
    // Index 352 is the row that the shortfall box reads, so the table needs 353 rows. The first %d
    // takes the price, the second what is missing.
    std::vector<std::string> rows(353, "");
    rows[352] = "Costs %d, %d missing";
    eng::test::GameDataTable strings("string.csv", rows);
    struct Case {
        uint32_t balance;
        const char* text;
    };
    // The price is 5: a balance of 3 lacks 5 - 3 = 2, and 4 is the highest balance that still
    // falls short.
    const Case cases[] = {{0, "Costs 5, 5 missing"}, {3, "Costs 5, 2 missing"}, {4, "Costs 5, 1 missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        g_Account.setMilk(c.balance);
        cTimePurchaseLayer* offer = openTimeOffer();
        ASSERT_NE(offer, nullptr);
        offer->onExtend(nullptr, 0);
        EXPECT_TRUE(m_requests.tags().empty());
        cPopupOkCancel* box = childOf<cPopupOkCancel>(offer);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), c.text);
        offer->onMilkShopOk();   // the box's OK
        cShopLayer* shop = childOf<cShopLayer>(offer);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), cShopLayer::kTabMilk);
        // The offer stays open beneath the shop, so the trip to buy rubies does not end it.
        EXPECT_FALSE(offer->GetClose());
        // Clears the scene between cases; otherwise the next lookup could find this case's offer.
        eng::test::resetEngine();
    }
    // A table text whose conversions do not fit never reaches printf.
    EXPECT_EQ(cRoundOfferLayer::shortfallText(2).find("%n"), std::string::npos);
}

TEST_F(RoundOfferTest, ABoughtExtensionResumesTheRoundAndAFailedOneLeavesTheOfferAndTheBalance) {
    struct Case {
        int result;
        bool session;   // the session node's popup
        bool hint;      // a hint over the offer with the code
    };
    // Results 99 and 98 are session losses, shown by a popup on the scene; 500 is a plain server
    // error, shown by a hint on the offer. The two flags are checked separately, so a case that
    // showed both would fail.
    const Case cases[] = {{500, false, true}, {99, true, false}, {98, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        g_Account.setMilk(8);
        cTimePurchaseLayer* offer = openTimeOffer();
        ASSERT_NE(offer, nullptr);
        offer->onExtend(nullptr, 0);
        ASSERT_EQ(m_requests.openCount("moretime"), 1);
        EXPECT_EQ(m_requests.lastParams("moretime")["game"].asString(), std::to_string(kGameType));
        ASSERT_TRUE(m_requests.answerGame("moretime", c.result, Json::Value(), "no time for you"));
        EXPECT_EQ(findOnScene<cTimePurchaseLayer>(), offer);
        // The price is not taken ahead of the reply: the balance is still 8, not 3.
        EXPECT_EQ(g_Account.getMilk(), 8u);
        EXPECT_EQ(m_game->extended, 0);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        EXPECT_EQ(scene->getChildByTag(cResumeDelegate::kTagSessionEndPopup) != nullptr, c.session);
        cHintLayer* hint = childOf<cHintLayer>(offer);
        ASSERT_EQ(hint != nullptr, c.hint);
        if (hint) {
            EXPECT_EQ(hint->getResponseResult(), c.result);
            EXPECT_EQ(hint->getZOrder(), cRoundOfferLayer::kHintZ);
        }
        eng::test::resetEngine();
    }

    g_Account.setMilk(8);
    cTimePurchaseLayer* offer = openTimeOffer();
    ASSERT_NE(offer, nullptr);
    // No frame is stepped between this reading and the check below, so the round's clock cannot
    // blur the ten seconds gained.
    const float left = m_game->getGameTime();
    offer->onExtend(nullptr, 0);
    Json::Value paid;
    // The coin count of 700 can come only from the reply. The cash of 3 is the ruby balance after
    // the purchase, 8 - 5.
    paid["coin"] = 700;
    paid["cash"] = 3;
    ASSERT_TRUE(m_requests.answerGame("moretime", 0, paid));
    EXPECT_EQ(findOnScene<cTimePurchaseLayer>(), nullptr);
    EXPECT_EQ(g_Account.getMilk(), 3u);
    EXPECT_EQ(g_Account.getCoin(), 700u);
    EXPECT_EQ(m_game->extended, 1);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), left + 10);
    EXPECT_TRUE(g_GameUILayer->isPlaying());
    // The round goes on, so its end must not have been reported to the server.
    EXPECT_EQ(m_requests.openCount("gameover"), 0);
}

// A touch meant for the round must never land on the offer's buy button: while an offer is
// open, the round under it is out of a scripted player's reach and the offer's buttons are not;
// an ordinary popup over the round does not count, and once the offer is declined the round is
// in reach again.
TEST_F(RoundOfferTest, AnOpenOfferKeepsTheRoundUnderItOutOfReachUntilItIsDeclined) {
    cTimePurchaseLayer* offer = openTimeOffer();
    ASSERT_NE(offer, nullptr);
    eng::Node* decline = offer->findDescendantByName("mDecline");
    eng::Node* extend = offer->findDescendantByName("mExtend");
    ASSERT_NE(decline, nullptr);
    ASSERT_NE(extend, nullptr);
    // A bare child of the game layer, to show that being covered holds for nodes inside the round
    // and not just for the layer itself.
    eng::Node* tile = eng::Node::create();
    m_game->addChild(tile);
    struct Case {
        const char* what;
        const eng::Node* node;
        bool covered;
    };
    const Case cases[] = {{"the game layer", m_game, true},  {"a tile of the game", tile, true},
                          {"the HUD", m_ui, true},           {"the offer", offer, false},
                          {"the offer's decline", decline, false}, {"the offer's buy button", extend, false}};
    for (const Case& c : cases) EXPECT_EQ(roundUnderOffer(c.node), c.covered) << c.what;

    offer->onDecline(nullptr, 0);
    // The declined offer needs frames to leave the scene; the lookup comes after them.
    eng::test::stepFrames(2);
    ASSERT_EQ(findOnScene<cTimePurchaseLayer>(), nullptr);
    cPopupLayer* notice = cPopupLayer::create();
    eng::Director::getInstance()->getRunningScene()->addChild(notice, cGameUILayer::kPopupZ);
    // Makes sure the popup really lies over the tile, so the false results below come from its not
    // being an offer and not from its position.
    ASSERT_TRUE(notice->covers(tile));
    EXPECT_FALSE(roundUnderOffer(tile)) << "an ordinary popup is no offer";
    EXPECT_FALSE(roundUnderOffer(m_game));
}

TEST_F(RoundOfferTest, ABoughtSuperItemJoinsTheItemsInUseSortedAndUsableAndAFailureChangesNothing) {
    // Added out of order on purpose: a failure must keep 103 before 101, while a purchase must
    // sort them.
    g_Account.addCheckedItemlist(103);
    g_Account.addCheckedItemlist(101);
    g_Account.addCheckedItemlist(402);   // another game's own item
    g_Account.addCheckedItemlist(404);   // this game's own item
    const std::list<uint32_t> before = checked();
    const int failures[] = {500, 99, 98};
    for (int result : failures) {
        SCOPED_TRACE(result);
        g_Account.setMilk(5);
        cItemUseLayer* offer = openItemOffer(201);
        ASSERT_NE(offer, nullptr);
        offer->onPurchaseButton(nullptr, 0);
        ASSERT_EQ(m_requests.lastParams("startgame2")["item"].asString(), "201");
        ASSERT_TRUE(m_requests.answerGame("startgame2", result));
        EXPECT_EQ(findOnScene<cItemUseLayer>(), offer);
        EXPECT_FALSE(offer->GetClose());
        // Compares order as well as content. The list is filled once before the loop, so this also
        // shows that no earlier failure left a trace.
        EXPECT_EQ(checked(), before);
        EXPECT_TRUE(g_Account.getItemEffectList().empty());
        EXPECT_EQ(m_game->startReady, 0);
        EXPECT_EQ(g_Account.getMilk(), 5u);
        eng::test::resetEngine();
    }

    g_Account.setMilk(5);
    cItemUseLayer* offer = openItemOffer(201);
    ASSERT_NE(offer, nullptr);
    offer->onPurchaseButton(nullptr, 0);
    Json::Value bought;
    bought["effects"].append(5);
    bought["cash"] = 0;
    ASSERT_TRUE(m_requests.answerGame("startgame2", 0, bought));
    EXPECT_EQ(findOnScene<cItemUseLayer>(), nullptr);
    // The new 201 lands between 103 and 404, and 402 is dropped because it belongs to another
    // game.
    EXPECT_EQ(checked(), (std::list<uint32_t>{101, 103, 201, 404}));
    EXPECT_EQ(g_Account.getItemEffectList(), std::vector<int>{5});
    EXPECT_EQ(g_Account.getMilk(), 0u);
    EXPECT_EQ(m_game->startReady, 1);
    EXPECT_FLOAT_EQ(m_game->getExtendTime(), 10);   // the bought time reaches this round
}

TEST_F(RoundOfferTest, TheItemOffersTimelineFollowsTheItemAndItsEnterSoundFollowsTheEffectsSwitch) {
    // Code 999 has no picture of its own, so all three must stay hidden.
    const struct {
        uint32_t code;
        const char* visible;   // the picture its timeline shows
    } cases[] = {{201, "time"}, {204, "combo"}, {202, "shield"}, {999, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        cItemUseLayer* offer = openItemOffer(c.code);
        ASSERT_NE(offer, nullptr);
        eng::test::stepFrames(2, kDt);
        for (const char* name : {"time", "combo", "shield"}) {
            eng::Node* picture = offer->getChildByName(name);
            ASSERT_NE(picture, nullptr);
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined.
            EXPECT_EQ(picture->isVisible(), c.visible && std::string(name) == c.visible) << name;
        }
        eng::test::resetEngine();
    }

    auto enterSounds = [] {
        int n = 0;
        // Matches part of the path, so folder and extension do not matter.
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.path.find("E_LINE_SPECIAL_ITEM_03") != std::string::npos) ++n;
        return n;
    };
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        g_Setting.SetEffect(effects);
        // Drops sounds logged earlier, so the count covers this opening alone. The switch is set
        // before the offer opens because the sound belongs to its entry.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        ASSERT_NE(openItemOffer(201), nullptr);
        EXPECT_EQ(enterSounds(), effects ? 1 : 0);
        eng::test::resetEngine();
    }
}

TEST_F(RoundOfferTest, AnOfferWhoseSceneFileGivesNothingNeitherOpensNorHoldsTheRound) {
    // Two ways to give nothing: text that is no scene at all, and a well-formed but empty object.
    m_dir.write("gm_etc_ccb/timeplus_popup.ccbi", "not a scene");
    m_dir.write("gm_etc_ccb/itemuse_popup.ccbi", "{}");
    EXPECT_EQ(cTimePurchaseLayer::show(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(cItemUseLayer::show(nullptr, nullptr, nullptr), nullptr);

    // The time-up goes on to "gameover"; the round start to the ready step.
    cGameUILayer* hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    hud->gameOver(kGameType, 10);
    eng::test::stepSeconds(4.8f, kDt);
    EXPECT_EQ(findOnScene<cTimePurchaseLayer>(), nullptr);
    EXPECT_EQ(m_requests.openCount("gameover"), 1);

    eng::test::resetEngine();
    hud = startRound(60, 0);
    ASSERT_NE(hud, nullptr);
    // Makes the item offer due, so that its absence below is owed to the scene file and not to
    // there being nothing to offer.
    dueSuperItem();
    m_game->readyforgame(0);
    EXPECT_EQ(findOnScene<cItemUseLayer>(), nullptr);
    EXPECT_EQ(m_game->startReady, 1);
}

} // namespace

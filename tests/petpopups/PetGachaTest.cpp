// The pet gacha: the checks of a draw in their order, the request of each mode, the reply (count,
// discount panels, ticket mode), the candidates shuffled on the seed seam and cycled three at a
// time, fewer than three and none, and the close.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cMessageLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/platform/Random.h"

#include <algorithm>

using namespace petpopuptest;

namespace {

// Drives the pet draw popup from the tap to the server's reply. A test sets the balances, the
// owned pets and the pick-up state, opens the popup on m_main and taps through onGotcha. It then
// steps the clock past the delay before the request and answers "pet/buy" by hand. The account,
// g_petdata and the children of m_main are shared, so a test that loops over cases has to reset
// them between rounds. The ticket tests also pass in an inbox, whose message list has to follow
// the result of the draw.
class PetGachaTest : public PetPopupTest {
protected:
    // The ticket is handed over between attaching the popup and starting its entry, and only when
    // an inbox is given: a ticket serial without an inbox is dropped. The 0.3 s step is already
    // spent when this returns, so tests that time the candidate cycle must count it in.
    cPetgatcharPopupLayer* open(int kind, cMessageLayer* inbox = nullptr, uint32_t ticket = 0) {
        cPetgatcharPopupLayer* popup = cPetgatcharPopupLayer::show(m_main, kind);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        if (inbox) popup->setmessageLayer(inbox, ticket);
        popup->setEnterAni();
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    // Off stores an empty object instead of leaving the data alone, so a case cannot inherit the
    // pick-up of the one before it.
    static void pickUpEvent(bool on) {
        Json::Value reply(Json::objectValue);
        if (on) reply["premiumPetPickUpTime"]["enddate"] = static_cast<Json::UInt>(eng::Clock::now() + 1000);
        g_petdata.setRareEvent(reply);
    }
    static bool tagShown(eng::Node* popup, int tag) { return shown(popup->findDescendantByTag(tag)); }
    // Pet tickets of the grade with these serials, as the inbox lists them.
    static std::vector<sMessage> tickets(std::vector<uint32_t> serials, int grade = 2, bool claimed = false) {
        std::vector<sMessage> out;
        for (uint32_t serial : serials) {
            sMessage m;
            m.kind = cMessageLayer::kPetTicket;
            m.serial = serial;
            m.gachaGrade = grade;
            m.claimed = claimed;
            out.push_back(m);
        }
        return out;
    }
    // Keeps the list order, so comparing the result checks both which messages remain and their
    // order.
    static std::vector<uint32_t> serials(const cMessageLayer* inbox) {
        std::vector<uint32_t> out;
        for (const sMessage& m : inbox->getMessages()) out.push_back(m.serial);
        return out;
    }
};

TEST_F(PetGachaTest, ChecksOfADrawInTheirOrder) {
    // The box outcomes differ in where the box hangs and in its buttons: kBoxOnMain and kQuestion
    // are found on the main layer, the question alone with a cancel button, while kBoxOnPopup
    // hangs on the draw popup itself.
    enum Outcome { kSent, kBoxOnMain, kBoxOnPopup, kQuestion, kToast };
    // The order of the checks shows where two of them would fail at once: outside the pick-up with
    // 5 pets the text is "No pick-up now", so the pick-up is checked before the storage. The
    // limits come in pairs: 3000 coins send and 2999 ask, 30 rubies send and 29 ask, 4 pets send
    // and 5 stop.
    const struct {
        const char* name;
        int kind;
        bool event;
        uint32_t coins, rubies;
        int pets;
        uint32_t ticket;
        Outcome outcome;
        const char* text;   // the box's or toast's text, or the method sent
    } kCases[] = {
        {"ruby draw outside the pick-up", 1, false, 5000, 40, 0, 0, kBoxOnMain, "No pick-up now"},
        {"ruby draw outside the pick-up, storage full", 1, false, 5000, 40, 5, 0, kBoxOnMain, "No pick-up now"},
        {"ruby draw in the pick-up", 1, true, 0, 30, 0, 0, kSent, "milk"},
        {"rubies one short", 1, true, 5000, 29, 0, 0, kQuestion, "Not enough rubies."},
        {"exactly the coin price", 0, false, 3000, 0, 0, 0, kSent, "coin"},
        {"coins one short", 0, false, 2999, 40, 0, 0, kQuestion, "Not enough coins."},
        {"storage full", 0, false, 5000, 40, 5, 0, kBoxOnPopup, "Up to 5 pets"},
        {"storage one below full", 0, false, 5000, 40, 4, 0, kSent, "coin"},
        {"a ticket checks no balance", 2, false, 0, 0, 0, 9, kSent, "ticket"},
        {"a ticket still minds the storage", 3, false, 0, 0, 5, 9, kBoxOnPopup, "Up to 5 pets"},
        {"a kind outside the catalogue", 9, false, 5000, 40, 0, 0, kToast, "No such draw"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Reinstalling starts the case with no recorded request, so that lastParams below cannot
        // return the parameters of an earlier case.
        requests.uninstall();
        requests.install();
        // Last attached first, as the player would close them.
        const std::vector<eng::Node*> children(m_main->getChildren());
        // Walks the copy because removeFromParent changes the list that getChildren returns.
        for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->removeFromParent();
        pickUpEvent(c.event);
        dropPets();
        g_Account.setCoin(c.coins);
        g_Account.setMilk(c.rubies);
        for (int i = 0; i < c.pets; ++i) own(100 + i, 1, 0);
        cMessageLayer* inbox = cMessageLayer::create();
        // The inbox has no parent to hold it, so this reference keeps it alive while frames are
        // stepped; the release at the end of the round balances it.
        inbox->retain();
        cPetgatcharPopupLayer* popup = open(c.kind, c.ticket ? inbox : nullptr, c.ticket);
        ASSERT_NE(popup, nullptr);
        popup->onGotcha(nullptr, 0);
        // Long enough for the 0.8 s between the tap and the request, so a missing request means a
        // refused draw and not a late one.
        eng::test::stepSeconds(1.0f);
        const Json::Value sent = requests.lastParams("pet/buy");
        EXPECT_EQ(!sent.isNull(), c.outcome == kSent);
        // A sent draw is still waiting for its reply here, so the popup stays busy; a refused one
        // must be ready for another tap.
        EXPECT_EQ(popup->isReady(), c.outcome != kSent);
        switch (c.outcome) {
        case kSent:
            EXPECT_EQ(sent["method"], c.text);
            EXPECT_EQ(sent["count"], "1");
            EXPECT_EQ(sent.isMember("serial"), c.ticket != 0);
            if (c.ticket) {
                EXPECT_EQ(sent["serial"], std::to_string(c.ticket));
            }
            EXPECT_EQ(played("E_PET_SELECT"), 1);
            break;
        case kBoxOnMain:
        case kQuestion: {
            const eng::test::BoxView b = box();
            EXPECT_TRUE(b.shown);
            EXPECT_EQ(b.withCancel, c.outcome == kQuestion);
            EXPECT_EQ(b.text, c.text);
            break;
        }
        case kBoxOnPopup:
            // Both places are checked: nothing on the main layer, and the storage text on the
            // popup.
            EXPECT_FALSE(box().shown);
            EXPECT_EQ(eng::test::topBox(popup).text, c.text);
            break;
        case kToast: {
            EXPECT_EQ(toastCodes().size(), 1u);
            const cHintLayer* toast = onMain<cHintLayer>();
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->getText()->getString(), c.text);   // the pet table's own text
            break;
        }
        }
        // Sound events pile up across rounds; without clearing them the count of exactly one
        // "E_PET_SELECT" would fail from the second sent draw on.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        inbox->release();
    }
}

TEST_F(PetGachaTest, TheShopQuestionOpensTheShopOfTheCurrency) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // The pick-up has to run for both kinds, or kind 1 would stop at "No pick-up now" and
        // never reach the ruby check.
        pickUpEvent(true);
        g_Account.setCoin(0);
        g_Account.setMilk(0);
        cPetgatcharPopupLayer* popup = open(kind);
        popup->onGotcha(nullptr, 0);
        ASSERT_TRUE(eng::test::pressBox(m_main, true));
        cShopLayer* shop = onMain<cShopLayer>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), kind == 0 ? cShopLayer::kTabCoin : cShopLayer::kTabMilk);
        // Both go before the next round, so that onMain finds the shop opened by that round.
        shop->removeFromParent();
        popup->removeFromParent();
    }
}

TEST_F(PetGachaTest, ADrawCountsUpAndTheNextIsDiscounted) {
    popuptest::Recorder recorder;
    for (const char* n : {"changecash", "petstateModify"})
        eng::NotificationCenter::getInstance()->addObserver(&recorder, callfuncO_selector(popuptest::Recorder::onNote), n,
                                                            nullptr);
    // Enough for one draw at the full price and one at the discount: 5700 less 3000 leaves 2700,
    // the balance in the reply below. The second draw is sent with those 2700 coins, which the
    // full price would have refused.
    g_Account.setCoin(5700);
    cPetgatcharPopupLayer* popup = open(0);
    EXPECT_TRUE(tagShown(popup, 40002));
    EXPECT_FALSE(tagShown(popup, 40001));
    EXPECT_TRUE(tagShown(popup, 40022));
    EXPECT_FALSE(tagShown(popup, 40012));
    popup->onGotcha(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(requests.tags().empty());   // 0.8 s after the tap
    // While it is under way, taps on draw and close do nothing.
    popup->onGotcha(nullptr, 0);
    popup->onOk(nullptr, 0);
    // One second has now passed since the first tap. A single open request shows that the second
    // tap queued nothing.
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(requests.openCount("pet/buy"), 1);
    requests.answerGame("pet/buy", 0, detail(R"({"serial": 40, "itemcode": 2, "coin": 2700})"));
    EXPECT_TRUE(popup->isReady());
    EXPECT_EQ(popup->getCount(), 2);
    EXPECT_EQ(g_Account.getCoin(), 2700u);
    ASSERT_NE(g_Account.getPet(40), nullptr);
    // One reply makes two calls in all over the two names observed.
    EXPECT_EQ(recorder.calls.size(), 2u);
    ASSERT_NE(onMain<cPetGochaResultLayer>(), nullptr);
    EXPECT_EQ(onMain<cPetGochaResultLayer>()->getSerial(), 40u);
    EXPECT_TRUE(tagShown(popup, 40012));
    EXPECT_TRUE(tagShown(popup, 40032));
    EXPECT_FALSE(tagShown(popup, 40022));
    // The next draw checks the discounted price and says which draw it is.
    onMain<cPetGochaResultLayer>()->removeFromParent();
    popup->onGotcha(nullptr, 0);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(requests.lastParams("pet/buy")["count"], "2");
    // A failed draw keeps the count and the discount and makes it ready again.
    requests.answerGame("pet/buy", 30, Json::Value(), "sold out");
    EXPECT_TRUE(popup->isReady());
    EXPECT_EQ(popup->getCount(), 2);
    EXPECT_EQ(g_Account.getPetInventory().size(), 1u);
    // The recorder lives on the stack, so it must be unregistered before the test ends or the
    // center would keep a pointer to a dead object.
    eng::NotificationCenter::getInstance()->removeAllObservers(&recorder);
}

TEST_F(PetGachaTest, ATicketDrawClosesThePopupAndErasesItsMessage) {
    cMessageLayer* inbox = cMessageLayer::create();
    inbox->retain();
    // The ticket used is the middle one of three, so erasing by position or from either end would
    // show up in the serials left over.
    inbox->setMessages(tickets({8, 9, 10}));
    cPetgatcharPopupLayer* popup = open(3, inbox, 9);
    EXPECT_TRUE(tagShown(popup, 40001));
    EXPECT_TRUE(tagShown(popup, 41002));   // title 2
    EXPECT_FALSE(tagShown(popup, 41001));
    EXPECT_TRUE(tagShown(popup, 40021));
    EXPECT_FALSE(tagShown(popup, 40011));
    popup->onGotcha(nullptr, 0);
    eng::test::stepSeconds(1.0f);
    // A refused ticket is not spent: the popup stays, all three messages stay, and the next tap
    // sends serial 9 again.
    requests.answerGame("pet/buy", 46, Json::Value(), "no ticket");
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 1);
    EXPECT_EQ(inbox->getMessages().size(), 3u);
    popup->onGotcha(nullptr, 0);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(requests.lastParams("pet/buy")["serial"], "9");
    requests.answerGame("pet/buy", 0, detail(R"({"serial": 41, "itemcode": 5})"));
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 0);
    EXPECT_EQ(serials(inbox), (std::vector<uint32_t>{8, 10}));
    // The unread count follows the list: three messages less the used one.
    EXPECT_EQ(g_Account.getUnreadMessage(), 2u);
    EXPECT_NE(onMain<cPetGochaResultLayer>(), nullptr);
    inbox->release();
}

TEST_F(PetGachaTest, CandidatesAreShuffledOnTheSeedAndCycledThreeAtATime) {
    // Kind 1: pets 3, 4 and 5, in the order the seeded shuffle gives.
    std::vector<int> expected = {3, 4, 5};
    // The seed is pinned twice because the shuffle here uses up random numbers; the second pin
    // puts the popup's own shuffle at the same starting point. Another random draw in between
    // would break the match.
    eng::Random::pinSeed(11);
    eng::randomShuffle(expected);
    eng::Random::pinSeed(11);
    // Opened by hand and not through open(), whose 0.3 s would bring the 0.4 s check below to 0.7
    // s, past the first step.
    cPetgatcharPopupLayer* popup = cPetgatcharPopupLayer::show(m_main, 1);
    m_main->addChild(popup);
    popup->setEnterAni();
    std::vector<int> order;
    for (const auto& c : popup->getCandidates()) order.push_back(c.petIndex);
    EXPECT_EQ(order, expected);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(popup->shownPetIndex(0), -1);   // the first step comes 0.5 s after the start
    // Looks 0.9 s and 1.4 s after the start. Three candidates fill three slots, so the cycle comes
    // back to the same trio and both rounds expect the same order.
    for (int step = 0; step < 2; ++step) {
        eng::test::stepSeconds(0.5f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->shownPetIndex(i), expected[static_cast<size_t>(i)]) << step;
    }
}

TEST_F(PetGachaTest, FewerThanThreeCandidatesShowThatManySlotsAndNoneShowsNothing) {
    // With open()'s own 0.3 s the check comes at 1.3 s, well after the first step at 0.5 s, so an
    // empty third slot is not just one that has yet to be filled.
    cPetgatcharPopupLayer* two = open(0);   // pets 1 and 2
    eng::test::stepSeconds(1.0f);
    EXPECT_NE(two->shownPetIndex(0), -1);
    EXPECT_NE(two->shownPetIndex(1), -1);
    EXPECT_EQ(two->shownPetIndex(2), -1);
    EXPECT_FALSE(tagShown(two, 3000));
    two->removeFromParent();

    // The catalogue is replaced by a single pet of grade 1, which leaves kind 4 without
    // candidates.
    loadCatalogue(script(R"({"PetIndex": 1, "Name": "Kitty", "Grade": 1, "Grade2": 1})"));
    cPetgatcharPopupLayer* none = open(4);   // grade 4 only: no pet
    EXPECT_TRUE(none->getCandidates().empty());
    // Runs past several steps, so the cycle has to cope with an empty list and not only start with
    // one.
    eng::test::stepSeconds(1.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(none->shownPetIndex(i), -1);
}

TEST_F(PetGachaTest, CloseRunsItsExitThenGoes) {
    cPetgatcharPopupLayer* popup = open(0);
    popup->onOk(nullptr, 0);
    // Touches are off only while the exit plays. They must be back on once the popup has gone, or
    // the screen below would not react to taps.
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 0);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
}

} // namespace

namespace {

TEST_F(PetGachaTest, TheInboxOpensATicketDrawOnlyForAnUnhandledPetTicket) {
    cMessageLayer* inbox = cMessageLayer::create();
    inbox->retain();
    // The first number goes in as the ticket's grade. Grades 0 and 3 are refused though unclaimed,
    // and grades 1 and 2 are refused once claimed, so each half of the condition is tested by
    // itself.
    const struct {
        int type;
        bool handled;
    } kRefused[] = {{0, false}, {3, false}, {1, true}, {2, true}};
    for (const auto& c : kRefused)
        EXPECT_EQ(inbox->openPetGacha(tickets({9}, c.type, c.handled)[0]), nullptr) << c.type << c.handled;
    // Without a main menu there is nowhere to open it.
    EXPECT_EQ(inbox->openPetGacha(tickets({9}, 1)[0]), nullptr);
    // This inbox was never given any messages, so there is no serial 9 to erase and the result is
    // -1.
    EXPECT_EQ(inbox->eraseMsg(9), -1);
    inbox->release();
}

} // namespace

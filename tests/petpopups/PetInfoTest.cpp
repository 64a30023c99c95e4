// The pet info popup: its panels for the pet in use, another owned pet, the top level, a pet
// without a charge entry, a full charge and the catalogue mode; the countdown of the pet in use
// alone; sell, level up, collect, use and draw with their questions, replies and failures.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/pet/cPetLevelUpLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

using namespace petpopuptest;

namespace {

// Drives the pet info popup in its two modes: mode 0 shows an owned pet found by its serial, mode
// 1 a catalogue entry found by its pet index. The tests read the popup's nodes by member name, so
// they check what is displayed. Displayed values come from g_Account and change through the
// popup's own timer or the "changepet" notification. Actions call the button handlers directly,
// then answer the question box and the request by hand, and look at the account, the boxes and
// whether the popup is still on m_main.
class PetInfoTest : public PetPopupTest {
protected:
    // Mode 0 callers pass a serial and pet index 0, mode 1 callers the reverse.
    cPetInfoLayer* open(int mode, int petIndex, uint32_t serial) {
        cPetInfoLayer* popup = cPetInfoLayer::show(m_main, mode, petIndex, serial);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    // A member that is missing or is not a button counts as disabled, so an expectation of false
    // does not prove that the name exists.
    static bool enabled(cPetInfoLayer* popup, const char* name) {
        auto* b = dynamic_cast<eng::ControlButton*>(popup->member(name));
        return b && b->isEnabled();
    }
    static std::string sequence(cPetInfoLayer* popup) {
        eng::CCBAnimationManager* m = eng::CCBAnimationManager::fromNode(popup);
        return m ? m->getRunningSequenceName() : "";
    }
    // Counts observers of the name across the whole notification center, so another open popup
    // that listens for it would also make this true.
    static bool observing(const char* name) { return eng::NotificationCenter::getInstance()->observerCount(name) > 0; }
};

TEST_F(PetInfoTest, PanelsOfEachKindOfPet) {
    // The time texts and bars follow from the charge. Pet 1 fills in 2 h, or 7200 s: with 1830
    // charged, 5370 s are left, shown as "1 h 29 m", and 25.4 percent shows as a whole 25. The pet
    // without a charge entry has 500 charged against no charge time; it must show neither full nor
    // a time left, and an empty bar.
    const struct {
        const char* name;
        int mode, code, exp;
        uint32_t charged;
        bool inUse;
        // what shows
        bool sell, useEnabled, selectMark, levelup, full, timeText, hideMark, gachaNodes;
        const char *useText, *level, *expText, *coinPer, *timeLeft, *gachaDesc, *seq;
        float coinBar, expBar;
    } kCases[] = {
        {"in use", 0, 1, 20, 1830, true, false, false, true, true, false, true, false, false, "In use", "2", "50%",
         "110 coins every 2 h", "1 h 29 m", "", "no_loop", 25, 50},
        {"not in use", 0, 1, 20, 1830, false, true, true, false, true, false, true, false, false, "Use", "2", "50%",
         "110 coins every 2 h", "1 h 29 m", "", "no_loop", 25, 50},
        {"top level", 0, 3, 300, 0, false, true, true, false, false, false, true, false, false, "Use", "10", "100%",
         "400 coins every hour", "1 h 0 m", "", "no_loop", 0, 100},
        {"charge full", 0, 1, 0, 7200, true, false, false, true, true, true, false, false, false, "In use", "1", "0%",
         "100 coins every 2 h", "", "", "loop", 100, 0},
        {"no charge entry", 0, 4, 0, 500, true, false, false, true, true, false, false, false, false, "In use", "1",
         "0%", "0 coins every 0 h", "", "", "no_loop", 0, 0},
        {"catalogue, not owned", 1, 3, -1, 0, false, false, false, false, false, false, false, true, true, "", "10", "",
         "400 coins every hour", "", "From the ruby draw", "", 100, 100},
        {"catalogue, owned", 1, 1, 0, 0, false, false, false, false, false, false, false, false, true, "", "10", "",
         "200 coins every 2 h", "", "From the coin draw", "", 100, 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        dropPets();
        // An exp of -1 marks a pet the account does not own, which only a catalogue case can use.
        // Owned pets get serial 7, the one opened in mode 0.
        if (c.exp >= 0) own(7, c.code, c.exp, c.charged, c.inUse);
        cPetInfoLayer* popup = c.mode == 0 ? open(0, 0, 7) : open(1, c.code, 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup->member("mSellNode")), c.sell);
        EXPECT_EQ(shown(popup->member("mUseButtonNode")), c.mode == 0);
        EXPECT_EQ(shown(popup->member("mSelectImage")), c.selectMark);
        EXPECT_EQ(shown(popup->member("mLevelupNode")), c.levelup);
        EXPECT_EQ(shown(popup->member("mGetCoinNode")), c.mode == 0);
        EXPECT_EQ(shown(popup->member("mCoinFull")), c.full);
        EXPECT_EQ(shown(popup->member("mCoinbarText")), c.timeText);
        EXPECT_EQ(shown(popup->member("mHideImage")), c.hideMark);
        EXPECT_EQ(shown(popup->member("mGachaDescNode")), c.gachaNodes);
        EXPECT_EQ(shown(popup->member("mGachaButtonNode")), c.gachaNodes);
        EXPECT_EQ(shown(popup->member("mExpbarText")), c.mode == 0);
        // In the catalogue the use and collect nodes are hidden, so their buttons and texts are
        // checked for an owned pet only.
        if (c.mode == 0) {
            EXPECT_EQ(enabled(popup, "mUseButton"), c.useEnabled);
            EXPECT_EQ(enabled(popup, "mGetCoinButton"), c.full);
            EXPECT_EQ(text(popup->member("mUseButtonText")), c.useText);
            EXPECT_EQ(text(popup->member("mExpbarText")), c.expText);
            EXPECT_EQ(sequence(popup), c.seq);
        }
        // The time left is compared only where it is visible; a full charge or a missing charge
        // entry hides the label.
        if (c.timeText) {
            EXPECT_EQ(text(popup->member("mCoinbarText")), c.timeLeft);
        }
        EXPECT_EQ(text(popup->member("mLevelBody")), c.level);
        EXPECT_EQ(text(popup->member("mCoinPerMin")), c.coinPer);
        if (c.gachaNodes) {
            EXPECT_EQ(text(popup->member("mGachaDesc")), c.gachaDesc);
        }
        ASSERT_NE(popup->getCoinBar(), nullptr);
        // The catalogue has no progress to show, so both bars stand at 100 there, even for a pet
        // that is owned with no exp.
        EXPECT_FLOAT_EQ(popup->getCoinBar()->getPercentage(), c.coinBar);
        EXPECT_FLOAT_EQ(popup->getExpBar()->getPercentage(), c.expBar);
        popup->removeFromParent();
    }
}

TEST_F(PetInfoTest, OnlyThePetInUseCountsDown) {
    // The two pets differ only in serial and in being in use, so any difference after the step
    // comes from the latter.
    own(7, 1, 20, 1830, true);
    own(8, 1, 20, 1830, false);
    cPetInfoLayer* inUse = open(0, 0, 7);
    cPetInfoLayer* other = open(0, 0, 8);
    // Written straight into the account with no notification, so only the popup's own timer can
    // bring the new value to the screen. Half of 7200 gives 50 percent and one hour left.
    g_Account.getPet(7)->coinCharged = 3600;   // the lobby's timer charges the pet in use
    g_Account.getPet(8)->coinCharged = 3600;
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(text(inUse->member("mCoinbarText")), "1 h 0 m");
    EXPECT_FLOAT_EQ(inUse->getCoinBar()->getPercentage(), 50);
    EXPECT_EQ(text(other->member("mCoinbarText")), "1 h 29 m");
    EXPECT_FLOAT_EQ(other->getCoinBar()->getPercentage(), 25);
    // Full: the collect button comes on; the sequence waits for a refresh.
    g_Account.getPet(7)->coinCharged = 7200;
    // The timer alone switches the button, the full mark and the time text, without the refresh
    // that would also change the sequence.
    eng::test::stepSeconds(1.0f);
    EXPECT_TRUE(enabled(inUse, "mGetCoinButton"));
    EXPECT_TRUE(shown(inUse->member("mCoinFull")));
    EXPECT_FALSE(shown(inUse->member("mCoinbarText")));
    EXPECT_EQ(sequence(inUse), "no_loop");
    // A pet the account no longer holds changes nothing.
    g_Account.erasePet(7);
    eng::test::stepSeconds(1.0f);
    EXPECT_TRUE(enabled(inUse, "mGetCoinButton"));
}

TEST_F(PetInfoTest, SellAsksThenClosesAtOnceAndTellsTheCoins) {
    own(7, 1, 0, 0, true);
    // The pet to sell is the one not in use, since the sell panel is hidden for the pet in use.
    own(8, 3, 0);
    cPetInfoLayer* popup = open(0, 0, 8);
    popup->onSell(nullptr, 0);
    EXPECT_EQ(box().text, "Sell Fox for 1000?");
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    EXPECT_EQ(requests.lastParams("pet/sell")["serial"], "8");
    // A refused sale shows its code as a toast and leaves the popup open, so the sale can be tried
    // again.
    requests.answerGame("pet/sell", 3, Json::Value(), "no");
    EXPECT_EQ(toastCodes(), std::vector<int>{3});
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 1);
    // Goes straight to the handler behind the confirm button; the question itself was covered by
    // the first attempt.
    popup->onSellOk();
    requests.answerGame("pet/sell", 0, detail(R"({"serial": 8, "addcoin": 1000, "coin": 6000})"));
    // No time is stepped after the reply: the popup must be gone already, without an exit
    // animation, and its observer with it.
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);
    EXPECT_FALSE(observing("changepet"));
    EXPECT_EQ(g_Account.getPet(8), nullptr);
    EXPECT_EQ(g_Account.getCoin(), 6000u);
    // The coin text is found on the main layer, so it stays up though the popup that asked for the
    // sale has gone.
    EXPECT_EQ(box().text, "You got 1000 coins");
}

TEST_F(PetInfoTest, LevelUpAsksThenChecksTheCoins) {
    own(7, 1, 10, 0, true);   // level 2: 800 coins
    // One coin below the price. The question still appears, because the balance is checked only
    // after the player agrees.
    g_Account.setCoin(799);
    cPetInfoLayer* popup = open(0, 0, 7);
    popup->onLevelup(nullptr, 0);
    EXPECT_EQ(box().text, "Level up for 800 coins? (800 coins)");
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    EXPECT_EQ(box().text, "Not enough coins.");
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    // The shortage is found before anything is sent, so the server sees no request.
    EXPECT_TRUE(requests.tags().empty());
    ASSERT_NE(onMain<cShopLayer>(), nullptr);
    EXPECT_EQ(onMain<cShopLayer>()->getTab(), cShopLayer::kTabCoin);
    onMain<cShopLayer>()->removeFromParent();

    // Exactly the price is enough.
    g_Account.setCoin(800);
    popup->onLevelupOk();
    EXPECT_EQ(requests.lastParams("pet/levelup")["serial"], "7");
    popuptest::dispatcher()->setDispatchEvents(false);   // as the question's exit leaves it
    requests.answerGame("pet/levelup", 5, Json::Value(), "no");
    // The failure reply has to turn touches back on itself, since no result popup follows that
    // could do so.
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    EXPECT_EQ(toastCodes(), std::vector<int>{5});
    popup->onLevelupOk();
    // The reply holds the new totals, not differences: the balance becomes 0 and exp 30 puts the
    // pet on level 3.
    requests.answerGame("pet/levelup", 0,
                        detail(R"({"serial": 7, "itemcode": 1, "exp": 30, "coin_charged": 0, "coin": 0, "cash": 40})"));
    EXPECT_EQ(g_Account.getCoin(), 0u);
    cPetLevelUpLayer* result = onMain<cPetLevelUpLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getSerial(), 7u);
    EXPECT_EQ(text(popup->member("mLevelBody")), "3");   // the "changepet" refresh
}

TEST_F(PetInfoTest, LevelUpTextWithOnePriceAndTheTopLevel) {
    std::vector<std::string> texts = petTexts();
    // The usual text takes the price twice, as "Level up for 800 coins? (800 coins)" shows. A text
    // with a single conversion must work too and ignore the second number.
    texts[6] = "Level up for %d coins?";
    pettest::installArchive({{"gamedata/s_petstring.txt", pettest::textTable(texts)}});
    EXPECT_EQ(cPetInfoLayer::levelupQuestion(800), "Level up for 800 coins?");
    // An exp of 300 is the top level, where a tap on level up must not even ask.
    own(7, 1, 300, 0, true);
    cPetInfoLayer* popup = open(0, 0, 7);
    popup->onLevelup(nullptr, 0);
    EXPECT_FALSE(box().shown);
}

TEST_F(PetInfoTest, CollectOnlyWithAFullCharge) {
    // One second short of the 7200 s charge, so the tap sends nothing.
    own(7, 1, 0, 7199, true);
    cPetInfoLayer* popup = open(0, 0, 7);
    popup->onGetCoin(nullptr, 0);
    EXPECT_TRUE(requests.tags().empty());
    // No time passes before the next tap, so the timer has not refreshed the button; the handler
    // must read the charge from the account and not from what is displayed.
    g_Account.getPet(7)->coinCharged = 7200;
    popup->onGetCoin(nullptr, 0);
    EXPECT_EQ(requests.lastParams("pet/getcoin")["serial"], "7");
    requests.answerGame("pet/getcoin", 0,
                        detail(R"({"serial": 7, "itemcode": 1, "exp": 0, "coin_charged": 0, "addcoin": 100,
                                   "coin": 5100})"));
    EXPECT_EQ(g_Account.getCoin(), 5100u);
    EXPECT_EQ(box().text, "Kitty brought 100 coins");
    // The reply sets the charge back to 0, so the refreshed popup leaves the full state and its
    // button goes off, which stops a second collect.
    EXPECT_EQ(sequence(popup), "no_loop");
    EXPECT_FALSE(enabled(popup, "mGetCoinButton"));
}

TEST_F(PetInfoTest, UseSelectsThePetAndClosesAtOnce) {
    own(7, 1, 0, 0, true);
    own(8, 3, 0);
    cPetInfoLayer* popup = open(0, 0, 8);
    popup->onUse(nullptr, 0);
    EXPECT_EQ(requests.lastParams("pet/select")["serial"], "8");
    requests.answerGame("pet/select", 0, detail(R"({"serial": 8, "itemcode": 3, "exp": 0})"));
    // The account changes its pet in use from the reply alone, and the popup closes in the same
    // call, with no time stepped.
    EXPECT_EQ(g_Account.getCurrentPetSerial(), 8u);
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);
}

TEST_F(PetInfoTest, TheDrawButtonOpensTheCoinDrawUnlessARubyPetIsOnPickUp) {
    // Pet 1 leads to draw 0 whether or not the pick-up runs. Pet 3 leads to draw 1 only while it
    // runs and falls back to draw 0 otherwise, so the button does not lead to a draw that would be
    // refused.
    const struct {
        int code;
        bool event;
        int kind;
    } kCases[] = {{1, false, 0}, {1, true, 0}, {3, false, 0}, {3, true, 1}};
    for (const auto& c : kCases) {
        // Puts both inputs in one number: 31 is pet 3 during the pick-up, 10 is pet 1 outside it.
        SCOPED_TRACE(c.code * 10 + c.event);
        Json::Value reply(Json::objectValue);
        if (c.event) reply["premiumPetPickUpTime"]["enddate"] = static_cast<Json::UInt>(eng::Clock::now() + 1000);
        g_petdata.setRareEvent(reply);
        cPetInfoLayer* popup = open(1, c.code, 0);
        popup->onGacha(nullptr, 0);
        cPetgatcharPopupLayer* gacha = onMain<cPetgatcharPopupLayer>();
        ASSERT_NE(gacha, nullptr);
        EXPECT_EQ(gacha->getKind(), c.kind);
        EXPECT_TRUE(gacha->isReady());
        // Both popups go before the next case, so that onMain finds the draw opened by that case.
        gacha->removeFromParent();
        popup->removeFromParent();
    }
}

TEST_F(PetInfoTest, CloseRunsItsExitAndStopsListening) {
    own(7, 1, 0, 0, true);
    cPetInfoLayer* popup = open(0, 0, 7);
    EXPECT_TRUE(observing("changepet"));
    popup->onClose(nullptr, 0);
    // Unlike after a sale or a selection, the popup is still there right after the call, because
    // its exit takes time to play.
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 1);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);
    // Once gone, the popup must no longer be registered, or the next "changepet" would be sent to
    // an object that has left the screen.
    EXPECT_FALSE(observing("changepet"));
}

} // namespace

// The character card: its states by what the player holds, the voice, buying and wearing
// through the game server, the care chain, and failed replies that leave everything as it was.
#include "tests/characters/CharacterFixture.h"

#include "Classes/careSystem/CAREScene.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/ui/ProgressTimer.h"

using namespace chartest;

namespace {

// The nodes whose visibility (with their groups') makes a card's state, in this order.
const char* const kStateNodes[] = {"mBuyRoot", "mCoin", "mCash", "mChangePurchaseRoot", "mEvent", "mUseRoot",
                                   "mUseLabel", "mLevelRoot", "mLevel", "mMaxLevel", "mLevelPercent",
                                   "charactorlevelupBtn", "CostumeChangeBtn", "mBtnCare", "mNewLabel"};

// Lists the nodes a player would see, in kStateNodes order and joined by spaces. Each node is
// followed up through its parents to the card, and one hidden ancestor is enough to leave it out:
// a visible mCoin under a hidden mBuyRoot is not listed. A name that isn't found gives a null
// node, which clears the flag and ends the walk. The card's own visibility is not looked at.
std::string state(eng::Node* card) {
    std::string out;
    for (const char* name : kStateNodes) {
        bool seen = true;
        for (eng::Node* n = card->findByPath(name); seen && n != card; n = n ? n->getParent() : card)
            seen = n && n->isVisible();
        if (!seen) continue;
        if (!out.empty()) out += " ";
        out += name;
    }
    return out;
}

// Counts the notifications posted while alive.
class Notes : public eng::Ref {
public:
    Notes() {
        for (const char* name : {"changecash", "changecharacter", "buylevelup"})
            eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(Notes::onNote), name, nullptr);
    }
    // Must remove the same three names the constructor registered, so that no registration
    // outlives the object.
    ~Notes() override {
        for (const char* name : {"changecash", "changecharacter", "buylevelup"})
            eng::NotificationCenter::getInstance()->removeObserver(this, name);
    }
    // Counts without telling the names apart, so a test identifies a notice by the step at which
    // the count rises.
    void onNote(eng::Ref*) { ++count; }
    int count = 0;
};

class CharacterCardTest : public CharacterTest {};

TEST_F(CharacterCardTest, StatesByWhatThePlayerHolds) {
    struct Case {
        uint32_t code;
        uint32_t wornLevel;   // level of the worn character 7
        bool careMode;
        const char* expected;
        const char* price;    // the shown price label, or "" when none shows
    };
    // The rows for character 7 sit on the edges of the level-up range: the button is absent at 9,
    // present at 10 and 14, and absent again at 15, where mMaxLevel takes the place of mLevel.
    // Care mode takes away only mBtnCare, as the two rows for character 1 show.
    const Case cases[] = {
        {2, 1, false, "mBuyRoot mCoin", "3000"},                                  // coins
        {4, 1, false, "mBuyRoot mCash", "10"},                                    // rubies
        {8, 1, false, "mBuyRoot mCash mChangePurchaseRoot mNewLabel", "20"},      // rubies, purchase page
        {13, 1, false, "mBuyRoot mCash", "1100"},                                 // won only
        {11, 1, false, "mNewLabel", ""},                                          // recommended: no price
        {12, 1, false, "mEvent", ""},                                             // event
        {999, 1, false, "mBuyRoot mCoin", "0"},                                   // no catalogue entry
        {1, 1, false, "mUseRoot mBtnCare", ""},                                   // owned
        {1, 1, true, "mUseRoot", ""},                                             // owned, care mode
        {7, 9, false, "mUseLabel mLevelRoot mLevel mLevelPercent CostumeChangeBtn mBtnCare", ""},
        {7, 10, false, "mUseLabel mLevelRoot mLevel mLevelPercent charactorlevelupBtn CostumeChangeBtn mBtnCare", ""},
        {7, 14, true, "mUseLabel mLevelRoot mLevel mLevelPercent charactorlevelupBtn CostumeChangeBtn", ""},
        {7, 15, false, "mUseLabel mLevelRoot mMaxLevel mLevelPercent CostumeChangeBtn mBtnCare", ""},
    };
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        // The level and the care mode are set before the card is fetched, because the card is
        // expected to show them already. The same popup serves all the cases, so both are set
        // again for each one.
        setLevel(7, c.wornLevel);
        popup->setCareMode(c.careMode);
        cCharacterChoiceCell* shownCard = card(popup, c.code);
        ASSERT_NE(shownCard, nullptr);
        const std::string what = std::to_string(c.code) + " at level " + std::to_string(c.wornLevel);
        EXPECT_EQ(state(shownCard), c.expected) << what;
        // Takes the coin label if it shows, otherwise the cash label, otherwise "". Hidden labels
        // are never read, so text left over in them can't affect the comparison.
        const std::string price = shown(shownCard, "mBuyRoot/mCoin")   ? label(shownCard, "mBuyRoot/mCoin")
                                  : shown(shownCard, "mBuyRoot/mCash") ? label(shownCard, "mBuyRoot/mCash")
                                                                       : "";
        EXPECT_EQ(price, c.price) << what;
        // Code 999 has no catalogue entry, so there is no character figure whose scale could be
        // checked.
        if (!g_itemdata.get(c.code)) continue;
        ASSERT_NE(shownCard->getCharacter().node, nullptr) << what;
        EXPECT_FLOAT_EQ(shownCard->getCharacter().node->getScale(), 0.55f);
    }
}

TEST_F(CharacterCardTest, WornCardShowsLevelProgressAndHighlight) {
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    cAccount::sCharacter* worn = g_Account.getCharacter(7);
    worn->level = 12;
    // Places the character a quarter of the way from GetExp(11) to GetExp(12), so that the bar is
    // tested at a value between empty and full. The experience is set before the card is fetched.
    worn->exp = cAccount::sCharacter::GetExp(11) + (cAccount::sCharacter::GetExp(12) - cAccount::sCharacter::GetExp(11)) / 4;
    cCharacterChoiceCell* c = card(popup, 7);
    EXPECT_EQ(label(c, "mLevelRoot/mLevel"), "12");
    // The expected text comes from getPercent(), and so does the bar's value below, so the label
    // and the bar are both held to the account's own figure.
    EXPECT_EQ(label(c, "mLevelRoot/mLevelPercent"), std::to_string(worn->getPercent()) + "%");
    ASSERT_NE(c->getProgress(), nullptr);
    EXPECT_FLOAT_EQ(c->getProgress()->getPercentage(), static_cast<float>(worn->getPercent()));
    EXPECT_TRUE(c->findByPath("mBrownBg")->isVisible());
    EXPECT_EQ(c->findByPath("mName")->getColor(), eng::Color3B(255, 255, 255));
    // The same card laid out for a character on sale drops the highlight and its colours.
    c->onUpdate(2);
    EXPECT_FALSE(c->findByPath("mBrownBg")->isVisible());
    EXPECT_EQ(c->findByPath("mName")->getColor(), eng::Color3B(121, 78, 34));
    EXPECT_EQ(c->findByPath("mText")->getColor(), eng::Color3B(125, 78, 34));
}

TEST_F(CharacterCardTest, HiddenTextExactlyWhileThePartnerIsOwned) {
    cCharacterChoiceLayer* popup = open();
    cCharacterChoiceCell* c = card(popup, 5);
    const cItemData::sItem* dodo = g_itemdata.get(5);
    // With an empty hidden text the two expected labels would differ by no more than a line break,
    // and the test would prove little.
    ASSERT_FALSE(dodo->hiddenText.empty());
    EXPECT_EQ(label(c, "mText"), dodo->text);
    g_Account.addCharacter(6);   // the partner
    // The card is laid out again by hand after the account changes, and the partner's presence is
    // read during that layout.
    c->onUpdate(5);
    EXPECT_EQ(label(c, "mText"), dodo->text + "\n" + dodo->hiddenText);
}

TEST_F(CharacterCardTest, VoiceOncePerPressWindowAndAgainAfterALayout) {
    cCharacterChoiceLayer* popup = open();
    cCharacterChoiceCell* c = card(popup, 2);
    c->onCharacterSelect(nullptr, 0);
    // This second press falls inside the window of the first and must stay silent, so the total
    // remains 1. The counts in this test are running totals.
    c->onCharacterSelect(nullptr, 0);
    EXPECT_EQ(played("V_CAT_2"), 1);
    c->onUpdate(2);   // a new layout re-arms it at once
    c->onCharacterSelect(nullptr, 0);
    EXPECT_EQ(played("V_CAT_2"), 2);
    // Longer than the press window, so this time the voice is re-armed by time alone, with no new
    // layout.
    eng::test::stepSeconds(0.35f);
    c->onCharacterSelect(nullptr, 0);
    EXPECT_EQ(played("V_CAT_2"), 3);
}

TEST_F(CharacterCardTest, BuyChecksTheBalanceOfItsCurrencyFirst) {
    struct Case {
        uint32_t code;
        uint32_t coin, milk;
        const char* box;       // the box's text
        bool confirm;          // OK on a confirmation sends "buy"
    };
    // Character 3 is tried one coin short and at exactly its price, and character 5 one ruby short
    // of 15 or more. Code 999 has no name either, which is why its box reads "Buy ?" with nothing
    // between the words.
    const Case cases[] = {
        {3, 4999, 0, "Not enough coins.", false},
        {3, 5000, 0, "Buy Bori? The character joins you.", true},      // exactly the price
        {5, 0, 14, "Not enough rubies.", false},
        {13, 0, 0, "Buy Prince Zunk? The character joins you.", true},   // won: no balance check
        {999, 0, 0, "Buy ? The character joins you.", true},                          // no price: 0 coins
    };
    cCharacterChoiceLayer* popup = open();
    for (const Case& c : cases) {
        // Both balances are set for every case, so nothing carries over from the one before.
        g_Account.setCoin(c.coin);
        g_Account.setMilk(c.milk);
        cCharacterChoiceCell* shownCard = card(popup, c.code);
        shownCard->onBuy(nullptr, 0);
        ASSERT_NE(box(), nullptr) << c.code;
        EXPECT_EQ(box()->getText(), c.box) << c.code;
        // The same OK has two meanings: on a confirmation it sends the purchase, on a short
        // balance it leads to the shop and no "buy" request may go out.
        ASSERT_TRUE(answerBox(true)) << c.code;
        EXPECT_EQ(requests.openCount("buy"), c.confirm ? 1 : 0) << c.code;
        if (c.confirm) {
            const Json::Value params = requests.lastParams("buy");
            EXPECT_EQ(params["what"].asString(), "character");
            EXPECT_EQ(params["howmuch"].asString(), std::to_string(c.code));
            EXPECT_FALSE(params.isMember("usn"));
            // Ends the request with an error code, so the next case counts its open requests from
            // zero and the character stays unbought.
            ASSERT_TRUE(requests.answerGame("buy", 410));
        }
        for (eng::Node* child : m_main->getChildren())   // the shop a short balance opened
            if (dynamic_cast<cShopLayer*>(child)) cPopupLayer::close(static_cast<cPopupLayer*>(child));
    }
}

TEST_F(CharacterCardTest, BoughtCharacterIsWornAtOnceAndKeepsItsRow) {
    cCharacterChoiceLayer* popup = open();
    // A copy taken before the purchase. Its codes are compared at the end to show that buying and
    // wearing did not reorder the list.
    const std::vector<cCharacterChoiceLayer::sItem> before = popup->getItems();
    Notes notes;
    cCharacterChoiceCell* c = card(popup, 4);
    c->onBuy(nullptr, 0);
    ASSERT_TRUE(answerBox(true));
    ASSERT_TRUE(requests.answerGame("buy", 0, parse(R"({"coin": 5000, "cash": 0, "itemcode": 4})")));
    EXPECT_TRUE(g_Account.isHaveCharacter(4));
    // The reply's "cash" field is the ruby balance, which the account returns from getMilk().
    EXPECT_EQ(g_Account.getMilk(), 0u);
    // Between the two replies the character is owned but not yet worn, so the card offers use and
    // care and has no level group.
    EXPECT_EQ(state(c), "mUseRoot mBtnCare");
    EXPECT_EQ(notes.count, 1);   // "changecash"
    // Nobody pressed use: the successful purchase sends the wear request by itself, for the code
    // that was just bought.
    EXPECT_EQ(requests.lastParams("selectchar")["itemcode"].asString(), "4");
    ASSERT_TRUE(requests.answerGame("selectchar", 0, parse(R"({"character": 4})")));
    EXPECT_TRUE(g_Account.isWearCharacter(4));
    EXPECT_EQ(notes.count, 2);   // "changecharacter"
    // The worn layout is checked after a fresh layout of the card, which reads the account's new
    // worn character.
    c->onUpdate(4);
    EXPECT_TRUE(shown(c, "mUseLabel"));
    EXPECT_EQ(codes(popup->getItems()), codes(before));
}

TEST_F(CharacterCardTest, FailedRepliesLeaveAccountCardAndRequestsAsTheyWere) {
    struct Case {
        const char* what;
        uint32_t code;
        // A plain function pointer. The lambdas in the table capture nothing, so they convert to
        // it and one loop can press a different handler for each case.
        void (*press)(cCharacterChoiceCell*);
        const char* tag;
    };
    // The two care rows take different paths. Character 1 is owned but not worn, so its first
    // request is "selectchar"; character 7 is already worn and goes straight to "catcare/info".
    // The buy row starts at onBuyOk(), past the confirmation box.
    const Case cases[] = {
        {"buy", 4, [](cCharacterChoiceCell* c) { c->onBuyOk(); }, "buy"},
        {"use", 1, [](cCharacterChoiceCell* c) { c->onUse(); }, "selectchar"},
        {"care, wearing first", 1, [](cCharacterChoiceCell* c) { c->onCare(); }, "selectchar"},
        {"care", 7, [](cCharacterChoiceCell* c) { c->onCare(); }, "catcare/info"},
    };
    cCharacterChoiceLayer* popup = open();
    for (const Case& c : cases) {
        cCharacterChoiceCell* shownCard = card(popup, c.code);
        // The layout, the balances and the number of requests are recorded before the press, and
        // everything after the failed reply is compared with them.
        const std::string layout = state(shownCard);
        const uint32_t coin = g_Account.getCoin(), milk = g_Account.getMilk();
        const size_t sent = requests.tags().size();
        c.press(shownCard);
        // Stops the test if the press sent nothing, since the tag check and the reply below rely
        // on this request being the latest one.
        ASSERT_EQ(requests.tags().size(), sent + 1) << c.what;
        EXPECT_EQ(requests.tags().back(), c.tag) << c.what;
        ASSERT_TRUE(requests.answerGame(c.tag, 21, Json::Value(), "no")) << c.what;
        // Gives a wrongly chained request a frame in which to go out before the count is checked
        // again.
        eng::test::stepFrames(1);
        EXPECT_EQ(requests.tags().size(), sent + 1) << c.what << ": a request followed the failure";
        EXPECT_EQ(toastCodes().back(), 21) << c.what;
        EXPECT_EQ(g_Account.getCoin(), coin);
        EXPECT_EQ(g_Account.getMilk(), milk);
        EXPECT_FALSE(g_Account.isHaveCharacter(4));
        EXPECT_TRUE(g_Account.isWearCharacter(7)) << c.what;
        // The card is compared without a new layout, so this shows that the failure itself did not
        // disturb it.
        EXPECT_EQ(state(shownCard), layout) << c.what;
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), m_scene);
    }
    // The session codes go to the session node, not to a toast.
    const size_t toasts = toastCodes().size();
    card(popup, 1)->onUse();
    ASSERT_TRUE(requests.answerGame("selectchar", 99));
    EXPECT_EQ(toastCodes().size(), toasts);
}

TEST_F(CharacterCardTest, CareWearsTheCharacterFirstThenEntersTheCareScene) {
    // The care tutorial is behind the player, so the scene keeps the reply's values.
    g_Account.setCareBonusTutorial(1);
    cCharacterChoiceLayer* popup = open();
    cCharacterChoiceCell* c = card(popup, 1);
    // Character 1 is owned but not worn, so this one press starts a chain: the wear request goes
    // first, and the care request follows only when that succeeds.
    c->onCare();
    ASSERT_TRUE(requests.answerGame("selectchar", 0, parse(R"({"character": 1})")));
    EXPECT_TRUE(g_Account.isWearCharacter(1));
    EXPECT_EQ(requests.tags(), (std::vector<std::string>{"selectchar", "catcare/info"}));
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    Json::Value reply = parse(R"({"love": 4, "food": 5, "clean": 6, "lastact": 0})");
    reply["now"] = now - 100;          // the server's clock runs 100 s behind the device's
    // On the server's clock this is 60 s ahead: (now - 40) - (now - 100) = 60. The scene must keep
    // it as 60 s ahead on the device's clock, which gives now + 60.
    reply["nextact2"] = now - 40;
    ASSERT_TRUE(requests.answerGame("catcare/info", 0, reply));
    // Gives the scene change some frames to take effect before the running scene is read.
    eng::test::stepFrames(8);
    auto* scene = dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    const sCAREDATA& data = scene->getData();
    // A "lastact" of 0 must stay 0 and not be moved by the 100 s between the clocks.
    EXPECT_EQ((std::vector<uint32_t>{data.love, data.food, data.clean, data.lastActTime}),
              (std::vector<uint32_t>{4, 5, 6, 0}));
    // The reply has no "nextact1", and the missing time must come out as 0, again without the
    // clock shift.
    EXPECT_EQ(data.nextActTime[0], 0u);
    // "nextact2" fills index 1, as the names in the reply count from one and the array from zero.
    EXPECT_EQ(data.nextActTime[1], now + 60);
}

TEST_F(CharacterCardTest, LevelUpButtonOpensThePurchaseOnTheRoot) {
    cCharacterChoiceLayer* popup = open();
    // Level 11 lies within the range where the card shows its level-up button.
    setLevel(7, 11);
    card(popup, 7)->onLevelup(nullptr, 0);
    cBuyLevelUpPopup* buy = nullptr;
    for (eng::Node* child : m_main->getChildren())
        if (auto* b = dynamic_cast<cBuyLevelUpPopup*>(child)) buy = b;
    ASSERT_NE(buy, nullptr);
    // The popup must have the main node as its root as well as its parent.
    EXPECT_EQ(buy->getRoot(), m_main);
    EXPECT_EQ(buy->getCode(), 7u);
    // Not owned: nothing opens.
    const size_t children = m_main->getChildren().size();
    // Calls the list's own entry point, not a card's button, with a character the player lacks.
    // The child count was taken with the first purchase popup still open, so an unchanged count
    // means no second one was added.
    popup->buyLevelUpPress(3);
    EXPECT_EQ(m_main->getChildren().size(), children);
}

} // namespace

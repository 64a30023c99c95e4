// The own profile: what a reply of the player's own and of another player fills and leaves,
// the tabs and views, the character panel at the level cap with and without the mark, the
// costume figure, the character level-up limit, the pet panel, the pet level-up chain with its
// boxes and replies, and the care request.
#include "PetPopupFixture.h"

#include "Classes/core/cKakao.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetLevelUpLayer.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cUserInfoLayer.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

using namespace petpopuptest;

namespace {

// Character 1 has the costumes 1 and 22 and the partner 7, whose ownership decides whether the
// hidden text shows. The level-up prices end at 14, the last level at which the offer sells.
const char* const kCatalogue = R"({"character": [
    {"title": 1, "name": "Mio", "text": "Runs", "hidden-text": "Fast with Kai", "partner": 7, "costume": [1, 22]},
    {"title": 7, "name": "Kai", "text": "Jumps"}],
  "levelup": [{"title": 10, "coin-price": 100}, {"title": 11, "coin-price": 200}, {"title": 12, "coin-price": 300},
    {"title": 13, "coin-price": 400}, {"title": 14, "coin-price": 500}]})";

// Adds a local user, one owned and selected character and known medal counts to the pet set-up, so
// that a reply can be recognised as the player's own or as somebody else's.
class ProfileTest : public PetPopupTest {
protected:
    void SetUp() override {
        PetPopupTest::SetUp();
        g_itemdata.load(detail(kCatalogue));
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_weekrank.plist");
        // A reply whose usn equals this id is the player's own profile; other ids open as a
        // friend's.
        g_Kakao.getLocalUser().userId = "me";
        g_Account.addCharacter(1);
        g_Account.setSelectedCharacter(1);
        g_everyrank.onEveryMedal(detail(R"({"em1": 4, "em2": 3, "em3": 2, "em4": 1})"));
        // Starts with zero tournament medals, so a count found later must have come from a reply.
        g_Account.getChampion() = cAccount::sChampion();
    }
    void TearDown() override {
        // These globals are not covered by the base TearDown, so they are emptied here before it
        // runs.
        g_itemdata.clear();
        g_Kakao.getLocalUser().userId.clear();
        g_everyrank.onEveryMedal(Json::Value(Json::objectValue));
        PetPopupTest::TearDown();
    }
    // The exp is fixed at 700 while the level varies, which lets a test tell the two apart. The
    // text in more is pasted before the closing brace, so it must begin with a comma.
    static Json::Value reply(const std::string& usn, int level, const char* more = "") {
        return detail(("{\"usn\": \"" + usn + "\", \"m1\": 3, \"m2\": 0, \"m3\": 12, \"weeklymaxscore\": 1234567, " +
                       "\"maxscore\": 900, \"character\": 1, \"exp\": 700, \"level\": " + std::to_string(level) +
                       ", \"tour-medals\": {\"m1\": 5, \"m2\": 4, \"m3\": 3, \"m4\": 2, \"m5\": 1}" + more + "}")
                          .c_str());
    }
    cUserInfoLayer* open(const Json::Value& profile) {
        cUserInfoLayer* popup = cUserInfoLayer::show(m_main, profile);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // show() hands back a popup that is not yet on the layer; the test attaches it, and the
        // 0.3 s let its opening run before handlers are called.
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    // A missing member or one that is no menu item also gives false, so a disabled button is best
    // checked next to an enabled one, as the tab tests do.
    static bool enabledItem(cUserInfoLayer* popup, const char* name) {
        auto* item = dynamic_cast<eng::MenuItem*>(popup->member(name));
        return item && item->isEnabled();
    }
    template <class T>
    int countOn(eng::Node* parent) const {
        int n = 0;
        for (eng::Node* child : parent->getChildren())
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
};

TEST_F(ProfileTest, OwnAndOtherRepliesFillWhatBelongsToEach) {
    const struct {
        const char* usn;
        bool own;
    } kCases[] = {{"me", true}, {"someone", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.usn);
        // The own case leaves 5 in the account's first medal. Without this reset the second case
        // would find that 5 and could not show that a friend's reply leaves the account alone.
        g_Account.getChampion() = cAccount::sChampion();
        cUserInfoLayer* popup = open(reply(c.usn, 3));
        EXPECT_EQ(popup->isOwnProfile(), c.own);
        EXPECT_EQ(text(popup->member("mWeekScore")), "1,234,567");
        EXPECT_EQ(text(popup->member("mBestScore")), "900");
        EXPECT_EQ(text(popup->member("m2")), "0");
        EXPECT_EQ(text(popup->member("m3")), "12");
        auto* title = dynamic_cast<eng::Sprite*>(popup->member("mTitle"));
        ASSERT_NE(title, nullptr);
        // Compares two booleans: the friend title must be there for the other player and must be
        // absent for the own profile.
        EXPECT_EQ(title->getDisplayFrameName() == "friend_profile.png", !c.own);
        // The own medals only for the own profile; the account's tournament medals untouched else.
        EXPECT_EQ(text(popup->member("mMedal1")), c.own ? "5" : "-");
        EXPECT_EQ(text(popup->member("mEveryMedal4")), c.own ? "1" : "-");
        EXPECT_EQ(g_Account.getChampion().medals[0], c.own ? 5 : 0);
        // The friend tab first: its button cannot be pressed, its medals show.
        EXPECT_FALSE(enabledItem(popup, "mFriend"));
        EXPECT_TRUE(enabledItem(popup, "mEvery"));
        EXPECT_TRUE(shown(popup->member("mFriendMedalNode")));
        EXPECT_FALSE(shown(popup->member("mOlympicMedalNode")));
        // Only the own profile changes character or pet.
        popup->onCharacterChange(nullptr, 0);
        popup->onChangePet(nullptr, 0);
        // Each of the two handlers puts one popup on the profile itself, not on the main layer:
        // two for the own profile, none for another player's.
        EXPECT_EQ(countOn<cPopupLayer>(popup), c.own ? 2 : 0);
        popup->removeFromParent();
    }
}

TEST_F(ProfileTest, TabsAndTheTwoViews) {
    cUserInfoLayer* popup = open(reply("me", 3));
    // Selecting a tab swaps the medal nodes and disables the pressed tab's button; the menu
    // handlers further down swap the whole rank and olympic views instead.
    popup->onSelectOlympic(nullptr);
    EXPECT_FALSE(enabledItem(popup, "mOlympic"));
    EXPECT_TRUE(enabledItem(popup, "mFriend"));
    EXPECT_TRUE(shown(popup->member("mOlympicMedalNode")));
    EXPECT_FALSE(shown(popup->member("mFriendMedalNode")));
    popup->onOlympicMenu(nullptr);
    EXPECT_TRUE(popup->isOlympicView());
    EXPECT_TRUE(shown(popup->member("mOlympicNode")));
    EXPECT_FALSE(shown(popup->member("mRankNode")));
    popup->onOlympicMenu(nullptr);   // a second press switches nothing
    EXPECT_TRUE(popup->isOlympicView());
    popup->onRankMenu(nullptr);
    EXPECT_FALSE(popup->isOlympicView());
    EXPECT_TRUE(shown(popup->member("mRankNode")));
}

TEST_F(ProfileTest, TheCharacterPanelAtTheCapWithAndWithoutTheMark) {
    // Builds a layout in which the cap mark cannot be bound. The quotes belong to the search text:
    // without them "mMaxLevel_Pet" would match as well. If the name is not found the layout stays
    // as it is.
    const std::string withoutMark = [] {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/lb_ccb/werank_myinfo.ccbi");
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = s.find("\"mMaxLevel_\"");
        return at == std::string::npos ? s : s.replace(at, 12, "\"notBound\"");
    }();
    // The cap is 15. Level 19 is cut to 15 and level 0 raised to 1; at the cap the mark replaces
    // the number, and a layout without the mark falls back to the number "15".
    const struct {
        const char* name;
        bool markBound;
        int level;
        bool numberShown, markShown;
        const char* number;
    } kCases[] = {
        {"below the cap", true, 14, true, false, "14"},
        {"at the cap with the mark", true, 15, false, true, ""},
        {"past the cap reads as the cap", true, 19, false, true, ""},
        {"below 1 reads as 1", true, 0, true, false, "1"},
        {"at the cap without the mark", false, 15, true, false, "15"},
        {"past the cap without the mark", false, 19, true, false, "15"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases without the mark must stay last: the changed layout is not taken back inside
        // the loop, so a later case with the mark would load it too.
        if (!c.markBound) {
            m_dir.write("lb_ccb/werank_myinfo.ccbi", withoutMark);
            // Earlier cases have already opened this layout, so both caches are dropped to have
            // the file read again.
            g_CCBIDataManager.purge();
            eng::FileUtils::getInstance()->purgeCachedEntries();
        }
        cUserInfoLayer* popup = open(reply("me", c.level));
        EXPECT_EQ(shown(popup->member("mCharacterLevel")), c.numberShown);
        EXPECT_EQ(shown(popup->member("mMaxLevel_")), c.markShown);
        if (c.numberShown) {
            EXPECT_EQ(text(popup->member("mCharacterLevel")), c.number);
        }
        // The percent follows the exp alone.
        const int percent = cAccount::sCharacter::getPercent(700);
        // The expected value comes from the account's own formula, so this checks that label and
        // bar agree with it, not that the formula is right.
        EXPECT_EQ(text(popup->member("mMaxLevel")), std::to_string(percent) + "%");
        ASSERT_NE(popup->getCharacterBar(), nullptr);
        EXPECT_EQ(popup->getCharacterBar()->getPercentage(), percent);
        EXPECT_EQ(text(popup->member("mCharacterName")), "Mio");
        EXPECT_EQ(text(popup->member("mCharacterText")), "Runs");
        popup->removeFromParent();
    }
}

TEST_F(ProfileTest, TheFigureFollowsTheCostumeAndThePartnerAddsItsText) {
    // Owning partner 7 is what appends the hidden text on a second line; the cap test owns
    // character 1 alone and sees just "Runs".
    g_Account.addCharacter(7);
    cUserInfoLayer* popup = open(reply("me", 3));
    EXPECT_EQ(popup->getFigureNumber(), 22);   // no saved costume: the last one
    EXPECT_EQ(text(popup->member("mCharacterText")), "Runs\nFast with Kai");
    // Each call moves the saved index on by one: the first call gives 0, which is figure 1, and
    // the third gives 2. With two costumes index 2 does not exist, and the figure falls back to
    // the last one, 22.
    g_Setting.ChangeCostume(1, 3);   // index 0
    popup->onRefreshCharacter();
    EXPECT_EQ(popup->getFigureNumber(), 1);
    g_Setting.ChangeCostume(1, 3);
    g_Setting.ChangeCostume(1, 3);   // index 2: outside the two costumes
    popup->onRefreshCharacter();
    EXPECT_EQ(popup->getFigureNumber(), 22);
    ASSERT_NE(popup->getCharacterFigure(), nullptr);
    EXPECT_EQ(popup->getCharacterFigure()->getParent(), popup->member("mCharacterNode"));
    // One child after three figures: a refresh must replace the old figure, not stack a new one on
    // it.
    EXPECT_EQ(popup->member("mCharacterNode")->getChildrenCount(), 1u);
    // "changecharacter" copies the account's current character in.
    g_Account.getCharacter(1)->level = 9;
    // The reply said level 3 and the account now says 9, so a "9" can come from the account alone.
    // The label is read right after the post, without a step in between.
    eng::NotificationCenter::getInstance()->postNotification("changecharacter");
    EXPECT_EQ(text(popup->member("mCharacterLevel")), "9");
}

TEST_F(ProfileTest, TheCharacterLevelUpOpensUpToLevelNineteen) {
    // At the top level (15) the offer opens as it does from the item screen, and sells nothing.
    struct Case { uint32_t level; bool opens; bool sells; };
    for (const Case& c : {Case{14, true, true}, Case{15, true, false}, Case{19, true, false}, Case{20, false, false}}) {
        SCOPED_TRACE(c.level);
        // The level under test goes into the account while the reply stays at 3, so the outcome
        // follows the account's level and not the one shown from the reply.
        g_Account.getCharacter(1)->level = c.level;
        cUserInfoLayer* popup = open(reply("me", 3));
        popup->onCharLevelUp(nullptr, 0);
        EXPECT_EQ(countOn<cBuyLevelUpPopup>(popup), c.opens ? 1 : 0);
        // Looks into the offer when there is one; for level 20 the count above is the whole check.
        for (eng::Node* child : popup->getChildren()) {
            auto* offer = dynamic_cast<cBuyLevelUpPopup*>(child);
            if (!offer) continue;
            EXPECT_EQ(offer->getRoot(), popup);
            eng::Node* buy = offer->findByPath("panel/mBuy");
            ASSERT_NE(buy, nullptr);
            EXPECT_EQ(buy->isVisible(), c.sells);
        }
        popup->removeFromParent();
    }
}

TEST_F(ProfileTest, ThePetPanelAndItsLevelUpChain) {
    own(7, 1, 10, 0, true);   // level 2: 800 coins
    // One coin short of the price, the nearest amount that must be refused.
    g_Account.setCoin(799);
    cUserInfoLayer* popup = open(reply("me", 3));
    EXPECT_EQ(text(popup->member("mPetName")), "Kitty");
    EXPECT_EQ(text(popup->member("mPetLevel")), "2");
    EXPECT_EQ(text(popup->member("mPetLevelText")), "2");
    EXPECT_TRUE(shown(popup->member("mPetLevelUp")));
    EXPECT_FALSE(shown(popup->member("mMaxLevel_Pet")));

    popup->onPetLevelUp(nullptr, 0);
    // Text 6 has two places for a number, and both take the price. The question comes up although
    // the coins do not suffice; they are compared after the yes.
    EXPECT_EQ(box().text, "Level up for 800 coins? (800 coins)");
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    EXPECT_EQ(box().text, "Not enough coins.");   // 799 < 800: no request
    // Confirming the shortage box leads to the shop, which is taken away again before the chain
    // goes on.
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    EXPECT_TRUE(requests.tags().empty());
    EXPECT_EQ(countOnMain<cShopLayer>(), 1);
    onMain<cShopLayer>()->removeFromParent();

    g_Account.setCoin(800);   // equal to the price: the request goes
    // Called directly, this skips the question and goes straight to the coin check and the
    // request.
    popup->PetLevelUp();
    EXPECT_EQ(requests.lastParams("pet/levelup")["serial"], "7");
    requests.answerGame("pet/levelup", 5, Json::Value(), "no");
    EXPECT_EQ(toastCodes(), std::vector<int>{5});

    int changes = 0;
    // Counts "changepet" posts. The observer lives on the stack and must be removed before the
    // test ends, or the notification centre would keep a pointer to a dead object.
    struct Counter : eng::Ref {
        int* n;
        void on(eng::Ref*) { ++*n; }
    } counter;
    counter.n = &changes;
    eng::NotificationCenter::getInstance()->addObserver(&counter, callfuncO_selector(Counter::on), "changepet", nullptr);
    popup->PetLevelUp();
    // A success without a serial still announces the change, but there is no pet to show a result
    // for. The next reply carries serial 7 and brings both.
    requests.answerGame("pet/levelup", 0, detail(R"({"itemcode": 1, "exp": 300, "coin": 5000, "cash": 40})"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(countOnMain<cPetLevelUpLayer>(), 0);   // no serial in the reply: no result popup
    popup->PetLevelUp();
    // Exp 300 is pet level 10, the top level, which sets up the checks of the capped panel below.
    requests.answerGame("pet/levelup", 0, detail(R"({"serial": 7, "itemcode": 1, "exp": 300, "coin": 0, "cash": 40})"));
    eng::NotificationCenter::getInstance()->removeObserver(&counter, "changepet");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(countOnMain<cPetLevelUpLayer>(), 1);
    // At the pet level cap: the mark, no level-up button, and no question.
    EXPECT_FALSE(shown(popup->member("mPetLevel")));
    EXPECT_FALSE(shown(popup->member("mPetLevelUp")));
    EXPECT_TRUE(shown(popup->member("mMaxLevel_Pet")));
    EXPECT_EQ(text(popup->member("mPetLevelPercent")), "100%");
    // Clears away a box that may still be up; the result is ignored because there may be none.
    // What box() sees next can then only come from onPetLevelUp().
    eng::test::pressBox(m_main, true);
    // The coins are down to 0 here, but the missing question is due to the cap: with 799 of 800
    // coins the question did appear.
    popup->onPetLevelUp(nullptr, 0);
    EXPECT_FALSE(box().shown);
}

TEST_F(ProfileTest, MyPetsFromTheProfileRefreshItsPetWhenClosed) {
    own(7, 1, 0, 0, true);
    own(8, 3, 0);
    cUserInfoLayer* popup = open(reply("me", 3));
    popup->onChangePet(nullptr, 0);
    cPetInventoryLayer* pets = nullptr;
    // The pet list hangs on the profile, so onMain(), which searches the main layer, would not
    // find it.
    for (eng::Node* child : popup->getChildren())
        if (auto* p = dynamic_cast<cPetInventoryLayer*>(child)) pets = p;
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(pets->getRootNode(), popup);
    eng::test::stepSeconds(0.3f);
    // Changes the account without a notification, so the new name has to come from the refresh
    // that follows the closing of the list.
    g_Account.setCurrentPetSerial(8);   // as "pet/select" leaves it
    pets->onClose(nullptr, 0);
    // Gives the exit time to finish; the list must be gone and the profile must show pet 3, "Fox",
    // instead of "Kitty".
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(countOn<cPetInventoryLayer>(popup), 0);
    EXPECT_EQ(text(popup->member("mPetName")), "Fox");
}

TEST_F(ProfileTest, CareAsksForTheCareStateAndAFailureStaysInTheLobby) {
    cUserInfoLayer* popup = open(reply("me", 3));
    popup->onCare(nullptr, 0);
    // Stops here if the request was not sent, since there would be nothing to answer below.
    ASSERT_EQ(requests.openCount("catcare/info"), 1);
    requests.answerGame("catcare/info", 4, Json::Value(), "no");
    EXPECT_EQ(toastCodes(), std::vector<int>{4});
    // The failure shows its toast and the profile stays open on the main layer.
    EXPECT_EQ(countOnMain<cUserInfoLayer>(), 1);
}

} // namespace

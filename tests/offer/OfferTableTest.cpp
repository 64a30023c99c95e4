// What an offer shows for an account: the built-in table, the server-defined offers (owned
// characters, the localized scene file, the gacha type), the scene-name filter, the period
// text, and the lobby entry queueing the offers the account calls for.
#include "tests/offer/OfferFixture.h"

#include "Classes/data/cSetting.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"

using namespace offertest;
using Layer = cEventPurchaseInductionLayer;

namespace {

// There is no common login: the tests log in with the characters their cases need, because what is
// owned decides what an offer shows.
class OfferTable : public OfferTest {};

// One string per slot keeps the expected values in the tables short. Event type 5 with character
// 17, product "coin" and amount 0 becomes "5/17/coin/0", and an empty slot becomes "-".
std::string describe(const Layer::sItem& s) {
    if (s.isEmpty()) return "-";
    return std::to_string(s.eventType) + "/" + std::to_string(s.characterCode) + "/" + s.productId + "/" +
           std::to_string(s.amount);
}

// Closes the entry popups one by one; the offers among them: "sequence" or "sequence:slot 0".
std::vector<std::string> walkOffers(bool withSlot) {
    std::vector<std::string> offers;
    // The entry popups appear one after another, so each has to be closed before the next can be
    // seen. The limit of 30 stops a queue that never runs dry, and the walk also ends if the main
    // menu is gone.
    for (int i = 0; i < 30 && g_MainmenuLayer; ++i) {
        eng::test::stepSeconds(0.3f);
        cPopupLayer* shown = lobbytest::shownEntryPopup();
        if (!shown) break;
        // Popups of other kinds are closed too but not recorded, so the result is the order of the
        // offers alone.
        if (auto* offer = dynamic_cast<Layer*>(shown))
            offers.push_back(std::to_string(offer->getSequence()) +
                             (withSlot ? ":" + describe(offer->getItem(0)) : std::string()));
        cPopupLayer::close(shown);
    }
    return offers;
}

} // namespace

// offerLayout is asked directly, without opening a popup, so a case depends only on the account,
// the package state and the optional record.
TEST_F(OfferTable, BuiltInOffersFollowTheAccount) {
    struct Case {
        const char* name;
        int type;
        std::initializer_list<int> owned;
        bool packageBought;
        int record;   // 0 none, 1 a record without "ever-purchased?", 2 with it
        const char* file;   // "" none
        const char* slot0;
        const char* slot1;
    };
    // Several types change with the account instead of just vanishing. Type 2 sells character 2 to
    // those who lack character 1, and bells to the others or once the package was bought. Type 5
    // drops the diver when 18 is owned, so 17 moves up into slot 0. Type 8 offers the twins only
    // to an earlier buyer who owns neither; everyone else gets cheese, unless 15 is owned.
    const Case cases[] = {
        {"white day sells cheese", 1, {1}, false, 0, "event_ccb/event_whiteday.ccbi", "1/15/cheese_event_package/0", "-"},
        {"white day when cheese is owned", 1, {1, 15}, false, 0, "", "-", "-"},
        {"chance tests character 1, sells 2", 2, {7}, false, 0, "event_ccb/event_chance3.ccbi", "2/2/as_event_package/0", "-"},
        {"chance falls back to bells", 2, {1}, false, 0, "event_ccb/event_chance4.ccbi", "3/0/event2_bell_750/0", "-"},
        {"chance after the package was bought", 2, {7}, true, 0, "event_ccb/event_chance4.ccbi", "3/0/event2_bell_750/0", "-"},
        {"type 3 never shows", 3, {1}, false, 0, "", "-", "-"},
        {"june detective", 4, {1}, false, 0, "event_ccb/event_june_conan.ccbi", "4/16/conan_event_package/0", "-"},
        {"summer, both lacking", 5, {1}, false, 0, "event_ccb/event_summer2.ccbi", "5/18/summer_event_package/0", "5/17/coin/0"},
        {"summer, the diver owned", 5, {1, 18}, false, 0, "event_ccb/event_summer3.ccbi", "5/17/coin/0", "-"},
        {"summer, both owned", 5, {1, 17, 18}, false, 0, "", "-", "-"},
        {"discounted small packs", 6, {1}, false, 0, "event_ccb/event_chance.ccbi", "6/0/discount_bell_55/55", "6/0/discount_bell_120/120"},
        {"discounted large packs", 7, {1}, false, 0, "event_ccb/event_chance2.ccbi", "7/0/discount_bell_400/400", "7/0/discount_bell_750/750"},
        {"twins for a buyer", 8, {1}, false, 2, "event_ccb/event_rui_mari.ccbi", "8/19/louie_event_package/0", "8/20/marie_event_package/0"},
        {"a buyer owning one twin gets nothing", 8, {1, 20}, false, 2, "", "-", "-"},
        {"cheese discount without a record", 8, {1}, false, 0, "event_ccb/event_cheese.ccbi", "8/15/cheese_event_discount/0", "-"},
        {"cheese discount for a non-buyer", 8, {1}, false, 1, "event_ccb/event_cheese.ccbi", "8/15/cheese_event_discount/0", "-"},
        {"cheese owned", 8, {1, 15}, false, 1, "", "-", "-"},
        {"type 9 never shows", 9, {1}, false, 0, "", "-", "-"},
        {"oz for rubies", 10, {1}, false, 0, "event_ccb/event_oz.ccbi", "10/21/milk/0", "-"},
        {"oz owned", 10, {1, 21}, false, 0, "", "-", "-"},
        {"unknown type", 11, {1}, false, 0, "", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logging in again replaces the list of owned characters, so nothing carries over from the
        // case before.
        login(c.owned);
        Json::Value reply;
        reply["special-package-event"]["seq"] = 3;
        reply["special-package-event"]["ever-purchased?"] = c.packageBought;
        // The package state is set in every case, also when it is false, because a true value from
        // an earlier row would send type 2 to the bells.
        g_Account.setSpecialPackage(reply);
        cAccount::sSpecialPurchase record = serverOffer(c.type, 4, {});
        record.everPurchased = c.record == 2;
        Layer::sOfferLayout layout;
        // Without a record the layout gets nullptr, which type 8 must treat like a record that has
        // never bought anything.
        const bool shown = Layer::offerLayout(c.type, c.record ? &record : nullptr, layout);
        // A refused offer compares as an empty file name. The slots are checked for it too, so a
        // refusal must not leave a half-filled layout behind.
        EXPECT_EQ(shown ? layout.file : std::string(), c.file);
        EXPECT_EQ(describe(layout.slots[0]), c.slot0);
        EXPECT_EQ(describe(layout.slots[1]), c.slot1);
        // These offers have no end date from the server, so none of them may ask for the period
        // labels to be written.
        EXPECT_FALSE(layout.writesPeriod);
    }
}

// Three things must hold before a server offer shows: a record naming a character the account
// lacks, a plain relative scene name, and that scene in the localized folder. The popups are only
// created here and not attached to the menu.
TEST_F(OfferTable, ServerOffersNeedAnUnownedCharacterAndTheirLocalizedScene) {
    login({1});
    ASSERT_NE(enterLobby(), nullptr);
    const cAccount::sSpecialPurchase winter = serverOffer(1001, 11, {15}, "event_ccb/event_1001.ccbi");

    // The scene is not downloaded yet: nothing, although the packaged copy exists.
    EXPECT_EQ(Layer::show(g_MainmenuLayer, 1001, 11, &winter), nullptr);
    // The same call as before now succeeds, so the missing download was the sole reason for the
    // refusal.
    downloadScene("event_ccb/event_1001.ccbi");
    Layer* popup = Layer::show(g_MainmenuLayer, 1001, 11, &winter);
    ASSERT_NE(popup, nullptr);
    // The catalogue event's gacha type replaces the character's product in slot 0.
    EXPECT_EQ(describe(popup->getItem(0)), "1001/15/winter/0");
    EXPECT_EQ(describe(popup->getItem(1)), "-");
    EXPECT_EQ(popup->getGachaEventType(), 1001);
    EXPECT_EQ(popup->getSequence(), 11);
    // Unlike the discounted packs, a server offer does not mark its sequence as hidden when it is
    // shown.
    EXPECT_FALSE(g_Setting.isHidePurchaseSeq(11));

    struct Case {
        const char* name;
        cAccount::sSpecialPurchase offer;
        const char* slot0;   // nullptr: no popup
    };
    // An empty file name stands for the default of the type, here the scene downloaded above. The
    // refused names are tried with character 15, which is for sale, so the name alone must be what
    // stops them. Type 1002 has no gacha, so slot 0 keeps the character's own product, "coin".
    const Case cases[] = {
        {"no record", serverOffer(1001, 11, {}), nullptr},
        {"no character listed", serverOffer(1001, 11, {}, "event_ccb/event_1001.ccbi"), nullptr},
        {"the only character owned", serverOffer(1001, 11, {1}, "event_ccb/event_1001.ccbi"), nullptr},
        {"the default file name", serverOffer(1001, 11, {15}), "1001/15/winter/0"},
        {"a climbing file name", serverOffer(1001, 11, {15}, "../event_ccb/event_1001.ccbi"), nullptr},
        {"an absolute file name", serverOffer(1001, 11, {15}, "/etc/passwd"), nullptr},
        {"a file name with a blank", serverOffer(1001, 11, {15}, "event_ccb/event 1001.ccbi"), nullptr},
        {"a type without a gacha sells the character", serverOffer(1002, 12, {17}, "event_ccb/event_1001.ccbi"),
         "1002/17/coin/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The names are compared as pointers, which matches the first row only. That row passes no
        // offer at all, while the second passes one with an empty character list.
        Layer* p = Layer::show(g_MainmenuLayer, c.offer.eventtype, c.offer.seq, c.name == cases[0].name ? nullptr : &c.offer);
        if (!c.slot0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(describe(p->getItem(0)), c.slot0);
    }
}

// Refused are the empty name, a leading slash, "..", a backslash, a blank, a percent sign and a
// line break. Subfolders, hyphens and underscores have to stay allowed, as the second name shows.
TEST_F(OfferTable, SceneNamesFromTheCatalogueAreRelativeAndPlain) {
    const std::pair<const char*, bool> cases[] = {
        {"event_ccb/event_1001.ccbi", true}, {"event_ccb/sub-dir/a_b.ccbi", true}, {"", false},
        {"/event_ccb/x.ccbi", false},        {"event_ccb/../x.ccbi", false},         {"..", false},
        {"event_ccb\\x.ccbi", false},        {"event_ccb/x y.ccbi", false},          {"event_ccb/%s.ccbi", false},
        {"event_ccb/x.ccbi\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(cEventPurchaseCostumeLayer::isSafeSceneName(c.first), c.second) << c.first;
    // A character whose preview name is refused gets no preview.
    EXPECT_EQ(cEventPurchaseCostumeLayer::show(nullptr, std::string("../../etc/x.ccbi")), nullptr);
}

TEST_F(OfferTable, PeriodTextsClampTheEndDate) {
    login({1});
    struct Case {
        int month, weekday;
        const char* text;
    };
    // Months and weekdays both count from 1, with Sunday as weekday 1, so weekday 3 is Tue. Values
    // outside the range move to the nearest end: month 0 and weekday 0 give Jan and Sun, month 13
    // and weekday 9 give Dec and Sat.
    const Case cases[] = {
        {12, 3, "Event ends Dec 24 (Tue) 23:59"}, {1, 1, "Event ends Jan 24 (Sun) 23:59"},
        {0, 0, "Event ends Jan 24 (Sun) 23:59"},  {13, 9, "Event ends Dec 24 (Sat) 23:59"},
    };
    for (const Case& c : cases) {
        cAccount::sSpecialPurchase o = serverOffer(1001, 1, {15});
        o.end.setMonth(c.month);
        o.endWeekday = c.weekday;
        EXPECT_EQ(Layer::periodText(o), c.text) << c.month << " " << c.weekday;
    }
    cAccount::sSpecialPurchase noEnd = serverOffer(1001, 1, {15});
    noEnd.end = VUMPTime();   // the reply gave no end: no date is made up
    EXPECT_EQ(Layer::periodText(noEnd), "");
    // The popup writes its end into both period labels.
    ASSERT_NE(enterLobby(), nullptr);
    downloadScene("event_ccb/event_1001.ccbi");
    const cAccount::sSpecialPurchase winter = serverOffer(1001, 11, {15});
    Layer* popup = open(1001, 11, &winter);
    ASSERT_NE(popup, nullptr);
    // The outline is a label of its own behind the same text, so the two would visibly differ if
    // only one were written.
    for (const char* label : {"salePeriod", "salePeriodOutline"}) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(popup->findByPath(label));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getString(), "Event ends Dec 24 (Tue) 23:59");
    }
}

TEST_F(OfferTable, ATooShortNameListGivesNumbers) {
    // A downloaded table whose weekday and month lists miss entries.
    std::string table = lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/en/string.csv");
    std::vector<std::string> lines;
    size_t start = 0;
    // The table is cut at each line break, and the loop below puts the same breaks back, so only
    // the two replaced lines differ from the packaged table.
    for (size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(table.substr(start, end - start));
    // The index counts from 0, so this is the 518th line of the file, with the month list right
    // after it. A line added above them in string.csv would move both. The quotes keep the commas
    // inside a single field.
    lines[517] = "\"Sun,Mon\"";
    lines[518] = "\"Jan\"";
    std::string shortened;
    for (const std::string& l : lines) shortened += l + "\r\n";
    const std::string dir = m_dir + "/strings/";
    std::filesystem::create_directories(dir + "string_en");
    std::ofstream(dir + "string_en/string.csv", std::ios::binary) << shortened;
    auto paths = eng::FileUtils::getInstance()->getSearchPaths();
    // The folder goes to the front of the search paths so that the shortened table is found before
    // the packaged one.
    paths.insert(paths.begin(), dir);
    eng::FileUtils::getInstance()->setSearchPaths(paths);
    // The reset has to follow the new search path: the strings are then read again and come from
    // the shortened table.
    VUMPString::ResetForTest();
    cAccount::sSpecialPurchase o = serverOffer(1001, 1, {15});
    // Month 12 is beyond a list of one name and weekday 3 beyond a list of two, so both appear as
    // numbers. Month 1 and weekday 2 are still covered and give Jan and Mon below.
    EXPECT_EQ(Layer::periodText(o), "Event ends 12 24 (3) 23:59");
    o.end.setMonth(1);
    o.endWeekday = 2;
    EXPECT_EQ(Layer::periodText(o), "Event ends Jan 24 (Mon) 23:59");
}

// The queue is observed through two lobby entries: the first shows every offer that is due, the
// second shows which of them come back.
TEST_F(OfferTable, TheLobbyQueuesTheOffersTheAccountCallsFor) {
    // After one round: the current server offer (type 6 that was bought before shows type 7),
    // then the three single offers of the round's reply, one of them hidden for today.
    login({1, 7}, [](Json::Value& d) {
        Json::Value o;
        o["seq"] = 21;
        o["eventtype"] = 6;
        o["playcount"] = 1;
        o["ever-purchased?"] = true;
        d["special-purchase-new"].append(o);
    });
    // The offers carry a playcount of 1, so the round must be counted before the lobby is entered.
    g_Account.increaseGameStartCnt();
    Json::Value reply;
    // Each key has its own setter and its own fixed offer: 31 becomes type 1 and 33 type 4. Both
    // can show because the account owns neither 15 nor 16.
    const std::pair<const char*, int> singles[] = {
        {"special-purchase-event", 31}, {"special-package-event", 32}, {"special-conan", 33}};
    for (const auto& single : singles) {
        reply[single.first]["seq"] = single.second;
        reply[single.first]["playcount"] = 1;
    }
    g_Account.setSpecialPurchase(reply);
    g_Account.setSpecialPackage(reply);
    g_Account.setSpecialConnan(reply);
    // Hiding 32 before the entry removes it from the queue, although its reply is just as valid as
    // the other two.
    g_Setting.saveTodayHideTime(32, true);
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    EXPECT_EQ(walkOffers(true), (std::vector<std::string>{"21:7/0/discount_bell_400/400", "31:1/15/cheese_event_package/0",
                                                "33:4/16/conan_event_package/0"}));
    // The discounted packs were offered once: the next entry leaves them out.
    EXPECT_TRUE(g_Setting.isHidePurchaseSeq(21));
    eng::Director::getInstance()->replaceScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    // 31 and 33 were closed without being bought or hidden, so they return, while the discounted
    // offer 21 does not.
    EXPECT_EQ(walkOffers(false), (std::vector<std::string>{"31", "33"}));
}

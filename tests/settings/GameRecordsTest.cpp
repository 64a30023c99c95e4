// Per-game records, the super-item decision, the mission marks and the offer sets.
#include "SettingsFixture.h"

#include <zip.h>

#include <algorithm>

#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "engine/platform/Random.h"
#include "tests/support/UpdateTable.h"

using namespace settings_test;
using eng::test::UpdateTable;

namespace {

// Rows 5t .. 5t+4 for game types 0..t with game 5 carrying a notice and game 6 a title only.
std::vector<std::string> updateRows() {
    // With five rows per type, game 5 starts at row 25 and game 6 at row 30. Within a group the
    // first row is the time, the second the title and the third the first text line.
    std::vector<std::string> rows(40, "");
    rows[25] = "201403100000";
    rows[26] = "New stages";
    rows[27] = "Three new stages";
    rows[30] = "201403100000";
    rows[31] = "Title only";
    return rows;
}

} // namespace

TEST_F(SettingsTest, PlayCountsDecideTheTutorial) {
    // The result of IncreaseGameCount matches what checkTutorial said before the increment: true
    // at counts 0 and 1, false at 2. The round is counted either way, so the third call returns
    // false and still brings the count to 3.
    cSetting s;
    launch(s);
    EXPECT_TRUE(s.checkTutorial(4));
    EXPECT_TRUE(s.IncreaseGameCount(4));
    EXPECT_TRUE(s.checkTutorial(4));
    EXPECT_TRUE(s.IncreaseGameCount(4));
    EXPECT_FALSE(s.checkTutorial(4));
    EXPECT_FALSE(s.IncreaseGameCount(4));
    EXPECT_EQ(s.getGamePlayCount(4), 3u);
    EXPECT_EQ(savedJson()["gameCount4"].asUInt(), 3u);
    EXPECT_FALSE(s.isShowLobbyTutorial()); // the total is recomputed by the save

    // The show-tutorial-next flag: read twice gives the old value, then true.
    EXPECT_FALSE(s.isShowTutorialWhenNextPlay(4));
    // Reading the flag also sets it, so the order of these two checks matters: the first read
    // returns the old false and leaves true behind for the second.
    EXPECT_TRUE(s.isShowTutorialWhenNextPlay(4));
    // The flag overrides the play count. Three rounds alone gave false above; now the tutorial is
    // due until setHideTutorialWhenNextPlay clears the flag and the count decides again.
    EXPECT_TRUE(s.checkTutorial(4));
    s.setHideTutorialWhenNextPlay(4);
    EXPECT_FALSE(s.checkTutorial(4));

    // Types outside 0..40 are refused and change nothing.
    for (int type : {-1, 41, 1000}) {
        // -1 and 41 are the nearest values outside the range. The count is read after the refused
        // increment, so a refusal has to show there as well as in the return value.
        EXPECT_FALSE(s.IncreaseGameCount(type)) << type;
        EXPECT_FALSE(s.checkTutorial(type)) << type;
        EXPECT_FALSE(s.checkUpdate(type)) << type;
        EXPECT_EQ(s.getGamePlayCount(type), 0u) << type;
    }
    // Type 0 is the lowest accepted type. Its round counts for the game itself but not for the
    // total of 3 checked at the end.
    EXPECT_TRUE(s.IncreaseGameCount(0));

    // The update-notice state is not stored; the time is.
    s.setGameUpdateType(4, 1);
    VUMPTime t;
    t.set(2014, 3, 1, 8, 0);
    s.setGameUpdateTime(4, t);
    // The next object reads the file, so the frame has to end first; until then the new time
    // exists only in s.
    endFrame();
    cSetting next;
    launch(next);
    EXPECT_EQ(next.getGameUpdateType(4), 0);
    EXPECT_EQ(next.getGameUpdateTime(4), t);
    EXPECT_EQ(next.getGamePlayCount(4), 3u);
    EXPECT_EQ(next.getTotalPlayCount(), 3); // type 0 is not in the game list
}

TEST_F(SettingsTest, LobbyTutorialWhileFewerThanTwoRoundsInAll) {
    cSetting s;
    launch(s);
    EXPECT_TRUE(s.isShowLobbyTutorial());
    // One round each in games 1 and 2 makes 2 in all while neither game has reached 2, so this
    // tells a total over all games from a per-game count.
    s.IncreaseGameCount(1);
    EXPECT_TRUE(s.isShowLobbyTutorial());
    s.IncreaseGameCount(2);
    EXPECT_FALSE(s.isShowLobbyTutorial());
}

TEST_F(SettingsTest, UpdateNoticeReadsTheUpdateTable) {
    UpdateTable table(updateRows());
    EXPECT_TRUE(cGameUpdateLayer::IsUpdateExist(5));
    EXPECT_FALSE(cGameUpdateLayer::IsUpdateExist(6)); // a title without line 1 is no notice
    EXPECT_FALSE(cGameUpdateLayer::IsUpdateExist(7)); // past the end of the table
    EXPECT_FALSE(cGameUpdateLayer::IsUpdateExist(-3));
    EXPECT_TRUE(cGameUpdateLayer::IsUpdateExist(41));
    EXPECT_EQ(cGameUpdateLayer::GetUpdateTime(5), "201403100000");
    // Existence and time are answered separately: type 41 reports a notice, yet its time is an
    // empty text.
    EXPECT_EQ(cGameUpdateLayer::GetUpdateTime(41), "");

    cSetting s;
    launch(s);
    EXPECT_TRUE(s.checkUpdate(5)); // never seen
    VUMPTime notice;
    notice.Set("201403100000");
    s.setGameUpdateTime(5, notice);
    EXPECT_FALSE(s.checkUpdate(5)); // seen exactly then: not earlier
    VUMPTime before;
    // One minute before the notice's 201403100000 is enough to make it due again, while the equal
    // time above was not. The comparison is strict.
    before.Set("201403092359");
    s.setGameUpdateTime(5, before);
    EXPECT_TRUE(s.checkUpdate(5));
    // No time was ever stored for game 6, so only the missing notice can make this false.
    EXPECT_FALSE(s.checkUpdate(6));
    EXPECT_FALSE(s.checkUpdate(41)); // has a "notice" but is outside the checked types

    // A due notice holds the super item back even in the offer's best case.
    s.getGameInfo(5).playCount = 5;
    // These two flags together give an offer whatever the count is, so a refusal here can only
    // come from the notice. The stored time is still the earlier one, 201403092359.
    s.getSuperItem(5).percent80 = true;
    s.getSuperItem(5).weekfirstplay = true;
    EXPECT_FALSE(s.isSuperItem(5, false));
    // Storing the notice's own time ends the hold. The refused call left both flags set, so the
    // same record now gets its offer.
    s.setGameUpdateTime(5, notice);
    EXPECT_TRUE(s.isSuperItem(5, false));
}

TEST_F(SettingsTest, FreshSuperItemThresholds) {
    cSetting s;
    // The sets collect the values seen over 64 fresh records, because both values of each
    // threshold have to turn up. Comparing whole sets also rejects a value outside 3..4 or 2..3.
    std::set<int> single, multi;
    for (int type = 0; type < 64; ++type) {
        const sSuperItem& item = s.getSuperItem(type);
        EXPECT_EQ(item.cnt, 0);
        EXPECT_FALSE(item.percent80 || item.weekfirstplay || item.todayfirst);
        single.insert(item.singledestcnt);
        multi.insert(item.multidestcnt);
    }
    EXPECT_EQ(single, (std::set<int>{3, 4}));
    EXPECT_EQ(multi, (std::set<int>{2, 3}));
}

// isSuperItem on a record set up as given (cnt before the round's own increment), for a game
// past its tutorial with no update notice.
TEST_F(SettingsTest, SuperItemDecisionTable) {
    struct Case {
        const char* name;
        unsigned playCount;
        int cnt, single, multi;
        bool percent80, weekfirst, todayfirst, challenge;
        bool offer;
    };
    // The count is compared after the round's own increment: 7 becomes 8, which is more than
    // seven, while 6 becomes 7 and is refused. The threshold of the other mode is often set to
    // mislead: "normal round one short" reaches 2 against a single threshold of 3, and would pass
    // if the multi threshold of 1 were used.
    const Case cases[] = {
        {"tutorial due", 1, 9, 3, 2, true, true, true, true, false},
        {"challenge on the day's first login", 5, 0, 4, 3, false, false, true, true, true},
        {"todayfirst counts only in a challenge", 5, 0, 4, 3, false, false, true, false, false},
        {"eighth round without 80 percent", 5, 7, 4, 3, false, false, false, false, true},
        {"seventh round without 80 percent", 5, 6, 4, 3, false, false, false, false, false},
        {"seventh round of a challenge without 80 percent", 5, 6, 4, 3, false, false, false, true, false},
        {"first play of the week", 5, 0, 4, 3, true, true, false, false, true},
        {"week's first play needs 80 percent", 5, 0, 4, 3, false, true, false, false, false},
        {"normal round reaches its threshold", 5, 2, 3, 9, true, false, false, false, true},
        {"normal round one short", 5, 1, 3, 1, true, false, false, false, false},
        {"challenge reaches its threshold", 5, 1, 9, 2, true, false, false, true, true},
        {"challenge one short", 5, 0, 1, 2, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        cSetting s;
        launch(s);
        s.getGameInfo(9).playCount = c.playCount;
        sSuperItem& item = s.getSuperItem(9);
        // Every field the decision reads from the record is assigned, so nothing loaded from the
        // file of an earlier row can sway the result.
        item.cnt = c.cnt;
        item.singledestcnt = c.single;
        item.multidestcnt = c.multi;
        item.percent80 = c.percent80;
        item.weekfirstplay = c.weekfirst;
        item.todayfirst = c.todayfirst;
        ::unlink(settingPath().c_str());
        EXPECT_EQ(s.isSuperItem(9, c.challenge), c.offer) << c.name;
        // The file was removed just before the call, so its presence shows that a refusal is saved
        // as well as an offer.
        EXPECT_TRUE(settingFileExists()) << c.name << ": the decision is saved";
        const sSuperItem& after = s.getSuperItem(9);
        if (c.offer) {
            EXPECT_EQ(after.cnt, 0) << c.name;
            EXPECT_FALSE(after.percent80 || after.weekfirstplay || after.todayfirst) << c.name;
            // An offer also renews both thresholds. The rows that reach one threshold carry a 9 in
            // the other, which these range checks would not accept if it were kept.
            EXPECT_TRUE(after.singledestcnt == 3 || after.singledestcnt == 4) << c.name;
            EXPECT_TRUE(after.multidestcnt == 2 || after.multidestcnt == 3) << c.name;
        } else {
            // A refused round still counts: the row with the tutorial due goes from 9 to 10 and
            // keeps its todayfirst flag for a later challenge.
            EXPECT_EQ(after.cnt, c.cnt + 1) << c.name;
            EXPECT_EQ(after.todayfirst, c.todayfirst) << c.name;
        }
    }
}

TEST_F(SettingsTest, SuperItemOverSuccessiveRounds) {
    cSetting s;
    launch(s);
    s.getGameInfo(2).playCount = 10;
    // With 80 percent the offer comes when the count reaches the normal threshold.
    const int threshold = s.getSuperItem(2).singledestcnt;
    // The threshold is copied before the loop because the offer that ends the loop gives the
    // record new ones.
    s.updateSuperItem(2, true, false);
    int round = 0;
    while (!s.isSuperItem(2, false)) ++round;
    // The loop counts refused rounds only, hence the + 1. With a threshold of 3 the results are
    // false, false, true, and round ends at 2.
    EXPECT_EQ(round + 1, threshold);
    // Without it only after more than seven rounds.
    std::vector<bool> offers;
    // The offer above reset the count and cleared percent80, so these calls bring the count from 1
    // to 8 and only the last passes seven.
    for (int i = 0; i < 8; ++i) offers.push_back(s.isSuperItem(2, false));
    EXPECT_EQ(offers, (std::vector<bool>{false, false, false, false, false, false, false, true}));

    // A challenge after a login with the day's first flag: offered at once, and it clears it.
    s.updateMissionNewInfo(false, true);
    EXPECT_TRUE(s.getSuperItem(2).todayfirst);
    EXPECT_TRUE(s.isSuperItem(2, true));
    EXPECT_FALSE(s.getSuperItem(2).todayfirst);
    // The flag is used up, there is no 80 percent and the count is only 1, so a second challenge
    // is refused.
    EXPECT_FALSE(s.isSuperItem(2, true));
}

TEST_F(SettingsTest, UpdateSuperItemFlags) {
    cSetting s;
    launch(s);
    ::unlink(settingPath().c_str());
    s.updateSuperItem(3, true, false);
    EXPECT_TRUE(settingFileExists()); // percent80 changed
    ::unlink(settingPath().c_str());
    // The same values again change nothing, so the deleted file must not come back.
    s.updateSuperItem(3, true, false);
    EXPECT_FALSE(settingFileExists());
    s.updateSuperItem(3, true, true);
    EXPECT_TRUE(settingFileExists());
    // The two flags behave differently: percent80 follows its argument both ways, while
    // weekfirstplay can only be set by this call.
    s.updateSuperItem(3, false, false);
    EXPECT_TRUE(s.getSuperItem(3).weekfirstplay); // never cleared here
    EXPECT_FALSE(s.getSuperItem(3).percent80);
    Json::Value j = savedJson();
    ASSERT_EQ(j["superitem"].size(), 1u);
    EXPECT_EQ(j["superitem"][0]["type"].asInt(), 3);
    EXPECT_TRUE(j["superitem"][0]["weekfirstplay"].asBool());

    // updateTodayFirst touches every listed game and sets the flag only with dayfirst.
    cSetting::setGameListQuery([] { return std::vector<int>{1, 5}; });
    // This object is launched after the query was replaced, so its list is 1 and 5. Game 2 serves
    // as the unlisted one that must stay untouched.
    cSetting t;
    launch(t);
    t.updateTodayFirst(false);
    EXPECT_FALSE(t.getSuperItem(1).todayfirst);
    t.updateTodayFirst(true);
    EXPECT_TRUE(t.getSuperItem(1).todayfirst);
    EXPECT_TRUE(t.getSuperItem(5).todayfirst);
    EXPECT_FALSE(t.getSuperItem(2).todayfirst);
}

TEST_F(SettingsTest, MissionMarks) {
    std::map<std::string, int> states = {{"today_gm_cnt", 1}, {"week_care", 1}, {"today_care", 2}};
    // A mission missing from the map answers 0. Of the three states used here only 1 holds a mark
    // back: today_care has 2 and is still marked below.
    cSetting::setMissionStateQuery([&states](const std::string& name) {
        auto it = states.find(name);
        return it == states.end() ? 0 : it->second;
    });
    cSetting s;
    launch(s);
    // Without a name the call clears every mark. A launch without a file starts with the six
    // missions marked, so the later checks need this empty start.
    s.checkMissionNewInfo();
    EXPECT_FALSE(s.isMissionNewInfo());

    s.updateMissionNewInfo(false, false); // neither flag: nothing
    EXPECT_FALSE(s.isMissionNewInfo());

    s.updateMissionNewInfo(false, true);
    EXPECT_TRUE(s.isMissionNewInfo("today_score"));
    EXPECT_FALSE(s.isMissionNewInfo("today_gm_cnt")); // cleared, reward not yet taken
    EXPECT_TRUE(s.isMissionNewInfo("today_care"));
    EXPECT_FALSE(s.isMissionNewInfo("week_attend"));
    EXPECT_FALSE(s.isMissionNewInfo("week_sixgame"));
    EXPECT_FALSE(s.isMissionNewInfo("week_care"));

    // The first argument covers the week_ missions, the second the today_ ones. The day's marks
    // stay, as today_score in the file shows further down.
    s.updateMissionNewInfo(true, false);
    EXPECT_TRUE(s.isMissionNewInfo("week_attend"));
    EXPECT_TRUE(s.isMissionNewInfo("week_sixgame"));
    EXPECT_FALSE(s.isMissionNewInfo("week_care"));

    s.checkMissionNewInfo("week_attend");
    EXPECT_FALSE(s.isMissionNewInfo("week_attend"));
    EXPECT_FALSE(s.isMissionNewInfo("unknown"));
    // A name outside the six is accepted and written to the file, although a later launch does not
    // read it.
    s.newMissionNewInfo("week_all_game");
    EXPECT_TRUE(s.isMissionNewInfo("week_all_game"));
    Json::Value j = savedJson();
    EXPECT_TRUE(j["week_all_game"].asBool());
    EXPECT_FALSE(j["week_attend"].asBool());
    EXPECT_TRUE(j["today_score"].asBool());
    {
        // Only the six listed names are read back.
        cSetting next;
        launch(next);
        EXPECT_FALSE(next.isMissionNewInfo("week_all_game"));
        EXPECT_FALSE(next.isMissionNewInfo("week_attend"));
        EXPECT_TRUE(next.isMissionNewInfo("today_score"));
    }

    s.checkMissionNewInfo();
    EXPECT_FALSE(s.isMissionNewInfo());
    // The defaults ignore the mission states: week_care has state 1 and is marked all the same.
    // The extra name is not among them and stays cleared.
    s.defaultMissionNewInfo();
    EXPECT_TRUE(s.isMissionNewInfo("week_care"));
    EXPECT_FALSE(s.isMissionNewInfo("week_all_game"));
}

TEST_F(SettingsTest, OfferSequencesAndSavedFlags) {
    cSetting s;
    launch(s);
    // The text is taken apart and put back in ascending order without duplicates, so the second 7
    // vanishes. The 0 comes from pieces that are not numbers.
    s.setSpecialPurchaseSeqs("7,3,,7,x");
    EXPECT_EQ(s.getSpecialPurchaseSeqs(), "0,3,7");
    s.addHidePurchaseSeq(11);
    s.addHidePurchaseSeq(2);
    EXPECT_TRUE(s.isHidePurchaseSeq(11));
    s.saveFlag(1);
    s.saveFlag(3);
    Json::Value j = savedJson();
    EXPECT_EQ(j["specialPurchaseSeqs"].asString(), "0,3,7");
    ASSERT_EQ(j["hidePurchaseSeqs"].size(), 2u);
    // The sequences were added as 11, then 2, and are written in ascending order.
    EXPECT_EQ(j["hidePurchaseSeqs"][0].asInt(), 2);
    ASSERT_EQ(j["saveFlags"].size(), 2u);
    cSetting next;
    launch(next);
    EXPECT_TRUE(next.isHidePurchaseSeq(2));
    EXPECT_TRUE(next.isSavedFlag(3));
    EXPECT_FALSE(next.isSavedFlag(2));
    EXPECT_EQ(next.getSpecialPurchaseSeqs(), "0,3,7");
}

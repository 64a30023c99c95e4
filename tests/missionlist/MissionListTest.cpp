// The mission list: which keys of the game data's list show for an account, each row's texts
// and state, the display order, the rows' buttons and new marks, the claims with their requests
// and replies, the bingo row, and the popup's close with the new marks.
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionListCell.h"
#include "Classes/popup/cMissionListPopupLayer.h"
#include "Classes/popup/cMissionListTable.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <map>

namespace {

using lobbytest::parse;
using Row = cMissionListTable::cell_info;

// Reads from the source tree, so the tests run on the repository's own data files and a change to
// those files can change a result here.
std::string repoFile(const std::string& path) { return lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/" + path); }

// The game-data archive with the repository's string tables and the given key list file
// (none when empty).
void installArchive(const std::string& missionList) {
    // Each install builds a whole archive from scratch: the English string tables, a care system
    // file that is just an empty object, and the key list only when there is one, which is how a
    // test gets the case of an absent list.
    std::vector<std::pair<std::string, std::string>> members = {
        {"gamedata/string.csv", repoFile("data/gamedata/en/string.csv")},
        {"gamedata/s_mission.txt", repoFile("data/gamedata/en/s_mission.txt")},
        {"gamedata/s_caresystem.json", "{}"}};
    if (!missionList.empty()) members.emplace_back("gamedata/s_missionList.json", missionList);
    // The zip is built plain, XORed in place with the fixture's word, and only then opened, since
    // the game data file is handed the scrambled bytes. ASSERT_TRUE further down needs a function
    // that returns void, so this helper has no result to hand back.
    std::string bytes = lobbytest::makeZip(members);
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
    ASSERT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // Comes after the new archive is open, so that the strings looked up from here on belong to
    // it.
    VUMPString::ResetForTest();
}

// The keys go into "line_list", the one the table reads. "kakao_list" gets an entry of its own, so
// a table that read the wrong list would show today_score where a test does not expect it. With no
// keys "line_list" is not created at all, because only the loop touches it.
std::string listOf(const std::vector<std::string>& keys) {
    Json::Value root(Json::objectValue);
    root["kakao_list"].append("today_score");
    for (const std::string& k : keys) root["line_list"].append(k);
    return lobbytest::write(root);
}

// Short form for the expected texts: they are looked up by number in the same string table the
// rows use, so a reworded string does not break a test.
std::string ui(int n) { return VUMPString::Get(n); }

using lobbytest::NotificationCounter;

// Tests without a view call tableOf or rowOf, which build a table straight from the account's
// present values. Tests of the popup call open, which goes through the lobby, and then rowNode to
// find a row on screen. Both ways read g_Account, so a test sets its mission values first and
// builds afterwards.
class MissionList : public lobbytest::LobbyTest {
protected:
    // The base set-up comes first, then the archive with the shipped key list, then the login, so
    // every test starts with a logged-in player and the full list.
    void SetUp() override {
        LobbyTest::SetUp();
        installArchive(repoFile("data/gamedata/common/s_missionList.json"));
        login();
    }

    // The callback may change the login data before the account takes it in; without one the
    // fixture's data is used as it is. Logging in again within a test starts the next case from
    // fresh login data.
    void login(const std::function<void(Json::Value&)>& edit = nullptr) { loginPlayer(edit); }
    // A table over exactly these keys (an unattached table; no view is needed for its data).
    static cMissionListTable* tableOf(const std::vector<std::string>& keys) {
        // This replaces the archive from SetUp, so later tables in the same test see only these
        // keys until another archive is installed.
        installArchive(listOf(keys));
        cMissionListTable* table = cMissionListTable::create();
        return table;
    }
    // Returns a copy of the only row, read from the account as the table is made; change the
    // account and call again to see the effect. A key that the account filters out fails the count
    // check and gives a default row, so the caller's own checks still run without reading past the
    // end.
    static Row rowOf(const std::string& key) {
        cMissionListTable* table = tableOf({key});
        EXPECT_EQ(table->getCells().size(), 1u) << key;
        return table->getCells().empty() ? Row() : table->getCells()[0];
    }

    // Runs the lobby for two frames so that it is set up, then closes what pops up on entry,
    // leaving the popup a test opens as the one to look at. The result is the global layer and may
    // be null, which callers check.
    cMainmenuLayer* enter() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        return g_MainmenuLayer;
    }
    // The popup opened by the mission button, its opening played and its table made.
    cMissionListPopupLayer* open(const std::vector<std::string>& keys = {}) {
        // With no keys the installed archive stays, which after SetUp is the one with the shipped
        // list.
        if (!keys.empty()) installArchive(listOf(keys));
        cMainmenuLayer* menu = enter();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->onMission(nullptr);
        // Long enough for the opening timeline to end, which is when the table is attached to the
        // popup; a shorter wait could find no rows on screen.
        eng::test::stepSeconds(0.4f);
        cMissionListPopupLayer* popup = nullptr;
        // The loop runs on to the end, so if there were several such popups the last child, the
        // newest one, would be taken.
        for (eng::Node* child : menu->getChildren())
            if (auto* p = dynamic_cast<cMissionListPopupLayer*>(child)) popup = p;
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup && popup->getTable());
        return popup;
    }
    // Finds a row by its key, not its position, because the display order depends on the states.
    // It gives null when the popup or its table is missing or the row is not in view, so callers
    // check the result before use.
    static cMissionListCell* rowNode(cMissionListPopupLayer* popup, const std::string& key) {
        if (!popup || !popup->getTable()) return nullptr;
        // The list of row nodes can hold nodes that are not attached at the moment; one of those
        // may still carry the key of the row it showed last, so only nodes with a parent count.
        for (cMissionListCell* node : popup->getTable()->getRowNodes())
            if (node->getKey() == key && node->getParent()) return node;
        return nullptr;
    }
};

// --- the key list ---

TEST_F(MissionList, TheKeyListKeepsWhatTheAccountRunsAndStopsAtAnAttendanceNotDue) {
    // The edit changes the login data, the list is what the file offers and expected is what is
    // left of it. The recommend flag is true unless a case says otherwise; only the last case
    // turns it off.
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> edit;
        std::vector<std::string> list;
        std::vector<std::string> expected;
        bool recommend = true;
    };
    const auto noAttendance = [](Json::Value& d) { d.removeMember("attend7-phase"); };
    // In the first case event_bingo is lost although it runs, as the last case shows, so the list
    // really is cut at the attendance and not just filtered. The last case offers eleven keys and
    // keeps three, still in the order of the file, which shows that a skipped event does not end
    // the list.
    const std::vector<Case> cases = {
        {"attendance not due cuts it and all after", noAttendance,
         {"today_score", "event_Attendance7", "week_care", "event_bingo"}, {"today_score"}},
        {"attendance due shows it and those after", nullptr,
         {"today_score", "event_Attendance7", "week_care"}, {"today_score", "event_Attendance7", "week_care"}},
        {"events that do not run are skipped",
         [](Json::Value& d) {
             // Each member removed here takes away the data of one event; its key is then passed
             // over.
             d.removeMember("new-wakeup");
             d.removeMember("recom-event");
             d.removeMember("regularEvent");
             d.removeMember("every-rank-mission");
         },
         {"event_wakecat", "event_recomment", "event_Regular", "everyrank_score", "everyrank_x", "event_attendance",
          "quelbo_clear_1", "quelbo_x", "event_bingo", "pet_coin_cnt", "week_attend"},
         {"event_bingo", "pet_coin_cnt", "week_attend"}, false},
    };
    for (const Case& c : cases) {
        login(c.edit);
        // This flag is set on the account directly, after the login and before the table is made,
        // because the keys are filtered while the table is created.
        g_Account.setMissionRecommend(c.recommend);
        EXPECT_EQ(tableOf(c.list)->getKeys(), c.expected) << c.what;
    }
}

TEST_F(MissionList, ABrokenKeyListGivesAnEmptyTable) {
    // Each of these has to end in a table that exists and has no rows: the file is absent, is cut
    // off before its closing brackets, or has the wrong shape at the top level or under
    // "line_list".
    const std::vector<std::pair<const char*, std::string>> files = {
        {"no file", ""},
        {"not JSON", "{\"line_list\": [\"today_score\""},
        {"no line list", R"({"kakao_list": ["today_score"]})"},
        {"line list not an array", R"({"line_list": "today_score"})"},
        {"not an object", R"(["today_score"])"},
    };
    for (const auto& f : files) {
        installArchive(f.second);
        cMissionListTable* table = cMissionListTable::create();
        ASSERT_NE(table, nullptr) << f.first;
        EXPECT_TRUE(table->getKeys().empty()) << f.first;
        EXPECT_EQ(table->numberOfCellsInTableView(table), 0u) << f.first;
    }
    // Inside a proper array only the strings count. The number, the null and the object are
    // skipped one by one, and today_score between them is kept.
    installArchive(R"({"line_list": [1, "today_score", null, {"k": 1}]})");
    EXPECT_EQ(cMissionListTable::create()->getKeys(), std::vector<std::string>{"today_score"});
}

TEST_F(MissionList, TheShippedKeyListHasEveryKeyWithTheAttendanceLast) {
    Json::Value root = parse(repoFile("data/gamedata/common/s_missionList.json"));
    ASSERT_TRUE(root["line_list"].isArray());
    EXPECT_TRUE(root["kakao_list"].isArray());
    EXPECT_TRUE(root["wechat_list"].isArray());
    const Json::Value& line = root["line_list"];
    // The place matters: an attendance that is not due cuts the list at its key, so any key placed
    // after it would vanish along with it.
    EXPECT_EQ(line[line.size() - 1].asString(), "event_Attendance7");
    // Every key the account lets through has a rule of its own (a title).
    installArchive(repoFile("data/gamedata/common/s_missionList.json"));
    cMissionListTable* table = cMissionListTable::create();
    // A lower bound only, since the number of rows depends on which events run for the fixture's
    // account.
    EXPECT_GE(table->getCells().size(), 14u);
    // A key without a rule still makes a row, but one with an empty title, so the title is what
    // tells a known key from an unknown one.
    for (const Row& row : table->getCells()) EXPECT_FALSE(row.title.empty()) << row.key;
}

// --- the rows ---

TEST_F(MissionList, EachRowHasItsKindStateAndTexts) {
    // A reference into the account, so each assignment is seen by the next table. The numbers are
    // picked near or past their goals: a wakeup count of 149 is one short of 150, and 9 attended
    // days and a care count of 5 against a target of 3 both go past the goal, where the rows must
    // read 0 left and not a negative number.
    cAccount::sMission& m = g_Account.GetMission();
    m.todayGame = 1;
    // The row shows the target in units of ten thousand, so 250000 reads as 25.
    m.todayTarget = 250000;
    m.todayState = 0;
    m.playGame = 3;
    // The goal is three rounds, so one round played leaves 2 in the progress text.
    m.playCount = 1;
    m.playState = 0;
    m.gamesPlayed = 4;
    m.allGameState = 0;
    m.attendDays = 9;
    m.attendState = 0;
    m.sixGameState = 0;
    m.careDayTarget = 3;
    m.careDayCount = 5;
    m.careDayState = 0;
    m.careWeekState = 0;
    m.wakeupCount = 149;
    const std::string game1 = cMainmenuLayer::getGameName(1);
    const std::string game3 = cMainmenuLayer::getGameName(3);
    char care[256];
    // The care title comes from the account itself, written into the buffer within the given size,
    // and the row must show the same text.
    g_Account.getCareTodayTitleString(care, sizeof care);
    struct Case {
        const char* key;
        int kind;
        int state;
        std::string title, progress, reward;
    };
    // The attendance and bingo rows take their expected state from the same functions as the game,
    // so these cases hold whatever the fixture's login says about those two events. The other rows
    // have their states set to 0 above.
    const std::vector<Case> cases = {
        {"today_score", 2, 0, VUMPString::Format(267, game1), VUMPString::Format(656, "25"), ui(538)},
        {"today_gm_cnt", 2, 0, VUMPString::Format(269, game3, 3), VUMPString::Format(270, 2), ui(538)},
        {"week_all_game", 1, 0, VUMPString::Format(275, ""), VUMPString::Format(276, "8"), ui(539)},
        {"week_attend", 1, 0, VUMPString::Format(277, ""), VUMPString::Format(278, "0"), ui(540)},
        {"week_sixgame", 1, 0, VUMPString::Format(279, ""), VUMPString::Format(280, "2"), ui(539)},
        {"today_care", 2, 0, care, VUMPString::Format(320, 0), ui(538)},
        {"week_care", 1, 0, VUMPString::Format(321, m.careWeekTarget), ui(657), ui(541)},
        {"event_wakecat", 0, 0, ui(459), VUMPString::Format(272, "1"), ""},
        {"event_Attendance7", 7, g_Account.getAttendState(), VUMPString::GetMissionString(46), "", ""},
        {"event_bingo", 9, cMissionListCell::bingoState(), VUMPString::GetMissionString(47), "", ""},
    };
    for (const Case& c : cases) {
        const Row row = rowOf(c.key);
        EXPECT_EQ(row.kind, c.kind) << c.key;
        EXPECT_EQ(row.state, c.state) << c.key;
        EXPECT_EQ(row.title, c.title) << c.key;
        // Progress is compared only for rows still under way, because in the other states a row
        // may show its ready or done text instead of a count.
        if (c.state == 0) {
            EXPECT_EQ(row.progress, c.progress) << c.key;
        }
        EXPECT_EQ(row.reward, c.reward) << c.key;
    }
    // The division rounds down: 9999 is less than one unit and reads as 0.
    m.todayTarget = 9999;
    EXPECT_EQ(rowOf("today_score").progress, VUMPString::Format(656, "0"));
    // The goal itself is reached at 150, and the row goes straight from 0 to 2 with no claimable
    // state between.
    m.wakeupCount = 150;
    EXPECT_EQ(rowOf("event_wakecat").state, 2);
}

TEST_F(MissionList, CountGoalsUseCommaGroupsAndClampAtTheirGoal) {
    struct Case {
        const char* key;
        int invites;
        int recom;
        int state;
        std::string progress;
    };
    // Each goal is tested one below, at, and where it applies above: 49 of 50 invites leaves 1,
    // and 50 and 51 both count as done. The recommendation goal is 30, so 29 leaves 1. A reached
    // goal gives state 2, never the claimable 1.
    const std::vector<Case> cases = {
        {"event_invite", 49, 0, 0, VUMPString::Format(272, "1")},
        {"event_invite", 50, 0, 2, ui(282)},
        {"event_invite", 51, 0, 2, ui(282)},
        {"event_recomment", 0, 29, 0, VUMPString::Format(274, "1")},
        {"event_recomment", 0, 30, 2, ui(282)},
        // A negative count from the server is a huge unsigned one: the goal counts as reached.
        {"event_recomment", 0, -1, 2, ui(282)},
    };
    for (const Case& c : cases) {
        // The counts travel through the login data and not straight into the account, so the way
        // the account stores them is tested as well.
        login([&](Json::Value& d) {
            d["invites"] = c.invites;
            d["recom-event"]["new-recomcount"] = c.recom;
        });
        const Row row = rowOf(c.key);
        EXPECT_EQ(row.state, c.state) << c.key << " " << c.invites << " " << c.recom;
        EXPECT_EQ(row.progress, c.progress) << c.key << " " << c.invites << " " << c.recom;
    }
    // Checked on the function itself, because the numbers left in the cases above are too small to
    // get a comma.
    EXPECT_EQ(cStringUtil::getStringFromUInt(1234567u), "1,234,567");
}

// Play and care counts from "login" anywhere in (and past) int: the rows still read sensibly and
// nothing overflows on the way (this runs under the sanitizers too).
TEST_F(MissionList, CountsAtTheIntLimitsAreRefusedOrClampedBeforeAnySubtraction) {
    struct Case {
        const char* what;
        // Held as a JSON value so that a case can carry what an int cannot, such as a number past
        // its range or a fraction.
        Json::Value count;
        int playCount;   // what the account keeps
        std::string progress;
    };
    // A refused count is stored as 0, so the row asks for all three rounds. The last case is the
    // counterpart: a plain 1 is kept and leaves 2.
    const std::vector<Case> cases = {
        {"the least int", Json::Value(INT_MIN), 0, VUMPString::Format(270, 3)},
        {"the greatest int", Json::Value(INT_MAX), 0, VUMPString::Format(270, 3)},
        {"past int", Json::Value(Json::Int64(1) << 40), 0, VUMPString::Format(270, 3)},
        {"negative", Json::Value(-1), 0, VUMPString::Format(270, 3)},
        {"a fraction", Json::Value(1.5), 0, VUMPString::Format(270, 3)},
        {"one round", Json::Value(1), 1, VUMPString::Format(270, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        login([&](Json::Value& d) {
            // The whole object is replaced, so nothing the fixture put there can affect the
            // result. With "rewarded" false and too few rounds the state stays 0.
            d["dailyplay"] = Json::Value(Json::objectValue);
            d["dailyplay"]["game"] = 3;
            d["dailyplay"]["count"] = c.count;
            d["dailyplay"]["rewarded"] = false;
        });
        EXPECT_EQ(g_Account.GetMission().playCount, c.playCount);
        const Row row = rowOf("today_gm_cnt");
        EXPECT_EQ(row.state, 0);
        EXPECT_EQ(row.progress, c.progress);
    }
    // The care goal's two numbers at opposite limits: the difference is worked wide and clamped.
    cAccount::sMission& m = g_Account.GetMission();
    m.careDayState = 0;
    // The first pair gives 2147483647 + 2147483648 = 4294967295, too large for an int, and must be
    // held at INT_MAX. The second gives the same number below zero and must be held at 0. These
    // are written straight into the account to reach the row's own arithmetic.
    const std::pair<int, int> care[] = {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    const int left[] = {INT_MAX, 0};
    for (int i = 0; i < 2; ++i) {
        m.careDayTarget = care[i].first;
        m.careDayCount = care[i].second;
        EXPECT_EQ(rowOf("today_care").progress, VUMPString::Format(320, left[i])) << i;
    }
}

TEST_F(MissionList, ClaimableRowsShowTheReadyTextAndReceivedRowsTheDoneText) {
    // These seven missions keep their state as a number in the same account struct and share the
    // ready and done texts.
    const char* keys[] = {"today_score", "today_gm_cnt", "week_all_game", "week_attend", "week_sixgame", "today_care",
                          "week_care"};
    // State 1 is a reward waiting to be claimed and state 2 one already received.
    for (int state : {1, 2}) {
        cAccount::sMission& m = g_Account.GetMission();
        m.todayState = m.playState = m.allGameState = m.attendState = m.sixGameState = m.careDayState =
            m.careWeekState = state;
        for (const char* key : keys) {
            const Row row = rowOf(key);
            EXPECT_EQ(row.state, state) << key;
            // The counts play no part here: once the state is not 0 the progress text depends on
            // the state alone.
            EXPECT_EQ(row.progress, ui(state == 1 ? 281 : 282)) << key;
        }
    }
}

TEST_F(MissionList, PetRowsFollowTheirStepAndReward) {
    struct Case {
        int current, next, coin, cash;
        int state;
        std::string progress, reward;
    };
    // Being at step 1 with the next goal at 5 leaves 4. Reaching the goal, 5 of 5, makes it
    // claimable. A next goal of 0 means no step is left, which reads as done even though 20 is
    // more than 0. The reward text names coins when there are some and cash otherwise, even a cash
    // reward of 0.
    const std::vector<Case> cases = {
        {1, 5, 500, 0, 0, VUMPString::Format(320, 4), VUMPString::Format(654, 500)},
        {5, 5, 0, 7, 1, ui(281), VUMPString::Format(655, 7)},
        {20, 0, 0, 0, 2, ui(282), VUMPString::Format(655, 0)},
    };
    for (const Case& c : cases) {
        // Pet mission 0 is the one behind pet_gotcha_cnt; the loop overwrites the four fields the
        // row uses, so the rounds do not affect each other.
        cAccount::sPetMission& pet = g_Account.GetPetMission(0);
        pet.current = c.current;
        pet.next = c.next;
        pet.nextCoinReward = c.coin;
        pet.nextCashReward = c.cash;
        const Row row = rowOf("pet_gotcha_cnt");
        EXPECT_EQ(row.kind, 3);
        EXPECT_EQ(row.title, ui(470));
        EXPECT_EQ(row.state, c.state) << c.current << "/" << c.next;
        EXPECT_EQ(row.progress, c.progress) << c.current << "/" << c.next;
        EXPECT_EQ(row.reward, c.reward) << c.current << "/" << c.next;
    }
}

// A key nobody knows must not stop the table or shift the rows of the others. The key of 100
// characters guards against storing it in a buffer of fixed size.
TEST_F(MissionList, AnUnknownKeyGivesAnEmptyRowAndLongKeysStayWhole) {
    const std::string longKey(100, 'k');
    cMissionListTable* table = tableOf({"no_such_mission", longKey});
    ASSERT_EQ(table->getCells().size(), 2u);
    EXPECT_TRUE(table->getCells()[0].title.empty());
    EXPECT_TRUE(table->getCells()[0].progress.empty());
    EXPECT_EQ(table->getCells()[1].key, longKey);
}

// --- the order ---

TEST_F(MissionList, RowsSortByStateGroupThenKind) {
    // The states are mixed against the order of the keys below, so that keeping the file's order
    // would fail.
    cAccount::sMission& m = g_Account.GetMission();
    m.todayState = 2;
    m.playState = 1;
    m.attendState = 0;
    m.sixGameState = 1;
    m.careWeekState = 2;
    g_Account.getBingoEvent().setReward(true);   // bingo claimable
    // Without the attendance, whose state comes from the login, the rank pairs come out as bingo
    // (0,0), today_gm_cnt (0,7), week_sixgame (0,8), week_attend (1,8), today_score (2,7) and
    // week_care (2,8).
    cMissionListTable* table = tableOf({"today_score", "week_attend", "today_gm_cnt", "week_sixgame", "week_care",
                                        "event_bingo", "event_Attendance7"});
    // Pairs compare by their first member and then the second, so one is_sorted call checks the
    // state groups and the kinds inside each group. getCellAtRow is used because it follows the
    // display order.
    std::vector<std::pair<int, int>> ranks;
    for (unsigned r = 0; r < table->getCells().size(); ++r) {
        const Row* row = table->getCellAtRow(r);
        ASSERT_NE(row, nullptr);
        ranks.emplace_back(cMissionListTable::stateRank(row->state), cMissionListTable::kindRank(row->kind));
    }
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << "state groups, then kind ranks";
    // The bingo row is the first claimable row (it shares rank 0 only with the attendance).
    EXPECT_EQ(ranks.front(), std::make_pair(0, 0));
    const Row* last = table->getCellAtRow(static_cast<unsigned>(table->getCells().size() - 1));
    EXPECT_EQ(last->state, 2);
    struct Rank {
        int kind, rank;
    };
    // A lower rank is shown higher within its state group, so the daily missions of kind 2 come
    // just before the weekly ones of kind 1.
    for (const Rank& r : {Rank{7, 0}, Rank{9, 0}, Rank{6, 1}, Rank{5, 2}, Rank{8, 3}, Rank{4, 4}, Rank{3, 5},
                          Rank{0, 6}, Rank{2, 7}, Rank{1, 8}})
        EXPECT_EQ(cMissionListTable::kindRank(r.kind), r.rank) << r.kind;
    EXPECT_EQ(cMissionListTable::stateRank(1), 0);
    EXPECT_EQ(cMissionListTable::stateRank(0), 1);
    EXPECT_EQ(cMissionListTable::stateRank(2), 2);
    // A state outside the known three sorts with the claimable rows, at the top.
    EXPECT_EQ(cMissionListTable::stateRank(5), 0);
}

// --- the popup and its rows ---

TEST_F(MissionList, ThePopupShowsItsTableAfterTheOpeningAndRowsShowTheirButtons) {
    // Both missions get a new mark before the popup opens. Only week_attend shows it, since a
    // received row hides its mark even while the setting still has it.
    g_Setting.newMissionNewInfo("week_attend");
    g_Setting.newMissionNewInfo("today_score");
    g_Account.GetMission().attendState = 0;
    g_Account.GetMission().todayState = 2;
    cMissionListPopupLayer* popup = open({"week_attend", "today_score", "event_bingo"});
    ASSERT_TRUE(popup && popup->getTable());
    cMissionListTable* table = popup->getTable();
    EXPECT_EQ(table->getPosition(), eng::Point(30, 93));
    EXPECT_EQ(table->getViewSize(), eng::Size(440, 528));
    EXPECT_EQ(table->cellSizeForTable(table), eng::Size(420, 82));
    eng::Node* frame = popup->findDescendantByTag(cMissionListPopupLayer::kTagFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    struct Case {
        const char* key;
        int state;
        bool newMark;
    };
    for (const Case& c : {Case{"week_attend", 0, true}, Case{"today_score", 2, false}}) {
        cMissionListCell* node = rowNode(popup, c.key);
        ASSERT_NE(node, nullptr) << c.key;
        // Half of the cell's 420 by 82, so the row node sits in the middle of its cell.
        EXPECT_EQ(node->getPosition(), eng::Point(210, 41));
        EXPECT_EQ(node->getState(), c.state) << c.key;
        // The names are in the order of the states, so the index of the one visible button equals
        // the row's state: detail for 0, give for 1, success for 2.
        const char* buttons[3] = {"mDetail", "mGive", "mSuccess"};
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(node->findDescendantByName(buttons[s])->isVisible(), s == c.state) << c.key << " " << s;
        EXPECT_EQ(node->findDescendantByName("mNew")->isVisible(), c.newMark) << c.key;
        // The icons share one row layout and are switched by visibility, so a reused row that left
        // its old icon on would count 2 here.
        int icons = 0;
        for (const char* name : {"mEvent", "mWeek", "mDay", "mPet", "mQuelbo", "mRevent", "mAttendance",
                                 "mAttendance7", "mRank", "mBingoIcon"})
            icons += node->findDescendantByName(name)->isVisible() ? 1 : 0;
        EXPECT_EQ(icons, 1) << c.key;
    }
}

// The table is made behind the opening timeline, a part a frame: first the table with its rows'
// data, unattached, then its first view's cells two a frame; the timeline's end shows it with
// those cells, building none. An opening that ends before those frames makes it all at once.
TEST_F(MissionList, TheTableIsMadeAPartAFrameBehindTheOpening) {
    // The steps of open are repeated by hand because open runs past the whole opening, and this
    // test has to look at the single frames within it.
    cMainmenuLayer* menu = enter();
    ASSERT_NE(menu, nullptr);
    menu->onMission(nullptr);
    cMissionListPopupLayer* popup = nullptr;
    for (eng::Node* child : menu->getChildren())
        if (auto* p = dynamic_cast<cMissionListPopupLayer*>(child)) popup = p;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTable(), nullptr);   // nothing of it in the opening's own frame

    eng::test::stepFrames(1);
    cMissionListTable* table = popup->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), nullptr);
    EXPECT_FALSE(table->getCells().empty());
    EXPECT_EQ(table->getSpareCellCount(), 0u);
    EXPECT_TRUE(table->getRowNodes().empty());   // its rows' data only
    const size_t firstView = table->getFirstViewRowCount();
    // 528 / 82 is about 6.4, so six full rows and a part of a seventh fit, unless the list is
    // shorter.
    EXPECT_EQ(firstView, std::min<size_t>(7, table->getCells().size()));   // 528 / 82, a part row counted
    std::vector<size_t> spares;
    // Stops as soon as the table is attached, since the spare cells are then used up as rows. The
    // limit of eight frames keeps a table that is never attached from looping forever.
    for (int i = 0; i < 8; ++i) {
        eng::test::stepFrames(1);
        if (table->getParent()) break;
        spares.push_back(table->getSpareCellCount());
    }
    ASSERT_FALSE(spares.empty());
    // With seven rows in view the counts go 2, 4, 6, 7 and then stay at 7, because no more cells
    // are made ahead than the first view needs.
    for (size_t i = 0; i < spares.size(); ++i) EXPECT_EQ(spares[i], std::min(firstView, 2 * (i + 1))) << i;

    eng::test::stepSeconds(0.4f);
    ASSERT_EQ(popup->getTable(), table);
    EXPECT_EQ(table->getParent(), popup);
    // The spare cells have become the rows: none is left over, and there are exactly as many row
    // nodes as the view shows.
    EXPECT_EQ(table->getSpareCellCount(), 0u);
    EXPECT_EQ(table->getRowNodes().size(), firstView);
    size_t shown = 0;
    for (cMissionListCell* node : table->getRowNodes()) shown += node->getParent() ? 1 : 0;
    EXPECT_EQ(shown, firstView);
    // The view shows the list's top, as one laid out at once does.
    EXPECT_FLOAT_EQ(table->getContentSize().height, cMissionListTable::kCellHeight * table->getCells().size());
    // The content hangs from its top, so the offset is negative when it is taller than the view:
    // 14 rows would be 1148 high and give 528 - 1148 = -620.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, table->getViewSize().height - table->getContentSize().height);

    // The timeline ending in the opening's frame: the table and its cells at once.
    popup->closePopup();
    // One frame lets the closed popup go before the next is opened, so that the search below finds
    // the new one.
    eng::test::stepFrames(1);
    menu->onMission(nullptr);
    popup = nullptr;
    for (eng::Node* child : menu->getChildren())
        if (auto* p = dynamic_cast<cMissionListPopupLayer*>(child)) popup = p;
    ASSERT_NE(popup, nullptr);
    // The end of the timeline is reported by hand before any frame has passed, so no part of the
    // table exists yet and all of it must be made in this call.
    popup->completedAnimationSequenceNamed("Default Timeline");
    ASSERT_NE(popup->getTable(), nullptr);
    EXPECT_EQ(popup->getTable()->getParent(), popup);
    EXPECT_EQ(popup->getTable()->getRowNodes().size(), firstView);
    // The rest of the opening now plays out; the row count must stay the same, so the work left
    // for those frames is not done a second time.
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(popup->getTable()->getRowNodes().size(), firstView);
}

// A row shown again (a scroll brings it back) reads the account as it is then.
TEST_F(MissionList, ARowShownAgainReadsTheAccountAsItIsNow) {
    g_Account.GetMission().attendState = 0;
    g_Account.GetMission().todayState = 0;
    cMissionListPopupLayer* popup = open({"week_attend", "today_score"});
    ASSERT_TRUE(popup && popup->getTable());
    cMissionListTable* table = popup->getTable();
    cMissionListCell* attend = rowNode(popup, "week_attend");
    ASSERT_NE(attend, nullptr);
    EXPECT_EQ(attend->getState(), 0);
    // Changed while the popup is open and without telling it, so the rows still hold the old
    // values at this point.
    g_Account.GetMission().attendState = 1;
    g_Account.GetMission().todayState = 2;
    unsigned attendRow = 0;
    while (attendRow < table->getCells().size() && table->getCellAtRow(attendRow)->key != "week_attend") ++attendRow;
    // The search ends at the size of the list when the key is missing, and the next lines would
    // then use a row that does not exist.
    ASSERT_LT(attendRow, table->getCells().size());
    // Asks for the cell the way the table view does when a row scrolls in; that request is what
    // makes the row read the account again.
    table->tableCellAtIndex(table, attendRow);
    // Only the row's data is renewed, not the order. Both rows began in state 0, so week_attend
    // stood second; a new sort would have moved it up as claimable and left the received
    // today_score here.
    EXPECT_EQ(table->getCellAtRow(attendRow)->state, 1);
    EXPECT_EQ(table->getCellAtRow(attendRow)->progress, VUMPString::Format(281));
}

TEST_F(MissionList, TheCashPetButtonIsRestoredWhenTheRowIsReused) {
    // The frame goes into the cache under the cash button's name before the popup is opened, so
    // the row can find it when it dresses its button.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::create("lb_main_01.png", eng::Rect(0, 0, 90, 50)), cMissionListCell::kCashPetButtonFrame);
    cAccount::sPetMission& pet = g_Account.GetPetMission(0);
    // The goal is reached and the reward is cash alone, which together bring out the cash button.
    pet.current = 5;
    pet.next = 5;
    pet.nextCashReward = 7;
    pet.nextCoinReward = 0;
    cMissionListPopupLayer* popup = open();
    cMissionListCell* node = rowNode(popup, "pet_gotcha_cnt");
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getGiveButton(), nullptr);
    eng::Scale9Sprite* layoutBackground = nullptr;
    EXPECT_TRUE(node->hasCashButton());
    // The same node is given another mission's data, as happens when a row is reused. The
    // arguments that matter here are the first, the kind, the third, the state, and the key at the
    // end.
    node->onRefresh(2, 0, 1, "t", "p", "r", "today_score");
    EXPECT_FALSE(node->hasCashButton());
    // Taken only after the button has been put back, so it is the layout's own background and
    // serves as the reference for the checks below.
    layoutBackground = node->getGiveButton()->getBackgroundSpriteForState(eng::kControlStateNormal);
    node->onRefresh(3, 0, 1, "t", "p", "r", "pet_gotcha_cnt");
    EXPECT_TRUE(node->hasCashButton());
    EXPECT_NE(node->getGiveButton()->getBackgroundSpriteForState(eng::kControlStateNormal), layoutBackground);
    node->onRefresh(3, 0, 2, "t", "p", "r", "pet_gotcha_cnt");
    EXPECT_FALSE(node->hasCashButton());
    // Comparing pointers asks for the very same sprite and not a similar one, so the row has to
    // keep it alive while the cash background is in its place.
    EXPECT_EQ(node->getGiveButton()->getBackgroundSpriteForState(eng::kControlStateNormal), layoutBackground);
}

TEST_F(MissionList, ClosingClearsTheNewMarksUnlessTheLobbyQueueOpenedIt) {
    // Both values run in one test; the mark is set again each round because the first one clears
    // it.
    for (bool check : {true, false}) {
        g_Setting.newMissionNewInfo("week_attend");
        cMissionListPopupLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        popup->setNewCheck(check);
        popup->onBack(nullptr, 0);
        // A short step lets the closing popup leave the lobby before the lobby's children are
        // searched.
        eng::test::stepSeconds(0.05f);
        EXPECT_EQ(lastChild<cMissionListPopupLayer>(g_MainmenuLayer), nullptr);
        EXPECT_EQ(g_Setting.isMissionNewInfo("week_attend"), !check) << check;
    }
}

// --- claims ---

TEST_F(MissionList, EachClaimSendsItsCommandAndParameters) {
    struct Case {
        const char* key;
        const char* command;
        const char* type;
        const char* mission;
    };
    // An empty type or mission means that the parameter is left out of the request. today_score
    // has a command of its own; the others share "event" and are told apart by type, and the three
    // pet missions share one type and differ in the mission.
    const std::vector<Case> cases = {
        {"today_score", "getreward", "", ""},         {"today_gm_cnt", "event", "dailyplay", ""},
        {"week_all_game", "event", "playall", ""},    {"week_attend", "event", "attendance", ""},
        {"week_sixgame", "event", "play6", ""},       {"today_care", "event", "cc-act", ""},
        {"week_care", "event", "cc-bonus", ""},       {"pet_gotcha_cnt", "event", "pet-mission", "buy"},
        {"pet_coin_cnt", "event", "pet-mission", "getcoin"},
        {"pet_maxLevel_cnt", "event", "pet-mission", "level10"},
    };
    for (const Case& c : cases) {
        const cMissionListCell::sClaim claim = cMissionListCell::claimFor(c.key);
        EXPECT_EQ(claim.command, c.command) << c.key;
        EXPECT_EQ(claim.type, c.type) << c.key;
        EXPECT_EQ(claim.mission, c.mission) << c.key;
    }
    // On the wire: the claim of a row sends those and the common parameters only.
    g_Account.GetMission().attendState = 1;
    g_Setting.newMissionNewInfo("week_attend");
    cMissionListPopupLayer* popup = open();
    cMissionListCell* node = rowNode(popup, "week_attend");
    ASSERT_NE(node, nullptr);
    node->onGive(nullptr, 0);
    // The mark goes as soon as the claim is sent; no reply has come at this point.
    EXPECT_FALSE(g_Setting.isMissionNewInfo("week_attend"));
    Json::Value params = paramsOf(lastSent("event"));
    EXPECT_EQ(params["type"], "attendance");
    EXPECT_FALSE(params.isMember("mission"));
    EXPECT_TRUE(params.isMember("bsid"));
    // The first claim was never answered, so it is dropped before the second one is sent.
    dropOpenRequests();
    g_Account.GetMission().todayState = 1;
    // The popup reads the account again and lays out its rows anew. The node must be looked up
    // again afterwards, because the old one may now show another mission.
    popup->updateCell(nullptr);
    node = rowNode(popup, "today_score");
    ASSERT_NE(node, nullptr);
    node->onGive(nullptr, 0);
    params = paramsOf(lastSent("getreward"));
    EXPECT_FALSE(params.isMember("type"));
    EXPECT_TRUE(params.isMember("bsid"));
}

TEST_F(MissionList, ASuccessfulClaimPaysShowsTheGiftAndMovesTheRowToTheReceived) {
    struct Case {
        int addCoin, addCash;
        std::string text;
    };
    // The first round pays cash only and names the 5 cash. The second pays both, and the gift text
    // then names the 300 coins alone.
    for (const Case& c : {Case{0, 5, VUMPString::Format(481, 5)}, Case{300, 5, VUMPString::Format(183, 300)}}) {
        g_Account.GetMission().attendState = 1;
        g_Account.GetMission().attendDays = 7;
        cMissionListPopupLayer* popup = open();
        cMissionListCell* node = rowNode(popup, "week_attend");
        ASSERT_NE(node, nullptr);
        int changecash = 0;
        NotificationCounter counter("changecash", &changecash);
        node->onGive(nullptr, 0);
        Json::Value d(Json::objectValue);
        d["addcoin"] = c.addCoin;
        d["addcash"] = c.addCash;
        d["coin"] = 4321;
        d["cash"] = 99;
        ASSERT_TRUE(answerGame("event", 0, d));
        // Exactly one notice, although the reply carries both coins and cash.
        EXPECT_EQ(changecash, 1);
        EXPECT_EQ(g_Account.GetMission().attendState, 2);
        // The counter starts again from 0 once the seven days are paid.
        EXPECT_EQ(g_Account.GetMission().attendDays, 0);
        // The balance is the reply's "coin" taken over as it is; "addcoin" is for the gift text
        // and is not added on top.
        EXPECT_EQ(g_Account.getCoin(), 4321u);
        cGiftCoinLayer* gift = lastChild<cGiftCoinLayer>(g_MainmenuLayer);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getText(), c.text);
        const cMissionListTable* table = popup->getTable();
        const Row* last = table->getCellAtRow(static_cast<unsigned>(table->getCells().size() - 1));
        EXPECT_EQ(cMissionListTable::stateRank(last->state), 2);
        for (unsigned r = 0; r < table->getCells().size(); ++r)
            if (table->getCellAtRow(r)->key == "week_attend") {
                EXPECT_EQ(table->getCellAtRow(r)->state, 2);
            }
        // Gift and popup are both closed, and a frame is run, so that the next round's searches
        // cannot find this round's layers.
        cPopupLayer::close(gift);
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(MissionList, ARefusedClaimShowsTheErrorAndResetPutsTheMissionBack) {
    session();
    struct Case {
        int result;
        int stateAfter;
        bool toast;
        bool sessionBox;
    };
    // Result 6 alone takes the mission back to state 0. After 500 and the failed request, -2, the
    // reward stays claimable, so the player can try again. Result 99 shows the session box in
    // place of the toast.
    for (const Case& c : {Case{6, 0, true, false}, Case{500, 1, true, false}, Case{-2, 1, true, false},
                          Case{99, 1, false, true}}) {
        // Set anew each round, since the case with result 6 puts the state back to 0.
        g_Account.GetMission().playState = 1;
        g_Account.GetMission().playCount = 3;
        cMissionListPopupLayer* popup = open();
        cMissionListCell* node = rowNode(popup, "today_gm_cnt");
        ASSERT_NE(node, nullptr);
        node->onGive(nullptr, 0);
        // A negative result stands for a request that got no reply from the game, so it is
        // answered as failed and not with a result code.
        if (c.result < 0) {
            ASSERT_TRUE(answer("event", false, ""));
        } else {
            ASSERT_TRUE(answerGame("event", c.result));
        }
        EXPECT_EQ(g_Account.GetMission().playState, c.stateAfter) << c.result;
        EXPECT_EQ(lastChild<cGiftCoinLayer>(g_MainmenuLayer), nullptr) << c.result;
        cHintLayer* toast = lastChild<cHintLayer>(g_MainmenuLayer);
        EXPECT_EQ(toast != nullptr, c.toast) << c.result;
        if (toast) {
            EXPECT_EQ(toast->getResponseResult(), c.result);
        }
        eng::Node* box = running()->getChildByTag(cResumeDelegate::kTagSessionEndPopup);
        EXPECT_EQ(box != nullptr, c.sessionBox) << c.result;
        // The account was checked above; this makes sure the open table shows the reset as well.
        if (c.result == 6) {
            const cMissionListTable* table = popup->getTable();
            for (unsigned r = 0; r < table->getCells().size(); ++r)
                if (table->getCellAtRow(r)->key == "today_gm_cnt") {
                    EXPECT_EQ(table->getCellAtRow(r)->state, 0);
                }
        }
        // The toast and the box are not children of the popup, so closing it would leave them for
        // the next round to find.
        if (toast) toast->removeFromParent();
        if (box) box->removeFromParent();
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(MissionList, TheBingoRowOpensTheBoardOrClaimsThePendingReward) {
    cAccount::sBingoEvent& bingo = g_Account.getBingoEvent();
    bingo.setReward(false);
    bingo.itemLayerPopup = true;
    bingo.completions = 1;
    cMissionListPopupLayer* popup = open();
    cMissionListCell* node = rowNode(popup, "event_bingo");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getState(), 0);
    node->onGive(nullptr, 0);
    EXPECT_EQ(sentCount("event"), 0) << "no reward pending: the board opens, nothing is asked";

    // The reward appears while the popup is open, so the rows are refreshed and the node is looked
    // up again, as its row may have moved up among the claimable ones.
    bingo.setReward(true);
    popup->updateCell(nullptr);
    node = rowNode(popup, "event_bingo");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getState(), 1);
    int changecash = 0;
    NotificationCounter counter("changecash", &changecash);
    node->onGive(nullptr, 0);
    EXPECT_EQ(paramsOf(lastSent("event"))["type"], "bingo");
    // The reply is a success with an empty body, so there is no amount to pay out.
    ASSERT_TRUE(answerGame("event", 0, Json::Value(Json::objectValue)));
    EXPECT_FALSE(bingo.isReward());
    // The same node is checked without another updateCell: the reply itself must bring the row
    // back to its detail button.
    EXPECT_EQ(node->getState(), 0);
    EXPECT_TRUE(node->findDescendantByName("mDetail")->isVisible());
    // Nothing was paid, so no balance notice goes out, unlike a claim whose reply carries coins or
    // cash.
    EXPECT_EQ(changecash, 0);
}

} // namespace

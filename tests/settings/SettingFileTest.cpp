// The settings file: what a first launch writes, a full round trip of every member, the
// patch-off switch, broken files, a failed write, and which operations write the file.
#include "SettingsFixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"

using namespace settings_test;

namespace {

// Every member with a value other than its default, as the styled writer lays it out, for a
// game list of the types 3 and 7.
const char* const kFullFile = R"({
   "ActUpdateTime0" : "201403010800",
   "ActUpdateTime1" : "201403020900",
   "ActUpdateTime2" : "201403031000",
   "ActUpdateTime3" : "201403041100",
   "ActUpdateTime4" : "201403051200",
   "EveryRankPercent" : 12.5,
   "EveryRankRank" : 321,
   "HideInviteNoticePopup" : true,
   "TodayLobbyCnt" : 6,
   "TodayLobbyEntryTime" : "201403140700",
   "bgm" : false,
   "careplay" : true,
   "costumedata" : [
      {
         "CharacterTitle" : 501,
         "CostumeCount" : 3,
         "CurrentCostume" : 2
      },
      {
         "CharacterTitle" : 507,
         "CostumeCount" : 2,
         "CurrentCostume" : 0
      }
   ],
   "effect" : false,
   "gameCount3" : 14,
   "gameCount7" : 1,
   "gameUpdateTime3" : "201402280000",
   "gameUpdateTime7" : "000000000000",
   "guestLife" : 2,
   "guestTime" : "201403101010",
   "hidePurchaseSeqs" : [ 4, 9 ],
   "isEulaAgree" : true,
   "isKittyShot" : false,
   "itemSelectTutoCnt" : 3,
   "kakaoNotice" : false,
   "m_bEventXmasPackageBuy" : false,
   "noTodayTileBannerTime" : "201403150930",
   "noTodayTitleBanner" : true,
   "noUpdateThisMajorVersion" : 1,
   "noUpdateThisMinorVersion" : 69,
   "pettutorialpopup" : 2,
   "reciveBall" : false,
   "saveFlags" : [ 1, 2 ],
   "specialPurchaseSeqs" : "5,17",
   "speed" : 4,
   "superitem" : [
      {
         "cnt" : 5,
         "multidestcnt" : 3,
         "percent80" : true,
         "singledestcnt" : 4,
         "todayfirst" : true,
         "type" : 3,
         "weekfirstplay" : false
      }
   ],
   "tipIndex" : 2,
   "todayDontLookArray" : [ 3, 4 ],
   "todayDontLookArray_MonthlyT_" : "201403150800",
   "todayDontLookArray_Monthly_" : false,
   "todayDontLookT_3" : "201403150815",
   "todayDontLookT_4" : "201403140815",
   "todayDontLook_3" : true,
   "todayDontLook_4" : false,
   "todayHideArray" : [ 12, 30 ],
   "todayHideTime_12" : "201403150900",
   "todayHideTime_30" : "201403131200",
   "todayHide_12" : true,
   "todayHide_30" : true,
   "todayInviteCnt" : 7,
   "todayInviteTime" : "201403150600",
   "todayNonCheckNotice" : true,
   "todayTime" : "201403150500",
   "today_care" : false,
   "today_gm_cnt" : true,
   "today_score" : false,
   "week_attend" : true,
   "week_care" : false,
   "week_sixgame" : true,
   "writeReviewTime" : "201403150400"
}
)";

// The list matches the per-game members of kFullFile. Only listed games are written, so another
// list would change the saved text.
std::vector<int> games37() { return {3, 7}; }

} // namespace

TEST_F(SettingsTest, FirstLaunchWritesNothingUntilTheGameListThenEveryMember) {
    cSetting s;
    {
        eng::ScopedLogCapture log;
        // Load and LoadGamePlayData are called one by one here, so that the state between them can
        // be checked. The message is the one a refused Save logs.
        s.Load();
        EXPECT_TRUE(log.contains("isGamelistLoaded == false"));
    }
    EXPECT_FALSE(settingFileExists());
    std::vector<std::string> missions;
    cSetting::getMissionList(missions);
    ASSERT_EQ(missions.size(), 6u);
    // With no file, each of the six missions starts out marked as new.
    for (const std::string& m : missions) EXPECT_TRUE(s.isMissionNewInfo(m)) << m;
    EXPECT_TRUE(s.IsBgm());
    EXPECT_EQ(s.GetSpeed(), 2);

    {
        eng::ScopedLogCapture log;
        s.LoadGamePlayData();
        EXPECT_TRUE(log.contains("isGamelistLoaded = true"));
    }
    EXPECT_FALSE(settingFileExists()); // the game list alone does not write
    ASSERT_TRUE(s.Save());

    const std::string text = savedText();
    // The styled writer's layout: three-space indent, " : ", members in byte order.
    EXPECT_EQ(text.rfind("{\n   \"ActUpdateTime0\" : \"000000000000\",\n", 0), 0u) << text.substr(0, 80);
    Json::Value j = parseJson(text);
    std::vector<std::string> expected = {
        "ActUpdateTime0", "ActUpdateTime1", "ActUpdateTime2", "ActUpdateTime3", "ActUpdateTime4",
        "EveryRankPercent", "EveryRankRank", "HideInviteNoticePopup", "TodayLobbyCnt",
        "TodayLobbyEntryTime", "bgm", "careplay", "costumedata", "effect"};
    // The default game list runs from 1 to 40, so each of the two per-game members appears forty
    // times. Type 0 has none.
    for (int t = 1; t <= 40; ++t) expected.push_back("gameCount" + std::to_string(t));
    for (int t = 1; t <= 40; ++t) expected.push_back("gameUpdateTime" + std::to_string(t));
    for (const char* k :
         {"guestLife", "guestTime", "hidePurchaseSeqs", "isEulaAgree", "isKittyShot", "itemSelectTutoCnt",
          "kakaoNotice", "m_bEventXmasPackageBuy", "noTodayTileBannerTime", "noTodayTitleBanner",
          "noUpdateThisMajorVersion", "noUpdateThisMinorVersion", "pettutorialpopup", "reciveBall",
          "specialPurchaseSeqs", "speed", "superitem", "tipIndex", "todayDontLookArray_MonthlyT_",
          "todayDontLookArray_Monthly_", "todayInviteCnt", "todayInviteTime", "todayNonCheckNotice",
          "todayTime", "today_care", "today_gm_cnt", "today_score", "week_attend", "week_care",
          "week_sixgame", "writeReviewTime"})
        expected.push_back(k);
    // The names were gathered in numeric order, but byte order puts gameCount10 before gameCount2,
    // so they must be sorted before the comparison.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(memberNames(j), expected);
    // These three collections are written as null when empty. Three others, saveFlags,
    // todayHideArray and todayDontLookArray, are left out altogether, which is why they are
    // missing from the expected names.
    EXPECT_TRUE(j["hidePurchaseSeqs"].isNull());
    EXPECT_TRUE(j["costumedata"].isNull());
    EXPECT_TRUE(j["superitem"].isNull());
    EXPECT_EQ(j["specialPurchaseSeqs"].asString(), "");
    // Not every default is zero or false: the percent starts at -1, the monthly flag at true and
    // guestLife at 5. A maintainer who adds a member has to extend both the expected names and
    // kFullFile.
    EXPECT_EQ(j["EveryRankPercent"].asDouble(), -1.0);
    EXPECT_TRUE(j["todayDontLookArray_Monthly_"].asBool());
    EXPECT_EQ(j["guestLife"].asInt(), 5);
}

TEST_F(SettingsTest, EveryMemberSurvivesALoadAndASave) {
    // The list has to be in place before launch, which reads the per-game members for the games it
    // names.
    cSetting::setGameListQuery(games37);
    writeSettings(kFullFile);
    cSetting s;
    launch(s);

    // In memory.
    EXPECT_FALSE(s.IsBgm());
    EXPECT_FALSE(s.IsEffect());
    EXPECT_EQ(s.GetSpeed(), 4);
    EXPECT_EQ(s.getTipIndex(), 2);
    EXPECT_TRUE(s.isHideInviteNoticePopup());
    EXPECT_TRUE(s.IsCarePlayed());
    EXPECT_FALSE(s.isEventXmasPackage());
    // Index 4 is the last of the five times; its text 201403051200 gives hour 12, which tells it
    // from its neighbours at 8, 9, 10 and 11.
    EXPECT_EQ(s.getActUpdateTime(4).getHour(), 12);
    int rank = 0;
    float percent = 0;
    s.getEveryRankData(&rank, &percent);
    EXPECT_EQ(rank, 321);
    EXPECT_EQ(percent, 12.5f);
    EXPECT_EQ(s.GetCurrentCostume(501), 2);
    // Index 0 is a real costume. A character without an entry, such as 999, answers -1, so the two
    // must not be mixed up.
    EXPECT_EQ(s.GetCurrentCostume(507), 0);
    EXPECT_EQ(s.GetCurrentCostume(999), -1);
    EXPECT_EQ(s.getGamePlayCount(3), 14u);
    EXPECT_EQ(s.getGamePlayCount(7), 1u);
    // The total is not a member of the file; it is added up over the listed games, 14 + 1 = 15.
    EXPECT_EQ(s.getTotalPlayCount(), 15);
    EXPECT_EQ(s.getGameUpdateTime(3).getMonth(), 2);
    EXPECT_TRUE(s.isHidePurchaseSeq(9));
    EXPECT_FALSE(s.isHidePurchaseSeq(5));
    EXPECT_EQ(s.getSpecialPurchaseSeqs(), "5,17");
    EXPECT_TRUE(s.isSavedFlag(2));
    EXPECT_FALSE(s.isSavedFlag(3));
    // Both records have their flag set, so the date alone decides: 201403150900 falls on the
    // fixture's current day and 201403131200 does not.
    EXPECT_TRUE(s.isTodayHide(12));   // stamped today
    EXPECT_FALSE(s.isTodayHide(30));  // stamped two days ago
    EXPECT_TRUE(s.isTodayHide_Client(3));
    EXPECT_FALSE(s.isTodayHide_Client(4));
    EXPECT_FALSE(s.getTodayHide_Monthly().flag);
    EXPECT_TRUE(s.IsTodayNoneCheckNotice());
    EXPECT_TRUE(s.IsNoTodayTitleBanner());
    EXPECT_TRUE(s.isWriteTodayReveiw());
    EXPECT_EQ(s.getTodayInvite(), 7u);
    EXPECT_FALSE(s.isMissionNewInfo("today_score"));
    EXPECT_TRUE(s.isMissionNewInfo("week_attend"));
    const sSuperItem& item = s.getSuperItem(3);
    EXPECT_EQ(item.cnt, 5);
    EXPECT_EQ(item.singledestcnt, 4);
    EXPECT_EQ(item.multidestcnt, 3);
    EXPECT_TRUE(item.percent80);
    EXPECT_TRUE(item.todayfirst);
    EXPECT_FALSE(item.weekfirstplay);

    // And back on disk, member for member and in the same layout.
    ASSERT_TRUE(s.Save());
    // The first comparison ignores layout and shows a lost or changed value. The second also pins
    // indentation, member order and number format. Stale entries must survive too: number 30 no
    // longer hides anything, yet its flag and time are written back unchanged.
    EXPECT_EQ(savedJson(), parseJson(kFullFile));
    EXPECT_EQ(savedText(), kFullFile);
}

TEST_F(SettingsTest, PatchOffIsReadButNeverWritten) {
    // 4096 is the value that turns the switch on; 4095, tried at the end, is read and kept but
    // leaves it off.
    writeSettings(R"({ "patchoff" : 4096, "bgm" : false })");
    cSetting s;
    launch(s);
    EXPECT_TRUE(s.IsPatchoff());
    // This save is what limits the switch to one run. It rewrites the file without the member,
    // while the object keeps its value in memory.
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(s.IsPatchoff()); // for the rest of the run
    Json::Value j = savedJson();
    EXPECT_FALSE(j.isMember("patchoff"));
    EXPECT_FALSE(j["bgm"].asBool());

    cSetting next;
    // Load alone is enough here, since the switch does not depend on the game list.
    next.Load();
    EXPECT_FALSE(next.IsPatchoff()); // the next launch uses patch data again

    writeSettings(R"({ "patchoff" : 4095 })");
    cSetting other;
    other.Load();
    EXPECT_FALSE(other.IsPatchoff());
    EXPECT_EQ(other.GetPatchSwitch(), 4095);
}

TEST_F(SettingsTest, FileCutInHalfFallsBackToTheDefaults) {
    cSetting::setGameListQuery(games37);
    const std::string full = kFullFile;
    // The cut leaves the outer object unclosed, so the parse fails as a whole. Members that stand
    // complete before the cut, such as bgm false and the costume of 501, must not be taken over.
    const std::string half = full.substr(0, full.size() / 2);
    writeSettings(half);
    cSetting s;
    s.Load();
    EXPECT_TRUE(s.IsBgm());
    EXPECT_EQ(s.GetSpeed(), 2);
    EXPECT_EQ(s.getTipIndex(), 0);
    EXPECT_FALSE(s.IsCarePlayed());
    EXPECT_EQ(s.GetCurrentCostume(501), -1);
    EXPECT_TRUE(s.isMissionNewInfo("today_score"));
    EXPECT_TRUE(s.getTodayHide_Monthly().flag);
    EXPECT_EQ(savedText(), half); // nothing written before the game list
    // The second step must cope with the failed first one: the uncut text has 14 rounds for game
    // 3, and the count still starts at 0.
    s.LoadGamePlayData();
    EXPECT_EQ(s.getGamePlayCount(3), 0u);
    EXPECT_EQ(s.getTotalPlayCount(), 0);
}

TEST_F(SettingsTest, FilesThatAreNotASettingsObjectFallBackToTheDefaults) {
    // The inputs are an empty file, valid JSON that is not an object, objects without their
    // closing brace, and bytes that are no JSON text. In the unclosed ones the bgm and speed
    // values are readable, yet the defaults must win.
    for (const char* text : {"", "[1, 2, 3]", "\"bgm\"", "42", "{\"bgm\": false", "\xff\xfe{}",
                             "{\"speed\": 3 "}) {
        writeSettings(text);
        cSetting s;
        s.Load();
        EXPECT_TRUE(s.IsBgm()) << text;
        EXPECT_EQ(s.GetSpeed(), 2) << text;
        EXPECT_TRUE(s.isMissionNewInfo("week_care")) << text;
    }
    // Nesting past the reader's depth limit is a parse failure, not a crash.
    writeSettings("{\"costumedata\":" + std::string(5000, '[') + std::string(5000, ']') + "}");
    // JsonCpp reports nesting that is too deep by throwing, not by an ordinary parse error, so
    // Load has to turn that into the defaults as well.
    cSetting deep;
    deep.Load();
    EXPECT_EQ(deep.GetSpeed(), 2);
}

TEST_F(SettingsTest, MembersOfTheWrongTypeReadAsMissing) {
    // The list covers 1 to 4 so that each gameCount member in the text is really read; an unlisted
    // one would be 0 for another reason.
    cSetting::setGameListQuery([] { return std::vector<int>{1, 2, 3, 4}; });
    // The text as a whole is valid JSON, so the parse succeeds and each member has to be judged on
    // its own. One bad member must neither stop the load nor spoil the next.
    writeSettings(R"({
        "speed": "fast", "bgm": {"on": false}, "effect": false, "tipIndex": [3],
        "isEulaAgree": 1, "reciveBall": null, "guestLife": 2.75,
        "todayTime": 201403150500, "writeReviewTime": "201403150400",
        "EveryRankPercent": 1e300, "EveryRankRank": -3,
        "todayInviteCnt": -1, "itemSelectTutoCnt": 4294967296,
        "specialPurchaseSeqs": 12, "hidePurchaseSeqs": "1,2",
        "superitem": [5, {"cnt": 3}, {"type": "3"}, {"type": 2, "cnt": "many", "percent80": true}],
        "costumedata": [5, {"CharacterTitle": 501, "CostumeCount": "x", "CurrentCostume": 1}],
        "todayHideArray": [1, "2", {}, 3.5], "todayHide_1": "yes", "todayHideTime_1": "201403150900",
        "todayHide_3": true, "todayHideTime_3": 7,
        "todayDontLookArray": {"3": true},
        "todayDontLookArray_Monthly_": "no", "todayDontLookArray_MonthlyT_": ["201403150800"],
        "saveFlags": [true, 2.5, null, "3", 4],
        "pettutorialpopup": {},
        "today_score": "no", "week_care": false,
        "gameCount1": "many", "gameCount2": -1, "gameCount3": 1e20, "gameCount4": 6,
        "gameUpdateTime4": 201402280000,
        "ActUpdateTime0": false, "ActUpdateTime1": "201403020900",
        "HideInviteNoticePopup": []
    })");
    cSetting s;
    launch(s);

    EXPECT_EQ(s.GetSpeed(), 2);
    EXPECT_TRUE(s.IsBgm());
    EXPECT_FALSE(s.IsEffect());       // the one plain member of the right type
    EXPECT_EQ(s.getTipIndex(), 0);
    EXPECT_TRUE(s.isWriteTodayReveiw());
    EXPECT_FALSE(s.IsTodayNoneCheckNotice());
    int rank = -1;
    float percent = 0;
    s.getEveryRankData(&rank, &percent);
    // A number can also fail by its size: -3 is refused for the rank and 1e300 does not fit a
    // float, so both fall back to their defaults, 0 and -1.
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(percent, -1.0f);
    EXPECT_EQ(s.getSpecialPurchaseSeqs(), "");
    // The text "1,2" is not split here, because this member has to be an array. Only
    // specialPurchaseSeqs is kept as a comma-separated text.
    EXPECT_FALSE(s.isHidePurchaseSeq(1));
    EXPECT_EQ(s.GetCurrentCostume(501), 1); // the good members of an entry still count
    // The bare number 5 in the array is skipped, so one entry is left.
    EXPECT_EQ(s.getCostumeList().size(), 1u);
    EXPECT_FALSE(s.isTodayHide(1)); // a text where a flag belongs
    EXPECT_FALSE(s.isTodayHide(3)); // a number where a time belongs: cleared, never today
    // The array element 3.5 is cut to 3, so that record exists although its time is unusable. The
    // text "2" is not converted, which leaves no record for 2.
    ASSERT_NE(s.getTodayHide(3), nullptr);
    EXPECT_EQ(s.getTodayHide(2), nullptr);
    // The list of client entries is an object here instead of an array, so no entry is created,
    // not even for its key 3.
    EXPECT_EQ(s.getTodayHide_Client(3), nullptr);
    EXPECT_TRUE(s.getTodayHide_Monthly().flag);
    EXPECT_EQ(s.getTodayHide_Monthly().time.getValue(), 0u);
    EXPECT_TRUE(s.isSavedFlag(1)); // true converts to 1 as the library converts it
    // 2.5 is cut to 2, while the text "3" is skipped, and the 4 after it is still read.
    EXPECT_TRUE(s.isSavedFlag(2));
    EXPECT_TRUE(s.isSavedFlag(4));
    EXPECT_FALSE(s.isSavedFlag(3));
    EXPECT_TRUE(s.isMissionNewInfo("today_score"));
    EXPECT_FALSE(s.isMissionNewInfo("week_care"));
    // The three refused counts fail in different ways: a text, a negative number and 1e20, which
    // is too large for the counter. Each reads as 0 and none is clamped to a limit.
    EXPECT_EQ(s.getGamePlayCount(1), 0u);
    EXPECT_EQ(s.getGamePlayCount(2), 0u);
    EXPECT_EQ(s.getGamePlayCount(3), 0u);
    EXPECT_EQ(s.getGamePlayCount(4), 6u);
    // A time has to be a text. The same digits written as a number, 201402280000, leave the time
    // unset.
    EXPECT_EQ(s.getGameUpdateTime(4).getValue(), 0u);
    EXPECT_EQ(s.getActUpdateTime(0).getValue(), 0u);
    // The entry before this one is unusable, and the times after it are still read.
    EXPECT_EQ(s.getActUpdateTime(1).getDay(), 2);
    EXPECT_FALSE(s.isHideInviteNoticePopup());
    const sSuperItem& two = s.getSuperItem(2);
    // The element is used member by member: percent80 is taken, while the text in cnt leaves that
    // field at 0.
    EXPECT_TRUE(two.percent80);
    EXPECT_EQ(two.cnt, 0);
    ASSERT_TRUE(s.Save());
    Json::Value j = savedJson();
    // Of the four elements the first is a plain number, the second has no type and the third has
    // its type as a text. None of them may create a record.
    EXPECT_EQ(j["superitem"].size(), 1u); // only the element with a usable type
    EXPECT_EQ(j["gameCount4"].asUInt(), 6u);
}

TEST_F(SettingsTest, SaveBeforeTheGameListWritesNothing) {
    cSetting s;
    s.Load();
    eng::ScopedLogCapture log;
    // The change is accepted in memory; only the write is refused. Saving now would produce a file
    // without the per-game members and so lose the play counts.
    s.SetBgm(false);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.contains("isGamelistLoaded == false"));
    EXPECT_FALSE(settingFileExists());
}

// A save that cannot write keeps the previous file byte for byte and leaves no temporary
// file behind; the in-memory state keeps the change. The folder is made read-only and the
// save runs in a child process without the privilege to ignore that (tests may run as root).
TEST_F(SettingsTest, AFailedWriteLeavesThePreviousFileWhole) {
    cSetting s;
    launch(s);
    // The file holds bgm false. The child switches it to true, so even a partly successful save
    // would show in the comparison.
    s.SetBgm(false);
    const std::string before = savedText();
    ASSERT_FALSE(before.empty());

    // Without write permission on the folder no file can be created in it and none can be renamed
    // over another, whatever the mode of the settings file itself.
    ASSERT_EQ(::chmod(root().c_str(), 0555), 0);
    ::chmod(settingPath().c_str(), 0644);
    // The child works on its own copy of s and of the process privileges. The parent keeps its
    // rights, which it needs to restore the folder afterwards.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group has to be changed before the user: once the user id is dropped, the process
        // may no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        s.SetEffect(false);
        s.SetBgm(true);
        // The result travels back as the exit status. Leaving through _exit skips static
        // destructors and the fixture's cleanup, which belong to the parent.
        bool saved = s.Save();
        ::_exit(saved ? 1 : (s.IsBgm() ? 0 : 2));
    }
    int status = 0;
    // The folder may be opened again only after the child has ended, otherwise its save could
    // succeed.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(root().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success, 2: state lost, 3: no privilege drop";
    EXPECT_EQ(savedText(), before);
    std::vector<std::string> left;
    // Listing the folder catches a temporary file under whatever name it was created.
    for (const auto& e : std::filesystem::directory_iterator(root())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"setting.json"});
}

// A write cut short by the file-size limit (a full disk looks the same) also keeps the old file.
TEST_F(SettingsTest, AWriteCutShortLeavesThePreviousFileWhole) {
    cSetting s;
    launch(s);
    // A complete file has to exist first, since the test is about what happens to it.
    ASSERT_TRUE(s.Save());
    const std::string before = savedText();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so Save can notice it and answer false. 100 bytes is far less than the file
        // needs, because the per-game members alone are longer.
        struct rlimit lim = {100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(3);
        s.SetBgm(false);
        ::_exit(s.Save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(savedText(), before);
}

// The frame never waits on the disk: with the worker busy, the frame ends and the file is still
// the old one; a pause then waits for the queued write and writes the newest state after it.
TEST_F(SettingsTest, TheFrameHandsItsWriteToTheWorkerAndAPauseLandsLast) {
    cSetting s;
    launch(s);
    ASSERT_TRUE(s.Save());
    // readFile shows the disk as it stands. savedText and settingFileExists would not do here, as
    // other tests rely on them to see a change right after a setter.
    const std::string before = readFile(settingPath());
    std::atomic<bool> release{false};
    // This task keeps the worker busy until release is set, so the write queued after it cannot
    // start. It refers to release by reference, so the flag must outlive the task.
    eng::StorageWorker::get().post([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    s.SetBgm(false);
    // The main loop is called directly, because endFrame leaves the file written when it returns
    // and would wait here for a worker that is held up.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    // Pending means not yet handed over. The flag is already false here although nothing has
    // reached the disk.
    EXPECT_FALSE(s.isSavePending());
    EXPECT_EQ(readFile(settingPath()), before) << "the frame wrote the file itself";
    // This change comes after the frame's hand-over, so the queued write cannot contain it. A
    // tipIndex of 1 in the final file proves that Save wrote last.
    s.increaseTip();
    // Save blocks until the worker is free, so the release has to come from another thread. The
    // delay gives Save time to start waiting; releasing beforehand would leave the wait untested.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    ASSERT_TRUE(s.Save());   // the pause path: after the queued write, with the newest state
    // The thread has to be joined before its object goes out of scope, because destroying a
    // joinable std::thread ends the program.
    opener.join();
    Json::Value j = parseJson(readFile(settingPath()));
    EXPECT_FALSE(j["bgm"].asBool());
    EXPECT_EQ(j["tipIndex"].asInt(), 1);
}

// The frame's end hands the worker the state and the neighbours' answers as they stand then:
// what changes before the worker comes to it (settings, the game list, the pet count) waits for
// the next write and does not leak into this one.
TEST_F(SettingsTest, AFrameEndWritesTheStateAsTheFrameLeftItWhateverChangesBeforeTheWorkerRuns) {
    std::vector<int> list = {1, 2};
    int petCount = 3;
    // The list and the pet count are captured by reference, so changing them later changes what
    // the queries answer. A worker that asked them itself would get the new answers.
    cSetting::setGameListQuery([&list] { return list; });
    cSetting::setPetTutorialCount([&] { return petCount; }, [&](int n) { petCount = n; });
    cSetting s;
    launch(s);
    std::atomic<bool> release{false};
    eng::StorageWorker::get().post([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    s.SetBgm(false);
    s.IncreaseGameCount(2);
    // From here on the queued write is fixed. The changes below are the opposite bgm value, a
    // second round, a third game and another pet count, so each would show if it leaked in.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    s.SetBgm(true);
    s.IncreaseGameCount(2);
    list = {1, 2, 3};
    petCount = 9;
    release = true;
    // flush waits until the worker has finished its queue, so the file can be read without a race.
    eng::StorageWorker::get().flush();
    Json::Value j = parseJson(readFile(settingPath()));
    EXPECT_FALSE(j["bgm"].asBool());
    // The frame ended with one round for game 2. The second was counted afterwards and appears
    // only in the next write, as 2.
    EXPECT_EQ(j["gameCount2"].asUInt(), 1u);
    EXPECT_FALSE(j.isMember("gameCount3"));
    EXPECT_EQ(j["pettutorialpopup"].asInt(), 3);
    EXPECT_TRUE(s.isSavePending());   // the later changes wait for the next frame's end
    endFrame();
    j = parseJson(readFile(settingPath()));
    EXPECT_TRUE(j["bgm"].asBool());
    EXPECT_EQ(j["gameCount2"].asUInt(), 2u);
    EXPECT_EQ(j["pettutorialpopup"].asInt(), 9);
}

// Changes made during a frame reach the file through one write handed to the storage worker at
// the frame's end: before it the file is still the previous one, once the worker has written it
// a kill loses nothing. A pause in between writes at once and leaves nothing for the frame's end.
TEST_F(SettingsTest, ChangesOfAFrameAreWrittenAtItsEndAndSurviveAKill) {
    cSetting s;
    launch(s);
    ASSERT_TRUE(s.Save());
    const std::string before = readFile(settingPath());
    // The three changes lead to one write. The raw read below must still find the old file, since
    // setters only mark the state as changed.
    s.SetBgm(false);
    s.increaseTip();
    s.saveFlag(7);
    EXPECT_TRUE(s.isSavePending());
    EXPECT_EQ(readFile(settingPath()), before) << "written before the frame ended";
    endFrame();
    EXPECT_FALSE(s.isSavePending());
    Json::Value j = parseJson(readFile(settingPath()));
    EXPECT_FALSE(j["bgm"].asBool());
    EXPECT_EQ(j["tipIndex"].asInt(), 1);
    EXPECT_EQ(j["saveFlags"], parseJson("[7]"));

    s.SetBgm(true);
    ASSERT_TRUE(s.Save()); // the pause path
    // Save also takes the object off the list for the frame's end, so the same state is not
    // written twice.
    EXPECT_FALSE(s.isSavePending());

    // The child is killed so that no destructor and no exit handler can write anything. What the
    // parent finds was on disk before the signal.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        s.increaseTip();
        s.saveHideInviteNoticePopup(true);
        // Only the calling thread exists in a process after fork, yet the parent finds this write
        // below, so the hand-over at the frame's end has to work in a child as well.
        endFrame();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    cSetting after;
    launch(after);
    EXPECT_TRUE(after.IsBgm());
    // The first frame left the index at 1 and the child raised it to 2, so this value can only
    // come from the child's last write.
    EXPECT_EQ(after.getTipIndex(), 2);
    EXPECT_TRUE(after.isHideInviteNoticePopup());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(root())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"setting.json"});
}

// An object that goes away with a change pending leaves nothing behind for the frame's end.
TEST_F(SettingsTest, ADestroyedSettingsObjectIsNotSavedAtTheFrameEnd) {
    {
        cSetting s;
        launch(s);
        // The change is pending when s is destroyed. The frame's end must no longer know the
        // object, or it would use one that is gone.
        s.SetBgm(false);
    }
    EXPECT_FALSE(settingFileExists());
}

TEST_F(SettingsTest, PerGameMembersOnlyForTheListedGames) {
    std::vector<int> list = {1, 2, 3};
    cSetting::setGameListQuery([&list] { return list; });
    writeSettings(R"({"gameCount1": 4, "gameCount2": 1, "gameCount3": 2, "gameCount9": 50,
                      "gameUpdateTime9": "201401010000"})");
    cSetting s;
    launch(s);
    // 4 + 1 + 2 = 7; the 50 rounds of game 9 are in the file but not in the list, so they do not
    // count.
    EXPECT_EQ(s.getTotalPlayCount(), 7);
    EXPECT_EQ(s.getGamePlayCount(9), 0u); // not in the list: not read
    EXPECT_FALSE(s.isShowLobbyTutorial());
    // The list shrinks after the launch, and Save follows the new one. It asks the query again
    // instead of using the games seen while loading.
    list = {1, 2};
    ASSERT_TRUE(s.Save());
    Json::Value j = savedJson();
    EXPECT_FALSE(j.isMember("gameCount3"));
    EXPECT_FALSE(j.isMember("gameUpdateTime3"));
    EXPECT_FALSE(j.isMember("gameCount9"));
    EXPECT_EQ(j["gameCount1"].asUInt(), 4u);
    EXPECT_EQ(s.getGamePlayCount(3), 2u); // kept in memory
    // Only games 1 and 2 are added now, 4 + 1 = 5, although game 3 still has its 2 rounds in
    // memory.
    EXPECT_EQ(s.getTotalPlayCount(), 5);  // recomputed over the list on the way
}

TEST_F(SettingsTest, SetDefaultResetsThePreferencesOnly) {
    cSetting::setGameListQuery(games37);
    writeSettings(kFullFile);
    cSetting s;
    launch(s);
    // The first three of these values have no member in the file, so the test has to move them off
    // their defaults by hand; otherwise a missing reset would go unnoticed.
    s.setPublicProfile(false);
    s.SetFirstShopVisit(false);
    s.SetEventFirstBuy(false);
    s.setUpdateVersion(2, 3);
    s.SetDefault();
    EXPECT_TRUE(s.getPublicProfile());
    EXPECT_EQ(s.GetSpeed(), 2);
    EXPECT_FALSE(s.IsTodayNoneCheckNotice());
    EXPECT_FALSE(s.IsNoTodayTitleBanner());
    EXPECT_TRUE(s.IsBgm());
    EXPECT_TRUE(s.IsEffect());
    // The total drops to 0 while game 3 keeps its 14 rounds. The two disagree until a save adds up
    // the list again.
    EXPECT_EQ(s.getTotalPlayCount(), 0);
    EXPECT_EQ(s.getTodayInvite(), 0u);
    EXPECT_FALSE(s.isHidePurchaseSeq(4));
    EXPECT_EQ(s.getTipIndex(), 0);
    EXPECT_TRUE(s.isFirstShopVisit());
    EXPECT_TRUE(s.isEventXmasPackage());
    EXPECT_TRUE(s.isEventFirstBuy());
    // The variables start with values other than the expected ones, so a getter that writes
    // nothing would fail the checks.
    int rank = 1;
    float percent = 0;
    s.getEveryRankData(&rank, &percent);
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(percent, -1.0f);
    EXPECT_FALSE(s.isHideInviteNoticePopup());
    int major = 9, minor = 9;
    s.getUpdateVersion(&major, &minor);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
    // Not preferences: they stay.
    EXPECT_TRUE(s.isGamelistLoaded());
    EXPECT_TRUE(s.IsCarePlayed());
    EXPECT_EQ(s.GetCurrentCostume(501), 2);
    EXPECT_EQ(s.getSpecialPurchaseSeqs(), "5,17");
    EXPECT_EQ(s.getGamePlayCount(3), 14u);
    ASSERT_TRUE(s.Save());
    Json::Value j = savedJson();
    // These members are checked through the file. It held 2, false and true before, so each value
    // here shows a reset.
    EXPECT_EQ(j["guestLife"].asInt(), 5);
    EXPECT_TRUE(j["isKittyShot"].asBool());
    EXPECT_FALSE(j["isEulaAgree"].asBool());
    EXPECT_TRUE(j["hidePurchaseSeqs"].isNull());
}

TEST_F(SettingsTest, WhichSettersWriteTheFile) {
    struct Case {
        const char* name;
        std::function<void(cSetting&)> call;
        bool saves;
    };
    // False in the last field means that the setter alone causes no write. The new value, such as
    // that of SetEffect, stays in memory and goes out with the next save.
    const std::vector<Case> cases = {
        {"SetBgm", [](cSetting& s) { s.SetBgm(false); }, true},
        {"SetEffect", [](cSetting& s) { s.SetEffect(false); }, false},
        {"setPublicProfile", [](cSetting& s) { s.setPublicProfile(false); }, false},
        {"SetFirstShopVisit", [](cSetting& s) { s.SetFirstShopVisit(false); }, false},
        {"SetEventFirstBuy", [](cSetting& s) { s.SetEventFirstBuy(false); }, false},
        {"SetEventXmasPackage", [](cSetting& s) { s.SetEventXmasPackage(false); }, false},
        {"increaseTip", [](cSetting& s) { s.increaseTip(); }, true},
        {"saveHideInviteNoticePopup", [](cSetting& s) { s.saveHideInviteNoticePopup(true); }, true},
        {"setCarePlay", [](cSetting& s) { s.setCarePlay(); }, true},
        {"setActUpdateTime", [](cSetting& s) { s.setActUpdateTime(VUMPTime(), 2); }, true},
        {"setActUpdateTime out of range", [](cSetting& s) { s.setActUpdateTime(VUMPTime(), 5); }, false},
        {"setEveryRankData", [](cSetting& s) { s.setEveryRankData(3, 0.5f); }, true},
        {"ChangeCostume", [](cSetting& s) { s.ChangeCostume(501, 3); }, true},
        {"setUpdateVersion", [](cSetting& s) { s.setUpdateVersion(1, 70); }, true},
        {"setHideTutorialWhenNextPlay", [](cSetting& s) { s.setHideTutorialWhenNextPlay(3); }, false},
        {"setGameUpdateType", [](cSetting& s) { s.setGameUpdateType(3, 1); }, false},
        {"setGameUpdateTime", [](cSetting& s) { s.setGameUpdateTime(3, VUMPTime()); }, true},
        {"setTodayHideData", [](cSetting& s) { s.setTodayHideData(5, true, nullptr); }, false},
        {"saveTodayHideTime", [](cSetting& s) { s.saveTodayHideTime(5, true); }, true},
        {"saveTodayHideTime_Client", [](cSetting& s) { s.saveTodayHideTime_Client(4, true); }, true},
        {"saveTodayHideTime_Monthly", [](cSetting& s) { s.saveTodayHideTime_Monthly(true); }, true},
        {"addHidePurchaseSeq", [](cSetting& s) { s.addHidePurchaseSeq(8); }, true},
        {"eraseHidePurchaseSeq absent", [](cSetting& s) { s.eraseHidePurchaseSeq(8); }, false},
        {"saveFlag", [](cSetting& s) { s.saveFlag(1); }, true},
        {"newMissionNewInfo", [](cSetting& s) { s.newMissionNewInfo("today_care"); }, true},
        {"updateTodayFirst", [](cSetting& s) { s.updateTodayFirst(true); }, false},
        {"updateSuperItem unchanged", [](cSetting& s) { s.updateSuperItem(3, false, false); }, false},
        {"increaseTodayInvite", [](cSetting& s) { s.increaseTodayInvite(); }, true},
    };
    for (const Case& c : cases) {
        ::unlink(settingPath().c_str());
        cSetting s;
        launch(s);
        // This guards the test itself: if the launch already wrote a file, each setter would seem
        // to save.
        ASSERT_FALSE(settingFileExists());
        c.call(s);
        EXPECT_EQ(settingFileExists(), c.saves) << c.name;
    }
    // setCarePlay saves only when the flag changes.
    cSetting s;
    launch(s);
    s.setCarePlay();
    // The first change has to reach the disk before the file is deleted. Left pending, it would
    // create the file again and hide that the second call changes nothing.
    endFrame();
    ::unlink(settingPath().c_str());
    s.setCarePlay();
    EXPECT_FALSE(settingFileExists());
    // Erasing a present sequence saves.
    s.addHidePurchaseSeq(8);
    // The added sequence is written out first for the same reason, so that the file found below
    // comes from the erase alone.
    endFrame();
    ::unlink(settingPath().c_str());
    s.eraseHidePurchaseSeq(8);
    EXPECT_TRUE(settingFileExists());
    EXPECT_FALSE(s.isHidePurchaseSeq(8));
}

TEST_F(SettingsTest, CostumesCycleFromNoneThroughEveryCostume) {
    cSetting s;
    launch(s);
    EXPECT_EQ(s.GetCurrentCostume(501), -1);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        s.ChangeCostume(501, 3);
        seen.push_back(s.GetCurrentCostume(501));
    }
    // The costume starts at -1 and moves one step per call: 0, 1, 2, then back to 0 after the
    // third of three.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(s.GetCurrentCostume(502), -1);
    Json::Value j = savedJson();
    ASSERT_EQ(j["costumedata"].size(), 1u);
    EXPECT_EQ(j["costumedata"][0]["CurrentCostume"].asInt(), 1);

    // An index the file left past the character's costumes starts over at 0.
    writeSettings(R"({"costumedata": [{"CharacterTitle": 9, "CostumeCount": 3, "CurrentCostume": 7},
                                       {"CharacterTitle": 8, "CostumeCount": 0, "CurrentCostume": 2147483647}]})");
    cSetting odd;
    launch(odd);
    // The index 7 starts over at 0, not at (7 + 1) % 3 = 2, so a plain remainder would fail here.
    odd.ChangeCostume(9, 3);
    EXPECT_EQ(odd.GetCurrentCostume(9), 0);
    // 2147483647 is the largest int, so the index must be compared with the count before one is
    // added, or the addition would overflow. The count passed in, 4, is used in place of the
    // stored 0.
    odd.ChangeCostume(8, 4);
    EXPECT_EQ(odd.GetCurrentCostume(8), 0);

    int rank = 77;
    float percent = 0;
    s.setEveryRankData(12, 3.25f);
    // Either pointer may be null when the caller wants only one of the two values.
    s.getEveryRankData(nullptr, &percent);
    EXPECT_EQ(percent, 3.25f);
    s.getEveryRankData(&rank, nullptr);
    EXPECT_EQ(rank, 12);
}

TEST_F(SettingsTest, TipsAndFixedSwitches) {
    cSetting s;
    launch(s);
    // A tip is left while the index is 0 to 3. The fourth increase brings it to 4, which ends the
    // tips and is saved.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s.isTip());
        s.increaseTip();
    }
    EXPECT_FALSE(s.isTip());
    EXPECT_EQ(savedJson()["tipIndex"].asInt(), 4);
    EXPECT_TRUE(s.isNewUI());
    EXPECT_FALSE(s.isNewUIKakaoStyle());
    EXPECT_FALSE(s.IsItemBuyAll());
    EXPECT_FALSE(s.isCheckTestTimeExtend());
    EXPECT_EQ(s.GetTestTimeExtend(), 12);
    EXPECT_STREQ(cSetting::getSettingFileName(), "setting.json");
    VUMPTime t;
    t.set(2013, 5, 7, 15, 30);
    // Eight digits and the terminating zero fill the buffer exactly. Month and day are padded to
    // two digits, so 7 May becomes 0507.
    char key[9];
    s.getDataUsageDayKey(t, key);
    EXPECT_STREQ(key, "20130507");
    EXPECT_TRUE(s.getDataUsageList().empty());
}

TEST_F(SettingsTest, PetTutorialCountGoesThroughThePetData) {
    int petCount = 0;
    // The settings keep no count of their own to rely on: loading passes the file's value to the
    // second function and saving asks the first. Both have to be set before the launch.
    cSetting::setPetTutorialCount([&] { return petCount; }, [&](int n) { petCount = n; });
    writeSettings(R"({"pettutorialpopup": 3})");
    cSetting s;
    launch(s);
    EXPECT_EQ(petCount, 3);
    // The count changes without the settings being told, so the 5 in the file shows that Save
    // fetches it anew and does not repeat the loaded 3.
    petCount = 5;
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(savedJson()["pettutorialpopup"].asInt(), 5);
}

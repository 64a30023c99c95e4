// The account's social records: lobby messages and the mission marks they set, invitations and
// their wait texts, the score place, the tournament record, wake-ups and inbox gifts.
#include "tests/account/AccountTestSupport.h"

#include "Classes/data/cSetting.h"
#include "engine/platform/Clock.h"

using namespace accounttest;

namespace {
// Takes its set-up from AccountTest. The tests here mostly call one setter or handler at a time
// with a small hand-built reply, instead of sending the full login.
class SocialTest : public AccountTest {};
}

// Follows one queue from filling to empty. After removeMessage it holds kinds 12, 4 and 21, and
// the pops then take them from the front in that order.
TEST_F(SocialTest, LobbyMessagesMarkTheirMissions) {
    // Clears the marks first, so a mark found below was set by one of the four messages.
    g_Setting.checkMissionNewInfo();   // every mark read
    acc().addMessage(12, "six");
    acc().addMessage(4, "rush");
    acc().addMessage(21, "a");
    acc().addMessage(21, "b");
    EXPECT_TRUE(g_Setting.isMissionNewInfo("week_sixgame"));
    EXPECT_FALSE(g_Setting.isMissionNewInfo("today_score"));
    EXPECT_TRUE(acc().isShowMissionPopup(false));
    // Drops the first message of the kind and not the whole kind: of "a" and "b" the later one
    // stays, and the count goes from 4 to 3.
    acc().removeMessage(21);
    ASSERT_EQ(acc().getLobbyMessageCount(), 3u);
    EXPECT_EQ(acc().getLobbyMessages()[2].text, "b");
    EXPECT_EQ(acc().front_LobbyMessage()->kind, 12);
    acc().pop_LobbyMessage();
    // With kind 12 gone, kinds 4 and 21 are left. They do not count when the argument is false,
    // but the same queue answers true when it is true.
    EXPECT_FALSE(acc().isShowMissionPopup(false));
    EXPECT_TRUE(acc().isShowMissionPopup(true));
    acc().pop_LobbyMessage();
    acc().pop_LobbyMessage();
    acc().pop_LobbyMessage();   // empty: nothing to drop
    EXPECT_EQ(acc().front_LobbyMessage(), nullptr);
}

TEST_F(SocialTest, InvitationWaitTexts) {
    const uint32_t now = kDeviceNow;
    struct Case { const char* name; int64_t invitedAgo; bool enable; const char* text; };
    // The gap is 604800 seconds, or 7 days. After 6 days 22 hours, 7200 seconds are left: "2
    // hours". With exactly 3600 left the text changes to minutes and says "60 minutes", and 30
    // seconds still read "1 minutes", never 0. Past the gap no text is asked for.
    const Case cases[] = {
        {"6 days 22 hours", 6 * 86400 + 22 * 3600, false, "2 hours"},
        {"6 days 23 hours", 6 * 86400 + 23 * 3600, false, "60 minutes"},
        {"3 days", 3 * 86400, false, "4 days"},
        {"30 s left", 604800 - 30, false, "1 minutes"},
        {"past the gap", 604801, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set back for the invitation and then forward to now, which gives the record
        // its age. Inviting f1 again in the next case has to replace the earlier time.
        eng::Clock::setFixed(now - c.invitedAgo);
        acc().addInvite("f1");
        eng::Clock::setFixed(now);
        EXPECT_EQ(acc().isInviteEnable("f1"), c.enable);
        char buf[64];
        if (c.text) {
            EXPECT_STREQ(acc().getInviteRemainTime("f1", buf), c.text);
        }
    }
    EXPECT_TRUE(acc().isInviteEnable("never"));
    // The invite list: times moved to the device clock, earlier entries kept, 0 blocks.
    Json::Value r;
    r["invites"] = 4;
    r["now"] = kServerNow;
    Json::Value a, b, z;
    a["fusn"] = "f1";
    // Would block f1 if it replaced the stored entry. The last case above left f1 invited 604801
    // seconds ago, so f1 staying open shows that the stored time won.
    a["ts"] = kServerNow;
    b["fusn"] = "f2";
    b["ts"] = kServerNow - 604800;
    z["fusn"] = "f3";
    // As a plain time 0 would lie far past the gap and open the friend, so it needs handling of
    // its own.
    z["ts"] = 0;
    r["invitees"].append(a);
    r["invitees"].append(b);
    r["invitees"].append(z);
    EXPECT_TRUE(acc().isUpdateInviteList());
    acc().setInviteList(r);
    EXPECT_FALSE(acc().isUpdateInviteList());
    EXPECT_EQ(acc().getInvites(), 4u);
    EXPECT_TRUE(acc().isInviteEnable("f1"));    // kept from addInvite, past the gap
    EXPECT_FALSE(acc().isInviteEnable("f2"));   // exactly the gap ago: not yet
    EXPECT_FALSE(acc().isInviteEnable("f3"));
}

// Games 4 and 2 tie at 100 behind game 9 with 300. Game 4 stands before 2 in the list and takes
// place 2, leaving place 3 for game 2, so tied games do not share a place.
TEST_F(SocialTest, ScorePlaceGoesToTheGameListedFirst) {
    setGameList({4, 9, 2});
    Json::Value r;
    for (auto g : {std::make_pair(4, 100), std::make_pair(9, 300), std::make_pair(2, 100)}) {
        Json::Value row;
        row["game"] = g.first;
        row["score"] = g.second;
        r["ranking"].append(row);
    }
    acc().onLogin(r);
    EXPECT_EQ(acc().getScoreRank(2), 3);
    EXPECT_EQ(acc().getScoreRank(4), 2);
    EXPECT_EQ(acc().getScoreRank(9), 1);
    EXPECT_EQ(acc().getScore(77), 0u);
}

TEST_F(SocialTest, TournamentRecord) {
    Json::Value r;
    r["tour"]["game"] = 41;
    r["tour"]["score"] = 10;
    acc().setChampion(r);
    EXPECT_FALSE(acc().isChampion());
    EXPECT_FALSE(acc().getChampion().entered);
    r["tour"]["game"] = 7;
    // The score of 10 from the first record is still in r, so the next two lines ask about 11 and
    // 10 against it: a score has to beat the record, and an equal one is refused.
    r["tour"]["percentage"] = 4;
    acc().setChampion(r);
    EXPECT_TRUE(acc().isChampionRegist(7, 11));
    EXPECT_FALSE(acc().isChampionRegist(7, 10));
    EXPECT_EQ(acc().getChampion().getMedal(), 1);
    EXPECT_EQ(cAccount::getMedal(1), 0);
    EXPECT_EQ(cAccount::getMedal(51), 5);
    EXPECT_FALSE(acc().IsChampionRegistFree());
    acc().addItemEffectList(38);
    EXPECT_TRUE(acc().IsChampionRegistFree());
    // An empty reply drops the record: the game type goes back to -1, and the earlier type has a
    // fallback of its own, 1.
    acc().setChampion(Json::Value(Json::objectValue));
    EXPECT_EQ(acc().getChampionGameType(), -1);
    EXPECT_EQ(acc().getChampion().preGameType, 1);
}

TEST_F(SocialTest, WakeUpsAndGameOfTheDay) {
    Json::Value r;
    r["new-wakeup"]["enddate"] = kServerNow + 50;   // no "now": not shifted
    r["new-wakeup"]["addcoin"] = 10;
    acc().setNewWakeup(r);
    EXPECT_EQ(acc().getNewWakeup().endDate, kServerNow + 50);
    EXPECT_FALSE(acc().isNewWakeup());   // already past on the device clock
    // The "now" is read from inside the wake-up object, not from the top of the reply. With it the
    // end moves to 50 seconds after the device's now, and the wake-up counts as running.
    r["new-wakeup"]["now"] = kServerNow;
    acc().setNewWakeup(r);
    EXPECT_TRUE(acc().isNewWakeup());
    acc().clearNewWakeup();
    EXPECT_EQ(acc().getNewWakeup().addCoin, 0);
    acc().setNewWakeup(Json::Value(Json::objectValue));
    EXPECT_FALSE(acc().isNewWakeup());
    acc().SetBirthdayTodayGameJson(Json::Value(Json::objectValue));
    EXPECT_FALSE(acc().IsBirthdayTodayGameTime());
}

TEST_F(SocialTest, InboxGifts) {
    Json::Value r;
    r["coin"] = 70;
    r["addCharacter"] = 12;
    r["lifetime"] = kServerNow + 100;
    r["now"] = kServerNow;
    r["addPet"] = 501;
    // The serial is the key for getPet, while 501 is kept as the pet's item code.
    r["pet-serial"] = 9;
    r["cointime"] = kServerNow + 10;
    r["coinvalue"] = 5;
    acc().onReciveByMessage(r);
    EXPECT_EQ(acc().getCoin(), 70u);
    EXPECT_TRUE(acc().isHaveCharacter(12));
    EXPECT_EQ(acc().getLifTime(), kDeviceNow + 100);
    ASSERT_NE(acc().getPet(9), nullptr);
    EXPECT_EQ(acc().getPet(9)->itemCode, 501);
    EXPECT_EQ(acc().getBuffBonusEndTime(0), kDeviceNow + 10);
    EXPECT_EQ(acc().getBuffBonusValue(0), 5u);
    // A slot the gift did not write reads 0, with no offset added.
    EXPECT_EQ(acc().getBuffBonusEndTime(3), 0u);
}

// The login reply read into the account, checked field by field against the starting account
// of the local server (the same table the server sends), and the same reply with every member
// of the wrong JSON type.
#include "tests/account/AccountTestSupport.h"

#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

using namespace accounttest;

namespace {
// The table holds its times relative to the server's now, so the expected value adds that moment
// and then the device offset: an entry of 60 becomes kServerNow + kOffset + 60. The sum is taken
// in 64 bits and narrowed last, to match the unsigned 32-bit times the account keeps.
uint32_t shifted(const Json::Value& v) { return static_cast<uint32_t>(v.asInt64() + kServerNow + kOffset); }

// Adds nothing to AccountTest and only gives the login tests a suite name of their own. GoogleTest
// builds a new fixture object for each test.
class LoginTest : public AccountTest {};
} // namespace

// One full login, then a read through the getters. Plain values are compared with the table
// itself, so a changed starting account needs no edit here. Values the login derives are written
// out as literals and must be revised together with the table.
TEST_F(LoginTest, EveryRowLandsInItsField) {
    const Json::Value t = accountTable();
    const Json::Value reply = loginReply();
    setGameList({1, 2, 3, 4, 5, 6, 7, 8});
    acc().onLogin(reply);

    // Session, currencies, lives (server times moved by the device-server offset).
    EXPECT_EQ(accountlinks::sessionId(), "session-1");
    EXPECT_TRUE(acc().IsLogin());
    EXPECT_EQ(acc().getGameStartCnt(), 0);
    EXPECT_EQ(acc().getUnreadMessage(), t["unread-messages"].asUInt());
    EXPECT_EQ(acc().getInvites(), t["invites"].asUInt());
    EXPECT_EQ(acc().getCoin(), t["coin"].asUInt());
    EXPECT_EQ(acc().getMilk(), t["cash"].asUInt());
    EXPECT_EQ(acc().getBall(), t["life"].asUInt());
    EXPECT_EQ(acc().getLifeMax(), t["maxlife"].asUInt());
    EXPECT_EQ(acc().getNextLifeCharge(), shifted(t["nextlifecharge"]));
    EXPECT_EQ(acc().getLifTime(), 0u);
    EXPECT_EQ(acc().getAnno(), t["anno"].asString());
    EXPECT_EQ(acc().getNotify(), t["anno2"].asString());
    EXPECT_EQ(acc().isWeekFrist(), t["weekfirst"].asBool());
    EXPECT_EQ(acc().isDayFirst(), t["dayfirst"].asBool());
    EXPECT_EQ(acc().isReviewSent(), t["sentreview"].asBool());
    EXPECT_EQ(acc().isNewInvite(), t["new-invitation"].asBool());
    EXPECT_TRUE(acc().isNewUser());
    EXPECT_EQ(acc().isOkCashBag(), t["ok-cashbag"].asBool());
    EXPECT_EQ(acc().isInviteNewUser(), t["invited?"].asBool());
    EXPECT_EQ(acc().isAddCharacter(), t["newcharacter2"].asInt());

    // Characters and ranks, whole and in order.
    ASSERT_EQ(acc().getCharacterList().size(), t["charcterlist"].size());
    auto c = acc().getCharacterList().begin();
    for (const Json::Value& e : t["charcterlist"]) {
        EXPECT_EQ(c->code, e["character"].asUInt());
        EXPECT_EQ(c->level, e["level"].asUInt());
        EXPECT_EQ(c->exp, e["exp"].asUInt());
        ++c;
    }
    EXPECT_EQ(acc().getSelectedCharacter(), t["character"].asUInt());
    // Stops the test on a size mismatch, because the loop indexes the account's table by the
    // positions of the JSON array. Comparing by position also makes the order of the rows part of
    // the check.
    ASSERT_EQ(acc().getRankTable().size(), t["ranking"].size());
    for (Json::ArrayIndex i = 0; i < t["ranking"].size(); ++i) {
        EXPECT_EQ(acc().getRankTable()[i].gameType, t["ranking"][i]["game"].asUInt());
        EXPECT_EQ(acc().getRankTable()[i].score, t["ranking"][i]["score"].asUInt());
        EXPECT_EQ(acc().getRankTable()[i].ranking, t["ranking"][i]["ranking"].asUInt());
    }

    // Pet missions: step tables and the reward of the step that next names.
    const cAccount::sPetMission buy = acc().getPetMissionState(0);
    EXPECT_EQ(buy.stepCount[1], 5);
    EXPECT_EQ(buy.nextCoinReward, 1000);
    EXPECT_EQ(acc().getPetMissionState(1).nextCashReward, 1);
    EXPECT_EQ(acc().getPetMissionState(2).current, 40);

    // Attendance (phase 12: running), magic, missions.
    const cAccount::sAtEvent at = acc().getIsAttendanceEvent();
    EXPECT_TRUE(at.popupDue);
    EXPECT_FALSE(at.rewardedToday);
    // A phase is the day times ten plus the cell, the same code the attendance board uses: 12 is
    // day 1, cell 2.
    EXPECT_EQ(at.phase, 12);
    EXPECT_EQ(at.state, 0);
    EXPECT_EQ(at.route1, 1);
    EXPECT_EQ(at.route2, 2);
    EXPECT_EQ(at.begin.getMonth(), 1);
    EXPECT_EQ(at.end.getDay(), 14);
    EXPECT_EQ(acc().getMagic(0), 0u);
    EXPECT_EQ(acc().getMagicStep(), 1u);
    EXPECT_TRUE(acc().isMagicFree());
    const cAccount::sMission& m = acc().GetMission();
    EXPECT_EQ(m.friendsJoined, 1);
    EXPECT_EQ(m.todayGame, 1);
    EXPECT_EQ(m.todayTarget, 25000);
    EXPECT_EQ(m.todayOwnScore, 1200);
    // The value tells a read row from a missing one: a login without the mission rows gives 2
    // here, as AbsentKeysFollowTheirRows checks.
    EXPECT_EQ(m.todayState, 0);
    EXPECT_EQ(m.playGame, 3);
    EXPECT_EQ(m.playState, 0);
    EXPECT_EQ(m.attendDays, 7);
    EXPECT_EQ(m.attendState, 1);
    EXPECT_EQ(m.gamesPlayed, 2);
    EXPECT_EQ(m.sixGameState, 0);
    EXPECT_EQ(m.careDayAct, 1);
    EXPECT_EQ(m.careWeekTarget, 10);
    EXPECT_EQ(m.wakeupCount, 1);
    EXPECT_EQ(acc().getRecom().addCoin, 200);
    EXPECT_TRUE(acc().isMissionRecommend());

    // Lobby messages: the invitation reward, then the attendance text (kind 11).
    ASSERT_EQ(acc().getLobbyMessageCount(), 2u);
    EXPECT_EQ(acc().getLobbyMessages()[0].kind, 2);
    EXPECT_EQ(acc().getLobbyMessages()[0].text, "1 joined: Coin x100");
    EXPECT_EQ(acc().getLobbyMessages()[1].kind, 11);
    EXPECT_EQ(acc().getLobbyMessages()[1].text, "[attended]");

    // Free play, jackpot, daily points, care bonus and care state.
    EXPECT_TRUE(acc().isFreePlay(5));
    EXPECT_EQ(acc().getLoginEventCoin(), 300);
    EXPECT_EQ(acc().getDailyPoint(), 1u);
    EXPECT_EQ(acc().getDailyMaxPoint(), 3u);
    EXPECT_EQ(acc().getCareBonus().bonus, 10u);
    EXPECT_EQ(acc().getCareBonus().endTime, shifted(t["cc-bonustime"]));
    EXPECT_EQ(acc().getCareBonus().tutorial, 1u);
    EXPECT_EQ(acc().getCare().getFood(), 20u);
    EXPECT_EQ(acc().getCare().getNextActTime(1), shifted(t["care"]["nextact1"]));
    // Expected as a plain 0 with no offset added. Were the offset put on an unset time, it would
    // look like a real moment on the device clock.
    EXPECT_EQ(acc().getCare().getNextActTime(2), 0u);

    // Challenges, best games, tournament, free game time, shop event, gacha marks.
    EXPECT_EQ(g_Challenge.getChallengeInfo(1)->friendId, "1002");
    EXPECT_TRUE(g_Challenge.getChallengeInfo(1)->state == cChallenge::kSent);
    EXPECT_FALSE(g_Challenge.getChallengeInfo(3)->state == cChallenge::kSent);
    EXPECT_EQ(g_Challenge.getChallengeInfo(3)->myScore, 400u);
    // One game inside the set and one outside it, so neither an empty set nor one that takes in
    // any game could pass both lines.
    EXPECT_TRUE(acc().isInclueTotalScoreType(3));
    EXPECT_FALSE(acc().isInclueTotalScoreType(2));
    cAccount::sChampion& ch = acc().getChampion();
    EXPECT_EQ(ch.gameType, 3);
    EXPECT_EQ(ch.percentage, 30);
    EXPECT_EQ(ch.score, 1500);
    EXPECT_TRUE(ch.entered);
    EXPECT_EQ(ch.endOfDay, shifted(t["tour"]["tonight12pm"]));
    EXPECT_EQ(ch.medals[3], 2);
    EXPECT_EQ(ch.preRank, 5);
    EXPECT_EQ(ch.addMedal, 3);
    EXPECT_EQ(acc().getFreeGame().till, shifted(t["free-game-time"]["till"]));
    // Read together with the next line: coversAll is false, so the yes for game 3 cannot come from
    // a window that is open to the whole game list.
    EXPECT_TRUE(acc().isFreeGameTime(3));
    EXPECT_FALSE(acc().getFreeGame().coversAll);
    EXPECT_EQ(acc().getShopEventValue(1), 20u);
    EXPECT_EQ(acc().getShopEventEnddate(), shifted(t["bonus-event"]["enddate"]));
    EXPECT_TRUE(g_gacha.isEventShow());
    EXPECT_FALSE(g_gacha.isNewShow());

    // Offers: single offers cleared, the new-offer list rebuilt.
    EXPECT_EQ(acc().getSpecialPurchaseSeq(), -1);
    EXPECT_EQ(acc().getSpecialPackageSeq(), -1);
    ASSERT_EQ(acc().getSpecialPurchaseNewList().size(), t["special-purchase-new"].size());
    EXPECT_EQ(acc().getSpecialPurchaseNewList()[0].seq, 5);
    EXPECT_EQ(acc().getSpecialPurchaseNewList()[0].begin.getHour(), 10);

    // Wake-ups, pets, new games, bingo.
    EXPECT_TRUE(acc().isNewWakeup());
    EXPECT_EQ(acc().getNewWakeup().endDate, shifted(t["new-wakeup"]["enddate"]));
    EXPECT_EQ(acc().GetWakeup2().addCash, 5u);
    // Serial and id are different numbers for the same pet: the serial 11 is the key that getPet
    // takes, while the id of that pet is 1.
    EXPECT_EQ(acc().getCurrentPetSerial(), 11u);
    EXPECT_EQ(acc().getCurrentPetId(), 1);
    ASSERT_NE(acc().getPet(11), nullptr);
    EXPECT_EQ(acc().getPet(11)->lastCoinCharge, shifted(t["pets"][0]["last_coin_charge"]));
    // The second pet's charge time stays 0, while the first pet's is moved to the device clock.
    // The two lines together cover a set and an unset time.
    EXPECT_EQ(acc().getPet(12)->lastCoinCharge, 0u);
    EXPECT_TRUE(acc().isRegisteredPet(5));
    EXPECT_EQ(acc().getNewPetList().size(), 2u);
    // Vector equality compares the order too, so the pets must be listed from 1 to 10 without gaps
    // or repeats.
    EXPECT_EQ(g_petdata.getShownPetList(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(acc().isNew1Played());
    EXPECT_TRUE(acc().isNew2Played());
    EXPECT_FALSE(acc().isLockGame());
    cAccount::sBingoEvent& bingo = acc().getBingoEvent();
    EXPECT_TRUE(bingo.isShowPopupFromItemLayer());
    EXPECT_EQ(bingo.completions, 1);
    EXPECT_TRUE(bingo.lines[6].done);
    EXPECT_FALSE(bingo.lines[0].done);

    // Purchase events, all-player ranking, settings rows.
    EXPECT_TRUE(acc().isEventFirstBuy());
    EXPECT_FALSE(acc().isEventXmasPackage());
    EXPECT_TRUE(g_everyrank.getHasNextPage());
    EXPECT_EQ(g_everyrank.getLastweekRank(), 10);
    EXPECT_FLOAT_EQ(g_everyrank.getLastweekPercent(), 12.5f);
    // The local user is not on the page, so the forced top rank empties it.
    EXPECT_TRUE(g_everyrank.getUsers().empty());
    EXPECT_EQ(g_everyrank.getMedalCount(2), 2u);
    EXPECT_TRUE(g_everyrank.getAgreePopup());
    EXPECT_TRUE(g_Setting.getPublicProfile());
    EXPECT_TRUE(g_Setting.isFirstShopVisit());
    EXPECT_TRUE(acc().isRubySaleEvent());
    EXPECT_TRUE(acc().isRubySaleNbu());
    EXPECT_EQ(acc().getRubySale().getEventEnd(), shifted(t["rubySale"]["end"]));

    // Regular event, inventory, ranking mission, combos, recommended game, buffs.
    EXPECT_TRUE(acc().isRegularEvent());
    // The event is held by pointer and may be null, so this has to stop the test before the reward
    // lines go through it.
    ASSERT_NE(acc().getRegularEvent(), nullptr);
    EXPECT_EQ(acc().getRegularEvent()->getReward(0).coin, 100);
    EXPECT_EQ(acc().getRegularEvent()->getReward(1).cash, 1);
    EXPECT_EQ(acc().getInventItemCount(101), 2);
    EXPECT_EQ(acc().getInventItemCount(102), 1);
    EXPECT_TRUE(acc().getEveryRankMission().rewardCash);
    EXPECT_EQ(acc().getEveryRankMission().missionScore, 10000u);
    EXPECT_EQ(acc().getEveryRankMission().endTime, shifted(t["every-rank-mission"]["midnight"]));
    EXPECT_TRUE(acc().getIsOpenComboSystem());
    EXPECT_FALSE(acc().isCareComboAllClear());
    // Each combo in the list of its own act count: "1,2," gives 1, 2 and a 0 that no one counts.
    EXPECT_EQ(acc().getSuccComboSize(0), 3);
    EXPECT_EQ(acc().getSuccComboIndex(0, 1), 2);
    EXPECT_EQ(acc().getSuccComboIndex(0, 2), 0);
    // The second list holds combo 3 alone with no 0 after it, and the third is empty. A size can
    // thus be larger than the number of real combos or equal to it.
    EXPECT_EQ(acc().getSuccComboSize(1), 1);
    EXPECT_EQ(acc().getSuccComboIndex(1, 0), 3);
    EXPECT_EQ(acc().getSuccComboSize(2), 0);
    EXPECT_EQ(acc().getRecomGameCount(), 5);
    EXPECT_TRUE(acc().getIsSuccessRecomGame());
    EXPECT_EQ(acc().getBuffBonusEndTime(0), shifted(t["buffTime"]["cointime"]));
    EXPECT_EQ(acc().getBuffBonusValue(2), 20u);
    EXPECT_EQ(acc().getBuffBonusCount(), 2);

    // Game of the day, roulette, local push, boast reward.
    EXPECT_EQ(acc().getTodayGame().gameType, 5);
    EXPECT_EQ(acc().getTodayGame().endTime, shifted(t["timeMachineEvent"]["endDate"]));
    // Depends on the end time checked just above still lying ahead of the test's clock. Without
    // the row in the reply the same call answers false.
    EXPECT_TRUE(acc().IsBirthdayTodayGameTime());
    EXPECT_EQ(g_rouletteGacha.GetBonusGameCoin(), 10);
    EXPECT_EQ(g_rouletteGacha.GetTodayMission().amount, 3);
    EXPECT_EQ(g_rouletteGacha.GetScaleNumbers(2)[7], 20);
    EXPECT_TRUE(acc().getLocalpush().isEnabledChargeCoin());
    EXPECT_EQ(acc().GetTimeLineReceive().rewardAmount, 100u);
}

// Checks the order inside onLogin by sending the same reply twice with only "newuser" changed.
// What differs between the two halves is the effect of the reset, and what stays the same was
// written after it.
TEST_F(LoginTest, NewUserResetsTheSettingsBeforeLaterRowsWriteThem) {
    Json::Value reply = loginReply();
    reply["firstBuyEvent"] = false;
    reply["every_rank_public"] = false;

    // Starts from the value that is not the reset's default, so that a reset happening by mistake
    // in the first login would show as true.
    g_Setting.SetFirstShopVisit(false);
    reply["newuser"] = false;
    acc().onLogin(reply);
    EXPECT_FALSE(g_Setting.isFirstShopVisit());   // kept: no reset, and the row only sets true
    EXPECT_FALSE(g_Setting.getPublicProfile());

    // The first half left both settings false. A true below therefore cannot be a leftover and has
    // to come from the new-user reset.
    reply["newuser"] = true;
    acc().clear();
    acc().onLogin(reply);
    EXPECT_TRUE(g_Setting.isFirstShopVisit());    // the reset's default
    EXPECT_FALSE(g_Setting.getPublicProfile());   // written after the reset
}

// A nearly empty reply shows what a missing row leaves behind. The fallbacks are not uniformly
// zero: the magic step is 1, the day counts as the first, the profile is public and today's
// mission state is 2. Code that adds a row has to choose its fallback on purpose.
TEST_F(LoginTest, AbsentKeysFollowTheirRows) {
    Json::Value reply(Json::objectValue);
    reply["now"] = kServerNow;
    // A null value still makes the key a member of the object, which is different from leaving the
    // key out.
    reply["local-push-enable"] = Json::Value();   // presence alone counts
    // Set to false first, so the true expected after the login proves that the login switched it
    // on.
    acc().getLocalpush().chargeCoin = false;
    acc().onLogin(reply);
    EXPECT_EQ(acc().getCoin(), 0u);
    EXPECT_EQ(acc().getMilk(), 0u);
    EXPECT_EQ(acc().getMagicStep(), 1u);
    EXPECT_TRUE(acc().isDayFirst());
    EXPECT_TRUE(acc().getCharacterList().empty());
    EXPECT_TRUE(acc().getRankTable().empty());
    EXPECT_FALSE(acc().isRegularEvent());
    EXPECT_EQ(acc().getRegularEvent(), nullptr);
    EXPECT_FALSE(g_everyrank.getAgreePopup());
    EXPECT_TRUE(g_Setting.getPublicProfile());
    EXPECT_TRUE(acc().getLocalpush().isEnabledChargeCoin());
    EXPECT_EQ(acc().GetMission().todayState, 2);
    EXPECT_FALSE(acc().IsBirthdayTodayGameTime());
}

// Follows the reference count of the regular event over two logins. The second reply lacks the
// event, so the account has to give up its hold and clear its pointer; otherwise the layer would
// leak or the pointer would dangle.
TEST_F(LoginTest, SecondLoginReleasesTheFirstRegularEvent) {
    const Json::Value reply = loginReply();
    acc().onLogin(reply);
    cRegularSpecialEventLayer* first = acc().getRegularEvent();
    ASSERT_NE(first, nullptr);
    first->retain();   // keep it observable past the account's release
    // The account's hold plus the test's own make 2. This and the later counts are EXPECTs, so a
    // mismatch still reaches the release at the end.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // A copy of the first reply without the one row, so that nothing but the missing event can
    // explain the release.
    Json::Value without = reply;
    without.removeMember("regularEvent");
    acc().onLogin(without);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(acc().getRegularEvent(), nullptr);
    EXPECT_FALSE(acc().isRegularEvent());
    // Gives back the test's own hold, expected to be the last one. The pointer must not be used
    // after this.
    first->release();
}

// jsoncpp throws when a value cannot be converted to the type asked for, so an unchecked asUInt()
// on a string would end a login halfway. The test sends two damaged replies and expects the
// fallbacks of absent rows.
TEST_F(LoginTest, MembersOfTheWrongTypeReadAsAbsent) {
    const Json::Value good = loginReply();
    // Nested: every object keeps its members, each of the wrong type. Shallow: every member of
    // the reply itself turned into another type (objects into arrays and so on).
    Json::Value deep = wrongTypes(good);
    Json::Value shallow(Json::objectValue);
    for (const std::string& k : good.getMemberNames()) {
        const Json::Value& v = good[k];
        // An object such as "tour" turns into an empty array, an array such as "charcterlist" into
        // the text "list", and a plain value goes through wrongTypes. This reaches the lookups of
        // whole sections, which the deep reply leaves intact as objects.
        shallow[k] = v.isObject() ? Json::Value(Json::arrayValue)
                                  : (v.isArray() ? Json::Value("list") : wrongTypes(v));
    }
    for (const Json::Value* reply : {&deep, &shallow}) {
        // Without the clear, the second pass would start from what the first reply left, and a
        // fallback could be a leftover.
        acc().clear();
        acc().getLocalpush().chargeCoin = false;
        ASSERT_NO_THROW(acc().onLogin(*reply));
        EXPECT_EQ(acc().getCoin(), 0u);
        EXPECT_EQ(acc().getBall(), 0u);
        // The fallback for the maximum of lives is 5, unlike the current lives just above, which
        // fall back to 0.
        EXPECT_EQ(acc().getLifeMax(), 5u);
        EXPECT_EQ(acc().getMagicStep(), 1u);
        EXPECT_TRUE(acc().isDayFirst());
        EXPECT_TRUE(acc().getAnno().empty());
        EXPECT_EQ(acc().getSelectedCharacter(), 0u);
        EXPECT_EQ(accountlinks::sessionId(), "");
        EXPECT_EQ(acc().getInventItemCount(101), 0);
        EXPECT_EQ(acc().getCurrentPetId(), 0);
        // Rows that count presence alone still see the member.
        EXPECT_TRUE(acc().getIsOpenComboSystem());
        EXPECT_TRUE(acc().getLocalpush().isEnabledChargeCoin());
    }
    // The round replies and the social handlers take the same replies without failing.
    EXPECT_NO_THROW(acc().onGameStart(deep));
    EXPECT_NO_THROW(acc().onGameOverPre(deep, 1));
    EXPECT_NO_THROW(acc().onGameOver(deep, 1));
    EXPECT_NO_THROW(acc().onReciveByMessage(deep));
    EXPECT_NO_THROW(acc().setInviteList(deep));
    // A detail that is not an object at all.
    for (const Json::Value& odd : {Json::Value(), Json::Value(3), Json::Value("x"), Json::Value(Json::arrayValue)}) {
        EXPECT_NO_THROW(acc().onLogin(odd));
        EXPECT_NO_THROW(acc().onGameStart(odd));
        EXPECT_NO_THROW(acc().onGameOver(odd, 2));
    }
}

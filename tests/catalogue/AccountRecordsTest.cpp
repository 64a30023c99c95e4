// The account's purchase, offer, mission, event, pet, care, combo, buff and inventory records
// and the sale and free-service data, filled by the stand-in server's real "notification" and
// "login" replies (fetched over 127.0.0.1 by a helper script) with the catalogue and the game
// list the account consults; and the mission state table.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include <cstdio>

using namespace cattest;

namespace {

// Checks the account records from two sides: one test passes a full server login through onLogin()
// and compares the getters with the reply's own fields, the other drives the mission states by
// hand with small replies. Both work on the globals g_Account and g_GameType, so the loaded game
// list and the order of calls decide the results. The fixture adds nothing to CatalogueTest; the
// name groups the tests.
class AccountRecordsTest : public CatalogueTest {};

// {"notification": detail, "login": detail} from the running stand-in server, its clock pinned.
const Json::Value& serverReplies() {
    // A function-local static runs the lambda on the first call and keeps the parsed result, so
    // the helper script and its server start once per process however often the replies are asked
    // for.
    static const Json::Value replies = [] {
        // kServerNow goes to the script as an argument, so the reply's times are laid out around
        // the same moment that shifted() subtracts.
        const std::string cmd = std::string("python3 ") + ZUNK_SOURCE_DIR + "/tests/catalogue/server_replies.py " +
                                ZUNK_CONTENT_DIR + " " + std::to_string(kServerNow);
        std::string out;
        // If the pipe cannot be opened, out stays empty and parse() gets an empty text; the
        // isObject() assertion at the start of the login test is there to stop on such a result.
        if (FILE* p = ::popen(cmd.c_str(), "r")) {
            char buf[4096];
            // fread returns 0 at end of output or on an error, which ends the loop. A reply longer
            // than 4096 bytes is collected piece by piece, with n giving the valid bytes of each
            // piece.
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
            ::pclose(p);
        }
        return parse(out);
    }();
    return replies;
}

// Converts a server time to the device clock, in which the account keeps its end times. A server
// time of kServerNow + 60 becomes kDeviceNow + 60, so the time left stays the same. The sum is
// done in signed 64 bits because the offset is negative when the device clock is behind the
// server's.
uint32_t shifted(const Json::Value& serverTime) {
    return static_cast<uint32_t>(serverTime.asInt64() + (static_cast<int64_t>(kDeviceNow) - kServerNow));
}

} // namespace

TEST_F(AccountRecordsTest, TheServerLoginFillsEveryRecord) {
    const Json::Value& replies = serverReplies();
    // A fatal assertion, since the lookups below would otherwise report a long row of misleading
    // mismatches when the script gave nothing.
    ASSERT_TRUE(replies.isObject()) << "the stand-in server's replies";
    const Json::Value& n = replies["notification"];
    const Json::Value& r = replies["login"];
    // Proves that the server took the pinned clock; the expectations built with shifted() would be
    // off by the difference if it had used the real time.
    ASSERT_EQ(r["now"].asUInt(), kServerNow);
    // The catalogue and the game list must be loaded before onLogin(): the offer's characters and
    // picture come from the catalogue, and the free-game and all-games results depend on how many
    // games are listed.
    g_itemdata.load(n["client-item-script"]);
    g_GameType.loadGamelist(n["client-game-script"]);
    ASSERT_EQ(g_GameType.size(), 40);
    cAccount& a = g_Account;
    a.onLogin(r);

    // --- purchases and offers ---
    EXPECT_EQ(a.getMagic(0), r["magic1"].asUInt());
    EXPECT_EQ(a.getMagicStep(), r["magicstep"].asUInt());
    EXPECT_EQ(a.getMagicPrice(), 2000u);
    // The free flag alone is not enough: the draw is free at step 1, so a reply with free-magic
    // true and magicstep 2 must give false.
    EXPECT_EQ(a.isMagicFree(), r["free-magic"].asBool() && r["magicstep"].asUInt() == 1);
    EXPECT_TRUE(a.isFreePlay(r["freegame"].asInt()));
    EXPECT_EQ(a.getLoginEventCoin(), r["login-event"]["addcoin"].asInt());
    EXPECT_EQ(a.getSpecialPurchaseSeq(), -1);
    EXPECT_EQ(a.getSpecialPackageSeq(), -1);
    EXPECT_EQ(a.getSpecialConnanSeq(), -1);
    EXPECT_FALSE(a.isSpecialPackage());
    ASSERT_EQ(a.getSpecialPurchaseNewList().size(), r["special-purchase-new"].size());
    const cAccount::sSpecialPurchase& offer = a.getSpecialPurchaseNewList()[0];
    const Json::Value& o = r["special-purchase-new"][0];
    EXPECT_EQ(offer.seq, o["seq"].asInt());
    EXPECT_EQ(offer.playcount, o["playcount"].asInt());
    // The reply counts months from 0 and the record from 1, so a 0 for January is stored as 1.
    // Days and weekdays are taken over unchanged, and these calendar fields are not moved to the
    // device clock.
    EXPECT_EQ(offer.begin.getMonth(), o["begin"]["month"].asInt() + 1);
    EXPECT_EQ(offer.end.getDay(), o["end"]["day"].asInt());
    EXPECT_EQ(offer.endWeekday, o["end"]["weekday"].asInt());
    // The catalogue's event entry of the offer: its non-zero characters and its picture.
    EXPECT_EQ(offer.characters, std::vector<int>({15}));
    EXPECT_EQ(offer.file, g_itemdata.getEvent(o["eventtype"].asInt())->file);
    // Without an argument the result is false although the list holds 15, so this form must not be
    // read as "the list is not empty". With an argument it looks for that character.
    EXPECT_FALSE(offer.hasCharacters());
    EXPECT_TRUE(offer.hasCharacters(15));
    EXPECT_EQ(a.GetCurrentSpecialPurchaseNew(), nullptr);   // due after its third round
    EXPECT_EQ(a.getFreeGame().till, shifted(r["free-game-time"]["till"]));
    EXPECT_FALSE(a.getFreeGame().coversAll);   // two free games of forty listed
    EXPECT_TRUE(a.isFreeGameIcon(3));
    EXPECT_FALSE(a.isFreeGameIcon(2));
    EXPECT_FALSE(a.isFreeAllGameTime());
    const Json::Value& ev = r["bonus-event"];
    EXPECT_EQ(a.getShopEventEnddate(), shifted(ev["enddate"]));
    EXPECT_EQ(a.getShopEventPurchase(), ev["bu?"].asBool());
    EXPECT_EQ(a.getShopEventValue(0), ev["nbu-coin"].asUInt());
    EXPECT_EQ(a.getShopEventCalcResult(1, 50), 60u);   // 20 % more, rounded up
    // Index 3 brings no increase here, so the amount comes back as it went in: 50 stays 50, while
    // index 1 turns 50 into 60.
    EXPECT_EQ(a.getShopEventCalcResult(3, 50), 50u);
    EXPECT_EQ(g_gacha.isEventShow(), r["gachaInfo"]["gachaEvent"].asBool());
    EXPECT_EQ(a.isEventFirstBuy(), r["firstBuyEvent"].asBool());
    EXPECT_EQ(a.isEventXmasPackage(), r["christmasPackageEvent"].asBool());
    EXPECT_FALSE(a.getExtendedPopupCnt());
    EXPECT_TRUE(a.getItemEffectList().empty());

    // --- the ruby sales ---
    cRubySale& sale = a.getRubySale();
    EXPECT_TRUE(a.isRubySaleEvent());
    EXPECT_TRUE(a.isRubySaleNbu());
    EXPECT_EQ(sale.getEventStart(), shifted(r["rubySale"]["start"]));
    EXPECT_EQ(sale.getEventEnd(), shifted(r["rubySale"]["end"]));
    // The sale keeps two product lists from the reply: getEventItemId() and getEventPercent() read
    // the rubySale list, and getItemId() reads the nbu list. Both are addressed by slot, whereas
    // getCount() below looks a product up by its id.
    EXPECT_EQ(sale.getEventItemId(0), r["rubySale"]["google"][0]["itemId"].asString());
    EXPECT_EQ(sale.getEventPercent(0), r["rubySale"]["google"][0]["persent"].asInt());
    EXPECT_EQ(sale.getItemId(0), r["nbu"]["google"][0]["itemId"].asString());
    EXPECT_EQ(sale.getCount(r["rubySale"]["google"][0]["itemId"].asString()), r["rubySale"]["google"][0]["num"].asInt());
    EXPECT_TRUE(sale.isNbu(1));   // both slots of the sale for players who never bought
    EXPECT_FALSE(sale.isNbu(2));
    // Both products have a store price in the catalogue.
    char price[32];
    // The caller supplies the buffer for the price text, which comes back with a comma between the
    // thousands.
    EXPECT_STREQ(g_itemdata.getPurchasePrice(sale.getItemId(0), price), "2,750");

    // --- missions and events ---
    const cAccount::sMission& m = a.GetMission();
    EXPECT_EQ(m.friendsJoined, r["friendsevent"]["new-friendscount"].asInt());
    EXPECT_EQ(m.todayGame, r["daily-mission"]["game"].asInt());
    EXPECT_EQ(m.todayTarget, r["daily-mission"]["score"].asInt());
    EXPECT_EQ(m.todayOwnScore, 1200);
    EXPECT_EQ(m.todayState, 0);
    EXPECT_EQ(m.playState, 0);
    EXPECT_EQ(m.attendState, 1);
    EXPECT_EQ(m.gamesPlayed, 2);
    EXPECT_EQ(m.sixGameState, 0);
    EXPECT_EQ(m.allGameState, 0);   // two of the forty listed games
    EXPECT_EQ(m.careDayAct, r["cc-actmission"]["act"].asInt());
    EXPECT_EQ(m.careDayTarget, r["cc-actmission"]["target"].asInt());
    EXPECT_EQ(m.careDayState, 0);
    EXPECT_EQ(m.careWeekTarget, r["cc-bonusmission"]["target"].asInt());
    EXPECT_EQ(m.careWeekCount, r["cc-bonusmission"]["count"].asInt());
    EXPECT_EQ(m.wakeupCount, r["new-wakeup"]["count"].asInt());
    // True because attendState is 1: one claimable reward is enough, even with the other states
    // checked above at 0.
    EXPECT_TRUE(m.isStateCleard());
    EXPECT_TRUE(m.isStateRecved());
    // Fatal on a wrong count, because the next lines index both entries. The order matters as
    // well: the joined friend's message is queued before the attendance one.
    ASSERT_EQ(a.getLobbyMessageCount(), 2u);
    EXPECT_EQ(a.getLobbyMessages()[0].kind, 2);
    EXPECT_EQ(a.getLobbyMessages()[0].text, "1 joined: Coin x100");
    EXPECT_EQ(a.getLobbyMessages()[1].kind, 11);
    EXPECT_EQ(a.getLobbyMessages()[1].text, "[attended]");
    EXPECT_TRUE(a.isShowMissionPopup(false));
    char buf[128];
    // Today's mission game by the main menu's name; no names wired in here.
    EXPECT_STREQ(a.getTodayMissionClearMessage(buf, sizeof buf), ": 20k points");
    EXPECT_EQ(a.getRecom().addCoin, r["recom-event"]["addCoin"].asInt());
    EXPECT_TRUE(a.isMissionRecommend());
    // The three pet missions have the same layout, but kind 0 pays coins and kinds 1 and 2 pay
    // cash, so the reward's key and the field compared change with the kind.
    for (int kind = 0; kind < 3; ++kind) {
        static const char* const kKeys[3] = {"pet-mission-buy", "pet-mission-level10", "pet-mission-getcoin"};
        static const char* const kScripts[3] = {"pet-mission-buy-script", "pet-mission-level10-script",
                                                "pet-mission-getcoin-script"};
        const cAccount::sPetMission pm = a.getPetMissionState(kind);
        const Json::Value& v = r[kKeys[kind]];
        EXPECT_EQ(pm.current, v["current"].asInt()) << kind;
        EXPECT_EQ(pm.next, v["next"].asInt()) << kind;
        EXPECT_EQ(pm.rewarded, v["rewarded"].asInt()) << kind;
        // Works out the expected next reward from the script: the reward of the step whose count
        // equals next. With steps 1 for 100 and 5 for 300, a next of 5 gives 300; if no step
        // matches, it stays 0.
        int reward = 0;
        for (Json::ArrayIndex i = 0; i < r[kScripts[kind]].size(); ++i) {
            const Json::Value& step = r[kScripts[kind]][i];
            EXPECT_EQ(pm.stepCount[i], step["count"].asInt());
            const int rw = step[kind == 0 ? "reward-coin" : "reward-cash"].asInt();
            EXPECT_EQ(pm.stepReward[i], rw);
            if (reward == 0 && step["count"].asInt() == v["next"].asInt()) reward = rw;
        }
        EXPECT_EQ(kind == 0 ? pm.nextCoinReward : pm.nextCashReward, reward) << kind;
    }
    const cAccount::sAtEvent at = a.getIsAttendanceEvent();
    EXPECT_TRUE(at.popupDue);
    EXPECT_EQ(at.phase, r["attend7-phase"].asInt());
    EXPECT_EQ(at.state, 0);
    EXPECT_EQ(at.begin.getYear(), r["attend7-begin"]["year"].asInt());
    EXPECT_EQ(at.end.getHour(), r["attend7-end"]["hour"].asInt());
    cAccount::sBingoEvent& bingo = a.getBingoEvent();
    EXPECT_TRUE(bingo.isShowPopupFromItemLayer());
    EXPECT_FALSE(bingo.isReward());
    EXPECT_EQ(bingo.completions, 1);
    EXPECT_TRUE(bingo.cells[0].played && bingo.cells[4].played && bingo.cells[8].played);
    EXPECT_FALSE(bingo.cells[1].played);
    EXPECT_TRUE(bingo.lines[6].done);
    EXPECT_EQ(bingo.getPlayedGameCount(), 3);   // games 9, 28 and 8 are all listed
    EXPECT_FALSE(bingo.isShowGuide());
    // -1 stands for no next game, so callers must test for it before using the result as an index.
    EXPECT_EQ(bingo.getNextGameBingoIndex(), -1);
    EXPECT_EQ(bingo.lockinEnd.getMonth(), r["lockin-end"]["month"].asInt() + 1);
    EXPECT_TRUE(a.isRegularEvent());
    ASSERT_NE(a.getRegularEvent(), nullptr);
    EXPECT_EQ(a.getEveryRankMission().endTime, shifted(r["every-rank-mission"]["midnight"]));
    EXPECT_EQ(a.getEveryRankMission().missionScore, r["every-rank-mission"]["mission_score"].asUInt());
    EXPECT_TRUE(a.getEveryRankMission().rewardCash);
    EXPECT_TRUE(a.getEveryRankMission().isExist());
    EXPECT_EQ(a.getDailyPoint(), r["rouletteGacha"]["gachaPoint"].asUInt());
    EXPECT_EQ(a.getDailyMaxPoint(), 3u);
    EXPECT_EQ(a.getRecomGameCount(), r["recomGameReward"]["count"].asInt());
    EXPECT_TRUE(a.getIsSuccessRecomGame());
    for (const Json::Value& g : r["bestgames"]) EXPECT_TRUE(a.isInclueTotalScoreType(g.asInt()));
    EXPECT_FALSE(a.isInclueTotalScoreType(2));

    // --- pets, care, combos, buffs, inventory ---
    EXPECT_EQ(a.getCurrentPetSerial(), r["pet_serial"].asUInt());
    EXPECT_EQ(a.getCurrentPetId(), r["pets"][0]["itemcode"].asInt());
    ASSERT_EQ(a.getPetInventory().size(), r["pets"].size());
    for (const Json::Value& p : r["pets"]) {
        const cAccount::sPet* pet = a.getPet(p["serial"].asUInt());
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->itemCode, p["itemcode"].asInt());
        EXPECT_EQ(pet->exp, p["exp"].asInt());
        EXPECT_EQ(pet->coinCharged, p["coin_charged"].asUInt());
        // The last coin charge is kept for the current pet and is 0 for the others, whatever the
        // reply holds for them. Code that reads it for another pet must take 0 as no time, not as
        // a very old one.
        const bool current = p["serial"].asUInt() == a.getCurrentPetSerial();
        EXPECT_EQ(pet->lastCoinCharge, current ? shifted(p["last_coin_charge"]) : 0u);
    }
    for (const Json::Value& b : r["pet_book"]) EXPECT_TRUE(a.isRegisteredPet(b["itemcode"].asInt()));
    EXPECT_EQ(a.getNewPetList(), (std::list<uint32_t>{11, 12}));
    EXPECT_FALSE(a.isOpenPetInventory());
    std::vector<int> shown;
    for (const Json::Value& v : r["pet-list"]) shown.push_back(v.asInt());
    // The list of pets to show goes to g_petdata rather than to the account, and it keeps the
    // reply's order.
    EXPECT_EQ(g_petdata.getShownPetList(), shown);
    EXPECT_EQ(a.getCareBonus().bonus, r["cc-bonus"].asUInt());
    EXPECT_EQ(a.getCareBonus().endTime, shifted(r["cc-bonustime"]));
    EXPECT_EQ(a.getCareBonus().love, r["cc-love"].asUInt());
    EXPECT_TRUE(a.getCareBonus().set);
    EXPECT_TRUE(a.getIsOpenComboSystem());
    // The seed's combos, each in the list of its own act count ("1,2," ends with a comma,
    // which gives a last 0 that the care data and the book skip).
    EXPECT_EQ(a.getSuccComboSize(0), 3);
    EXPECT_EQ(a.getSuccComboIndex(0, 1), 2);
    EXPECT_EQ(a.getSuccComboSize(1), 1);
    EXPECT_EQ(a.getSuccComboIndex(1, 0), 3);
    EXPECT_EQ(a.getSuccComboSize(2), 0);
    EXPECT_EQ(a.getSuccComboSize(3), 0);
    EXPECT_EQ(a.getSuccComboIndex(7, 0), 0);   // a group outside 2 to 5
    for (int i = 0; i < 3; ++i) {
        static const char* const kTimes[3] = {"cointime", "exptime", "scoretime"};
        static const char* const kValues[3] = {"coinvalue", "expvalue", "scorevalue"};
        EXPECT_EQ(a.getBuffBonusEndTime(i), shifted(r["buffTime"][kTimes[i]])) << i;
        EXPECT_EQ(a.getBuffBonusValue(i), r["buffTime"][kValues[i]].asUInt()) << i;
    }
    // Three buffs are stored but two are counted, so this count cannot serve as the upper bound
    // for the indices used in the loop above.
    EXPECT_EQ(a.getBuffBonusCount(), 2);
    EXPECT_EQ(a.getInventItemCount(101), r["inventory"]["101"].asInt());
    EXPECT_EQ(a.getInventItemCount(102), r["inventory"]["102"].asInt());
    EXPECT_EQ(a.getInventItemCount(103), 0);
    // Adding to an item that the player does not hold must not create a slot for it. The reply's
    // "i103_free" entry is a time for the free-item data and does not make 103 an inventory item
    // either.
    a.setPlusInventItemCount(103);
    EXPECT_EQ(a.getInvenSlot(103), nullptr);

    // --- today's free and sale items and the trial ---
    EXPECT_EQ(g_freeData.getWindowStart(), shifted(r["todaySaleItems-begin"]));
    EXPECT_EQ(g_freeData.getWindowEnd(), shifted(r["todaySaleItems-end"]));
    EXPECT_TRUE(g_freeData.getIsSale_FreeItemEndTimeCheck(0));
    // A use time of 0 means free without an end, not expired. Item 101 therefore passes as free
    // below, while 103, which has a real time in the past, does not.
    EXPECT_EQ(g_freeData.getSale_FreeItemUseTime(101), 0u);
    EXPECT_EQ(g_freeData.getSale_FreeItemUseTime(103), shifted(r["inventory"]["i103_free"]));
    // 101 is free without a limit; 103's free use ended a minute ago.
    EXPECT_EQ(g_freeData.getFreeItemSize(), 1);
    EXPECT_TRUE(g_freeData.getIsFreeItemCode(101));
    EXPECT_FALSE(g_freeData.getIsFreeItemCode(103));
    // The sale list is separate from the free list: 103 is no longer free, yet it still counts as
    // a sale item with its price.
    EXPECT_EQ(g_freeData.getSaleItemSize(), 2);
    EXPECT_EQ(g_freeData.getPrice(102).sale, 150);
    EXPECT_EQ(g_freeData.getPrice(103).sale, 200);
    const Json::Value& fe = r["free-experience"];
    EXPECT_EQ(g_freeData.getExperienceCode(), fe["character"].asInt());
    EXPECT_EQ(g_freeData.getExperienceCodeLevel(), fe["level"].asInt());
    EXPECT_EQ(g_freeData.getExperienceEndTime(), shifted(fe["enddate"]));
    // Without an item code, getPrice() gives the price of the trial character instead of a sale
    // item's.
    EXPECT_EQ(g_freeData.getPrice().original, fe["original-price"].asInt());
    EXPECT_EQ(g_freeData.getPrice().sale, fe["sale-price"].asInt());
    EXPECT_EQ(g_freeData.getPrice().kind, 1);
    EXPECT_TRUE(g_itemdata.get(static_cast<uint32_t>(g_freeData.getExperienceCode())) != nullptr);

    // --- what the account reads from the catalogue and the game list ---
    // The list was sorted again after the account was filled: the tournament game first.
    EXPECT_EQ(g_GameType.getType(0), a.getChampionGameType());
    EXPECT_EQ(a.getCurrentCharacter(true), 32u);   // the selected character's newest costume
    EXPECT_EQ(a.getCurrentCharacter(false), 7u);
}

TEST_F(AccountRecordsTest, MissionStateTable) {
    cAccount& a = g_Account;
    g_GameType.loadGamelist(gameScript());
    // A reference into the account, held for the whole test. The checks after a.clear() rely on
    // clear() resetting this same object in place.
    cAccount::sMission& m = a.GetMission();
    // The counters start above 0 so that the loop can see a reward reset them.
    m.playCount = 2;
    m.gamesPlayed = 5;
    m.attendDays = 6;

    // Key, the state it names, and the counter its reward resets (null: none).
    struct Row {
        // Pointers to members let one loop set and read a different field for each key, which also
        // proves that the key reaches that field and not a neighbouring one.
        const char* key;
        int cAccount::sMission::*state;
        int cAccount::sMission::*counter;
    } rows[] = {
        {"today_score", &cAccount::sMission::todayState, nullptr},
        {"today_gm_cnt", &cAccount::sMission::playState, &cAccount::sMission::playCount},
        {"week_attend", &cAccount::sMission::attendState, &cAccount::sMission::attendDays},
        {"week_sixgame", &cAccount::sMission::sixGameState, nullptr},
        {"week_all_game", &cAccount::sMission::allGameState, &cAccount::sMission::gamesPlayed},
        {"today_care", &cAccount::sMission::careDayState, nullptr},
        {"week_care", &cAccount::sMission::careWeekState, nullptr},
    };
    for (const Row& row : rows) {
        // The state is set directly to 1, as if just cleared; a successful claim then moves it to
        // 2 and sets the row's counter, if it has one, to 0.
        m.*(row.state) = 1;
        EXPECT_EQ(a.getMissionState(row.key), 1) << row.key;
        EXPECT_TRUE(m.isStateCleard()) << row.key;
        a.rewardedMissionState(row.key, true);
        EXPECT_EQ(a.getMissionState(row.key), 2) << row.key;
        if (row.counter) {
            EXPECT_EQ(m.*(row.counter), 0) << row.key;
        }
        // A refused claim puts the state at 0 even from 2, so the mission is no longer offered for
        // claiming.
        a.rewardedMissionState(row.key, false);   // the server answered "already taken"
        EXPECT_EQ(m.*(row.state), 0) << row.key;
        // Leaves the row at 2, so that it cannot make isStateCleard() true for the next row. After
        // the loop the seven states are at 2, and both summary checks must be false.
        m.*(row.state) = 2;
    }
    EXPECT_FALSE(m.isStateCleard());
    EXPECT_FALSE(m.isStateRecved());
    // Keys outside the table, the empty one included, give -1. A claim for them must change
    // nothing, which the loop after this one checks by finding the seven states still at 2.
    for (const char* other : {"event_invite", "event_recomment", "pet_coin_cnt", ""}) {
        a.rewardedMissionState(other, false);
        EXPECT_EQ(a.getMissionState(other), -1) << other;
    }
    for (const Row& row : rows) EXPECT_EQ(m.*(row.state), 2) << row.key;

    // The login reply's daily and weekly states.
    struct Reply {
        // Each row gives a reply and the expected play, attendance, six-game and all-games states.
        // Three plays clear the play mission and two do not; seven attended days clear attendance,
        // and rewarded turns a state into 2. A message is queued only for the attendance row with
        // today-first. In the last row seven of ten scores are above 0: enough for six games but
        // not for forty.
        const char* json;
        int play, attend, six, all;
        size_t messages;
    } replies[] = {
        {R"({"dailyplay": {"count": 3, "rewarded": false}})", 1, 0, 0, 0, 0},
        {R"({"dailyplay": {"count": 2}, "attendance": {"count": 7, "today-first": true}})", 0, 1, 0, 0, 1},
        {R"({"dailyplay": {"count": 5, "rewarded": true}, "attendance": {"count": 7}})", 2, 1, 0, 0, 0},
        {R"({"attendance": {"count": 9, "rewarded": true}, "play6rewarded": true, "playallrewarded": true})", 0, 2, 2, 2, 0},
        {R"({"ranking": [{"score": 1}, {"score": 2}, {"score": 3}, {"score": 4}, {"score": 5}, {"score": 6},
                         {"score": 0}, {"score": 0}, {"score": 9}, {"score": 0}]})", 0, 0, 1, 0, 0},
    };
    for (const Reply& rep : replies) {
        // Removes the states and queued messages of the reply before; otherwise the message from
        // the second row would still be counted in the third.
        a.clear();
        a.onMissionToday(parse(rep.json));
        // None of these replies carries a daily-mission entry, and today's score mission then
        // stands at 2, with nothing left to claim.
        EXPECT_EQ(m.todayState, 2) << rep.json;
        EXPECT_EQ(m.playState, rep.play) << rep.json;
        EXPECT_EQ(m.attendState, rep.attend) << rep.json;
        EXPECT_EQ(m.sixGameState, rep.six) << rep.json;
        EXPECT_EQ(m.allGameState, rep.all) << rep.json;   // forty listed games
        EXPECT_EQ(a.getLobbyMessageCount(), rep.messages) << rep.json;
    }
    // With a game list of at most seven games, seven scores clear the all-games mission too.
    g_GameType.loadGamelist(parse(R"({"index": ["a", "b", "c", "d", "e", "f", "g"]})"));
    // Row 4 is the ranking reply, picked by position, so rows added before it would change what is
    // tested here. Its seven scores above 0 now match the seven listed games.
    a.onMissionToday(parse(replies[4].json));
    EXPECT_EQ(m.allGameState, 1);

    // A round end: a cleared six-game mission queues its text unless it was cleared before.
    a.clear();
    // Both missions become 1, but playall was already cleared before this round, so it adds no
    // message and the queue holds just the six-game text.
    a.updateWeeklyMissionState(parse(R"({"play6": {"cleared": true}, "playall": {"cleared": true, "before-cleared": true}})"));
    EXPECT_EQ(m.sixGameState, 1);
    EXPECT_EQ(m.allGameState, 1);
    ASSERT_EQ(a.getLobbyMessageCount(), 1u);
    EXPECT_EQ(a.getLobbyMessages()[0].kind, 12);
    EXPECT_EQ(a.getLobbyMessages()[0].text, "[six games]");
    // A play mission cleared and not yet claimed keeps its state and plays.
    m.playState = 1;
    m.playCount = 3;
    // The reply says count 0 and rewarded, which would wipe out a reward the player can still
    // claim. While the state is 1 the call must leave both fields alone, so 1 and 3 remain.
    a.assignGameCntMissionData(parse(R"({"game": 4, "count": 0, "rewarded": true})"));
    EXPECT_EQ(m.playState, 1);
    EXPECT_EQ(m.playCount, 3);
    // The game list is global and outlives this test, so the full list replaces the seven-game one
    // before leaving.
    g_GameType.loadGamelist(gameScript());
}

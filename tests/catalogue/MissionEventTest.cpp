// The account's mission texts, invitation and recommendation events, pet missions, bingo, the
// all-player ranking mission, daily points, the recommended game and the best games.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "engine/platform/Clock.h"

#include <climits>

using namespace cattest;

namespace {

class MissionEventTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        accountlinks::hooks().showHint = [this](const std::string& t) { m_hints.push_back(t); };
        accountlinks::hooks().gameName = [](int type) { return "game" + std::to_string(type); };
    }
    cAccount& a() { return g_Account; }
    std::vector<std::string> m_hints;
};

} // namespace

TEST_F(MissionEventTest, MissionTexts) {
    char buf[128];
    struct Case {
        int game, target;
        const char* text;   // null: no score mission
    } cases[] = {{1, 9999, "game1: 9999 points"}, {3, 25000, "game3: 20k points"}, {0, 500, nullptr}};
    for (const Case& c : cases) {
        a().setTodayMission(c.game, c.target);
        const char* t = a().getTodayMissionClearMessage(buf, sizeof buf);
        if (c.text)
            EXPECT_STREQ(t, c.text);
        else
            EXPECT_EQ(t, nullptr);
    }
    a().assignGameCntMissionData(parse(R"({"game": 4, "count": 1})"));
    EXPECT_STREQ(a().getMissionGameCntMessage(buf, sizeof buf), "[play game4 3]");
    EXPECT_STREQ(a().getMissionAllGamePlayMessage(buf, sizeof buf), "[all games]");
    EXPECT_STREQ(a().getMissionSixGamePlayMessage(buf, sizeof buf), "[six games]");
    // A buffer shorter than the text gets what fits.
    char small[5];
    EXPECT_STREQ(a().getMissionAttendedMessage(small, sizeof small), "[att");
}

TEST_F(MissionEventTest, InvitationAndRecommendationEvents) {
    g_itemdata.load(itemScript());
    a().onMissionInvite(parse(R"({"friendsevent": {"new-friendscount": 3, "addcoin": 100, "addcash": 0, "newitemcode": 0}})"));
    ASSERT_EQ(a().getLobbyMessageCount(), 1u);
    EXPECT_EQ(a().getLobbyMessages()[0].text, "3 joined: Coin x100");
    a().onMissionInvite(parse(R"({"friendsevent": {"new-friendscount": 2, "addcash": 5, "newitemcode": 201}})"));
    ASSERT_EQ(a().getLobbyMessageCount(), 3u);
    EXPECT_EQ(a().getLobbyMessages()[1].text, "2 joined: Ruby x5");
    EXPECT_EQ(a().getLobbyMessages()[2].text, "2 joined: Super Time");   // the catalogue's name
    EXPECT_EQ(a().GetMission().friendsJoined, 2);
    a().onMissionInvite(parse(R"({})"));
    EXPECT_EQ(a().GetMission().friendsJoined, 2);

    a().setRecom(parse(R"({"new-recomcount": 2, "addCash": 3, "addCoin": 40, "newcharacter": 9})"));
    EXPECT_TRUE(a().getRecom().recommended);
    a().clearRecom();
    EXPECT_EQ(a().getRecom().addCoin, 0);
    EXPECT_EQ(a().getRecom().newCount, 2);
    a().setCoin(1);
    a().onRecomm(parse(R"({})"));
    EXPECT_EQ(a().getCoin(), 1u);
}

// Hostile counts of the invitation event and the login jackpot: what the player is told never
// holds a negative count; a count out of range reads 0 and a reward of 0 is not told at all.
TEST_F(MissionEventTest, HostileInvitationAndJackpotCountsReadInRange) {
    struct Case {
        int value;
        std::vector<std::string> joinedTexts;   // "new-friendscount" with 100 coins
        std::vector<std::string> rewardTexts;   // 3 friends with "addcoin" and "addcash" of the value
        int jackpot;                            // the login jackpot's "addcoin"
    };
    const Case cases[] = {
        {5, {"5 joined: Coin x100"}, {"3 joined: Coin x5", "3 joined: Ruby x5"}, 5},
        {INT_MAX, {"2147483647 joined: Coin x100"},
         {"3 joined: Coin x2147483647", "3 joined: Ruby x2147483647"}, INT_MAX},
        {INT_MIN, {"0 joined: Coin x100"}, {}, 0},
        {-1, {"0 joined: Coin x100"}, {}, 0},
    };
    auto texts = [this] {
        std::vector<std::string> out;
        for (const cAccount::sLobbyMsg& m : a().getLobbyMessages()) out.push_back(m.text);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Json::Value joined;
        joined["friendsevent"]["new-friendscount"] = c.value;
        joined["friendsevent"]["addcoin"] = 100;
        a().clear();
        a().onMissionInvite(joined);
        EXPECT_EQ(texts(), c.joinedTexts);
        EXPECT_GE(a().GetMission().friendsJoined, 0);

        Json::Value reward;
        reward["friendsevent"]["new-friendscount"] = 3;
        reward["friendsevent"]["addcoin"] = c.value;
        reward["friendsevent"]["addcash"] = c.value;
        a().clear();
        a().onMissionInvite(reward);
        EXPECT_EQ(texts(), c.rewardTexts);

        Json::Value login;
        login["login-event"]["title"] = "jackpot";
        login["login-event"]["addcoin"] = c.value;
        a().setLoginEventCoin(login);
        EXPECT_EQ(a().getLoginEventCoin(), c.jackpot);
    }
}

TEST_F(MissionEventTest, PetMissions) {
    a().petMissionRewardInit(parse(R"({"pet-mission-getcoin-script": [
        {"count": 10, "reward-cash": 1}, {"count": 30, "reward-cash": 2}, {"count": 50, "reward-cash": 3},
        {"count": 100, "reward-cash": 5}, {"count": 200, "reward-cash": 9}]})"));
    a().petMissionInit(parse(R"({"pet-mission-getcoin": {"current": 20, "next": 50}})"));
    EXPECT_EQ(a().getPetMissionState(2).nextCashReward, 3);
    EXPECT_EQ(a().getPetMissionState(2).stepCount[3], 100);   // four steps kept
    a().petMissionInit(parse(R"({"pet-mission-getcoin": {"current": 20, "next": 40}})"));
    EXPECT_EQ(a().getPetMissionState(2).nextCashReward, 3);   // no step of 40: kept
    EXPECT_EQ(a().getPetMissionState(2).next, 40);

    // The toast when a step is reached; none while no step is set.
    a().setPetMissionState(0, parse(R"({"current": 5, "next": 5})"));
    a().setPetMissionState(1, parse(R"({"current": 5, "next": 0})"));
    a().setPetMissionState(2, parse(R"({"current": 120, "next": 100})"));
    a().setPetMissionState(3, parse(R"({"current": 1, "next": 1})"));   // no such mission
    EXPECT_EQ(m_hints, (std::vector<std::string>{"pets drawn", "pet coins"}));
    EXPECT_TRUE(a().getPetMissionState(0).isStateCleard());
    EXPECT_FALSE(a().getPetMissionState(1).isStateCleard());
    EXPECT_EQ(a().getPetMissionState(7).next, 0);
    a().GetPetMission(-1).current = 99;   // no such mission: the three stay as they were
    EXPECT_EQ(a().GetPetMission(0).current, 5);
    EXPECT_EQ(a().GetPetMission(-1).current, 0);
}

TEST_F(MissionEventTest, Bingo) {
    g_GameType.loadGamelist(gameScript());
    cAccount::sBingoEvent& b = a().getBingoEvent();
    b.init();
    EXPECT_TRUE(b.isShowGuide());
    EXPECT_EQ(b.getNextGameBingoIndex(), 4);

    // Corners and centre played, the popup due: the main diagonal is done.
    a().setBingoEvent(parse(R"({"lockin_event": {"newUserEventPop": "Y", "complete_1": 1, "complete_2": 3,
        "game_11": 1, "game_22": 1, "game_33": 1}, "lockin-begin": {"year": 2024, "month": 0, "day": 1, "hour": 9}})"));
    EXPECT_EQ(b.completions, 2);
    EXPECT_EQ(b.prevCompletions, 0);
    EXPECT_TRUE(b.lines[6].done);
    EXPECT_FALSE(b.lines[7].done);
    EXPECT_EQ(b.lockinBegin.getMonth(), 1);
    EXPECT_EQ(b.getPlayedGameCount(), 3);
    EXPECT_FALSE(b.isShowGuide());

    // The same cells with neither the popup nor a reward due: the lines stay as they were.
    a().setBingoEvent(parse(R"({"lockin_event": {"game_13": 1, "game_22": 1, "game_31": 1}})"));
    EXPECT_EQ(b.prevCompletions, 2);
    EXPECT_FALSE(b.isShowPopup());
    EXPECT_FALSE(b.lines[7].done);
    EXPECT_TRUE(b.lines[6].done);

    // No "lockin_event": only the popup flag is cleared.
    a().setBingoEvent(parse(R"({"lockin_event": {"bingo": "Y", "newUserEventPop": "Y", "complete_3": 1, "game_12": 1}})"));
    EXPECT_TRUE(b.isReward());
    a().setBingoEvent(parse(R"({})"));
    EXPECT_FALSE(b.isShowPopupFromItemLayer());
    EXPECT_TRUE(b.isReward());
    EXPECT_EQ(b.completions, 3);
    EXPECT_TRUE(b.cells[1].played);

    // A played cell whose game the list does not have does not count.
    g_GameType.loadGamelist(parse(R"({"index": ["a", "b", "c"]})"));
    EXPECT_EQ(b.getPlayedGameCount(), 0);
    EXPECT_TRUE(b.isShowGuide());
    g_GameType.loadGamelist(gameScript());
}

TEST_F(MissionEventTest, RankingMissionDailyPointsAndBestGames) {
    accountlinks::hooks().localUser = [] {
        accountlinks::LocalUser u;
        u.score = 500;
        return u;
    };
    Json::Value m = parse(R"({"type": "coin", "mission_score": 0, "amount": 7})");
    m["now"] = kServerNow;
    m["midnight"] = kServerNow + 60;
    a().setEveryRankMission(m);
    const cAccount::sEveryRankMission& rm = a().getEveryRankMission();
    EXPECT_FALSE(rm.done);   // a mission score of 0 is never reached by score
    EXPECT_EQ(rm.getState(), 2);
    EXPECT_EQ(rm.endTime, kDeviceNow + 60);
    eng::Clock::setFixed(kDeviceNow + 60);
    EXPECT_TRUE(rm.isExist());
    EXPECT_TRUE(rm.isExpired());
    m["mission_score"] = 400;
    a().setEveryRankMission(m);
    EXPECT_TRUE(a().getEveryRankMission().done);

    // Daily points: the refresh flag only when the points change.
    a().resetDailyPoint(false);
    a().setDailyPoint(parse(R"({"rouletteGacha": {"gachaPoint": 0, "todayMissionScript": {}}})"));
    EXPECT_FALSE(a().getDailyPointRefresh());
    EXPECT_EQ(a().getDailyMaxPoint(), 0u);
    a().setDailyPoint(parse(R"({"rouletteGacha": {"gachaPoint": 2, "todayMissionScript": {"m1": {"amount": 5}}}})"));
    EXPECT_TRUE(a().getDailyPointRefresh());
    EXPECT_EQ(a().getDailyPoint(), 2u);
    EXPECT_EQ(a().getDailyMaxPoint(), 5u);
    a().setDailyPointRefresh(false);
    a().setDailyPoint(parse(R"({"rouletteGacha": {"gachaPoint": 2}})"));
    EXPECT_FALSE(a().getDailyPointRefresh());
    a().setDailyPoint(parse(R"({"coin": 1})"));
    EXPECT_EQ(a().getDailyPoint(), 2u);

    a().setRecomGameCount(parse(R"({"count": 4})"));
    EXPECT_FALSE(a().getIsSuccessRecomGame());
    a().setRecomGameCount(parse(R"({"count": 5})"));
    EXPECT_TRUE(a().getIsSuccessRecomGame());

    a().setIncludeTotalScoreType(parse(R"({"bestgames": [2, 4]})"));
    a().setIncludeTotalScoreType(parse(R"({})"));
    EXPECT_TRUE(a().isInclueTotalScoreType(4));
    a().setIncludeTotalScoreType(parse(R"({"bestgames": []})"));
    EXPECT_FALSE(a().isInclueTotalScoreType(4));

    // The round end's "hit" becomes the game list's hit category.
    g_GameType.loadGamelist(parse(R"({"index": ["a", "b"], "hit": ["a"]})"));
    a().setHitGameChange(parse(R"(["b", "a"])"));
    EXPECT_TRUE(g_GameType.getGameisRecomm(2));
}

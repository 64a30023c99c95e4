// Lives and their one-every-300-seconds charge, the unlimited-lives texts, whether a round may
// start, the alarms and the review prompt.
#include "tests/account/AccountTestSupport.h"

#include "Classes/data/cSetting.h"
#include "Classes/pet/cPetData.h"
#include "engine/platform/Clock.h"

using namespace accounttest;

namespace {
class LivesTest : public AccountTest {
protected:
    // Lives and timers as a reply with the server's clock would set them.
    void setLives(uint32_t life, int64_t nextFromNow, int64_t lifetimeFromNow = 0) {
        Json::Value r;
        r["life"] = life;
        r["maxlife"] = 5;
        r["now"] = kServerNow;
        r["nextlifecharge"] = nextFromNow == 0 ? 0 : static_cast<Json::Int64>(kServerNow + nextFromNow);
        r["lifetime"] = lifetimeFromNow == 0 ? 0 : static_cast<Json::Int64>(kServerNow + lifetimeFromNow);
        acc().onLife(r);
    }
};
} // namespace

TEST_F(LivesTest, ChargeCatchesUpAcross601Seconds) {
    setLives(1, -601);
    EXPECT_EQ(acc().getNextLifeCharge(), kDeviceNow - 601);
    std::string out = "unchanged";
    EXPECT_TRUE(acc().getChargeTimeString(out));
    EXPECT_EQ(acc().getBall(), 4u);   // due at -601, -301 and -1
    EXPECT_EQ(acc().getNextLifeCharge(), kDeviceNow + 299);
    EXPECT_EQ(out, "4:59");
    // A second later nothing is due: the text counts down, the result says nothing changed.
    eng::Clock::advance(1);
    EXPECT_FALSE(acc().getChargeTimeString(out));
    EXPECT_EQ(out, "4:58");
    // The last charge fills the lives and clears the timer; the text stays as it was.
    eng::Clock::advance(299);
    EXPECT_TRUE(acc().getChargeTimeString(out));
    EXPECT_EQ(acc().getBall(), 5u);
    EXPECT_EQ(acc().getNextLifeCharge(), 0u);
    EXPECT_EQ(out, "4:58");
}

TEST_F(LivesTest, ChargeAtMaximumMinusOneAddsOneAndStops) {
    setLives(4, -10);
    std::string out = "kept";
    EXPECT_TRUE(acc().getChargeTimeString(out));
    EXPECT_EQ(acc().getBall(), 5u);
    EXPECT_EQ(acc().getNextLifeCharge(), 0u);
    EXPECT_EQ(out, "kept");
}

TEST_F(LivesTest, TimersMoveOnlyWithTheServerClockAndTheChargeTime) {
    setLives(2, 100, 5000);
    Json::Value r;
    r["lifetime"] = kServerNow + 9999;
    r["now"] = kServerNow;
    acc().onLife(r);   // no "nextlifecharge": both timers stay
    EXPECT_EQ(acc().getLifTime(), kDeviceNow + 5000);
    EXPECT_EQ(acc().getNextLifeCharge(), kDeviceNow + 100);
    EXPECT_EQ(acc().getBall(), 2u);
}

TEST_F(LivesTest, UnlimitedLivesTexts) {
    struct Case { int64_t left; const char* text; bool detail; const char* detailText; };
    const Case cases[] = {
        {90000, "1 days left", false, ""},
        {3725, "1 hours left", true, "1:2 left"},
        {125, "2 minutes left", true, "0:2 left"},
        {59, "59 seconds left", true, "0:0 left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        setLives(0, 0, c.left);
        std::string out, detail;
        EXPECT_FALSE(acc().getLifeTimeString(out));
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(acc().getLifeTimeDetailString(detail), c.detail);
        EXPECT_EQ(detail, c.detailText);
    }
    // Over: the end time is cleared; the detail form declines.
    setLives(0, 0, -5);
    std::string out, detail;
    EXPECT_TRUE(acc().isRemainLife());   // a passed end time still counts until refreshed
    EXPECT_FALSE(acc().getLifeTimeDetailString(detail));
    EXPECT_TRUE(acc().getLifeTimeString(out));
    EXPECT_EQ(acc().getLifTime(), 0u);
    EXPECT_FALSE(acc().isRemainLife());
}

TEST_F(LivesTest, RoundMayStartWithFreePlayOrFreeGameTime) {
    setLives(0, 0);
    accountlinks::hooks().currentGameType = []() { return 4; };
    acc().setFreePlay(0, 0);
    Json::Value over;   // free game time that has run out (the game set is kept by design)
    over["free-game-time"]["till"] = kServerNow - 2000;
    over["free-game-time"]["now"] = kServerNow;
    acc().setFreeGameTime(over);
    EXPECT_FALSE(acc().isRemainLife());
    acc().setFreePlay(4, 0);
    EXPECT_TRUE(acc().isRemainLife());
    acc().setFreePlay(0, 0);
    Json::Value r;
    r["free-game-time"]["till"] = kServerNow + 60;
    r["free-game-time"]["now"] = kServerNow;
    r["free-game-time"]["games"].append(4);
    acc().setFreeGameTime(r);
    EXPECT_TRUE(acc().isRemainLife());
    eng::Clock::advance(61);
    EXPECT_FALSE(acc().isRemainLife());
}

TEST_F(LivesTest, AlarmsOncePerStayInTheBackground) {
    g_petdata.load(R"({"Pet": [{"PetIndex": 501, "Name": "Mimi"}],
                       "ChargeCoin": [{"Grade": 1, "Grade2": 1, "Time": 100, "Coin": [10]}]})");
    Json::Value r;
    r["pet_serial"] = 11;
    r["now"] = kServerNow;
    Json::Value pet;
    pet["serial"] = 11;
    pet["itemcode"] = 501;
    pet["coin_charged"] = 10;
    pet["last_coin_charge"] = kServerNow - 20;   // 20 s ago on the device clock too
    r["pets"].append(pet);
    acc().onPet(r);
    acc().setLogin(true);
    acc().getLocalpush().chargeCoin = false;

    acc().checkAlram();   // not allowed: no "local-push-enable" yet
    EXPECT_TRUE(m_alarms.empty());
    EXPECT_TRUE(acc().isAlramLock());

    acc().checkAlramUnLock();
    acc().getLocalpush().chargeCoin = true;
    acc().checkAlram();
    ASSERT_EQ(m_alarms.size(), 1u);
    EXPECT_EQ(m_alarms[0].seconds, 70u);   // 10 + 20 charged, 70 to go
    EXPECT_EQ(m_alarms[0].title, "Pet");
    EXPECT_EQ(m_alarms[0].text.substr(0, 12), "Mimi is full");
    EXPECT_EQ(m_alarms[0].id, "1");
    acc().checkAlram();
    EXPECT_EQ(m_alarms.size(), 1u);
    acc().checkAlramUnLock();
    acc().checkAlram();
    EXPECT_EQ(m_alarms.size(), 2u);
    // The lives-full alarm has no permission from any reply and is never scheduled.
    for (const Alarm& a : m_alarms) EXPECT_EQ(a.id, "1");
}

TEST_F(LivesTest, ReviewPromptOncePerLoginAfterThreeRounds) {
    EXPECT_FALSE(acc().isReviewPopup());   // clear() marks the review as sent
    Json::Value r;
    r["sentreview"] = false;
    acc().onLogin(r);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(acc().isReviewPopup());
        acc().increaseGameStartCnt();
    }
    EXPECT_TRUE(acc().isReviewPopup());
    EXPECT_FALSE(acc().isReviewPopup());
    Json::Value reward;
    reward["coin"] = 500;
    acc().onEvent(reward);
    EXPECT_EQ(acc().getCoin(), 500u);
    EXPECT_EQ(m_posts, std::vector<std::string>({"changecash"}));
}

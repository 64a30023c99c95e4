// The roulette gacha: the day's state filled from the login reply and its texts, and the wheel
// in the lobby with its invitation, driven by taps and fixed time steps, every "roulette"
// request answered here as the game server would.
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/rouletteGacha/cRouletteGachaInductionPopup.h"
#include "Classes/rouletteGacha/cRouletteGachaPopupLayer.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A "rouletteGacha" object: one reward script per row, one mission.
Json::Value roulette(const std::vector<std::vector<int>>& rows, const std::string& type = "score", int target = 50000,
                     int amount = 3, int point = 1) {
    // Shapes the object as Init reads it: rewardScript holds one entry per row under the keys "1",
    // "2", "3", each with an "a" object whose scales array lists the multipliers as {"scale": n}.
    // The defaults give a score mission of 50,000 points with 1 of 3 done.
    Json::Value v(Json::objectValue);
    v["bonusGameCoin"] = 10;
    v["gachaPoint"] = point;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Keys count from 1 but row() counts from 0, so rows[0] is stored under "1" and read back
        // with row(0).
        Json::Value& scales = v["rewardScript"][std::to_string(r + 1)]["a"]["scales"];
        // Set as an array before the loop, so an empty row still gives an empty list and not a
        // null value.
        scales = Json::Value(Json::arrayValue);
        for (int s : rows[r]) {
            Json::Value e(Json::objectValue);
            e["scale"] = s;
            scales.append(e);
        }
    }
    Json::Value& m = v["todayMissionScript"]["m1"];
    m["type"] = type;
    m["mission_score"] = target;
    m["amount"] = amount;
    return v;
}

// Copies the kSegments numbers out of the pointer, so a whole row can be compared by value with an
// expected list.
std::vector<int> row(int r) {
    const int* p = g_rouletteGacha.GetScaleNumbers(r);
    return std::vector<int>(p, p + cRouletteGacha::kSegments);
}

class RouletteData : public dailytest::DailyEvents {
protected:
    void SetUp() override {
        DailyEvents::SetUp();
        // The roulette state is global and outlives a test. A new object drops the rows, spin
        // count and coins that an earlier test left behind.
        g_rouletteGacha = cRouletteGacha();
    }
};

// A script's first multiplier fills segments 1 to 3, the second 4 and 5, the third 6 and 7, the
// fourth segment 8. So 1 2 3 5 becomes 1 1 1 2 2 3 3 5.
TEST_F(RouletteData, InitSpreadsEachScriptOverTheSegmentGroups) {
    struct Case {
        const char* what;
        std::vector<int> scales;
        std::vector<int> want;
    };
    // The order of the cases matters, since the state is not reset between them. The short script
    // {4} sets segments 1 to 3 only; its 2 2 3 3 come from the cases before it and its 9 from the
    // fifth multiplier of the second case.
    const Case cases[] = {
        {"four multipliers", {1, 2, 3, 5}, {1, 1, 1, 2, 2, 3, 3, 5}},
        {"a fifth overwrites segment 8", {1, 2, 3, 5, 9}, {1, 1, 1, 2, 2, 3, 3, 9}},
        {"a short script keeps the rest", {4}, {4, 4, 4, 2, 2, 3, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_rouletteGacha.Init(roulette({c.scales, {2, 3, 5, 10}, {3, 5, 10, 20}}));
        EXPECT_EQ(row(0), c.want);
        EXPECT_EQ(row(2), (std::vector<int>{3, 3, 3, 5, 5, 10, 10, 20}));
    }
    // A reply without scripts or with the wrong types keeps the rows, the mission and the coin.
    for (const char* text : {R"({"gachaPoint": 0})", R"({"rewardScript": [], "todayMissionScript": 3, "bonusGameCoin": "x"})",
                             R"({"rewardScript": {"1": {"a": {"scales": "no"}}, "2": 7}, "todayMissionScript": {}})"}) {
        SCOPED_TRACE(text);
        Json::Value v;
        ASSERT_TRUE(eng::parseJson(text, v));
        // The three texts fail at different depths: keys missing, keys of the wrong type, and a
        // well-formed rewardScript with wrong values inside. The expected row is the one the last
        // case above left, and the 3 and the 10 are the defaults of roulette().
        g_rouletteGacha.Init(v);
        EXPECT_EQ(row(0), (std::vector<int>{4, 4, 4, 2, 2, 3, 3, 9}));
        EXPECT_EQ(g_rouletteGacha.GetTodayMission().amount, 3);
        EXPECT_EQ(g_rouletteGacha.GetBonusGameCoin(), 10);
    }
    // Rows past the table read the last one; no caller reads outside it.
    EXPECT_EQ(row(3), row(2));
    EXPECT_EQ(row(-1), row(0));
}

TEST_F(RouletteData, TheWheelStopsInTheGroupOfTheServersMultiplier) {
    g_rouletteGacha.Init(roulette({{1, 2, 3, 5}}));
    // One spin is counted before segments are asked for, so the expected groups below follow from
    // row 1, the only row this reply fills.
    ASSERT_EQ(g_rouletteGacha.PlaySpin(), 1);
    struct Case {
        int scale;
        std::set<int> allowed;
    };
    // Multiplier 1 sits on segments 1 to 3, 2 on 4 and 5, 3 on 6 and 7, and 5 on 8. The row holds
    // neither 7 nor 0, and such a multiplier falls back to segment 1.
    const Case cases[] = {{1, {1, 2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {5, {8}}, {7, {1}}, {0, {1}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The segment varies within its group, so 200 draws are collected in a set. Equality then
        // checks both ways: no draw leaves the group, and each segment of the group comes up.
        for (int i = 0; i < 200; ++i) seen.insert(g_rouletteGacha.GetSelectedAniNumber(c.scale));
        EXPECT_EQ(seen, c.allowed) << "scale " << c.scale;
    }
}

TEST_F(RouletteData, SpinsAreCountedToThreeAndTheBonusMultipliedOncePerBonusGame) {
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) counts.push_back(g_rouletteGacha.PlaySpin());
    // The fourth call stays at 3, the number of rows, and ErrorSpin then takes one off to give 2.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    g_rouletteGacha.ErrorSpin();
    EXPECT_EQ(g_rouletteGacha.GetSpinCount(), 2);
    g_rouletteGacha.ResetSpinCount();
    g_rouletteGacha.ErrorSpin();
    EXPECT_EQ(g_rouletteGacha.GetSpinCount(), 0) << "a failed reply never counts below zero";

    g_rouletteGacha.Init(roulette({{1, 2, 3, 5}}));
    // The first call after the login reply multiplies, 7 * 10 = 70, and uses the multiplier up.
    // The same call again stores a plain 7 until ArmBonusMultiplier is called.
    g_rouletteGacha.SetCurBonusCoin(7);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 70);
    g_rouletteGacha.SetCurBonusCoin(7);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 7);
    g_rouletteGacha.ArmBonusMultiplier();   // the next bonus game's end
    g_rouletteGacha.SetCurBonusCoin(4);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 40);
}

// Hostile numbers of the "rouletteGacha" object: a bonus game coin, a multiplier or a point
// count outside what a wheel pays keeps the earlier value (0 here), the bonus coin is worked out
// without wrapping, and no text offers or reports a negative count.
TEST_F(RouletteData, HostileNumbersNeverWrapIntoANegativeCount) {
    struct Case {
        Json::Int64 bonusGameCoin;
        Json::Int64 scale;
        Json::Int64 point;
        int coins;       // the bonus coin after SetCurBonusCoin(2147483647)
        int topScale;    // segment 8 of row 1
    };
    // An accepted coin value of 10 gives 21474836470 for the largest item count, which is capped
    // at 2147483647. A rejected coin value stays 0 and gives 0 coins. A rejected multiplier leaves
    // segment 8 at 0, while the 2 of the last case is accepted.
    const Case cases[] = {
        {2147483647, 1, 1, 0, 1},
        {10, 2147483647, 1, 2147483647, 0},
        {10, -2147483648LL, -2147483648LL, 2147483647, 0},
        {-1, -1, -1, 0, 0},
        {2147483648LL, 2147483648LL, 2147483648LL, 0, 0},
        {10, 2, 1, 2147483647, 2},
    };
    for (const Case& c : cases) {
        // A rejected number keeps the one before it, so without a new object a value from the
        // previous case would show up in this one.
        g_rouletteGacha = cRouletteGacha();
        Json::Value v = roulette({{1, 1, 1, 1}});
        v["bonusGameCoin"] = c.bonusGameCoin;
        // Index 3 is the fourth multiplier, the one that lands on segment 8 alone, so row(0)[7]
        // shows whether it was accepted.
        v["rewardScript"]["1"]["a"]["scales"][3]["scale"] = c.scale;
        v["gachaPoint"] = c.point;
        g_rouletteGacha.Init(v);
        EXPECT_EQ(row(0)[7], c.topScale) << c.scale;
        g_rouletteGacha.SetCurBonusCoin(2147483647);
        EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), c.coins) << c.bonusGameCoin;
        // None of these texts has a hyphen in its wording, so a minus sign can only come from a
        // negative number. The hint reads its points from v itself, which still carries the
        // unchecked gachaPoint.
        for (const std::string& text : {g_rouletteGacha.GetInductionMessage(), g_rouletteGacha.GetHintLayerMessage(v),
                                        g_rouletteGacha.GetMissionName()})
            EXPECT_EQ(text.find('-'), std::string::npos) << text;
    }
    // The issue's case: 2147483647 coin items at a coin value of 10 once offered -10 coins.
    g_rouletteGacha = cRouletteGacha();
    g_rouletteGacha.Init(roulette({{1, 2, 3, 5}}));
    g_rouletteGacha.SetCurBonusCoin(2147483647);
    // 2147483647 * 10 equals 5 * 2^32 - 10, which 32-bit arithmetic would turn into -10. The
    // product has to be capped before it is narrowed to an int.
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 2147483647);
    EXPECT_EQ(g_rouletteGacha.GetInductionMessage().find('-'), std::string::npos) << g_rouletteGacha.GetInductionMessage();
}

TEST_F(RouletteData, MissionTextsFollowTheMissionAndItsProgress) {
    struct Case {
        const char* type;
        int target, amount, point;
        const char* hint;
        const char* message;
        const char* name;   // with 2 daily points
    };
    // The hint takes its progress from the reply passed in and the name takes it from the
    // account's daily points, so the first case reads 1/3 in one and 2/3 in the other. An unknown
    // type gives three empty texts.
    const Case cases[] = {
        {"score", 10000, 3, 1, "Score 10,000 in one round: 1/3 (33%)", "Score 10,000 points, x3",
         "Score mission: 10,000 points (2/3)"},
        {"score", 9999, 3, 1, "Score 00,000 in one round: 1/3 (33%)", "Score 00,000 points, x3",
         "Score mission: 00,000 points (2/3)"},
        {"item_use", 0, 4, 1, "Use items: 1/4 (25%)", "Items to use: 4", "Item mission: use items x4 (2/4)"},
        {"life_send", 0, 5, 2, "Send hearts: 2/5 (40%)", "Hearts to send: 5", "Heart mission: send hearts x5 (2/5)"},
        {"care", 0, 6, 3, "Care for your cat: 3/6 (50%)", "Care for your cat x6", "Care mission: care x6 (2/6)"},
        {"other", 0, 6, 3, "", "", ""},
    };
    g_Account.setDailyPoint(Json::Value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_rouletteGacha = cRouletteGacha();
        // The login reply carries 0 points on purpose. Had it already reached the amount,
        // GetMissionMessage would return the "is done" text and not the mission's own.
        g_rouletteGacha.Init(roulette({{1, 2, 3, 5}}, c.type, c.target, c.amount, 0));
        Json::Value daily(Json::objectValue);
        daily["rouletteGacha"]["gachaPoint"] = 2;
        g_Account.setDailyPoint(daily);
        Json::Value progress(Json::objectValue);
        progress["gachaPoint"] = c.point;
        // Asking for the hint clears this flag, even when the text is empty, so it is set again
        // before each call.
        g_rouletteGacha.SetIsHint(true);
        EXPECT_EQ(g_rouletteGacha.GetHintLayerMessage(progress), c.hint);
        EXPECT_FALSE(g_rouletteGacha.GetIsHint());
        EXPECT_EQ(g_rouletteGacha.GetMissionMessage(), c.message);
        EXPECT_EQ(g_rouletteGacha.GetMissionName(), c.name);
    }
    // Reaching the amount: the spin is ready, and at login the day's reward is due.
    Json::Value done(Json::objectValue);
    // 6 is the amount left by the last case of the loop, whose type is "other". The completion
    // text therefore does not depend on the mission type.
    done["gachaPoint"] = 6;
    g_rouletteGacha.SetIsHint(true);
    EXPECT_EQ(g_rouletteGacha.GetHintLayerMessage(done), "Today's roulette mission is complete! Spin the roulette.");
    EXPECT_FALSE(g_rouletteGacha.GetIsHint());
    // Here the login reply itself has 3 of 3 points, which makes the day's reward due without any
    // progress reply.
    g_rouletteGacha.Init(roulette({{1, 2, 3, 5}}, "care", 0, 3, 3));
    EXPECT_TRUE(g_rouletteGacha.GetTodayReward());
    EXPECT_EQ(g_rouletteGacha.GetMissionMessage(), "Today's roulette mission is done. Come back tomorrow!");
}

// --- the wheel ---

// The login's roulette: rows 1 2 3 5 / 2 3 5 10 / 3 5 10 20; the current character (7) is at
// level 3; a bonus game of 7 coin items has just ended, so the wheel plays for 70 coins.
class RouletteWheel : public dailytest::DailyEvents {
protected:
    static constexpr int kLevel = 3;

    void SetUp() override {
        DailyEvents::SetUp();
        session();
        g_rouletteGacha = cRouletteGacha();
        g_rouletteGacha.Init(loginDetail()["rouletteGacha"]);
        // Comes after Init, because SetCurBonusCoin multiplies at the moment of the call and needs
        // the coin value of 10 from the login reply to make 70.
        bonusGameEnded(7);
        g_Account.setCoin(1000);
        g_Account.setMilk(50);
        // open() adds the wheel to g_MainmenuLayer, so the lobby has to be entered first.
        ASSERT_NE(enter(), nullptr);
        open();
    }
    void bonusGameEnded(int items) {
        // Arming comes first, otherwise a second bonus game in the same test would store its items
        // without the multiplier.
        g_rouletteGacha.ArmBonusMultiplier();
        g_rouletteGacha.SetCurBonusCoin(items);
    }
    void open() {
        m_wheel = cRouletteGachaPopupLayer::show(g_MainmenuLayer);
        ASSERT_NE(m_wheel, nullptr);
        g_MainmenuLayer->addChild(m_wheel);
        eng::test::stepSeconds(0.3f);
    }
    bool wheelUp() const { return lastChild<cRouletteGachaPopupLayer>(g_MainmenuLayer) != nullptr; }
    std::string label(const char* name) const {
        auto* n = m_wheel->findDescendantByName(name);
        if (auto* bm = dynamic_cast<eng::LabelBMFont*>(n)) return bm->getString();
        if (auto* ttf = dynamic_cast<eng::LabelTTF*>(n)) return ttf->getString();
        return "<none>";
    }
    // False for a hidden node and also for a name that does not exist, so an EXPECT_FALSE on it
    // does not prove that the node is there.
    bool visible(const char* name) const {
        eng::Node* n = m_wheel->findDescendantByName(name);
        return n && n->isVisible();
    }
    Json::Value lastRoulette() const { return paramsOf(lastSent("roulette")); }
    // userCoin and userCash are full balances, not amounts to add.
    static Json::Value spinReply(int scale, int nextCash, unsigned coin, unsigned cash) {
        Json::Value d(Json::objectValue);
        d["scale"] = scale;
        d["nextCash"] = nextCash;
        d["userCoin"] = coin;
        d["userCash"] = cash;
        return d;
    }
    // A tap on the spin button showing now, its reply and the stop animation. The reply carries
    // the balances given, or by default the ones the account shows (the server's, unchanged).
    void spin(int scale, int nextCash, long coin = -1, long cash = -1) {
        // A failed ASSERT in here leaves only this helper, and the calling test goes on. The spin
        // button is chosen by visibility, free for the first spin and ruby for later ones.
        ASSERT_TRUE(eng::test::tapPath(visible("mSpinFree") ? "main/roulette/mSpinFree" : "main/roulette/mSpinRuby"));
        const unsigned coins = coin < 0 ? g_Account.getCoin() : static_cast<unsigned>(coin);
        const unsigned rubies = cash < 0 ? g_Account.getMilk() : static_cast<unsigned>(cash);
        ASSERT_TRUE(answerGame("roulette", 0, spinReply(scale, nextCash, coins, rubies)));
        eng::test::stepSeconds(2.2f);
    }
    void ok() { ASSERT_TRUE(eng::test::tapPath("main/roulette/mOk")); }
    // The invitation is a child of the wheel and not of the lobby, which is why its buttons are
    // tapped under main/roulette/roulette_popup.
    cRouletteGachaInductionPopup* invitation() const { return lastChild<cRouletteGachaInductionPopup>(m_wheel); }
    // The reward notice's text once the wheel has closed ("" without one).
    std::string notice() const {
        cGiftCoinLayer* gift = lastChild<cGiftCoinLayer>(g_MainmenuLayer);
        return gift ? gift->getText() : "";
    }

    cRouletteGachaPopupLayer* m_wheel = nullptr;
};

TEST_F(RouletteWheel, ThreeSpinsMultiplyTheCoinsAndOkTakesThemWithoutARequest) {
    EXPECT_EQ(label("mScale1"), "1");
    EXPECT_EQ(label("mScale8"), "5");
    EXPECT_EQ(label("mGetBonusCoin"), "70");
    EXPECT_EQ(label("mCoinResult"), "?");
    EXPECT_EQ(label("mCharacterBonus"), "+3");

    // The first spin is free and plays for the coins plus the character's level.
    ASSERT_TRUE(eng::test::tapPath("main/roulette/mSpinFree"));
    EXPECT_EQ(lastRoulette()["type"], "1");
    EXPECT_EQ(lastRoulette()["coin"], std::to_string(70 + kLevel));
    EXPECT_FALSE(visible("mSpinFree"));
    // The free button is gone and the ruby one takes no tap until the reply has come and the wheel
    // has stopped, so one tap cannot lead to two requests.
    EXPECT_FALSE(eng::test::tapPath("main/roulette/mSpinRuby"));
    // The reply fits the bet: (70 + 3) * 2 = 146 coins on top of 1000 gives 1146, and 5 rubies are
    // gone from 50.
    ASSERT_TRUE(answerGame("roulette", 0, spinReply(2, 5, 1146, 45)));
    EXPECT_EQ(g_Account.getMilk(), 45u) << "rubies apply with the reply";
    EXPECT_EQ(g_Account.getCoin(), 1000u) << "coins wait for the wheel to stop";
    const int stop = m_wheel->getSelectedSegment();
    // Multiplier 2 of row 1 covers segments 4 and 5, and the wheel may stop on either.
    EXPECT_TRUE(stop == 4 || stop == 5) << stop;
    EXPECT_TRUE(m_wheel->isBusy());
    eng::test::stepSeconds(2.1f);
    EXPECT_EQ(g_Account.getCoin(), 1146u);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 2 * (70 + kLevel));
    EXPECT_TRUE(visible("mSpinRuby"));
    EXPECT_EQ(label("mRubyCount"), "5");
    EXPECT_TRUE(m_wheel->getEffect(2)->isVisible());
    EXPECT_FALSE(m_wheel->getEffect(1)->isVisible());
    eng::test::stepSeconds(1.1f);
    EXPECT_EQ(label("mCoinResult"), "146");

    // The second spin shows its own row and costs the price of the last reply.
    spin(3, 10, 1438, 40);
    EXPECT_EQ(lastRoulette()["type"], "2");
    EXPECT_EQ(lastRoulette()["coin"], "146");
    EXPECT_EQ(label("mScale8"), "10");
    EXPECT_EQ(label("mCharacterBonus"), "+0") << "the level counts for the first spin only";
    // Each spin multiplies the previous result, 146 * 3 = 438. The new balance of 1438 is the
    // starting 1000 plus 438, so the earlier 146 is replaced and not added to.
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 438);

    // The third: segment 8's multiplier wins the first effect; no spin is left.
    spin(20, 0, 9760, 30);
    EXPECT_EQ(lastRoulette()["type"], "3");
    EXPECT_EQ(m_wheel->getSelectedSegment(), 8);
    EXPECT_TRUE(m_wheel->getEffect(1)->isVisible());
    EXPECT_FALSE(visible("mSpinRuby"));
    // 438 * 20 = 8760, and 1000 + 8760 gives the balance of 9760 checked at the end.
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 8760);

    // The back key cannot take the wheel away; OK closes it.
    EXPECT_FALSE(g_MainmenuLayer->isBackKeyEnabled());
    ok();
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(g_MainmenuLayer->isBackKeyEnabled());
    // Still the three spin requests: the last reply already settled the coins, so OK sends
    // nothing.
    EXPECT_EQ(sentCount("roulette"), 3);
    EXPECT_FALSE(wheelUp());
    EXPECT_TRUE(g_rouletteGacha.GetTodayReward());
    EXPECT_EQ(notice(), "Coins from the roulette: 8760!");
    // The notice only reports the 8760 coins; the balance is the same as after the third spin.
    EXPECT_EQ(g_Account.getCoin(), 9760u);
}

TEST_F(RouletteWheel, OkOffersTheInvitationOnceWhileASpinIsLeftAndAffordable) {
    struct Case {
        const char* what;
        int spins;
        int nextCash;
        bool invited;
        const char* marking;
    };
    // The invitation needs a spin left and a price within the 50 rubies. A price of exactly 50
    // still counts as affordable, 51 does not.
    const Case cases[] = {
        {"no spin yet", 0, 0, true, "mSpinFree"},
        {"one spin, the price paid", 1, 50, true, "mSpinRuby"},
        {"one spin, the price too high", 1, 51, false, nullptr},
        {"every spin made", 3, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPopupLayer::close(m_wheel);
        dropOpenRequests();
        g_Account.setMilk(50);
        bonusGameEnded(7);
        open();
        // Multipliers 1, 2 and 3 are each the first of their own row, so each spin stops on a
        // segment that really carries its number.
        for (int i = 0; i < c.spins; ++i) spin(1 + i, c.nextCash);
        ok();
        eng::test::stepSeconds(0.3f);
        cRouletteGachaInductionPopup* shown = invitation();
        ASSERT_EQ(shown != nullptr, c.invited);
        if (!shown) {
            // Straight to the closing: the spins settled the coins.
            EXPECT_EQ(openCount("roulette"), 0);
            EXPECT_FALSE(wheelUp());
            continue;
        }
        EXPECT_TRUE(shown->findDescendantByName(c.marking)->isVisible());
        auto* price = dynamic_cast<eng::LabelBMFont*>(shown->findDescendantByName("mRubyCount"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), std::to_string(c.nextCash));
        auto* text = dynamic_cast<eng::LabelTTF*>(shown->findDescendantByName("mText"));
        ASSERT_NE(text, nullptr);
        const int coin = g_rouletteGacha.GetCurBonusCoin();
        // Rows count from 0, so the number of spins made is also the index of the next spin's row,
        // and [7] is its segment 8. With no spin that is 70 * 5 = 350; after one spin at
        // multiplier 1 it is 73 * 10 = 730.
        const int top = g_rouletteGacha.GetScaleNumbers(c.spins)[7];
        EXPECT_EQ(text->getString(), "Your coins: " + std::to_string(coin) + ". Spin again to win up to " +
                                         std::to_string(coin * top) + "?");
        // Its own OK leaves the wheel idle; the next OK goes straight to taking the coins.
        ASSERT_TRUE(eng::test::tapPath("main/roulette/roulette_popup/mOk"));
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(invitation(), nullptr);
        EXPECT_FALSE(m_wheel->isBusy());
        ok();
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(invitation(), nullptr);
        // Without a spin no reply has settled the coins yet, so OK must send a request of type 0.
        // It carries the level bonus too: 70 + 3 = 73, and 1000 + 73 = 1073.
        if (c.spins == 0) {
            EXPECT_EQ(lastRoulette()["type"], "0");
            EXPECT_EQ(lastRoulette()["coin"], std::to_string(70 + kLevel));
            Json::Value taken(Json::objectValue);
            taken["userCoin"] = 1073;
            ASSERT_TRUE(answerGame("roulette", 0, taken));
            eng::test::stepSeconds(0.3f);
            EXPECT_EQ(g_Account.getCoin(), 1073u);
            EXPECT_EQ(notice(), "Coins from the roulette: 73!");
        }
        EXPECT_FALSE(wheelUp());
    }
}

TEST_F(RouletteWheel, TheInvitationsChoicesActASecondLaterThroughTheWheel) {
    struct Case {
        const char* button;
        const char* type;   // the request it leads to, nullptr for none
    };
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    // "No" takes the coins as they are (type 0), the spin button starts the first spin (type 1),
    // and OK only goes back to the wheel.
    for (const Case& c : {Case{"mNo", "0"}, Case{"mSendSpin", "1"}, Case{"mOk", nullptr}}) {
        SCOPED_TRACE(c.button);
        cPopupLayer::close(m_wheel);
        dropOpenRequests();
        // Taken for each case, since requests from earlier cases are still in the count.
        const int before = sentCount("roulette");
        open();
        ok();
        eng::test::stepSeconds(0.3f);
        ASSERT_NE(invitation(), nullptr);
        // Drops the sounds made so far, including those from opening the invitation, so the list
        // checked after the tap holds only what the button itself causes.
        audio->clearEvents();
        // The button closes the invitation and plays no click of its own; touches stay on while
        // it closes, and a second tap meanwhile hands the wheel nothing more.
        const std::string path = std::string("main/roulette/roulette_popup/") + c.button;
        ASSERT_TRUE(eng::test::tapPath(path));
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
        EXPECT_TRUE(audio->getEvents(eng::AudioEvent::Kind::PlayEffect).empty());
        eng::test::stepSeconds(0.05f);
        ASSERT_TRUE(eng::test::tapPath(path));
        eng::test::stepSeconds(0.8f);
        EXPECT_EQ(invitation(), nullptr) << "its closing plays first";
        // 0.85 seconds after the first tap nothing has been sent. The request goes out within the
        // next 0.4 seconds, and exactly one does, although the button was tapped twice.
        EXPECT_EQ(sentCount("roulette"), before);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(sentCount("roulette"), before + (c.type ? 1 : 0));
        if (c.type) {
            EXPECT_EQ(lastRoulette()["type"], c.type);
        } else {
            EXPECT_TRUE(wheelUp());
            EXPECT_FALSE(m_wheel->isBusy());
        }
    }
}

TEST_F(RouletteWheel, ASpinThePlayerCannotPayAsksForTheShopAndSendsNothing) {
    // Leaves the next spin at 80 rubies while the account holds 50.
    spin(2, 80);
    ASSERT_TRUE(eng::test::tapPath("main/roulette/mSpinRuby"));
    // The one request is the free spin's. The refused tap is not counted as a spin either, so the
    // second spin is still there once rubies are bought.
    EXPECT_EQ(sentCount("roulette"), 1);
    EXPECT_EQ(g_rouletteGacha.GetSpinCount(), 1);
    cPopupOkCancel* box = lastChild<cPopupOkCancel>(g_MainmenuLayer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "You do not have enough rubies. Charge rubies now?");
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(RouletteWheel, AFailedOrHostileReplyLeavesTheWheelUsable) {
    // A refused spin is taken back; the toast carries the code; OK still works.
    ASSERT_TRUE(eng::test::tapPath("main/roulette/mSpinFree"));
    ASSERT_TRUE(answerGame("roulette", 500));
    // The tap had already counted the spin, and the error reply takes it back from 1 to 0. That is
    // why OK can offer the invitation again below.
    EXPECT_EQ(g_rouletteGacha.GetSpinCount(), 0);
    EXPECT_FALSE(m_wheel->isBusy());
    cHintLayer* hint = lastChild<cHintLayer>(g_MainmenuLayer);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResponseResult(), 500);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    ok();
    eng::test::stepSeconds(0.3f);
    EXPECT_NE(invitation(), nullptr);

    // Wrong types and a huge multiplier on no segment: segment 1, balances kept, coins capped.
    cPopupLayer::close(m_wheel);
    open();
    m_wheel->PlaySpin();
    Json::Value d;
    // Each field is bad in its own way: a multiplier at the int limit, a text as the price, a
    // negative coin balance and an object as the ruby balance.
    ASSERT_TRUE(eng::parseJson(R"({"scale": 2147483647, "nextCash": "x", "userCoin": -5, "userCash": {}})", d));
    ASSERT_TRUE(answerGame("roulette", 0, d));
    EXPECT_EQ(m_wheel->getSelectedSegment(), 1);
    eng::test::stepSeconds(2.2f);
    EXPECT_EQ(g_Account.getMilk(), 50u);
    EXPECT_EQ(g_Account.getCoin(), 1000u);
    // A price that is not a number reads as 0, while both balances keep their old values.
    EXPECT_EQ(g_rouletteGacha.GetNextRuby(), 0);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), INT32_MAX);
    EXPECT_FALSE(m_wheel->isBusy());
}

TEST_F(RouletteWheel, ASecondWheelInOneRunStartsAgainFromTheFirstRow) {
    for (int i = 0; i < 3; ++i) spin(i == 0 ? 1 : 2 + i, 0);
    ok();
    eng::test::stepSeconds(0.5f);
    ASSERT_FALSE(wheelUp());
    // Closing the wheel leaves the count at 3. It is the next opening that sets it back to 0;
    // otherwise the new wheel would have no free spin to offer.
    ASSERT_EQ(g_rouletteGacha.GetSpinCount(), 3);

    bonusGameEnded(4);
    open();
    EXPECT_EQ(g_rouletteGacha.GetSpinCount(), 0);
    EXPECT_EQ(label("mScale8"), "5");
    EXPECT_EQ(label("mGetBonusCoin"), "40");
    ASSERT_TRUE(eng::test::tapPath("main/roulette/mSpinFree"));
    EXPECT_EQ(lastRoulette()["type"], "1");
    // The character's level counts again for the new wheel's first spin: 4 * 10 + 3 = 43.
    EXPECT_EQ(lastRoulette()["coin"], std::to_string(40 + kLevel));
}

} // namespace

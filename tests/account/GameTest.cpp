// Round start and end in the account: the effect sums, the game-over messages, experience,
// characters and costumes.
#include "tests/account/AccountTestSupport.h"

#include "Classes/data/cSetting.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include <climits>

using namespace accounttest;

namespace {
// Builds the pieces of round replies and reads back the lobby messages they cause.
class GameTest : public AccountTest {
protected:
    // "effects" is always present, even as an empty array, while "petEffects" appears only when
    // pet values are given. The account therefore also meets replies without the pet member.
    static Json::Value effects(std::initializer_list<int> e, std::initializer_list<int> pet = {}) {
        Json::Value r;
        r["effects"] = Json::Value(Json::arrayValue);
        for (int v : e) r["effects"].append(v);
        for (int v : pet) r["petEffects"].append(v);
        return r;
    }
    static Json::Value bonus(const char* name, int coin, int playcount = 0) {
        Json::Value b;
        b["name"] = name;
        b["addcoin"] = coin;
        b["addcash"] = 0;
        b["playcount"] = playcount;
        return b;
    }
    // Turns the waiting messages into pairs of kind and text, so one comparison checks number,
    // order and wording. The queue itself is left as it is.
    std::vector<std::pair<int, std::string>> messages() const {
        std::vector<std::pair<int, std::string>> out;
        for (const cAccount::sLobbyMsg& m : g_Account.getLobbyMessages()) out.emplace_back(m.kind, m.text);
        return out;
    }
};
} // namespace

TEST_F(GameTest, RoundStartSetsTheRoundValues) {
    Json::Value r = effects({2, 2, 5, 55}, {4, 49});
    r["coin"] = 900;
    r["time-bonus"] = 2.5;
    r["magic-itemcode"] = 301;
    r["magicstep"] = "3";   // wrong type: the default 1
    r["gamekey"] = "k1";
    r["log_serial"] = 17;
    r["freegame"] = 6;
    acc().onGameStart(r);
    EXPECT_EQ(acc().getGameStartCnt(), 1);
    EXPECT_EQ(acc().getCoin(), 900u);
    EXPECT_FLOAT_EQ(acc().GetPetAddTime(), 2.5f);
    EXPECT_EQ(acc().getLineMagicItemCode(), 301);
    EXPECT_EQ(acc().getMagicStep(), 1u);
    EXPECT_EQ(acc().getGameKey(), "k1");
    EXPECT_EQ(acc().getLogSerial(), 17);
    EXPECT_TRUE(acc().isFreePlay(6));
    // Pet effects follow the item effects in the same list; order and repeats are kept.
    EXPECT_EQ(acc().getItemEffectList(), std::vector<int>({2, 2, 5, 55, 4, 49}));
    // A reply without "coin" keeps the coins shown and asks for the balances again.
    int refreshes = 0;
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    // An empty reply still counts as a started round, and it empties the effect list instead of
    // keeping the last round's.
    acc().onGameStart(Json::Value(Json::objectValue));
    EXPECT_EQ(acc().getCoin(), 900u);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(acc().getItemEffectList().empty());
    EXPECT_EQ(acc().getGameStartCnt(), 2);
}

// The three sums are read from the effects of the latest round start. The rows share one account,
// so the last one also shows that nothing adds up across rounds: after 14, 6 and 1, an empty list
// gives zeros.
TEST_F(GameTest, EffectSums) {
    struct Case { Json::Value reply; int extend, zunk, shields; };
    const Case cases[] = {
        {effects({2, 2, 5, 55}), 22, 0, 0},
        {effects({4, 49}), 0, 13, 0},
        {effects({3, 6, 6}), 0, 0, 5},
        {effects({31, 52, 61}, {7, 3}), 14, 6, 1},   // pet effects count alike
        {effects({}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        acc().onGameStart(c.reply);
        EXPECT_EQ(acc().getExtendTime(), c.extend);
        EXPECT_EQ(acc().getStartZunk(), c.zunk);
        EXPECT_EQ(acc().getShieldCount(), c.shields);
    }
}

// The expected texts come from the fixture's string table, with "game3" from the gameName hook.
// For example "rush %s %d %d" becomes "rush game3 5 300": the game, the play count and the coins
// of the bonus.
TEST_F(GameTest, GameOverMessages) {
    struct Case {
        const char* name;
        Json::Value reply;
        std::vector<std::pair<int, std::string>> expected;
    };
    std::vector<Case> cases;
    {
        Json::Value r;
        r["bonus"].append(bonus("rush-bonus", 300, 5));
        r["rush-notifier"]["notify"] = true;   // suppressed by the rush bonus
        r["rush-notifier"]["playcount"] = 9;
        cases.push_back({"rush bonus", r, {{4, "rush game3 5 300"}}});
    }
    {
        Json::Value r;
        r["bonus"].append(bonus("rush-bonus", 300, 5));
        // The mere presence of this member, even as an empty object, switches the rush bonus to
        // the "machine" text; the kind stays 4.
        r["timeMachineEvent"] = Json::Value(Json::objectValue);
        cases.push_back({"rush bonus, time machine", r, {{4, "machine game3 5 300"}}});
    }
    {
        Json::Value r;
        r["rush-notifier"]["notify"] = true;
        r["rush-notifier"]["playcount"] = 9;
        // The notice tells how many games are still to be played: 9 - 6 = 3, for 50 coins.
        r["rush-notifier"]["current-playcount"] = 6;
        r["rush-notifier"]["bonuscoin"] = 50;
        cases.push_back({"notifier", r, {{5, "notify game3 game3 3 50"}}});
        // The earlier case holds its own copy of r, so changing it here is harmless. With 9 of 9
        // games played nothing is left to announce.
        r["rush-notifier"]["current-playcount"] = 9;
        cases.push_back({"notifier reached", r, {}});
    }
    {
        Json::Value r;
        r["bonus"].append(bonus("play6", 600));
        r["bonus"].append(bonus("play6", 1));   // a second entry of a name is dropped
        r["bonus"].append(bonus("playall", 3000));
        r["bonus"].append(bonus("4minute", 40));
        // Its message is expected first, ahead of the bonuses, and the coupon's last.
        r["firstplaystamp"] = true;
        r["playall-pet-coupon"] = true;
        cases.push_back({"play bonuses",
                         r,
                         {{19, "first stamp"}, {6, "six 600"}, {7, "all 3000"}, {8, "four 40"}, {20, "coupon 8"}}});
    }
    {
        Json::Value r;
        // The reward member is there but pays nothing, so no message may appear.
        r["rank_mission_reward"]["addCoin"] = 0;
        r["rank_mission_reward"]["addCash"] = 0;
        cases.push_back({"rank reward zero", r, {}});
        r["rank_mission_reward"]["addCash"] = 2;
        // Has to stay the last case: the check after the loop reads the rank mission state this
        // one leaves behind.
        cases.push_back({"rank reward", r, {{24, "rank reward"}}});
    }
    setGameList({1, 2, 3, 4, 5, 6, 7, 8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, messages from one case would still be waiting in the next.
        acc().clear();
        acc().onGameOver(c.reply, 3);
        EXPECT_EQ(messages(), c.expected);
    }
    // The rank mission is marked done by the reward member alone.
    EXPECT_TRUE(acc().getEveryRankMission().done);
}

// Sends one full reply through onGameOverPre and then onGameOver, both with the same game, and
// checks all it should change.
TEST_F(GameTest, GameOverUpdatesBalancesRanksAndRoulette) {
    Json::Value login;
    login["charcterlist"].append(Json::Value(Json::objectValue));
    login["charcterlist"][0]["character"] = 7;
    login["charcterlist"][0]["level"] = 2;
    login["charcterlist"][0]["exp"] = 600;
    login["character"] = 7;
    login["coin"] = 100;
    login["cash"] = 4;
    acc().onLogin(login);
    // Gives game 3 a rank list, which must be gone after a round reported as a new best score.
    acc().setRankList(3, Json::Value(Json::arrayValue));

    Json::Value r;
    r["game_ismaxscore"] = true;
    r["game_score"] = 4000;
    // Rows come in as 3, 5, 3 with scores 300, 500, 300. Two rows remain, and game 3 ends at the
    // 4000 of "game_score", not at the 300 of its row.
    for (int g : {3, 5, 3}) {
        Json::Value row;
        row["game"] = g;
        row["score"] = g * 100;
        row["ranking"] = 1;
        r["gameranking"].append(row);
    }
    r["cash"] = 9;   // "coin" absent: the coins stay
    // This is the new total and not a gain: the character goes from 600 to 1700, not to 2300.
    r["exp"] = 1700;
    r["newlevel"] = 3;
    r["rouletteGacha"]["gachaPoint"] = 2;
    r["rouletteGacha"]["isGachaPopUpEnable"] = true;
    // Switched on beforehand so that finding it off at the end proves something.
    g_rouletteGacha.SetIsHint(true);
    acc().onGameOverPre(r, 3);
    acc().onGameOver(r, 3);
    EXPECT_FALSE(acc().isRankList(3));
    ASSERT_EQ(acc().getRankTable().size(), 2u);   // game 3 listed twice keeps one row
    EXPECT_EQ(acc().getScore(3), 4000u);
    EXPECT_EQ(acc().getScore(5), 500u);
    EXPECT_EQ(acc().getCoin(), 100u);
    EXPECT_EQ(acc().getMilk(), 9u);
    ASSERT_NE(acc().getCharacter(), nullptr);
    EXPECT_EQ(acc().getCharacter()->exp, 1700u);
    EXPECT_EQ(acc().getCharacter()->level, 3u);
    EXPECT_TRUE(g_rouletteGacha.GetGachaPopUpEnable());
    ASSERT_EQ(acc().getLobbyMessageCount(), 1u);
    EXPECT_EQ(acc().front_LobbyMessage()->kind, 25);
    EXPECT_FALSE(g_rouletteGacha.GetIsHint());
    // While the trial character is in use no experience is taken.
    accountlinks::hooks().experienceUsing = []() { return true; };
    // A lower total would show at once if it were taken; the character must stay at 1700.
    r["exp"] = 9;
    acc().increateExp(r);
    EXPECT_EQ(acc().getCharacter()->exp, 1700u);
}

// The hook names 12 and 14 as the two new games. A round of game 3 leaves the list locked, while a
// round of 14 opens it although 12 was never played, so one of the two is enough.
TEST_F(GameTest, NewGamesUnlockTheList) {
    accountlinks::hooks().newGame = [](int k) { return k == 0 ? 12 : 14; };
    acc().onLogin(Json::Value(Json::objectValue));   // neither new game played yet
    EXPECT_TRUE(acc().isLockGame());
    acc().onGameOver(Json::Value(Json::objectValue), 3);
    EXPECT_TRUE(acc().isLockGame());
    acc().onGameOver(Json::Value(Json::objectValue), 14);
    EXPECT_FALSE(acc().isLockGame());
    EXPECT_TRUE(acc().isNew2Played());
}

// The percentage is progress within the current level and is rounded down: 499 of the first 500
// points gives 99, and 500 starts the next level at 0. The last threshold is 280949, where the
// result stays at 100 instead of falling back to 0; GetExp has no threshold for level 15 and gives
// 0.
TEST_F(GameTest, ExperiencePercent) {
    const std::pair<uint32_t, int> cases[] = {{0, 0}, {499, 99}, {500, 0}, {1000, 50}, {41740, 0}, {280948, 99}, {280949, 100}};
    for (const auto& c : cases) EXPECT_EQ(cAccount::sCharacter::getPercent(c.first), c.second) << c.first;
    EXPECT_EQ(cAccount::sCharacter::GetExp(14), 280949u);
    EXPECT_EQ(cAccount::sCharacter::GetExp(15), 0u);
}

TEST_F(GameTest, CostumeIndexIsBoundsChecked) {
    // Characters 21 to 26 own the costumes 31, 32 and 33; any other code has none.
    accountlinks::hooks().costumes = [](uint32_t code) {
        return code >= 21 && code <= 26 ? std::vector<int>{31, 32, 33} : std::vector<int>{};
    };
    // Each case its own character, as the settings keep the first costume row of a character.
    auto store = [](int code, int index) {
        Json::Value costume;
        costume["CharacterTitle"] = code;
        costume["CostumeCount"] = 3;
        costume["CurrentCostume"] = index;
        Json::Value file;
        file["costumedata"].append(costume);
        g_Setting.loadCostumeData(file);
    };
    acc().setSelectedCharacter(21);
    EXPECT_EQ(acc().getCurrentCharacter(true), 33u);   // none stored: the last
    // With false the character's own code comes back, whatever costume would apply.
    EXPECT_EQ(acc().getCurrentCharacter(false), 21u);
    // The stored index counts from zero, so 1 picks the second costume, 32.
    store(22, 1);
    acc().setSelectedCharacter(22);
    EXPECT_EQ(acc().getCurrentCharacter(true), 32u);
    // Indexes the list does not reach, as a hand-edited settings file may hold.
    int code = 23;
    // 3 is the first index past the end, and -7 lies before the start. All fall back to the last
    // costume, 33, just as when nothing is stored.
    for (int bad : {3, 99, -7}) {
        store(code, bad);
        acc().setSelectedCharacter(code++);
        EXPECT_EQ(acc().getCurrentCharacter(true), 33u) << bad;
    }
    acc().setSelectedCharacter(7);   // no costumes in the catalogue
    EXPECT_EQ(acc().getCurrentCharacter(true), 7u);
    // The trial character goes before the selected one, 7, and zero ends the trial.
    acc().setFreeExperienceCharacter(40);
    EXPECT_EQ(acc().getCurrentCharacter(true), 40u);
    acc().setFreeExperienceCharacter(0);
}

TEST_F(GameTest, CharacterUpgradeAndSelection) {
    // Upgrading a character the player does not own must not add the new one.
    acc().UpgradeCharacter(21, 44);
    EXPECT_TRUE(acc().getCharacterList().empty());
    acc().addCharacter(21);
    acc().addCharacter(5);
    acc().getCharacter(21)->exp = 900;
    // The upgraded character replaces the old one: the list still has two entries, 21 is gone, and
    // 44 stands at the end with the 900 experience points carried over.
    acc().UpgradeCharacter(21, 44);
    ASSERT_EQ(acc().getCharacterList().size(), 2u);
    EXPECT_FALSE(acc().isHaveCharacter(21));
    EXPECT_EQ(acc().getCharacterList().back().code, 44u);
    EXPECT_EQ(acc().getCharacterList().back().exp, 900u);
    Json::Value r;
    r["character"] = 44;
    // Two separate values: "cc-love" goes to the care bonus, while "love" inside "care" goes to
    // the care state.
    r["cc-love"] = 3;
    r["care"]["love"] = 8;
    acc().onSelectCharacter(r);
    EXPECT_TRUE(acc().isWearCharacter(44));
    EXPECT_EQ(acc().getCareBonus().love, 3u);
    EXPECT_EQ(acc().getCare().getLove(), 8u);
    EXPECT_EQ(cAccount::GetItemCode(200029), 400);
    EXPECT_EQ(cAccount::GetItemCode(1), 0);
}

// Levels and counts the player is shown, from hostile replies: a level past the cap reads as the
// cap (the level the profile, the item screen and the level-up offer all show), one below 1 as 1
// at login and as no level-up after a round; the rush notice never shows a negative count (nor overflows taking one
// count from another).
TEST_F(GameTest, HostileLevelsAndCountsReadInRange) {
    struct Case {
        // Used for four members at once: the login level, the new level, the current play count
        // and the bonus coins.
        int value;
        uint32_t loginLevel;      // the character list's "level"
        uint32_t afterNewLevel;   // a round's "newlevel" over level 2
        std::vector<std::pair<int, std::string>> rush;   // "current-playcount" and "bonuscoin" of 9 games
    };
    // With 4, the notice says 9 - 4 = 5 games to go for 4 coins. INT_MAX is past the 9 games, so
    // there is no notice. Negative values count as 0, which gives 9 games and 0 coins; subtracting
    // INT_MIN directly would overflow an int.
    const Case cases[] = {
        {4, 4, 4, {{5, "notify game3 game3 5 4"}}},
        {INT_MAX, 15, 15, {}},
        {INT_MIN, 1, 2, {{5, "notify game3 game3 9 0"}}},
        {-1, 1, 2, {{5, "notify game3 game3 9 0"}}},
        {0, 1, 2, {{5, "notify game3 game3 9 0"}}},
        {cAccount::sCharacter::getMaxLevel(), 15, 15, {}},
        {cAccount::sCharacter::getMaxLevel() + 1, 15, 15, {}},
        {19, 15, 15, {}},
    };
    setGameList({1, 2, 3, 4, 5, 6, 7, 8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        acc().clear();
        Json::Value login;
        login["charcterlist"][0]["character"] = 7;
        login["charcterlist"][0]["level"] = c.value;
        login["character"] = 7;
        acc().onLogin(login);
        ASSERT_NE(acc().getCharacter(7u), nullptr);
        EXPECT_EQ(acc().getCharacter(7u)->level, c.loginLevel);

        // Starting the round at level 2 separates the two rules: a bad "newlevel" must leave 2 in
        // place, where the login would have read the same value as 1.
        acc().getCharacter(7u)->level = 2;
        Json::Value r;
        r["newlevel"] = c.value;
        r["rush-notifier"]["notify"] = true;
        r["rush-notifier"]["playcount"] = 9;
        r["rush-notifier"]["current-playcount"] = c.value;
        r["rush-notifier"]["bonuscoin"] = c.value;
        acc().onGameOver(r, 3);
        EXPECT_EQ(acc().getCharacter(7u)->level, c.afterNewLevel);
        EXPECT_EQ(messages(), c.rush);
    }
}

// The game list: the server's list loaded and checked against its table, hidden names, hit
// orders, categories with their spellings and the "recom" prefix, the sort, new and locked
// games, the super-item pick (weighted, zero weights, no reseeding) and the fixed tables.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Random.h"

#include <map>

using namespace cattest;

namespace {

class GameTypeTest : public CatalogueTest {
protected:
    void TearDown() override {
        g_Setting.SetDefault();
        CatalogueTest::TearDown();
    }
    // A tournament on the game (or none with -1), as the login reply sets it.
    void setChampionGame(int game) {
        Json::Value reply(Json::objectValue);
        if (game != -1) {
            reply["tour"]["game"] = game;
            reply["tour"]["percentage"] = 10;
        }
        g_Account.setChampion(reply);
    }
};

std::vector<int> typesOf(const cGameType& gt) { return gt.getTypes(); }

const cGameType::sGame* gameOf(const cGameType& gt, int type) {
    for (const cGameType::sGame& g : gt.getGames())
        if (g.type == type) return &g;
    return nullptr;
}

} // namespace

TEST_F(GameTypeTest, TheServerGameListLoads) {
    const Json::Value& t = gameScript();
    g_Config.setTimePlusRatio(2.0f);
    cGameType gt;
    gt.loadGamelist(t);

    // Types are index positions; the hidden name keeps its type but is not listed.
    const Json::Value& index = t["index"];
    const int n = static_cast<int>(index.size());
    ASSERT_EQ(gt.size(), 40);
    for (int k = 0; k < n; ++k) {
        const std::string name = index[k].asString();
        EXPECT_EQ(gt.getTypeFromName(name), k + 1) << name;
        EXPECT_EQ(gt.getIdx(k + 1) >= 0, name.find("hide") == std::string::npos) << name;
    }
    EXPECT_EQ(gt.getTypeFromName("sixtyseconds_hide"), 41);
    EXPECT_EQ(gt.getIdx(41), -1);
    EXPECT_EQ(gt.getType(40), 0);

    // Hit orders: the list's four hit names (tower, group match, touch, flow lines) rank 12 down
    // to 9, above nothing; every game "hit" does not name has 40, one below the 41 index names.
    const Json::Value& hit = t["hit"];
    const std::map<int, int> hitOrders = {{13, 12}, {14, 11}, {1, 10}, {24, 9}};
    for (const cGameType::sGame& g : gt.getGames()) {
        auto it = hitOrders.find(g.type);
        EXPECT_EQ(g.hitOrder, it != hitOrders.end() ? it->second : 40) << g.type;
    }

    // Categories under their spellings: recommended entries at position 0, the others 1, 2, ...
    for (int c = 0; c < cGameType::kCategoryCount; ++c) {
        const Json::Value& list = t[cGameType::kCategoryKeys[c]];
        ASSERT_EQ(gt.getGameCategorySize(c), static_cast<int>(list.size())) << c;
        int counter = 1;
        for (Json::ArrayIndex p = 0; p < list.size(); ++p) {
            std::string s = list[p].asString();
            const bool rec = s.compare(0, 5, "recom") == 0;
            const int pos = static_cast<int>(p);
            EXPECT_EQ(gt.getGameIsRecomm(c, pos), rec) << s;
            EXPECT_EQ(gt.getGameHitOrder(c, pos), rec ? 0 : counter++) << s;
            EXPECT_EQ(gt.getGameCategoryType(c, pos), gt.getTypeFromName(rec ? s.substr(5) : s)) << s;
        }
    }
    EXPECT_EQ(std::string(cGameType::kCategoryKeys[3]), "Acction game");
    EXPECT_TRUE(gt.getGameisRecomm(gt.getTypeFromName(hit[0].asString())));
    EXPECT_FALSE(gt.getGameisRecomm(gt.getTypeFromName(hit[1].asString())));

    // New games, particles, scroll bounce, super-item weights, time-plus ratio.
    EXPECT_EQ(gt.getNew(0), gt.getTypeFromName(t["new"].asString()));
    EXPECT_EQ(gt.getNew(1), gt.getTypeFromName(t["new2"].asString()));
    EXPECT_EQ(gt.getNew(2), 0);
    EXPECT_EQ(gt.getFirstNewGameSubGame(), gt.getTypeFromName("dodgeball"));
    EXPECT_EQ(gt.getSecondNewGameSubGame(), 0);
    EXPECT_TRUE(gt.isNewGame(40));
    EXPECT_TRUE(gt.isNewGame(38));
    EXPECT_FALSE(gt.isNewGame(1));
    EXPECT_TRUE(gt.isGameListScrollBounce());
    for (const Json::Value& e : t["superItem"]) {
        const cGameType::sGame* g = gameOf(gt, gt.getTypeFromName(e["name"].asString()));
        ASSERT_NE(g, nullptr) << e["name"];
        EXPECT_EQ(g->superItemWeights, (std::vector<int>{e["time"].asInt(), e["combo"].asInt(), e["shield"].asInt()}));
    }
    // Below 1 so that a round ending close below the own best can get the time offer.
    EXPECT_FLOAT_EQ(g_Config.getTimePlusRatio(), t["timeplus_ratio"].asFloat());
    EXPECT_LT(g_Config.getTimePlusRatio(), 1.0f);
    // One game draws its super item evenly: it has no weights.
    const cGameType::sGame* even = gameOf(gt, gt.getTypeFromName("typingzunk"));
    ASSERT_NE(even, nullptr);
    EXPECT_TRUE(even->superItemWeights.empty());
    EXPECT_TRUE(g_Setting.isGamelistLoaded());
    EXPECT_EQ(gt.getJosa_fmf(1), "");

    // The settings now keep per-game records for the listed games of the global list only.
    g_GameType.loadGamelist(t);
    EXPECT_EQ(cSetting::listedGameTypes(), g_GameType.getTypes());
}

TEST_F(GameTypeTest, HiddenNamesHitOrdersAndSort) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["A", "B_hide", "C"], "hit": ["C", "A"]})"));
    EXPECT_EQ(typesOf(gt), (std::vector<int>{1, 3}));
    EXPECT_EQ(gt.getIdx(3), 1);
    EXPECT_EQ(gt.getTypeFromName("B_hide"), 2);
    EXPECT_EQ(gameOf(gt, 3)->hitOrder, 6);
    EXPECT_EQ(gameOf(gt, 1)->hitOrder, 5);

    // Tournament game first, then new games, then larger hit order, then larger type.
    cGameType five;
    // Four hit names (two unknown): C 12, A 11, every other game n - 1 = 5.
    five.loadGamelist(parse(R"({"index": ["A", "B", "C", "D", "E", "F"], "hit": ["C", "A", "X", "Y"], "new": "E"})"));
    setChampionGame(2);
    five.refreshDataWithSort(cGameType::getInitSortType());
    EXPECT_EQ(typesOf(five), (std::vector<int>{2, 5, 3, 1, 6, 4}));
    setChampionGame(-1);
    five.refreshDataWithSort(0);
    EXPECT_EQ(typesOf(five), (std::vector<int>{5, 3, 1, 6, 4, 2}));
    EXPECT_EQ(five.getNewGameCount(), 1);
    setChampionGame(4);
    EXPECT_EQ(five.getNewGameCount(), 2);
    setChampionGame(-1);
}

TEST_F(GameTypeTest, TheServerListSortsAsTheLobbyShowsIt) {
    cGameType gt;
    gt.loadGamelist(gameScript());
    setChampionGame(3);
    gt.refreshDataWithSort(0);
    // The tournament game (3), the three new games (none is a hit game: by type), then by hit
    // order: the games the short hit list does not name share 40, above the hit games' 12 down to
    // 9, so they come first by descending type and the hit list (13, 14, 1, 24) follows in order.
    EXPECT_EQ(typesOf(gt), (std::vector<int>{3,  40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28,
                                             27, 26, 25, 23, 22, 21, 20, 19, 18, 17, 16, 15, 12, 11,
                                             10, 9,  8,  7,  6,  5,  4,  2,  13, 14, 1,  24}));
    setChampionGame(-1);
}

TEST_F(GameTypeTest, CategoriesWithTheRecomPrefix) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["A", "B", "C", "D_hide"],
        "hit": ["recomA", "B", "C"], "Puzzle game": ["X", "B"], "Brain game": ["recomD_hide", "C", 7, "A"],
        "Acction game": "B", "Action game": ["A"]})"));
    EXPECT_EQ(gt.getGameCategorySize(0), 3);
    EXPECT_EQ(gt.getGameCategoryType(0, 0), 1);
    EXPECT_TRUE(gt.getGameIsRecomm(0, 0));
    EXPECT_EQ(gt.getGameHitOrder(0, 0), 0);
    EXPECT_EQ(gt.getGameHitOrder(0, 1), 1);
    EXPECT_EQ(gt.getGameHitOrder(0, 2), 2);
    EXPECT_TRUE(gt.getGameisRecomm(1));
    // An unknown name is dropped, but the counter moved on.
    ASSERT_EQ(gt.getGameCategorySize(1), 1);
    EXPECT_EQ(gt.getGameCategoryType(1, 0), 2);
    EXPECT_EQ(gt.getGameHitOrder(1, 0), 2);
    // A hidden game is not in the index list; a non-text entry counts as an unknown name.
    ASSERT_EQ(gt.getGameCategorySize(2), 2);
    EXPECT_EQ(gt.getGameCategoryType(2, 0), 3);
    EXPECT_EQ(gt.getGameHitOrder(2, 0), 1);
    EXPECT_EQ(gt.getGameHitOrder(2, 1), 3);
    // Only the server's spelling counts; a category of the wrong type is empty.
    EXPECT_EQ(gt.getGameCategorySize(3), 0);
    EXPECT_EQ(gt.getGameCategorySize(4), 0);
    // Out of range: nothing.
    EXPECT_EQ(gt.getGameCategorySize(5), 0);
    EXPECT_EQ(gt.getGameCategoryType(0, 3), 0);
    EXPECT_EQ(gt.getGameCategoryType(-1, 0), 0);
    EXPECT_FALSE(gt.getGameIsRecomm(0, -1));

    // The round end replaces the hit category alone.
    gt.setGameCategoryType(0, parse(R"(["C", "recomB"])"));
    EXPECT_EQ(gt.getGameCategorySize(0), 2);
    EXPECT_TRUE(gt.getGameisRecomm(3));
    gt.setGameCategoryType(9, parse(R"(["A"])"));   // no such category: ignored
    gt.setGameCategoryType(0, Json::Value());
    EXPECT_FALSE(gt.getGameisRecomm(3));   // an empty hit category recommends nothing
}

TEST_F(GameTypeTest, ReloadsKeepNamesAndNewGamesTheyDoNotOverride) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["A", "B", "C"], "new": "B", "new2": "C", "newSub": ["A", "Z"],
        "scrollbounce": false, "josa": {"game_josa_sms": [2], "game_josa_sms_txt1": "t1",
        "game_josa_sms_txt2": "t2", "game_josa_sms_txt3": "t3", "game_josa_sms_txt4": "t4"}})"));
    EXPECT_EQ(gt.getNew(0), 2);
    EXPECT_EQ(gt.getNew(1), 3);
    EXPECT_EQ(gt.getFirstNewGameSubGame(), 1);
    EXPECT_FALSE(gt.isGameListScrollBounce());
    EXPECT_EQ(gt.getJosa_fmf(2), "t2");
    EXPECT_EQ(gt.getJosa_fmf(1), "t1");
    EXPECT_EQ(gt.getJosa_sms(2), "t4");
    EXPECT_EQ(gt.getJosa_sms(3), "t3");
    EXPECT_EQ(gt.getNewGameCount(), 2);

    // B moves to position 1, a new name D comes in; "new" names nothing known, no "new2".
    gt.loadGamelist(parse(R"({"index": ["B", "D", "A", "C"], "new": "Q"})"));
    EXPECT_EQ(gt.getTypeFromName("B"), 2);   // the first type a name got stays in the map
    EXPECT_EQ(gt.getTypeFromName("D"), 2);
    EXPECT_EQ(gt.getNew(0), 2);
    EXPECT_EQ(gt.getNew(1), 3);
    EXPECT_EQ(gt.getFirstNewGameSubGame(), 0);   // the new-sub list is rebuilt every load
    EXPECT_TRUE(gt.isGameListScrollBounce());
    EXPECT_EQ(gt.getJosa_sms(2), "t4");   // no "josa": the particles stay

    // Without "index": no list, but the play data is loaded and the ratio applied.
    g_Config.setTimePlusRatio(1.0f);
    gt.loadGamelist(parse(R"({"timeplus_ratio": 1.5, "superItem": [{"name": "A", "time": 1}]})"));
    EXPECT_EQ(gt.size(), 0);
    EXPECT_EQ(gt.getGameCategorySize(0), 0);
    EXPECT_FLOAT_EQ(g_Config.getTimePlusRatio(), 1.5f);
    gt.loadGamelist(parse(R"({"timeplus_ratio": "fast"})"));
    EXPECT_FLOAT_EQ(g_Config.getTimePlusRatio(), 1.0f);
    for (const Json::Value& odd : {Json::Value(), Json::Value(3), parse(R"({"index": {"a": 1}})"),
                                   parse(R"({"index": [1, null, "A"], "hit": "A", "new": 4, "superItem": [3]})")})
        EXPECT_NO_THROW(gt.loadGamelist(odd));
    EXPECT_EQ(gt.size(), 3);   // the last one: two entries without a name and A, none hidden
}

TEST_F(GameTypeTest, LockedGamesFollowTheFirstNewGamesPlays) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["A", "B", "C"], "new": "C"})"));
    g_Setting.getGameInfo(3).playCount = 0;
    EXPECT_TRUE(gt.isGameLock(1));
    EXPECT_FALSE(gt.isGameLock(3));
    g_Setting.getGameInfo(3).playCount = 1;
    EXPECT_FALSE(gt.isGameLock(1));
    cGameType none;
    EXPECT_FALSE(none.isGameLock(1));
    EXPECT_TRUE(cGameType::isNewGamePlayed());
}

TEST_F(GameTypeTest, SuperItemPick) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["W", "Z", "N", "Neg", "One"], "superItem": [
        {"name": "W", "time": 5, "combo": 0, "shield": 5},
        {"name": "Z", "time": 0, "combo": 0, "shield": 0},
        {"name": "Neg", "time": -50, "combo": 2, "shield": 1},
        {"name": "One", "time": 0, "combo": 0, "shield": 7},
        {"name": "Unknown", "time": 1}]})"));

    auto counts = [&gt](int type, int excluded) {
        std::map<int, int> seen;
        for (int i = 0; i < 600; ++i) ++seen[gt.getSuperItem(type, excluded)];
        return seen;
    };
    // Weights {5, 0, 5} without kind 0: always kind 2.
    EXPECT_EQ(counts(1, 0), (std::map<int, int>{{2, 600}}));
    // Both weighted kinds come up, the weightless one never.
    std::map<int, int> w = counts(1, 1);
    EXPECT_EQ(w.count(1), 0u);
    EXPECT_GT(w[0], 200);
    EXPECT_GT(w[2], 200);
    // Weights summing to 0 over the kinds left: evenly among those, never the excluded one.
    std::map<int, int> z = counts(2, 1);
    EXPECT_EQ(z.count(1), 0u);
    EXPECT_GT(z[0], 200);
    EXPECT_GT(z[2], 200);
    EXPECT_EQ(counts(5, 2).size(), 2u);   // {0, 0, 7} without shield: 0 and 1 evenly
    EXPECT_EQ(counts(2, -1).size(), 3u);
    // A negative weight counts as 0.
    std::map<int, int> neg = counts(4, 2);
    EXPECT_EQ(neg, (std::map<int, int>{{1, 600}}));
    // No weights (or a game the list does not have): any of the three.
    EXPECT_EQ(counts(3, 0).size(), 3u);
    EXPECT_EQ(counts(77, 0).size(), 3u);
}

TEST_F(GameTypeTest, SuperItemDrawsOnceAndNeverReseeds) {
    cGameType gt;
    gt.loadGamelist(parse(R"({"index": ["W"], "superItem": [{"name": "W", "time": 3, "combo": 2, "shield": 5}]})"));
    eng::Random::srand48(4242);
    long r[3];
    for (long& v : r) v = eng::Random::lrand48();
    eng::Random::srand48(4242);
    for (int i = 0; i < 2; ++i) {
        // Kind 1 excluded: weights 3 (time) and 5 (shield), so r % 8 below 3 picks time.
        const int expected = (r[i] % 8) < 3 ? 0 : 2;
        EXPECT_EQ(gt.getSuperItem(1, 1), expected);
    }
    // Exactly one draw per pick, from the running sequence.
    EXPECT_EQ(eng::Random::lrand48(), r[2]);
}

TEST_F(GameTypeTest, FixedTables) {
    const char* kTitles[11] = {"", "lb_title03.png", "lb_title05.png", "lb_title01.png", "lb_title04.png",
                               "lb_title02.png", "lb_title09.png", "lb_title06.png", "lb_title10.png",
                               "lb_title07.png", "lb_title08.png"};
    for (int type = 1; type <= 10; ++type) EXPECT_EQ(cGameType::getTitleImage(type), kTitles[type]) << type;
    EXPECT_EQ(cGameType::getTitleImage(11), "lb_title11.png");
    EXPECT_EQ(cGameType::getTitleImage(40), "lb_title40.png");
    EXPECT_EQ(cGameType::getTitleImage(41), "");
    EXPECT_EQ(cGameType::getTitleImage(0), "");
    std::vector<int> noMiss;
    for (int type = 0; type <= 41; ++type)
        if (cGameType::isNoMissGame(type)) noMiss.push_back(type);
    EXPECT_EQ(noMiss, (std::vector<int>{30, 33, 35, 40}));
    EXPECT_TRUE(cGameType::isValidGameType(1));
    EXPECT_TRUE(cGameType::isValidGameType(40));
    EXPECT_FALSE(cGameType::isValidGameType(41));
    EXPECT_FALSE(cGameType::isValidGameType(0));
    EXPECT_EQ(cGameType::sizeFromMissionAllgamePlay(), 12);
    EXPECT_EQ(cGameType::getInitSortType(), 0);
}

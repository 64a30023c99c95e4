// The touch game's tables: the packaged pattern file and wave table read through the game-data
// archive, broken tables and balance rows that leave the round playable, and the wave choice.
#include "TouchFixture.h"

#include "tests/support/UpdateTable.h"

#include "Classes/cGameDataFile.h"
#include "games/touch/cmGameData.h"

#include <cstring>

using namespace touchtest;

namespace {
std::string packaged(const char* name) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens an archive holding one member as the downloaded game data.
void openArchive(const std::string& member, const std::string& content) {
    std::vector<unsigned char> zip = eng::test::zipOf("gamedata/" + member, content);
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    cGameDataFile::xorData(zip.data(), zip.size(), 0, file->getScrambleWord());
    ASSERT_TRUE(file->openZipFromMemory(zip.data(), zip.size()));
}
} // namespace

TEST_F(TouchGameTest, ThePackagedTablesMakeARoundThatRisesToItsFallbackAndLastLevels) {
    cmBubbleManager* manager = cmBubbleManager::create();
    openArchive("pattern.json", packaged("pattern.json"));
    manager->Init();
    const auto& patterns = manager->getPatterns();
    ASSERT_GE(patterns.size(), 10u);
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.first);
        EXPECT_GT(p.second.totalnum, 0);
        EXPECT_LE(p.second.stone, p.second.totalnum);
        EXPECT_GE(p.second.pointCount, 2);
        EXPECT_GT(p.second.actiontime, 1.0f);   // still a flight at the fastest fever
        EXPECT_GE(p.second.playtime, 1.0f);
    }
    cmRandom_Pattern table;
    openArchive("pattern_table.json", packaged("pattern_table.json"));
    table.InitData();
    const auto& levels = table.getLevels();
    ASSERT_TRUE(levels.count(15));
    ASSERT_TRUE(levels.count(1000));
    for (const auto& level : levels)
        for (const auto& choice : level.second)
            for (int idx : choice.second) EXPECT_TRUE(patterns.count(idx)) << level.first << " names " << idx;
    // Waves grow: the later levels bring more cats than the first.
    auto cats = [&](int lev) {
        int n = 0;
        for (int idx : levels.at(lev).begin()->second) n += patterns.at(idx).totalnum;
        return n;
    };
    EXPECT_GT(cats(15), cats(1));
    // A wave number past the table falls back to level 15; two choices alternate.
    int stage = 16;
    std::vector<int> list;
    table.GetPatternNum(stage, list);
    EXPECT_EQ(stage, 15);
    EXPECT_FALSE(list.empty());
    cmRandom_Pattern pair;
    pair.setLevels({{1, {{0, {10}}, {1, {11}}}}});
    for (int wave = 0; wave < 6; ++wave) {
        int n = 1;
        pair.GetPatternNum(n, list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0], wave % 2 == 0 ? 11 : 10) << wave;   // the first wave takes choice 1
    }
}

TEST_F(TouchGameTest, BrokenTablesLeaveTheRoundWithoutBubblesAndNoCrash) {
    const char* const texts[] = {"", "{", "[1,2]", R"({"pattern": 5})", R"({"pattern": [1, {"idx": "x", "pos": 3}]})",
                                 // stone indices at the int's ends: bounded before they are offset
                                 R"({"pattern": [{"idx": 0, "totalnum": 3, "stone": 1, "stoneidx": -2147483648}]})",
                                 R"({"pattern": [{"idx": 0, "totalnum": 3, "stone": 1, "stoneidx": 2147483647}]})",
                                 R"({"pattern": [{"idx": 0, "totalnum": 3, "stone": 1, "stoneidx": -1}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        cmBubbleManager* manager = cmBubbleManager::create();
        openArchive("pattern.json", text);
        manager->Init();
        EXPECT_LE(manager->getPatterns().size(), 1u);
        manager->addblock(0, 0, 1, true);   // whatever was read plays without a crash
        cmRandom_Pattern table;
        openArchive("pattern_table.json", text);
        table.InitData();
        int stage = 1;
        std::vector<int> list{7};
        table.GetPatternNum(stage, list);
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(TouchGameTest, AMissingOrUnusableBalanceRowGivesTheDefaultRow) {
    const char* const rows[] = {
        R"({"balance_data": []})",
        R"({"balance_data": [{"gametype": 1, "score_start": 10, "score_unit": 10, "fever_mag": [1, 2, 3, 5],
            "fever_time": [0, 6, 7, 8], "fever_combo": [0, 0, 0, 0]}]})",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(row), std::strlen(row));
        cmGameLayer* game = enter({{1, still(eng::Point(240, 400), 5)}}, {{1, {{0, {1}}}}});
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getBalance().fever_combo[0], cmGameLayer::defaultBalance().fever_combo[0]);
        toPlay(game);
        EXPECT_EQ(game->getFeverLevel(), 0);
        tick(game);
        seconds(1.0f);
        tap(eng::Point(240, 400));
        EXPECT_EQ(game->getScore(), static_cast<unsigned>(cmGameLayer::defaultBalance().score_start));
        restart();
    }
}

// The round's scene has its tables parsed ahead on the reads worker; what the entry then reads is
// always the archive's member as it is at the entry: the same tables as a read without the parse
// ahead, the new member when the archive changed in between, and a broken member refused as before.
TEST_F(TouchGameTest, TablesParsedAheadGiveWhatTheArchiveHoldsAtTheEntry) {
    auto patternsOf = [](const std::string& text, const std::string* aheadOf) {
        if (aheadOf) {
            openArchive("pattern.json", *aheadOf);
            cmParseGameDataAhead("gamedata/pattern.json");
        }
        openArchive("pattern.json", text);
        cmBubbleManager* manager = cmBubbleManager::create();
        manager->Init();
        std::vector<int> totals;
        for (const auto& p : manager->getPatterns()) totals.push_back(p.second.totalnum);
        return totals;
    };
    const std::string real = packaged("pattern.json");
    const std::vector<int> direct = patternsOf(real, nullptr);
    ASSERT_GE(direct.size(), 10u);
    EXPECT_EQ(patternsOf(real, &real), direct);
    // Parsed ahead from other bytes: the entry's own read wins.
    const std::string other = R"({"pattern": []})";
    EXPECT_EQ(patternsOf(real, &other), direct);
    EXPECT_TRUE(patternsOf(other, &real).empty());
    // A broken member parsed ahead is refused at the entry, the round without bubbles.
    const std::string broken = "{\"pattern\": [";
    EXPECT_TRUE(patternsOf(broken, &broken).empty());
    // Nothing is left over for a later read: a read without a new parse ahead reads afresh.
    EXPECT_EQ(patternsOf(real, nullptr), direct);
}

// Where the round's tuning comes from: the balance row of game type 34, else the tuning file of
// the game-data archive, else the round's built-in values; every value type-checked, nothing
// thrown, a malformed source logged and the round still played.
#include "MoleFixture.h"

#include "tests/support/UpdateTable.h"

#include <vector>

using namespace moletest;

namespace {

// The archive opened with one member for the life of the object, then one without it.
class Archive {
public:
    Archive(const std::string& name, const std::string& content) { open(name, content); }
    ~Archive() { open("gamedata/none.json", "{}"); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

private:
    static void open(const std::string& name, const std::string& content) {
        std::vector<unsigned char> zip = eng::test::zipOf(name, content);
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        file->setScrambleWord(0x5a3c9617u);
        cGameDataFile::xorData(zip.data(), zip.size(), 0, file->getScrambleWord());
        file->openZipFromMemory(zip.data(), zip.size());
    }
};

struct Want {
    float stay[4];
    float retain[4];
    int rate[4];
    int next[4];
    int unit, start, big, hat;
};

void expectTuning(const cMOPLayer::Tuning& t, const Want& w) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(t.NoteHideTime[i], w.stay[i]);
        EXPECT_FLOAT_EQ(t.feverRetainTime[i], w.retain[i]);
        EXPECT_EQ(t.feverBonusRate[i], w.rate[i]);
        EXPECT_EQ(t.feverNextCount[i], w.next[i]);
    }
    EXPECT_EQ(t.scoreUnit, w.unit);
    EXPECT_EQ(t.scoreStart, w.start);
    EXPECT_EQ(t.bigHoleBonus, w.big);
    EXPECT_EQ(t.hatBonus, w.hat);
}

const Want kBuiltIn = {{1.2f, 1.0f, 0.9f, 0.8f}, {0, 8, 8, 6}, {1, 2, 3, 4}, {10, 12, 15, 10}, 30, 50, 3000, 300};

} // namespace

TEST_F(MoleTest, TuningComesFromTheRowElseTheFileAloneElseTheBuiltInValues) {
    struct Case {
        const char* what;
        const char* table;   // the balance table's text
        const char* file;    // molezunk.json, or null for none in the archive
        Want want;
    };
    const Case cases[] = {
        {"the packaged row", nullptr, nullptr, kBuiltIn},
        {"a row with short lists: zeros beyond them",
         R"({"balance_data": [{"gametype": 34, "score_start": 40, "score_unit": 20, "fever_mag": [1, 2, 2, 3],
             "fever_time": [0, 5, 5, 5], "fever_combo": [8, 8, 8, 8], "bonus_value": [500], "bonus_time": [1.5]}]})",
         R"({"score_start": 999})",
         {{1.5f, 0, 0, 0}, {0, 5, 5, 5}, {1, 2, 2, 3}, {8, 8, 8, 8}, 20, 40, 500, 0}},
        // The file has no bonuses: with it as the source both are 0.
        {"the packaged file: the step is the start", "{}", "data",
         {{1.2f, 1.0f, 0.9f, 0.8f}, {0, 8, 8, 6}, {1, 2, 3, 4}, {10, 12, 15, 10}, 50, 50, 0, 0}},
        {"a short array and no start: the rest 0, the start 0", "{}",
         R"({"feverNextCount": [5], "NoteHideTime": [2, 2, 2, 2, 9, 9]})",
         {{2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {5, 0, 0, 0}, 0, 0, 0, 0}},
        {"wrong types are skipped one by one", "{}",
         R"({"NoteHideTime": "fast", "feverBonusRate": [2, "x", 3.5, {}], "feverRetainTime": [null, 4], "score_start": "50"})",
         {{0, 0, 0, 0}, {0, 4, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0}},
        {"a file that is not JSON", "{}", "{\"NoteHideTime\": [0.1,", kBuiltIn},
        {"a file that is a list", "{}", "[1, 2, 3]", kBuiltIn},
        {"no row and no file", "{}", nullptr, kBuiltIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.table) loadBalance(c.table);
        std::unique_ptr<Archive> archive;
        if (c.file) {
            const std::string text = std::string(c.file) == "data" ? readSource("data/gamedata/common/molezunk.json") : c.file;
            archive.reset(new Archive("gamedata/molezunk.json", text));
        }
        cMOPLayer* game = cMOPLayer::create();
        ASSERT_NE(game, nullptr);
        game->loadScript();
        expectTuning(game->getTuning(), c.want);
        loadBalance(readSource("data/gamedata/common/balance_table.json"));
    }
}

TEST_F(MoleTest, AMalformedTablePlaysARoundOnTheBuiltInValues) {
    loadBalance("{\"balance_data\": 7}");
    Archive archive("gamedata/molezunk.json", "not json at all");
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    game->putNote(4, cMOPSlot::kNor);
    tapHole(4);
    EXPECT_EQ(game->getScore(), 30u);
    // The mole stays its built-in 1.2 s, not the zero an empty tuning would give.
    game->putNote(5, cMOPSlot::kNor);
    frame(game, 0.5f);
    EXPECT_TRUE(game->getHole(5)->GetIsShow());
    EXPECT_FALSE(game->getHole(5)->IsHide());
}

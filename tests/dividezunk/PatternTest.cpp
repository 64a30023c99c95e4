// The garbage-sorting pattern file: where it is read from, how its values read, which files the
// round cannot play (refused whole, the round then ends at its start), and the random row.
#include "tests/dividezunk/DivideFixture.h"

#include "tests/support/GameArchive.h"

#include "Classes/cGameDataFile.h"
#include "Classes/games/cGameDataAhead.h"
#include "Classes/games/cGameDataCheck.h"

#include "engine/base/BackgroundWork.h"

namespace {

using dvtest::DivideTest;

// Feeds JSON texts to DVPatternMaker in two ways: load() hands over bytes directly, while
// JsonLoad() finds the file in the archive or among the app's files. Most texts come from file(),
// which puts a known good set of lists and rows around one change, so a refusal points to that
// change. The later tests follow the same verdict outward, to the lobby's canStart() and to a
// round that ends at once. Tests that open an archive share one cGameDataFile, so they finish by
// calling openZipFromMemory().
bool load(DVPatternMaker& maker, const std::string& text) {
    return maker.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// A file of one row around the lists given (list 0 an eight-piece opening unless given).
std::string file(const std::string& divide, const std::string& rows = R"([{"Select": [1, 1, 1, 1, 1]}])") {
    // The text in divide goes between the brackets as it is, so callers join its objects with ", "
    // themselves.
    return R"({"UseSelect": )" + rows + R"(, "Divide": [)" + divide + "]}";
}
// "Fever" picks the list and "Use" is the number a row selects by. One pattern of Use 1 in each of
// lists 1 to 4 is what the default row of five ones needs, together with an opening.
const std::string kLists1to4 = R"({"Use": 1, "Fever": 1, "Pattern": [1]}, {"Use": 1, "Fever": 2, "Pattern": [2]},
    {"Use": 1, "Fever": 3, "Pattern": [3]}, {"Use": 1, "Fever": 4, "Pattern": [1]})";
// Eight pieces matter here: the same opening cut to seven is refused further down.
const std::string kOpening = R"({"Use": 1, "Fever": 0, "Pattern": [1, 2, 3, 1, 2, 3, 1, 2]})";

TEST_F(DivideTest, TheArchiveIsReadFirstThenTheAssetAndValuesOfTheWrongTypeReadAsZero) {
    DVPatternMaker maker;
    m_dir.write("test/DivideZunk_Pattern.json", dvtest::smallPatterns());
    maker.JsonLoad();   // no archive member: the app's file
    ASSERT_TRUE(maker.isValid());
    EXPECT_EQ(maker.list(3).front().m_pattern.size(), 9u);
    EXPECT_EQ(maker.list(1).front().m_doubleType, (std::vector<int>{0, 3, 0, 0})) << "missing entries are 0";
    for (int k = 0; k < DVPatternMaker::kLists; ++k) EXPECT_EQ(maker.list(k).size(), 1u) << "list " << k << "; Fever 5 left out";

    // The extra pattern has the text "2" as its Use. No row selects it, so the file still loads
    // and the value it was read as can be checked.
    eng::test::openArchive({{"gamedata/DivideZunk_Pattern.json",
                             file(kOpening + ", " + kLists1to4 + R"(, {"Use": "2", "Fever": 1, "Pattern": [2, 3]})")}});
    // The same maker loads again, and the new file replaces the old lists: list 1 then holds the
    // archive's two patterns, with none left from the first load.
    maker.JsonLoad();
    ASSERT_TRUE(maker.isValid());
    EXPECT_EQ(maker.list(0).front().m_pattern, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2})) << "the archive's, not the app's";
    ASSERT_EQ(maker.list(1).size(), 2u);
    EXPECT_EQ(maker.list(1)[1].m_use, 0) << "a text reads as 0";
    // The second argument is matched against m_use and is no position: 0 finds the second pattern,
    // whose Use was read as 0. A Use that is not there, or a list past the last one, gives
    // nullptr.
    EXPECT_EQ(maker.GetPattern(1, 0), &maker.list(1)[1]);
    EXPECT_EQ(maker.GetPattern(1, 7), nullptr);
    EXPECT_EQ(maker.GetPattern(5, 1), nullptr);
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);
}

// The round's scene has the file parsed ahead on the reads worker; the entry reads what the
// archive holds at the entry, and judges a document parsed ahead as one it parses itself.
TEST_F(DivideTest, AFileParsedAheadGivesWhatTheArchiveHoldsAtTheEntry) {
    const std::string real = file(kOpening + ", " + kLists1to4);
    const std::string patched = file(kOpening + ", " + kLists1to4 + R"(, {"Use": 2, "Fever": 1, "Pattern": [2, 3]})");
    // Well-formed JSON without a row, so it gets through the parser and is refused only when its
    // content is judged. The broken text below fails earlier, in the parsing.
    const std::string noRows = file(kOpening + ", " + kLists1to4, "[]");
    const std::string broken = "{\"UseSelect\": [";
    struct Case {
        const char* what;
        const std::string* ahead;
        // The two pointers are the archive's content at the parse ahead and at the entry. A null
        // ahead skips the first step.
        const std::string* atEntry;
        size_t list1;   // 0: refused
    } cases[] = {
        {"the same bytes", &real, &real, 1},
        {"the archive patched since", &real, &patched, 2},
        {"patched the other way", &patched, &real, 1},
        {"no parse ahead", nullptr, &patched, 2},
        {"a broken file", &broken, &broken, 0},
        {"a file past the limits", &noRows, &noRows, 0},
        {"a broken file mended since", &broken, &real, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ahead) {
            eng::test::openArchive({{DVPatternMaker::kFile, *c.ahead}});
            cGameDataAhead::parse(DVPatternMaker::kFile);
            // The worker must be done before the archive is swapped below, or it could read the
            // entry's bytes and the "patched since" cases would prove nothing.
            ASSERT_TRUE(eng::waitForBackgroundWork(2000));
        }
        // Opened again even when the bytes are the same, so every case enters with a newly opened
        // archive.
        eng::test::openArchive({{DVPatternMaker::kFile, *c.atEntry}});
        DVPatternMaker maker;
        maker.JsonLoad();
        EXPECT_EQ(maker.isValid(), c.list1 > 0);
        // The count tells which text was used: real has one pattern in list 1 and patched has two.
        // A refused file leaves the list empty, hence 0.
        EXPECT_EQ(maker.list(1).size(), c.list1);
    }
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);
}

TEST_F(DivideTest, FilesTheFeedCannotPlayAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string lists = kOpening + ", " + kLists1to4;
    // From the empty pattern on, the added pattern has Use 2 or sits beside a row that selects
    // only Use 1. The file is refused all the same, so patterns are judged even when no row can
    // draw them.
    const Case cases[] = {
        {"not JSON", "{\"UseSelect\": ["},
        {"no selection row", file(lists, "[]")},
        {"a row of four", file(lists, R"([{"Select": [1, 1, 1, 1]}])")},
        {"a row naming a pattern its list lacks", file(lists, R"([{"Select": [1, 1, 2, 1, 1]}])")},
        {"an opening of seven", file(R"({"Use": 1, "Fever": 0, "Pattern": [1, 2, 3, 1, 2, 3, 1]}, )" + kLists1to4)},
        {"an empty pattern", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": []})")},
        {"a type outside 1 to 4", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": [5]})")},
        {"a type of the wrong kind", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": ["1"]})")},
        {"a bonus item in list 4", file(lists + R"(, {"Use": 2, "Fever": 4, "Pattern": [1, 4, 2]})")},
        {"a double bonus item", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": [4], "DoubleType": [3]})")},
        {"a double of one type", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": [2], "DoubleType": [2]})")},
        {"blue on the left", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": [3], "DoubleType": [2]})")},
        {"red on the right", file(lists + R"(, {"Use": 2, "Fever": 2, "Pattern": [2], "DoubleType": [1]})")},
        {"list 3 ending on a bonus item", file(lists + R"(, {"Use": 2, "Fever": 3, "Pattern": [1, 4]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new maker for each case, so empty lists come from the refusal and not from an earlier
        // load.
        DVPatternMaker maker;
        EXPECT_FALSE(load(maker, c.text));
        EXPECT_FALSE(maker.isValid());
        EXPECT_TRUE(maker.GetRandomPatternList().empty()) << "no row, and no modulo of zero";
        for (int k = 0; k < DVPatternMaker::kLists; ++k) EXPECT_TRUE(maker.list(k).empty());
    }
    DVPatternMaker maker;
    // The near miss that must pass: in list 3 a bonus item (4) may stand in the middle, and piece
    // 1 may be doubled with 3, as DoubleType is matched to Pattern by index.
    EXPECT_TRUE(load(maker, file(lists + R"(, {"Use": 2, "Fever": 3, "Pattern": [1, 4, 2], "DoubleType": [3]})")));

    // The lobby refuses the round before "startgame" when the archive's file is one of these.
    eng::test::openArchive({{"gamedata/DivideZunk_Pattern.json", cases[10].text}});
    // Index 10, counted from 0, is "a double of one type". A case added above it would change
    // which file is tested here.
    EXPECT_FALSE(cGameDataCheck::canStart(dvtest::kGame));
    eng::test::openArchive({{"gamedata/DivideZunk_Pattern.json", eng::test::readSource("data/gamedata/common/DivideZunk_Pattern.json")}});
    EXPECT_TRUE(cGameDataCheck::canStart(dvtest::kGame)) << "the packaged file plays";
    EXPECT_EQ(eng::test::readSource("Resources/test/DivideZunk_Pattern.json"),
              eng::test::readSource("data/gamedata/common/DivideZunk_Pattern.json"))
        << "the app's own copy is the archive's";
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);
}

TEST_F(DivideTest, ARefusedFileEndsTheRoundAtItsStartThroughTheOverState) {
    // The empty row list makes the file refused, yet the scene is still created. The refusal shows
    // in the game state, not as a null layer.
    DVGameLayer* g = create(file(kOpening + ", " + kLists1to4, "[]"));
    ASSERT_NE(g, nullptr);
    eng::test::stepFrames(3, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), DV_GAME_STATE_OVER);
    // The round still hands its type and a score of 0 to the shell, as a finished round would.
    EXPECT_EQ(hud()->getFinalGameType(), dvtest::kGame);
    EXPECT_EQ(hud()->getFinalScore(), 0u);
    EXPECT_EQ(g->getReadyCount(), 0) << "no ready sign for a pile that cannot be fed";
    for (int i = 0; i < DVGameLayer::kSlots; ++i) EXPECT_FALSE(g->movingPiece(i)->isVisible());
}

TEST_F(DivideTest, TwoRowsDrawnInOneSecondAreTheSameRow) {
    eng::Random::unpinSeed();
    DVPatternMaker maker;
    // The second opening, Use 2, is there for the row that starts with 2; without it that row
    // would name a missing pattern and the file would be refused. The third row's sixth value, 9,
    // names no pattern and does no harm, so only the first five are checked.
    ASSERT_TRUE(load(maker, file(kOpening + ", " + kLists1to4 + R"(, {"Use": 2, "Fever": 0, "Pattern": [1, 2, 3, 1, 2, 3, 1, 2]})",
                                 R"([{"Select": [1, 1, 1, 1, 1]}, {"Select": [2, 1, 1, 1, 1]}, {"Select": [1, 1, 1, 1, 1, 9]}])")));
    const std::vector<int>* first = &maker.GetRandomPatternList();
    // Addresses are compared, not contents, because the first and third rows begin with the same
    // five numbers.
    EXPECT_EQ(&maker.GetRandomPatternList(), first);
    EXPECT_GE(first->size(), 5u);
}

} // namespace

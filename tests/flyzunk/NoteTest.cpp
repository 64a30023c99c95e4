// The note reader and the laying of sets: what the file's lines become, what a damaged line
// leaves behind, and which rows each set lays.
#include "tests/flyzunk/FlyFixture.h"

#include <memory>

namespace flytest {
namespace {

using Sets = std::vector<FLYNote>[FLYGamePlatformMgr::kSets];

// Returns the number of refused lines and fills the four sets in place. The length goes in with
// the pointer, so the text needs no terminator.
int parse(const std::string& text, Sets& sets) {
    return FLYGamePlatformMgr::ParseNotes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sets);
}

// Row numbers in the file start at 1 and m_dans at 0, so row 1, the bottom one, is element 0. The
// note must hold the row asked for: nothing here checks the bounds, and a number of 0 would wrap
// to a huge index.
std::vector<int> row(const FLYNote& note, int number) {
    const FLYNoteDan& d = note.m_dans[static_cast<size_t>(number - 1)];
    return std::vector<int>(d.m_value, d.m_value + FLY_NUM_XLAYER);
}

TEST(FlyNotes, TheShippedFileGivesEverySetItsPatternsWithoutARefusedLine) {
    const std::string text = readSource("data/gamedata/common/fly_note.csv");
    Sets sets;
    EXPECT_EQ(parse(text, sets), 0);
    for (const std::vector<FLYNote>& set : sets) {
        ASSERT_FALSE(set.empty());
        // A note keeps one stored row for each step of its height, and its laying cursor starts at
        // the bottom row.
        for (const FLYNote& n : set) {
            EXPECT_EQ(static_cast<int>(n.m_dans.size()), n.max);
            EXPECT_EQ(n.m_cursor, 0);
        }
    }
    EXPECT_TRUE(FLYGamePlatformMgr::IsPlayable(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

TEST(FlyNotes, RowsAreStoredFromTheBottomAndTheFirstRowNumberGivesTheHeight) {
    Sets sets;
    // The first line of a note sets its height: 03 opens a note of three rows, which ends with its
    // 01 line. The 02 after that opens a second note in the same set, of height 2. Set 2 is left
    // out altogether, so it must stay empty while set 3 still lands in sets[2].
    const std::string text = "1.\n03,1,0,0,0,3\n02,0,4,0,6,0\n01,0,0,2,0,0\n02,4,4,4,4,4\n01,5,0,0,0,0\n"
                             "3.\n01,0,0,0,0,4\n";
    EXPECT_EQ(parse(text, sets), 0);
    ASSERT_EQ(sets[0].size(), 2u);
    EXPECT_EQ(sets[0][0].max, 3);
    EXPECT_EQ(row(sets[0][0], 1), (std::vector<int>{0, 0, 2, 0, 0}));
    EXPECT_EQ(row(sets[0][0], 3), (std::vector<int>{1, 0, 0, 0, 3}));
    EXPECT_EQ(sets[0][1].max, 2);
    EXPECT_EQ(row(sets[0][1], 2), (std::vector<int>{4, 4, 4, 4, 4}));
    EXPECT_TRUE(sets[1].empty());
    ASSERT_EQ(sets[2].size(), 1u);
    EXPECT_EQ(row(sets[2][0], 1), (std::vector<int>{0, 0, 0, 0, 4}));
    EXPECT_FALSE(FLYGamePlatformMgr::IsPlayable(reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        << "set 2 and set 4 have no pattern";
}

TEST(FlyNotes, ADamagedLineStoresNothingAndIsCounted) {
    struct Case {
        const char* what;
        std::string text;
        int refused;
        size_t notes;          // in set 1
        std::vector<int> row2; // of the first note, when it exists
    };
    // Five zeros are compared with row 2, while a plain {} in a case skips that comparison.
    const std::vector<int> empty{0, 0, 0, 0, 0};
    // Where the damage sits decides what is lost. A refused later row leaves the note standing
    // with zeros in that row, while a refused first row gives no height, so no note is opened. In
    // the first case 02 holds a 7 and is refused, and the 01 below it is passed over without being
    // counted, which gives one refusal and no notes.
    const std::vector<Case> cases = {
        {"a value above 6", "1.\n02,0,7,0,0,0\n01,4,0,0,0,0\n", 1, 0, {}},
        {"a marker in lane 0", "1.\n02,0,0,4,0,0\n01,2,0,0,0,0\n", 1, 1, {0, 0, 4, 0, 0}},
        {"a marker in lane 4", "1.\n03,4,0,0,0,0\n02,0,0,0,0,2\n01,4,0,0,0,0\n", 1, 1, empty},
        {"a row above the note's height", "1.\n02,0,4,0,0,0\n05,3,3,3,3,3\n01,4,0,0,0,0\n", 1, 1, {0, 4, 0, 0, 0}},
        {"a row numbered 00", "1.\n00,4,0,0,0,0\n", 1, 0, {}},
        {"a line cut short", "1.\n02,0,4,0,0,0\n01,4,0\n", 1, 1, {0, 4, 0, 0, 0}},
        {"two values without a separator", "1.\n02,0,4,0,0,0\n01,4,00,0,0,0\n", 1, 1, {0, 4, 0, 0, 0}},
        {"a set digit outside 1 to 4: its notes belong nowhere", "5.\n01,4,0,0,0,0\n1.\n01,3,0,0,0,0\n", 2, 1, {}},
        {"a refused first row passes over its note", "1.\n03,9,0,0,0,0\n02,4,4,4,4,4\n01,4,4,4,4,4\n01,0,3,0,0,0\n", 1, 1, {}},
    };
    for (const Case& c : cases) {
        Sets sets;
        EXPECT_EQ(parse(c.text, sets), c.refused) << c.what;
        ASSERT_EQ(sets[0].size(), c.notes) << c.what;
        if (c.notes && !c.row2.empty()) {
            EXPECT_EQ(row(sets[0][0], 2), c.row2) << c.what;
        }
        // Damage in set 1 must not spill a row or a note into the other three.
        for (int s = 1; s < 4; ++s) EXPECT_TRUE(sets[s].empty()) << c.what;
    }
    // The note after a refused first row is read on its own.
    Sets sets;
    // The bad 03 line takes 02 and the first 01 with it, since 01 closes the note being passed
    // over. The second 01 then opens a new note of height 1.
    parse("1.\n03,9,0,0,0,0\n02,4,4,4,4,4\n01,4,4,4,4,4\n01,0,3,0,0,0\n", sets);
    ASSERT_EQ(sets[0].size(), 1u);
    EXPECT_EQ(sets[0][0].max, 1);
    EXPECT_EQ(row(sets[0][0], 1), (std::vector<int>{0, 3, 0, 0, 0}));
}

TEST(FlyNotes, EveryCutOfTheFileIsReadWithinItsBytes) {
    const std::string text = readSource("data/gamedata/common/fly_note.csv");
    // The bound is inclusive, so both the empty file and the whole one are tried, with each cut in
    // the middle of a line, a number or a set heading between them.
    for (size_t n = 0; n <= text.size(); ++n) {
        // A buffer of exactly n bytes: the sanitizers see any read past it.
        std::unique_ptr<unsigned char[]> cut(new unsigned char[n ? n : 1]);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), cut.get());
        Sets sets;
        // The refusal count is left alone here, because a cut may or may not damage the last line.
        FLYGamePlatformMgr::ParseNotes(cut.get(), n, sets);
        // A note that lost its lower lines still has storage for the full height its first line
        // announced, so laying can step through all its rows.
        for (const std::vector<FLYNote>& set : sets)
            for (const FLYNote& note : set) EXPECT_EQ(static_cast<int>(note.m_dans.size()), note.max);
    }
}

class FlySets : public FlyTest {};

// Each set lays five rows, so a note of seven does not fit evenly: the first set takes rows 1 to
// 5, the second takes 6, 7, 1, 2 and 3. The cursor has to survive between the two calls and wrap
// at the note's height.
TEST_F(FlySets, ANoteOfSevenRowsLaidByFivesStartsOverInsideTheSecondSet) {
    // Row k holds the alpha bonus in lane (k - 1) % 5 and, for telling the rows apart, an
    // obstacle in lane 0 from row 6 on.
    openNotes(noteFile({"07,3,6,0,0,0", "06,3,0,0,0,0", "05,0,0,0,0,6", "04,0,0,0,6,0", "03,0,0,6,0,0",
                        "02,0,6,0,0,0", "01,6,0,0,0,0"}));
    ASSERT_TRUE(enter(false));
    struct Laid {
        int lane, y, type;
    };
    // Copies the objects out in the order of the active list. The index checks below count on that
    // being the order in which they were laid.
    auto laid = [this]() {
        std::vector<Laid> out;
        for (FLYGamePlatform* p : m_mgr->getActive())
            out.push_back({p->GetXLayer(), static_cast<int>(p->GetY()), p->GetItemType()});
        return out;
    };
    // The first set: rows 1 to 5 from height 700 up, 400 apart.
    std::vector<Laid> first = laid();
    ASSERT_EQ(first.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(first[r].lane, r);
        EXPECT_EQ(first[r].y, 700 + 400 * r);
        EXPECT_EQ(first[r].type, FLYGamePlatform::kAlphaBonus);
    }
    m_mgr->CreatePlatformSet(0);
    std::vector<Laid> all = laid();
    // Five objects from the first set, two from row 7, one from row 6 and one each from rows 1, 2
    // and 3 make 11. The heights run on without a gap: the sixth row laid is at 700 + 400 * 5 =
    // 2700, the tenth at 700 + 400 * 9 = 4300.
    ASSERT_EQ(all.size(), 5u + 2 + 1 + 3);
    // Rows 6 and 7 (their obstacles; row 7's alpha in lane 1), then rows 1, 2, 3 again.
    EXPECT_EQ(all[5].y, 2700);
    EXPECT_EQ(all[5].type, FLYGamePlatform::kObstacle);
    EXPECT_EQ(all[6].y, 3100);
    EXPECT_EQ(all[7].y, 3100);
    EXPECT_EQ(all[8].y, 3500);
    EXPECT_EQ(all[8].lane, 0);
    EXPECT_EQ(all[9].lane, 1);
    EXPECT_EQ(all[10].lane, 2);
    EXPECT_EQ(all[10].y, 4300);
    EXPECT_EQ(m_mgr->getNotes(0)[0].m_cursor, 3) << "the note is under way: the next set goes on from row 4";
}

TEST_F(FlySets, DrawsAvoidTheLastTwoNotesExceptTheFourth) {
    ASSERT_TRUE(enter(false));
    // Entering the scene may already have drawn random numbers, so the seed is set again to make
    // the 60 draws repeatable from here.
    eng::Random::srand48(11);
    int repeats = 0;
    for (int i = 0; i < 60; ++i) {
        // The history has to be read before the draw, which may replace it.
        const int before0 = m_mgr->getRecent(1, 0), before1 = m_mgr->getRecent(1, 1);
        const int r = m_mgr->CreateNewNoteIndex(3, 1);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        const bool kept = m_mgr->getRecent(1, 0) == before0 && m_mgr->getRecent(1, 1) == before1;
        if (r == before0 || r == before1) {
            // Only the fourth draw may repeat a recent note, and it leaves the history alone.
            EXPECT_TRUE(kept) << i;
            ++repeats;
        } else if (!kept) {
            // A fresh note pushes the older entry out: with a history of 0 and 1, drawing 2 leaves
            // 1 and 2.
            EXPECT_EQ(m_mgr->getRecent(1, 0), before1) << i;
            EXPECT_EQ(m_mgr->getRecent(1, 1), r) << i;
        }
        // The two entries stay different because a note that equals either of them is not written
        // to the history.
        EXPECT_NE(m_mgr->getRecent(1, 0), m_mgr->getRecent(1, 1)) << i;
    }
    EXPECT_GT(repeats, 0) << "with three notes the fourth draw repeats now and then";
}

TEST_F(FlySets, ASetWithoutPatternsKeepsTheRoundFromStarting) {
    // Three good sets are not enough: only set 4 is missing here, and the scene's create still
    // returns null. The empty file below is the extreme of the same rule.
    openNotes("1.\n01,4,0,0,0,0\n2.\n01,4,0,0,0,0\n3.\n01,4,0,0,0,0\n");
    EXPECT_EQ(FLYGameScene::create(), nullptr);
    openNotes("");
    EXPECT_EQ(FLYGameScene::create(), nullptr);
}

} // namespace
} // namespace flytest

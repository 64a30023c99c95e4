// The memory game's sequence table: the byte-by-byte reader on hand-made files (mirrors,
// markers it ignores, cells across lines, a short last record, no record at all) and the deal
// (the index grows before use, the level's group, the nearest group with sequences).
#include "MemoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace memorytest;

namespace {

void parse(cSEQNoteMaker& t, const std::string& text) {
    t.parse(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Box 0 "01", box 5 "02", box 10 "11", box 15 "03", all others "00".
const char* const kExample = "2\r\n01,00,00,00,00,02,00,00,00,00,11,00,00,00,00,03\r\n";

std::vector<int> listSizes(const cSEQNoteMaker& t) {
    std::vector<int> sizes;
    for (int g = 0; g < cSEQNoteMaker::kGroups; ++g) sizes.push_back(static_cast<int>(t.group(g).size()));
    sizes.push_back(static_cast<int>(t.special().size()));
    return sizes;
}

} // namespace

TEST(NoteTable, ARecordAndItsMirrorComeOutOfTheTwoDigitCells) {
    cSEQNoteMaker t;
    parse(t, kExample);
    ASSERT_EQ(t.group(1).size(), 2u);
    EXPECT_EQ(t.getTopGroup(), 1);
    const sSEQNote& a = t.group(1)[0];
    const sSEQNote& m = t.group(1)[1];
    EXPECT_EQ(a.noteCount, 3);
    EXPECT_EQ(m.noteCount, 3);
    struct Box {
        int box, step, kind;
    };
    for (const Box& b : {Box{0, 1, 0}, Box{5, 2, 0}, Box{10, 1, 1}, Box{15, 3, 0}, Box{3, 0, 0}}) {
        SCOPED_TRACE(b.box);
        EXPECT_EQ(a.order[b.box], b.step);
        EXPECT_EQ(a.kind[b.box], b.kind);
        EXPECT_EQ(m.order[15 - b.box], b.step) << "the mirror is the board turned by half a turn";
        EXPECT_EQ(m.kind[15 - b.box], b.kind);
    }

    // Step 1 hands out box 0 (a note), then box 10 (a dog), then nothing until the marks clear.
    sSEQNote n = a;
    int kind = -1;
    EXPECT_EQ(n.GetNote(1, kind), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(n.GetNote(1, kind), 10);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(n.GetNote(1, kind), -1);
    n.Reset();
    EXPECT_EQ(n.GetNote(1, kind), 0);
}

TEST(NoteTable, TheReaderPassesOverWhatIsNoRecord) {
    const std::string cells = "01,00,00,00,00,02,00,00,00,00,11,00,00,00,00,03\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> sizes;   // groups 1..6, then the specials
        int topGroup;
    };
    const std::vector<Case> cases = {
        {"words after the marker", "3 three notes, 2 at once\r\n" + cells, {0, 0, 2, 0, 0, 0, 0}, 2},
        {"a marker line of 0 is ignored, cells and all", "0" + cells + "1\r\n" + cells, {2, 0, 0, 0, 0, 0, 0}, 0},
        {"markers 7 to 9 name no group: their records are dropped",
         "7\r\n" + cells + "9\r\n" + cells + "1\r\n" + cells, {2, 0, 0, 0, 0, 0, 0}, 0},
        {"s and S open specials", "s\r\n" + cells + "S\r\n" + cells, {0, 0, 0, 0, 0, 0, 4}, 0},
        {"cells across lines, LF alone ends nothing",
         "6\n\r\n01,00,00,00\n00,02,00,00\r\n00,00,11,00\r\n00,00,00,03\r\n", {0, 0, 0, 0, 0, 2, 0}, 5},
        {"a short last record is left out", "1\r\n" + cells + "2\r\n01,02,03\r\n", {2, 0, 0, 0, 0, 0, 0}, 1},
        {"a kind digit at the very end makes no cell", "1\r\n01,00,00,00,00,02,00,00,00,00,11,00,00,00,00,0",
         {0, 0, 0, 0, 0, 0, 0}, 0},
        {"no record at all", "just words, no marker\r\n", {0, 0, 0, 0, 0, 0, 0}, 0},
        {"nothing", "", {0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cSEQNoteMaker t;
        parse(t, c.text);
        EXPECT_EQ(listSizes(t), c.sizes);
        EXPECT_EQ(t.getTopGroup(), c.topGroup);
    }

    // Cells read the byte after the kind digit as the step, whatever it is.
    cSEQNoteMaker t;
    parse(t, "1\r\n0,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00\r\n");
    ASSERT_EQ(t.group(0).size(), 2u);
    EXPECT_EQ(t.group(0)[0].order[0], ',' - '0');
    EXPECT_EQ(t.group(0)[0].noteCount, 0);
}

TEST(NoteTable, AMissingFileLeavesEveryListEmptyAndDealsNothing) {
    cSEQNoteMaker t;
    t.loadFromBytes(nullptr, 0);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.Get(0), nullptr);
    EXPECT_EQ(t.GetSpecialPattern(), nullptr);
}

TEST(NoteTable, TheDealGrowsTheIndexBeforeUseAndFallsBackToTheNearestGroup) {
    // Three records of group 1 are six sequences, each told apart by the box of its one note.
    std::string text;
    for (int box : {1, 2, 3}) {
        sSEQNote n;
        n.order[box] = 1;
        n.noteCount = 1;
        text += record("1", n);
    }
    text += record("4", noteOf({{7, 1, 0}}));
    cSEQNoteMaker t;
    parse(t, text);
    const std::vector<sSEQNote>& g0 = t.group(0);
    ASSERT_EQ(g0.size(), 6u);
    for (int expected : {1, 2, 3, 4, 5, 0, 1}) EXPECT_EQ(t.Get(0), &g0[expected]);
    EXPECT_EQ(t.Get(-2), &g0[2]) << "a level below 0 deals from group 1";

    const std::vector<sSEQNote>& g3 = t.group(3);
    ASSERT_EQ(g3.size(), 2u);
    EXPECT_EQ(t.getTopGroup(), 3);
    EXPECT_EQ(t.Get(9), &g3[1]) << "a level past the top group deals from the top group";
    EXPECT_EQ(t.Get(3), &g3[0]);
    // Groups 2 and 3 are empty: the nearest group with sequences stands in, the lower one on a tie.
    EXPECT_EQ(t.Get(2), &g3[1]);
    EXPECT_EQ(t.Get(1), &g0[3]);
    EXPECT_EQ(t.GetSpecialPattern(), nullptr) << "no specials in this file";

    // The shuffle keeps every sequence: a load deals the same six in another order.
    cSEQNoteMaker shuffled;
    shuffled.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    int seen = 0;
    for (int i = 0; i < 6; ++i) {
        const sSEQNote* n = shuffled.Get(0);
        for (int b = 0; b < 16; ++b) seen |= n->order[b] ? 1 << b : 0;
    }
    EXPECT_EQ(seen, (1 << 1) | (1 << 2) | (1 << 3) | (1 << 12) | (1 << 13) | (1 << 14));
}

TEST(NoteTable, TheShippedTableFillsEveryGroupAndTheSpecials) {
    // The pack writes CR LF; the source may keep LF.
    std::string text = readSource("data/gamedata/common/seqmemory.csv");
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cSEQNoteMaker t;
    parse(t, crlf);
    EXPECT_EQ(t.getTopGroup(), 5);
    for (int g = 0; g < cSEQNoteMaker::kGroups; ++g) {
        SCOPED_TRACE(g);
        EXPECT_GE(t.group(g).size(), 6u);
        EXPECT_LE(t.group(g).size(), 10u);
        for (const sSEQNote& n : t.group(g)) EXPECT_GT(n.noteCount, 0);
    }
    EXPECT_GE(t.special().size(), 6u);
    for (const sSEQNote& n : t.special()) EXPECT_GT(n.noteCount, 0);
}

// The note file's byte scanner and the tuning record it fills: tuning lines, set lines and
// floor lines exactly as the file format reads them, the balance override of the fever lines,
// and the lines it must refuse whole (cut short, bad values, no set).
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPNote.h"
#include "tests/support/GameArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The reader gets a pointer and a length, so the text's size is the only limit on what it may
// read. Each call fills a new record, so assigning the result to an existing one leaves no value
// or error of the previous text behind.
JPNoteFile parse(const std::string& text) {
    JPNoteFile f;
    JPNoteReader::parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), f);
    return f;
}

// A complete playable file around the lines a case adds.
std::string playable(const std::string& extra = "") {
    return "A,100\nB,565\nC,120\nD,640\nE,140\nF,710\nG,160\nH,770\nI,150\nJ,5\nK,020,012\n"
           "L,080\nM,1400\nN,085\nO,1500\nP,090\nQ,1600\nR,095\nS,1700\nT,2,3,4\nU,10,05,05,10\n" +
           extra + "1.\n01,0,2,0,0\n2.\n01,2,0,0,0\n3.\n01,0,0,2,0\n4.\n01,0,0,0,2\n";
}

// A floor line's index is one more than its place in dans: the last line, 01, lands in dans[0],
// and the first, 03, in dans[2]. The index of that first line also gives the pattern its max of 3.
TEST(JumperNoteFile, TheWorkedPatternBlockFillsItsFloorsFromTheTopDown) {
    const JPNoteFile f = parse("1.\n03,0,2,0,1\n02,1,0,3,0\n01,0,0,2,0\n");
    ASSERT_EQ(f.sets[0].size(), 1u);
    const JPNote& n = f.sets[0][0];
    EXPECT_EQ(n.max, 3);
    EXPECT_EQ(n.loadedCount, 0);
    const int floors[3][4] = {{0, 0, 2, 0}, {1, 0, 3, 0}, {0, 2, 0, 1}};
    for (int d = 0; d < 3; ++d)
        for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(n.dans[d].value[lane], floors[d][lane]) << d << "," << lane;
    EXPECT_TRUE(f.errors.empty());
}

TEST(JumperNoteFile, EveryTuningLetterReachesItsTarget) {
    const JPNoteFile f = parse(playable());
    const int values[18] = {100, 565, 120, 640, 140, 710, 160, 770, 20, 12, 80, 85, 90, 95, 1400, 1500, 1600, 1700};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(f.values[i], values[i]) << "value " << i;
    EXPECT_EQ(f.danHeight, 150);
    EXPECT_EQ(f.danCount, 5);
    EXPECT_EQ(f.feverMag[0], 2);
    EXPECT_EQ(f.feverMag[2], 4);
    EXPECT_TRUE(f.isPlayable());

    JPCash cash;
    // The file record keeps whole hundredths, and the getters of the tuning record divide them:
    // K's 020 is 20 here and 0.20 from GetValue(8). The upgrade switches the lane time from value
    // 8 to value 9.
    f.applyTo(cash);
    EXPECT_FLOAT_EQ(cash.GetValue(8), 0.20f);
    EXPECT_FLOAT_EQ(cash.GetValue(9), 0.12f);
    EXPECT_FLOAT_EQ(cash.GetXSpeed(), 0.20f);
    cash.SetUpgradeXSpeed(1);
    EXPECT_FLOAT_EQ(cash.GetXSpeed(), 0.12f);
    const int thresholds[4] = {10, 15, 20, 30};   // U,10,05,05,10 as running sums
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cash.GetMaxFever(i), thresholds[i]);
}

TEST(JumperNoteFile, KGivesBothLaneTimesAndALetterCountsOnlyAtALineStart) {
    JPNoteFile f = parse("K,150,080\n");
    EXPECT_EQ(f.values[8], 150);
    EXPECT_EQ(f.values[9], 80);
    f = parse("x K,150,080\n");
    EXPECT_FALSE(f.hasValue[8]) << "a letter not at the start of a line has no effect";
    // No newline follows, yet the line counts, because its three digits are all there when the
    // buffer ends.
    f = parse("A,123");
    EXPECT_EQ(f.values[0], 123) << "the first line of the file is read too";
}

// After floor 01, the second 02 opens a new pattern instead of writing over floor 2 of the first.
// With 01 not yet read, a 03 after an opening 02 is refused instead, as a case of the next tests
// shows.
TEST(JumperNoteFile, APatternTakesItsSizeFromItsFirstFloorAndTheNextOpensANewOne) {
    const JPNoteFile f = parse("2.\n05,1,0,0,0\n04,0,1,0,0\n03,0,0,1,0\n02,0,0,0,1\n01,2,0,0,0\n02,3,0,0,0\n01,0,3,0,0\n");
    ASSERT_EQ(f.sets[1].size(), 2u);
    EXPECT_EQ(f.sets[1][0].max, 5);
    EXPECT_EQ(f.sets[1][0].dans[4].value[0], 1);
    EXPECT_EQ(f.sets[1][0].dans[0].value[0], 2);
    EXPECT_EQ(f.sets[1][1].max, 2);
    EXPECT_EQ(f.sets[1][1].dans[1].value[0], 3);
}

// Floor indices are two digits wide, so this line doesn't even open a pattern and the set stays
// empty.
TEST(JumperNoteFile, AOneDigitIndexIsNoFloorLine) {
    const JPNoteFile f = parse("1.\n5,1,0,0,0\n");
    EXPECT_TRUE(f.sets[0].empty());
}

// Lines the reader cannot take whole store nothing; the rest of the file is still read.
TEST(JumperNoteFile, BrokenLinesAreRefusedWholeAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* what;
    } cases[] = {
        {"1.\n02,0,0,0,0\n01,0,9,2,0\n", "a lane value outside 0 to 3"},
        {"1.\n02,0,0,0,0\n03,1,1,1,1\n", "a floor index beyond the pattern"},
        {"01,1,1,1,1\n1.\n", "a floor before any set line"},
        {"1.\n00,1,1,1,1\n", "floor 00"},
    };
    // The good B line after each broken one shows that the reader finds the next line start again
    // after an error.
    for (const Case& c : cases) {
        const JPNoteFile f = parse(std::string(c.text) + "B,565\n");
        EXPECT_FALSE(f.errors.empty()) << c.what;
        for (const auto& set : f.sets)
            for (const JPNote& n : set)
                for (const JPNoteDan& d : n.dans)
                    for (int v : d.value) EXPECT_NE(v, 9) << c.what;
        EXPECT_EQ(f.values[1], 565) << c.what << ": the next line is still read";
    }
    // The 2 after the bad 9 is a valid lane value, so a reader that stored lanes one by one,
    // skipping only bad ones, would leave it in value[2].
    const JPNoteFile bad = parse("1.\n02,0,0,0,0\n01,0,9,2,0\n");
    ASSERT_EQ(bad.sets[0].size(), 1u);
    EXPECT_EQ(bad.sets[0][0].dans[0].value[2], 0) << "nothing of the bad line is stored";
}

TEST(JumperNoteFile, ALineCutShortAtTheEndOfTheBufferStoresNothing) {
    // The buffer ends inside the line and has no terminating zero: the bytes after it in
    // memory must not be read, so they are made digits that would show if they were.
    const std::string whole = "1.\n02,1,1,1,1\n01,2,2,2,2";
    std::vector<unsigned char> buffer(whole.begin(), whole.end());
    buffer.resize(buffer.size() + 16, '1');
    // The cuts run from 16 to 23 of the 24 bytes, from a bare "01" to a line lacking only its last
    // digit. Floor 02 is complete each time, so the pattern exists; floor 01 must stay 0 even when
    // its first lane was already readable.
    for (size_t cut = whole.size() - 8; cut < whole.size(); ++cut) {
        JPNoteFile f;
        JPNoteReader::parse(buffer.data(), cut, f);
        ASSERT_EQ(f.sets[0].size(), 1u);
        EXPECT_EQ(f.sets[0][0].dans[0].value[0], 0) << "cut at " << cut;
        EXPECT_FALSE(f.errors.empty());
    }
    // Only four bytes are passed. A reader running past them would take the nines and store 1499
    // for M, which is value 14.
    std::vector<unsigned char> tuning = {'M', ',', '1', '4'};
    tuning.resize(tuning.size() + 8, '9');
    JPNoteFile f;
    JPNoteReader::parse(tuning.data(), 4, f);
    EXPECT_FALSE(f.hasValue[14]);
    f = parse("A,1x0\nB,565\n");
    EXPECT_FALSE(f.hasValue[0]) << "a non-digit spoils the line";
    EXPECT_EQ(f.values[1], 565) << "and the next line is still seen";
}

TEST(JumperNoteFile, ARoundNeedsEverySetAndPositiveSpacingTimesAndScales) {
    struct Case {
        std::string from, to;
        const char* gap;
    } cases[] = {
        {"4.\n01,0,0,0,2\n", "", "set 4 empty"},
        {"I,150", "I,000", "no floor spacing"},
        {"J,5", "J,0", "no floors per set"},
        {"K,020,012", "K,000,012", "no lane time"},
        {"K,020,012", "K,020,000", "no upgraded lane time"},
        {"C,120", "C,000", "a bounce without gravity"},
        {"R,095", "R,000", "a super jump without gravity"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy of the playable text, so its one gap alone must make
        // the file unplayable. The search must succeed first, or the case would test an unchanged
        // file.
        std::string text = playable();
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.gap;
        text.replace(at, c.from.size(), c.to);
        std::string why;
        EXPECT_FALSE(parse(text).isPlayable(&why)) << c.gap;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(parse("").isPlayable());
}

TEST(JumperNoteFile, TheShippedFileIsPlayableWithCleanLines) {
    const std::string text = eng::test::readSource("data/gamedata/common/jump_note.csv");
    const JPNoteFile f = parse(text);
    std::string why;
    EXPECT_TRUE(f.isPlayable(&why)) << why;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    // The loop starts at 1, so the first set is exempt and may hold a single pattern.
    for (int s = 1; s < JP_NOTE_SETS; ++s) EXPECT_GE(f.sets[s].size(), 2u) << "set " << s + 1 << " has patterns to choose";
    for (const auto& set : f.sets)
        for (const JPNote& n : set) EXPECT_EQ(static_cast<int>(n.dans.size()), n.max);
}

TEST(JumperCash, FeverPhaseGaugeAndMaximumFromTheThresholds) {
    JPCash cash;
    // The steps are added up to thresholds of 10, 20, 30 and 40.
    const int steps[4] = {10, 10, 10, 10};
    cash.SetFeverSteps(steps);
    EXPECT_EQ(cash.GetFeverPhase(9), 0);
    EXPECT_EQ(cash.GetFeverPhase(10), 1) << "the phase rises on the rescue that reaches a threshold";
    EXPECT_EQ(cash.GetFeverPhase(29), 2);
    EXPECT_EQ(cash.GetFeverPhase(30), 3);
    EXPECT_EQ(cash.GetFeverPhase(99), 3);
    // The gauge turns over one rescue later than the phase: at 10 the phase is already 1 while the
    // gauge still shows a full 10, and at 11 it shows 11 - 10 = 1.
    EXPECT_EQ(cash.GetFeverGage(10), 10);
    EXPECT_EQ(cash.GetFeverGage(11), 1);
    EXPECT_EQ(cash.GetFeverGage(30), 10);
    EXPECT_EQ(cash.GetFeverGage(35), 30) << "above t2 the gauge is t2 itself";
    for (int p = 0; p < 4; ++p) EXPECT_EQ(cash.GetMaxFeverCount(p), 10);
    EXPECT_EQ(cash.GetFeverMag(1), 1) << "multipliers are 1 until the file sets them";
    cash.nValue_[3] = 150;
    EXPECT_FLOAT_EQ(cash.GetValue(3), 1.5f);
    EXPECT_FLOAT_EQ(cash.GetValue(4), 0.0f);
}

} // namespace

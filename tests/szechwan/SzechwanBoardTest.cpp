// Pattern checks at load, boards made from fixed patterns and seeds, and the tile pool.
#include "tests/szechwan/SzechwanFixture.h"

#include <algorithm>
#include <climits>
#include <map>

using namespace szechwantest;

namespace {
// Entries are joined as raw JSON text, so a case can also pass something that is not a pattern at
// all, such as [1,2]. An empty list gives a file whose SZECHWAN array is empty.
std::string patternFile(const std::vector<std::string>& patterns) {
    std::string text = "{\"SZECHWAN\":[";
    for (size_t i = 0; i < patterns.size(); ++i) text += (i ? "," : "") + patterns[i];
    return text + "]}";
}
// Nothing is checked here: the set number, overlap, jam range and cells are written as given, so
// that refusing a bad value is left to the loader under test.
std::string pattern(int set, const std::vector<int>& cells, int overlap = 0, int jamMin = 0, int jamMax = 0) {
    std::string text = "{\"Pattern_Name\":" + std::to_string(set) + ",\"Overlap\":" + std::to_string(overlap) +
                       ",\"JamMinValue\":" + std::to_string(jamMin) + ",\"JamMaxValue\":" + std::to_string(jamMax) + ",\"Pattern\":[";
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + std::to_string(cells[i]);
    return text + "]}";
}
// A 5 x 5 pattern: a free top row, the rest the given value.
std::vector<int> topFree(int rest = 90) {
    // With the default value this leaves 25 - 5 = 20 cells of 90, an even number, so they can all
    // be paired.
    std::vector<int> cells(25, rest);
    std::fill(cells.begin(), cells.begin() + 5, 99);
    return cells;
}
} // namespace

// Each entry is loaded as the only pattern of set 0 beside a good one for set 1, so a refusal
// shows as set 0 borrowing from set 1.
TEST(SzechwanPatterns, PatternsThatCannotMakeABoardAreDroppedAndAnEmptySetTakesAnother) {
    eng::setLogToStderr(false);
    std::vector<int> odd = topFree();
    odd[24] = 99;   // 19 normal cells
    // Cells 5 (row 1, column 0) and 12 (row 2, column 2) hold 91. The 18 cells of 90 left are
    // still even in number, so the distance between the two 91s is what decides this case.
    std::vector<int> lone91 = topFree();
    lone91[12] = 91;
    lone91[13] = 90;
    lone91[5] = 91;   // 5 and 12 are not neighbours
    // 24 cells of 90 pair up evenly, which leaves the single free cell as the reason to drop the
    // pattern.
    std::vector<int> oneFree(25, 90);
    oneFree[0] = 99;
    // Cells 12 (row 2, column 2) and 18 (row 3, column 3) touch at a corner, and that is enough
    // for a pair.
    std::vector<int> pair91 = topFree();
    pair91[12] = 91, pair91[18] = 91;   // diagonal neighbours pair
    struct Case {
        const char* name;
        std::string entry;
        bool kept;
    } cases[] = {
        {"a good pattern", pattern(0, topFree(), 0, 0, 2), true},
        {"diagonal 91 neighbours", pattern(0, pair91), true},
        {"too few cells", pattern(0, std::vector<int>(20, 90)), false},
        {"an odd number of 90s", pattern(0, odd), false},
        {"a lone 91", pattern(0, lone91), false},
        {"a single free cell", pattern(0, oneFree), false},
        {"more jams than free cells", pattern(0, topFree(), 0, 0, 6), false},
        {"min jams above max", pattern(0, topFree(), 0, 3, 2), false},
        {"no tiles", pattern(0, std::vector<int>(25, 99)), false},
        {"an unknown cell value", pattern(0, [] { auto c = topFree(); c[10] = 77; return c; }()), false},
        {"the least int in a cell", pattern(0, [] { auto c = topFree(); c[10] = INT_MIN; return c; }()), false},
        {"the greatest int in a cell", pattern(0, [] { auto c = topFree(); c[10] = INT_MAX; return c; }()), false},
        // 2^32 + 90: an int read would wrap it to a 90 cell and keep the pattern.
        {"a cell past the int range", [] {
             // The cells are a vector of int, which cannot hold this value, so 12345 marks the
             // place in cell 10 and is swapped for the large number in the finished text.
             std::string text = pattern(0, [] { auto c = topFree(); c[10] = 12345; return c; }());
             return text.replace(text.find("12345"), 5, "4294967386");
         }(), false},
        {"the extreme ints as jam counts", pattern(0, topFree(), 0, INT_MIN, INT_MAX), false},
        {"the least int as overlap", pattern(0, topFree(), INT_MIN), false},
        {"a string field", "{\"Pattern_Name\":0,\"Overlap\":\"1\",\"JamMinValue\":0,\"JamMaxValue\":0,\"Pattern\":[]}", false},
        {"not an object", "[1,2]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSzechwanNodeMaker maker;
        // Set 1 gets a marked pattern so a borrowed set can be told from a kept one.
        const std::string text = patternFile({c.entry, pattern(1, topFree(), 3)});
        maker.LoadFromText(text.data(), text.size());
        // Stops the case here if set 0 is empty, since the next check reads its pattern 0.
        ASSERT_GE(maker.GetSetSize(0), 1);
        // The kept entries have overlap 0 and the one for set 1 has overlap 3, so reading 3 from
        // set 0 means its pattern was borrowed.
        EXPECT_EQ(maker.GetSetOverlapCnt(0, 0) == 3, !c.kept) << "a dropped pattern's set takes set 1's";
        // The sets the text never mentions are checked too: whatever they were filled with must
        // fit their own board size. An empty string from checkPattern means no objection.
        for (int set = 0; set < cSzechwanNodeMaker::kSetCount; ++set) {
            const int n = cSzechwanNodeMaker::boardSizeOf(set);
            for (int i = 0; i < maker.GetSetSize(set); ++i)
                EXPECT_EQ(cSzechwanNodeMaker::checkPattern(maker.GetNodeset(set, i), n), "") << "set " << set;
        }
    }
}

TEST(SzechwanPatterns, AMissingOrMalformedFileGivesPlayableBuiltInPatterns) {
    eng::setLogToStderr(false);
    // The last text is well-formed JSON whose only entry is for set 8. It must end in the same
    // built-in patterns as no data at all.
    for (const std::string& text : {std::string(""), std::string("{not json"), std::string("{\"SZECHWAN\":5}"),
                                   patternFile({pattern(8, topFree())})}) {
        SCOPED_TRACE(text);
        cSzechwanNodeMaker maker;
        maker.LoadFromText(text.data(), text.size());
        for (int set = 0; set < cSzechwanNodeMaker::kSetCount; ++set) {
            // One pattern per set is what the built-in data gives, and the assertion must hold
            // before pattern 0 is read.
            ASSERT_EQ(maker.GetSetSize(set), 1);
            const sSzechwanNodeSet p = maker.GetNodeset(set, 0);
            EXPECT_EQ(cSzechwanNodeMaker::checkPattern(p, cSzechwanNodeMaker::boardSizeOf(set)), "");
            // A board without a single tile could pass as a pattern in shape but would leave
            // nothing to play.
            EXPECT_GT(p.totalBlock, 0);
        }
        EXPECT_TRUE(maker.usesBuiltIn());
    }
}

// The item screen's check: a file is usable only when every board size gets a pattern of the
// file's own, so a paid round never falls back to the built-in boards.
TEST(SzechwanPatterns, TheDataCheckRefusesAFileThatWouldFallBackToBuiltInPatterns) {
    eng::setLogToStderr(false);
    // With the top row freed, these hold 36 - 6 = 30 and 49 - 7 = 42 tiles, both even, so they are
    // good patterns for the 6 x 6 and 7 x 7 boards.
    std::vector<int> six(36, 90), seven(49, 90);
    std::fill(six.begin(), six.begin() + 6, 99);
    std::fill(seven.begin(), seven.begin() + 7, 99);
    const std::string packaged = readSource("data/gamedata/common/szechwan_pattern.json");
    // One good pattern per board size is enough, whichever set of that size carries it: sets 0, 3
    // and 7 pass together. The case with the extreme jam counts loses its only 5 x 5 pattern that
    // way, and its two good larger ones do not make up for it.
    const std::pair<std::string, bool> cases[] = {
        {packaged, true},
        {patternFile({pattern(0, topFree()), pattern(3, six), pattern(7, seven)}), true},
        {patternFile({pattern(0, topFree()), pattern(3, six)}), false},   // no 7 x 7 board
        {patternFile({pattern(1, topFree()), pattern(6, seven)}), false}, // no 6 x 6 board
        {patternFile({pattern(0, topFree(), 0, INT_MIN, INT_MAX), pattern(3, six), pattern(7, seven)}), false},
        {patternFile({}), false},
        {"{\"SZECHWAN\":5}", false},
        {"{\"other\":[1]}", false},
        {"[1]", false},
        {"{not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The check and the loader get the same text and must agree: usable exactly when loading
        // does not end in the built-in patterns. If they drifted apart, a round could pass the
        // check and still start on a built-in board.
        EXPECT_EQ(cSzechwanNodeMaker::isUsable(reinterpret_cast<const unsigned char*>(c.first.data()), c.first.size()),
                  c.second)
            << c.first.substr(0, 80);
        cSzechwanNodeMaker maker;
        maker.LoadFromText(c.first.data(), c.first.size());
        EXPECT_EQ(maker.usesBuiltIn(), !c.second) << c.first.substr(0, 80);
    }
    // No data at all is answered with false, not read through the null pointer.
    EXPECT_FALSE(cSzechwanNodeMaker::isUsable(nullptr, 0));
}

TEST(SzechwanPatterns, ThePackagedFileGivesEverySetTwoOrThreeOwnPatterns) {
    eng::setLogToStderr(false);
    const std::string text = readSource("data/gamedata/common/szechwan_pattern.json");
    cSzechwanNodeMaker maker;
    maker.LoadFromText(text.data(), text.size());
    for (int set = 0; set < cSzechwanNodeMaker::kSetCount; ++set) {
        // At least two patterns also rules out the built-in data, which has one per set.
        EXPECT_GE(maker.GetSetSize(set), 2) << set;
        EXPECT_LE(maker.GetSetSize(set), 3) << set;
    }
}

TEST_F(SzechwanTest, BoardsFollowTheFeverLevelAndTheBombPairTakesTheFirstPair) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getBoardSize(), 5);
    EXPECT_FLOAT_EQ(cSzechwanLayer::GetObjScale(), 1.38f);
    // Cell 0 is the top left and cell 24 the bottom right, four steps away on each axis. A step is
    // (393.38 - 68.02) / 4 = 81.34 across and (572.08 - 197.08) / 4 = 93.75 down, with y shrinking
    // towards the lower rows.
    EXPECT_FLOAT_EQ(game->GetX(0), 68.02f);
    EXPECT_FLOAT_EQ(game->GetY(0), 572.08f);
    EXPECT_FLOAT_EQ(game->GetX(24), 393.38f);
    EXPECT_FLOAT_EQ(game->GetY(24), 197.08f);

    // Only 90 cells with overlap 2: pairs 1 and 2 share a picture, then 3 and 4; the bomb first.
    const std::vector<int> cells = topFree();
    // The 6 x 6 pattern has no free cell, so all 36 cells are tiles. The 7 x 7 one frees its top
    // row and asks for 2 to 4 jams; its expected count stays 49 - 7 = 42, because jams are not
    // counted as remaining tiles.
    const std::string text = patternFile({pattern(0, cells, 2), pattern(2, std::vector<int>(36, 90), 0),
                                          pattern(6, [] { std::vector<int> c(49, 90); c[0] = c[1] = c[2] = 99; c[3] = 99; c[4] = c[5] = 99; c[6] = 99; return c; }(), 0, 2, 4)});
    game->getNodeMaker().LoadFromText(text.data(), text.size());
    struct Case {
        int fever;
        bool bomb;
        int size;
        int remain;
    } cases[] = {{0, false, 5, 20}, {0, true, 5, 20}, {1, false, 6, 36}, {2, false, 6, 36}, {3, false, 7, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fever * 10 + c.bomb);
        // The level is set before the map is made, as the size of the new board follows from it.
        game->SetFeverState(c.fever, false);
        // The old board back to the pool, as a new stage does.
        game->MoveAllBlock_ToShapeForRestore();
        // The callback takes its index packed into the data pointer, and going through intptr_t
        // matches the pointer's width. The index is the stage count modulo 2, the same one
        // MakeGameMap gets below.
        game->ReturnRestoreAndRemoveChild(nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(game->getStageCount() % 2)));
        const_cast<cSzechwanLayer::sMakeMapData&>(game->getMakeMapData()).Clear();
        // Set after Clear, so that this request is what the next map is made from: 2 for a bomb
        // pair, 0 for none.
        const_cast<cSzechwanLayer::sMakeMapData&>(game->getMakeMapData()).bonusBlock = c.bomb ? 2 : 0;
        game->MakeGameMap(game->getStageCount() % 2);
        EXPECT_EQ(game->getBoardSize(), c.size);
        EXPECT_EQ(game->getRemainBlock(), c.remain);
        std::map<int, int> kinds;
        int jams = 0;
        for (int i = 0; i < c.size * c.size; ++i) {
            // Free cells and jams must have a tile object as well, since the kind of every cell is
            // read through it.
            ASSERT_NE(game->getCell(i), nullptr);
            ++kinds[game->getCell(i)->GetType()];
            jams += game->getCell(i)->GetType() == J;
        }
        // The count is asked first because operator[] would add an entry for a kind the board does
        // not have.
        EXPECT_EQ(kinds.count(B) ? kinds[B] : 0, c.bomb ? 2 : 0);
        for (auto [kind, count] : kinds) {
            if (szechwanIsBreakKind(kind)) {
                // Tiles leave the board in pairs, so an odd count of a breakable kind would leave
                // one that can never be matched.
                EXPECT_EQ(count % 2, 0) << "kind " << kind;
            }
        }
        if (c.fever == 0 && !c.bomb) {
            // Board order before the shuffle: cells 5-8 one picture, 9-12 another, 13-14 a third...
            EXPECT_EQ(game->getCell(5)->GetType(), game->getCell(8)->GetType());
            EXPECT_EQ(game->getCell(9)->GetType(), game->getCell(12)->GetType());
            // Cell 13 opens the fifth pair: (13 - 5) / 2 = 4 pairs come before it, and at two
            // pairs a picture those used up two pictures.
            EXPECT_NE(game->getCell(13)->GetType(), game->getCell(12)->GetType());
        }
        // Cells 5 and 6 are the first pair in board order. Overlap 2 would give cells 7 and 8 the
        // same kind, so this also shows that the bomb is exempt from it.
        if (c.bomb) {
            EXPECT_EQ(game->getCell(5)->GetType(), B);
            EXPECT_EQ(game->getCell(6)->GetType(), B);
            EXPECT_NE(game->getCell(7)->GetType(), B) << "a bomb pair is never repeated";
        }
        if (c.fever == 3) {
            // Both ends of the pattern's jam range are allowed, so the count is held to bounds and
            // not to one number.
            EXPECT_GE(jams, 2);
            EXPECT_LE(jams, 4);
        }
        // The lists hold cell indexes, so the kind is looked up on the board. An index left over
        // from the previous, smaller board could point at the wrong kind here.
        for (int cell : game->getBreakList()) EXPECT_TRUE(szechwanIsBreakKind(game->getCell(cell)->GetType()));
        for (int cell : game->getNoBreakList()) EXPECT_FALSE(szechwanIsBreakKind(game->getCell(cell)->GetType()));
    }
}

TEST_F(SzechwanTest, TilesHitAQuarterCellBeyondThemselvesAndJamsNeverHit) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    game->layBoard(5, {1, J, E, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12});
    const eng::Point at = game->getCell(0)->getPosition();
    const eng::Size size = game->getCell(0)->getContentSize();
    // The hit area reaches half a tile plus a quarter from the tile's position, 0.5 + 0.25 = 0.75
    // of its size. So 0.74 on both axes is still inside and 0.76 on one axis is already outside.
    EXPECT_TRUE(game->getCell(0)->onContainsPoint(eng::Point(at.x + 0.74f * size.width, at.y - 0.74f * size.height)));
    EXPECT_FALSE(game->getCell(0)->onContainsPoint(eng::Point(at.x + 0.76f * size.width, at.y)));
    // Cells 1 and 2 refuse even a touch exactly on their own position.
    EXPECT_FALSE(game->getCell(1)->onContainsPoint(game->getCell(1)->getPosition()));
    EXPECT_FALSE(game->getCell(2)->onContainsPoint(game->getCell(2)->getPosition()));
    // The pool lends tiles out and takes them back: steady play makes none.
    const int made = game->getBlockPool().createdCount();
    for (int i = 0; i < 3; ++i) game->layBoard(5, {1, J, E, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12});
    EXPECT_EQ(game->getBlockPool().createdCount(), made);
}

// The escape block's kinds and geometry: offsets by board, touch and overlap rectangles with
// their edges, and the red row tests.
#include "tests/escape/EscapeFixture.h"

#include <gtest/gtest.h>

namespace {

using estest::EscapeTest;

// Blocks are built without a board, so each test picks type, position and size freely and passes
// the level to the calls itself.
class EscapeBlock : public EscapeTest {
protected:
    ESBlock* make(int type, const eng::Point& at, const eng::Size& size) {
        ESBlock* b = ESBlock::create();
        // The fixture holds its own reference to each block, as no scene owns them; TearDown gives
        // it back before the engine is taken down.
        b->retain();
        m_made.push_back(b);
        b->SetBlockType(type);
        b->setPosition(at);
        b->setContentSize(size);
        return b;
    }
    void TearDown() override {
        for (ESBlock* b : m_made) b->release();
        EscapeTest::TearDown();
    }
    std::vector<ESBlock*> m_made;
};

TEST_F(EscapeBlock, TouchRectanglesIncludeTheirEdges) {
    // The position is the first cell's centre, not the block's. With the 55 offset the centre is x
    // 128, so the rectangle runs from 18 to 238 across and from 484 to 594 up, both ends included.
    ESBlock* red = make(ESBlock::kRed, eng::Point(73, 539), eng::Size(220, 110));
    EXPECT_TRUE(red->IsTouchIn(eng::Point(18, 539), 0));
    EXPECT_TRUE(red->IsTouchIn(eng::Point(238, 539), 1));
    EXPECT_FALSE(red->IsTouchIn(eng::Point(239, 539), 0));
    EXPECT_TRUE(red->IsTouchIn(eng::Point(100, 594), 0));
    EXPECT_FALSE(red->IsTouchIn(eng::Point(100, 595), 0));
    // The marker of a cell has no offset.
    ESBlock* marker = make(ESBlock::kNone, eng::Point(73, 539), eng::Size(110, 110));
    // Centred on its own position, the marker spans 18 to 128 and 484 to 594, so this point is
    // exactly its lower right corner.
    EXPECT_TRUE(marker->IsTouchIn(eng::Point(128, 484), 0));
    EXPECT_FALSE(marker->IsTouchIn(eng::Point(129, 484), 0));
}

TEST_F(EscapeBlock, OffsetsFollowTheBoardAndTheOverlapTestHasItsOwnColumn) {
    struct Case {
        int type, level;
        bool overlap;
        eng::Point offset;
    };
    // The overlap flag matters for type 4 at level 2, where -45 becomes -41, while at level 0 the
    // same type keeps -55. Type 3 gets the two-cell offset of 55 at level 1, a board that takes no
    // three-cell blocks.
    for (const Case& c : std::vector<Case>{{1, 0, false, {55, 0}}, {2, 2, false, {45, 0}}, {3, 1, false, {55, 0}},
                                           {3, 3, true, {85, 0}}, {4, 0, true, {0, -55}}, {4, 2, false, {0, -45}},
                                           {4, 2, true, {0, -41}}, {5, 3, false, {0, -85}}, {6, 2, false, {0, 0}},
                                           {0, 0, false, {0, 0}}})
        EXPECT_EQ(ESBlock::offset(c.type, c.level, c.overlap), c.offset) << c.type << " at " << c.level;
}

TEST_F(EscapeBlock, BlocksThatOnlyTouchDoNotOverlap) {
    const eng::Size wide(220, 110);
    // Spans x 18 to 238. A candidate at 293 is centred at 348 and starts at 238, which only
    // touches; at 292 it starts at 237 and overlaps by one.
    ESBlock* left = make(ESBlock::kWide2, eng::Point(73, 319), wide);
    // A block whose first cell is right of the other's last cell.
    EXPECT_FALSE(left->IsTouchInType(eng::Point(293, 319), ESBlock::kWide2, wide, 0));
    EXPECT_TRUE(left->IsTouchInType(eng::Point(292, 319), ESBlock::kWide2, wide, 0));
    // On 5 x 5 a vertical two-cell block overlaps 41 below its first cell, touches 45 below.
    ESBlock* post = make(ESBlock::kTall2, eng::Point(240, 459), eng::Size(84, 170));
    // The touch rectangle uses the 45 offset: centre 414, half height 85, bottom edge 329, still
    // inside.
    EXPECT_TRUE(post->IsTouchIn(eng::Point(240, 459 - 45 - 85), 2));
    EXPECT_FALSE(post->IsTouchIn(eng::Point(240, 459 - 45 - 86), 2));
    const eng::Size one(87, 87);
    // Candidate one-cell block centred below: own bottom at 459 - 41 - 85 = 333.
    EXPECT_TRUE(post->IsTouchInType(eng::Point(240, 333 - 43), ESBlock::kSingle, one, 2));
    EXPECT_FALSE(post->IsTouchInType(eng::Point(240, 333 - 44), ESBlock::kSingle, one, 2));
    // An unknown type answers true.
    ESBlock* none = make(ESBlock::kNone, eng::Point(0, 0), eng::Size(0, 0));
    // The type that decides here is the block's own, not the candidate's: the answer is true even
    // for a zero-sized block 400 away.
    EXPECT_TRUE(none->IsTouchInType(eng::Point(400, 400), ESBlock::kWide2, wide, 0));
}

TEST_F(EscapeBlock, RedRowTests) {
    const float y = 429;   // row 1 of 4 x 4
    EXPECT_FALSE(make(ESBlock::kWide2, eng::Point(73, 539), eng::Size(220, 110))->IsCheckRedLine(y, 0)) << "row above";
    EXPECT_FALSE(make(ESBlock::kWide2, eng::Point(73, 319), eng::Size(220, 110))->IsCheckRedLine(y, 0)) << "row below";
    // Rows are 110 apart, so a first cell at 539 puts the second at 429, the row under test.
    ESBlock* post = make(ESBlock::kTall2, eng::Point(293, 539), eng::Size(110, 220));
    EXPECT_TRUE(post->IsCheckRedLine(y, 0)) << "its second cell in the row";
    // The right-hand test also needs the block's x to lie beyond the given one: 293 is past 183
    // but not past 294.
    EXPECT_TRUE(post->IsCheckRedLineRight(183, y, 0));
    EXPECT_FALSE(post->IsCheckRedLineRight(294, y, 0)) << "left of x: never";
    EXPECT_TRUE(make(ESBlock::kRed, eng::Point(73, 100), eng::Size(220, 110))->IsCheckRedLine(y, 0)) << "type 1: always";
    ESBlock* b = make(ESBlock::kWide2, eng::Point(0, 0), eng::Size(1, 1));
    // SetAni stores the number unchecked, and a number past the last name, 11, gives a null name
    // instead of reading beyond the table.
    b->SetAni(12);
    EXPECT_EQ(b->GetAni(), 12);
    EXPECT_EQ(ESBlock::aniName(12), nullptr);
    EXPECT_STREQ(ESBlock::aniName(11), "right_turbo");
}

} // namespace

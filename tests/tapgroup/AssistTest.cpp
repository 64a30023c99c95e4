// The board assists on fixed boards: the rating of lone cats, the premade matches of the first
// board with their same-colour skip, the recolouring after a detonation, and a recoloured
// falling block.
#include "tests/tapgroup/TapGroupFixture.h"
#include "tests/support/HostAimProbe.h"

#include <algorithm>

namespace {
using namespace bptest;

Rows emptyRows() {
    Rows r{};
    for (auto& row : r.cell) std::fill(row, row + kCols, E);
    return r;
}
// Sets cell (x, y) of the rows (x from the left, y from the bottom).
void put(Rows& r, int x, int y, int type) { r.cell[kRows - 1 - y][x] = type; }

TEST_F(BPTest, ALoneCatIsRatedByTheLargestGroupItWouldComplete) {
    BPGameLayer* game = enter();
    Rows r = emptyRows();
    put(r, 2, 2, BPBlock::kRed);
    put(r, 0, 2, BPBlock::kBlue), put(r, 1, 2, BPBlock::kBlue);   // a blue pair to its left
    put(r, 2, 0, BPBlock::kBlue), put(r, 2, 1, BPBlock::kBlue);   // and one below
    put(r, 3, 2, BPBlock::kGreen);                                // a lone green on its right
    lay(r);
    std::vector<BPGameLayer::sChangeData> out;
    game->getChangeData({eng::Point(2, 2)}, out, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, BPBlock::kBlue);
    EXPECT_EQ(out[0].count, 5);
    EXPECT_EQ(out[0].cell, eng::Point(2, 2));

    // On the no-group board every neighbour is a lone cat of another colour: no proposal.
    lay(noGroups());
    out.clear();
    game->getChangeData({eng::Point(2, 3)}, out, 0);
    EXPECT_TRUE(out.empty());
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) ASSERT_EQ(game->getVisit(x, y), 0);
}

TEST_F(BPTest, PremadeMatchesSkipASecondProposalOfTheSameColour) {
    BPGameLayer* game = enter();
    Rows r = emptyRows();
    // A: a red cat with blue pairs to its left and below (blue, 5).
    put(r, 1, 5, BPBlock::kRed);
    put(r, 0, 5, BPBlock::kBlue), put(r, 0, 6, BPBlock::kBlue);
    put(r, 1, 4, BPBlock::kBlue), put(r, 1, 3, BPBlock::kBlue);
    // B: the same, further right (blue, 5, recorded after A).
    put(r, 4, 5, BPBlock::kRed);
    put(r, 3, 5, BPBlock::kBlue), put(r, 3, 6, BPBlock::kBlue);
    put(r, 4, 4, BPBlock::kBlue), put(r, 4, 3, BPBlock::kBlue);
    // C: a red cat beside a green pair (green, 3).
    put(r, 1, 0, BPBlock::kRed);
    put(r, 2, 0, BPBlock::kGreen), put(r, 3, 0, BPBlock::kGreen);
    lay(r);
    game->makePremade(2);
    EXPECT_EQ(type(4, 5), BPBlock::kBlue) << "the last of the largest goes first";
    EXPECT_EQ(type(1, 5), BPBlock::kRed) << "a second blue in a row is dropped";
    EXPECT_EQ(type(1, 0), BPBlock::kGreen) << "the dropped one did not use up the count";

    lay(r);
    game->makePremade(0);
    EXPECT_EQ(type(4, 5), BPBlock::kRed) << "no premade count, no change";
}

TEST_F(BPTest, AfterADetonationOneLoneCatIsRecolouredWhenFewMatchesAreLeft) {
    BPGameLayer* game = enter();
    game->setTuning(0, 2);
    Rows r = emptyRows();
    for (int x = 0; x < 3; ++x) put(r, x, 6, BPBlock::kYellow);                               // match 1
    for (int x = 0; x < 3; ++x) put(r, x, 4, BPBlock::kPurple);                               // match 2
    put(r, 4, 6, BPBlock::kYellow), put(r, 5, 6, BPBlock::kYellow), put(r, 5, 5, BPBlock::kYellow);   // match 3
    put(r, 3, 1, BPBlock::kRed);
    put(r, 4, 1, BPBlock::kGreen), put(r, 5, 1, BPBlock::kGreen);
    lay(r);
    game->requestAssist();
    game->frameBlock();
    EXPECT_EQ(type(3, 1), BPBlock::kRed) << "three matches are more than the minimum of two";
    EXPECT_FALSE(game->isNeedAssist());

    put(r, 5, 5, E);   // match 3 is now a pair
    lay(r);
    game->frameBlock();
    EXPECT_EQ(type(3, 1), BPBlock::kRed) << "the check runs only after a detonation";
    game->requestAssist();
    game->frameBlock();
    EXPECT_EQ(type(3, 1), BPBlock::kGreen) << "two matches: one lone cat joins the greens";
    int changed = 0;
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) {
            int was = r.cell[kRows - 1 - y][x];
            if (was != E && type(x, y) != was) ++changed;
        }
    EXPECT_EQ(changed, 1) << "at most one block per check";
}

TEST_F(BPTest, ARecolouredFallingBlockFallsOnFromWhereItWasForTheWholeTime) {
    BPGameLayer* game = enter();
    lay(noGroups());
    BPBlock* block = game->getBlock(0, 3);
    block->setPosition(BPGameLayer::cellCentre(0, 6));
    block->startFall(BPGameLayer::cellCentre(0, 3), game->getFallingTime());
    seconds(0.1f);
    const eng::Point at = block->getPosition();
    ASSERT_LT(at.y, BPGameLayer::cellCentre(0, 6).y);
    ASSERT_GT(at.y, BPGameLayer::cellCentre(0, 3).y);
    game->changeBlockType(eng::Point(0, 3), BPBlock::kYellow);
    BPBlock* fresh = game->getBlock(0, 3);
    ASSERT_TRUE(fresh && fresh != block);
    EXPECT_EQ(fresh->getType(), BPBlock::kYellow);
    EXPECT_TRUE(fresh->getFalling());
    EXPECT_FLOAT_EQ(fresh->getPosition().y, at.y);
    seconds(0.15f);
    EXPECT_TRUE(fresh->getFalling()) << "a full fall again, not the rest of the old one";
    seconds(0.1f);
    EXPECT_FALSE(fresh->getFalling());
    EXPECT_FLOAT_EQ(fresh->getPosition().y, BPGameLayer::cellCentre(0, 3).y);
}

} // namespace

namespace {
using namespace bptest;

int countType(BPGameLayer* game, int t) {
    int n = 0;
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y)
            if (game->getBlock(x, y) && game->getBlock(x, y)->getType() == t) ++n;
    return n;
}

TEST_F(BPTest, TheFirstBoardHoldsTheItemsAlignBlockAndItsPremadeMatches) {
    eng::test::openArchive({{"gamedata/blockzunk.json", dataFile().replace(dataFile().find("\"premade_num\": 0"), 16, "\"premade_num\": 3")}});
    g_Account.addItemEffectList(BPGameLayer::kAlignItemEffect);
    BPGameLayer* game = enter();
    EXPECT_TRUE(game->hasAlignItem());
    EXPECT_EQ(game->getPremadeNum(), 3);
    EXPECT_EQ(countType(game, BPBlock::kAlign), 1) << "the item's one align block";
    EXPECT_EQ(countType(game, BPBlock::kRainbow), 0);
    int colours = 0;
    for (int t = 0; t < 5; ++t) colours += countType(game, t);
    EXPECT_EQ(colours, BPGameLayer::kCells - 1);
}

TEST_F(BPTest, TheLastSecondsBlinkTheBackgroundEveryHalfSecond) {
    BPGameLayer* game = enter();
    lay(noGroups());
    game->initGameTimer(6.0f, 0);
    seconds(0.98f);
    eng::Node* bg = game->getBackground().node;
    ASSERT_TRUE(bg);
    // A blink starts the background's pulse again: its scale jumps up.
    int blinks = 0;
    float before = bg->getScale();
    for (int f = 0; f < 90; ++f) {
        step();
        if (bg->getScale() > before + 0.005f) ++blinks;
        before = bg->getScale();
    }
    EXPECT_EQ(blinks, 3) << "at 5 s, 4.5 s and 4 s";
}

// What a scripted player reads off the board is named only when the host asks, never by the
// round's frames; a group taken since the last ask is "bp_gone" while it goes, no longer worth a
// tap.
TEST_F(BPTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    BPGameLayer* game = enter();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"bp_take", "bp_cat", "bp_gone", "bp_falling", "bp_rainbow", "bp_align"}));
    Rows r = noGroups();
    r.cell[6][0] = r.cell[6][1] = r.cell[6][2] = 3;
    lay(r);
    tap(0, 0);
    ASSERT_EQ(game->getDetonateList().size(), 3u);
    const std::vector<BPBlock*> taken = game->getDetonateList();
    step();
    ASSERT_TRUE(eng::test::askHostAim());
    for (BPBlock* block : taken) {
        ASSERT_EQ(block->getParent(), game) << "the cat is still seen while it goes";
        EXPECT_EQ(block->getName(), "bp_gone");
    }
}

} // namespace

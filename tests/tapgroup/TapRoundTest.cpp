// The match round on hand-laid boards: taps and their groups, the miss, scores and combo sounds,
// the specials, falls and refills, the end bonus and bought time.
#include "tests/tapgroup/TapGroupFixture.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/tapgroup/BPEffect.h"
#include "Classes/games/tapgroup/BPPlayer.h"
#include "Classes/games/tapgroup/BPScore.h"

#include "engine/label/LabelBMFont.h"

#include <algorithm>
#include <cstring>

namespace {
using namespace bptest;

// The no-group board with one group of three purple cats at the bottom left.
Rows oneGroupOfThree() {
    Rows r = noGroups();
    // lay() takes the top row first, so cell[6] is y 0. The bottom row was 2,3,4,0,1,2 and the row
    // above it is 0,1,2,3,4,0, so no other purple (3) touches the new ones and the group is
    // exactly three.
    r.cell[6][0] = r.cell[6][1] = r.cell[6][2] = 3;
    return r;
}

bool onBoard(BPGameLayer* game, const BPBlock* block) {
    // Compares pointers, so a refill block of the same type does not pass for the one being looked
    // for.
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y)
            if (game->getBlock(x, y) == block) return true;
    return false;
}

// An act scores with the level held before it: 100 + 200 + 300 at x1 make 600, although the third
// act raises the level to 0. Then 400, 500 and 600 at x2 add 800, 1000 and 1200. The unit grows by
// 100 after each act and ends at 700.
TEST_F(BPTest, SixActsScoreTheUnitTimesTheLevelAndPlayTheComboSounds) {
    BPGameLayer* game = enter();
    ASSERT_TRUE(game->isPlaying());
    EXPECT_EQ(game->getScoreUnit(), 100u);
    clearSounds();
    const unsigned expected[6] = {100, 300, 600, 1400, 2400, 3600};   // 100..300 at x1, then x2 in fever
    // The first two fever_combo steps are 3 and 3, so level 0 comes with the third act and level 1
    // with the sixth.
    const int levels[6] = {-1, -1, 0, 0, 0, 1};
    for (int act = 0; act < 6; ++act) {
        // Each act needs a fresh board, since the refill after the last one has changed the bottom
        // row.
        lay(oneGroupOfThree());
        tap(0, 0);
        // The tap fills the detonate list at once, while score, level and HUD follow in the next
        // frame, so the list is read before step().
        EXPECT_EQ(game->getDetonateList().size(), 3u);
        step();
        EXPECT_EQ(game->getScore(), expected[act]) << "act " << act + 1;
        EXPECT_EQ(game->getFeverState(), levels[act]) << "act " << act + 1;
        EXPECT_EQ(g_GameUILayer->getScore(), expected[act]);
    }
    EXPECT_EQ(game->getComboCount(), 6);
    EXPECT_EQ(game->getScoreUnit(), 700u);
    BPScore* popup = game->getScorePopup(0, 0);
    ASSERT_TRUE(popup && popup->getPointFont() && popup->getBonusFont());
    EXPECT_TRUE(popup->getPointFont()->isVisible());
    EXPECT_FALSE(popup->getBonusFont()->isVisible()) << "a group of three has no bonus to show";
    EXPECT_EQ(effects("Pang"), (std::vector<std::string>{"Pang-01", "Pang-01", "Pang-02", "Pang-03", "Pang-04", "Pang-fever_02"}));
    EXPECT_EQ(g_GameUILayer->getCombo(), 6);
}

TEST_F(BPTest, LargeGroupsEarnTheBonusUnitAndARainbowItsBonus) {
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[6][0] = r.cell[6][1] = r.cell[6][2] = r.cell[6][3] = 4;   // yellow run of four...
    r.cell[5][0] = 4;                                                // ...and one above: five
    r.cell[4][0] = 0;                                                // keeps the run apart above
    lay(r);
    tap(3, 0);
    ASSERT_EQ(game->getDetonateList().size(), 5u);
    step();
    EXPECT_EQ(game->getScore(), 100u + 2 * 50) << "unit x1 plus (5 - 3) x bonus unit";
    BPScore* popup = game->getScorePopup(3, 0);
    ASSERT_TRUE(popup && popup->getPointFont() && popup->getBonusFont());
    EXPECT_TRUE(popup->getBonusFont()->isVisible()) << "the +100 of the bonus shows";
    EXPECT_FLOAT_EQ(popup->getBonusFont()->getPosition().y, popup->getPointFont()->getPosition().y - 28);

    // A rainbow on a board whose most frequent colours are yellow and red, 9 each: red goes.
    Rows tie{};
    for (auto& row : tie.cell) std::fill(row, row + kCols, E);
    int red = 0, yellow = 0;
    for (int row = 0; row < kRows; ++row)
        for (int c = 0; c < kCols; ++c) {
            // Six columns give two cells of each remainder per row, so each colour reaches nine in
            // the fifth row (four rows of two, plus one). No two cells of one colour touch, so an
            // ordinary group could not account for the ten blocks taken below.
            if ((row + c) % 3 == 0 && red < 9) tie.cell[row][c] = 2, ++red;
            else if ((row + c) % 3 == 1 && yellow < 9) tie.cell[row][c] = 4, ++yellow;
        }
    tie.cell[6][2] = 5;
    lay(tie);
    tap(2, 0);
    const BPGameLayer::BlockList& taken = game->getDetonateList();
    // The rainbow itself is first in the list and the nine reds follow; on the tie type 2 goes
    // ahead of type 4.
    ASSERT_EQ(taken.size(), 10u);
    EXPECT_TRUE(taken[0]->IsRainbow());
    EXPECT_TRUE(std::all_of(taken.begin() + 1, taken.end(), [](BPBlock* b) { return b->getType() == BPBlock::kRed; }));
    // Cleared after the tap, so the counts below cover the detonation frame alone.
    clearSounds();
    // The first act left 200 here, and this one adds 7550, which makes 7750.
    const unsigned before = game->getScore();
    step();
    // Unit 200 after one act, no fever: 200 + (10 - 3) x 50 + 7000.
    EXPECT_EQ(game->getScore(), before + 200 + 7 * 50 + 7000);
    EXPECT_EQ(effects("E_Match_Bomb_03").size(), 0u) << "the tap's own effect played at the tap";
    BPEffect* burst = game->getEffect(2, 0);
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->isVisible()) << "a special block's cell shows no extinction";
}

// The bonus term turns negative below three blocks: 100 + (2 - 3) x 100000 = -99900. The score is
// unsigned, so adding that would give a huge number. The act still counts for the combo.
TEST_F(BPTest, AnActWorthLessThanNothingLeavesTheScoreAlone) {
    setBalance(R"({"balance_data": [{"gametype": 14, "score_start": 100, "score_unit": 100,
        "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1], "bonus_value": [100000, 0]}]})");
    BPGameLayer* game = enter();
    Rows r{};
    for (auto& row : r.cell) std::fill(row, row + kCols, E);
    r.cell[6][0] = 5;
    r.cell[6][1] = 0;
    lay(r);
    tap(0, 0);
    ASSERT_EQ(game->getDetonateList().size(), 2u) << "the rainbow and the one blue cat";
    step();
    EXPECT_EQ(game->getScore(), 0u) << "100 - 100000 adds nothing instead of wrapping";
    EXPECT_EQ(game->getComboCount(), 1);
}

TEST_F(BPTest, TheFloodFillSkipsFallingAndSpecialBlocksAndSmallGroupsAreMisses) {
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[6][0] = r.cell[6][1] = r.cell[6][2] = r.cell[6][3] = 4;
    lay(r);
    // The taps below run with no frame in between, so the block keeps its falling flag. The run at
    // x 0 to 3 is cut into a single cat at x 0 and a pair at x 2 and 3, both under the minimum of
    // three.
    game->getBlock(1, 0)->setFalling(true);
    tap(0, 0);
    EXPECT_TRUE(game->getDetonateList().empty()) << "a falling cat splits the run";
    EXPECT_STREQ(game->getBlock(0, 0)->lastAnimation(), "cat_miss");
    tap(1, 0);
    EXPECT_TRUE(game->getDetonateList().empty()) << "a falling cat is not tapped";
    tap(2, 0);
    EXPECT_TRUE(game->getDetonateList().empty()) << "a pair is a miss";
    // A miss animates the whole small group, not just the tapped cat.
    EXPECT_STREQ(game->getBlock(2, 0)->lastAnimation(), "cat_miss");
    EXPECT_STREQ(game->getBlock(3, 0)->lastAnimation(), "cat_miss");
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) ASSERT_EQ(game->getVisit(x, y), 0) << "marks are cleared after a search";

    // If the rainbow matched its neighbours, x 1 would join x 2 and 3 and make a valid group;
    // without it the pair stays a miss.
    r.cell[6][1] = 5;
    lay(r);
    tap(2, 0);
    EXPECT_TRUE(game->getDetonateList().empty()) << "a rainbow never joins a group";

    // Touch mapping: y 86 is still row 0; 645 and x 480 are off the board.
    r.cell[6][1] = 4;
    // Laying the board again leaves no cat falling, so the run of four is whole for the last tap.
    // The two taps off the board come first, while there is still a group they could wrongly take.
    lay(r);
    touchAt(eng::Point(480, 100));
    touchAt(eng::Point(40, 645));
    EXPECT_TRUE(game->getDetonateList().empty());
    touchAt(eng::Point(40, 86));
    EXPECT_EQ(game->getDetonateList().size(), 4u);
    EXPECT_EQ(type(0, 0), E) << "a taken group leaves its cells at once";
    EXPECT_TRUE(game->getTouchEffect().node && game->getTouchEffect().node->isVisible());
}

TEST_F(BPTest, AMissCostsAShieldThenTheFeverAndTheUnit) {
    BPGameLayer* game = enter();
    Rows pair = noGroups();
    pair.cell[6][0] = pair.cell[6][1] = 3;
    lay(pair);
    game->setShields(1);
    clearSounds();
    tap(0, 0);
    EXPECT_EQ(game->getShieldCount(), 1) << "no progress yet: the miss costs nothing";
    EXPECT_TRUE(effects("E_MISS").empty());

    // Three acts bring combo 3, level 0 and a unit of 100 + 3 x 100 = 400, so a miss now has
    // something to cost.
    for (int act = 0; act < 3; ++act) {
        lay(oneGroupOfThree());
        tap(0, 0);
        step();
    }
    ASSERT_EQ(game->getFeverState(), 0);
    ASSERT_EQ(game->getScoreUnit(), 400u);
    lay(pair);
    tap(0, 0);
    EXPECT_EQ(game->getShieldCount(), 0);
    EXPECT_EQ(game->getFeverState(), 0) << "the shield took the miss";
    EXPECT_EQ(game->getScoreUnit(), 400u);
    EXPECT_TRUE(effects("E_MISS").empty());
    // A miss leaves the pair on the board, so the same cell can be tapped again. With no shield
    // left, this one resets level, combo and unit together.
    tap(0, 0);
    EXPECT_EQ(game->getFeverState(), -1);
    EXPECT_EQ(game->getComboCount(), 0);
    EXPECT_EQ(game->getScoreUnit(), 100u);
    EXPECT_EQ(effects("E_MISS").size(), 1u);
    EXPECT_EQ(g_GameUILayer->getCombo(), 0) << "the HUD's combo breaks";
}

TEST_F(BPTest, FallsStartWhereBlocksAreAndTheRefillDropsInFromAboveTheBoard) {
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[6][0] = r.cell[5][0] = r.cell[4][0] = 0;   // a blue column of three at the bottom left
    lay(r);
    // Four cats stand over the taken three, at y 3 to 6. They move to y 0 to 3, which leaves y 4
    // to 6 for the refill.
    BPBlock* above = game->getBlock(0, 3);
    tap(0, 0);
    // These two calls replace step(), so the new blocks are read at their starting points before
    // any time has passed.
    game->frameDetonate();
    game->frameBoard();
    // The grid changes when a fall starts, not when it ends: the cat is already found in its
    // target cell while its flag says it is still moving.
    EXPECT_EQ(game->getBlock(0, 0), above) << "the cats above fall by three";
    EXPECT_TRUE(above->getFalling());
    for (int i = 0; i < 3; ++i) {
        BPBlock* fresh = game->getBlock(0, 4 + i);
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(fresh->getFalling());
        EXPECT_FLOAT_EQ(fresh->getPosition().x, 40);
        EXPECT_FLOAT_EQ(fresh->getPosition().y, 690 + 80 * i);
    }
    // falling_time is 0.2 s, so the top block is still on its way at 0.1 s. By 0.25 s it has
    // landed, rests exactly on its cell's centre and has started its landing animation.
    seconds(0.1f);
    EXPECT_TRUE(game->getBlock(0, 6)->getFalling()) << "every fall takes the whole falling time";
    seconds(0.15f);
    EXPECT_FALSE(game->getBlock(0, 6)->getFalling());
    EXPECT_FLOAT_EQ(game->getBlock(0, 6)->getPosition().y, BPGameLayer::cellCentre(0, 6).y);
    EXPECT_STREQ(game->getBlock(0, 6)->lastAnimation(), "cat_appear");
}

TEST_F(BPTest, EachFeverLevelChangeDropsASpecialWithTheRefillARainbowFirst) {
    BPGameLayer* game = enter();
    // Searches the whole board, since the test does not depend on the cell in which a special
    // arrives.
    const auto specials = [game](int type) {
        int n = 0;
        for (int x = 0; x < kCols; ++x)
            for (int y = 0; y < kRows; ++y)
                if (game->getBlock(x, y) && game->getBlock(x, y)->getType() == type) ++n;
        return n;
    };
    for (int act = 0; act < 3; ++act) {
        lay(oneGroupOfThree());
        tap(0, 0);
        step();
    }
    EXPECT_EQ(game->getFeverState(), 0);
    EXPECT_FALSE(game->isSpecialPending()) << "the refill of the same frame took it";
    EXPECT_EQ(specials(BPBlock::kRainbow), 1);
    // The rainbow sits among the new blocks of a refilled column (rows 6 down to 7 - n).
    for (int act = 0; act < 3; ++act) {
        // A new board clears out the rainbow. These acts take the combo from 3 to 6, which is the
        // next level change.
        lay(oneGroupOfThree());
        tap(0, 0);
        step();
    }
    EXPECT_EQ(game->getFeverState(), 1);
    EXPECT_EQ(specials(BPBlock::kAlign), 1) << "the second change brings an align block";
    EXPECT_EQ(game->getSpecialToggle(), 0);
}

TEST_F(BPTest, AnAlignTapLaysThePatternAroundTheSpecialsWithoutScore) {
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[6][0] = 5;   // rainbow at (0, 0)
    r.cell[0][5] = 6;   // align at (5, 6)
    r.cell[3][2] = 5;   // rainbow at (2, 3)
    lay(r);
    // Kept as a pointer: another rainbow put into the same cell would have the right type and
    // still fail the check.
    BPBlock* rainbow = game->getBlock(0, 0);
    clearSounds();
    tap(5, 6);
    EXPECT_EQ(game->getBlock(0, 0), rainbow) << "specials stay where they are";
    EXPECT_EQ(type(2, 3), BPBlock::kRainbow);
    // The pattern: top row blue, then green, red, purple, yellow, blue, green at the bottom.
    const int rowsTopDown[kRows] = {0, 1, 2, 3, 4, 0, 1};
    // The fixture's data holds a single pattern of 42 values, top row first, so the result does
    // not depend on a random pick. y counts from the bottom, hence kRows - 1 - y: y 6 reads entry
    // 0 (blue) and y 0 reads entry 6 (green).
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) {
            // Just the two rainbows are skipped. The tapped align block's own cell (5, 6) is
            // checked as well and has to hold a blue cat of the pattern.
            if ((x == 0 && y == 0) || (x == 2 && y == 3)) continue;
            EXPECT_EQ(type(x, y), rowsTopDown[kRows - 1 - y]) << x << "," << y;
        }
    step();
    EXPECT_EQ(game->getScore(), 0u);
    EXPECT_EQ(game->getComboCount(), 0);
    EXPECT_EQ(effects("E_BLOCK_02").size(), 1u);
}

TEST_F(BPTest, WithoutAPatternTheAlignTapOnlyRemovesItsBlock) {
    // Replaces the archive before the round is entered; this data has no align_list.
    eng::test::openArchive({{"gamedata/blockzunk.json", R"({"falling_time": 0.2, "convert_min": -1})"}});
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[0][5] = 6;
    lay(r);
    BPBlock* left = game->getBlock(4, 6);
    tap(5, 6);
    EXPECT_EQ(type(5, 6), E);
    EXPECT_EQ(game->getBlock(4, 6), left) << "the colour cats stay";
    step();
    // (5, 6) is in the top row, so no block on the board can fall into it and the one found there
    // is new.
    EXPECT_NE(type(5, 6), E) << "the refill fills the cell";
}

TEST_F(BPTest, TheEndBonusSetsOffRainbowsThenAlignBlocksOnItsClock) {
    BPGameLayer* game = enter();
    Rows r = noGroups();
    r.cell[6][5] = 6;   // align at (5, 0), listed after the rainbows
    r.cell[6][0] = 5;   // rainbow at (0, 0)
    r.cell[3][3] = 5;   // rainbow at (3, 3)
    lay(r);
    // The specials are followed by pointer, because falls can move them to other cells while the
    // bonus runs. The array holds the expected order.
    BPBlock* order[3] = {game->getBlock(0, 0), game->getBlock(3, 3), game->getBlock(5, 0)};
    // A timer of 0.05 s brings time up within a few frames, and the limit of 30 keeps the test
    // from hanging if the bonus does not start.
    game->initGameTimer(0.05f, 0);
    int frame = 0;
    while (!game->isBonusPhase() && frame < 30) step(), ++frame;
    ASSERT_TRUE(game->isBonusPhase());
    EXPECT_FALSE(game->isPlaying());
    EXPECT_TRUE(game->getPlayer()->isVisible()) << "the cat cheers";
    tap(1, 1);
    EXPECT_TRUE(game->getDetonateList().empty()) << "taps are ignored during the bonus";
    clearSounds();
    int gone[3] = {-1, -1, -1};
    int overAt = -1;
    for (int f = 1; f <= 200 && overAt < 0; ++f) {
        step();
        // Notes the first frame in which a special is missing from the board and keeps that number
        // afterwards.
        for (int i = 0; i < 3; ++i)
            if (gone[i] < 0 && !onBoard(game, order[i])) gone[i] = f;
        if (game->isRoundOver()) overAt = f;
        EXPECT_EQ(game->getComboCount(), 0) << "no combo growth in the bonus";
        EXPECT_EQ(game->getFeverState(), -1);
    }
    // 1.0 s to the first, then every 0.5 s, and the end 0.5 s after the last (one frame each side).
    const int expected[3] = {60, 90, 120};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gone[i], expected[i], 2) << "special " << i;
    EXPECT_NEAR(overAt, 150, 2);
    EXPECT_EQ(effects("E_Match_Bomb_03").size(), 3u);
    EXPECT_EQ(effects("Pang-01").size(), 3u) << "every bonus act plays the first combo sound";
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 14);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), game->getScore());
    // The two rainbow bonuses alone make 14000; the unit and the cats taken with them lift the
    // score above that.
    EXPECT_GT(game->getScore(), 7000u * 2);
}

TEST_F(BPTest, TimeUpWithoutSpecialsEndsAtOnceAndBoughtTimeKeepsTheBoard) {
    BPGameLayer* game = enter();
    // This board has no special block, so the end bonus has nothing to set off.
    lay(noGroups());
    game->initGameTimer(0.05f, 0);
    for (int f = 0; f < 10 && !game->isRoundOver(); ++f) step();
    ASSERT_TRUE(game->isRoundOver());
    EXPECT_FALSE(game->isBonusPhase());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 14);
    BPBlock* kept = game->getBlock(2, 2);
    // The values below are read before the next step(), so the fever time is still the full 5
    // seconds of its row.
    game->onTimePurchased();
    EXPECT_EQ(game->getComboCount(), 99);
    EXPECT_EQ(game->getFeverState(), 2) << "99 acts reach hyper fever";
    EXPECT_FLOAT_EQ(game->getFeverTimeLeft(), 5.0f);
    EXPECT_EQ(game->getBlock(2, 2), kept);
    for (int f = 0; f < 200 && !game->isPlaying(); ++f) step();
    EXPECT_TRUE(game->isPlaying()) << "the banners run again into play";
    EXPECT_EQ(game->getBlock(2, 2), kept);
}

TEST_F(BPTest, TheStartBonusTakesThePlaceOfTheUnitAtTheFirstDetonation) {
    BPGameLayer* game = enter();
    game->setStartBonus(600);
    EXPECT_EQ(game->getScoreUnit(), 100u) << "not applied at the start of the round";
    lay(oneGroupOfThree());
    tap(0, 0);
    step();
    // The bonus replaces the unit and is not added to it: the first act pays 600 x 1, not 700. It
    // is then used up, and the unit grows from 600 by the usual 100.
    EXPECT_EQ(game->getScore(), 600u);
    EXPECT_EQ(game->getStartBonus(), 0);
    EXPECT_EQ(game->getScoreUnit(), 700u);
}

// The entry frame makes no block, loads no cell's burst or pop-up, makes none of the parts hidden
// until play (the bonus banner, the touch effect, the cheering cat) and looks no sound up; the board
// laid at the ready screen and the pool filling behind it make no more blocks than a pool filled
// at once, full when play starts, with every cell loaded and the sounds looked up.
TEST_F(BPTest, ThePoolFillsBehindTheReadyScreen) {
    // The scene is entered by hand, because enter() hands back a round that is already playing and
    // this test needs the state after the first frame.
    eng::safeRelease(m_scene);
    m_scene = BPGameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    step();
    BPBlockMgr& pool = game()->pool();
    EXPECT_LE(pool.madeCount(), static_cast<size_t>(BPGameLayer::kPoolFillPerFrame)) << "the entry made the pool";
    auto loadedCells = [this] {
        int n = 0;
        // A cell counts when both its burst and its pop-up are loaded; one of the two alone adds
        // 0.
        for (int x = 0; x < BPGameLayer::kColumns; ++x)
            for (int y = 0; y < BPGameLayer::kRows; ++y)
                n += game()->getEffect(x, y)->isLoaded() && game()->getScorePopup(x, y)->isLoaded();
        return n;
    };
    EXPECT_LE(loadedCells(), BPGameLayer::kCellFillPerFrame) << "the entry loaded the cells' bursts and pop-ups";
    EXPECT_FALSE(game()->isSoundMade()) << "the entry frame looked the sounds up";
    EXPECT_EQ(game()->getPlayer(), nullptr) << "the cheering cat, hidden until play, made in the entry frame";
    EXPECT_EQ(game()->getBonusBanner().node, nullptr);
    EXPECT_EQ(game()->getTouchEffect().node, nullptr);
    // A cell's burst and pop-up asked for before the fill reaches them load themselves.
    BPEffect* lastBurst = game()->getEffect(BPGameLayer::kColumns - 1, BPGameLayer::kRows - 1);
    // Makes sure the frame fill has not reached the last cell yet, so the load seen next comes
    // from playEffect() itself.
    ASSERT_FALSE(lastBurst->isLoaded());
    lastBurst->playEffect(0);
    EXPECT_TRUE(lastBurst->isLoaded());
    EXPECT_NE(lastBurst->getRoot(), nullptr);
    EXPECT_TRUE(lastBurst->isVisible());
    BPScore* lastPopup = game()->getScorePopup(BPGameLayer::kColumns - 1, BPGameLayer::kRows - 1);
    lastPopup->ShowScore(100, 1, false, 0, 0);
    ASSERT_NE(lastPopup->getPointFont(), nullptr);
    EXPECT_TRUE(lastPopup->getPointFont()->isVisible());
    for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
    ASSERT_TRUE(game()->isPlaying());
    // Five colours of 20 and two special types of 5 make 110.
    EXPECT_EQ(pool.madeCount(), 110u);
    EXPECT_EQ(loadedCells(), BPGameLayer::kCells);
    EXPECT_TRUE(game()->isSoundMade());
    ASSERT_NE(game()->getPlayer(), nullptr);
    EXPECT_FALSE(game()->getPlayer()->isVisible());
    ASSERT_NE(game()->getBonusBanner().node, nullptr);
    EXPECT_FALSE(game()->getBonusBanner().node->isVisible());
    ASSERT_NE(game()->getTouchEffect().node, nullptr);
    EXPECT_FALSE(game()->getTouchEffect().node->isVisible());
    EXPECT_EQ(game()->getPlayer()->getZOrder(), 6);
    for (int type = 0; type < BPBlock::kTypeCount; ++type) {
        size_t onBoard = 0;
        for (int x = 0; x < BPGameLayer::kColumns; ++x)
            for (int y = 0; y < BPGameLayer::kRows; ++y) {
                BPBlock* b = game()->getBlock(x, y);
                onBoard += b && b->getType() == type;
            }
        // Free blocks and those on the board must add up to the type's share, so none was lost or
        // made in excess while the board and the fill drew on the same pool.
        EXPECT_EQ(pool.freeCount(type) + onBoard, type <= BPBlock::kYellow ? 20u : 5u) << "type " << type;
    }
    // A sound asked for before the lookup makes it first.
    eng::safeRelease(m_scene);
    // A second scene gives a layer whose sounds are not looked up yet.
    m_scene = BPGameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->replaceScene(m_scene);
    step();
    ASSERT_FALSE(game()->isSoundMade());
    // Measured as a difference, so plays before this point do not matter.
    const int before = played("E_MISS");
    game()->playSFX(12, 1);
    EXPECT_TRUE(game()->isSoundMade());
    EXPECT_EQ(played("E_MISS"), before + 1);
}

TEST_F(BPTest, ThePoolMakesItsBlocksOnceAndGrowsOnlyWhenAListRunsOut) {
    BPGameLayer* game = enter();
    BPBlockMgr& pool = game->pool();
    const size_t made = pool.madeCount();
    EXPECT_EQ(made, 110u);
    for (int act = 0; act < 8; ++act) {
        lay(oneGroupOfThree());
        tap(0, 0);
        // Three times the falling time, so the refill has landed before the next board is laid.
        seconds(0.6f);
    }
    // Eight acts take at least 24 blocks, so making a new one for each would go far past the
    // margin of five.
    EXPECT_LE(pool.madeCount(), made + 5) << "blocks come back to the pool and are used again";
    std::vector<BPBlock*> blues;
    const size_t free = pool.freeCount(BPBlock::kBlue);
    const size_t before = pool.madeCount();
    for (size_t i = 0; i < free + 3; ++i) blues.push_back(pool.popBlock(BPBlock::kBlue));
    EXPECT_EQ(pool.freeCount(BPBlock::kBlue), 0u);
    EXPECT_EQ(pool.madeCount(), before + 3) << "three more blues than the list held";
    // The three extra blocks stay in the list afterwards, which is why it ends longer than it
    // began.
    for (BPBlock* b : blues) pool.pushBlock(b);
    EXPECT_EQ(pool.freeCount(BPBlock::kBlue), free + 3);
    // The types run from 0 to 6, so 7 has no list and gives null.
    EXPECT_EQ(pool.popBlock(7), nullptr);
}

// The round's exit lets its blocks and its cells' effects and labels go a few a frame, not all in
// the frame that shows the lobby again, and every one of them in the end.
TEST_F(BPTest, TheRoundsExitLetsItsBlocksAndCellNodesGoAFewAFrameAndEveryOneInTheEnd) {
    BPGameLayer* game = enter();
    ASSERT_NE(game, nullptr);
    std::vector<eng::Node*> nodes;
    // The test takes a reference of its own to each node, so the node can still be examined after
    // the round has dropped it.
    const auto hold = [&nodes](eng::Node* node) {
        if (!node) return;
        node->retain();
        nodes.push_back(node);
    };
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) {
            hold(game->getBlock(x, y));
            hold(game->getEffect(x, y));
        }
    ASSERT_EQ(nodes.size(), static_cast<size_t>(2 * kCols * kRows));
    const auto stillHeld = [&nodes] {
        size_t n = 0;
        // A count above 1 means that someone besides the test still holds the node.
        for (const eng::Node* node : nodes) n += node->getReferenceCount() > 1;
        return n;
    };
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step();
    // Of the 84 nodes held, more than 42 must outlive the first frame after the exit.
    EXPECT_GT(stillHeld(), nodes.size() / 2) << "the exit frame let the whole board go";
    // One more frame per node: even a release of a single node a frame is finished by then.
    step(static_cast<int>(nodes.size()));
    EXPECT_EQ(stillHeld(), 0u) << "a node of the round was never let go";
    for (eng::Node* node : nodes) {
        // A dropped node must not keep a pointer to its old parent. The release after it gives
        // back the last reference.
        EXPECT_EQ(node->getParent(), nullptr);
        node->release();
    }
}

} // namespace

// Score, combo and fever; the hint and the reshuffle; a whole round with a pinned seed.
#include "tests/match3/Match3Fixture.h"
#include "tests/support/HostAimProbe.h"   // namedNodes

#include <functional>
#include <set>

namespace match3test {
namespace {
// One row of filler. The fixture's board() turns each '.' into red, white or yellow by column and
// row, so a test spells out only the rows that matter. Row strings run from the top while cell
// numbers run from the bottom left: the last string holds cells 0 to 5, the first 36 to 41.
const std::string f = "......";
// Filler with one move: the blue at cell 3 onto cell 2 lines up cells 0 to 2.
const std::vector<std::string> kOneMove = {f, f, f, f, f, f, "BB.B.."};
} // namespace

// Each case forces a level, then adds one combo, because the timer is read after a combo. The four
// combos added in the whole loop stay below the lowest threshold of the fixture's row (8), so none
// of them can raise the level that the case has just set.
TEST_F(Match3Test, ComboTimerByFeverLevel) {
    startPlaying(kOneMove);
    const struct {
        int level;
        float timer;
    } cases[] = {{0, -1}, {1, 5}, {2, 4}, {3, 5}};
    for (const auto& c : cases) {
        m_layer->setFeverState(c.level, false);
        m_layer->addCombo(0);
        EXPECT_EQ(m_layer->getComboTimer(), c.timer) << "level " << c.level;
    }
}

TEST_F(Match3Test, ScoreAddsPointsPerHitTimesMultiplierPlusAPositiveBonus) {
    startPlaying(kOneMove);
    // With score_start 100 and a multiplier of 1, this gives 100 x 1 + 1000 = 1100. The negative
    // bonus below then leaves just the 100 points of the hit, so the total is 1200 and never
    // drops.
    m_layer->addScore(0, 1000);
    EXPECT_EQ(m_layer->getScore(), 1100u);
    m_layer->addScore(0, -3000);   // a negative bonus adds nothing of its own
    EXPECT_EQ(m_layer->getScore(), 1200u);
    // Forty combos at 100 points each on top of the starting 100 would give 4100, so the exact
    // 3000 pins the upper limit of the points per hit.
    for (int i = 0; i < 40; ++i) m_layer->addCombo(0);
    EXPECT_EQ(m_layer->getPerHit(), 3000);
}

TEST_F(Match3Test, StartBonusRaisesThePointsPerHitOnceAndFlagsPopUpsUntilTheFirstKill) {
    g_Account.addItemEffectList(4);   // a start zunk of 3: (3 - 1) * 100
    startPlaying(kOneMove);
    // startPlaying goes straight to eM3_START and skips the ready sign, so the step that turns the
    // item into a bonus is called by hand.
    m_layer->onStartReady();
    EXPECT_EQ(m_layer->getStartZunkBonus(), 200);
    EXPECT_TRUE(m_layer->getZunkBonusFlag());
    m_layer->addScore(0, 0);
    EXPECT_EQ(m_layer->getScore(), 300u);
    // The points per hit stay at 100 + 200 = 300, so two hits make 600. A bonus added afresh at
    // each hit would make the second worth 500 and the total 800; a bonus dropped after the first
    // hit would leave 400.
    m_layer->addScore(0, 0);
    EXPECT_EQ(m_layer->getScore(), 600u);
    m_layer->killEffect(0, 0);
    EXPECT_FALSE(m_layer->getZunkBonusFlag());
}

TEST_F(Match3Test, CombosFillTheGaugeAndRaiseTheFeverLevel) {
    startPlaying(kOneMove);
    // No frame is stepped between these combos, so the gauge has no time to decay. Seven stay one
    // short of the row's first fever_combo, 8.
    for (int i = 0; i < 7; ++i) m_layer->addCombo(0);
    EXPECT_EQ(m_layer->GetFeverState(), 0);
    EXPECT_EQ(m_layer->getFeverGauge(), 7);
    m_layer->addCombo(0);   // the eighth reaches level 1
    EXPECT_EQ(m_layer->GetFeverState(), 1);
    EXPECT_EQ(m_layer->getMultiplier(), 2);
    // Reaching a level empties the gauge instead of leaving it at 8, and the level brings one bomb
    // credit, which a later refill spends.
    EXPECT_EQ(m_layer->getFeverGauge(), 0);
    EXPECT_EQ(m_layer->getFeverBombCredits(), 1);
}

TEST_F(Match3Test, AFeverComboOfZeroRaisesTheLevelAtEachCombo) {
    // The row is replaced before the layer is made, so the whole round runs under these
    // thresholds. With a threshold of 0 one combo is enough for each step, up to level 3.
    const std::string row = R"({"balance_data": [{"gametype": 33, "score_unit": 50, "fever_mag": [1, 2, 3, 4], "fever_combo": [0, 0, 0, 0]}]})";
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(row.data()), row.size());
    startPlaying(kOneMove);
    for (int level = 1; level <= 3; ++level) {
        m_layer->addCombo(0);
        EXPECT_EQ(m_layer->GetFeverState(), level);
    }
}

TEST_F(Match3Test, WithoutABalanceRowClearsScoreOnlyTheirSizeBonus) {
    // Three ways to have no row for this game: an empty table, text that does not parse, and a
    // valid table that holds only another game's row. All three must end in the same score and
    // level.
    for (const char* table : {"", "not json", R"({"balance_data": [{"gametype": 12, "score_unit": 100}]})"}) {
        SCOPED_TRACE(table);
        const std::string text = table;
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        startPlaying({f, f, f, f, f, "..B...", "BB.B.."});
        dragTo(8, 2);   // a straight four: 0 x 0 + 1000
        // Long enough for the swap to finish and its line to be scored. With no row, the points
        // per hit and the multiplier are both 0, so only the size bonus of the four is left.
        eng::test::stepSeconds(0.12f, kDt);
        EXPECT_EQ(m_layer->getScore(), 1000u);
        EXPECT_EQ(m_layer->GetFeverState(), 1);   // a fever combo of 0: each combo a level
        // Each pass runs a scene of its own, so the engine is cleared before the next table is
        // tried.
        eng::test::resetEngine();
    }
}

TEST_F(Match3Test, GaugeDecaysSixSecondsAfterACombo) {
    startPlaying(kOneMove);
    for (int i = 0; i < 3; ++i) m_layer->addCombo(0);
    // The checks sit on both sides of the first decay: still 3 at 5.9 s, then 2 at 6.1 s. One more
    // second brings 1, so after the first wait the gauge loses a point each second. The board
    // keeps a legal move throughout, so no reshuffle interferes.
    eng::test::stepSeconds(5.9f, kDt);
    EXPECT_EQ(m_layer->getFeverGauge(), 3);
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_EQ(m_layer->getFeverGauge(), 2);
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(m_layer->getFeverGauge(), 1);
}

TEST_F(Match3Test, FeverEndsWhenItsComboTimerRunsOut) {
    startPlaying(kOneMove);
    m_layer->setFeverState(2, false);
    m_layer->addCombo(0);   // combo timer 4 s
    // Six combos in all stay below the level 2 threshold of 12, so the level holds. They are added
    // without stepping a frame, so the 4 s timer runs from this moment: level 2 at 3.9 s, over at
    // 4.1 s.
    for (int i = 0; i < 5; ++i) m_layer->addCombo(0);
    eng::test::stepSeconds(3.9f, kDt);
    EXPECT_EQ(m_layer->GetFeverState(), 2);
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_EQ(m_layer->GetFeverState(), 0);
    // The end of the fever also takes back what the combos had added to the points per hit: they
    // return to score_start.
    EXPECT_EQ(m_layer->getPerHit(), 100);
}

TEST_F(Match3Test, HyperFeverLastsFiveSeconds) {
    startPlaying(kOneMove);
    m_layer->setFeverState(3, true);
    EXPECT_EQ(m_layer->getMultiplier(), 5);
    // The last combo falls at 4 s, and the combo timer of level 3 is 5 s, so that timer alone
    // would carry the fever to 9 s. Its end by 5.1 s shows that hyper fever counts from its own
    // start.
    for (int i = 0; i < 4; ++i) {
        eng::test::stepSeconds(1.0f, kDt);
        m_layer->addCombo(0);   // combos keep the combo timer, not hyper fever
    }
    EXPECT_EQ(m_layer->GetFeverState(), 3);
    eng::test::stepSeconds(1.1f, kDt);
    EXPECT_EQ(m_layer->GetFeverState(), 0);
}

TEST_F(Match3Test, RefillDropsFeverBombsRainbowThen3Bomb) {
    const std::string row = R"({"balance_data": [{"gametype": 33, "score_unit": 100, "fever_mag": [1, 2, 3, 5], "fever_combo": [1, 1, 10, 10]}]})";
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(row.data()), row.size());
    startPlaying(kOneMove);
    m_layer->addCombo(0);
    m_layer->addCombo(0);   // level 2: two credits
    EXPECT_EQ(m_layer->getFeverBombCredits(), 2);
    // Cells 40 and 41 are the last two of the top row, in different columns, so each column needs
    // one new block and each new block can use up one credit.
    m_layer->killbyBlock(m_layer->getBlock(40), 0, 40, 0);
    m_layer->killbyBlock(m_layer->getBlock(41), 0, 41, 0);
    eng::test::stepFrames(1, kDt);
    // A multiset keeps duplicates, so two bombs of the same kind would fail the comparison, as
    // would a third bomb.
    std::multiset<int> dropped;
    for (const cM32Block* b : m_layer->getLiveBlocks())
        if (b->IsBombTouchKillType()) dropped.insert(b->GetType());
    EXPECT_EQ(dropped, (std::multiset<int>{eM32_BOMB_RAINBOW, eM32_BOMB_3}));
    EXPECT_EQ(m_layer->getFeverBombCredits(), 0);
}

TEST_F(Match3Test, OneHintAndItsBonusPerSpellOfStillness) {
    startPlaying(kOneMove);
    eng::test::stepSeconds(1.9f, kDt);
    EXPECT_FALSE(m_layer->IsHintVisible());
    eng::test::stepSeconds(0.2f, kDt);
    ASSERT_TRUE(m_layer->IsHintVisible());
    EXPECT_EQ(m_layer->getScore(), 5000u);
    // The cats already in line and the cat to move are marked.
    std::set<eng::Point, bool (*)(const eng::Point&, const eng::Point&)> marked(
        [](const eng::Point& a, const eng::Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // There are seven marks to look through, of which a hint shows only as many as it needs.
    // Collecting positions in a set means that a size of 3 stands for three different cells, not
    // marks stacked on one.
    for (int i = 0; i < 7; ++i)
        if (const cM3Effect* hint = m_layer->getHintNode(i); hint && hint->isVisible()) marked.insert(hint->getPosition());
    EXPECT_EQ(marked.size(), 3u);
    for (int cell : {0, 1, 3}) EXPECT_EQ(marked.count(m_layer->getBlockPos(cell)), 1u) << cell;
    // Five seconds of stillness in all, more than twice the hint's wait, still pay the 5000 only
    // once. Only the combo below opens the way to a second bonus.
    eng::test::stepSeconds(3.0f, kDt);
    EXPECT_EQ(m_layer->getScore(), 5000u);
    m_layer->addCombo(0);   // a combo hides it and starts a new spell
    EXPECT_FALSE(m_layer->IsHintVisible());
    eng::test::stepSeconds(2.1f, kDt);
    EXPECT_EQ(m_layer->getScore(), 10000u);
}

// What comes before the frames behind the ready screen have built it: a hint builds its marks
// then and plays their timeline to the end (its listener named), and a sound looks the sound
// table up first.
TEST_F(Match3Test, AHintOrASoundBeforeTheFillBuildsWhatItNeeds) {
    // Uses startLayer instead of startPlaying and steps no further frames, so the sounds and the
    // hint marks are still unbuilt when they are first asked for.
    startLayer();
    ASSERT_FALSE(m_layer->AreSoundsMade());
    m_layer->setGameState(eM3_READY);
    EXPECT_TRUE(m_layer->AreSoundsMade()) << "the ready sound came before its table";
    EXPECT_EQ(played("E_READY"), 1);
    m_layer->setBoardTypes(board(kOneMove));
    // The effect object already exists, but its scene node does not. This check proves that
    // showHint below is what builds it.
    ASSERT_EQ(m_layer->getHintNode(0)->getNode().node, nullptr);
    m_layer->showHint();
    int shown = 0;
    for (int i = 0; i < 7; ++i) {
        cM3Effect* hint = m_layer->getHintNode(i);
        if (!hint->isVisible()) continue;
        ++shown;
        const sCCBINode& mark = hint->getNode();
        ASSERT_NE(mark.animationManager, nullptr) << i;
        EXPECT_TRUE(mark.node->isVisible()) << i;
        EXPECT_STREQ(mark.animationManager->getRunningSequenceName(), "hint_cat") << i;
        // The manager reports the end of the timeline to its delegate, so the mark has to be
        // registered as its own listener even when it is built this late.
        EXPECT_EQ(mark.animationManager->getDelegate(), hint) << i;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(played("E_Hint"), 1);
}

TEST_F(Match3Test, TheSwapHookNamesALineMakingSwapOnceTheBoardRests) {
    startPlaying(kOneMove);
    eng::test::stepFrames(1, kDt);
    // Counted before aimForHost is called: the hooks and the cell names come from that call alone,
    // so a round that nobody asks stays free of them.
    EXPECT_EQ(eng::test::namedNodes(m_layer, {"swap_from", "swap_to", "cell_3"}), 0)
        << "the round places no hook and names no cat itself";
    ASSERT_NE(m_layer->aimForHost(), nullptr);   // as the host asks
    ASSERT_NE(m_layer->getBlock(3), nullptr);
    EXPECT_EQ(m_layer->getBlock(3)->getName(), "cell_3");
    const eng::Node* from = m_layer->getChildByName("swap_from");
    const eng::Node* to = m_layer->getChildByName("swap_to");
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->getName(), "swap_from");
    EXPECT_TRUE(from->isVisible() && to->isVisible());
    EXPECT_EQ(from->getPosition(), m_layer->getBlockPos(3));
    EXPECT_EQ(to->getPosition(), m_layer->getBlockPos(2));
    // Does what the hooks propose: blue joins cells 0 and 1. settle() then waits until the refill
    // has come to rest, since the next aim needs a board at rest.
    dragTo(3, 2);
    settle();
    eng::test::stepFrames(1, kDt);
    ASSERT_NE(m_layer->aimForHost(), nullptr);   // as the host asks
    // A lower bound only: the line itself brings 100, and the random refill may add further lines.
    EXPECT_GE(m_layer->getScore(), 100u);
    // The refilled board either offers a new swap, named again, or the hooks stay put.
    const std::pair<int, int> next = m_layer->findLineSwap();
    if (next.first >= 0) {
        EXPECT_EQ(from->getPosition(), m_layer->getBlockPos(next.first));
    }
}

TEST_F(Match3Test, WithNoSwapToOfferTheSwapHookNamesTheBombToTap) {
    startPlaying({f, f, f, f, "..X...", f, f});
    eng::test::stepFrames(1, kDt);
    ASSERT_NE(m_layer->aimForHost(), nullptr);   // as the host asks
    // The X stands in the fifth row from the top, which is row 2 from the bottom, in column 2: 2 x
    // 6 + 2 = cell 14. Both hooks on the same cell mean a tap instead of a drag.
    EXPECT_EQ(m_layer->getChildByName("swap_from")->getPosition(), m_layer->getBlockPos(14));
    EXPECT_EQ(m_layer->getChildByName("swap_to")->getPosition(), m_layer->getBlockPos(14));
}

TEST_F(Match3Test, TheHintMarksATouchKillBombOnABoardWithoutMoves) {
    startPlaying({f, f, f, f, "..X...", f, f});
    EXPECT_FALSE(m_layer->checkShuffle());
    eng::test::stepSeconds(2.1f, kDt);
    ASSERT_NE(m_layer->getHintNode(0), nullptr);
    EXPECT_TRUE(m_layer->getHintNode(0)->isVisible());
    EXPECT_EQ(m_layer->getHintNode(0)->getPosition(), m_layer->getBlockPos(14));
    // -1 means that no reshuffle is running. Two seconds on a board without swaps have not started
    // one, because the bomb still counts as a move.
    EXPECT_EQ(m_layer->getShuffleCount(), -1);
}

TEST_F(Match3Test, ReshuffleConditions) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int lockCell;
        bool needed;
    };
    const Case cases[] = {
        {"no move and no bomb", {f, f, f, f, f, f, f}, -1, true},
        {"a move left", kOneMove, -1, false},
        {"a line bomb to tap", {f, f, f, f, f, "L.....", f}, -1, false},
        {"a rainbow to tap", {f, f, f, f, f, f, "....A."}, -1, false},
        {"a swap lock held", {f, f, f, f, f, f, f}, 7, false},
        {"a hole in the board", {f, f, f, f, f, f, "._...."}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer is not put into eM3_START here: on a stuck board that state begins the
        // reshuffle itself, and the condition could no longer be tested alone.
        startLayer();
        m_layer->setBoardTypes(board(c.rows));
        // Same rows as the first case, so the held lock is the only reason why the answer changes.
        if (c.lockCell >= 0) m_layer->SetTouchLock(c.lockCell, 1);
        EXPECT_EQ(m_layer->checkShuffle(), c.needed);
        eng::test::resetEngine();
    }
}

TEST_F(Match3Test, AStuckBoardIsReshuffledAtTheStartKeepingItsBlocks) {
    startLayer();
    m_layer->setBoardTypes(board({f, f, f, f, f, f, f}));
    m_layer->setBombSquare(5);
    std::set<int> ids;
    // The ids are noted before the start, to show later that the shuffle moves the existing blocks
    // and does not create new ones.
    for (int i = 0; i < cM32Layer::kCells; ++i) ids.insert(idAt(i));
    m_layer->setGameState(eM3_START);
    EXPECT_EQ(m_layer->getShuffleCount(), 3);
    EXPECT_FALSE(m_layer->isTouchable());
    eng::test::stepSeconds(0.45f, kDt);
    EXPECT_EQ(m_layer->getShuffleCount(), 3);
    // The calls come at 0.5, 0.56, 0.62 and 0.68 s. At 0.65 s three have run and the count has
    // gone from 3 to 0; the fourth, covered by the last step of the test, takes it to -1.
    eng::test::stepSeconds(0.2f, kDt);   // three of the four calls (0.5 s, then every 0.06 s)
    EXPECT_EQ(m_layer->getShuffleCount(), 0);
    EXPECT_EQ(played("E_SHUFFLE"), 1);
    std::set<int> after;
    for (int i = 0; i < cM32Layer::kCells; ++i) {
        after.insert(idAt(i));
        EXPECT_FALSE(m_layer->getBlock(i)->IsBombSquare());
        // Each block must know its new cell, or later swaps and kills would act on the wrong one.
        // The bomb square set on cell 5 is gone as well.
        EXPECT_EQ(m_layer->getBlock(i)->GetIndex(), i);
    }
    EXPECT_EQ(after, ids);
    eng::test::stepSeconds(0.1f, kDt);
    EXPECT_EQ(m_layer->getShuffleCount(), -1);
}

// Plays a whole round from a pinned seed: every half second the first line-making swap the
// board offers is dragged, as a player would; the round ends through the last bonus.
unsigned playRound(Match3Test* test, cM32Layer* layer, const std::function<void(int, int)>& dragTo, unsigned* firstSwap) {
    (void)test;
    layer->setGameState(eM3_START);
    bool first = true;
    // At most 5400 frames, 90 s of play, so a round that fails to end stops the loop and is caught
    // by the caller's IsGameOver check.
    for (int frame = 0; frame < 60 * 90 && !layer->IsGameOver(); ++frame) {
        if (frame % 30 == 0 && layer->isTouchable()) {
            const std::pair<int, int> swap = layer->findLineSwap();
            if (swap.first >= 0) {
                const unsigned before = layer->getScore();
                dragTo(swap.first, swap.second);
                if (first) {
                    // The first swap is measured alone: the score before the drag is subtracted
                    // after just enough time for its line to count. These extra frames are not
                    // part of the frame counter.
                    eng::test::stepSeconds(0.12f, kDt);
                    *firstSwap = layer->getScore() - before;
                    first = false;
                }
            }
        }
        eng::test::stepFrames(1, kDt);
    }
    return layer->getScore();
}

TEST_F(Match3Test, ARoundWithAPinnedSeedAndScriptedSwapsScoresTheSameEveryTime) {
    unsigned scores[2] = {0, 0}, firsts[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        // Both generators are seeded again before the layer is made, because dealing the board
        // already draws random numbers. Seeding later would give each run a different board.
        eng::Random::srand48(4242);
        eng::Random::srand(4242);
        startLayer();
        // dragTo is a protected member of the fixture, which a free function cannot call, so it is
        // handed over as a lambda.
        scores[run] = playRound(this, m_layer, [this](int a, int b) { dragTo(a, b); }, &firsts[run]);
        EXPECT_TRUE(m_layer->IsGameOver());
        eng::test::resetEngine();
    }
    // Without this, two rounds that both scored nothing would pass as equal.
    EXPECT_GT(scores[0], 0u);
    EXPECT_EQ(scores[0], scores[1]);
    // The first swap is a plain line of three or more at level 0: 100 plus its size bonus.
    EXPECT_GE(firsts[0], 100u);
    // A size bonus of 0 gives 100 and one of 1000 gives 1100; less the 100 for the line, both
    // leave a remainder of 0.
    EXPECT_EQ((firsts[0] - 100) % 1000, 0u);
}

} // namespace match3test

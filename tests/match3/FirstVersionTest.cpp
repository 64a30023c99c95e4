// The first match-3 version (game type 11): the shared board under its own rules. What differs
// from the second version: its pool, blocks and commands; bonuses in units of the balance row's
// first bonus value; a failed swap as a miss that a shield may absorb; the slower last bonus;
// the two-threes rule; a falling cat taking a new delay; the hint and its bombs; fever bombs.
#include "tests/match3/Match3Fixture.h"

#include "Classes/games/match3/cM3Block.h"
#include "Classes/games/match3/cM3Layer.h"
#include "Classes/games/match3/cM3Scene.h"

#include <set>

namespace match3test {
namespace {

const std::string f = "......";
constexpr int kUnit = 100;    // the row's score unit: the points per hit at the start
constexpr int kBonus = 200;   // B, the row's first bonus value

class FirstVersionTest : public Match3Test {
protected:
    cM32Layer* makeLayer() override { return m_second ? cM32Layer::create() : cM3Layer::create(); }
    std::string balanceRows() const override {
        return R"([{"gametype": 11, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],)"
               R"( "fever_time": [0, 6, 7, 8], "fever_combo": [8, 10, 12, 15], "bonus_value": [200, 50]},)"
               R"( {"gametype": 33, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],)"
               R"( "fever_time": [0, 6, 7, 8], "fever_combo": [8, 10, 12, 15]}])";
    }
    std::set<int> dyingCells() const {
        std::set<int> cells;
        for (int i = 0; i < cM32Layer::kCells; ++i)
            if (const cM32Block* b = m_layer->getBlock(i); b && b->IsWillDead()) cells.insert(i);
        return cells;
    }
    int liveOfType(int type) const {
        int n = 0;
        for (const cM32Block* b : m_layer->getLiveBlocks()) n += !b->IsWillDead() && b->GetType() == type;
        return n;
    }
    bool m_second = false;   // the second version's layer instead, to set the two side by side
};

} // namespace

TEST_F(FirstVersionTest, TheSharedBoardRunsWithTheFirstVersionsPoolBlocksAndGlobal) {
    cM32Layer* layer = makeLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_M3Layer, layer);
    EXPECT_EQ(g_M32Layer, nullptr);
    // The set-up step leaves the pool to the frames behind the ready screen.
    cM32BlockPool& pool = layer->getPool();
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) EXPECT_EQ(pool.count(t), 0u) << t;
    EXPECT_EQ(pool.popBlockPool(eM32_BOMB_LINEY), nullptr);
    EXPECT_EQ(pool.popBlockPool(eM32_BOMB_3), nullptr);

    startPlaying({f, f, f, f, "..L...", f, f});
    const cM32Block* bomb = m_layer->getBlock(14);
    ASSERT_NE(bomb, nullptr);
    EXPECT_STREQ(bomb->getClassName(), "cM3Block");
    EXPECT_EQ(bomb->getZOrder(), 0);
    EXPECT_STREQ(bomb->getCcbFile(bomb->GetType()), "game_ccb/puzzle_cat_bomb.ccbi");
    EXPECT_STREQ(bomb->getCcbFile(0), "game_ccb/puzzle_cat_blue.ccbi");
    EXPECT_EQ(bomb->getCcbFile(eM32_BOMB_3), nullptr);
    // Command 6 is the idle look here, not a column bomb; 7 is nothing.
    for (int code : {6, 7}) {
        m_layer->getBlock(20)->CmdEvent(code);
        EXPECT_EQ(liveOfType(eM32_BOMB_LINEY) + liveOfType(eM32_BOMB_3), 0) << code;
    }
    EXPECT_EQ(liveOfType(eM32_BOMB_LINE), 1);

    cM3Scene* scene = createM3SceneForTests();
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->getClassName(), "cM3Scene");
    ASSERT_NE(scene->getBoardLayer(), nullptr);
    EXPECT_STREQ(scene->getBoardLayer()->getClassName(), "cM3Layer");
    EXPECT_STREQ(scene->getUILayer()->getClassName(), "cM3UILayer");
}

// The scene's build and first frame make only the board's blocks; the rest follows a few blocks
// a frame behind the ready sign until, with the board's, there are 15 of each colour and 5 of
// each of the three bombs; the cells' kill effects follow.
TEST_F(FirstVersionTest, ThePoolFillsBehindTheReadyScreen) {
    cM3Scene* scene = createM3SceneForTests();
    ASSERT_NE(scene, nullptr);
    cM32Layer* layer = scene->getBoardLayer();
    ASSERT_NE(layer, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1, kDt);
    cM32BlockPool& pool = layer->getPool();
    size_t listed = 0;
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) listed += pool.count(t);
    EXPECT_LE(listed, static_cast<size_t>(2 * cM32Layer::kPoolFillStep)) << "the entry made the whole pool";
    // The first play's how-to pages pause the scene; the fill goes on once they close, while the
    // ready sign shows.
    ASSERT_NE(g_GameUILayer, nullptr);
    for (int i = 0; i < 5 && !g_GameUILayer->getTutorialLayer(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_NE(g_GameUILayer->getTutorialLayer(), nullptr) << "the first play shows how to play";
    for (int i = 0; i < 6 && g_GameUILayer->getTutorialLayer(); ++i) g_GameUILayer->touchTutorialAndUpdate();
    eng::test::stepFrames(20, kDt);
    EXPECT_EQ(layer->getGameState(), eM3_READY) << "the ready sign is still up";
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) EXPECT_TRUE(layer->hasCellEffect(cell)) << cell;
    size_t out[eM32_TYPE_COUNT] = {};
    for (const cM32Block* b : layer->getLiveBlocks()) ++out[b->GetType()];
    size_t total = 0;
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) {
        const size_t full = t < 6 ? 15u : t < 9 ? 5u : 0u;
        EXPECT_EQ(pool.count(t) + out[t], std::max(full, out[t])) << t;
        total += pool.count(t) + out[t];
    }
    EXPECT_GE(total, 105u);
}

TEST_F(FirstVersionTest, BonusesCountInUnitsOfTheFirstBonusValueAndANegativeOneAddsNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int from, to;      // a swap, or from = -1: the bomb at `to` set off
        unsigned score;
        int bombCell;      // the bomb a swap leaves, -1 none
        int bombType;
    };
    const Case cases[] = {
        {"three", {f, f, f, f, f, "..B...", "BB...."}, 8, 2, kUnit, -1, 0},
        {"straight four: B", {f, f, f, f, f, "..B...", "BB.B.."}, 8, 2, kUnit + kBonus, 2, 0},
        {"straight five: 2B", {f, f, f, f, f, "..B...", "BB.BB."}, 8, 2, kUnit + 2 * kBonus, 2, eM32_BOMB_CROSS},
        {"two runs of one colour, five cats: 2B", {f, f, f, "..B...", "..B...", "BB.B..", f}, 9, 8,
         kUnit + 2 * kBonus, 8, eM32_BOMB_CROSS},
        {"two threes of two colours, horizontal: the lead's row bomb", {f, f, f, f, f, f, "GGBGBB"}, 2, 3,
         kUnit + 2 * kUnit, 3, eM32_BOMB_LINE},
        {"two threes of two colours, vertical: the lead's row bomb all the same", {f, f, f, f, f, "GGB...", "BBG..."},
         8, 2, kUnit + 2 * kUnit, 2, eM32_BOMB_LINE},
        {"a square bomb killing its eight neighbours: 5B", {f, f, f, f, "..B...", f, f}, -2, 14, kUnit + 5 * kBonus, -1, 0},
        {"a line bomb killing the five other cats of its row: 2B", {f, f, f, f, "..L...", f, f}, -1, 14,
         kUnit + 2 * kBonus, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlaying(c.rows);
        if (c.from >= 0) {
            dragTo(c.from, c.to);
            eng::test::stepSeconds(0.12f, kDt);
        } else {
            if (c.from == -2) m_layer->setBombSquare(c.to);
            m_layer->killbyBlock(m_layer->getBlock(c.to), 0, c.to, 0);
        }
        EXPECT_EQ(m_layer->getScore(), c.score);
        if (c.bombCell >= 0) {
            ASSERT_NE(m_layer->getBlock(c.bombCell), nullptr);
            EXPECT_EQ(typeAt(c.bombCell), c.bombType);
            EXPECT_FALSE(m_layer->getBlock(c.bombCell)->IsWillDead());
        }
        eng::test::resetEngine();
    }

    // A rainbow that takes two cats: B times -1, so only the points per hit.
    std::vector<int> types(cM32Layer::kCells, -1);
    types[0] = types[1] = 0;
    types[20] = eM32_BOMB_RAINBOW;
    startLayer();
    m_layer->setBoardTypes(types);
    m_layer->setGameState(eM3_START);
    m_layer->killbyBlock(m_layer->getBlock(20), 0, 20, 0);
    EXPECT_EQ(m_layer->getScore(), static_cast<unsigned>(kUnit));
}

TEST_F(FirstVersionTest, WithoutABalanceRowNoClearScores) {
    loadBalance("[]");
    startPlaying({f, f, f, f, f, "..B...", "BB.BB."});
    dragTo(8, 2);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(typeAt(2), eM32_BOMB_CROSS);   // the five cleared
    EXPECT_EQ(m_layer->getScore(), 0u);
    EXPECT_EQ(m_layer->getPerHit(), 0);
}

TEST_F(FirstVersionTest, OnlyTheRunsOfASwapAreLockedNotTheSwappedPair) {
    struct Case {
        const char* name;
        bool second;
        std::vector<std::string> rows;
        bool locked;   // right after the drag
    };
    const Case cases[] = {
        {"first version, a swap without a line: no lock", false, {"GG.G..", f, f, f, f, "..B...", "B....."}, false},
        {"first version, a swap that makes a line: its run is locked", false, {f, f, f, f, f, "..B...", "BB...."}, true},
        {"second version, a swap without a line: the pair is locked", true, {"GG.G..", f, f, f, f, "..B...", "B....."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_second = c.second;
        startPlaying(c.rows);
        dragTo(8, 2);
        EXPECT_EQ(m_layer->IsSwaping(), c.locked);
        eng::test::resetEngine();
    }
}

TEST_F(FirstVersionTest, AFailedSwapIsAMissThatAShieldAbsorbsWhilePointsPerHitRun) {
    struct Case {
        const char* name;
        bool balanceRow;
        int shieldItems;   // item effect 3: one shield each
        int shieldsAfter;
        bool missed;       // the combo broke: miss sound, points per hit back, fever off
    };
    const Case cases[] = {
        {"a shield left: spent, combo and fever kept", true, 1, 0, false},
        {"no shield: the combo breaks", true, 0, 0, true},
        {"no points per hit (no balance row): the shield is kept and the combo breaks", false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.balanceRow) loadBalance("[]");
        for (int i = 0; i < c.shieldItems; ++i) g_Account.addItemEffectList(3);
        startPlaying({"GG.G..", f, f, f, f, "..B...", "B....."});
        m_layer->onStartReady();   // takes the shields
        ASSERT_EQ(m_layer->getShieldCount(), c.shieldItems);
        if (c.balanceRow)
            for (int i = 0; i < 9; ++i) m_layer->addCombo(0);   // fever level 1, 1000 per hit
        const int perHit = m_layer->getPerHit(), level = m_layer->GetFeverState();
        const int idA = idAt(8), idB = idAt(2);
        dragTo(8, 2);
        eng::test::stepSeconds(0.5f, kDt);
        EXPECT_EQ(idAt(8), idA);   // moved back
        EXPECT_EQ(idAt(2), idB);
        EXPECT_EQ(played("E_Move_02"), 1);
        EXPECT_EQ(m_layer->getShieldCount(), c.shieldsAfter);
        EXPECT_EQ(played("E_MISS"), c.missed ? 1 : 0);
        EXPECT_EQ(m_layer->getPerHit(), c.missed ? (c.balanceRow ? kUnit : 0) : perHit);
        EXPECT_EQ(m_layer->GetFeverState(), c.missed ? 0 : level);
        eng::test::resetEngine();
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        g_Account.clearItemEffectList();
        loadBalance(balanceRows());
    }
}

TEST_F(FirstVersionTest, CombosLastUntilAMissAndAScoreAbove999HidesTheTutorialOfType11) {
    startPlaying({f, f, f, f, f, f, "BB.B.."});
    m_layer->setFeverState(1, false);
    m_layer->addCombo(0);
    EXPECT_EQ(m_layer->getComboTimer(), -1);
    const int perHit = m_layer->getPerHit();
    eng::test::stepSeconds(8, kDt);
    EXPECT_EQ(m_layer->getPerHit(), perHit);
    g_Setting.getGameInfo(11).showTutorialNext = true;
    g_Setting.getGameInfo(33).showTutorialNext = true;
    m_layer->addScore(0, 1000);
    EXPECT_FALSE(g_Setting.getGameInfo(11).showTutorialNext);
    EXPECT_TRUE(g_Setting.getGameInfo(33).showTutorialNext);
}

TEST_F(FirstVersionTest, TheLastBonusWaitsOneAndAHalfSecondsThenATenthWhileNothingDies) {
    // One swap to make, so the board is not reshuffled at the start of play.
    startPlaying({f, "L.....", f, f, f, "BB.B..", "...L.."});
    const cM32Block* first = m_layer->getBlock(3);
    const cM32Block* later = m_layer->getBlock(30);
    m_layer->onTimeUp(0);
    ASSERT_EQ(m_layer->getLastBonusStep(), 1);
    const cM32Block* cat = m_layer->getBlock(40);
    ASSERT_NE(cat->getNode().animationManager, nullptr);
    EXPECT_STREQ(cat->getNode().animationManager->getRunningSequenceName(), "cat_rainbow");   // the bonus look
    eng::test::stepSeconds(1.45f, kDt);
    EXPECT_TRUE(dyingCells().empty());
    eng::test::stepSeconds(0.1f, kDt);
    EXPECT_EQ(m_layer->getLastBonusStep(), 2);
    // Command 6 brought every block back to idle, and made no bomb.
    EXPECT_STREQ(cat->getNode().animationManager->getRunningSequenceName(), "cat_idle");
    EXPECT_EQ(liveOfType(eM32_BOMB_LINEY), 0);
    EXPECT_TRUE(first->IsWillDead());   // the lowest bomb first
    EXPECT_FALSE(later->IsWillDead());
    // The next wait runs only once nothing dies or falls.
    for (int i = 0; i < 300 && (m_layer->isWillDead() || m_layer->isMoveY()); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_FALSE(m_layer->isWillDead());
    eng::test::stepSeconds(0.07f, kDt);
    EXPECT_FALSE(later->IsWillDead());
    eng::test::stepSeconds(0.05f, kDt);
    EXPECT_TRUE(later->IsWillDead());
}

TEST_F(FirstVersionTest, AFallingCatSentFurtherDownStopsForTheNewDelay) {
    struct Case {
        const char* name;
        bool second;
        bool waits;
    };
    const Case cases[] = {{"first version: stops for the new delay", false, true},
                          {"second version: falls on", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_second = c.second;
        // Column 0 holds one cat, at cell 12, over two holes; the frame update stays off.
        std::vector<int> types(cM32Layer::kCells, -1);
        types[12] = 0;
        startLayer();
        m_layer->setBoardTypes(types);
        cM32Block* cat = m_layer->getBlock(12);
        ASSERT_NE(cat, nullptr);
        cat->MoveDown(1, 0);
        for (int i = 0; i < 3; ++i) cat->UpdateY(kDt);
        ASSERT_TRUE(cat->IsMoving());
        cat->MoveDown(1, 0.3f);   // a new hole below while it falls
        const float y = cat->getPositionY();
        for (int i = 0; i < 12; ++i) cat->UpdateY(kDt);
        EXPECT_EQ(cat->getPositionY() == y, c.waits);
        for (int i = 0; i < 60 && cat->IsMoving(); ++i) cat->UpdateY(kDt);
        EXPECT_EQ(cat->getPosition(), m_layer->getBlockPos(0));
        EXPECT_EQ(m_layer->getBlock(0), cat);
        eng::test::resetEngine();
    }
}

TEST_F(FirstVersionTest, FallsStartSoonerAndOneAfterAnotherWhileLocksRunDownFirst) {
    // A hole at the bottom of column 2 and a lock shorter than a frame at the column's top. The
    // frame in which each of the two lowest cats above the hole first moves, at 7 ms a frame.
    struct Case {
        const char* name;
        bool second;
        int lower, upper;
    };
    const Case cases[] = {
        // The lock is gone before the column is looked at; delays 0.02 s and 0.03 s.
        {"first version", false, 4, 6},
        // The column waits a frame for the lock; both cats wait 0.04 s.
        {"second version", true, 8, 8},
    };
    constexpr float kStep = 0.007f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_second = c.second;
        startPlaying({f, f, f, f, f, f, ".._..."});
        m_layer->SetTouchLock(38, kStep / 2);
        const cM32Block* cats[2] = {m_layer->getBlock(8), m_layer->getBlock(14)};
        const float y[2] = {cats[0]->getPositionY(), cats[1]->getPositionY()};
        int moved[2] = {0, 0};
        for (int frame = 1; frame <= 20 && !(moved[0] && moved[1]); ++frame) {
            eng::test::stepFrames(1, kStep);
            for (int i = 0; i < 2; ++i)
                if (!moved[i] && cats[i]->getPositionY() < y[i]) moved[i] = frame;
        }
        EXPECT_EQ(moved[0], c.lower);
        EXPECT_EQ(moved[1], c.upper);
        eng::test::resetEngine();
    }
}

TEST_F(FirstVersionTest, HintsAddNothingAndOnlyCrossBombsAndRainbowsAreHintBombs) {
    startPlaying({f, f, f, f, f, f, "BB.B.."});
    m_layer->showHint();
    EXPECT_TRUE(m_layer->IsHintVisible());
    EXPECT_EQ(played("E_Hint"), 1);
    EXPECT_EQ(m_layer->getScore(), 0u);
    eng::test::resetEngine();

    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int bombIndex;
        std::pair<int, int> swap;
        bool stuck;
    };
    const Case cases[] = {
        {"a line bomb is no hint bomb: a board of line bombs alone is reshuffled", {f, f, f, f, "..L...", f, f}, -1,
         {-1, -1}, true},
        {"a cross bomb is", {f, f, f, f, "..X...", f, f}, 14, {-1, -1}, false},
        {"a rainbow is", {f, f, f, f, "..A...", f, f}, 14, {-1, -1}, false},
        {"line bombs may be moved in the search and match with line bombs", {f, f, f, f, f, f, "LL.L.."}, -1, {3, 2},
         false},
        {"cross bombs are never moved in the search", {f, f, f, f, f, f, "XX.X.."}, 0, {-1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLayer();   // before play, which would reshuffle a stuck board at once
        m_layer->setBoardTypes(board(c.rows));
        EXPECT_EQ(m_layer->getBombIndex(), c.bombIndex);
        EXPECT_EQ(m_layer->findLineSwap(), c.swap);
        EXPECT_EQ(m_layer->checkShuffle(), c.stuck);
        eng::test::resetEngine();
    }
}

TEST_F(FirstVersionTest, FeverBombsInARefillAreAlwaysRainbows) {
    startPlaying({"L.....", f, f, f, f, f, f});
    m_layer->setFeverState(1, false);
    m_layer->setFeverState(2, false);
    ASSERT_EQ(m_layer->getFeverBombCredits(), 2);
    m_layer->killbyBlock(m_layer->getBlock(36), 0, 36, 0);
    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_EQ(liveOfType(eM32_BOMB_RAINBOW), 2);
    EXPECT_EQ(liveOfType(eM32_BOMB_3), 0);
}

TEST_F(FirstVersionTest, BoughtTimeStartsTheHudAgainOnlyInTheFirstVersion) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "type 33" : "type 11");
        m_second = second;
        startPlaying({f, f, f, f, f, f, f});
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        auto* hud = dynamic_cast<cGameUILayer*>(g_CCBIDataManager.load(
            cGameUILayer::getccbfile(), scene, nullptr, "cGameUILayer", cGameUILayerBuilderLoader::loader()));
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud, 2);
        eng::test::stepFrames(1, kDt);
        // A page still open tells whether the HUD's round start ran again.
        ASSERT_TRUE(hud->showTutorial(false, false));
        m_layer->onGameExtended();
        EXPECT_TRUE(m_layer->IsGameState(eM3_READY));
        EXPECT_EQ(hud->isShowTutorial(), second);
        eng::test::resetEngine();
    }
}

} // namespace match3test

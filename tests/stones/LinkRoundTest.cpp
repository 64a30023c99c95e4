// The link round on hand-laid boards: the link gesture, link bonus and loop points, what loops
// enclose, the specials, the fever clock and the finish bonus.
#include "tests/stones/StonesFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/stones/LPGuide.h"
#include "Classes/games/stones/LPNodes.h"
#include "Classes/games/stones/LPStoneMgr.h"

#include "engine/draw/MatrixStack.h"

#include <cmath>
#include <vector>

namespace {
using namespace lptest;

// Cells (x, y) from the bottom left; Rows index rows from the top.
void put(Rows& r, int x, int y, int type) { r.cell[kRows - 1 - y][x] = type; }

// The no-link board with the given cells in purple (4), a colour the board does not hold.
Rows withPurple(const std::vector<std::pair<int, int>>& cells) {
    Rows r = noLinks();
    for (const auto& c : cells) put(r, c.first, c.second, LPStone::kPurple);
    return r;
}

// The ring of eight around (1, 1), closed back on its first cell.
const std::vector<std::pair<int, int>> kRing = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};

TEST(LPLinkBonus, TermsAreCappedOneByOneAndInTotal) {
    const int counts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    const int64_t bonus[] = {0, 0, 10, 30, 60, 100, 150, 200, 200, 200};
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i)
        EXPECT_EQ(LPGameLayer::linkBonus(counts[i], 10, 10, 50, 200), bonus[i]) << "count " << counts[i];
    // A large cap lets the capped terms add up: 10 20 30 40 50 50 50.
    EXPECT_EQ(LPGameLayer::linkBonus(9, 10, 10, 50, 100000), 250);
    EXPECT_EQ(LPGameLayer::linkBonus(9, 0, 0, 0, 0), 0) << "no bonus values, no bonus";
}

TEST_F(LPTest, LinksScoreTheUnitTheLinkBonusAndLoopPoints) {
    LPGameLayer* game = enter();
    ASSERT_TRUE(game->isPlaying());
    EXPECT_EQ(game->getLoopScore(), 50);
    EXPECT_EQ(game->getLinkBonusLimit(), 200);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> path;
        unsigned unit;
        unsigned added;
        size_t cleared;
    } cases[] = {
        {"two in a row", {{0, 0}, {1, 0}}, 100, 100, 2},
        {"five along the bottom", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 200, 200 + 60, 5},
        {"diagonal three", {{0, 0}, {1, 1}, {2, 2}}, 300, 300 + 10, 3},
        // The fourth act plays in the fever the first three reached: x2.
        {"a 2 x 2 square closed encloses nothing", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 400, 400 * 2 + 30, 4},
    };
    unsigned total = 0;
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> cells(c.path.begin(), c.path.end());
        lay(withPurple(cells));
        ASSERT_EQ(game->getScoreUnit(), c.unit) << c.what;
        drag(c.path);
        EXPECT_EQ(game->getDetonateList().size(), c.cleared) << c.what;
        EXPECT_TRUE(game->getEnclosedList().empty()) << c.what;
        step();
        total += c.added;
        EXPECT_EQ(game->getScore(), total) << c.what;
    }
    // The ring of eight around (1, 1): 500 x 2 + 200 (capped) + 50 for the enclosed cell.
    lay(withPurple(kRing));
    std::vector<std::pair<int, int>> closed = kRing;
    closed.push_back(kRing[0]);
    drag(closed);
    ASSERT_EQ(game->getDetonateList().size(), 8u);
    ASSERT_EQ(game->getEnclosedList().size(), 1u);
    LPStone* enclosed = game->getEnclosedList()[0];
    step();
    EXPECT_EQ(game->getScore(), total + 500 * 2 + 200 + 50);
    LPScore* label = game->getCellScore(0, 0);
    ASSERT_TRUE(label && label->getPointFont() && label->getBonusFont());
    EXPECT_TRUE(label->getBonusFont()->isVisible()) << "the +200 shows below the points";
    EXPECT_FLOAT_EQ(label->getBonusFont()->getPosition().y, label->getPointFont()->getPosition().y - 44) << "below a x2";
    LPScore* loop = game->getLoopScoreLabel();
    ASSERT_TRUE(loop && loop->getPointFont());
    EXPECT_TRUE(loop->getPointFont()->isVisible());
    EXPECT_EQ(loop->getPosition().x, LPGameLayer::cellCentre(1, 1).x) << "the loop label sits on what it enclosed";
    EXPECT_EQ(loop->getPosition().y, LPGameLayer::cellCentre(1, 1).y);
    EXPECT_STREQ(enclosed->lastLook(), "cat_disappear");
}

TEST_F(LPTest, TheGestureKeepsItsLengthFreezesOnALoopAndStaysInsideTheBand) {
    LPGameLayer* game = enter();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    lay(withPurple({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
    touches->touchBegan(0, LPGameLayer::cellCentre(0, 0));
    ASSERT_EQ(game->getLink().size(), 1u);
    EXPECT_EQ(game->getLinkType(), LPStone::kPurple);
    EXPECT_TRUE(game->getGuide()->isVisible());
    touches->touchMoved(0, LPGameLayer::cellCentre(1, 0));
    touches->touchMoved(0, LPGameLayer::cellCentre(0, 0));
    EXPECT_EQ(game->getLink().size(), 2u) << "dragging back onto the previous stone does nothing";
    touches->touchMoved(0, LPGameLayer::cellCentre(3, 3));
    EXPECT_EQ(game->getLink().size(), 2u) << "a cell that is no neighbour adds nothing";
    // Off the board to the right and below: clamped to (5, 0), not a neighbour of (1, 0)...
    touches->touchMoved(0, eng::Point(900, -50));
    EXPECT_EQ(game->getLink().size(), 2u);
    // ...but below the board next to the last stone clamps onto row 0 and extends the link.
    touches->touchMoved(0, eng::Point(200, 10));
    EXPECT_EQ(game->getLink().size(), 3u);
    touches->touchMoved(0, LPGameLayer::cellCentre(1, 1));
    touches->touchMoved(0, LPGameLayer::cellCentre(1, 0));
    EXPECT_TRUE(game->isLoopClosed()) << "back onto a linked stone closes the loop";
    EXPECT_EQ(game->getMark(1, 0), LPGameLayer::kLoopCloser);
    const size_t frozen = game->getLink().size();
    touches->touchMoved(0, LPGameLayer::cellCentre(0, 1));
    EXPECT_EQ(game->getLink().size(), frozen) << "a closed loop is frozen";
    EXPECT_EQ(game->getGuide()->getTouch().x, LPGameLayer::cellCentre(0, 1).x) << "the line still follows the finger";
    touches->touchEnded(0, LPGameLayer::cellCentre(0, 1));
    EXPECT_EQ(game->getDetonateList().size(), 4u);
    EXPECT_EQ(game->getLinkType(), LPGameLayer::kNoLink);
    EXPECT_FALSE(game->getGuide()->isVisible());
    step();

    // The band: y 86 starts on row 0, y 644 and x 480 start nothing.
    lay(withPurple({{0, 0}, {1, 0}}));
    game->processPoint(eng::Point(40, 86), 1);
    EXPECT_EQ(game->getLink().size(), 1u);
    game->processPoint(eng::Point(40, 86), 3);
    EXPECT_TRUE(game->getDetonateList().empty()) << "one stone alone is only greyed";
    EXPECT_STREQ(game->getStone(0, 0)->lastLook(), "cat_miss");
    EXPECT_EQ(game->getComboCount(), 1) << "a single stone breaks nothing";
    lay(withPurple({{0, 6}, {1, 6}}));
    game->processPoint(eng::Point(40, 644), 1);
    game->processPoint(eng::Point(480, 600), 1);
    EXPECT_TRUE(game->getLink().empty());
}

TEST_F(LPTest, AnIsolatedStoneIsAMissAndFallingStonesCannotBeLinked) {
    LPGameLayer* game = enter();
    lay(withPurple({{0, 0}, {1, 0}}));
    drag({{0, 0}, {1, 0}});
    step();
    drag({{0, 0}, {1, 0}});   // the refilled cells are falling: no link starts
    EXPECT_TRUE(game->getLink().empty());
    seconds(0.5f);
    lay(withPurple({{0, 0}, {1, 0}}));
    drag({{0, 0}, {1, 0}});
    step();
    ASSERT_EQ(game->getScoreUnit(), 300u);
    clearSounds();
    lay(noLinks());
    tap(3, 3);
    EXPECT_EQ(game->getScoreUnit(), 100u) << "the miss starts the unit over";
    EXPECT_EQ(game->getComboCount(), 0);
    EXPECT_STREQ(game->getStone(3, 3)->lastLook(), "cat_miss");
    EXPECT_EQ(effects("E_MISS").size(), 1u);
}

TEST_F(LPTest, LoopsEncloseWhatTheyCloseAroundSpecialsIncluded) {
    LPGameLayer* game = enter();
    // A rainbow inside the ring is cleared with the enclosed and does not fire.
    Rows r = withPurple(kRing);
    put(r, 1, 1, LPStone::kRainbow);
    lay(r);
    std::vector<std::pair<int, int>> closed = kRing;
    closed.push_back(kRing[0]);
    drag(closed);
    ASSERT_EQ(game->getEnclosedList().size(), 1u);
    EXPECT_TRUE(game->getEnclosedList()[0]->IsRainbow());
    EXPECT_EQ(game->getDetonateList().size(), 8u) << "nothing beyond the ring";

    // A ring of ten around two cells in a column on the right edge.
    step();
    seconds(0.5f);
    const std::vector<std::pair<int, int>> tall = {{3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}};
    std::vector<std::pair<int, int>> ring(tall.begin(), tall.end() - 1);
    lay(withPurple(ring));
    drag(tall);
    EXPECT_EQ(game->getDetonateList().size(), 10u);
    EXPECT_EQ(game->getEnclosedList().size(), 2u);
    // An open U is no loop: nothing enclosed.
    step();
    seconds(0.5f);
    const std::vector<std::pair<int, int>> u = {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    lay(withPurple(u));
    drag(u);
    EXPECT_EQ(game->getDetonateList().size(), 7u);
    EXPECT_TRUE(game->getEnclosedList().empty());
}

TEST_F(LPTest, TheRainbowTakesTheMostPresentColourAndTheAlignStoneLaysAPattern) {
    LPGameLayer* game = enter();
    Rows r = noLinks();   // 0 to 3 in equal numbers but for the cut columns
    put(r, 5, 6, LPStone::kRainbow);
    lay(r);
    int counts[5] = {};
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y)
            if (type(x, y) < 5) ++counts[type(x, y)];
    int most = 0;
    for (int t = 1; t < 5; ++t)
        if (counts[t] > counts[most]) most = t;
    clearSounds();
    tap(5, 6);
    ASSERT_EQ(game->getDetonateList().size(), static_cast<size_t>(counts[most]));
    for (LPStone* s : game->getDetonateList()) EXPECT_EQ(s->getType(), most);
    EXPECT_EQ(effects("E_Match_Bomb_03").size(), 1u);
    step();
    EXPECT_EQ(game->getScore(), 100u + LPGameLayer::linkBonus(counts[most], 10, 10, 50, 200));
    EXPECT_EQ(game->getComboCount(), 1);

    seconds(0.5f);
    r = noLinks();
    put(r, 2, 3, LPStone::kAlign);
    put(r, 4, 4, LPStone::kRainbow);
    lay(r);
    tap(2, 3);
    EXPECT_EQ(type(4, 4), LPStone::kRainbow) << "specials stay where they are";
    EXPECT_EQ(type(0, 6), 0);
    EXPECT_EQ(type(0, 0), 1) << "the pattern's last row lies at the bottom";
    EXPECT_EQ(type(3, 4), 2);
    EXPECT_EQ(type(2, 3), 3) << "the align stone's own cell is laid too";
    EXPECT_EQ(game->getScore(), 100u + LPGameLayer::linkBonus(counts[most], 10, 10, 50, 200)) << "no points";

    // Without patterns the align stone only leaves.
    game->alignPatterns().clear();
    r = noLinks();
    put(r, 2, 3, LPStone::kAlign);
    lay(r);
    tap(2, 3);
    EXPECT_EQ(type(2, 3), E);
    EXPECT_EQ(type(1, 1), noLinks().cell[kRows - 2][1]);
}

TEST_F(LPTest, FeverLevelsDropARainbowFirstThenAnAlignStone) {
    LPGameLayer* game = enter();
    int specials[2] = {-1, -1};
    for (int act = 0; act < 6; ++act) {
        lay(withPurple({{0, 0}, {1, 0}}));
        seconds(0.3f);
        drag({{0, 0}, {1, 0}});
        step();
        for (int x = 0; x < kCols; ++x)
            for (int y = 0; y < kRows; ++y)
                if (type(x, y) == LPStone::kRainbow || type(x, y) == LPStone::kAlign) {
                    if (specials[0] < 0) specials[0] = type(x, y);
                    else if (act == 5) specials[1] = type(x, y);
                    EXPECT_GE(y, kRows - 2) << "in a refilled cell";
                }
    }
    EXPECT_EQ(game->getFeverState(), 1);
    EXPECT_EQ(specials[0], LPStone::kRainbow);
    EXPECT_EQ(specials[1], LPStone::kAlign);
}

TEST_F(LPTest, FeverLevelsDrainOneActASecondAndHyperEndsWithItsTime) {
    LPGameLayer* game = enter();
    lay(noLinks());
    for (int i = 0; i < 4; ++i) game->calcScore(2, 0);
    ASSERT_EQ(game->getFeverState(), 0);
    EXPECT_FLOAT_EQ(game->getFeverTimeLeft(), 5.0f) << "every act at level 0 refills its time";
    seconds(4.9f);
    EXPECT_EQ(game->getComboCount(), 4);
    seconds(0.2f);
    EXPECT_EQ(game->getComboCount(), 3) << "the level's time is out: one act drains";
    EXPECT_EQ(game->getFeverState(), 0);
    seconds(1.0f);
    EXPECT_EQ(game->getFeverState(), -1) << "leaving the level ends the fever";
    EXPECT_EQ(game->getComboCount(), 0);

    // Level 2: acts do not refill it; it ends with its time.
    for (int i = 0; i < 9; ++i) game->calcScore(2, 0);
    ASSERT_EQ(game->getFeverState(), 2);
    seconds(3.0f);
    game->calcScore(2, 0);
    seconds(2.1f);
    EXPECT_EQ(game->getFeverState(), -1);
    EXPECT_EQ(game->getComboCount(), 0);
}

TEST_F(LPTest, TheStartBonusServesTheFirstActAndComboSoundsFollowTheCount) {
    LPGameLayer* game = enter();
    game->setStartBonus(300);
    lay(noLinks());
    clearSounds();
    for (int i = 0; i < 6; ++i) game->calcScore(2, 0);
    EXPECT_EQ(game->getScore(), 300u + 400 + 500 + 600 * 2 + 700 * 2 + 800 * 2);
    EXPECT_EQ(effects("Pang"), (std::vector<std::string>{"Pang-01", "Pang-01", "Pang-02", "Pang-03", "Pang-04", "Pang-fever_02"}));
}

// Items bought at the round-start offer arrive after the stage reset laid the board and set the
// clock: the start takes the time and the start bonus the account holds by then.
TEST_F(LPTest, TheRoundStartTakesTheTimeAndStartBonusBoughtAfterTheStageReset) {
    m_scene = LPGameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);   // the stage reset, nothing bought
    LPGameLayer* game = this->game();
    ASSERT_FLOAT_EQ(game->getExtendTime(), 0.0f);
    g_Account.addItemEffectList(2);   // +5 s
    g_Account.addItemEffectList(4);   // a start bonus of 3
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) step();
    ASSERT_TRUE(game->isPlaying());
    EXPECT_FLOAT_EQ(game->getExtendTime(), 5.0f) << "the clock was set again at the start";
    EXPECT_EQ(game->getScoreUnit(), 300u) << "the unit is the start bonus from the start on";
    lay(noLinks());
    game->calcScore(2, 0);
    EXPECT_EQ(game->getScore(), 300u);
}

TEST_F(LPTest, TheFinishBonusFiresRainbowsThenAlignStonesAndEndsTheRound) {
    LPGameLayer* game = enter();
    Rows r = noLinks();
    put(r, 5, 0, LPStone::kAlign);
    put(r, 3, 3, LPStone::kRainbow);
    put(r, 0, 5, LPStone::kRainbow);
    lay(r);
    LPStone* order[3] = {game->getStone(3, 3), game->getStone(0, 5), game->getStone(5, 0)};
    game->initGameTimer(0.05f, 0);
    for (int f = 0; f < 30 && !game->isFinishBonus(); ++f) step();
    ASSERT_TRUE(game->isFinishBonus());
    ASSERT_EQ(game->getSpecialStones().size(), 3u);
    EXPECT_EQ(game->getSpecialStones()[0], order[0]) << "rainbows by rows from the bottom first";
    EXPECT_TRUE(game->getPlayer()->isVisible());
    clearSounds();
    int gone[3] = {-1, -1, -1}, overAt = -1;
    for (int f = 1; f <= 200 && overAt < 0; ++f) {
        step();
        for (int i = 0; i < 3; ++i)
            if (gone[i] < 0 && game->getStone(static_cast<int>(order[i]->getIndex().x), static_cast<int>(order[i]->getIndex().y)) != order[i])
                gone[i] = f;
        if (game->isRoundOver()) overAt = f;
        EXPECT_EQ(game->getComboCount(), 0);
    }
    const int expected[3] = {60, 90, 120};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gone[i], expected[i], 2) << "special " << i;
    EXPECT_NEAR(overAt, 150, 2);
    EXPECT_EQ(effects("E_Match_Bomb_03").size(), 3u);
    EXPECT_EQ(effects("Pang-01").size(), 3u);
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 20);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), game->getScore());
    EXPECT_GT(game->getScore(), 0u);
}

TEST_F(LPTest, TheGuideDrawsOneStretchedTurnedSpritePerSegment) {
    LPGameLayer* game = enter();
    LPGuide* guide = game->getGuide();
    guide->setVisible(true);
    guide->setType(2);
    guide->setList({eng::Point(0, 0), eng::Point(1, 1)});
    guide->setTouch(LPGameLayer::cellCentre(1, 1));   // on the last stone: no free segment
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    stack->beginFrame();
    guide->draw();
    ASSERT_EQ(stack->draws().size(), 1u);
    EXPECT_EQ(stack->depth(), 1u);
    const eng::MatrixStack::Draw& d = stack->draws()[0];
    EXPECT_NE(d.what.find("dots_dot_red02.png"), std::string::npos) << d.what;
    const float w = 40, h = 16;   // the frame's size
    const eng::Point a = d.transform.apply(eng::Point(0, h / 2)), b = d.transform.apply(eng::Point(w, h / 2));
    const eng::Point mid = d.transform.apply(eng::Point(w / 2, h / 2));
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 80 * std::sqrt(2.0f), 0.01);
    EXPECT_NEAR(mid.x, 80, 0.01);
    EXPECT_NEAR(mid.y, 170, 0.01);
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x), std::atan2(1.0, 1.0) * 57.3 / (180 / M_PI), 1e-3)
        << "turned by 57.3 degrees a radian";
    // A finger away from the last stone adds the free segment; an empty list draws nothing.
    guide->setTouch(eng::Point(300, 210));
    stack->beginFrame();
    guide->draw();
    ASSERT_EQ(stack->draws().size(), 2u);
    const eng::Point m2 = stack->draws()[1].transform.apply(eng::Point(w / 2, h / 2));
    EXPECT_NEAR(m2.x, 210, 0.01);
    EXPECT_NEAR(m2.y, 210, 0.01);
    guide->clearList();
    stack->beginFrame();
    guide->draw();
    EXPECT_TRUE(stack->draws().empty());
}

} // namespace

// The entry makes only the first board's stones, without their selection rings, and none of the
// cells' effects and score labels; the cells and then the rest of the pool follow a few a frame
// behind the ready screen, all made before play starts, and a stone asked of an empty list
// still comes.
TEST_F(LPTest, ThePoolFillsBehindTheReadyScreen) {
    m_scene = LPGameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    step();
    LPStoneMgr& pool = game()->pool();
    const size_t full = 5 * LPStoneMgr::kColourStones + 2 * LPStoneMgr::kSpecialStones;
    const size_t board = static_cast<size_t>(kCols * kRows);
    EXPECT_GE(pool.madeCount(), board);
    EXPECT_LT(pool.madeCount(), board + 2 * LPStoneMgr::kFillStep) << "the entry made the whole pool";
    auto cellsMade = [this] {
        int n = 0;
        for (int x = 0; x < kCols; ++x)
            for (int y = 0; y < kRows; ++y) n += game()->getCellEffect(x, y) && game()->getCellScore(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_LE(cellsMade(), 2 * LPGameLayer::kCellFillStep) << "the entry made every cell's effect";
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y)
            if (LPStone* s = game()->getStone(x, y)) {
                EXPECT_EQ(s->getFootEffect().node, nullptr) << x << "," << y;
            }
    // A cell the fill has not reached yet is made at its first use.
    ASSERT_EQ(game()->getCellEffect(kCols - 1, kRows - 1), nullptr);
    EXPECT_NE(game()->cellEffect(kCols - 1, kRows - 1), nullptr);
    EXPECT_NE(game()->getCellScore(kCols - 1, kRows - 1), nullptr);
    for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
    ASSERT_TRUE(game()->isPlaying());
    EXPECT_EQ(pool.madeCount(), full);
    EXPECT_EQ(cellsMade(), kCols * kRows);
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) EXPECT_NE(game()->getStone(x, y), nullptr) << x << "," << y;
    // The first selection of a stone makes its ring and shows it.
    lay(withPurple({{0, 0}, {1, 0}}));
    eng::Director::getInstance()->getTouchDispatcher()->touchBegan(0, LPGameLayer::cellCentre(0, 0));
    LPStone* first = game()->getStone(0, 0);
    ASSERT_TRUE(first && first->getFootEffect().node);
    EXPECT_TRUE(first->getFootEffect().node->isVisible());
    eng::Director::getInstance()->getTouchDispatcher()->touchEnded(0, LPGameLayer::cellCentre(0, 0));
    // More of a type than the pool holds: each extra one is made at the request.
    std::vector<LPStone*> taken;
    const size_t free = pool.freeCount(LPStone::kRainbow);
    for (size_t i = 0; i <= free; ++i) taken.push_back(pool.popStone(LPStone::kRainbow));
    for (LPStone* s : taken) EXPECT_NE(s, nullptr);
    EXPECT_EQ(pool.madeCount(), full + 1);
    for (LPStone* s : taken) pool.pushStone(s);
}

// The round's exit lets its stones go a few a frame, not all in the frame that shows the lobby
// again, and every one of them in the end, their looks taken down.
TEST_F(LPTest, TheRoundsExitLetsItsStonesGoAFewAFrameAndEveryOneInTheEnd) {
    ASSERT_NE(enter(), nullptr);
    std::vector<LPStone*> stones;
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y)
            if (LPStone* s = game()->getStone(x, y)) {
                s->retain();
                stones.push_back(s);
            }
    ASSERT_EQ(stones.size(), static_cast<size_t>(kCols * kRows));
    const auto stillHeld = [&stones] {
        size_t n = 0;
        for (const LPStone* s : stones) n += s->getReferenceCount() > 1;
        return n;
    };

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step();
    EXPECT_GT(stillHeld(), stones.size() / 2) << "the exit frame let the whole pool go";
    step(static_cast<int>(stones.size()));
    EXPECT_EQ(stillHeld(), 0u) << "a stone of the round was never let go";
    for (LPStone* s : stones) {
        EXPECT_EQ(s->getFootEffect().node, nullptr) << "its parts were taken down";
        EXPECT_EQ(s->getParent(), nullptr);
        s->release();
    }
}

// What a scripted player reads off the board is named only when the host asks, never by the
// round's frames; stones cleared since the last ask play their disappearance as "lp_gone", no
// longer worth a link.
TEST_F(LPTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    LPGameLayer* game = enter();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"lp_blue_link", "lp_green_link", "lp_red_link", "lp_yellow_link", "lp_purple_link",
                                            "lp_blue", "lp_green", "lp_red", "lp_yellow", "lp_purple", "lp_rainbow",
                                            "lp_align", "lp_gone"}));
    lay(withPurple({{0, 0}, {1, 0}, {2, 0}}));
    ASSERT_TRUE(eng::test::askHostAim());
    LPStone* first = game->getStone(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "lp_purple_link");
    drag({{0, 0}, {1, 0}, {2, 0}});
    step();
    ASSERT_EQ(first->getParent(), game) << "the stone plays its disappearance";
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(first->getName(), "lp_gone");
    EXPECT_EQ(eng::test::namedNodes(game, {"lp_purple_link", "lp_purple"}), 0);
}

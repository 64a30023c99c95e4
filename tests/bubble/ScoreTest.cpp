// Landing: pairs, bursts with their delays, blasts, falls, one score per group, the fever, the
// miss rule, the clear; and the balance row the round plays with.
#include "tests/bubble/BubbleFixture.h"

using namespace bubbletest;

namespace {
const float kTol = 1e-4f;
}

TEST_F(BoardTest, APairScoresWithoutABurstAndTheThrowerSmiles) {
    lay({{ST_KIND_PINK, 4, 0}, {ST_KIND_BLUE, 0, 0}});
    m_board->setCombo(2);
    STBubbleLayer* shot = throwShot(ST_KIND_PINK, eng::Point(0, 1));
    frames(1);
    EXPECT_TRUE(shot->isValid());
    EXPECT_EQ(shot->getCoordY(), 1);
    EXPECT_EQ(m_board->getCombo(), 2);
    EXPECT_EQ(m_board->getScore(), 0u);
    EXPECT_EQ(sequenceOf(m_player->getCharacter()), "puzzle_smile");
    // A single one is a miss.
    throwShot(ST_KIND_YELLOW, eng::Point(-0.6f, 1));
    EXPECT_EQ(m_board->getCombo(), 0);
}

TEST_F(BoardTest, ABurstFallsWhatHungFromItAndScoresOncePerGroupBeforeTheFeverMoves) {
    // Pinks at (4,0) and (5,0); a blue hangs from them and a yellow from the blue; a blue far
    // away holds on to the top, so the board is not cleared.
    std::vector<STBubbleLayer*> b =
        lay({{ST_KIND_PINK, 4, 0}, {ST_KIND_PINK, 5, 0}, {ST_KIND_BLUE, 4, 1}, {ST_KIND_YELLOW, 5, 2}, {ST_KIND_BLUE, 0, 0}});
    m_board->setCombo(4);
    m_board->setFeverCount(4);   // one group short of fever level 0
    STBubbleLayer* shot = landAt(ST_KIND_PINK, STPoint(3, 0));
    EXPECT_TRUE(m_board->checkExplode());

    struct Case {
        STBubbleLayer* bubble;
        float delay;
        int points;
    } cases[] = {{shot, 0, 500}, {b[0], 0.05f, 500}, {b[1], 0.1f, 500}, {b[2], 0.15f, 600}, {b[3], 0.15f, 700}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.bubble->isValid());
        EXPECT_NEAR(c.bubble->getSaveDelay(), c.delay, kTol);
        EXPECT_EQ(c.bubble->getZunkPoints(), c.points);
        EXPECT_EQ(c.bubble->getZunkMultiplier(), 1) << "every group at the old level's multiplier";
        EXPECT_EQ(m_board->getBubbleByCoord(c.bubble->getCoord()), nullptr);
    }
    EXPECT_TRUE(b[4]->isValid());
    EXPECT_EQ(m_board->getScore(), 1800u);
    EXPECT_EQ(m_board->getCombo(), 7);
    EXPECT_EQ(m_board->getFeverLevel(), 0);
    EXPECT_FLOAT_EQ(m_board->getFeverTime(), 10);
    EXPECT_FALSE(m_board->isClearing());

    // The animations start together 0.1 s after the landing.
    EXPECT_EQ(m_board->getPending().size(), 5u);
    frames(5);
    EXPECT_EQ(m_board->getPending().size(), 5u);
    frames(2);
    EXPECT_TRUE(m_board->getPending().empty());
}

TEST_F(BoardTest, ABombNextToTheShotBlastsItsNeighboursButNoBeads) {
    std::vector<STBubbleLayer*> b = lay({{ST_KIND_BOMB, 4, 0},
                                         {ST_KIND_BLUE, 5, 0},
                                         {ST_KIND_BLUE, 6, 0},
                                         {ST_KIND_BEAD, 4, 1},
                                         {ST_KIND_YELLOW, 0, 0},
                                         {ST_KIND_BOMB, 3, 1}});
    STBubbleLayer* shot = landAt(ST_KIND_PINK, STPoint(3, 0));
    EXPECT_TRUE(m_board->checkExplode());
    // The bomb group is both bombs; the blast around each takes the shot, the blues (the
    // whole cluster) and nothing that is a bead.
    EXPECT_FALSE(shot->isValid());
    EXPECT_FALSE(b[0]->isValid());
    EXPECT_FALSE(b[1]->isValid());
    EXPECT_FALSE(b[2]->isValid());
    EXPECT_FALSE(b[5]->isValid());
    EXPECT_TRUE(b[3]->isValid());
    EXPECT_TRUE(b[4]->isValid());
    EXPECT_NEAR(b[0]->getSaveDelay(), 0, kTol);
    EXPECT_NEAR(shot->getSaveDelay(), 0.1f, kTol);
    // One blast effect for the bombs the blast reached; a colour shot has none of its own.
    EXPECT_EQ(b[0]->isExplodeBombEffect() + b[5]->isExplodeBombEffect(), 1);
    EXPECT_FALSE(shot->isExplodeBombEffect());
}

TEST_F(BoardTest, ASecondBombTouchingOnlyTheShotJoinsTheBombGroup) {
    // Two bombs on either side of the shot, apart from each other: the group walk goes on from
    // the shot too, so both blast, and the yellow beside the far one goes with them.
    std::vector<STBubbleLayer*> b = lay({{ST_KIND_YELLOW, 1, 0},
                                         {ST_KIND_BOMB, 2, 0},
                                         {ST_KIND_BOMB, 4, 0},
                                         {ST_KIND_BLUE, 7, 0}});
    STBubbleLayer* shot = landAt(ST_KIND_PINK, STPoint(3, 0));
    EXPECT_TRUE(m_board->checkExplode());
    EXPECT_FALSE(shot->isValid());
    EXPECT_FALSE(b[1]->isValid());
    EXPECT_FALSE(b[2]->isValid());
    EXPECT_FALSE(b[0]->isValid()) << "the far bomb's neighbour is blasted";
    EXPECT_TRUE(b[3]->isValid()) << "nothing beyond the blasts";
}

TEST_F(BoardTest, PointsStopAtTheCapAndAZunkBonusLiftsTheComboOnce) {
    struct Case {
        int combo, zunk;
        int points, comboAfter;
    } cases[] = {{29, 0, 3000, 30}, {30, 0, 3000, 30}, {25, 10, 3000, 35}, {2, 3, 600, 6}};
    for (const Case& c : cases) {
        m_board->clearBoard();
        lay({{ST_KIND_PINK, 4, 0}, {ST_KIND_PINK, 5, 0}, {ST_KIND_BLUE, 0, 0}});
        m_board->setCombo(c.combo);
        m_board->setZunkCount(c.zunk);
        const unsigned before = m_board->getScore();
        STBubbleLayer* shot = landAt(ST_KIND_PINK, STPoint(3, 0));
        m_board->checkExplode();
        EXPECT_EQ(shot->getZunkPoints(), c.points) << c.combo << "+" << c.zunk;
        EXPECT_EQ(m_board->getCombo(), c.comboAfter);
        EXPECT_EQ(m_board->getZunkCount(), 0);
        EXPECT_EQ(m_board->getScore() - before, static_cast<unsigned>(c.points));
        m_board->resetFever();
    }
}

TEST_F(BoardTest, TheMissRuleSpendsAShieldBeforeItBreaksTheCombo) {
    m_board->resetCombo();   // no combo: nothing to break
    EXPECT_EQ(m_board->getCombo(), 0);
    m_board->setCombo(5);
    m_board->setShields(1);
    m_board->setFeverCount(7);
    m_board->updateFeverState(false, false);
    ASSERT_EQ(m_board->getFeverLevel(), 0);
    m_board->resetCombo();
    EXPECT_EQ(m_board->getShields(), 0);
    EXPECT_EQ(m_board->getCombo(), 5);
    EXPECT_EQ(m_board->getFeverLevel(), 0);
    m_board->resetCombo();
    EXPECT_EQ(m_board->getCombo(), 0);
    EXPECT_EQ(m_board->getFeverLevel(), -1);
    EXPECT_EQ(m_board->getFeverCount(), 0);
    EXPECT_EQ(sequenceOf(m_player->getCharacter()), "puzzle_miss");
}

TEST_F(BoardTest, ClearingTheLastBubbleSendsTheBeadsAwayAndBuildsTheNextBoard) {
    std::vector<STBubbleLayer*> b = lay({{ST_KIND_PINK, 4, 0}, {ST_KIND_PINK, 5, 0}, {ST_KIND_BEAD, 0, 0}});
    const int level = m_board->getLevel();
    landAt(ST_KIND_PINK, STPoint(3, 0));
    EXPECT_TRUE(m_board->checkExplode());
    EXPECT_EQ(m_board->getScore(), 20100u);
    EXPECT_TRUE(m_board->isClearing());
    EXPECT_FALSE(m_board->isBulletLoaded());
    EXPECT_FALSE(b[2]->isValid()) << "the bead flies off";
    EXPECT_TRUE(m_board->getBonusNode()->isVisible());
    EXPECT_EQ(sequenceOf(m_board->getBonusNode()), "bubblezunk");
    // The last burst starts at 0.1 s; the next board comes 0.6 s after it.
    frames(44);
    EXPECT_EQ(m_board->getLevel(), level);
    frames(2);
    EXPECT_EQ(m_board->getLevel(), level + 1);
    EXPECT_FLOAT_EQ(m_board->getOffsetY(), 500);
}

TEST_F(BubbleTest, TheRoundPlaysWithItsOwnRowOrABuiltInOne) {
    struct Case {
        const char* what;
        std::string table;
        int unit;
        float gaugeAtStart;
    } cases[] = {
        {"the shipped row", readSource("data/gamedata/common/balance_table.json"), 100, 0},
        {"no row for the game", "{}", 100, 0},
        {"a row whose group counts are 0",
         R"({"balance_data":[{"gametype":6,"score_unit":50,"fever_mag":[1,2,3,4],"fever_combo":[0,0,0,0],"fever_time":[0,10,10,8]}]})",
         50, 0},
    };
    for (const Case& c : cases) {
        loadBalance(c.table);
        eng::Scene* scene = eng::Scene::create();
        STGameMain* board = STGameMain::create();
        scene->addChild(board);
        eng::Director::getInstance()->replaceScene(scene);
        eng::test::stepFrames(1, kDt);
        EXPECT_EQ(board->getBalance().score_unit, c.unit) << c.what;
        EXPECT_FLOAT_EQ(board->getFeverModePercent(), c.gaugeAtStart) << c.what;
        EXPECT_EQ(board->getFeverThreshold(3), c.unit == 50 ? 0 : 24) << c.what;
    }
}

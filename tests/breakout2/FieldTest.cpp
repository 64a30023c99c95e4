// The field: groups that die as a wave with one score and one sound, bombs, the link pass that
// drops what hangs on nothing, the rows of a level dropping in and the change to the next level,
// the item-block chance, and the falling split item.
#include "BreakoutFixture.h"

using namespace breakouttest;

namespace {

int pops() {
    int n = 0;
    for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find("/Pang-") != std::string::npos) ++n;
    return n;
}

} // namespace

class BreakoutFieldTest : public BreakoutTest {};

TEST_F(BreakoutFieldTest, AGroupDiesAsAWaveWithOneScoreAndOneSound) {
    KP2HelloWorld* game = play({{Grid{"1 1 1 1 2 2 2 2 2"}}});
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(at(game, 0, 0)->IsGroupDelegate());
    for (int i = 1; i < 4; ++i) EXPECT_EQ(at(game, 0, i)->GetGroupState(), 2) << i;
    EXPECT_TRUE(at(game, 0, 4)->IsGroupDelegate());

    // The last blue is hit: it dies silently, the wave reaches the delegate three steps later.
    const int popsBefore = pops();
    ASSERT_EQ(at(game, 0, 3)->UpdateCollide(game->getBalls().front()), 0) << "the ball is far away";
    EXPECT_EQ(at(game, 0, 3)->acceptdamage(game->getBalls().front()), 1);
    EXPECT_EQ(game->getScore(), 0u);
    for (int step = 1; step <= 3; ++step) {
        seconds(0.05f);
        EXPECT_TRUE(at(game, 0, 3 - step)->IsDead()) << step;
        if (step < 3) {
            EXPECT_FALSE(at(game, 0, 3 - step - 1)->IsDead()) << step;
        }
    }
    EXPECT_EQ(game->getScore(), 10u) << "one score: combo 1 times the unit 10 times level 0's factor 1";
    EXPECT_EQ(pops() - popsBefore, 1);
    EXPECT_EQ(played("Pang-02"), 1) << "the pop of the combo the hit reached";
    EXPECT_EQ(game->GetCombo(), 1);
    for (int i = 4; i < 9; ++i) EXPECT_FALSE(at(game, 0, i)->IsDead()) << "another colour stays";

    // One second after its death a block is back in its pool and off the field.
    const size_t pooled = game->getPoolCount(cKP2Block::kBlue);
    seconds(1.0f);
    EXPECT_EQ(at(game, 0, 0), nullptr);
    EXPECT_EQ(game->getPoolCount(cKP2Block::kBlue), pooled + 4);
}

TEST_F(BreakoutFieldTest, ABombTakesEverythingAroundWithStonesAndTheirGroups) {
    // Row 1 is a shifted row: its cell 2 touches cells 2 and 3 of the rows above and below.
    KP2HelloWorld* game = play({{Grid{"2 2 2 2 2 2 2 2 2",
                                      "0 4 5 4 0 0 0 0 0",
                                      "0 0 3 3 0 0 0 0 0",
                                      "0 0 0 6 0 0 0 0 0"}}});
    ASSERT_NE(game, nullptr);
    cKP2Block* bomb = at(game, 1, 2);
    ASSERT_TRUE(bomb->IsBombo());
    EXPECT_TRUE(bomb->IsGroupDelegate()) << "a bomb is a group of its own";
    cKP2Block* stone = at(game, 1, 1);
    cKP2Ball* ball = game->getBalls().front();
    // A stone is never broken by the ball.
    ball->setPosition(stone->getPosition() + eng::Point(0, -40));
    EXPECT_EQ(stone->UpdateCollide(ball), 2);
    EXPECT_FALSE(stone->IsDead());
    EXPECT_EQ(played("E_STONE"), 1);
    park(game);

    EXPECT_EQ(bomb->acceptdamage(ball), 1);
    EXPECT_EQ(played("E_BOMB"), 1);
    seconds(0.05f);
    for (cKP2Block* b : {at(game, 1, 1), at(game, 1, 3), at(game, 0, 2), at(game, 0, 3), at(game, 2, 2), at(game, 2, 3)})
        EXPECT_TRUE(b->IsDead());
    EXPECT_FALSE(at(game, 3, 3)->IsDead()) << "an assist line is not taken by a bomb";
    EXPECT_EQ(stoneKillcount, 2);
    EXPECT_TRUE(at(game, 1, 1)->getBurstNode()->isVisible() != at(game, 1, 3)->getBurstNode()->isVisible())
        << "the first stone broken shows its break, the second not";
    EXPECT_EQ(played("E_STONE_BREAK"), 2) << "two stone groups";
    seconds(0.5f);
    EXPECT_TRUE(game->IsBlockAllDead()) << "the pink row takes its group with it";
    EXPECT_EQ(pops(), 2) << "the pink and the yellow group";
}

TEST_F(BreakoutFieldTest, BlocksThatHangOnNothingDieByTheLinkPassAndScoreAsTheirGroup) {
    // The yellows hang from the blue in row 0 (a full row links down to cells i - 1 and i).
    KP2HelloWorld* game = play({{Grid{"2 1 0 0 0 0 0 0 0",
                                      "0 3 3 3 0 0 0 0 0",
                                      "0 0 0 0 0 0 0 0 0"}}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(liveBlocks(game), 5);
    EXPECT_EQ(game->getReferenceLine(), game->GetBlockline(1));
    EXPECT_EQ(game->getLines().size(), 2u) << "the empty lines below the top row are gone";

    EXPECT_EQ(at(game, 0, 1)->acceptdamage(game->getBalls().front()), 1);
    EXPECT_EQ(game->getScore(), 10u);
    seconds(0.04f);
    EXPECT_FALSE(at(game, 1, 1)->IsDead()) << "a dead block carries the chain until its link is off";
    seconds(0.05f);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(at(game, 1, i)->IsDead()) << i;
    EXPECT_FALSE(at(game, 0, 0)->IsDead());
    EXPECT_EQ(game->getScore(), 10u + 20u) << "the yellow group scores once, at combo 2";
    EXPECT_EQ(pops(), 2);
}

TEST_F(BreakoutFieldTest, ALevelDropsInRowByRowAndTheNextFollowsWhenAllIsDead) {
    loadLevels(levelFile({{Grid{"1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 7", "0 0 0 0 0 0 0 0 0", "",
                                "", "", "", "", "", "0 0 0 3 0 0 0 0 9"}},
                          {Grid{"6 0 0 0 0 0 0 0 8"}},
                          {Grid{"3"}}}));
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    // The first row comes with the round's first frame; then one every 0.1 s, in any state.
    EXPECT_EQ(game->getLines().size(), 0u);
    frames(1);
    EXPECT_EQ(game->getLines().size(), 1u);
    EXPECT_LT(game->GetGameState(), GAME_STATE_PLAY);
    cKP2Block* first = game->getLines().back().GetBlock(3);
    ASSERT_NE(first, nullptr) << "note-set row 9 comes first";
    EXPECT_EQ(first->GetBubbleType(), cKP2Block::kYellow);
    EXPECT_EQ(game->getLines().back().GetBlock(8), nullptr) << "a value of 9 leaves the cell empty";
    EXPECT_FLOAT_EQ(first->getPositionX(), 3 * 53 + 54) << "an odd row is shifted by half a block";
    EXPECT_FALSE(game->getLines().back().IsFullLine());
    // Every later row exactly six frames of 1/60 s after the one before.
    for (size_t rows = 2; rows <= 5; ++rows) {
        int gap = 0;
        for (; gap < 20 && game->getLines().size() < rows; ++gap) frames(1);
        EXPECT_EQ(gap, 6) << "row " << rows << " 0.1 s after the one before";
    }
    toPlay(game);
    park(game);
    placeLevel(game);
    cKP2Block* top = at(game, 0, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->getPositionX(), 28);
    EXPECT_FLOAT_EQ(top->getPositionY(), cKP2Block::GetBlockStartY() - 45);
    EXPECT_EQ(at(game, 9, 3)->GetLine(), 10);
    EXPECT_FLOAT_EQ(at(game, 1, 7)->getPositionX(), 7 * 53 + 54);
    ASSERT_NE(at(game, 1, 8), nullptr) << "a shifted row's ninth value is read too: here 7, a black hole";
    EXPECT_TRUE(at(game, 1, 8)->IsBlackHall());
    EXPECT_FLOAT_EQ(at(game, 1, 8)->getPositionX(), 478);
    EXPECT_EQ(game->getLevelIndex(), 1);

    // The yellow at the bottom hangs on nothing and falls as soon as play and the level are on.
    EXPECT_TRUE(at(game, 9, 3) == nullptr || at(game, 9, 3)->IsDead());
    // Every real block dies: the next level starts, killing the old level's hole.
    for (cKP2Blockline& line : game->getLines())
        for (int i = 0; i < 9; ++i)
            if (cKP2Block* b = line.GetBlock(i))
                if (!b->IsAssist()) b->setDead();
    cKP2Block* hole = game->GetBlockline(2)->GetBlock(8);
    frames(1);
    EXPECT_EQ(game->getLevelIndex(), 2);
    EXPECT_TRUE(hole->IsDead()) << "assist blocks live until the next level begins";
    // Level 1 holds only assist blocks: cleared as soon as its last row is in, level 2 follows.
    for (int i = 0; i < 120 && game->getLevelIndex() < 3; ++i) frames(1);
    EXPECT_EQ(game->getLevelIndex(), 3);
}

TEST_F(BreakoutFieldTest, AtFeverLevelTwoOneBombPerRowBecomesAnItemBlockTwiceARoundAtMost) {
    Grid bombs;
    for (int r = 0; r < 10; ++r) bombs.push_back(r % 2 ? "5 5 0 0 0 0 0 0 0" : "5 5 5 0 0 0 0 0 0");
    KP2HelloWorld* game = play({{Grid{"1"}}, {bombs}, {bombs}, {bombs}});
    ASSERT_NE(game, nullptr);
    int items = 0;
    for (int level = 1; level <= 3; ++level) {
        game->SetFeverState(2, false);
        EXPECT_TRUE(game->isLevel2ItemFlag());
        // The field cleared at once: no bomb of the old level spreads into the new rows.
        game->RemoveBlockAll();
        frames(1);
        ASSERT_EQ(game->getLevelIndex(), level + 1);
        placeLevel(game);
        int here = 0;
        for (cKP2Blockline& line : game->getLines()) {
            int inRow = 0;
            for (int i = 0; i < 9; ++i)
                if (cKP2Block* b = line.GetBlock(i))
                    if (!b->IsDead() && b->GetBubbleType() == cKP2Block::kItemBlock) {
                        ++inRow;
                        EXPECT_EQ(b->GetItemType(), cKP2Item::kThreeBall);
                    }
            EXPECT_LE(inRow, 1);
            here += inRow;
        }
        items += here;
        if (here) {
            EXPECT_FALSE(game->isLevel2ItemFlag()) << "spent until fever level 2 comes again";
        }
        game->SetFeverState(0, false);
        EXPECT_FALSE(game->isLevel2ItemFlag());
    }
    EXPECT_GE(items, 1);
    EXPECT_LE(items, 2);
    EXPECT_EQ(game->getItemAllowance(), 2 - items);
}

TEST_F(BreakoutFieldTest, TheSplitItemFallsIntoTheCatcherOrPastIt) {
    EXPECT_EQ(cKP2Item::create(4, eng::Point(100, 100)), nullptr) << "only the three-ball item falls";
    loadLevels(levelFile({{Grid{"1 1 1 1 1 1 1 1 1"}}}));
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    park(game);
    g_KP2Player->setPositionX(240);
    // One near the left edge is pulled in and falls into the catcher, whose catch splits the ball.
    game->AddItem(eng::Point(10, 400), cKP2Item::kThreeBall);
    ASSERT_EQ(game->getItems().size(), 1u);
    cKP2Item* item = game->getItems().front();
    item->setItemVelocity(eng::Point(-3, 5));
    frames(1);
    EXPECT_FLOAT_EQ(item->getPositionX(), 50);
    for (int i = 0; i < 300 && !game->getItems().empty(); ++i) frames(1);
    EXPECT_TRUE(game->getItems().empty());
    EXPECT_EQ(game->getBalls().size(), 3u);
    // One right of the paddle's right end falls past and is lost below the screen.
    game->AddItem(eng::Point(400, 300), cKP2Item::kThreeBall);
    game->getItems().front()->setItemVelocity(eng::Point(0, 0));
    for (int i = 0; i < 300 && !game->getItems().empty(); ++i) frames(1);
    EXPECT_TRUE(game->getItems().empty());
    EXPECT_EQ(game->getBalls().size(), 3u);
}

TEST_F(BreakoutFieldTest, LevelsWithoutSetsPlaceEmptyRowsAndDoNotPileThemUp) {
    loadLevels(levelFile({}));
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    park(game);
    seconds(5);
    EXPECT_GT(game->getLevelIndex(), 3) << "an empty level counts as cleared once its rows are in";
    EXPECT_LE(game->getLines().size(), 10u);
    EXPECT_EQ(liveBlocks(game), 0);
    EXPECT_TRUE(game->IsGameState(GAME_STATE_PLAY));
}

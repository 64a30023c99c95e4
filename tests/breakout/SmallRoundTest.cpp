// The first breakout game's own rules on the shared implementation: how the round leaves state
// 0, the score "gameover" carries when blocks still die after time-up, the single ball that is
// never removed, and its blocks (the mirrored wedge, bombs, no items).
#include "tests/breakout/SmallBreakoutFixture.h"

#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "games/breakout2/cKP2Sound.h"

#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace breakouttest {
namespace {

class SmallRoundTest : public SmallBreakoutTest {};

TEST_F(SmallRoundTest, TheGamesOwnGlobalsClassesAndFilesAreInPlace) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(g_pHellowScene, game);
    EXPECT_EQ(g_pKP2HellowScene, nullptr) << "the larger game's globals are not taken";
    ASSERT_NE(g_Player, nullptr);
    EXPECT_STREQ(g_Player->getClassName(), "cPlayer");
    EXPECT_STREQ(game->getBalls().front()->getClassName(), "cBall");
    // The pools fill over the ready screen; the round's start makes the rest.
    cPoolFill::finish(game);
    EXPECT_EQ(game->getPoolCount(cKP2Block::kStone), 5u);
    EXPECT_EQ(game->getPoolCount(cKP2Block::kAssistLine), 5u);
    EXPECT_EQ(game->getPoolCount(cKP2Block::kBlackHole), 0u);
    EXPECT_EQ(game->getPoolCount(cKP2Block::kItemBlock), 0u);
    EXPECT_STREQ(g_KPNoteMaker.getFileName(), "gamedata/kpdata.dt");
    EXPECT_EQ(eng::messageBoxHistory().size(), 0u) << "every scene file of the round is there";
    // Filling the pools must not start the round by itself.
    EXPECT_TRUE(game->IsGameState(GAME_STATE_NONE));
}

// State 0 is left by the tutorial's close, by a touch of the catcher while the round waits (it
// starts the round and does nothing else), or, with no tutorial to show, at once.
enum class Way { AtOnce, TutorialClose, Touch };
class SmallStartTest : public SmallBreakoutTest, public ::testing::WithParamInterface<Way> {};

TEST_P(SmallStartTest, StateZeroIsLeftByTheTutorialsCloseByATouchOrAtOnce) {
    const Way way = GetParam();
    // The fixture has marked the game as known, which would suppress the tutorial. Settings built
    // and loaded afresh drop that mark, and this has to happen before the scene is entered.
    if (way == Way::TutorialClose) {
        g_Setting = cSetting();
        g_Setting.Load();
        g_Setting.LoadGamePlayData();
    }
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsGameState(GAME_STATE_NONE));
    cKP2Ball* ball = game->getBalls().front();
    const eng::Point catcher = g_Player->getPosition();
    switch (way) {
    case Way::AtOnce:
        // The round is first run through to play, then sent through its start again with the game
        // marked as known. No frame is stepped between the call and the check, so the state has to
        // change inside onStartReady.
        toPlay(game);
        knowsTheGame(HelloWorld::kGameType);
        game->onStartReady();
        EXPECT_TRUE(game->IsGameState(GAME_STATE_READY)) << "state 0 passed on within the same call";
        break;
    case Way::TutorialClose:
        // Offers can stand before the tutorial, so they are declined on every pass. The limit of
        // 30 frames turns a missing tutorial into a failed check and not an endless loop.
        for (int i = 0; i < 30 && !g_GameUILayer->getTutorialLayer(); ++i) {
            frames(1);
            declineOffers();
        }
        ASSERT_NE(g_GameUILayer->getTutorialLayer(), nullptr) << "the first play shows how to play";
        EXPECT_TRUE(game->IsGameState(GAME_STATE_NONE));
        EXPECT_FLOAT_EQ(ball->getVelocity().length(), 0) << "the ball waits on the catcher";
        // The loop stops as soon as state 0 is left, so no further touch reaches the started
        // round.
        for (int i = 0; i < 6 && game->IsGameState(GAME_STATE_NONE); ++i) g_GameUILayer->touchTutorialAndUpdate();
        EXPECT_TRUE(game->IsGameState(GAME_STATE_READY));
        break;
    case Way::Touch: {
        eng::Touch touch(0, eng::Point(200, 300));
        EXPECT_TRUE(game->ccTouchBegan(&touch, nullptr));
        EXPECT_TRUE(game->IsGameState(GAME_STATE_READY));
        EXPECT_EQ(g_Player->getPosition(), catcher) << "the starting touch only starts";
        EXPECT_FLOAT_EQ(ball->getVelocity().length(), 0) << "the ball waits on the catcher";
        // The same touch goes on, now 50 to the left. The touch that started the round can drag
        // the catcher without being lifted first.
        touch.setTouchInfo(0, eng::Point(150, 300));
        game->ccTouchMoved(&touch, nullptr);
        EXPECT_NE(g_Player->getPosition(), catcher);
        EXPECT_EQ(ball->getPosition(), g_Player->getstartballpos()) << "the waiting ball follows from state 1";
        break;
    }
    }
    // The three ways meet here: each has to reach play within the limit, with the ball launched.
    EXPECT_LT(toPlay(game), 400);
    EXPECT_GT(ball->getVelocity().length(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SmallStartTest, ::testing::Values(Way::AtOnce, Way::TutorialClose, Way::Touch));

TEST_F(SmallRoundTest, DeathsAfterTimeUpAddToTheLayerButGameoverHasTheScoreAtTimeUp) {
    // A bomb whose neighbours lead two other groups: it scores at once, they die 0.05 s later.
    KP2HelloWorld* game = play({{{"5 1 1 1 3 3 3 3 3", "2 2 2 2 2 2 2 2 0"}}});
    ASSERT_NE(game, nullptr);
    // A frame lasts 1/60 s, about 0.017, so the single frame below uses up the 0.01 s. That is
    // still short of the 0.05 s after which the neighbours die.
    game->initGameTimer(0.01f, 0);
    // The bomb dies before the frame is stepped, so its own score is already in atTimeUp and the
    // neighbours' is not.
    at(game, 0, 0)->setDead();
    const unsigned atTimeUp = game->getScore();
    ASSERT_GT(atTimeUp, 0u);
    frames(1);
    ASSERT_TRUE(game->IsGameState(GAME_STATE_OVER));
    // Ten frames are about 0.17 s, well past the 0.05 s of the wave.
    frames(10);
    EXPECT_TRUE(at(game, 0, 1)->IsDead());
    EXPECT_TRUE(at(game, 1, 0)->IsDead());
    EXPECT_GT(game->getScore(), atTimeUp) << "the bomb's wave still scores on the layer";
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 3);
    // Read after the wave has scored, so it shows that the final score was fixed at time-up and
    // does not follow the layer.
    EXPECT_EQ(g_GameUILayer->getFinalScore(), atTimeUp);
    EXPECT_EQ(played("E_GAMEOVER"), 2) << "the game's own cue beside the round end's";
}

TEST_F(SmallRoundTest, TheSingleBallIsNeverRemovedAndAFallSendsItBackUp) {
    KP2HelloWorld* game = play({{{"1 1 1 1 1 1 1 1 1"}}});
    ASSERT_NE(game, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    ball->SetStateDead();
    EXPECT_FALSE(ball->IsDead()) << "a ball of this game is never dead";
    // At 600 a second the ball drops 10 per frame, from -30 to about -40 in the first, far enough
    // to count as fallen out.
    ball->setPosition(eng::Point(100, -30));
    ball->setCurrentVelocity(eng::Point(0, -600));
    frames(2);
    ASSERT_EQ(game->getBalls().size(), 1u);
    // The same object has to come back, not a new ball in its place.
    EXPECT_EQ(game->getBalls().front(), ball);
    EXPECT_GT(ball->getVelocity().y, 0) << "sent straight back up";
    EXPECT_EQ(game->GetAliveBall(), ball);
}

TEST_F(SmallRoundTest, BlocksAnswerTheBallOnlyDuringPlayThoughTheyAreOfferedInEveryState) {
    useLevels(levelFile({{{"1 1 1 1 1 1 1 1 1"}}}));
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    placeLevel(game);
    cKP2Block* block = at(game, 0, 4);
    ASSERT_NE(block, nullptr);
    cKP2Ball* ball = game->getBalls().front();
    // The ball sits on the block's very centre, so a block that survives the frame cannot be
    // explained by a near miss.
    ball->setPosition(block->getPosition());
    frames(1);
    EXPECT_FALSE(block->IsDead()) << "state 0: offered, not answered";
    game->onStartReady();
    // Its pages hold the round (a pausing popup) until touched through.
    for (int i = 0; i < 5 && g_GameUILayer && g_GameUILayer->isShowTutorialForce(); ++i)
        g_GameUILayer->touchTutorialAndUpdate();
    toPlay(game);
    // Play has launched the ball, so it is stopped first and the frame does not carry it away.
    // Thirty below the centre is well inside the distance of 44 at which BallTest has a ball touch
    // a round block.
    ball->setCurrentVelocity(eng::Point(0, 0));
    ball->setPosition(block->getPosition() + eng::Point(0, -30));
    frames(1);
    EXPECT_TRUE(block->IsDead());
}

TEST_F(SmallRoundTest, TheWedgeIsMirroredOnTheRightHalfOfItsRow) {
    for (int index = 0; index < cKP2Blockline::kCells; ++index) {
        cBlock* wedge = cBlock::create();
        ASSERT_NE(wedge, nullptr);
        // The type and the index are both set before resetObject, and the picture is examined
        // after it, because the mirroring depends on the index.
        wedge->InitData(cKP2Block::kAssistLine, 0);
        wedge->SetIndex(index);
        wedge->resetObject();
        ASSERT_NE(wedge->getStonePicture(), nullptr) << "drawn as a picture";
        // Index 4, the middle of the nine cells, is not mirrored; 5 to 8 are.
        EXPECT_EQ(wedge->getStonePicture()->isFlipX(), index > 4) << index;
        EXPECT_EQ(wedge->getMainNode(), nullptr);
        EXPECT_NE(wedge->getFlashNode(), nullptr);
    }
}

TEST_F(SmallRoundTest, OnlyTheWedgeIsAnAssistOnlyTheBombGroupsAloneAndNothingDropsAnItem) {
    struct Case {
        int type;
        // The last flag says whether two blocks of equal type and equal second value count as one
        // group.
        bool assist, bomb, groups;
    };
    // Level grids write a type one higher: the bomb is 5 in a grid and type 4 here, the wedge 6
    // and type 5. By the same step the 7 and 8 that are holes in the larger game's grids are types
    // 6 and 7, which are no holes here.
    const Case cases[] = {
        {0, false, false, true}, {3, false, false, true}, {4, false, true, false}, {5, true, false, true},
        {6, false, false, true}, {7, false, false, true}, {8, false, false, true},
    };
    for (const Case& c : cases) {
        cBlock* a = cBlock::create();
        cBlock* b = cBlock::create();
        a->InitData(c.type, 11);
        b->InitData(c.type, 11);
        EXPECT_EQ(a->IsAssist(), c.assist) << c.type;
        EXPECT_EQ(a->IsBombo(), c.bomb) << c.type;
        EXPECT_EQ(a->IsSameBird(b), c.groups) << c.type;
        EXPECT_FALSE(a->IsBlackHall() || a->IsWhiteHall()) << c.type;
        // Both blocks were given 11, yet that value never comes back as an item.
        EXPECT_EQ(a->GetItemType(), c.type == 4 ? 4 : 0) << c.type;
    }
    KP2HelloWorld* game = play({{{"1 1 1 1 1 1 1 1 1"}}});
    ASSERT_NE(game, nullptr);
    // Asked for directly, with a value other than zero, and still no item appears.
    game->AddItem(eng::Point(100, 300), 11);
    EXPECT_TRUE(game->getItems().empty());
    // The catcher's body box is empty, so even a rectangle as large as the screen does not meet
    // it.
    EXPECT_TRUE(g_Player->rectBody().size.width == 0 && !g_Player->isInBody(eng::Rect(0, 0, 480, 800)));
}

} // namespace
// The entry frame looks no sound up: the table follows two frames after it, behind the item
// offer, and a sound asked for before that looks the table up first and plays.
TEST_F(SmallRoundTest, TheSoundsAreLookedUpBehindTheItemOfferOrAtTheFirstSound) {
    KP2HelloWorld* game = enter();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getSound(), nullptr);
    EXPECT_FALSE(game->getSound()->isLoaded()) << "the entry frame looked the sounds up";
    frames(2);
    EXPECT_TRUE(game->getSound()->isLoaded());

    // The first scene's sounds are loaded by now, so the early request needs a second scene. It is
    // stepped a single frame, which stays ahead of the lookup two frames after the entry.
    m_scene = makeScene();
    ASSERT_NE(m_scene, nullptr);
    eng::Director::getInstance()->replaceScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    // The old pointer belongs to the scene just replaced and must not be used from here on.
    game = m_scene->getGameLayer();
    ASSERT_FALSE(game->getSound()->isLoaded());
    // The count may include plays from the first scene, so the check compares the difference.
    const int before = played(cKP2Sound::effectName(cKP2Sound::E_READY));
    game->getSound()->playeffect(cKP2Sound::E_READY, false, 1);
    EXPECT_TRUE(game->getSound()->isLoaded());
    EXPECT_EQ(played(cKP2Sound::effectName(cKP2Sound::E_READY)), before + 1);
}

} // namespace breakouttest

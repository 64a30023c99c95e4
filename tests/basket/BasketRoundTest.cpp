// The basket round: the goal box, the rim contacts in either fixture order, goals through two
// lanes, the miss basket, the throw and its reserve ball, the lanes, slow motion and the clearing
// before the time offer.
#include "tests/basket/BasketFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cScoreFont.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {
using namespace bktest;

// --- the goal box and the contact listener, on their own ---

// The parts are made outside a frame: the engine's reset drains what they autoreleased.
class BasketGoalBox : public ::testing::Test {
protected:
    void TearDown() override { eng::test::resetEngine(); }
};
class BasketContacts : public BasketGoalBox {};

TEST_F(BasketGoalBox, TheBoxLiesBetweenTheRimCentresFromHalfAMetreBelowToAFifthAbove) {
    b2World world(b2Vec2(0, -80));
    BKBasket* basket = BKBasket::create();
    basket->retain();
    basket->SetWorld(&world);
    basket->setPosition(eng::Point(8, 20));
    basket->MakeRing(0, 1);
    basket->setVisible(true);
    EXPECT_FLOAT_EQ(basket->rightRingPos().x - basket->leftRingPos().x, 3.0f);
    EXPECT_FLOAT_EQ(basket->leftRingPos().y, 18.7f);
    struct Case {
        float x, y;
        bool goal;
    } cases[] = {
        {8, 18.7f, true},        {6.5f, 18.7f, true},  {9.5f, 18.7f, true},   {8, 18.2f, true},
        {8, 18.9f, true},        {6.49f, 18.7f, false}, {9.51f, 18.7f, false}, {8, 18.19f, false},
        {8, 18.91f, false},      {8, 20, false},
    };
    int ball = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(basket->IsGoalCheck(eng::Point(c.x, c.y), ball), c.goal) << c.x << ", " << c.y;
        ++ball;
    }
    // Once per pass: the same ball again scores nothing until the basket is reset.
    EXPECT_FALSE(basket->IsGoalCheck(eng::Point(8, 18.7f), 0));
    basket->ResetBasketState();
    EXPECT_TRUE(basket->IsGoalCheck(eng::Point(8, 18.7f), 0));
    // A hidden basket takes no goal.
    basket->setVisible(false);
    EXPECT_FALSE(basket->IsGoalCheck(eng::Point(8, 18.7f), 99));
    // The large basket's rims stand 3.8666666 m apart from the next move on.
    basket->SetBasketType(BKBasket::kLarge);
    basket->UpdateRingPos();
    EXPECT_NEAR(basket->rightRingPos().x - basket->leftRingPos().x, 3.8666666f, 1e-5);
    EXPECT_NEAR(basket->leftRing()->GetPosition().x, 8 - 1.9333333f, 1e-5);
    basket->SetWorld(nullptr);
    basket->release();
}

TEST_F(BasketGoalBox, AGoalIsCleanOnlyForABallThatNeverTouchedThatRim) {
    BKBasket* basket = BKBasket::create();
    basket->RingHit(3);
    EXPECT_FALSE(basket->IsPerfectCheck(3));
    EXPECT_TRUE(basket->IsPerfectCheck(4));
    basket->ResetBasketState();
    EXPECT_TRUE(basket->IsPerfectCheck(3));
}

TEST_F(BasketContacts, TheRimAndTheBallAreTakenFromWhicheverFixtureCarriesThem) {
    BK_UserData rim;
    rim.m_line = 2;
    rim.m_index = 3;
    rim.m_type = BK_UserData::kRightRim;
    BK_UserData ball;
    ball.m_ballIndex = 7;
    BK_UserData other;
    other.m_ballIndex = 8;
    for (bool rimFirst : {true, false}) {
        BKContactListener l;
        l.Record(&other, &ball);   // two balls: not a rim contact
        EXPECT_FALSE(l.GetHit());
        rimFirst ? l.Record(&rim, &ball) : l.Record(&ball, &rim);
        l.Record(&ball, &other);   // a ball-ball contact later in the same step hides nothing
        l.Record(nullptr, &ball);
        ASSERT_TRUE(l.GetHit()) << rimFirst;
        ASSERT_EQ(l.contacts().size(), 1u) << rimFirst;
        EXPECT_EQ(l.contacts()[0].line, 2);
        EXPECT_EQ(l.contacts()[0].index, 3);
        EXPECT_EQ(l.contacts()[0].type, BK_UserData::kRightRim);
        EXPECT_EQ(l.contacts()[0].ballIndex, 7);
        l.SetHit(false);
        EXPECT_TRUE(l.contacts().empty());
    }
}

TEST_F(BasketContacts, ARealStepReportsTheRimContactOfABallDroppedOnARim) {
    b2World world(b2Vec2(0, -80));
    BKContactListener listener;
    world.SetContactListener(&listener);
    BKBasket* basket = BKBasket::create();
    basket->retain();
    basket->SetWorld(&world);
    basket->setPosition(eng::Point(8, 20));
    basket->MakeRing(1, 2);
    // A ball created before the rims' step, on the left rim, and a second ball resting on it.
    BK_UserData ballRecord;
    ballRecord.m_ballIndex = 5;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(6.5f, 20.1f);
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 1;
    ball->CreateFixture(&circle, 2);
    ball->GetUserData().pointer = reinterpret_cast<uintptr_t>(&ballRecord);
    bool seen = false;
    for (int i = 0; i < 20 && !seen; ++i) {
        world.Step(1.0f / 60, 8, 3);
        for (const auto& c : listener.contacts())
            if (c.type == BK_UserData::kLeftRim && c.line == 1 && c.index == 2 && c.ballIndex == 5) seen = true;
        listener.SetHit(false);
    }
    EXPECT_TRUE(seen);
    basket->SetWorld(nullptr);   // the world goes first, as with the game layer
    basket->release();
}

// --- the round ---

TEST_F(BasketTest, TheBoardStandsInItsLanesWithTheRowsFirstFourKindsAndTheLayerScaledThirty) {
    BKGameLayer* g = create(rows({1, 2, 3, 4, 0, 5}));
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->getScale(), 30);
    EXPECT_EQ(g->getGameState(), BK_GAME_STATE_READY);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(g->getLinePos(line), 4);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(g->basket(line, slot)->GetBasketType(), std::vector<int>({1, 2, 3, 4})[slot]);
            EXPECT_EQ(g->basketFront(line, slot)->GetBasketType(), g->basket(line, slot)->GetBasketType());
            EXPECT_EQ(g->basket(line, slot)->getPosition(), BKGameLayer::startPos(slot, line));
            EXPECT_EQ(g->basket(line, slot)->GetWay(), line == 1 ? 0 : 1);
        }
    }
    EXPECT_EQ(BKGameLayer::startPos(1, 0), eng::Point(273.0f / 30, 20));
    EXPECT_EQ(BKGameLayer::startPos(3, 1), eng::Point(621.0f / 30, 15));
    // The signs show at the screen centre at their own size in the scaled layer.
    EXPECT_FLOAT_EQ(g->getReadySprite()->getScale() * 30, 1.0f);
    EXPECT_EQ(g->getReadySprite()->getPosition(), eng::Point(8, 400.0f / 30));
}

// The goal and combo effects and score pop-ups, hidden until a goal, are not made in the entry
// frame but a few baskets a frame behind the ready screen, all before play; a goal scored before
// they are all made (as a test or an early extension could) makes the rest at once.
TEST_F(BasketTest, TheGoalEffectsAreMadeBehindTheReadyScreen) {
    m_dir.write("test/BasketZunk_Pattern.json", rows());
    m_scene = BKScene::create();
    ASSERT_NE(m_scene, nullptr);
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    frames(1);
    BKGameLayer* g = game();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->effectsBuilt());
    EXPECT_EQ(g->goalEffect(0, 0).node, nullptr) << "the entry frame made the hidden effects";
    EXPECT_NE(g->basket(2, 3), nullptr);
    frames(1);
    ASSERT_NE(g->goalEffect(0, 0).node, nullptr) << "the frame after entry made no effect";
    EXPECT_FALSE(g->goalEffect(0, 0).node->isVisible());
    EXPECT_EQ(g->goalEffect(2, 3).node, nullptr) << "one frame made every effect";
    for (int i = 0; i < 300 && g->getGameState() != BK_GAME_STATE_PLAY; ++i) frames(1);
    ASSERT_EQ(g->getGameState(), BK_GAME_STATE_PLAY);
    EXPECT_TRUE(g->effectsBuilt()) << "play started before the effects were made";
    for (int line = 0; line < 3; ++line)
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_NE(g->goalEffect(line, slot).node, nullptr);
            EXPECT_NE(g->comboEffect(line, slot).node, nullptr);
            ASSERT_NE(g->scoreFont(line, slot), nullptr);
            EXPECT_FALSE(g->scoreFont(line, slot)->isVisible());
        }

    // A new round goal in its second frame: the goal builds what is missing.
    m_dir.write("test/BasketZunk_Pattern.json", rows());
    eng::safeRelease(m_scene);
    m_scene = BKScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    frames(2);
    g = game();
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->effectsBuilt());
    g->PlayGoalAni(2, 3);
    EXPECT_TRUE(g->effectsBuilt());
    ASSERT_NE(g->goalEffect(2, 3).node, nullptr);
    EXPECT_TRUE(g->goalEffect(2, 3).node->isVisible());
}

TEST_F(BasketTest, ATouchAimsFiftyPixelsAboveTheLaneItsHeightPicks) {
    struct Case {
        float y, row;
    } cases[] = {{510, 650}, {509, 500}, {360, 500}, {359, 350}, {100, 350}, {790, 650}};
    for (const Case& c : cases) {
        const eng::Point t = BKGameLayer::targetOf(eng::Point(120, c.y));
        EXPECT_FLOAT_EQ(t.x, 4) << c.y;
        EXPECT_FLOAT_EQ(t.y, c.row / 30) << c.y;
    }
}

TEST_F(BasketTest, AThrowMakesABallAtTheTargetAndTheNextThrowWaitsForTheReserveBall) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getGameState(), BK_GAME_STATE_PLAY);
    clearField();
    touchAt(eng::Point(480, 600));
    EXPECT_TRUE(g->isShot());
    EXPECT_EQ(played("E_BASKET_SHOT"), 1);
    EXPECT_EQ(g->player()->GetAniState(), BKPlayer::kRight);
    frames(29);
    EXPECT_TRUE(g->balls().empty()) << "the ball flies its arc for 0.5 s";
    frames(2);
    ASSERT_EQ(g->balls().size(), 1u);
    b2Body* ball = g->balls()[0].body;
    EXPECT_EQ(ball, g->lastBall());
    EXPECT_TRUE(ball->IsBullet());
    EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 1);
    EXPECT_FLOAT_EQ(g->balls()[0].data->m_ballIndex, 0);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 8, 0.5) << "a throw at the right edge drifts right";
    EXPECT_FALSE(g->handBall().node->isVisible());
    // 0.9 s after the touch the next touch is refused; after 1.05 s it throws.
    frames(23);
    touchAt(eng::Point(240, 200));
    EXPECT_EQ(played("E_BASKET_SHOT"), 1);
    frames(10);
    EXPECT_FALSE(g->isShot());
    EXPECT_TRUE(g->handBall().node->isVisible());
    touchAt(eng::Point(240, 200));
    EXPECT_EQ(played("E_BASKET_SHOT"), 2);
    frames(32);
    ASSERT_FALSE(g->balls().empty());
    const BKGameLayer::sBall& last = g->balls().back();
    EXPECT_EQ(last.data->m_ballIndex, 1);
    EXPECT_NEAR(last.body->GetLinearVelocity().x, 0, 1e-4) << "a throw at the centre line drops straight";
}

TEST_F(BasketTest, NoBallIsThrownOnceTheClockHasRunOut) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    touchAt(eng::Point(240, 600));
    g->initGameTimer(0, 0);
    g->MakeFallingBall();
    EXPECT_TRUE(g->balls().empty());
    EXPECT_EQ(g->handBall().node->getPosition(), eng::Point(8, 5));
}

TEST_F(BasketTest, ABallThroughTwoLanesPaysTheCleanBonusTwiceAndTheSecondBasketBonus) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(0, 0, 8, 20);
    place(1, 0, 8, 15);
    setKind(1, 0, BKBasket::kX2);
    g->MakeBall(eng::Point(8, 21.6f), eng::Point(0, -7));
    for (int i = 0; i < 60 && g->getCombo() < 2; ++i) frames(1);
    ASSERT_EQ(g->getCombo(), 2);
    // First goal: clean bonus 100 + start step 100 x 1. Second: x2 basket, clean bonus 100, step
    // 120 doubled, then the second-basket bonus 200.
    EXPECT_EQ(g->getScore(), 100u + 100u + 100u + 240u + 200u);
    EXPECT_EQ(played("E_BASKET_CLEAN"), 2);
    EXPECT_EQ(played("V_BONUS"), 1);
    EXPECT_EQ(played("E_FRIEND_02_03"), 1);
    EXPECT_EQ(played("E_GOOD_JUMP_03"), 0);
    EXPECT_EQ(g->balls()[0].data->m_goalCount, 2);
    EXPECT_EQ(g->basket(1, 0)->getLastSequence(), BKBasket::kX2 + 6);
    EXPECT_TRUE(g->comboEffect(1, 0).node->isVisible()) << "the second basket's combo effect";
    EXPECT_FALSE(g->comboEffect(0, 0).node->isVisible());
    EXPECT_TRUE(g->goalEffect(0, 0).node->isVisible());
    ASSERT_NE(g->scoreFont(1, 0), nullptr);
    EXPECT_TRUE(g->scoreFont(1, 0)->isVisible());
}

TEST_F(BasketTest, ARimContactMakesTheGoalNotCleanAndOneRimSoundPlaysPerLock) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(0, 2, 8, 20);
    // Off the centre line by 0.45 m: the ball meets the left rim and drops in.
    g->MakeBall(eng::Point(7.55f, 21.6f), eng::Point(0, -7));
    for (int i = 0; i < 60 && g->getCombo() < 1; ++i) frames(1);
    ASSERT_EQ(g->getCombo(), 1);
    EXPECT_GE(played("E_BOUNCE_TWO_02"), 1);
    EXPECT_EQ(played("E_BASKET_GOOD"), 1);
    EXPECT_EQ(played("E_BASKET_CLEAN"), 0);
    EXPECT_EQ(g->getScore(), 100u) << "no clean bonus, the start step";
}

TEST_F(BasketTest, AMissBasketBreaksARunningComboOnlyAndAShieldAbsorbsIt) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(1, 1, 8, 15);
    setKind(1, 1, BKBasket::kMiss);
    struct Case {
        int combo, shields;
        int comboAfter;
        bool fail;
    } cases[] = {{0, 0, 0, false}, {3, 1, 3, false}, {3, 0, 0, true}};
    int n = 0;
    for (const Case& c : cases) {
        g->setCombo(c.combo);
        g->setShieldCount(c.shields);
        g->player()->SetAni(BKPlayer::kIdle);
        const int misses = played("E_MISS");
        g->MakeBall(eng::Point(8, 16.6f), eng::Point(0, -5));
        frames(30);   // well past the rim line 1.3 m below the basket
        EXPECT_EQ(g->getCombo(), c.comboAfter) << n;
        EXPECT_EQ(g->getShieldCount(), 0) << n;
        EXPECT_EQ(g->player()->GetAniState(), c.fail || c.shields ? BKPlayer::kFail : BKPlayer::kIdle) << n;
        EXPECT_EQ(played("E_MISS") - misses, c.fail ? 1 : 0) << n;
        EXPECT_EQ(g->getScore(), 0u) << n;
        g->basket(1, 1)->ResetBasketState();
        ++n;
    }
}

TEST_F(BasketTest, ABallScoringAfterAMissBasketCountsAsItsFirstBasket) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(0, 0, 8, 20);
    place(1, 0, 8, 15);
    setKind(1, 0, BKBasket::kMiss);
    place(2, 0, 8, 10);
    g->MakeBall(eng::Point(8, 21.6f), eng::Point(0, -7));
    frames(60);
    EXPECT_EQ(played("E_FRIEND_02_03"), 0) << "no second-basket bonus after the miss basket";
    EXPECT_FALSE(g->comboEffect(2, 0).node->isVisible());
}

TEST_F(BasketTest, LanesMoveByTheirSpeedAndReenterBehindTheSlotBeforeWithTheNextKind) {
    BKGameLayer* g = enter(rows({0, 1, 2, 3, 4, 5, 1}, 0.1));
    ASSERT_NE(g, nullptr);
    const float x0 = g->basket(0, 0)->getPosition().x;
    const float m0 = g->basket(1, 1)->getPosition().x;
    frames(1);
    EXPECT_NEAR(g->basket(0, 0)->getPosition().x - x0, 0.1f, 1e-4);
    EXPECT_NEAR(m0 - g->basket(1, 1)->getPosition().x, 0.1f, 1e-4);
    EXPECT_EQ(g->basketFront(0, 0)->getPosition(), g->basket(0, 0)->getPosition());
    EXPECT_NEAR(g->basket(0, 0)->leftRingPos().x, g->basket(0, 0)->getPosition().x - 1.5f, 1e-4);
    // Slot 0 of the top lane leaves once past 18.266666 m and re-enters 6.9 m behind slot 3 as slot 3
    // stood before its own move of that frame.
    const int leave = static_cast<int>(std::ceil((18.266666f - x0) / 0.1f - 1e-3f));
    frames(leave - 2);
    EXPECT_EQ(g->basket(0, 0)->GetBasketType(), 0);
    frames(1);
    const float before = g->basket(0, 3)->getPosition().x;
    EXPECT_NEAR(g->basket(0, 0)->getPosition().x, before - 0.1f - 6.9f, 1e-3);
    EXPECT_EQ(g->basket(0, 0)->GetBasketType(), 4) << "the kind at the reading position";
    EXPECT_TRUE(g->basket(0, 0)->IsPerfectCheck(0));
    EXPECT_EQ(g->getLinePos(0), 5);
    // A row swapped in by an extension keeps the position; past its end the reading wraps.
    g->setLinePos(0, 40);
    for (int i = 0; i < 80; ++i) frames(1);
    EXPECT_GE(g->getLinePos(0), 0);
    EXPECT_LT(g->getLinePos(0), 7);
}

TEST_F(BasketTest, ASlowGoalHalvesTheLanesForFiveSecondsFromTheFirst) {
    BKGameLayer* g = enter(rows({0, 0, 0, 0, 0, 0}, 0.1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CheckGoalType(eng::Point(-100, -100), 0, 0), 2);
    g->setCombo(0);
    const eng::Point slowAt = g->basket(2, 1)->getPosition();
    setKind(2, 1, BKBasket::kSlow);
    const eng::Point rim = g->basket(2, 1)->leftRingPos();
    EXPECT_EQ(g->CheckGoalType(eng::Point(rim.x + 1.5f, rim.y), 0, 0), 0);
    (void)slowAt;
    EXPECT_TRUE(g->isSlow());
    EXPECT_EQ(played("E_SLOW_02_07"), 1);
    const float x = g->basket(0, 2)->getPosition().x;
    frames(1);
    EXPECT_NEAR(g->basket(0, 2)->getPosition().x - x, 0.05f, 1e-4);
    frames(179);   // t = 3 s: another slow goal does not extend it
    const eng::Point rim2 = g->basket(2, 1)->leftRingPos();
    g->CheckGoalType(eng::Point(rim2.x + 1.5f, rim2.y), 1, 0);
    EXPECT_EQ(played("E_SLOW_02_07"), 1);
    frames(118);
    EXPECT_TRUE(g->isSlow());
    frames(3);
    EXPECT_FALSE(g->isSlow());
}

TEST_F(BasketTest, ABallLeavingTheFieldIsRemovedOneAFrame) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    g->MakeBall(eng::Point(8, -0.5f), eng::Point(0, 0));
    g->MakeBall(eng::Point(-1.5f, 10), eng::Point(0, 0));
    ASSERT_EQ(g->balls().size(), 2u);
    frames(1);
    EXPECT_EQ(g->balls().size(), 1u);
    frames(1);
    EXPECT_TRUE(g->balls().empty());
    EXPECT_EQ(dynamicBodies(g->world()), 0);
    EXPECT_EQ(g->ballRecords().size(), 2u) << "the records stay until the balls are cleared";
    EXPECT_EQ(g->getScore(), 0u);
}

TEST_F(BasketTest, TheClearingBeforeTheTimeOfferLeavesNoBodyNodeOrRecord) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(0, 0, 8, 20);
    for (int i = 0; i < 3; ++i) g->MakeBall(eng::Point(4.0f + 3 * i, 12), eng::Point(0, 0));
    std::vector<eng::Node*> ballNodes;
    for (const BKGameLayer::sBall& ball : g->balls()) {
        ASSERT_NE(ball.node.node, nullptr);
        ball.node.node->retain();
        ballNodes.push_back(ball.node.node);
    }
    g->basket(0, 0)->RingHit(0);
    g->basket(0, 0)->IsGoalCheck(eng::Point(8, 18.7f), 1);
    frames(1);
    g->setScale(1);
    g->onShowTimePopup();
    EXPECT_TRUE(g->balls().empty());
    EXPECT_TRUE(g->ballRecords().empty());
    EXPECT_EQ(dynamicBodies(g->world()), 0);
    int rims = 0;
    for (b2Body* b = g->world()->GetBodyList(); b; b = b->GetNext()) ++rims;
    EXPECT_EQ(rims, 24) << "the rims stay";
    for (eng::Node* node : ballNodes) {
        EXPECT_EQ(node->getParent(), nullptr) << "a ball's picture stayed on the field";
        node->release();
    }
    EXPECT_TRUE(g->basket(0, 0)->IsPerfectCheck(0));
    EXPECT_TRUE(g->basket(0, 0)->IsGoalCheck(eng::Point(8, 18.7f), 1));
    EXPECT_FLOAT_EQ(g->getScale(), 30);
}

TEST_F(BasketTest, TheSmallBallItemShrinksTheBallsAndTheirBodies) {
    g_Account.addItemEffectList(BKGameLayer::kGameItem);
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isSmallBall());
    EXPECT_FLOAT_EQ(g->handBall().node->getScale(), 1 / 34.5f);
    b2Body* ball = g->MakeBall(eng::Point(8, 12), eng::Point(0, 0));
    EXPECT_NEAR(ball->GetFixtureList()->GetShape()->m_radius, 0.8695652f, 1e-5);
    EXPECT_FLOAT_EQ(g->balls().back().node.node->getScale(), 0.7f / 34.5f);
}

TEST_F(BasketTest, AnExtensionContinuesAtLevelThreeWithTheHandBallBack) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    touchAt(eng::Point(240, 600));
    ASSERT_TRUE(g->isShot());
    g->onGameExtended();
    EXPECT_FALSE(g->isShot());
    EXPECT_EQ(g->GetFeverState(), 3);
    EXPECT_EQ(g->getCurPattern()->m_fever, 3);
    EXPECT_EQ(g->getGameState(), BK_GAME_STATE_READY);
    EXPECT_EQ(g->player()->GetAniState(), BKPlayer::kReady);
}

// The baskets and the balls in flight are named for a scripted player only when the host asks, never
// by the round's frames; the ask names "bk_open" the basket that stands where a throw down the
// centre line comes down.
TEST_F(BasketTest, FramesOfPlayNameNoBasketForTheHostUntilItAsks) {
    BKGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    clearField();
    place(1, 2, 8, 14);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"bk_open", "bk_basket", "bk_basket_front"}));
    EXPECT_EQ(g->basket(1, 2)->getName(), "bk_open");
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"bk_open"}), 1);
    const int baskets = BKGameLayer::kLines * BKGameLayer::kSlots;
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"bk_basket"}), baskets - 1);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"bk_basket_front"}), baskets);
    g->MakeBall(eng::Point(4, 12), eng::Point(0, 0));
    frames(1);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"bk_ball"}), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    ASSERT_EQ(g->balls().size(), 1u);
    EXPECT_EQ(g->balls()[0].node.node->getName(), "bk_ball");
}

} // namespace

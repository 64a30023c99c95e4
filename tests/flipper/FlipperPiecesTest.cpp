// The trampoline's pieces: the tuning file's sections, the character's kinematics, the pads'
// queues and hint, the obstacle kinds' choice and spawn, and the ball's flight to the apex.
#include "tests/flipper/FlipperFixture.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace fliptest;

// Positions here are pixels and speeds are world units, at 64 pixels to a unit. A character at y
// 168 counts as standing on the pads, and the falling time is measured to the moment its path
// comes down to that height.
TEST_F(FlipperTest, TheCharactersFallingTimeAndPadIndex) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    FPPlayer* p = player();
    p->setPos(eng::Point(180, 168));
    EXPECT_FLOAT_EQ(p->getFallingTime(0, -20), 0) << "standing on the pad surface";
    p->setPos(PLAYER_START_POS);
    // The start position lies 218 pixels, or 3.40625 units, below 168. With upward speed 15 and
    // gravity -20 the path crosses the pads twice, and the later crossing is the landing: (15 +
    // sqrt(88.75)) / 20, about 1.22 s. The earlier root would be the moment it rises through them.
    EXPECT_NEAR(p->getFallingTime(15, -20), (15 + std::sqrt(225 - 40 * 3.40625f)) / 20, 1e-4);
    EXPECT_FLOAT_EQ(p->getFallingTime(15, 0), 0) << "no gravity: no division by zero";
    // 300 pixels below is 4.6875 units, so with speed 1 the value under the root is 1 - 187.5.
    // Taking its root would give NaN; the method has to answer 0 instead.
    p->setPos(eng::Point(180, 168 - 300));
    EXPECT_FLOAT_EQ(p->getFallingTime(1, -20), 0) << "a path that never reaches the pads roots nothing negative";
    p->setPos(eng::Point(180, 400));
    EXPECT_EQ(p->getIndex(0), 1);
    // The argument is an offset in half pads of 60 pixels, the same unit as playerDest. At x 180
    // the character is at half pad 3, and 3 + 2 = 5 falls on pad 2.
    EXPECT_EQ(p->getIndex(2), 2);
    p->setPos(eng::Point(48, 400));
    EXPECT_EQ(p->getIndex(0), 0);
    // A jump to the pad the character is over has no sideways speed.
    p->setPos(eng::Point(300, 200));
    p->jump(300, false, false);
    EXPECT_FLOAT_EQ(p->getVelocity().x, 0);
    EXPECT_EQ(p->getJumpState(), FPPlayer::kJumpUp);
}

TEST_F(FlipperTest, PatternsAreBlocksOfEightInShuffledOrderAndClampedToThePads) {
    FPLaunchManager* pads = FPLaunchManager::create();
    ASSERT_NE(pads, nullptr);
    Json::Value root;
    // The first entry's sixteen values make two blocks and the second entry adds a third, which
    // gives level 0 its 24 values. The 9 and -4 of the third entry lie outside pads 0 to 3.
    const std::string text = R"({"pattern": [
        {"fever": 0, "idx": [0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3]},
        {"fever": 0, "idx": [1, 2, 1, 2, 1, 2, 1, 2]},
        {"fever": 2, "idx": [9, -4, 1, 1, 1, 1, 1, 1]},
        {"fever": 7, "idx": [1, 1, 1, 1, 1, 1, 1, 1]}]})";
    ASSERT_TRUE(fptuning::parse(text.data(), text.size(), root));
    pads->load(root);
    // This is a reference to the live queue, which popPos turns round, so the checks by position
    // have to come before the first pop.
    const std::deque<int>& q0 = pads->getPattern(0);
    ASSERT_EQ(q0.size(), 24u) << "two entries of one level append to one queue";
    EXPECT_TRUE(q0[0] == 0 || q0[0] == 3);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(q0[i], q0[0]) << "a block keeps its values in order";
    // One block is all 0 and the other all 3, so a sum of 3 proves that both are there, whichever
    // came first. The block of the second entry still starts at 16 because the shuffle stays
    // inside one entry.
    EXPECT_EQ(q0[8] + q0[0], 3);
    EXPECT_EQ(q0[16], 1);
    EXPECT_EQ(pads->getPattern(2)[0], 3) << "clamped";
    EXPECT_EQ(pads->getPattern(2)[1], 0);
    EXPECT_TRUE(pads->getPattern(1).empty());
    // The queue repeats cyclically.
    std::vector<int> popped;
    // A pop moves the front value to the back instead of dropping it, so 48 pops are two full
    // turns of the 24 values and leave the queue as it began.
    for (int i = 0; i < 48; ++i) popped.push_back(pads->popPos(0));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(popped[i], popped[i + 24]);
    // Level 1 has no values, so the pop turns level 0's queue. The borrowed value has just moved
    // to the back there, which is why back() is read after the pop.
    const int borrowed = pads->popPos(1);
    EXPECT_EQ(borrowed, pads->getPattern(0).back()) << "an empty level borrows the one below";
}

TEST_F(FlipperTest, TheTuningFilesTopLevelNumbers) {
    Json::Value root;
    const std::string text = R"({"accuracy_default": 0.8, "accuracy_used_item": 0.7, "collision_height": 0})";
    ASSERT_TRUE(fptuning::parse(text.data(), text.size(), root));
    fptuning::applyTopLevel(root);
    EXPECT_FLOAT_EQ(ACCURACY_DEFAULT, 0.8f);
    EXPECT_FLOAT_EQ(ACCURACY_USED_ITEM, 0.7f);
    EXPECT_FLOAT_EQ(COLLISION_HEIGHT, 98) << "a height of 0 keeps the start value";
    // An array is valid JSON, but the tuning is looked up by key, so parse accepts an object at
    // the top and refuses this.
    const std::string array = "[1, 2]";
    EXPECT_FALSE(fptuning::parse(array.data(), array.size(), root));
    const std::string packed = eng::test::readSource("data/gamedata/common/flipper.json");
    EXPECT_TRUE(fptuning::isPlayable(reinterpret_cast<const unsigned char*>(packed.data()), packed.size()));
}

TEST_F(FlipperTest, TheHintBlinksFourTenthsBeforeTheLanding) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    FPLaunchManager* pads = g->getLaunchManager();
    // The blink is due 0.4 s before the landing. With 0.3 s left that moment has already passed,
    // so the pad must blink without waiting for a frame.
    pads->hint(0.3f, 2);
    EXPECT_EQ(pad(2)->getAni(), FPLaunch::kAniAim) << "at once";
    pads->hint(1.0f, 9);
    EXPECT_EQ(pad(2)->getAni(), FPLaunch::kAniIdle) << "a new hint stops the blinking pad";
    EXPECT_EQ(pads->getHintIndex(), 3) << "an index beyond the pads is clamped";
    // A landing in 1.0 s puts the blink at 0.6 s. The checks at 0.55 s and 0.65 s stand on either
    // side of it.
    eng::test::stepSeconds(0.55f);
    EXPECT_NE(pad(3)->getAni(), FPLaunch::kAniAim);
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(pad(3)->getAni(), FPLaunch::kAniAim);
}

// Kinds: playerDest -4, -2, 0, 2, 4, 6 and 1, all with duration 0.5, and one of duration 1.
Json::Value kindsRoot() {
    Json::Value root;
    const std::string text = R"({"obstacle": [
        {"duration": 1.0, "vel": [1, 1], "playerDest": 0},
        {"duration": 0.5, "vel": [1, 1], "playerDest": -4}, {"duration": 0.5, "vel": [1, 1], "playerDest": -2},
        {"duration": 0.5, "vel": [1, 1], "playerDest": 0}, {"duration": 0.5, "vel": [1, 1], "playerDest": 2},
        {"duration": 0.5, "vel": [1, 1], "playerDest": 4}, {"duration": 0.5, "vel": [1, 1], "playerDest": 6},
        {"duration": 0.5, "vel": [1, 1], "playerDest": 1}]})";
    fptuning::parse(text.data(), text.size(), root);
    return root;
}

TEST_F(FlipperTest, AnObstacleKindMustLandTheCharacterOnAPadAndNotPushItFurther) {
    FPObstacleManager* field = FPObstacleManager::create();
    ASSERT_NE(field, nullptr);
    field->retain();
    field->load(kindsRoot());
    // The 3 counts half pads: 180 / 60. Pad centres are the odd numbers 1, 3, 5 and 7, so
    // playerDest -2, 0, 2 and 4 land on pads 0 to 3, while -4 and 6 end outside and 1 ends between
    // two pads.
    const b2Vec2 overPad1(180 / 64.0f, 6);   // k = 3
    std::vector<int> chosen;
    for (int i = 0; i < 8; ++i) {
        const sFPObstacle* kind = field->select(overPad1, 1.0f, b2Vec2(0, 5));
        ASSERT_NE(kind, nullptr);
        EXPECT_FLOAT_EQ(kind->duration, 0.5f) << "a kind as long as the flight to the top is skipped";
        chosen.push_back(kind->playerDest);
        // Take it off the front as a spawn does, so the next choice moves on.
        field->createObstacle(0);
    }
    for (int dest : chosen) EXPECT_TRUE(dest == -2 || dest == 0 || dest == 2 || dest == 4) << dest;
    // Seeing both outermost reachable pads within eight choices shows that the choice moves
    // through the kinds and does not stay with the first that fits.
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), 4), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), -2), chosen.end());
    // Moving right: no kind pushes further right.
    for (int i = 0; i < 6; ++i) {
        // With a sideways speed of 2 to the right, the kinds for 2 and 4 drop out as well, which
        // leaves -2 and 0 from pad 1.
        const sFPObstacle* kind = field->select(overPad1, 1.0f, b2Vec2(2, 5));
        ASSERT_NE(kind, nullptr);
        EXPECT_LE(kind->playerDest, 0);
        field->createObstacle(0);
    }
    // A kind must be strictly shorter than the time to the top. At 0.5 s the kinds of equal length
    // fail too, and the caller gets null.
    EXPECT_EQ(field->select(overPad1, 0.5f, b2Vec2(0, 5)), nullptr) << "no kind flies shorter than 0.5 s";
    field->release();
}

TEST_F(FlipperTest, AnObstacleSpawnsToMeetTheTopOfTheJump) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    FPObstacleManager* field = g->getObstacleManager();
    field->load(kindsRoot());
    const b2Vec2 apex(180 / 64.0f, 7);
    // The spawn waits for the time to the top less the kind's duration, here 1.0 - 0.5 = 0.5 s.
    // The checks at 0.45 s and 0.55 s stand on either side of that.
    field->add(b2Vec2(1, 1), 1.0f, b2Vec2(0, 5));
    field->add(apex, 1.0f, b2Vec2(0, 5));   // the second request replaces the first spawn
    EXPECT_TRUE(field->isSpawnPending());
    eng::test::stepSeconds(0.45f);
    EXPECT_TRUE(field->getObstacles().empty());
    EXPECT_TRUE(field->isSpawnPending()) << field->isRunning();
    eng::test::stepSeconds(0.1f);
    ASSERT_EQ(field->getObstacles().size(), 1u);
    FPObstacle* ball = field->getObstacles().front();
    // Its flight of `duration` seconds under the world's gravity ends at the top point.
    const sFPObstacle& kind = *ball->getData();
    // The start point is the flight run backwards from the apex. For velocity (1, 1) and 0.5 s, y
    // is 7 - 0.5 + 10 * 0.25 = 9, so this ball begins two units above the point it is to reach.
    const b2Vec2 start = FPObstacle::startPoint(kind, apex);
    EXPECT_NEAR(start.x + kind.duration * kind.vel.x, apex.x, 1e-5);
    EXPECT_NEAR(start.y + kind.duration * kind.vel.y - 10 * kind.duration * kind.duration, apex.y, 1e-5);
    b2World world(b2Vec2(0, FPGameMain::kGravity));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = start;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape disc;
    disc.m_radius = FPObstacle::kRadius / 64;
    body->CreateFixture(&disc, 1);
    body->SetLinearVelocity(kind.vel);
    // Rounding gives exactly 30 steps for 0.5 s; truncating a product just under 30 would lose
    // one.
    for (int i = 0; i < static_cast<int>(std::lround(kind.duration * 60)); ++i) world.Step(FPGameMain::kStep, 8, 3);
    EXPECT_NEAR(body->GetPosition().x, apex.x, 0.05);
    // Box2D updates the speed before the position, so a stepped fall runs ahead of the formula by
    // half a step's worth: 0.5 * 20 * 0.5 / 60, about 0.08 units. That is why y gets a wider
    // tolerance than x.
    EXPECT_NEAR(body->GetPosition().y, apex.y, 0.15);
}

TEST_F(FlipperTest, ABallBelowTheBottomIsRemovedOnce) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    FPObstacleManager* field = g->getObstacleManager();
    field->load(kindsRoot());
    field->add(b2Vec2(180 / 64.0f, 6), 1.0f, b2Vec2(0, 5));
    eng::test::stepSeconds(0.55f);
    ASSERT_EQ(field->getObstacles().size(), 1u);
    FPObstacle* ball = field->getObstacles().front();
    EXPECT_EQ(ball->getStatus(), 0);
    // Height 0 is the bottom of the field, so y -1 puts the ball below it without waiting for it
    // to fall.
    ball->getBody()->SetTransform(b2Vec2(3, -1), 0);
    ball->frameMove(0);
    EXPECT_EQ(ball->getStatus(), 1);
    ball->frameMove(0);   // still below: the removal is not asked again
    ball->onDead();
    ASSERT_EQ(field->getObstacles().size(), 1u);
    // Status 1 just marks the ball. It stays in the list until the manager's next update, and the
    // pointer must not be used after that.
    eng::test::stepSeconds(0.05f);
    EXPECT_TRUE(field->getObstacles().empty());
}

TEST_F(FlipperTest, TheObstaclePlanHoldsTheLevelsCountAndGoodTapsUseTwo) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    g->resetObstacle(2);   // fever_combo 14, three obstacles
    // The plan is copied, so the pops below cannot change what is counted here.
    std::vector<int> plan = g->getObstaclePlan();
    ASSERT_EQ(plan.size(), 14u);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), 1), 3);
    g->popObstacle(false);
    EXPECT_EQ(g->getObstaclePlan().size(), 13u);
    g->popObstacle(true);
    EXPECT_EQ(g->getObstaclePlan().size(), 11u);
    g->resetObstacle(0);
    EXPECT_TRUE(g->getObstaclePlan().empty()) << "level 0 has no obstacles";
    // Popping an empty plan must answer 0, meaning no obstacle, and not read past its end.
    EXPECT_EQ(g->popObstacle(true), 0);
}

} // namespace

namespace {
using namespace fliptest;

// Steps the round's world alone, the character following its body.
void stepWorld(int steps) {
    for (int i = 0; i < steps; ++i) {
        // Stepping the world directly leaves out the round's accumulator and clock, so a test gets
        // exactly the number of steps it asks for.
        g_fpGameMain->getWorld()->Step(FPGameMain::kStep, 8, 3);
        g_fpGameMain->getPlayer()->frameMove(FPGameMain::kStep);
    }
}

TEST_F(FlipperTest, TheCharacterRisesThroughAPadAndBouncesOnItComingDown) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // From below, rising: no bounce, the pad lets it through.
    player()->setPos(eng::Point(180, 40));
    // Without gravity the speed stays 12, and 30 steps carry the character 6 units, or 384 pixels,
    // from y 40 to well above the pads.
    player()->getBody()->SetLinearVelocity(b2Vec2(0, 12));
    player()->getBody()->SetGravityScale(0);
    stepWorld(30);
    EXPECT_GT(player()->getPositionY(), 200);
    EXPECT_FALSE(player()->isBounced());
    // Coming down onto pad 1: a bounce straight up, the pad's touch animation.
    player()->getBody()->SetGravityScale(1);
    player()->setPos(eng::Point(180, 260));
    player()->getBody()->SetLinearVelocity(b2Vec2(1, -8));
    // The bounce mark is cleared once the feet leave the pad's box, so the loop goes one step at a
    // time and stops on the bounce. From 92 pixels above the landing height that takes about nine
    // steps; 60 is just a limit.
    for (int i = 0; i < 60 && !player()->isBounced(); ++i) stepWorld(1);
    EXPECT_TRUE(player()->isBounced());
    EXPECT_GT(player()->getVelocity().y, 0);
    EXPECT_FLOAT_EQ(player()->getVelocity().x, 0) << "the sideways speed is dropped";
    EXPECT_EQ(pad(1)->getAni(), FPLaunch::kAniTouch);
    // After time-up every contact is ignored: the character falls through the pads.
    g->getContactListener()->disAble();
    player()->setPos(eng::Point(180, 200));
    player()->getBody()->SetLinearVelocity(b2Vec2(0, -8));
    // Half a second from speed -8 under gravity 20 falls 6.5 units, or 416 pixels, which takes the
    // character from y 200 past the bottom.
    stepWorld(30);
    EXPECT_LT(player()->getPositionY(), 0);
}

TEST_F(FlipperTest, ABallHitsTheCharacterOnceAndKnocksItToItsLandingPad) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    FPObstacleManager* field = g->getObstacleManager();
    Json::Value root;
    const std::string text =
        R"({"obstacle": [{"duration": 0.5, "vel": [0, 10], "impulseVel": [3, 10], "playerVelY": 8, "playerDest": 2}]})";
    ASSERT_TRUE(fptuning::parse(text.data(), text.size(), root));
    field->load(root);
    const b2Vec2 apex(180 / 64.0f, 6);
    // The character waits at the top point; the ball flies into it.
    player()->getBody()->SetGravityScale(0);
    player()->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    player()->setPos(eng::Point(apex.x * 64, apex.y * 64));
    field->add(apex, 1.0f, b2Vec2(0, 0));
    // The ball spawns after 0.5 s, at 6 - 5 + 2.5 = 3.5, which is 160 pixels under the character.
    // At 0.55 s it is on its way and has not hit yet.
    eng::test::stepSeconds(0.55f);
    ASSERT_EQ(field->getObstacles().size(), 1u);
    FPObstacle* ball = field->getObstacles().front();
    ASSERT_TRUE(ball->isEnable());
    player()->getBody()->SetGravityScale(1);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    for (int i = 0; i < 60 && ball->isEnable(); ++i) {
        // Clearing the speed before each step holds the character in place: gravity then moves it
        // by about a third of a pixel a step. The loop ends with the step that hits, so the
        // knock's speed is still there for the checks below.
        player()->getBody()->SetLinearVelocity(b2Vec2(0, 0));
        stepWorld(1);
    }
    EXPECT_FALSE(ball->isEnable());
    EXPECT_EQ(played("E_OBSTACLE_COL"), 1);
    EXPECT_GT(player()->getVelocity().x, 0) << "knocked right toward pad 2";
    EXPECT_NEAR(player()->getVelocity().y, 8, 1.5) << "the kind's upward speed, then the step's contact and gravity";
    EXPECT_EQ(g->getLaunchManager()->getHintIndex(), 2);
    stepWorld(10);
    EXPECT_EQ(played("E_OBSTACLE_COL"), 1) << "a ball that has hit touches again without a second hit";
}

} // namespace

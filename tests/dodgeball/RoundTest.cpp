// The dodgeball round: the bounce rule, chains within one throw, misses with and without a
// shield, and the support cat's catch and pass, on the real scene.
#include "tests/dodgeball/DodgeFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cSound.h"

#include <cmath>

namespace {

using dodgetest::DodgeTest;
using dodgetest::kDt;

TEST_F(DodgeTest, TheBounceRuleOnTheFirstFlightAndAfter) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_EQ(ui()->getDogs().size(), 3u);
    struct Case {
        int dog;
        float startX;        // the ball's x at the step's start (dogs at 120, 240, 360)
        float dirX, dirY;
        bool firstFlight;
        float wantX;
        float speedGain;
    } cases[] = {
        {1, 225, 0.8f, 0.6f, true, 0.8f, 0},     // right of the dog after the step: flies on
        {0, 100, 0.8f, 0.6f, true, -0.5f, 300},  // at or before it: reverses, -1.2 becomes -0.5
        {2, 370, -0.6f, 0.8f, false, 0.9f, 0},   // after the first hit every hit reverses
    };
    for (const Case& c : cases) {
        const float speed = ui()->getBallSpeed();
        ui()->setDirection(eng::Point(c.dirX, c.dirY));
        ui()->setFirstFlight(c.firstFlight);
        ui()->setAimLeft(false);
        const eng::Point B(c.startX, 390);
        ui()->getBall()->setPosition(B);
        ui()->isTopBall(kDt, B);
        EXPECT_TRUE(ui()->getDogs()[c.dog]->getIsReverseFlag()) << c.dog;
        EXPECT_NEAR(ui()->getDirection().x, c.wantX, 1e-4) << c.dog;
        EXPECT_NEAR(ui()->getBallSpeed() - speed, c.speedGain, 1e-3) << c.dog;
        EXPECT_FALSE(ui()->isFirstFlight());
    }
}

TEST_F(DodgeTest, ChainsWithinOneThrowPayTheChainBonuses) {
    ASSERT_NE(enter(), nullptr);
    const auto& dogs = ui()->getDogs();
    ASSERT_EQ(dogs.size(), 3u);
    for (FGDogObjectLayer* dog : dogs) {
        dog->setDogAnimation(true, 7, false);
        ASSERT_TRUE(dog->setIsReverseFlag(true));
        game()->addCombo(dog, true, 7, false);
    }
    // 100 + 150 + 200 for the hits, 100 for the second knock-down, 200 for the third.
    EXPECT_EQ(game()->getScore(), 750u);
    EXPECT_EQ(game()->getChain(), -1) << "after a chain of two the next knock-down starts again";
    EXPECT_EQ(dogs[1]->getChainTimeline(), "double");
    EXPECT_EQ(dogs[2]->getChainTimeline(), "double copy");
    EXPECT_TRUE(game()->makeTurnCheck());
}

TEST_F(DodgeTest, AMissUsesAShieldFirstThenBreaksTheComboAndReplacesTheTurn) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_FALSE(game()->resetCombo()) << "combo 0: no miss";
    FGDogObjectLayer* dog = ui()->getDogs()[0];
    dog->setDogAnimation(true, 3, false);
    dog->setIsReverseFlag(true);
    game()->addCombo(dog, true, 3, false);
    game()->setShields(1);
    EXPECT_FALSE(game()->resetCombo());
    EXPECT_EQ(game()->getShields(), 0);
    EXPECT_EQ(game()->getCombo(), 1u) << "the shield keeps the combo";
    EXPECT_TRUE(game()->resetCombo());
    EXPECT_EQ(game()->getCombo(), 0u);
    EXPECT_EQ(game()->getHitValue(), 0);
    eng::test::stepFrames(30, kDt);
    EXPECT_EQ(ui()->getDogs().size(), 3u);
    EXPECT_FALSE(ui()->getDogs()[0]->getIsReverseFlag()) << "a fresh turn replaced the missed one";
}

TEST_F(DodgeTest, ThrownStraightAtTheSupportCatItCatchesAndPassesToTheNearestDog) {
    ASSERT_NE(enter(), nullptr);
    // Aim at where the walking cat will be when the ball reaches it; the row's middle dog is
    // knocked down first so nothing stands on the way up.
    FGDogObjectLayer* middle = ui()->getDogs()[1];
    middle->setDogAnimation(true, 99, false);
    middle->setIsReverseFlag(true);
    const eng::Point cat = ui()->getCat()->getPosition();
    const float flight = (cat.y - 70) / FGUILayer::kBallSpeed;
    const float dx = ui()->walksRight() ? 1.3f : -1.3f;
    drag(eng::Point(cat.x + dx * (flight / kDt + 1), cat.y));
    ASSERT_TRUE(ui()->isThrown());
    bool caught = false;
    for (int i = 0; i < 120 && !caught; ++i) {
        eng::test::stepFrames(1, kDt);
        caught = ui()->isCaught();
    }
    ASSERT_TRUE(caught) << "the ball reached the support cat";
    EXPECT_TRUE(ui()->isSupportFrozen());
    // The pass leaves the cat's hands towards its dog, not from where the ball was before the catch.
    ASSERT_TRUE(ui()->isSupportAiming());
    ASSERT_LT(static_cast<size_t>(ui()->getTargetDog()), ui()->getDogs().size());
    const eng::Point held = ui()->getBall()->getPosition();
    const eng::Point held_at = ui()->getCat()->getPosition();
    EXPECT_FLOAT_EQ(held.x, held_at.x);
    EXPECT_FLOAT_EQ(held.y, held_at.y + 50);
    const eng::Point to = ui()->getDogs()[static_cast<size_t>(ui()->getTargetDog())]->getPosition();
    const float len = std::hypot(to.x - held.x, to.y - held.y);
    EXPECT_NEAR(ui()->getDirection().x, (to.x - held.x) / len, 1e-4f);
    EXPECT_NEAR(ui()->getDirection().y, (to.y - held.y) / len, 1e-4f);
    for (int i = 0; i < 120 && ui()->getThrowHits() == 0; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(ui()->getThrowHits(), 1) << "the pass hit a dog";
    EXPECT_GT(game()->getScore(), 0u);
    untilReady();
    EXPECT_FALSE(ui()->isThrown());
    EXPECT_FALSE(ui()->isSupportFrozen()) << "the cat walks on once the ball is home";
}

} // namespace

namespace {
using dodgetest::DodgeTest;
TEST_F(DodgeTest, AThrowAtAStandingDogOfTheShippedPatternsKnocksItDownAndTheBallComesBack) {
    ASSERT_NE(enter(eng::test::readSource("data/gamedata/common/figuzunk_pattern.json")), nullptr);
    FGDogObjectLayer* target = nullptr;
    ASSERT_TRUE(eng::test::askHostAim());   // the host's names tell the standing dogs
    for (FGDogObjectLayer* d : ui()->getDogs())
        if (d->getName() == "fg_dog_stand") target = d;
    ASSERT_NE(target, nullptr);
    drag(target->getPosition());
    ASSERT_TRUE(ui()->isThrown());
    for (int i = 0; i < 200 && ui()->isThrown(); ++i) eng::test::stepFrames(1, dodgetest::kDt);
    EXPECT_FALSE(ui()->isThrown()) << "ball at " << ui()->getBall()->getPositionX() << "," << ui()->getBall()->getPositionY();
    EXPECT_GT(game()->getScore(), 0u);
}

// The ball and the dogs are named for a scripted thrower only when the host asks, never by the
// round's frames.
TEST_F(DodgeTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    ASSERT_NE(enter(eng::test::readSource("data/gamedata/common/figuzunk_pattern.json")), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames(
        {"fg_ball", "fg_ball_ready", "fg_dog_stand", "fg_dog_walk", "fg_dog_down", "fg_babydog"}));
    EXPECT_EQ(ui()->getBall()->getName(), ui()->isThrown() ? "fg_ball" : "fg_ball_ready");
}
} // namespace

namespace {
using dodgetest::DodgeTest;

TEST_F(DodgeTest, TheRoundsSoundsLoadAtTheEntryNotWhenTheSceneIsBuilt) {
    m_dir.write("test/figuzunk_pattern.json", dodgetest::rowPatterns());
    cSound::resetForTest();
    eng::safeRelease(m_scene);
    m_scene = FGScene::create();
    ASSERT_NE(m_scene, nullptr);
    m_scene->retain();
    EXPECT_EQ(cSound::getEffectFileCount(), 0) << "the build, frames before the entry, loaded the sounds";
    EXPECT_EQ(cSound::getBackgroundMusicFile().find("BGM_Match"), std::string::npos);
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, dodgetest::kDt);
    EXPECT_EQ(cSound::getEffectFileCount(), FGUILayer::kSoundCount);
    EXPECT_NE(cSound::getBackgroundMusicFile().find("BGM_Match"), std::string::npos);
}
} // namespace

// The cannon and its balls against the groups: one ball per press at most every 0.2 s, the hit
// radius that grows with the strong ball, a group that escapes once, a bomb that bursts nearby
// balloons on its first hit only, misses, and a seeded round that replays its score.
#include "tests/cannon/CannonFixture.h"

#include <gtest/gtest.h>

using namespace cannontest;

class CannonShotTest : public CannonTest {
protected:
    // A group of the cells placed by hand in the spawner, not rising.
    CNTargetLayer* placeGroup(const char* rows) {
        const std::string cells = group(rows);
        CNTargetLayer* g = m_game->getSpawner()->add(100, reinterpret_cast<const uint8_t*>(cells.data()), 0);
        for (eng::Node* b : g->getChildren()) b->stopAllActions();
        return g;
    }
    // A ball resting at the point, its flight stopped.
    CNBallLayer* ballAt(const eng::Point& p, float scale = 1) {
        CNBallLayer* ball = m_game->getBalls()->add(p, false);
        ball->stopAllActions();
        ball->setPosition(p);
        ball->setScale(scale);
        return ball;
    }
    static CNBubbleLayer* bubble(CNTargetLayer* g, size_t i) { return static_cast<CNBubbleLayer*>(g->getChildren()[i]); }
};

TEST_F(CannonShotTest, OneBallPerPressAndPressesDuringTheRearmAreLost) {
    ASSERT_NE(enter(), nullptr);
    const struct {
        const char* what;
        std::vector<float> pressesAt;   // seconds; each press is released a frame later
        int balls;
    } cases[] = {
        {"a held press", {}, 1},
        {"two taps 0.1 s apart", {0, 0.1f}, 1},
        {"two taps 0.3 s apart", {0, 0.3f}, 2},
    };
    for (const auto& c : cases) {
        seconds(1);   // every earlier ball has landed
        const size_t fired = effects(CNSound::kCannon);
        if (c.pressesAt.empty()) {
            press();
            seconds(1);
            release();
        } else {
            float at = 0;
            for (float t : c.pressesAt) {
                seconds(t - at);
                press();
                frames(1);
                release();
                at = t + kDt;
            }
        }
        frames(2);
        EXPECT_EQ(static_cast<int>(effects(CNSound::kCannon) - fired), c.balls) << c.what;
    }
}

TEST_F(CannonShotTest, TheHitRadiusIs27PlusTheBallsCurrentRadius) {
    ASSERT_NE(enter(), nullptr);
    const struct {
        float scale;
        float distance;
        bool hit;
    } cases[] = {{1, 47.4f, true}, {1, 47.5f, false}, {1.5f, 57.7f, true}, {1.5f, 57.75f, false}};
    for (const auto& c : cases) {
        CNTargetLayer* g = placeGroup("00100 00000 00000 00000");
        const eng::Point at = bubble(g, 0)->getPosition();
        CNBallLayer* ball = ballAt(at + eng::Point(c.distance, 0), c.scale);
        EXPECT_EQ(g->collisionWithBall(ball), c.hit) << c.scale << " " << c.distance;
        EXPECT_EQ(g->getStatus(), c.hit ? 1 : 0);
        m_game->getBalls()->remove(ball);
    }
}

TEST_F(CannonShotTest, AGroupEscapesOnceAndABombBurstsNearbyBalloonsOnItsFirstHitOnly) {
    ASSERT_NE(enter(), nullptr);
    CNTargetLayer* g = placeGroup("12000 00000 00000 00000");
    CNBubbleLayer* cat = bubble(g, 0);
    CNBubbleLayer* bomb = bubble(g, 1);
    ASSERT_EQ(bomb->getType(), CNBubbleLayer::kBomb);

    // The cat: the whole group escapes, one combo hit.
    CNBallLayer* ball = ballAt(cat->getPosition());
    EXPECT_TRUE(g->collisionWithBall(ball));
    EXPECT_EQ(m_game->getCombo(), 1u);
    EXPECT_FALSE(g->collisionWithBall(ball)) << "an escaped group scores nothing more";
    EXPECT_EQ(ball->getCollision(), 1);

    // The bomb of the escaped group still bursts a balloon near it, once, but scores no hit.
    CNTargetLayer* carrier = m_game->getSpawner()->getCarrier();
    carrier->addBalloon(100, CNBubbleLayer::kBalloon);
    CNBubbleLayer* balloon = static_cast<CNBubbleLayer*>(carrier->getChildren().back());
    balloon->stopAllActions();
    balloon->setPosition(bomb->getPosition() + eng::Point(226, 0));
    const unsigned score = m_game->getScore();
    CNBallLayer* second = ballAt(bomb->getPosition());
    EXPECT_FALSE(g->collisionWithBall(second));
    EXPECT_TRUE(balloon->isEscaped());
    EXPECT_EQ(m_game->getScore(), score + 500);
    EXPECT_EQ(m_game->getCombo(), 2u);
    EXPECT_EQ(second->getCollision(), 0) << "a ball whose only touch was such a bomb is a miss";
    EXPECT_FALSE(g->collisionWithBall(second));
    EXPECT_EQ(m_game->getScore(), score + 500);
}

TEST_F(CannonShotTest, AGroupOfBombsEscapesWithACountOfOneAndABallThroughEscapedBubblesMisses) {
    ASSERT_NE(enter(), nullptr);
    CNTargetLayer* g = placeGroup("22000 00000 00000 00000");
    EXPECT_TRUE(g->collisionWithBall(ballAt(bubble(g, 0)->getPosition())));
    EXPECT_EQ(m_game->getCombo(), 1u);
    EXPECT_FALSE(bubble(g, 1)->isEscaped()) << "the other bomb floats on";
    EXPECT_EQ(g->setEscape(), 0);

    // A flown ball whose path meets only that escaped group breaks the combo.
    for (eng::Node* b : m_game->getBalls()->getChildren()) b->stopAllActions();
    const size_t misses = effects(CNSound::kMiss);
    m_game->shoot();
    seconds(0.5f);
    EXPECT_EQ(m_game->getCombo(), 0u);
    EXPECT_EQ(effects(CNSound::kMiss), misses + 1);
}

namespace {
// A seeded round with a player who presses every 0.35 s; its score and shot count.
struct Replay {
    unsigned score;
    size_t shots;
};
} // namespace

class CannonReplayTest : public CannonShotTest {
protected:
    Replay play() {
        openPatterns(patternFile(Times(), 4));
        eng::Random::srand48(55);
        if (!enter()) return {0, 0};
        for (int i = 0; i < 180 && m_game->getPlayState() == CNGameLayer::kPlaying; ++i) {
            press();
            frames(1);
            release();
            seconds(0.35f);
        }
        return {m_game->getScore(), effects(CNSound::kCannon)};
    }
};

TEST_F(CannonReplayTest, ASeededRoundReplaysItsScore) {
    const Replay first = play();
    EXPECT_GT(first.score, 0u);
    EXPECT_EQ(m_game->getPlayState(), CNGameLayer::kOver);
    TearDown();
    SetUp();
    const Replay second = play();
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.shots, first.shots);
}

TEST_F(CannonShotTest, TheGamesOwnItemFiresAStrongBallThatGrowsInFlight) {
    g_Account.addItemEffectList(CNGameLayer::kOwnItemEffect);
    ASSERT_NE(enter(), nullptr);
    press();
    frames(1);
    release();
    ASSERT_EQ(ballsInFlight(), 1);
    auto* ball = static_cast<CNBallLayer*>(m_game->getBalls()->getChildren()[0]);
    const float early = ball->getRadius();
    seconds(0.3f);
    EXPECT_GT(ball->getRadius(), early);
    EXPECT_GT(ball->getRadius(), 1.3f * CNBallLayer::RADIUS);
    EXPECT_LE(ball->getRadius(), CNBallLayer::STRONG_SCALE * CNBallLayer::RADIUS);
}

TEST_F(CannonShotTest, HitSoundsFollowTheComboAtLevelZeroAndTheLevelInAFever) {
    ASSERT_NE(enter(), nullptr);
    const struct {
        unsigned combo;
        int level;
        int effect;
    } cases[] = {{1, 0, CNSound::kCombo1},     {2, 0, CNSound::kCombo1 + 1}, {3, 0, CNSound::kCombo1 + 2},
                 {4, 0, CNSound::kCombo1 + 3}, {9, 0, CNSound::kCombo1 + 3}, {1, 1, CNSound::kFever1},
                 {2, 2, CNSound::kFever1 + 1}, {5, 3, CNSound::kFever1 + 2}};
    for (const auto& c : cases) {
        while (m_game->getCombo() < c.combo) m_game->increaseCombo(eng::Point(), 1);
        while (m_game->getFeverLevel() < c.level) m_game->excuteFever();
        const size_t before = effects(c.effect);
        m_game->playEffectCombo();
        EXPECT_EQ(effects(c.effect), before + 1) << c.combo << " " << c.level;
        m_game->endFever();
        while (m_game->getCombo() > 0 && m_game->getShields() == 0) m_game->breakCombo();
    }
}

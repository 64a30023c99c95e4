// The bubble pit's pieces: the tuning file, the pool, a bubble's pop and its gravity scale, the
// shellfish's flight and the effects' return to the pool.
#include "tests/bubblepit/BubblePitFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/bubblepit/PDEffect.h"
#include "Classes/games/bubblepit/PDScore.h"

#include "engine/label/LabelBMFont.h"

#include <box2d/box2d.h>

namespace {
using namespace pittest;

// get(level) returns the level's next row and starts over after the last, so the three base rows
// answer 1, 2, 3, 1, 2. Levels go by number: base is 0 and fever 1.
TEST(PDConfigTest, LevelsCycleTheirRowsAndKeepTheirPlace) {
    const std::string text = R"({"density": 2, "friction": 0.4,
        "base": {"addtime": 2, "gravityscale": 0.7, "pattern": [[{"x": 1}], [{"x": 2, "gs": 0}], [{"x": 3, "delay": 0.5}]]},
        "fever": {"addtime": 0, "pattern": [[{"x": 9}]]}})";
    PDConfig config;
    ASSERT_TRUE(config.loadFromBytes(text.data(), text.size()));
    EXPECT_FLOAT_EQ(config.getBaseGravityScale(), 0.5f) << "absent: 0.5";
    EXPECT_FLOAT_EQ(config.getDensity(), 2);
    EXPECT_FLOAT_EQ(config.getFriction(), 0.4f);
    const float xs[] = {1, 2, 3, 1, 2};
    for (float x : xs) {
        if (x == 2) {
            // Taking a fever row must not move base's place: the get(0) that follows still has to
            // give x 2.
            EXPECT_FLOAT_EQ(config.get(1)->patterns[0].x, 9) << "another level in between";
        }
        const sPDPatternGroup* row = config.get(0);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->patterns[0].x, x);
        if (x == 1) {
            EXPECT_FLOAT_EQ(row->patterns[0].gs, 0.7f) << "no gs: the level's gravityscale";
        } else if (x == 2) {
            // The level's 0.7 stands in for a missing key only. Treating 0 as missing would make a
            // weightless element fall.
            EXPECT_FLOAT_EQ(row->patterns[0].gs, 0) << "gs 0 stays 0";
        } else {
            EXPECT_FLOAT_EQ(row->patterns[0].delay, 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(config.getAddTime(0), 2);
    EXPECT_FLOAT_EQ(config.getAddTime(1), 1) << "a non-positive addtime is replaced by 1 s";
    EXPECT_EQ(config.get(2), nullptr) << "a level without rows gives none";
    EXPECT_EQ(config.getGroupCount(2), 0u);
    EXPECT_FLOAT_EQ(config.getAddTime(3), 1) << "an absent level too";
    EXPECT_EQ(config.get(7), nullptr);
}

// Each round reads the archive's member: the same bytes again give the same rows from the start,
// and a patched or broken member is never answered from the round before.
TEST(PDConfigTest, EachLoadFollowsTheArchivesMemberAsItIsNow) {
    const std::string one = R"({"density": 2, "base": {"addtime": 2, "pattern": [[{"x": 1}], [{"x": 2}]]}})";
    const std::string two = R"({"density": 3, "base": {"addtime": 4, "pattern": [[{"x": 5}]]}})";
    eng::test::openArchive({{PDConfig::kFile, one}});
    // Round 0 takes the first row from its own object. If the place were kept between objects,
    // round 1 would start at x 2.
    for (int round = 0; round < 2; ++round) {
        PDConfig config;
        config.load();
        EXPECT_FLOAT_EQ(config.getDensity(), 2) << round;
        ASSERT_EQ(config.getGroupCount(0), 2u) << round;
        EXPECT_FLOAT_EQ(config.get(0)->patterns[0].x, 1) << "each round starts at the first row";
    }
    eng::test::openArchive({{PDConfig::kFile, two}});
    PDConfig patched;
    patched.load();
    EXPECT_FLOAT_EQ(patched.getDensity(), 3);
    EXPECT_FLOAT_EQ(patched.getAddTime(0), 4);
    ASSERT_EQ(patched.getGroupCount(0), 1u);
    // The broken text comes after a good load under the same name, so a kept result would show as
    // density 3 and one row. The failed load has to leave no rows and density 0.
    eng::test::openArchive({{PDConfig::kFile, "[1, 2"}});
    PDConfig broken;
    broken.load();
    EXPECT_EQ(broken.getGroupCount(0), 0u);
    EXPECT_FLOAT_EQ(broken.getDensity(), 0);
}

TEST(PDConfigTest, TheDataCheckWantsEveryLevelPlayable) {
    const std::string shipped = eng::test::readSource("data/gamedata/common/zunkdang.json");
    const auto* b = reinterpret_cast<const unsigned char*>(shipped.data());
    EXPECT_TRUE(PDConfig::isPlayable(b, shipped.size()));
    EXPECT_FALSE(PDConfig::isPlayable(b, shipped.size() / 2)) << "cut";
    // The first three levels are complete, so hiper alone decides: its pattern holds one row, but
    // a row without elements does not make a level playable.
    const std::string noHiper = R"({"base": {"addtime": 1, "pattern": [[{"x": 1}]]}, "fever": {"addtime": 1, "pattern": [[{"x": 1}]]},
        "super": {"addtime": 1, "pattern": [[{"x": 1}]]}, "hiper": {"addtime": 1, "pattern": [[]]}})";
    EXPECT_FALSE(PDConfig::isPlayable(reinterpret_cast<const unsigned char*>(noHiper.data()), noHiper.size()));
    PDConfig broken;
    EXPECT_FALSE(broken.loadFromBytes("[1, 2", 5));
    EXPECT_EQ(broken.get(0), nullptr);
}

TEST_F(BubblePitTest, APoolPreloadsItsObjectsAndGrowsWhenAKindRunsOut) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    // This pool is the test's own, so its counts are not touched by what the round has taken: 6 *
    // 12 + 1 + 1 = 74 bubbles.
    PDPool pool;
    EXPECT_EQ(pool.getBubbleList().size(), 74u) << "12 of each colour, a rainbow and a shellfish bubble";
    for (int c = 0; c < 6; ++c) EXPECT_EQ(pool.countBubbles(c), 12);
    EXPECT_EQ(pool.countBubbles(PDBubble::kRainbow), 1);
    EXPECT_EQ(pool.countBubbles(PDBubble::kShellFish), 1);
    EXPECT_EQ(pool.getShellList().size(), 1u);
    EXPECT_EQ(pool.getEffectList().size(), 68u);
    EXPECT_EQ(pool.countEffects(PDEffect::kGroupEffect), 8);
    EXPECT_EQ(pool.getScoreList().size(), 8u);
    EXPECT_EQ(pool.getMaxRemainBubble(), 0) << "ties go to the lower colour";

    std::vector<PDBubble*> taken;
    // Twelve reds are preloaded, so the 13th pop finds none left and makes one. Pushing them back
    // keeps the extra one: with 13 against 12, red becomes the colour with the most left.
    for (int i = 0; i < 13; ++i) taken.push_back(pool.popBubble(PDBubble::kRed));
    EXPECT_EQ(pool.countBubbles(PDBubble::kRed), 0);
    EXPECT_NE(taken.back(), nullptr) << "the 13th is made";
    EXPECT_EQ(pool.getMaxRemainBubble(), 0);
    for (PDBubble* b : taken) pool.pushBubble(b);
    EXPECT_EQ(pool.countBubbles(PDBubble::kRed), 13);
    EXPECT_EQ(pool.getMaxRemainBubble(), PDBubble::kRed);
    // Bubbles and effects are taken from the front of their list, shellfish and labels from the back.
    PDScore* lastScore = pool.getScoreList().back();
    EXPECT_EQ(pool.popScore(), lastScore);
    pool.pushScore(lastScore);
    PDBubble* firstBlue = pool.getBubbleList().front();
    EXPECT_EQ(pool.popBubble(PDBubble::kBlue), firstBlue);
    pool.pushBubble(firstBlue);
    // The round's own pool was finished at the round's start.
    EXPECT_TRUE(g->getPool()->isFilled());
}

TEST_F(BubblePitTest, ABubblePopsOncePerPlacement) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    const size_t idle = g->getPool()->getBubbleList().size();
    PDBubble* b = place(PDBubble::kGreen, 200, 300);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->getBody()->IsEnabled());
    EXPECT_EQ(g->getPool()->getBubbleList().size(), idle - 1);
    // addExplode queues the bubble and the pop comes with the next Update. Being queued twice must
    // not count two pops or put the bubble into the pool twice.
    field()->addExplode(b);
    field()->addExplode(b);
    settle(1);
    EXPECT_EQ(b->getPopCount(), 1) << "queued twice, popped once";
    EXPECT_FALSE(b->explode());
    EXPECT_FALSE(b->explodeGroup());
    EXPECT_FALSE(b->getBody()->IsEnabled()) << "a pooled bubble is out of the simulation";
    EXPECT_EQ(g->getPool()->getBubbleList().size(), idle);
    EXPECT_EQ(g->getScore(), 0u) << "a lone bubble pops without score";
    ASSERT_FALSE(g->getEffectManager()->getEffects().empty());
    EXPECT_EQ(g->getEffectManager()->getEffects().back()->getType(), PDBubble::kGreen);
    // Placed again, it can pop again.
    std::vector<PDBubble*> greens;
    // The pool chooses which green it gives, so greens are taken until b itself turns up. The
    // others are held back until then, because one returned inside the loop could be given out
    // again.
    while (PDBubble* green = g->getPool()->getBubble(PDBubble::kGreen)) {
        if (green == b) break;
        greens.push_back(green);
    }
    for (PDBubble* green : greens) g->getPool()->pushBubble(green);
    field()->addChild(b);
    // reset readies the bubble for another pop. The pop count runs on over placements, so it goes
    // to 2.
    b->reset(eng::Point(200, 300));
    EXPECT_TRUE(b->explode());
    EXPECT_EQ(b->getPopCount(), 2);
    // An item's pop shows the white effect.
    PDBubble* rainbow = place(PDBubble::kRainbow, 100, 300);
    rainbow->explode();
    EXPECT_EQ(g->getEffectManager()->getEffects().back()->getType(), 5);
    // The effect goes back to the pool when its timeline ends.
    const size_t effects = g->getPool()->getEffectList().size();
    // settle steps the round alone; the effect's timeline needs the engine's own frames.
    eng::test::stepFrames(40, kDt);
    EXPECT_GT(g->getPool()->getEffectList().size(), effects);
}

TEST_F(BubblePitTest, TheTapRadiusIsFiftyPoints) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    PDBubble* b = place(PDBubble::kBlue, 200, 300);
    // The edge itself counts as inside. No frame is stepped after placing, since a bubble that had
    // begun to fall would spoil the exact distance.
    EXPECT_TRUE(b->isIn(eng::Point(250, 300)));
    EXPECT_FALSE(b->isIn(eng::Point(250.1f, 300)));
}

// Decision: a placed bubble falls with its spawn record's gravity scale (the tuning file gives
// the start pit, refills and each row element their own), not the 0.5 it was made with.
TEST_F(BubblePitTest, APlacedBubbleTakesItsSpawnRecordsGravityScale) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    sPDBubbleData data;
    data.type = PDBubble::kYellow;
    data.pos = eng::Point(100, 500);
    data.gravityScale = 1.25f;
    // add takes the scale at the time of the call, so the record can be changed and used again
    // without reaching back to the heavy bubble.
    PDBubble* heavy = field()->add(data);
    data.pos = eng::Point(300, 500);
    data.gravityScale = 0.25f;
    PDBubble* light = field()->add(data);
    EXPECT_FLOAT_EQ(heavy->getBody()->GetGravityScale(), 1.25f);
    EXPECT_FLOAT_EQ(light->getBody()->GetGravityScale(), 0.25f);
    // Both start at height 500 and 200 points apart, so they fall without touching, and five times
    // the scale puts the heavy one lower.
    settle(20);
    EXPECT_LT(heavy->getPosition().y, light->getPosition().y);
}

TEST_F(BubblePitTest, AShellfishFliesAcrossAtTheBubblesHeightAndAlternatesSides) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    // A shellfish flies 60 below its bubble: from 500 that is 440, while from 100 it would be 40
    // and is lifted to 60. The first comes in from the left and the second from the right, both
    // starting 85 outside the 480 wide field.
    field()->onShellFish(place(PDBubble::kShellFish, 200, 100));
    field()->onShellFish(place(PDBubble::kShellFish, 200, 500));
    ASSERT_EQ(field()->getShellFishList().size(), 2u);
    PDShellFish* left = field()->getShellFishList()[0];
    PDShellFish* right = field()->getShellFishList()[1];
    EXPECT_FLOAT_EQ(left->getPositionY(), 60) << "never below 60";
    EXPECT_FLOAT_EQ(left->getPositionX(), -85);
    EXPECT_FLOAT_EQ(right->getPositionY(), 440);
    EXPECT_FLOAT_EQ(right->getPositionX(), 480 + 85);
    settle(60);
    // 640 points in 60 frames is about 10.7 a frame, so a tolerance of 15 allows one frame more or
    // less but not two.
    EXPECT_NEAR(left->getPositionX(), -85 + 640, 15);
    EXPECT_NEAR(right->getPositionX(), 565 - 640, 15);
    const size_t idle = g->getPool()->getShellList().size();
    settle(62);
    EXPECT_TRUE(field()->getShellFishList().empty()) << "2 s of life";
    EXPECT_EQ(g->getPool()->getShellList().size(), idle + 2);
    EXPECT_FALSE(left->frameMove(kDt)) << "a used-up life does not move";
}

TEST_F(BubblePitTest, LeavingTheSceneHandsEverythingBackToThePool) {
    // The round is left running as it is, not made quiet, so the field still holds the round's own
    // bubbles and the exit has to empty the lists itself.
    PDGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // Without this the scene change could free the round while the checks below still read it and
    // its pool. The release at the end matches it.
    g->retain();
    field()->onShellFish(place(PDBubble::kShellFish, 200, 300));
    g->getEffectManager()->add(2, eng::Point(100, 100), nullptr);
    g->getEffectManager()->addScore(300, 2, false, 0, 500, eng::Point(100, 100));
    PDScore* score = g->getEffectManager()->getScores().back();
    EXPECT_TRUE(score->getBonusFont()->isVisible());
    EXPECT_FLOAT_EQ(score->getBonusFont()->getPositionY(), score->getScoreFont()->getPositionY() - 44);
    PDPool* pool = g->getPool();
    const size_t bubbles = 75 + 1;   // the pool may have grown by the test's shellfish bubble at most
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(3, kDt);
    EXPECT_TRUE(field()->getActiveList().empty());
    EXPECT_TRUE(field()->getGroupList().empty());
    EXPECT_TRUE(g->getEffectManager()->getEffects().empty());
    EXPECT_TRUE(g->getEffectManager()->getScores().empty());
    // 74 is the preload count, so a smaller number would mean that a bubble in play was not handed
    // back. One shellfish and one label were used as well, and the preloaded 1 and 8 must be
    // complete again.
    EXPECT_GE(pool->getBubbleList().size(), 74u);
    EXPECT_LE(pool->getBubbleList().size(), bubbles + 60);
    EXPECT_EQ(pool->getShellList().size(), 1u);
    EXPECT_EQ(pool->getScoreList().size(), 8u);
    g->release();
}

} // namespace

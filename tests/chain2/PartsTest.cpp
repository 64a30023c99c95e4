// The second chain shooter's parts on their own: the path, the patterns, the data file's reading
// and check, the pool, a bubble's stores, the aim guide and the obstacle's blocking time.
#include "tests/chain2/Chain2Fixture.h"

#include "Classes/games/chain2/ZM2BubbleMgr.h"
#include "Classes/games/chain2/ZM2Guide.h"
#include "Classes/games/chain2/ZM2MapMgr.h"
#include "Classes/games/chain2/ZM2Obstacle.h"
#include "Classes/games/chain2/ZM2PatternMgr.h"
#include "Classes/games/chain2/ZM2Player.h"

#include "engine/base/Json.h"
#include "engine/draw/MatrixStack.h"

#include <cmath>

namespace {
using namespace zm2test;

// A text that does not parse marks the test failed but does not stop it, so the caller then works
// on whatever value was left in v.
Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(eng::parseJson(text.data(), text.size(), v));
    return v;
}
// The bytes go in with their length, so the empty text is a real case here: zero bytes.
bool usable(const std::string& text) {
    return ZM2GameLayer::isUsableScript(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(ZM2Path, PositionsAlongTheSegmentsAndTheirExtensions) {
    ZM2MapMgr map;
    // Two straight pieces, 100 along x and then 50 along y, so the finish distance is 100 + 50 =
    // 150. Three points give two segments, one for each neighbouring pair.
    map.setData(parse(R"([{"motion":[0,0]},{"motion":[100,0]},{"motion":[100,50]}])"));
    ASSERT_EQ(map.getSegments().size(), 2u);
    EXPECT_EQ(map.getSegments().front().startKind, 1);
    EXPECT_EQ(map.getSegments().back().endKind, 3);
    EXPECT_FLOAT_EQ(map.getFinishDistance(), 150);
    // Distance 120 is 20 into the second piece, so (100, 20). Past the finish the position stays
    // at the last point: 400 gives (100, 50) just as 150 does. Before the start the first piece is
    // prolonged backwards, so -42 gives (-42, 0), and 100 falls exactly on the joint.
    struct Case {
        float d;
        eng::Point at;
    } cases[] = {{120, {100, 20}}, {150, {100, 50}}, {400, {100, 50}}, {-42, {-42, 0}}, {100, {100, 0}}, {30, {30, 0}}};
    for (const Case& c : cases) {
        const eng::Point p = map.getPositionFromDistance(c.d);
        EXPECT_NEAR(p.x, c.at.x, 1e-4) << c.d;
        EXPECT_NEAR(p.y, c.at.y, 1e-4) << c.d;
    }
    // One point (and broken points) make no segment: every distance stands at (0, 0).
    map.setData(parse(R"([{"motion":[10,10]},{"motion":["a",3]},{"motion":[5]}])"));
    // Loading replaces the path instead of adding to it: the two segments from above are gone and
    // the finish distance is back at 0.
    EXPECT_TRUE(map.getSegments().empty());
    EXPECT_EQ(map.getPositionFromDistance(70), eng::Point(0, 0));
    EXPECT_EQ(map.getFinishDistance(), 0);
}

TEST(ZM2Patterns, LevelsOutsideTheTableAndStrayTypesAreSkippedAndAnEmptyLevelBorrows) {
    // The pin applies to the shared random source, so it is taken off again at the end of the
    // test. Each level that keeps a pattern has exactly one, which leaves the picks below a single
    // possible answer.
    eng::Random::pinSeed(3);
    ZM2PatternMgr patterns;
    patterns.LoadPattern(parse(R"([{"level":5,"pattern":[1,1]},{"level":-1,"pattern":[2]},
        {"level":1,"pattern":[1,9,0,2,"x",8]},{"level":3,"pattern":[7,7]},{"level":2,"pattern":[99]}])"));
    EXPECT_EQ(patterns.getPatternCount(0), 0u);
    ASSERT_EQ(patterns.getPatternCount(1), 1u);
    EXPECT_EQ(patterns.getPatternCount(2), 0u) << "a pattern left without a type is dropped";
    // From [1,9,0,2,"x",8] the 9 and the 0 lie outside the bubble types 1 to 8 and "x" is no
    // number. The rest keeps its order.
    EXPECT_EQ(patterns.GetPattern(1).types, (std::vector<int>{1, 2, 8}));
    EXPECT_EQ(patterns.GetPattern(0).types, (std::vector<int>{1, 2, 8})) << "level 0 borrows from level 1";
    // Level 2 lost its only pattern, and levels 1 and 3 are both one step away from it.
    EXPECT_EQ(patterns.GetPattern(2).types, (std::vector<int>{1, 2, 8})) << "a tie goes to the lower level";
    EXPECT_EQ(patterns.GetPattern(9).types, (std::vector<int>{7, 7})) << "the level is clamped to 3";
    patterns.clear();
    // With nothing left to borrow from, the pick comes back empty, so a caller has to cope with a
    // pattern without types.
    EXPECT_TRUE(patterns.GetPattern(0).types.empty());
    eng::Random::unpinSeed();
}

TEST(ZM2DataCheck, TheShippedFileIsPlayableAndDamagedOnesAreRefused) {
    EXPECT_TRUE(usable(eng::test::readSource("data/gamedata/common/zumazunk2.json")));
    EXPECT_TRUE(usable(dataFile()));
    const char* refused[] = {"", "{}", "[1,2]", "{\"map\":[]}", "not json"};
    for (const char* text : refused) EXPECT_FALSE(usable(text)) << text;
    // The extra text brings its own leading comma because it is added behind another member of the
    // JSON object.
    EXPECT_FALSE(usable(dataFile(",\"bullet_speed\":0"))) << "shots that never fly";
    EXPECT_FALSE(usable(dataFile(",\"explode_min\":0")));
    std::string onePoint = dataFile();
    // 21 is the exact length of the replaced text, so the JSON stays well formed and only the
    // point is spoilt. A text as x makes the point unusable, and the one remaining point makes no
    // segment.
    onePoint.replace(onePoint.find("{\"motion\":[2000,400]}"), 21, "{\"motion\":[\"x\",1]}");
    EXPECT_FALSE(usable(onePoint)) << "path 0 has one point";
}

TEST_F(ZM2Test, PrefilledReusedAndGrownOnlyWhenATypeRunsOut) {
    ZM2BubbleMgr pool;
    pool.createCache();
    EXPECT_EQ(pool.countIdle(0), 0u);
    // The prefill differs by type, 25 for type 1 and 5 for type 8, while type 0 gets no bubbles.
    EXPECT_EQ(pool.countIdle(1), 25u);
    EXPECT_EQ(pool.countIdle(8), 5u);
    std::vector<ZM2Bubble*> taken;
    // 26 pops against a prefill of 25: the first 25 are served from the store and the last one
    // makes the pool build one more.
    for (int i = 0; i < 26; ++i) taken.push_back(pool.popBubble(1));
    EXPECT_EQ(pool.countMade(1), 26) << "one new blue bubble";
    EXPECT_NE(taken[25], nullptr);
    for (ZM2Bubble* b : taken) pool.pushBubble(b);
    // The extra bubble stays in the pool after its return, so the store grows from 25 to 26 and
    // does not shrink back.
    EXPECT_EQ(pool.countIdle(1), 26u);
    // Types outside 1 to 8 give null instead of a new bubble, below the range as well as above it.
    EXPECT_EQ(pool.popBubble(0), nullptr);
    EXPECT_EQ(pool.popBubble(9), nullptr);
    EXPECT_EQ(pool.popBubble(-3), nullptr);
    ZM2Bubble* b = pool.popBubble(5);
    ZM2Bubble* other = pool.popBubble(5);
    EXPECT_NE(other, b);
    pool.pushBubble(nullptr);
    // Handing in null is ignored and leaves the count where it was.
    EXPECT_EQ(pool.countIdle(1), 26u);
    // Both bubbles go back before the pool is emptied, so that the pool owns them when it lets its
    // bubbles go.
    pool.pushBubble(b);
    pool.pushBubble(other);
    pool.destroyCache(false);
    EXPECT_EQ(pool.countIdle(5), 0u);
}

// At the round's exit the pool is emptied at once but its bubbles end a few a frame from the
// frame's end on; at any other time they end at once.
TEST_F(ZM2Test, TheRoundsExitEndsThePoolsBubblesAFewAFrame) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later);
        ZM2BubbleMgr pool;
        pool.createCache();
        eng::test::stepFrames(1);   // the made bubbles' own autorelease drained
        std::vector<ZM2Bubble*> kept;
        // The idle count is read once per type, before the pops that lower it, so the inner loop
        // takes exactly the bubbles in store and makes no new ones.
        for (int type = 1; type <= 8; ++type)
            for (size_t i = pool.countIdle(type); i > 0; --i) kept.push_back(pool.popBubble(type));
        for (ZM2Bubble* b : kept) {
            // The test's own reference keeps each bubble readable after the pool has dropped it;
            // without it the counts below would be read from freed objects.
            b->retain();
            pool.pushBubble(b);
        }
        // A count above 1 means that somebody besides the test still holds the bubble. With the
        // autorelease drained that is the pool or its delayed clearing.
        const auto stillHeld = [&kept] {
            size_t n = 0;
            for (const ZM2Bubble* b : kept) n += b->getReferenceCount() > 1;
            return n;
        };
        pool.destroyCache(later);
        EXPECT_EQ(pool.countIdle(1), 0u);
        // The store is empty at once in both modes; only the moment the bubbles are let go
        // differs.
        EXPECT_EQ(stillHeld(), later ? kept.size() : 0u);
        eng::test::stepFrames(1);
        if (later) {
            EXPECT_GT(stillHeld(), kept.size() / 2) << "one frame let the whole pool go";
        }
        // As many frames as there are bubbles is enough even if just one were let go per frame.
        eng::test::stepFrames(static_cast<int>(kept.size()));
        EXPECT_EQ(stillHeld(), 0u);
        // This gives back the test's reference, by now the last one, and ends the bubble.
        for (ZM2Bubble* b : kept) b->release();
    }
}

TEST_F(ZM2Test, DistanceAndVelocityStoresPlayOutFrameByFrame) {
    ZM2BubbleMgr pool;
    ZM2Bubble* b = pool.popBubble(1);
    ASSERT_NE(b, nullptr);
    // One call moves at most 10 in either direction and the last step takes the remainder: 42
    // plays out as 10, 10, 10, 10, 2 and then 0, and -25 as -10, -10, -5 and 0.
    struct Case {
        float store;
        std::vector<float> steps;
    } cases[] = {{42, {10, 10, 10, 10, 2, 0}}, {-25, {-10, -10, -5, 0}}, {0, {0}}};
    for (const Case& c : cases) {
        b->reset();
        b->setDistanceStore(c.store);
        for (float s : c.steps) {
            // The step is measured as a difference, so the check does not depend on where the
            // bubble stands.
            const float before = b->getDistance();
            b->moveStore();
            EXPECT_FLOAT_EQ(b->getDistance() - before, s) << c.store;
        }
    }
    b->reset();
    // Unlike a distance store, a velocity store acts over several calls, so the way made is longer
    // than the number put in: -20 ends at -110. Twelve calls are enough to bring it to exactly 0.
    b->addVelocityStore(-20);
    for (int i = 0; i < 12; ++i) b->moveStore();
    EXPECT_FLOAT_EQ(b->getDistance(), -110);
    EXPECT_EQ(b->getVelocityStore(), 0);
    // A bubble at a negative distance, before the path's start, is not shown; it counts as shown
    // again once it has a place on the path.
    EXPECT_FALSE(b->isShow());
    b->setDistance(50.5f);
    EXPECT_TRUE(b->isShow());
    pool.pushBubble(b);
}

TEST_F(ZM2Test, TheDataFileFillsTheLayerForTheChosenPath) {
    eng::test::openArchive({{"gamedata/zumazunk2.json",
                             R"({"map":[{"index":0,"pos":[{"motion":[0,0]},{"motion":[10,0]}]},
                                        {"index":2,"pos":[{"motion":[0,0]},{"motion":[300,0]}],"character":[240,400],
                                         "regen_min":7,"obstacle":[{"position":[50,60],"rotate":30}],
                                         "obstacle_group":[{"fever":4,"member":[0]},{"fever":2,"member":[0,7,5,-1]}]},
                                        {"index":3,"pos":[{"motion":[0,0]},{"motion":[20,0]}]}],
                                 "bubble":[{"level":1,"pattern":[2,3]}],"newbie":[{"time":30,"score":5000,"bonus":2}],
                                 "no_item":[1,2,3,4,5],"bullet_speed":750.5,"explode_min":3})"}});
    ZM2GameLayer* g = enter();
    // The index is shared by the class and read during the load, so it must be set before
    // loadScript.
    ZM2GameLayer::MapIndex = 2;
    g->loadScript();
    EXPECT_FLOAT_EQ(g->map().getFinishDistance(), 300) << "only the path of index 2";
    // Only regen_min stands in the file. The maximum of 25, the start length of 20 and the build
    // delay of 60 are the values that hold when the file does not give them.
    EXPECT_EQ(g->getRegenMin(), 7);
    EXPECT_EQ(g->getRegenMax(), 25);
    EXPECT_EQ(g->getStartLength(), 20);
    EXPECT_EQ(g->getBuildDelay(), 60);
    EXPECT_FLOAT_EQ(g->getBulletSpeed(), 750.5f);
    EXPECT_EQ(g->getSpeedNoItem()[3], 4);
    EXPECT_EQ(g->getBindScore(), 500) << "the balance row's bonus value";
    EXPECT_EQ(g->getGuide()->getStart(), eng::Point(240, 400));
    // The aim starts out one unit below the shooter, so it has a direction before the first touch;
    // an end equal to the start would give none.
    EXPECT_EQ(g->getGuide()->getEnd(), eng::Point(240, 399));
    EXPECT_EQ(g->getBonusScore()->getPosition(), eng::Point(240, 300));
    EXPECT_EQ(g->getObstacle(0)->getPosition(), eng::Point(50, 60));
    EXPECT_FLOAT_EQ(g->getObstacle(0)->getRotation(), 30);
    // The file counts fevers from 1 and the layer from 0: "fever":2 lands in group list 1, and
    // list 0 stays empty because no entry names fever 1.
    EXPECT_TRUE(g->obstacleGroups(0).empty());
    ASSERT_EQ(g->obstacleGroups(1).size(), 1u) << "fever 4 is ignored";
    EXPECT_EQ(g->obstacleGroups(1)[0].member, (std::vector<int>{0, 5})) << "members outside 0..5 are skipped";
    ASSERT_EQ(g->newbieRules().size(), 1u);
    EXPECT_EQ(g->newbieRules()[0].bonus, 2);
    // The file has a pattern for level 1 only, so level 3 borrows it.
    EXPECT_EQ(g->patterns().GetPattern(3).types, (std::vector<int>{2, 3}));
}

TEST_F(ZM2Test, DotsAnglesAndDirection) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/line.plist");
    ZM2Guide* guide = new ZM2Guide();
    guide->onEnter();
    EXPECT_EQ(guide->drawLine(eng::Point(0, 0), eng::Point(0, 95)), 4);
    // A line of 0.002 is too short to hold a dot and gives 0, not one dot on the start.
    EXPECT_EQ(guide->drawLine(eng::Point(0, 0), eng::Point(0.002f, 0)), 0);
    // Angles are measured from straight down, with y growing upwards. From (240, 400), an end
    // below gives 0, to the right -90, above -180 and to the left -270, so the value runs
    // downwards through the whole turn instead of flipping its sign.
    struct Case {
        eng::Point end;
        float angle;
    } cases[] = {{{240, 300}, 0}, {{340, 400}, -90}, {{240, 500}, -180}, {{140, 400}, -270}};
    guide->setStart(eng::Point(240, 400));
    for (const Case& c : cases) {
        guide->setEnd(c.end);
        EXPECT_NEAR(guide->getAngle(), c.angle, 1e-3) << c.angle;
    }
    guide->setEnd(eng::Point(240, 400));
    // Dividing by a length of zero would give no usable number, so this case has to be caught
    // before the direction is normalised.
    EXPECT_EQ(guide->getDirection(), eng::Point(0, 0)) << "no direction for a zero-length aim";
    // The guide sits in no scene and was made with new, so the test itself calls onExit to match
    // onEnter and drops the only reference it holds.
    guide->onExit();
    guide->release();
}

TEST_F(ZM2Test, TheLoadedBubbleWaitsAtTheMuzzleTurnedWithTheAim) {
    ZM2GameLayer* g = bare();
    ZM2Guide* guide = g->getGuide();
    // The expected places below are counted from this pivot, so the test stops if it is elsewhere.
    ASSERT_EQ(guide->getStart(), eng::Point(240, 100));
    // The bubble waits 35 from the pivot towards the aim: below at 100 - 35 = 65, above at 100 +
    // 35 = 135, to the right at 240 + 35 = 275. How far away the aim lies makes no difference: the
    // three ends are 50, 200 and 160 from the pivot.
    struct Case {
        eng::Point end;
        eng::Point bullet;
    } cases[] = {{{240, 50}, {240, 65}}, {{240, 300}, {240, 135}}, {{400, 100}, {275, 100}}};
    for (const Case& c : cases) {
        g->processPoint(c.end, 2);
        const eng::Point p = g->getBulletPositionByRecent();
        EXPECT_NEAR(p.x, c.bullet.x, 0.05) << c.end.x << "," << c.end.y;
        EXPECT_NEAR(p.y, c.bullet.y, 0.05) << c.end.x << "," << c.end.y;
    }
}

TEST_F(ZM2Test, BlocksOnlyAfterItsAppearanceAndHidesWhenItsTimeIsOut) {
    ZM2Obstacle* o = ZM2Obstacle::create();
    // create() hands out an autoreleased object, so the test holds its own reference until the
    // release at the end.
    o->retain();
    o->onEnter();
    o->setAppear();
    EXPECT_FALSE(o->getValid()) << "not yet during the appear timeline";
    o->frame(5);
    EXPECT_FLOAT_EQ(o->getTimeLeft(), 3.0f) << "the blocking time starts after the appearance";
    // No timeline is played here, so the test reports its end by hand; this call is what switches
    // the blocking on.
    o->completedAnimationSequenceNamed("obt_appear");
    EXPECT_TRUE(o->getValid());
    // 3.0 - 2.8 leaves 0.2 s, so the obstacle still blocks after this frame.
    o->frame(2.8f);
    EXPECT_TRUE(o->getValid());
    o->frame(0.5f);
    EXPECT_FALSE(o->getValid()) << "0.2 s left and a 0.5 s frame hide it in the same call";
    o->onExit();
    o->release();
}

} // namespace

// The path-chain shooter's parts on their own: a bubble's pushes and pool, the path, the
// patterns, an obstacle's states and the character's aim with its guide.
#include "tests/chain/ChainFixture.h"

#include "Classes/GameUI/cScoreFont.h"
#include "games/chain/ZMBubbleMgr.h"
#include "games/chain/ZMGuide.h"
#include "games/chain/ZMPatternMgr.h"
#include "games/chain/ZMScript.h"

#include "engine/draw/MatrixStack.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <cmath>

namespace chaintest {
namespace {

class ChainParts : public ChainTest {};

// --- bubbles ---

TEST_F(ChainParts, StoresMoveABubbleByWholeStepsPerFrame) {
    struct Case {
        float distanceStore, velocityStore;
        std::vector<float> moves;   // the distance gained in each frame
    };
    const Case cases[] = {
        {25, 0, {10, 10, 5, 0}},
        {-25, 0, {-10, -10, -5, 0}},
        {0, 3, {3, 1, 0}},
        {0, 1, {1, 0}},
        {0, -20, {-20, -18, -16, -14, -12, -10, -8, -6, -4, -2, 0}},
    };
    for (const Case& c : cases) {
        ZMBubble* b = ZMBubble::create();
        b->setType(ZMBubble::kBlue);
        b->reset();
        b->setDistanceStore(c.distanceStore);
        b->addVelocityStore(c.velocityStore);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const float before = b->getDistance();
            b->moveStore();
            EXPECT_FLOAT_EQ(b->getDistance() - before, c.moves[i]) << c.distanceStore << "/" << c.velocityStore << " frame " << i;
        }
        b->destroy();
    }
}

TEST_F(ChainParts, ABubbleShowsPastFiftyAndOnlyAnActiveOneIsPushed) {
    ZMBubble* b = ZMBubble::create();
    b->setType(ZMBubble::kPink);
    b->reset();
    b->setDistance(50);
    EXPECT_FALSE(b->isShow());
    b->setDistance(50.01f);
    EXPECT_TRUE(b->isShow());

    EXPECT_FALSE(b->moveBasic(10));
    EXPECT_FLOAT_EQ(b->getDistance(), 50.01f);
    b->setDistanceStore(5);
    b->moveStore();   // the stores apply all the same
    EXPECT_FLOAT_EQ(b->getDistance(), 55.01f);
    b->setActive(true);
    EXPECT_TRUE(b->moveBasic(10));
    EXPECT_FLOAT_EQ(b->getDistance(), 65.01f);
    b->destroy();
}

TEST_F(ChainParts, AnExplosionShowsItsPointsOnlyWhenItScores) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    ZMBubble* silent = add(main, ZMBubble::kBlue, 100);
    ZMBubble* scoring = add(main, ZMBubble::kBlue, 142);
    silent->setZunkPoint(0, 1);
    scoring->setZunkPoint(200, 2);
    silent->Detonate();
    scoring->Detonate();
    EXPECT_FALSE(silent->getScoreLabel()->isVisible());
    EXPECT_TRUE(scoring->getScoreLabel()->isVisible());
    EXPECT_FALSE(silent->getMainNode()->isVisible());
    EXPECT_TRUE(silent->getEffectNode()->isVisible());
    EXPECT_FALSE(scoring->getActive());
    EXPECT_EQ(scoring->getZOrder(), 2);
    EXPECT_EQ(silent->getZOrder(), 1);
}

TEST_F(ChainParts, ThePoolHandsOutWhatItHoldsAndNothingElse) {
    ZMBubbleMgr pool;
    EXPECT_EQ(pool.popBubble(ZMBubble::kBlue), nullptr);   // no kind before the prewarm
    pool.createCache();
    EXPECT_EQ(pool.countIdle(ZMBubble::kBlue), 20u);
    EXPECT_EQ(pool.countIdle(ZMBubble::kPaint), 5u);
    EXPECT_EQ(pool.popBubble(0), nullptr);
    std::vector<ZMBubble*> taken;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(pool.popBubble(ZMBubble::kBomb));
        ASSERT_NE(taken.back(), nullptr) << i;
    }
    EXPECT_EQ(pool.popBubble(ZMBubble::kBomb), nullptr);
    // Handed back, they are freed with the pool.
    for (ZMBubble* b : taken) pool.pushBubble(b);
    EXPECT_EQ(pool.countIdle(ZMBubble::kBomb), 5u);
}

// --- the path ---

TEST_F(ChainParts, ThePathMapsDistancesToPointsOfItsLoweredCorners) {
    ZMMap* map = ZMMap::create();
    // File points; the board sees them 54 lower: (100, 246), (400, 246), (400, 646).
    map->calcPoint({{100, 300}, {400, 300}, {400, 700}});
    ASSERT_EQ(map->getSegments().size(), 2u);
    EXPECT_EQ(map->getSegments()[0].startKind, 1);
    EXPECT_EQ(map->getSegments()[0].endKind, 2);
    EXPECT_EQ(map->getSegments()[1].startKind, 2);
    EXPECT_EQ(map->getSegments()[1].endKind, 3);
    EXPECT_FLOAT_EQ(map->getFinishDistance(), 700);
    struct Case {
        float distance;
        eng::Point at;
    };
    const Case cases[] = {
        {0, {100, 246}},    {150, {250, 246}},  {300, {400, 246}},   // the joint starts the next segment
        {500, {400, 446}},  {700, {400, 646}},  {5000, {400, 646}},  // the finish and beyond
        {-42, {58, 246}},   // before the entry, on the first segment's line
    };
    for (const Case& c : cases) {
        const eng::Point p = map->getPositionFromDistance(c.distance);
        EXPECT_NEAR(p.x, c.at.x, 1e-3) << c.distance;
        EXPECT_NEAR(p.y, c.at.y, 1e-3) << c.distance;
    }

    map->calcPoint({{100, 300}, {400, 300}});
    ASSERT_EQ(map->getSegments().size(), 1u);
    EXPECT_EQ(map->getSegments()[0].startKind, 1);
    EXPECT_EQ(map->getSegments()[0].endKind, 3);

    for (const std::vector<eng::Point>& few : {std::vector<eng::Point>{}, std::vector<eng::Point>{{5, 5}}}) {
        map->calcPoint(few);
        EXPECT_TRUE(map->getSegments().empty());
        EXPECT_FLOAT_EQ(map->getFinishDistance(), 0);
        EXPECT_EQ(map->getPositionFromDistance(-10), eng::Point(0, 0));
        EXPECT_EQ(map->getPositionFromDistance(10), eng::Point(0, 0));
    }
}

TEST_F(ChainParts, TheLastPathOfTheScriptIsPlayedAndABrokenScriptChangesNothing) {
    useScript("{\"map\":[{\"pos\":[{\"motion\":[0,0]},{\"motion\":[10,0]}]},"
              "{\"pos\":[{\"motion\":[1,1]},{\"motion\":[2,2]}]},"
              "{\"pos\":[{\"motion\":[100,300]},{\"motion\":[\"x\",1]},{\"motion\":[400,300]}]}]}");
    ZMMap* map = ZMMap::create();
    map->initMap();
    ASSERT_EQ(map->getData().points.size(), 3u);   // a point of the wrong type reads as 0
    EXPECT_EQ(map->getData().points[0], eng::Point(100, 300));
    EXPECT_EQ(map->getSegments()[0].start, eng::Point(100, 246));

    useScript("{\"map\": [");
    map->LoadMapData();
    EXPECT_EQ(map->getData().points.size(), 3u);
}

// The script is parsed once while the member's bytes stay the same (the scene's check and the
// round's parts share it) and read afresh the moment they change, a broken one refused as before.
TEST_F(ChainParts, TheScriptIsSharedWhileItsBytesStayTheSameAndReadAfreshWhenTheyChange) {
    const std::string two = "{\"map\":[{\"pos\":[{\"motion\":[0,0]},{\"motion\":[10,0]}]}]}";
    useScript(two);
    const std::shared_ptr<const Json::Value> first = zm::scriptOf();
    ASSERT_TRUE(first);
    EXPECT_EQ(zm::scriptOf(), first);
    useScript(two);   // the same bytes in a new archive
    EXPECT_EQ(zm::scriptOf(), first);
    useScript("{\"map\":[{\"pos\":[{\"motion\":[0,0]},{\"motion\":[10,0]},{\"motion\":[20,0]}]}]}");
    ZMMap* map = ZMMap::create();
    map->LoadMapData();
    EXPECT_EQ(map->getData().points.size(), 3u);
    EXPECT_NE(zm::scriptOf(), first);
    useScript("{\"map\": [");
    EXPECT_FALSE(zm::scriptOf());
    useScript(two);
    map->LoadMapData();
    EXPECT_EQ(map->getData().points.size(), 2u);
}

// --- patterns ---

TEST_F(ChainParts, PatternsAreDrawnFromTheClampedLevelWithTheLogLines) {
    useScript("{\"bubble\":[{\"level\":2,\"pattern\":[3,3]},{\"level\":0,\"pattern\":[1]},{\"level\":2,\"pattern\":[4]},"
              "{\"level\":7,\"pattern\":[2]},{\"level\":3,\"pattern\":[2,2,2]}]}");
    ZMPatternMgr patterns;
    eng::ScopedLogCapture log;
    patterns.LoadPattern();
    const std::vector<std::string> loaded = log.lines();
    for (const char* line : {"[ZM] PatternMgr", "MaxLevel 4", "Level 0 Pattern size 1", "Level 1 Pattern size 0",
                             "Level 2 Pattern size 2", "Level 3 Pattern size 1"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_FALSE(patterns.isComplete());

    log.clear();
    EXPECT_EQ(patterns.GetPattern(-2).types, std::vector<int>{1});
    EXPECT_TRUE(log.contains("[ZM] PatternMgr get intput level -2"));
    EXPECT_TRUE(log.contains("[ZM] PatternMgr get output level 0"));
    EXPECT_EQ(patterns.GetPattern(9).types, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(log.contains("[ZM] PatternMgr get output level 3"));

    // lrand48 modulo the level's count, in file order: the seed decides, the same each time.
    eng::Random::srand48(11);
    std::vector<std::vector<int>> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(patterns.GetPattern(2).types);
    eng::Random::srand48(11);
    for (int i = 0; i < 6; ++i) {
        const long r = eng::Random::lrand48();
        EXPECT_EQ(drawn[i], (r % 2 == 0 ? std::vector<int>{3, 3} : std::vector<int>{4})) << i;
    }
    // An empty level borrows from its nearest neighbour (the lower one first) instead of
    // dividing by zero.
    EXPECT_EQ(patterns.GetPattern(1).types, std::vector<int>{1});
}

TEST_F(ChainParts, WithoutTheScriptTheLevelsAreEmptyAndStillLogged) {
    useScript("not json");
    ZMPatternMgr patterns;
    eng::ScopedLogCapture log;
    patterns.LoadPattern();
    EXPECT_TRUE(log.contains("MaxLevel 4"));
    EXPECT_TRUE(log.contains("Level 3 Pattern size 0"));
    EXPECT_TRUE(patterns.GetPattern(2).types.empty());
}

// --- obstacles ---

TEST_F(ChainParts, AnObstacleBlocksOnlyFromTheEndOfItsAppearanceForThreeSeconds) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    ZMObstacle* o = ZMObstacle::create();
    scene->addChild(o);
    eng::test::stepFrames(1, kDt);
    EXPECT_FALSE(o->getArt()->isVisible());
    EXPECT_EQ(sequenceOf(o->getArt()), "obt_idle");

    o->setAppear();
    EXPECT_TRUE(o->getArt()->isVisible());
    EXPECT_FALSE(o->getValid());
    o->frame(1.0f);   // the countdown waits for the appearance
    EXPECT_FLOAT_EQ(o->getLife(), 3.0f);
    eng::test::stepFrames(30, kDt);   // "obt_appear" lasts 0.4 s
    EXPECT_TRUE(o->getValid());
    EXPECT_EQ(sequenceOf(o->getArt()), "obt_idle");

    o->frame(2.8f);
    EXPECT_TRUE(o->getValid());
    o->frame(0.5f);   // 0.2 s left: to 0 and hidden in the same call
    EXPECT_FLOAT_EQ(o->getLife(), 0);
    EXPECT_FALSE(o->getValid());
    EXPECT_EQ(sequenceOf(o->getArt()), "obt_hide");

    // A new appearance while hiding restarts the three seconds.
    o->setAppear();
    EXPECT_FLOAT_EQ(o->getLife(), 3.0f);
    EXPECT_EQ(sequenceOf(o->getArt()), "obt_appear");
    eng::test::stepFrames(30, kDt);
    o->setDisappear();
    EXPECT_FALSE(o->getValid());
    eng::test::stepFrames(30, kDt);
    EXPECT_FALSE(o->getArt()->isVisible());
    o->setHide();   // hiding a hidden one leaves it hidden
    eng::test::stepFrames(30, kDt);
    EXPECT_FALSE(o->getArt()->isVisible());
}

// --- the character ---

TEST_F(ChainParts, TheCharacterAimsByTheAngleRuleAndTheBulletFollows) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMPlayer* player = layer->getPlayer();
    ZMGameMain* main = layer->getMain();
    const eng::Point c = player->getCharacterPosition();
    EXPECT_EQ(c, eng::Point(260, 355));
    struct Case {
        eng::Point toward;
        float angle;
    };
    const Case cases[] = {{{0, -100}, 0}, {{100, 0}, -90}, {{0, 100}, -180}, {{-100, 0}, -270}, {{100, -100}, -45}};
    ZMBubble* bullet = hold(main, ZMBubble::kGreen);
    for (const Case& k : cases) {
        player->aimAt(c + k.toward);
        EXPECT_NEAR(player->getAngle(), k.angle, 0.05) << k.toward.x << "," << k.toward.y;
        EXPECT_FLOAT_EQ(player->getPivot()->getRotation(), player->getAngle());
        EXPECT_FLOAT_EQ(main->getRecentAngle(), player->getAngle());
        // The held bullet stands 35 below the character, turned with the aim.
        eng::Point unit;
        k.toward.normalize(&unit);
        EXPECT_NEAR(bullet->getPosition().x, c.x + unit.x * 35, 0.1);
        EXPECT_NEAR(bullet->getPosition().y, c.y + unit.y * 35, 0.1);
    }
    // 57.3 degrees a radian, in double precision: straight down is a little off 0.
    EXPECT_NEAR(ZMPlayer::angleOf({0, -1}), 90.0 * 57.3 / 57.29577951308232 - 90.0, 1e-4);
    EXPECT_FLOAT_EQ(ZMPlayer::angleOf({1, 0}), -90);
}

TEST_F(ChainParts, TheGuideDrawsDotsAtMostThirtyApartEachInItsOwnMatrix) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMPlayer* player = layer->getPlayer();
    const eng::Point c = player->getCharacterPosition();
    player->aimAt(c + eng::Point(45, 0));
    eng::test::stepFrames(1, kDt);
    std::vector<eng::Point> dots;
    for (const eng::MatrixStack::Draw& d : eng::MatrixStack::getInstance()->draws())
        if (d.what.find("x.png") != std::string::npos) dots.push_back(d.transform.apply(eng::Point(6, 6)));   // the dot's centre
    // Two dots 22.5 apart, the first on the character, none on the end (main layer at y 90).
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0].x, c.x, 1e-3);
    EXPECT_NEAR(dots[0].y, c.y + 90, 1e-3);
    EXPECT_NEAR(dots[1].x - dots[0].x, 22.5, 1e-3);
    EXPECT_EQ(eng::MatrixStack::getInstance()->depth(), 1u);

    player->aimAt(c + eng::Point(0, 301));
    eng::test::stepFrames(1, kDt);
    int n = 0;
    for (const eng::MatrixStack::Draw& d : eng::MatrixStack::getInstance()->draws())
        if (d.what.find("x.png") != std::string::npos) ++n;
    EXPECT_EQ(n, 11);   // 301 / 30 + 1
}

TEST_F(ChainParts, AReleaseShootsOnlyALoadedBulletAndNeverFromTheCharacterItself) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMPlayer* player = layer->getPlayer();
    ZMGameMain* main = layer->getMain();
    const eng::Point c = player->getCharacterPosition();
    eng::Touch touch(0, eng::Point());
    const eng::Point offset = g_GameUILayer->getMainLayer()->getPosition();

    // No bullet: the character turns, the guide goes, nothing is shot or heard.
    touch.setTouchInfo(0, eng::Point(c.x + offset.x + 50, c.y + offset.y));
    player->onTouchEnded(&touch, nullptr);
    EXPECT_NEAR(player->getAngle(), -90, 0.05);
    EXPECT_FALSE(player->getGuide()->isVisible());
    EXPECT_EQ(effectCount("E_CANNON"), 0);

    ZMBubble* bullet = hold(main, ZMBubble::kBlue);
    touch.setTouchInfo(0, eng::Point(c.x + offset.x, c.y + offset.y));
    player->onTouchEnded(&touch, nullptr);
    EXPECT_FALSE(main->isInFlight());
    EXPECT_TRUE(main->isBulletLoaded());

    touch.setTouchInfo(0, eng::Point(c.x + offset.x + 50, c.y + offset.y));
    player->onTouchEnded(&touch, nullptr);
    EXPECT_TRUE(main->isInFlight());
    EXPECT_FALSE(main->isBulletLoaded());
    EXPECT_NEAR(main->getBulletDirection().x, 1, 1e-4);
    EXPECT_EQ(effectCount("E_CANNON"), 1);
    EXPECT_EQ(sequenceOf(player->getCharacter()), "line_shoot");
    EXPECT_TRUE(player->getToss()->isVisible());
    EXPECT_EQ(bullet, main->getBullet());

    // After the shot the character goes back to its idle, the fever one while a fever runs.
    eng::test::stepFrames(30, kDt);
    EXPECT_EQ(sequenceOf(player->getCharacter()), "line_default");
    main->setFeverCount(5);
    player->setAni(ZMPlayer::kMiss);
    eng::test::stepFrames(60, kDt);
    EXPECT_EQ(sequenceOf(player->getCharacter()), "line_default_fever");
}

} // namespace
} // namespace chaintest

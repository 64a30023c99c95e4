// Particle systems stepped by frames (duration, auto-removal, reset) and tile maps from our
// JSON map files.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/sprites/MotionStreak.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/EngineTestSupport.h"

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
class ParticleTest : public WidgetsTest {};
class TileMapTest : public WidgetsTest {
protected:
    // Tests call this before creating the map, since it puts the JSON where the map is then loaded
    // from.
    void writeMap() {
        // A tile's gid is its set's firstgid plus its id within the set. The sky image holds 64/32
        // by 32/16, so 2 x 2 tiles with gids 1 to 4, and cloud starts at 5. The two sets give
        // their tile properties in different shapes, an object keyed by id and a list of tiles, so
        // both forms get read.
        writeResource("bg/sky_bg_start.tmx", R"({
            "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 32, "tileheight": 16,
            "properties": {"speed": 4, "name": "sky"},
            "tilesets": [
                {"name": "sky", "firstgid": 1, "image": "sky_tiles.png", "tilewidth": 32, "tileheight": 16,
                 "imagewidth": 64, "imageheight": 32, "tileproperties": {"1": {"solid": true}}},
                {"name": "cloud", "firstgid": 5, "image": "cloud.png", "columns": 1,
                 "tiles": [{"id": 0, "properties": [{"name": "kind", "type": "string", "value": "puff"}]}]}
            ],
            "layers": [
                {"type": "tilelayer", "name": "Tile Layer 1", "width": 3, "height": 2, "data": [1, 2, 3, 4, 0, 5]},
                {"type": "objectgroup", "name": "spawns", "objects": []},
                {"type": "tilelayer", "name": "Tile Layer 2", "data": [0, 0, 2, 0, 0, 0], "opacity": 0.5,
                 "properties": {"scroll": "slow"}}
            ]
        })");
    }
};
} // namespace

TEST_F(ParticleTest, FiniteSystemStopsAfterItsDurationAndRemovesItself) {
    // At 40 particles a second for 0.5 seconds the system emits about 20, which matches
    // totalParticles. The steps below land on either side of two moments: emission ends at 0.5,
    // and the last particle dies at about 0.5 + 0.25 = 0.75.
    writeResource("particle/fever.plist", R"({"duration": 0.5, "totalParticles": 20, "life": 0.25,
                                              "emissionRate": 40, "autoRemoveOnFinish": true, "positionType": 1})");
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/fever.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPositionType(), kParticlePositionTypeRelative);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    Node* holder = Node::create();
    scene()->addChild(holder);
    holder->addChild(p, 10, 0);
    test::stepSeconds(0.3f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_LE(p->getParticleCount(), 20u);
    // Auto-removal drops the holder's reference, so the test takes its own to be able to query p
    // afterwards. The release at the end balances it.
    p->retain();
    // Now at 0.55 seconds: past the duration, so inactive, though late particles may still be
    // alive.
    test::stepSeconds(0.25f);
    EXPECT_FALSE(p->isActive());
    // Now at 0.85 seconds, past the last particle's life, so the system is empty and has left its
    // parent.
    test::stepSeconds(0.3f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(holder->getChildByTag(0), nullptr);
    p->release();
}

TEST_F(ParticleTest, MissingFileGivesAnEndlessSystemThatCanBeStoppedAndRestarted) {
    // The capture has to exist before create, which is what logs the missing file.
    ScopedLogCapture log;
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/squib.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.contains("[missing] file particle/squib.plist"));
    EXPECT_EQ(p->getFile(), "particle/squib.plist");
    EXPECT_FLOAT_EQ(p->getDuration(), kParticleDurationInfinity);
    scene()->addChild(p, 0, 0);
    test::stepSeconds(2);
    EXPECT_TRUE(p->isActive());
    // Stopping ends emission but leaves live particles to run out, hence the wait before the count
    // is checked.
    p->stopSystem();
    test::stepSeconds(2);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene());   // not auto-removed by default
    // The scene-file restart: reset, then the update again at priority 1.
    p->resetSystem();
    p->unscheduleUpdate();
    p->scheduleUpdateWithPriority(1);
    test::stepFrames(10);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_NE(p->describe().find("particle=particle/squib.plist active=1"), std::string::npos);

    // Content that doesn't parse as JSON is treated like a missing file as far as the result goes:
    // create still returns a system, not null.
    writeResource("particle/bad.plist", "<plist>not json</plist>");
    EXPECT_NE(ParticleSystemQuad::create("particle/bad.plist"), nullptr);
}

TEST_F(TileMapTest, MapSizesLayersGidsAndProperties) {
    writeMap();
    TMXTiledMap* map = TMXTiledMap::create("bg/sky_bg_start.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(32, 16));
    // 3 columns of 32 by 2 rows of 16.
    EXPECT_EQ(map->getContentSize(), Size(96, 32));
    // The file lists three layers, but the object group isn't counted among the tile layers.
    EXPECT_EQ(map->getLayers().size(), 2u);
    // Property values come back as text whatever their JSON type, so the number 4 reads "4" and
    // true reads "true". A missing name gives an empty string.
    EXPECT_EQ(map->propertyNamed("speed"), "4");
    EXPECT_EQ(map->propertyNamed("nothing"), "");
    ASSERT_NE(map->propertiesForGID(2), nullptr);
    EXPECT_EQ(map->propertiesForGID(2)->at("solid"), "true");
    EXPECT_EQ(map->propertiesForGID(5)->at("kind"), "puff");
    // A gid without properties gives null rather than an empty map, so callers must check before
    // using the result.
    EXPECT_EQ(map->propertiesForGID(3), nullptr);

    TMXLayer* l1 = map->layerNamed("Tile Layer 1");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(map->layerNamed("Tile Layer 9"), nullptr);
    EXPECT_EQ(l1->getLayerSize(), Size(3, 2));
    EXPECT_EQ(l1->tileGIDAt(Point(0, 0)), 1u);
    // Cells are addressed as column, row from the top left: (2, 1) is index 2 + 1 * 3 = 5 in the
    // data, which holds 5.
    EXPECT_EQ(l1->tileGIDAt(Point(2, 1)), 5u);
    EXPECT_EQ(l1->tileGIDAt(Point(1, 1)), 0u);
    // Outside the layer a read gives 0, the same as an empty cell.
    EXPECT_EQ(l1->tileGIDAt(Point(3, 0)), 0u);
    EXPECT_EQ(l1->tileGIDAt(Point(-1, 0)), 0u);
    // Rows count downwards but positions go up, so row 0 of 2 sits at (2 - 1 - 0) * 16 = 16.
    EXPECT_EQ(l1->positionAt(Point(0, 0)), Point(0, 16));   // the top row

    l1->setTileGID(3, Point(1, 1));
    EXPECT_EQ(l1->tileGIDAt(Point(1, 1)), 3u);
    // The flip flag travels in the same value as the gid. Reading strips it, giving a plain 2, and
    // reports it through the optional second argument.
    l1->setTileGID(2 | kTMXTileFlipHorizontal, Point(0, 1));
    uint32_t flags = 0;
    EXPECT_EQ(l1->tileGIDAt(Point(0, 1), &flags), 2u);
    EXPECT_EQ(flags, kTMXTileFlipHorizontal);
    l1->removeTileAt(Point(0, 0));
    EXPECT_EQ(l1->tileGIDAt(Point(0, 0)), 0u);
    l1->setTileGID(1, Point(5, 5));   // outside: ignored
    // Still 3 * 2 cells: removing a tile empties its cell without shrinking the data.
    EXPECT_EQ(l1->getTiles().size(), 6u);

    TMXLayer* l2 = map->layerNamed("Tile Layer 2");
    EXPECT_EQ(l2->propertyNamed("scroll"), "slow");
    // 0.5 * 255 = 127.5, rounded up.
    EXPECT_EQ(l2->getOpacity(), 128);
}

TEST_F(TileMapTest, TileSpritesAreMadeOnDemandWithTheirTilesetRects) {
    writeMap();
    TMXTiledMap* map = TMXTiledMap::create("bg/sky_bg_start.tmx");
    TMXLayer* l1 = map->layerNamed("Tile Layer 1");
    EXPECT_EQ(l1->getChildrenCount(), 0u);
    Sprite* t4 = l1->tileAt(Point(0, 1));   // gid 4: second row, second column of a 2-wide set
    ASSERT_NE(t4, nullptr);
    // Gid 4 is id 3 in its set: column 3 % 2 = 1 gives x 32, row 3 / 2 = 1 gives y 16.
    EXPECT_EQ(t4->getTextureRect(), Rect(32, 16, 32, 16));
    // The image name in the map is resolved against the map's own folder.
    EXPECT_EQ(t4->getTextureName(), "bg/sky_tiles.png");
    EXPECT_EQ(t4->getPosition(), Point(0, 0));
    // A second request returns the same sprite, so changes made to it, such as the opacity below,
    // aren't lost to a fresh copy.
    EXPECT_EQ(l1->tileAt(Point(0, 1)), t4);
    EXPECT_EQ(l1->tileAt(Point(1, 1)), nullptr);
    t4->setOpacity(40);
    EXPECT_EQ(l1->getChildrenCount(), 1u);
    EXPECT_EQ(l1->tileAt(Point(2, 1))->getTextureName(), "bg/cloud.png");
    l1->removeTileAt(Point(0, 1));
    // The cloud sprite made just above is the one left; the removed tile's sprite went with its
    // cell, so t4 must not be used from here on.
    EXPECT_EQ(l1->getChildrenCount(), 1u);
}

TEST_F(TileMapTest, BrokenOrMissingMapsGiveNull) {
    EXPECT_EQ(TMXTiledMap::create("bg/none.tmx"), nullptr);
    // In order: not JSON, no layers, a width given as text, and an unsupported orientation. A
    // missing orientation is no reason for rejection, as the map after the loop loads without one.
    const char* bad[] = {
        "<map version=\"1.0\"></map>",
        R"({"width": 3, "height": 2, "tilewidth": 32, "tileheight": 16})",
        R"({"width": "3", "height": 2, "tilewidth": 32, "tileheight": 16, "layers": []})",
        R"({"orientation": "isometric", "width": 3, "height": 2, "tilewidth": 32, "tileheight": 16, "layers": []})",
    };
    for (const char* text : bad) EXPECT_EQ(TMXTiledMap::createWithJson(text, "x.tmx"), nullptr) << text;
    // Short or mistyped data is padded with empty cells.
    TMXTiledMap* map = TMXTiledMap::createWithJson(
        R"({"width": 2, "height": 2, "tilewidth": 8, "tileheight": 8,
            "layers": [{"name": "a", "data": [1, "x"]}]})", "y.tmx");
    ASSERT_NE(map, nullptr);
    // The text "x" becomes 0, and the two absent cells of the 2 x 2 layer are filled with 0.
    EXPECT_EQ(map->layerNamed("a")->getTiles(), (std::vector<uint32_t>{1, 0, 0, 0}));
}

TEST_F(ParticleTest, AMotionStreakTrailsItsPositionsAndLetsThemFade) {
    MotionStreak* streak = MotionStreak::create(0.2f, 1, 88, Color3B(255, 200, 0), "game/ball_tail.png");
    ASSERT_NE(streak, nullptr);
    streak->setFastMode(true);
    streak->setBlendFunc(1, 0x0303);
    scene()->addChild(streak);
    // One move a frame; a move shorter than the least segment adds no point.
    const float xs[] = {0, 10, 10.5f, 20, 30};
    for (float x : xs) {
        streak->setPosition(Point(x, 100));
        eng::test::stepFrames(1);
    }
    std::vector<Point> points = streak->getPoints();
    // Five moves leave four points, because 10.5 is just 0.5 from the point at 10, under the
    // minimum of 1. The next move, to 20, is far enough again. The frames together must stay
    // shorter than the 0.2 second fade, or the first point would already be gone.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), Point(0, 100));
    EXPECT_EQ(points.back(), Point(30, 100));
    EXPECT_NE(streak->dump().find("streak texture=game/ball_tail.png points=4 stroke=88"), std::string::npos)
        << streak->dump();
    // The dump prints blend factors in decimal: 0x0303 is 3 * 256 + 3 = 771.
    EXPECT_NE(streak->dump().find("color=255,200,0 blend=1,771 fast"), std::string::npos) << streak->dump();
    // After the fade time every point is gone; a reset starts a new ribbon at once.
    eng::test::stepSeconds(0.2f);
    EXPECT_TRUE(streak->getPoints().empty());
    streak->setPosition(Point(5, 5));
    streak->tintWithColor(Color3B(1, 2, 3));
    streak->reset();
    // Moving and resetting add no point by themselves. Colour, fast mode and blend function all
    // survive the reset.
    EXPECT_TRUE(streak->getPoints().empty());
    EXPECT_EQ(streak->getColor(), Color3B(1, 2, 3));
    EXPECT_TRUE(streak->isFastMode());
    EXPECT_EQ(streak->getBlendFunc().dst, 0x0303u);
    // A zero fade time or a negative stroke is refused with null.
    EXPECT_EQ(MotionStreak::create(0, 1, 88, Color3B(), "x.png"), nullptr);
    EXPECT_EQ(MotionStreak::create(0.2f, 1, -1, Color3B(), "x.png"), nullptr);
}

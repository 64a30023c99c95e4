// Helpers of custom drawing and of game geometry: the recording matrix stack, the point helpers
// (a zero-length vector is never normalised), the tile map's seam setting, and the host's view
// of nodes aimed at by class or name.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/draw/MatrixStack.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "host/native/engine/platform/AimCover.h"
#include "host/native/engine/platform/jni/HostNatives.h"
#include "engine/base/Json.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::Point;

namespace {

void expectNear(const Point& a, const Point& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// Each case drains what it autoreleased, as a frame would, so a case run alone leaks nothing.
struct DrainPool {
    ~DrainPool() { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST(MatrixStack, RecordsEachDrawUnderTheMatrixInForceAndBalancesPushAndPop) {
    DrainPool drain;
    eng::MatrixStack* m = eng::MatrixStack::getInstance();
    m->beginFrame();
    eng::Node* dot = eng::Node::create();
    dot->setName("dot");
    // A guide line of three dots every 30 points from (100, 200), as a draw hook lays it.
    for (int i = 0; i < 3; ++i) {
        m->push();
        m->translate(100 + 30.0f * i, 200);
        m->drawNode(*dot);
        m->pop();
    }
    // A segment: moved, turned 90 degrees clockwise, stretched along its length.
    m->push();
    m->translate(10, 10);
    m->rotate(90);
    m->scale(4, 1);
    m->record("segment");
    m->pop();
    EXPECT_EQ(m->depth(), 1u);
    m->pop();   // one pop too many is refused
    EXPECT_EQ(m->depth(), 1u);
    ASSERT_EQ(m->draws().size(), 4u);
    EXPECT_EQ(m->draws()[0].what, "Node dot");
    expectNear(m->draws()[2].origin(), Point(160, 200));
    // Clockwise on a y-up surface: the segment's far end (1, 0) lands below its start.
    expectNear(m->draws()[3].transform.apply(Point(1, 0)), Point(10, 6));

    // The node's own transform goes on top, as a retained sprite's is applied before drawing.
    dot->setPosition(Point(5, 0));
    dot->setRotation(90);
    m->push();
    m->translate(100, 100);
    m->drawNode(*dot);
    m->pop();
    expectNear(m->draws().back().transform.apply(Point(1, 0)), Point(105, 99));
    m->beginFrame();
    EXPECT_TRUE(m->draws().empty());
}

TEST(PointHelpers, ZeroLengthVectorsAreNeverNormalised) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { Point in; bool ok; Point out; };
    const Case cases[] = {{{3, 4}, true, {0.6f, 0.8f}}, {{0, -2}, true, {0, -1}}, {{0, 0}, false, {}},
                          {{-0.0f, 0.0f}, false, {}}, {{inf, 1}, false, {}}, {{nan, 1}, false, {}},
                          {{1e-30f, 0}, false, {}}, {{1e-3f, 0}, true, {1, 0}}};   // a length that underflows is zero
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        Point out(7, 7);
        EXPECT_EQ(c.in.normalize(&out), c.ok);
        if (c.ok) expectNear(out, c.out);
        else EXPECT_EQ(out, Point(7, 7));
    }
    EXPECT_EQ(Point(1, 2).dot(Point(3, 4)), 11);
    EXPECT_EQ(Point(1, 0).cross(Point(0, 1)), 1);
    expectNear(Point(2, 0).rotateByAngle(Point(1, 0), static_cast<float>(M_PI / 2)), Point(1, 1));
    EXPECT_EQ(Point(1, 1).lerp(Point(3, 5), 1), Point(3, 5));
    expectNear(Point::forAngle(static_cast<float>(M_PI)), Point(-1, 0));
}

TEST(TileMap, TheSeamSettingIsStateTheDumpShows) {
    DrainPool drain;
    eng::TMXTiledMap* map = eng::TMXTiledMap::createWithJson(
        R"({"orientation":"orthogonal","width":1,"height":1,"tilewidth":8,"tileheight":8,"tilesets":[],
            "layers":[{"type":"tilelayer","name":"a","data":[0]}]})",
        "bg/sky_bg_start.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isSeamFix());
    map->setSeamFix(true, 2);
    EXPECT_TRUE(map->isSeamFix());
    EXPECT_EQ(map->getSeamStretch(), 2);
    EXPECT_NE(map->dump().find("seamfix=2"), std::string::npos) << map->dump();
    map->setSeamFix(false, 2);
    EXPECT_EQ(map->getSeamStretch(), 0);
    EXPECT_EQ(map->dump().find("seamfix"), std::string::npos);
}

class NodeTargets : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
    }
    void TearDown() override { eng::test::resetEngine(); }
    eng::Node* add(eng::Node* parent, const char* name, Point at, bool visible = true) {
        eng::Node* n = eng::Node::create();
        n->setName(name);
        n->setContentSize(eng::Size(20, 10));
        n->setPosition(at);
        n->setVisible(visible);
        parent->addChild(n);
        return n;
    }
    Json::Value targets(const char* by, const char* key) {
        Json::Value v;
        EXPECT_TRUE(eng::parseJson(eng::nodeTargets(by, key), v));
        return v;
    }
    eng::Scene* scene = nullptr;
};

TEST_F(NodeTargets, ListsEveryMatchInTreeOrderWithItsCentreInFramePixelsAndWhetherItIsLive) {
    eng::Node* shown = add(scene, "box", Point(100, 700));
    eng::Node* hiddenParent = add(scene, "holder", Point(0, 0), false);
    add(hiddenParent, "box", Point(50, 50));
    add(shown, "box", Point(0, 0));
    add(scene, "box", Point(300, 100), false);
    Json::Value v = targets("name", "box");
    ASSERT_EQ(v.size(), 4u);
    // Design y 700 + half the height is 95 pixels from the top of the 800-pixel frame.
    EXPECT_DOUBLE_EQ(v[0]["x"].asDouble(), 110);
    EXPECT_DOUBLE_EQ(v[0]["y"].asDouble(), 95);
    // Nothing is drawn here, so the aim is the box centre, which is also given by name.
    EXPECT_DOUBLE_EQ(v[0]["boxX"].asDouble(), 110);
    EXPECT_DOUBLE_EQ(v[0]["boxY"].asDouble(), 95);
    const bool live[] = {true, true, false, false};   // own child first, then the hidden subtree
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i]["live"].asBool(), live[i]) << i;
    EXPECT_DOUBLE_EQ(v[1]["x"].asDouble(), 100 + 10);   // inside "box": its origin plus its centre
    EXPECT_EQ(v[0]["class"].asString(), "Node");

    EXPECT_EQ(targets("class", "Node").size(), 5u);
    EXPECT_EQ(targets("path", "holder/box")[0]["live"].asBool(), false);
    EXPECT_EQ(targets("class", "NoSuch").size(), 0u);
    EXPECT_EQ(targets("colour", "Node").size(), 0u);
    // Off the running scene nothing is live.
    eng::Node* loose = eng::Node::create();
    loose->setName("loose");
    EXPECT_EQ(targets("name", "loose").size(), 0u);
}

TEST_F(NodeTargets, AimsAtThePictureAndGivesTheBoxCentreBeside) {
    eng::Layer* bubble = eng::Layer::create();
    bubble->setName("bubble");
    scene->addChild(bubble);
    eng::Sprite* picture =
        eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("game_tps/sheet.png", eng::Rect(0, 0, 40, 40)));
    ASSERT_NE(picture, nullptr);
    picture->setPosition(Point(100, 700));
    bubble->addChild(picture);
    Json::Value v = targets("name", "bubble");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0]["x"].asDouble(), 100);
    EXPECT_DOUBLE_EQ(v[0]["y"].asDouble(), 100);   // design y 700 is 100 pixels from the top
    EXPECT_DOUBLE_EQ(v[0]["boxX"].asDouble(), 240);
    EXPECT_DOUBLE_EQ(v[0]["boxY"].asDouble(), 400);
}

TEST_F(NodeTargets, SaysWhetherANodeDrawsAndWhetherItsAimedPointIsInTheWindow) {
    // A player can touch only what is drawn inside the 480 x 800 window.
    struct Case {
        const char* what;
        bool picture;
        Point at;
        int opacity;
        bool drawn, inFrame;
    };
    const Case cases[] = {
        {"a picture in the window", true, Point(100, 700), 255, true, true},
        {"a picture on the window's edge", true, Point(480, 0), 255, true, true},
        {"a picture past the left edge", true, Point(-30, 400), 255, true, false},
        {"a picture below the window", true, Point(240, -25), 255, true, false},
        {"a picture faded out", true, Point(100, 700), 0, false, true},
        {"a box that draws nothing", false, Point(100, 700), 255, false, true},
        {"a box past the right edge", false, Point(500, 700), 255, false, false},
    };
    for (const Case& c : cases) {
        eng::Node* n = nullptr;
        if (c.picture)
            n = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("game_tps/sheet.png", eng::Rect(0, 0, 40, 40)));
        else
            n = eng::Node::create();
        ASSERT_NE(n, nullptr) << c.what;
        n->setName("target");
        n->setPosition(c.at);
        n->setOpacity(static_cast<unsigned char>(c.opacity));
        scene->addChild(n);
        Json::Value v = targets("name", "target");
        ASSERT_EQ(v.size(), 1u) << c.what;
        EXPECT_EQ(v[0]["drawn"].asBool(), c.drawn) << c.what;
        EXPECT_EQ(v[0]["inFrame"].asBool(), c.inFrame) << c.what;
        EXPECT_TRUE(v[0]["live"].asBool()) << c.what;
        n->removeFromParent();
    }
}

TEST_F(NodeTargets, SaysWhetherTheGamesCoverKeepsTouchesFromANode) {
    eng::Node* board = add(scene, "board", Point(0, 0));
    eng::Node* tile = add(board, "tile", Point(100, 100));
    eng::Node* offer = add(scene, "offer", Point(0, 0));
    add(offer, "tile", Point(100, 100));
    const auto coveredTiles = [this] {
        std::vector<bool> out;
        for (const Json::Value& t : targets("name", "tile")) out.push_back(t["covered"].asBool());
        return out;
    };
    EXPECT_EQ(coveredTiles(), std::vector<bool>({false, false})) << "no cover installed";
    eng::AimCover::set([board](const eng::Node* n) {
        for (; n; n = n->getParent())
            if (n == board) return true;
        return false;
    });
    EXPECT_EQ(coveredTiles(), std::vector<bool>({true, false}));
    EXPECT_TRUE(targets("path", "board/tile")[0]["live"].asBool()) << "covered, yet running and shown";
    EXPECT_FALSE(eng::AimCover::covered(nullptr));
    EXPECT_TRUE(eng::AimCover::covered(tile));
    eng::AimCover::set(nullptr);
    EXPECT_EQ(coveredTiles(), std::vector<bool>({false, false}));
}

} // namespace

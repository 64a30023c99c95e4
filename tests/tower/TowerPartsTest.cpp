// The tower's parts on their own: the block's fall, landing judgement, settle, ground and view;
// the helicopter's sweep, easing, climb and speed steps; the missile's launch, box and reflect
// angle; the height markers; the scenery's parallax, ground and clouds; the magnet's bar.
#include "tests/tower/TowerFixture.h"

#include "Classes/games/tower/cTWMagnetTimeBar.h"

#include "engine/tilemap/TMXTiledMap.h"

#include <cmath>

namespace {

using towertest::kMid;
using towertest::TowerTest;

// A block on the running scene, at p, dropped at the base speed.
cTWBlock* droppedBlock(eng::Node* parent, const eng::Point& p, bool magnet = false) {
    // The pull flag has to be set before the first Update, because a pulled block settles in the
    // same call that lands it.
    cTWBlock* b = cTWBlock::create();
    b->InitData(0);
    b->setPosition(p);
    parent->addChild(b);
    if (magnet) b->SetPullByMagnet();
    b->Drop(cTWBlock::getDropBaseSpeed(), cTWBlock::kAniDrop);
    return b;
}

// Each test starts with a running scene that has been through one frame, so a part added to m_root
// is live and its timelines advance with the stepped frames.
class TowerPartsTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/tower.plist");
        m_root = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(m_root);
        eng::test::stepFrames(1, gameuitest::kDt);
    }
    eng::Scene* m_root = nullptr;
};

TEST_F(TowerPartsTest, ABlockIsJudgedByItsHorizontalDistanceWhenItReachesTheLandingHeight) {
    // The bands go by the size of the distance: below 45 lands, from 45 up to but not including 70
    // slides off, and from 70 falls past. The sign picks the side of the slide, while a plain fall
    // past has the same timeline on both sides.
    struct Case {
        float dx;
        int result, state;
        const char* timeline;
    } cases[] = {
        {0, cTWBlock::kLandedOnTower, cTWBlock::kLanded, "tower_pile"},
        {44.9f, cTWBlock::kLandedOnTower, cTWBlock::kLanded, "tower_pile"},
        {-44.9f, cTWBlock::kLandedOnTower, cTWBlock::kLanded, "tower_pile"},
        {45, cTWBlock::kMissed, cTWBlock::kSlideOff, "tower_miss_right"},
        {-45, cTWBlock::kMissed, cTWBlock::kSlideOff, "tower_miss_left"},
        {69.9f, cTWBlock::kMissed, cTWBlock::kSlideOff, "tower_miss_right"},
        {70, cTWBlock::kMissed, cTWBlock::kFallPast, "tower_fall"},
        {-200, cTWBlock::kMissed, cTWBlock::kFallPast, "tower_fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // High up (the ground scrolled away), landing at y 300 from y 400.
        cTWBlock* b = droppedBlock(m_root, eng::Point(kMid + c.dx, 400));
        // frames counts the updates that returned nothing, so the judgement comes in the seventh.
        // Six steps of almost 16.67 leave the block just above 300; the seventh would overshoot
        // and is set back to 300. The limit of 60 ends the loop if no judgement comes.
        int r = cTWBlock::kNothing, frames = 0;
        while ((r = b->Update(1.0f / 60, kMid, 300, 500)) == cTWBlock::kNothing && frames < 60) ++frames;
        EXPECT_EQ(frames, 6) << "100 points at just below 1000 a second: six frames fall a hair short";
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(b->GetState(), c.state);
        EXPECT_FLOAT_EQ(b->getPositionY(), 300) << "the block stops exactly at the landing height";
        EXPECT_STREQ(b->getNode().animationManager->getRunningSequenceName(), c.timeline);
        b->removeFromParent();
    }
}

TEST_F(TowerPartsTest, ALandedBlockSettlesAfterTheShortSettleOrAtOnceWhenTheMagnetBroughtIt) {
    cTWBlock* b = droppedBlock(m_root, eng::Point(kMid, 300));
    ASSERT_EQ(b->Update(1.0f / 60, kMid, 300, 500), cTWBlock::kLandedOnTower);
    // 0.2 s stays under the settle time of 0.22 s, and the further 0.03 s brings the sum to 0.23.
    b->UpdateLanding(0.2f);
    EXPECT_EQ(b->GetState(), cTWBlock::kLanded);
    b->UpdateLanding(0.03f);
    EXPECT_EQ(b->GetState(), cTWBlock::kSettled);

    cTWBlock* pulled = droppedBlock(m_root, eng::Point(kMid, 300), true);
    ASSERT_EQ(pulled->Update(1.0f / 60, kMid, 300, 500), cTWBlock::kLandedOnTower);
    EXPECT_EQ(pulled->GetState(), cTWBlock::kSettled);

    // The end of the pile timeline settles it too, whichever comes first.
    cTWBlock* piled = droppedBlock(m_root, eng::Point(kMid, 300));
    ASSERT_EQ(piled->Update(1.0f / 60, kMid, 300, 500), cTWBlock::kLandedOnTower);
    // The end of the timeline is reported by hand and no time is passed to UpdateLanding, so the
    // callback alone has to settle the block.
    piled->completedAnimationSequenceNamed("tower_pile");
    EXPECT_EQ(piled->GetState(), cTWBlock::kSettled);
}

TEST_F(TowerPartsTest, MissedBlocksEndByTheirTimelinesTheViewOrTheGround) {
    // Sliding off high up: the miss timeline's end finishes the block.
    cTWBlock* slid = droppedBlock(m_root, eng::Point(kMid + 50, 300));
    ASSERT_EQ(slid->Update(1.0f / 60, kMid, 300, 500), cTWBlock::kMissed);
    eng::test::stepSeconds(0.7f, gameuitest::kDt);
    EXPECT_EQ(slid->GetState(), cTWBlock::kFinished);

    // Near the ground (no scroll yet) the slide-off lies on the ground and stays.
    cTWBlock* lying = droppedBlock(m_root, eng::Point(kMid + 50, 70));
    ASSERT_EQ(lying->Update(1.0f / 60, kMid, 70, 0), cTWBlock::kMissed);
    EXPECT_STREQ(lying->getNode().animationManager->getRunningSequenceName(), "tower_miss_right_ground");
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_EQ(lying->GetState(), cTWBlock::kSlideOff);

    // Falling past high up: a quarter of the drop speed until it leaves the view.
    cTWBlock* past = droppedBlock(m_root, eng::Point(kMid + 100, 300));
    ASSERT_EQ(past->Update(1.0f / 60, kMid, 300, 500), cTWBlock::kMissed);
    const float y = past->getPositionY();
    EXPECT_EQ(past->Update(0.1f, kMid, 300, 500), cTWBlock::kNothing);
    // A quarter of nearly 1000 a second is 25 points in 0.1 s; the tolerance takes up what the
    // base speed lacks of 1000.
    EXPECT_NEAR(past->getPositionY(), y - 25, 0.01f);
    int r = cTWBlock::kNothing;
    for (int i = 0; i < 200 && r == cTWBlock::kNothing; ++i) r = past->Update(0.1f, kMid, 300, 500);
    EXPECT_EQ(r, cTWBlock::kFallEnded);
    EXPECT_EQ(past->GetState(), cTWBlock::kFinished);
    EXPECT_LT(past->getPositionY() + 50, 0);

    // Falling past near the ground: it reaches the ground and lies there.
    cTWBlock* grounded = droppedBlock(m_root, eng::Point(kMid - 100, 150));
    // Judged at y 150, the block is not in the ground yet, as 150 + 40 is not below 140. It has to
    // sink below y 100, about 13 steps of some 4 points, and there it changes to the lying state.
    ASSERT_EQ(grounded->Update(1.0f / 60, kMid, 150, 0), cTWBlock::kMissed);
    for (int i = 0; i < 100 && grounded->GetState() == cTWBlock::kFallPast; ++i) grounded->Update(1.0f / 60, kMid, 150, 0);
    EXPECT_EQ(grounded->GetState(), cTWBlock::kSlideOff);
    EXPECT_STREQ(grounded->getNode().animationManager->getRunningSequenceName(), "tower_miss_left_ground");
}

TEST_F(TowerPartsTest, TheGroundIsTheWorldsLowest140PointsUntilItHasScrolledAway) {
    cTWBlock* b = cTWBlock::create();
    b->InitData(1);
    b->setPosition(eng::Point(kMid, 99));
    EXPECT_TRUE(b->IsInGround(0));       // 99 + 40 < 140
    EXPECT_FALSE(b->IsInGround(1));      // 140 is not below 140
    b->setPositionY(50);
    EXPECT_TRUE(b->IsInGround(49));
    EXPECT_FALSE(b->IsInGround(140)) << "once scrolled 140 points the ground is gone";
    EXPECT_TRUE(b->IsInView());
    // At -50 the block's top is on the bottom edge of the view, which still counts as in view. To
    // the side the limit is the position itself: 481 is past a view 480 wide.
    b->setPositionY(-50);
    EXPECT_TRUE(b->IsInView());
    b->setPositionY(-51);
    EXPECT_FALSE(b->IsInView());
    b->setPosition(eng::Point(481, 100));
    EXPECT_FALSE(b->IsInView());
    // The box is centred 40 points above the position, not on it: for y 100 it runs from 95 to
    // 185.
    const eng::Rect box = b->GetBox();
    EXPECT_EQ(box.origin, eng::Point(481 - 37, 100 + 40 - 45));
    EXPECT_EQ(box.size, eng::Size(74, 90));
}

TEST_F(TowerPartsTest, TheTopPointFollowsTheTiltAndStaysOverTheSweep) {
    cTWBlock* b = cTWBlock::create();
    b->InitData(2);
    b->setPosition(eng::Point(kMid, 100));
    EXPECT_EQ(b->GetTopPosition(), eng::Point(kMid, 150));
    // The top lies 50 points from the position along the block's own axis, at 15 degrees 12.94 to
    // the right and 48.30 up.
    b->setRotation(15);   // leaning right (clockwise)
    EXPECT_NEAR(b->GetTopPosition().x, kMid + 50 * std::sin(15 * 0.017453292f), 1e-3f);
    EXPECT_NEAR(b->GetTopPosition().y, 100 + 50 * std::cos(15 * 0.017453292f), 1e-3f);
    // 125 + 12.94 would put the top 137.94 from the middle. It is held at 130, the end of the
    // helicopter's sweep, or the next landing point could lie beyond the reach of a drop.
    b->setPosition(eng::Point(kMid + 125, 100));
    EXPECT_FLOAT_EQ(b->GetTopPosition().x, kMid + 130);
    b->setRotation(-15);
    b->setPosition(eng::Point(kMid - 125, 100));
    EXPECT_FLOAT_EQ(b->GetTopPosition().x, kMid - 130);
}

TEST_F(TowerPartsTest, ABlownAwayBlockTurnsToTheAngleAndEndsWithItsTimeline) {
    cTWBlock* b = droppedBlock(m_root, eng::Point(kMid, 300));
    b->Explore(-38.7f);
    EXPECT_EQ(b->GetState(), cTWBlock::kBlownAway);
    EXPECT_FLOAT_EQ(b->getNode().node->getRotation(), -38.7f);
    b->completedAnimationSequenceNamed("tower_miss_left");
    EXPECT_EQ(b->GetState(), cTWBlock::kBlownAway) << "only its own timeline ends it";
    b->completedAnimationSequenceNamed("tower_fever");
    EXPECT_EQ(b->GetState(), cTWBlock::kFinished);
}

TEST_F(TowerPartsTest, TheHelicopterEasesNearTheEdgeAndTurnsAtFullSpeed) {
    cTWPlayer* p = cTWPlayer::create();
    m_root->addChild(p);
    p->setPosition(eng::Point(kMid, 370));
    p->Move();
    // The speed of 325 is the sweep of 260 points, 130 to each side, in the starting cross time of
    // 0.8 s. A tower height of 70 leaves a gap of 300, at which the helicopter does not climb.
    const float dt = 1.0f / 60, right = kMid + 130;
    ASSERT_FLOAT_EQ(p->GetVelocity(), 325);
    float last = 325;
    bool eased = false;
    for (int i = 0; i < 200 && p->getPositionX() < right; ++i) {
        // x is read before the step, since the easing depends on where the step starts. Within the
        // last 25 points the speed is multiplied by 0.82 a frame, 325 to 266.5 to 218.5 and on,
        // down to a floor of 64 that still carries the helicopter to the edge.
        const float x = p->getPositionX();
        p->Update(dt, 70);
        if (x > right - 25) {
            EXPECT_FLOAT_EQ(p->GetVelocity(), std::max(64.0f, last * 0.82f)) << "at x " << x;
            eased = true;
        } else {
            EXPECT_FLOAT_EQ(p->GetVelocity(), 325);
        }
        last = p->GetVelocity();
    }
    EXPECT_TRUE(eased);
    EXPECT_FLOAT_EQ(p->getPositionX(), right);
    p->Update(dt, 70);
    EXPECT_FLOAT_EQ(p->GetVelocity(), -325) << "turned at full speed: the easing is for the edge it heads for";
    p->MoveStop();
    const float x = p->getPositionX();
    p->Update(dt, 70);
    EXPECT_FLOAT_EQ(p->getPositionX(), x) << "a stopped helicopter hovers";
}

TEST_F(TowerPartsTest, SpeedStepsShortenTheSweepToItsFloorAndAResetRestoresIt) {
    cTWPlayer* p = cTWPlayer::create();
    // A step takes 0.07 s off the cross time: 0.8, 0.73, 0.66, then 0.59, which is raised to 0.6.
    // The fourth step changes nothing. The speed is 260 / t, about 356 for 0.73.
    const float times[] = {0.73f, 0.66f, 0.6f, 0.6f};
    for (float t : times) {
        p->SpeedUp();
        EXPECT_NEAR(p->GetCrossTime(), t, 1e-5f);
        EXPECT_NEAR(p->GetSpeed(), 260 / t, 0.01f);
        EXPECT_FLOAT_EQ(p->GetVelocity(), p->GetSpeed());
    }
    p->SetVelocity(-1);
    p->ResetSpeed();
    EXPECT_FLOAT_EQ(p->GetSpeed(), 325);
    EXPECT_FLOAT_EQ(p->GetVelocity(), -325) << "the direction is kept";
    p->SpeedUp();
    EXPECT_NEAR(p->GetVelocity(), -260 / 0.73f, 0.01f);
    p->Reset();
    EXPECT_FLOAT_EQ(p->GetSpeed(), 325);
    EXPECT_EQ(p->GetState(), cTWPlayer::kStopped);
}

TEST_F(TowerPartsTest, TheHelicopterClimbsToKeepClearOfTheTowerBetween370And480) {
    // The wanted gap is 300, so over a tower at 186 the helicopter aims for 486. The first second
    // brings it to 445 and the second is held at 480. A tower height of 0 then makes the gap wider
    // than wanted, which does not bring it down. Move is not called, so the climb works without
    // the sweep.
    cTWPlayer* p = cTWPlayer::create();
    p->setPosition(eng::Point(kMid, 370));
    p->Update(1.0f, 186);   // a gap of 184: 116 to climb at 75 a second
    EXPECT_FLOAT_EQ(p->getPositionY(), 445);
    p->Update(1.0f, 186);
    EXPECT_FLOAT_EQ(p->getPositionY(), 480) << "never above 480";
    p->Update(1.0f, 0);
    EXPECT_FLOAT_EQ(p->getPositionY(), 480) << "never down";
}

TEST_F(TowerPartsTest, AMissileStartsHalfwayAndReflectsBlocksByItsFlight) {
    // The missile starts 120 points in from the side it comes from. The sign of the angle turns a
    // block back toward that side: negative, so counterclockwise, for a missile from the left.
    struct Case {
        bool left;
        float x, angle;
        const char* timeline;
    } cases[] = {{true, 120, -38.66f, "idle"}, {false, 360, 38.66f, "idle_right"}};
    for (const Case& c : cases) {
        cTWRocket* r = cTWRocket::create();
        r->InitData(0);
        m_root->addChild(r);
        EXPECT_FALSE(r->isVisible());
        r->Appear(300, 500, c.left);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->GetState(), cTWRocket::kFlying);
        EXPECT_EQ(r->getPosition(), eng::Point(c.x, 400));
        EXPECT_NEAR(r->getReflectAngleDegree(), c.angle, 0.01f);
        EXPECT_STREQ(r->getMissileNode().animationManager->getRunningSequenceName(), c.timeline);
        // The hit box goes with the flying inner node and not with the spot where the missile
        // appeared. After this move its origin is (100, 303) in the left case.
        r->getMissileNode().node->setPosition(eng::Point(10, 20));
        EXPECT_EQ(r->GetBox().origin, eng::Point(c.x - 30 + 10, 400 - 117 + 20));
        EXPECT_EQ(r->GetBox().size, eng::Size(60, 124));
        // A flight that ends without a hit just finishes the missile.
        eng::test::stepSeconds(4.2f, gameuitest::kDt);
        EXPECT_EQ(r->GetState(), cTWRocket::kFinished);
        EXPECT_FALSE(r->isVisible());
    }
    cTWRocket* hit = cTWRocket::create();
    hit->InitData(0);
    m_root->addChild(hit);
    hit->Appear(300, 500, true);
    hit->Explore(500);
    EXPECT_EQ(hit->GetState(), cTWRocket::kExploding);
    ASSERT_NE(hit->getPointLabel(), nullptr);
    EXPECT_EQ(hit->getPointLabel()->getString(), "500");
}

TEST_F(TowerPartsTest, HeightMarkersGlideFromTheFourthLandingAndComeBackTwentyFloorsUp) {
    cTWHeightBonus* h = cTWHeightBonus::create();
    m_root->addChild(h);
    // The markers start at floors 10 and 20: 70 + 10 x 50 is 570 and 70 + 20 x 50 is 1070.
    h->Reset(1000);
    EXPECT_FLOAT_EQ(h->getMarkerY(0), 570);
    EXPECT_FLOAT_EQ(h->getMarkerY(1), 1070);
    for (int floor = 1; floor <= 3; ++floor) h->UpdatePositionY(floor);
    EXPECT_FLOAT_EQ(h->getDropLeft(), 0);
    h->UpdatePositionY(4);
    h->UpdatePositionY(5);
    EXPECT_FLOAT_EQ(h->getDropLeft(), 100) << "landings faster than the glide add up";
    h->Update(0.25f);   // 70 at 280 a second
    EXPECT_FLOAT_EQ(h->getMarkerY(0), 500);
    EXPECT_FLOAT_EQ(h->getDropLeft(), 30);
    // A step of one second can cover 280 points, so what a landing queues is used up before the
    // next one.
    for (int floor = 6; floor <= 15; ++floor) {
        h->UpdatePositionY(floor);
        h->Update(1.0f);
    }
    // 570 - 12 x 50 = -30: the next landing brings it back as floor 30, 1000 higher.
    ASSERT_FLOAT_EQ(h->getMarkerY(0), -30);
    EXPECT_EQ(h->getMarkerHeight(0), 10);
    // A marker comes back at the landing, not during the glide. The 50 points queued by this
    // landing have not moved it yet, so -30 + 1000 gives 970, and marker 1 is still at 1070 - 600
    // = 470.
    h->UpdatePositionY(16);
    EXPECT_EQ(h->getMarkerHeight(0), 30);
    EXPECT_FLOAT_EQ(h->getMarkerY(0), 970);
    EXPECT_EQ(h->getMarkerHeight(1), 20);
    EXPECT_FLOAT_EQ(h->getMarkerY(1), 470);
}

TEST_F(TowerPartsTest, TheScenerysParallaxGroundAndClouds) {
    TWGameBg* bg = TWGameBg::create();
    ASSERT_NE(bg, nullptr);
    m_root->addChild(bg);
    const int mh = bg->getMapHeight();
    ASSERT_EQ(mh, 800);
    bg->Reset();
    // The ground moves point for point with the tower and the maps at 0.625 of that, cut to a
    // whole number: 721 gives 450.6 and so 450, 722 gives 451.25 and so 451. The ground is hidden
    // once the map offset passes 450. At 1280 the offset is 800, one map height, and wraps to 0.
    bg->ScrollY(-721);   // -450: the ground still moves with the tower
    EXPECT_TRUE(bg->getGround().node->isVisible());
    EXPECT_FLOAT_EQ(bg->getGround().node->getPositionY(), -721);
    EXPECT_FLOAT_EQ(bg->getMap(0)->getPositionY(), -450);
    EXPECT_FLOAT_EQ(bg->getMap(1)->getPositionY(), 350);
    bg->ScrollY(-722);   // -451
    EXPECT_FALSE(bg->getGround().node->isVisible());
    bg->ScrollY(-1280);  // -800: a whole map
    EXPECT_FLOAT_EQ(bg->getMap(0)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(bg->getMap(1)->getPositionY(), 800);

    bg->Reset();
    const TWGameBg::sCloud& c = bg->getCloud(1);   // x 300 at 5 a second
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_NEAR(c.sprite->getPositionX(), 295, 0.1f);
    // With its right edge 0.01 inside the view the cloud leaves during the next frame, and it
    // comes back just outside the right border, half its width beyond 480.
    c.sprite->setPositionX(-c.width / 2 + 0.01f);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FLOAT_EQ(c.sprite->getPositionX(), 480 + c.width / 2);
}

TEST_F(TowerPartsTest, AMapOfNoHeightDoesNotScroll) {
    m_dir.write("bg/towerzunk_bg.tmx", R"({"orientation": "orthogonal", "width": 15, "height": 0,
        "tilewidth": 32, "tileheight": 32, "tilesets": [], "layers": []})");
    // The file lookups are cached, so the cache is emptied for the map just written to be found.
    eng::FileUtils::getInstance()->purgeCachedEntries();
    TWGameBg* bg = TWGameBg::create();
    ASSERT_NE(bg, nullptr);
    m_root->addChild(bg);
    EXPECT_EQ(bg->getMapHeight(), 0);
    // With no height there is nothing to wrap the scroll by, so the maps stay at 0 while the
    // ground still follows the tower. A map that is null here is passed over.
    bg->ScrollY(-300);
    for (int i = 0; i < 2; ++i)
        if (bg->getMap(i)) {
            EXPECT_FLOAT_EQ(bg->getMap(i)->getPositionY(), 0);
        }
    EXPECT_FLOAT_EQ(bg->getGround().node->getPositionY(), -300);
}

TEST_F(TowerPartsTest, TheMagnetBarShowsTheShareLeftAndNothingForAMagnetOfNoLength) {
    cTWMagnetTimeBar* bar = cTWMagnetTimeBar::create();
    m_root->addChild(bar);
    // Setting the total fills the bar by itself. The share is then remaining / total, 1 / 4 giving
    // 25, and is held at 100 when more is left than the total. A total of 0 shows an empty bar.
    bar->SetTotalTime(4);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->SetRemainTime(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
    bar->SetRemainTime(9);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->SetTotalTime(0);
    bar->SetRemainTime(0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

} // namespace

// The jumper's round in the real scene: rescue points, fever phases and super jumps over a
// series of rescues, misses with and without a shield, the one-way platforms in the physics
// world, a fall and the revive, and the round's clock around ready/go and super jumps.
#include "tests/jumper/JumperFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolRelease.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace jptest {
namespace {

TEST_F(JumperTest, TheSceneStartsARoundWithTheCharacterPlacedAndTheClockRunning) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(world()->GetState(), JPGameMain::kPlaying);
    EXPECT_TRUE(player()->GetNode()->isVisible());
    EXPECT_FALSE(platforms()->GetPlatforms().empty());
    EXPECT_EQ(effects("E_READY"), 1);
    EXPECT_EQ(effects("E_GO"), 1);
    const float before = layer()->getGameTime();
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_LT(layer()->getGameTime(), before) << "the clock runs once play has started";
    // The round's tuning: the file's values, the balance row's fever lines.
    EXPECT_EQ(gCash.GetMaxFever(0), 4);
    EXPECT_EQ(gCash.GetMaxFever(3), 16);
    EXPECT_EQ(gCash.GetFeverMag(1), 2);
}

TEST_F(JumperTest, AForcedTutorialTakesTheFirstTouchToStartTheRoundAndNoLaneMove) {
    g_Setting = cSetting();   // a first play: the how-to pages come first
    g_Setting.Load();
    g_Setting.LoadGamePlayData();
    ASSERT_NE(enter(), nullptr);
    cGameUILayer* hud = layer()->GetUILayer();
    ASSERT_TRUE(hud->isShowTutorialForce());
    EXPECT_EQ(layer()->GetGameState(), JPGameLayer::kReady);
    EXPECT_EQ(effects("E_READY"), 0);
    const float before = layer()->getGameTime();
    eng::test::stepSeconds(1, kDt);
    EXPECT_FLOAT_EQ(layer()->getGameTime(), before) << "no clock before go";
    touches()->touchBegan(0, eng::Point(400, 300));
    touches()->touchEnded(0, eng::Point(400, 300));
    EXPECT_EQ(world()->GetInputDir(), 0) << "the touch only closed the pages";
    for (int i = 0; i < 600 && layer()->GetGameState() != JPGameLayer::kPlaying; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(layer()->GetGameState(), JPGameLayer::kPlaying);
    EXPECT_EQ(effects("E_READY"), 1);
}

TEST_F(JumperTest, RescuesClimbByTheUnitRaiseThePhaseAndLaunchSuperJumps) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(rescue(), 100) << "the first rescue is worth score_start";
    EXPECT_EQ(rescue(), 120);
    EXPECT_EQ(rescue(), 140);
    EXPECT_EQ(layer()->GetScore(), 360u);
    EXPECT_EQ(world()->GetNotePhase(), 0);

    // The fourth reaches the first threshold: phase 1, jump level 1, a super jump from phase 0.
    world()->CatchCat();
    EXPECT_EQ(world()->GetNotePhase(), 1);
    EXPECT_EQ(world()->GetComboPhase(), 1);
    EXPECT_TRUE(player()->CheckBoostJumping());
    EXPECT_TRUE(layer()->IsTimerStopped()) << "the clock is held for the whole super jump";
    EXPECT_EQ(effects("JUMP_Fever_01"), 1);
    EXPECT_NE(world()->GetFeverParticle(), nullptr);
    const float held = layer()->getGameTime();
    eng::test::stepFrames(30, kDt);
    EXPECT_FLOAT_EQ(layer()->getGameTime(), held);
    const unsigned before = layer()->GetScore();
    EXPECT_EQ(world()->AddScore(false, 100, 300), 160);
    EXPECT_EQ(layer()->GetScore(), before + 160 * 2) << "phase 1 doubles";
    finishSuperJump();
    EXPECT_FALSE(layer()->IsTimerStopped());
    EXPECT_EQ(world()->GetFeverParticle(), nullptr);

    // Up to the last threshold: phases 2 and 3, then the fever ends with one more super jump.
    while (world()->GetFeverCount() < 15) rescue();
    EXPECT_EQ(world()->GetNotePhase(), 3);
    EXPECT_EQ(world()->GetComboPhase(), 3);
    world()->CatchCat();
    EXPECT_EQ(world()->GetNotePhase(), 0) << "the count reached the last threshold in phase 3";
    EXPECT_EQ(world()->GetFeverCount(), 0);
    EXPECT_TRUE(player()->CheckBoostJumping());
    EXPECT_EQ(effects("JUMP_Fever_04"), 1);
    EXPECT_EQ(world()->GetComboPhase(), 3) << "the jump level stays at its top";
    finishSuperJump();
    EXPECT_EQ(world()->GetCombo(), 16);
}

TEST_F(JumperTest, RescuePointsAreCappedAndSuperJumpCatchesGiveThePhaseBonus) {
    ASSERT_NE(enter(), nullptr);
    setBalance(R"({"balance_data": [{"gametype": 4, "score_start": 2900, "score_unit": 500,
        "fever_mag": [1, 2, 3, 4], "fever_combo": [40, 4, 4, 4], "bonus_value": [50, 300, 500, 800]}]})");
    world()->SetCash();
    EXPECT_EQ(rescue(), 2900);
    EXPECT_EQ(rescue(), 3000) << "never above 3000 before the multiplier";
    EXPECT_EQ(world()->AddScore(true, 0, 0), 800) << "in phase 0 a super-jump catch is worth bonus 3";
    EXPECT_EQ(world()->AddBonusScore(false, 0, 0), 50) << "a balloon on a bounce";
}

TEST_F(JumperTest, AShieldTakesAMissWholeAndAMissWithoutOneBreaksEverything) {
    g_Account.addItemEffectList(3);   // one shield
    ASSERT_NE(enter(), nullptr);
    ASSERT_EQ(world()->GetShieldCount(), 1);
    rescue();
    rescue();
    world()->Miss();
    EXPECT_EQ(world()->GetShieldCount(), 0);
    EXPECT_EQ(world()->GetCombo(), 2) << "the shield kept the combo";
    EXPECT_EQ(world()->GetFeverCount(), 2);
    EXPECT_EQ(effects("E_MISS"), 0);

    world()->Miss();
    EXPECT_EQ(world()->GetCombo(), 0);
    EXPECT_EQ(world()->GetFeverCount(), 0);
    EXPECT_EQ(effects("E_MISS"), 1);
    EXPECT_EQ(rescue(), 20) << "after a miss the step starts again from the unit";
}

TEST_F(JumperTest, ThePlatformHoldsTheCharacterOnlyFromAbove) {
    ASSERT_NE(enter(), nullptr);
    clearPlatforms();
    player()->Revive(1);   // at the bottom of the screen, rising
    const float b = -player()->getPositionY();
    platforms()->CreatePlatform(1, static_cast<int>(b + 150), JPGamePlatform::kCatSausage, true);
    JPGamePlatform* cat = platforms()->GetPlatforms().back();
    const unsigned score = layer()->GetScore();
    float top = 0;
    bool rose = false;
    for (int i = 0; i < 240 && cat->HaveCat(); ++i) {
        eng::test::stepFrames(1, kDt);
        top = std::max(top, player()->GetY());
        rose = rose || player()->GetY() > cat->GetY();
    }
    EXPECT_TRUE(rose) << "it passed up through the sausage";
    EXPECT_GT(top, cat->GetY() + 100);
    EXPECT_FALSE(cat->HaveCat()) << "coming down onto it rescues the cat";
    EXPECT_GT(layer()->GetScore(), score);
    EXPECT_GT(player()->GetBody()->GetLinearVelocity().y, 0) << "and bounces";
    EXPECT_EQ(world()->GetCombo(), 1);

    // The next landing on the same sausage, its cat gone, is a miss that still bounces.
    for (int i = 0; i < 240 && world()->GetCombo() != 0; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(world()->GetCombo(), 0);
    EXPECT_GT(player()->GetBody()->GetLinearVelocity().y, 0);
}

TEST_F(JumperTest, ABalloonNeverHoldsAndBurstsOnce) {
    ASSERT_NE(enter(), nullptr);
    clearPlatforms();
    player()->Revive(2);
    const float b = -player()->getPositionY();
    platforms()->CreatePlatform(2, static_cast<int>(b + 120), JPGamePlatform::kBalloon, true);
    JPGamePlatform* balloon = platforms()->GetPlatforms().back();
    const unsigned score = layer()->GetScore();
    for (int i = 0; i < 30; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_FALSE(balloon->HaveBalloon());
    EXPECT_EQ(layer()->GetScore(), score + 50);
    EXPECT_GT(player()->GetY(), balloon->GetY()) << "the character flew on through it";
    EXPECT_EQ(effects("E_BALLOON"), 1);
}

TEST_F(JumperTest, AFallIsAMissAndTheCharacterComesBackInTheLowestSausagesLane) {
    ASSERT_NE(enter(), nullptr);
    rescue();
    clearPlatforms();
    const float b = -player()->getPositionY();
    platforms()->CreatePlatform(3, static_cast<int>(b + 60), JPGamePlatform::kSausage, true);
    player()->Revive(0);   // nothing below it in lane 0
    int frames = 0;
    while (world()->GetState() != JPGameMain::kFallen && frames < 600) {
        eng::test::stepFrames(1, kDt);
        ++frames;
    }
    ASSERT_EQ(world()->GetState(), JPGameMain::kFallen);
    EXPECT_FALSE(player()->GetNode()->isVisible());
    EXPECT_EQ(world()->GetCombo(), 0) << "the fall counts as a miss";
    eng::test::stepSeconds(0.95f, kDt);
    EXPECT_EQ(world()->GetState(), JPGameMain::kFallen);
    eng::test::stepSeconds(0.1f, kDt);
    EXPECT_EQ(world()->GetState(), JPGameMain::kPlaying);
    EXPECT_TRUE(player()->GetNode()->isVisible());
    EXPECT_EQ(player()->GetXLayer(), 3) << "the lane of the sausage above the bottom";
}

TEST_F(JumperTest, HoldingASideMovesOneLaneAtATimeAndStopsAtTheEdge) {
    ASSERT_NE(enter(), nullptr);
    player()->Revive(0);
    const float laneTime = gCash.GetXSpeed();
    ASSERT_GT(laneTime, 0);
    touches()->touchBegan(0, eng::Point(400, 300));
    EXPECT_EQ(world()->GetInputDir(), 2);
    for (int lane = 1; lane <= 3; ++lane) {
        eng::test::stepSeconds(laneTime + 2 * kDt, kDt);
        EXPECT_EQ(player()->GetXLayer(), lane);
    }
    eng::test::stepSeconds(laneTime * 2, kDt);
    EXPECT_EQ(player()->GetXLayer(), 3);
    EXPECT_NEAR(player()->GetX(), 480.0f / 4 * 3.5f, 0.01f);
    EXPECT_NEAR(player()->GetBody()->GetPosition().x * 64, player()->GetX(), 0.01f) << "the body follows the node";
    touches()->touchMoved(0, eng::Point(100, 300));
    EXPECT_EQ(world()->GetInputDir(), 1) << "crossing the middle turns the hold around";
    touches()->touchEnded(0, eng::Point(100, 300));
    EXPECT_EQ(world()->GetInputDir(), 0);
}

TEST_F(JumperTest, TimeUpEndsTheRoundWithTheScoreAndContactsOff) {
    ASSERT_NE(enter(), nullptr);
    rescue();
    eng::test::stepSeconds(61, kDt);
    EXPECT_TRUE(layer()->isTimeover());
    EXPECT_EQ(world()->GetState(), JPGameMain::kTimedOut);
    EXPECT_FALSE(world()->GetContactListener()->IsEnabled());
    const unsigned score = layer()->GetScore();
    const float y = player()->GetY();
    eng::test::stepSeconds(2, kDt);
    EXPECT_EQ(layer()->GetScore(), score) << "the character falls through everything";
    EXPECT_LT(player()->GetY(), y);
    EXPECT_FALSE(layer()->ccTouchBegan(nullptr, nullptr)) << "no touches after time up";
}

TEST_F(JumperTest, BoughtTimeRenewsTheBottomRowAndResumesInTheLastPhase) {
    ASSERT_NE(enter(), nullptr);
    clearPlatforms();
    const float b = -player()->getPositionY();
    platforms()->CreatePlatform(1, static_cast<int>(b + 50), JPGamePlatform::kCatSausage, true);
    platforms()->CreatePlatform(2, static_cast<int>(b + 50), JPGamePlatform::kSausage, true);
    platforms()->CreatePlatform(0, static_cast<int>(b + 300), JPGamePlatform::kCatSausage, true);
    platforms()->GetPlatforms().front()->SaveCat();   // its cat already taken
    const int catType = platforms()->GetCatType();
    layer()->onShowTimePopup();
    JPGamePlatform* renewed = platforms()->GetPlatforms().front();
    EXPECT_TRUE(renewed->HaveCat()) << "the bottom row's cat sausage comes back with a cat";
    EXPECT_EQ(renewed->GetXLayer(), 1);
    EXPECT_EQ(renewed->GetCatColor(), catType);
    EXPECT_EQ(platforms()->GetReviveLayer(true), 1);

    layer()->onTimePurchased();
    EXPECT_EQ(world()->GetNotePhase(), 3);
    EXPECT_EQ(world()->GetFeverCount(), 30);
    EXPECT_EQ(layer()->GetGameState(), JPGameLayer::kReady);
    for (int i = 0; i < 300 && layer()->GetGameState() != JPGameLayer::kPlaying; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(layer()->GetGameState(), JPGameLayer::kPlaying);
    EXPECT_EQ(player()->GetXLayer(), 1) << "the character re-enters over the renewed cat";
}

TEST_F(JumperTest, TheBackgroundRepeatsAtThreeQuartersAndFadesOverTenMapHeights) {
    ASSERT_NE(enter(), nullptr);
    JPGameBg* bg = world()->GetBg();
    const int h = bg->GetMapHeight();
    ASSERT_GT(h, 0);
    struct Case {
        int offset, layer2, layer3;
    } cases[] = {{0, 255, 0}, {-5 * h, 127, 0}, {-10 * h, 0, 255}, {-20 * h, 0, 255}};
    for (const Case& c : cases) {
        bg->ScrollY(c.offset);
        for (int m = 0; m < 2; ++m) {
            eng::TMXLayer* two = bg->GetMap(m)->layerNamed("Tile Layer 2");
            eng::TMXLayer* three = bg->GetMap(m)->layerNamed("Tile Layer 3");
            EXPECT_EQ(two->tileAt(eng::Point(0, 0))->getOpacity(), c.layer2) << c.offset;
            EXPECT_EQ(three->tileAt(eng::Point(1, 2))->getOpacity(), c.layer3) << c.offset;
            EXPECT_EQ(bg->GetMap(m)->layerNamed("Tile Layer 1")->tileAt(eng::Point(0, 0))->getOpacity(), 255);
        }
    }
    bg->ScrollY(-h);
    const int k = 6 * h / 8;
    EXPECT_EQ(bg->GetMap(0)->getPositionY(), -k);
    EXPECT_EQ(bg->GetMap(1)->getPositionY(), h - k) << "the two maps always touch";
    int a = -1, b = -1;
    JPGameBg::FadeFor(-1000, 0, &a, &b);
    EXPECT_EQ(a, 255) << "a map of no height neither fades nor divides";
    EXPECT_EQ(b, 0);
}

TEST_F(JumperTest, TheTrailPoolMakesASystemWhenNoneIsIdle) {
    JPParticlePool pool;
    eng::ParticleSystemQuad* first = pool.pop(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(pool.pop(0), first) << "a second one while the first is out";
    pool.push(first);
    EXPECT_EQ(pool.pop(0), first);
    pool.destroy();
}

// Stands in for the lobby: its music starts when it enters.
class MusicScene : public eng::Scene {
public:
    static MusicScene* create() {
        auto* s = new MusicScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        eng::SimpleAudioEngine::getInstance()->playBackgroundMusic("sound/B_MAIN_NORMAL.ogg", true);
    }
};

// The engine releases a replaced scene a frame after the next one has entered: the round's music
// stops when the round leaves, not when its scene goes, so the lobby's music plays on.
TEST_F(JumperTest, LeavingTheRoundStopsItsMusicAndLeavesTheLobbysPlaying) {
    g_Setting.SetBgm(true);
    ASSERT_NE(enter(), nullptr);
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic("sound/BGM_Memory.ogg", true);
    eng::safeRelease(m_scene);   // the director's references are the last ones
    eng::Director::getInstance()->replaceScene(MusicScene::create());
    eng::test::stepFrames(3, kDt);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the round's scene went and stopped the lobby's music";
}

// The round's platforms and score fonts made ahead are handed over at its exit and freed a few a
// frame once the lobby's entry frames have passed, not with the scene in the frame after the
// lobby shows; their bodies go while the world is still there, so one freed after the scene is safe.
TEST_F(JumperTest, LeavingTheRoundFreesItsPooledPlatformsAndFontsAfterTheLobbysEntry) {
    ASSERT_NE(enter(), nullptr);
    eng::test::stepFrames(3, kDt);
    world()->StartGame();
    eng::test::stepFrames(30, kDt);
    const size_t cached = platforms()->GetCacheSize();
    ASSERT_GT(cached, 0u);
    const size_t before = cPoolRelease::waiting();
    eng::safeRelease(m_scene);
    eng::Director::getInstance()->replaceScene(MusicScene::create());
    eng::test::stepFrames(1, kDt);   // the exit
    const size_t handed = cPoolRelease::waiting() - before;
    EXPECT_GT(handed, cached);       // the fonts too
    eng::test::stepFrames(static_cast<int>(cPoolRelease::kLobbyEntryFrames) - 1, kDt);   // the scene freed, its world with it
    EXPECT_EQ(cPoolRelease::waiting(), before + handed) << "items went in the lobby's entry frames";
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(cPoolRelease::waiting(), before + handed - std::min(handed, cPoolRelease::kItemsPerFrame));
    eng::test::stepFrames(static_cast<int>(handed / cPoolRelease::kItemsPerFrame) + 1, kDt);
    EXPECT_EQ(cPoolRelease::waiting(), before);
}

} // namespace
} // namespace jptest

namespace jptest {
namespace {

// The platform and pop-up pools fill behind ready and go, not in the entry frame, and are full
// once play starts, however short the wait was. The entry's platforms have only what they show
// (sausage, the laid-out colour's cat, balloon); their rescue and burst pictures and the other
// colours' cats, the upper background copy and the round's sounds come in the frames after.
TEST_F(JumperTest, ThePoolsFillBehindTheReadyScreenAndAreFullWhenPlayStarts) {
    m_scene = JPGameScene::create();
    ASSERT_NE(m_scene, nullptr);
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, kDt);
    const int entryPlatforms = platforms()->GetPlatformsMade();
    EXPECT_LT(entryPlatforms, JPGamePlatformMgr::kMadeAhead) << "the entry frame filled the platform pool";
    EXPECT_LT(platforms()->GetFontsMade(), JPGamePlatformMgr::kMadeAhead) << "the entry frame filled the pop-up pool";
    EXPECT_EQ(platforms()->GetPlatformsNotComplete(), entryPlatforms) << "the entry built unseen pictures";
    ASSERT_FALSE(platforms()->GetPlatforms().empty());
    for (const JPGamePlatform* p : platforms()->GetPlatforms())
        EXPECT_TRUE(p->HasCatPictures(platforms()->GetCatType())) << "a placed platform lacks its cat";
    EXPECT_EQ(world()->GetBg()->GetMap(1), nullptr) << "the upper map was built in the entry";
    EXPECT_NE(world()->GetBg()->GetMap(0), nullptr);
    EXPECT_FALSE(layer()->AreSoundsMade()) << "the entry frame looked the sounds up";
    eng::test::stepFrames(2, kDt);
    EXPECT_GT(platforms()->GetPlatformsMade(), entryPlatforms) << "the frames after entry make platforms";
    EXPECT_NE(world()->GetBg()->GetMap(1), nullptr);
    EXPECT_TRUE(layer()->AreSoundsMade());
    world()->StartGame();   // go before the pools could fill a frame at a time
    EXPECT_GE(platforms()->GetPlatformsMade(), JPGamePlatformMgr::kMadeAhead);
    EXPECT_GE(platforms()->GetFontsMade(), JPGamePlatformMgr::kMadeAhead);
    EXPECT_EQ(platforms()->GetPlatformsNotComplete(), 0) << "play started with platforms still to complete";
}

// A platform that never had the frames behind the ready screen (made while climbing from a dry
// pool) builds its rescue and burst pictures when they are needed, in the place of its item.
TEST_F(JumperTest, APlatformMadeWhileClimbingStillShowsItsRescueAndBurst) {
    ASSERT_NE(enter(), nullptr);
    JPGamePlatform* p = JPGamePlatform::create(0);
    ASSERT_NE(p, nullptr);
    p->retain();
    world()->addChild(p);
    EXPECT_FALSE(p->HasEveryPicture());
    p->Create(1, 300, JPGamePlatform::kCatSausage, 1);   // a colour it was not made with
    ASSERT_TRUE(p->HasCatPictures(1));
    const eng::Point catAt = p->GetCat()->getPosition();
    p->SaveCat();
    ASSERT_TRUE(eng::test::askHostAim());
    eng::Node* saved = p->getChildByName("jp_cat_saved");
    ASSERT_NE(saved, nullptr) << "the rescued cat is not shown";
    EXPECT_EQ(saved->getPosition().x, catAt.x);
    EXPECT_EQ(saved->getPosition().y, catAt.y);
    EXPECT_EQ(p->GetCat()->getParent(), nullptr);
    p->Create(2, 400, JPGamePlatform::kBalloon, 1);
    p->GetBalloon();
    EXPECT_FALSE(p->HaveBalloon());
    p->Destroy();
    p->removeFromParentAndCleanup(true);
    p->DropBody();
    p->release();
}

// The character, the lane buttons and the platforms are named for a scripted player only when the
// host asks, never by the round's frames.
TEST_F(JumperTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"jp_player", "jp_left", "jp_left_on", "jp_right", "jp_right_on", "jp_ready",
                                            "jp_go", "jp_platform", "jp_sausage", "jp_balloon", "jp_cat", "jp_cat_saved"}));
    EXPECT_EQ(player()->GetNode()->getName(), "jp_player");
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_EQ(eng::test::namedNodes(scene, {"jp_platform"}), static_cast<int>(platforms()->GetPlatforms().size()));
}

} // namespace
} // namespace jptest

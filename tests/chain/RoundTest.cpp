// The shell and whole rounds: the scene's refusal of a script that cannot carry a round, the
// play field and sounds as the shell sets them up, the ready/go display and its frame tick, the
// round's end, and a seeded round played by a scripted player that replays its score.
#include "tests/chain/ChainFixture.h"
#include "tests/support/HostAimProbe.h"

#include "engine/touch/Touch.h"

#include <algorithm>
#include <vector>

namespace chaintest {
namespace {

class ChainRound : public ChainTest {
protected:
    // A player who shoots every 0.3 s at the first shown bubble of the bullet's colour,
    // through the shell's touch routing, until the round is over.
    static void play(ZMGameLayer* layer, int maxFrames = 6000) {
        ZMGameMain* main = layer->getMain();
        const eng::Point offset = g_GameUILayer->getMainLayer()->getPosition();
        eng::Touch touch(0, eng::Point());
        for (int frame = 0; frame < maxFrames && !main->isOver(); ++frame) {
            eng::test::stepFrames(1, kDt);
            declineOffers();
            if (frame % 18 != 0 || !main->canShootBullet() || !main->getBullet()) continue;
            const ZMBubble* target = nullptr;
            for (const ZMBubble* b : main->getLine())
                if (b->isShow() && b->getType() == main->getBullet()->getType()) {
                    target = b;
                    break;
                }
            if (!target) continue;
            touch.setTouchInfo(0, target->getPosition() + offset);
            if (layer->ccTouchBegan(&touch, nullptr)) layer->ccTouchEnded(&touch, nullptr);
        }
    }
};

TEST_F(ChainRound, AScriptThatCannotCarryARoundMakesNoScene) {
    const std::string shortPath = "{\"map\":[{\"pos\":[{\"motion\":[0,154]},{\"motion\":[1000,154]}]},"
                                  "{\"pos\":[{\"motion\":[0,154]}]}],"
                                  "\"bubble\":[{\"level\":0,\"pattern\":[1]},{\"level\":1,\"pattern\":[1]},"
                                  "{\"level\":2,\"pattern\":[1]},{\"level\":3,\"pattern\":[1]}]}";
    const std::string noLevel3 = "{\"map\":[{\"pos\":[{\"motion\":[0,154]},{\"motion\":[1000,154]}]}],"
                                 "\"bubble\":[{\"level\":0,\"pattern\":[1]},{\"level\":1,\"pattern\":[1]},"
                                 "{\"level\":2,\"pattern\":[1]},{\"level\":4,\"pattern\":[1]}]}";
    for (const std::string& script : {shortPath, noLevel3, std::string("{"), std::string("[]")}) {
        useScript(script);
        EXPECT_EQ(ZMGameScene::create(), nullptr) << script;
        EXPECT_EQ(cMainmenuLayer::createGameScene(ZMGameMain::kGameType), nullptr) << script;
    }
    useScript(straightScript());
    eng::Scene* scene = cMainmenuLayer::createGameScene(ZMGameMain::kGameType);
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->getClassName(), "ZMGameScene");
}

TEST_F(ChainRound, TheShellLaysOutTheFieldAndItsSounds) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getHud(), g_GameUILayer);
    const std::vector<eng::Node*>& field = g_GameUILayer->getMainLayer()->getChildren();
    ASSERT_GE(field.size(), 4u);
    // Background, path, character, game main, in that order: the character finds the main.
    const size_t first = field.size() - 4;
    EXPECT_EQ(field[first], layer->getBackground());
    EXPECT_EQ(field[first + 1], layer->getMap());
    EXPECT_EQ(field[first + 2], layer->getPlayer());
    EXPECT_EQ(field[first + 3], layer->getMain());
    EXPECT_FLOAT_EQ(layer->getBackground()->getPositionY(), -50);
    EXPECT_EQ(layer->getPlayer()->getMain(), layer->getMain());
    EXPECT_EQ(layer->getMain()->getFinishDistance(), layer->getMap()->getFinishDistance());
    for (int colour = 1; colour <= 4; ++colour) {
        EXPECT_EQ(layer->getMain()->getPaintEffect(colour)->getPosition(), eng::Point(-100, -100));
        EXPECT_FALSE(layer->getMain()->getPaintEffect(colour)->isVisible());
    }
    for (int i = 0; i < ZMGameMain::kObstacles; ++i) EXPECT_EQ(layer->getMain()->getObstacle(i)->getZOrder(), 2);

    EXPECT_EQ(cSound::effectFiles().size(), 20u);
    EXPECT_NE(cSound::effectFiles()[9].find("E_CANNON"), std::string::npos);
    EXPECT_FLOAT_EQ(eng::SimpleAudioEngine::getInstance()->getEffectsVolume(), 0.99f);
    EXPECT_FLOAT_EQ(eng::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.99f);
    for (int index : {-1, 20, 99}) layer->PlaySFX(index, 1);
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect).empty());
    layer->PlaySFX(19, 1);
    EXPECT_EQ(effectCount("E_LAST_COUNT"), 1);
}

TEST_F(ChainRound, TheTickStartsAtReadyTouchesAtGoAndTheEndStopsIt) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMGameMain* main = layer->getMain();
    const eng::SEL_SCHEDULE tick = static_cast<eng::SEL_SCHEDULE>(&ZMGameLayer::FrameMove);
    for (int i = 0; i < 600 && !layer->isScheduled(tick); ++i) {
        eng::test::stepFrames(1, kDt);
        declineOffers();
    }
    ASSERT_TRUE(layer->isScheduled(tick));
    EXPECT_FALSE(main->isRunning());
    EXPECT_FALSE(layer->isTouchOn());
    EXPECT_EQ(effectCount("E_READY"), 1);
    eng::test::stepFrames(60, kDt);
    EXPECT_FALSE(main->getLine().empty());   // the line rolls in under the signs
    EXPECT_FLOAT_EQ(main->getGameTime(), 60);
    ASSERT_TRUE(toPlay(main));
    EXPECT_TRUE(layer->isTouchOn());
    EXPECT_EQ(effectCount("E_GO"), 1);

    for (int i = 0; i < 4000 && !main->isOver(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_TRUE(main->isOver());
    EXPECT_FALSE(layer->isScheduled(tick));
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 12);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), static_cast<unsigned>(main->getScore()));
}

TEST_F(ChainRound, ASeededRoundReplaysItsScore) {
    int scores[2] = {0, 0};
    for (int& score : scores) {
        ZMGameLayer* layer = enter();
        ASSERT_NE(layer, nullptr);
        play(layer);
        ASSERT_TRUE(layer->getMain()->isOver());
        score = layer->getMain()->getScore();
        releaseRequests();
        restartRound();
    }
    EXPECT_GT(scores[0], 0);
    EXPECT_EQ(scores[0], scores[1]);
}


// The bubbles worth a shot are named for a scripted player only when the host asks, never by
// the round's frames.
TEST_F(ChainRound, FramesOfPlayNameNoBubbleForTheHostUntilItAsksOnce) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMGameMain* main = layer->getMain();
    ASSERT_TRUE(toPlay(main));
    eng::HostAim::resetCalls();
    eng::test::stepFrames(120, kDt);
    ASSERT_FALSE(main->getLine().empty());
    EXPECT_EQ(eng::test::namedNodes(m_zm, {"zm_target", "zm_bubble", "zm_pivot"}), 0) << "a frame named the line";
    EXPECT_EQ(eng::HostAim::calls("ZMGameScene"), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(eng::HostAim::calls("ZMGameScene"), 1);
    EXPECT_EQ(eng::test::namedNodes(m_zm, {"zm_target", "zm_bubble"}), static_cast<int>(main->getLine().size()));
    EXPECT_EQ(eng::test::namedNodes(m_zm, {"zm_pivot"}), 1);
}

// A bubble that bursts between two asks plays its burst where it stood, off the line: the next
// ask names it a plain bubble, so the player's next shot goes to the line, not to a burst.
TEST_F(ChainRound, ABubbleBurstSinceTheLastAskIsNoLongerATarget) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMGameMain* main = layer->getMain();
    ASSERT_TRUE(toPlay(main));
    for (int i = 0; i < 600 && (main->getFastForward() || !main->getBullet()); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_FALSE(main->getFastForward());
    ASSERT_NE(main->getBullet(), nullptr);
    ASSERT_TRUE(eng::test::askHostAim());
    const std::vector<eng::Node*> targets = eng::test::nodesNamed(m_zm, "zm_target");
    ASSERT_FALSE(targets.empty());
    main->explodeType(main->getBullet()->getType());
    eng::test::stepFrames(2, kDt);
    const std::vector<ZMBubble*>& line = main->getLine();
    for (eng::Node* t : targets) {
        ASSERT_EQ(std::count(line.begin(), line.end(), t), 0) << "the burst took it off the line";
        ASSERT_EQ(t->getParent(), main) << "it still plays its burst";
    }
    ASSERT_TRUE(eng::test::askHostAim());
    for (eng::Node* t : targets) EXPECT_EQ(t->getName(), "zm_bubble");
    const ZMBubble* bullet = main->getBullet();
    for (eng::Node* t : eng::test::nodesNamed(m_zm, "zm_target")) {
        const ZMBubble* b = dynamic_cast<ZMBubble*>(t);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::count(line.begin(), line.end(), b), 1) << "only the line's bubbles are targets";
        EXPECT_TRUE(b->isShow());
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(b->getType(), bullet->getType());
    }
}

} // namespace
} // namespace chaintest

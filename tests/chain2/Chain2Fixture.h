#pragma once
// Shared set-up of the second chain shooter's tests: the round shell's clean engine, balance row
// 31, a small data file in the game-data archive (a straight path along y = 400 for every path
// index), a game played before (no forced tutorial), a pinned seed, and the real scene entered as
// the lobby's game switch makes it. Chains are laid by hand on the real layer, whose frame the
// tests then step themselves (the engine's update taken off), so every link and distance is where
// the test says.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/chain2/ZM2GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"

#include <string>
#include <vector>

namespace zm2test {

inline std::string dataFile(const std::string& extra = "") {
    std::string maps;
    for (int i = 0; i < 4; ++i)
        maps += std::string(i ? "," : "") + "{\"index\":" + std::to_string(i) +
                ",\"pos\":[{\"motion\":[0,400]},{\"motion\":[2000,400]}],\"character\":[240,100],"
                "\"obstacle\":[{\"position\":[100,200],\"rotate\":0},{\"position\":[200,200],\"rotate\":45}],"
                "\"obstacle_group\":[{\"fever\":1,\"member\":[0]},{\"fever\":1,\"member\":[1]}]}";
    return "{\"map\":[" + maps +
           "],\"bubble\":[{\"level\":0,\"pattern\":[1,1,2,2,3,3]},{\"level\":1,\"pattern\":[1,2,3,4]},"
           "{\"level\":2,\"pattern\":[2,2,4,4]},{\"level\":3,\"pattern\":[3,3,4,4]}],"
           "\"no_item\":[30,36,42,48],\"use_item\":[20,24,28,32],\"bullet_speed\":600,\"explode_min\":3,\"build_delay\":2" +
           extra + "}";
}

// Unit 100 growing by 100; fever after 3 acts, x1 x2 x3 x4; bind bonus 500.
inline const char* kBalance = R"({"balance_data": [{"gametype": 31, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1],
    "bonus_value": [500]}]})";

class ZM2Test : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(ZM2GameLayer::kGameType);
        knowsTheGame(ZM2GameLayer::kGameType);
        setBalance(kBalance);
        eng::test::openArchive({{"gamedata/zumazunk2.json", dataFile()}});
        eng::Random::pinSeed(31);
        cSound::resetForTest();
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene and steps the engine until the round plays (after ready and go).
    ZM2GameLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = ZM2GameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 600 && !game()->isPlaying(); ++i) {
            step();
            if (g_GameUILayer)
                if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                    if (!offer->GetClose()) offer->onDecline(nullptr, 0);
        }
        return game();
    }
    // A playing round whose chain and bullet went back to the pool, the engine's frame off and no
    // refill: the test lays its own chain and steps the layer's frame itself.
    ZM2GameLayer* bare() {
        ZM2GameLayer* g = enter();
        g->unscheduleUpdate();
        g->pushBubbleToMgr();
        g->setBuildDelay(1 << 30);
        g->newbieRules().clear();
        return g;
    }
    ZM2GameLayer* game() const { return m_scene->getGameLayer(); }
    static void step(int frames = 1) { eng::test::stepFrames(frames, gameuitest::kDt); }

    // A part of the types from the rear distance on, 42 apart, appended ahead of the chain; bound to
    // the bubble before it unless it starts a new part (a gap).
    static std::vector<ZM2Bubble*> lay(ZM2GameLayer* g, const std::vector<int>& types, float rear, bool joinPrevious = false) {
        std::vector<ZM2Bubble*> out;
        for (size_t i = 0; i < types.size(); ++i) {
            ZM2Bubble* b = g->getNewBubble(types[i]);
            ZM2Bubble* back = g->getChain().empty() ? nullptr : g->getChain().back();
            if (back) {
                if (i > 0 || joinPrevious) ZM2GameLayer::bindBubble(back, b);
                else ZM2GameLayer::bindBubbleUnbind(back, b);
            }
            g->chain().push_back(b);
            if (b->isSpecialBubble()) g->specials().push_back(b);
            b->setDistance(rear + 42.0f * static_cast<float>(i));
            g->placeOnPath(b);
            out.push_back(b);
        }
        return out;
    }
    // A bubble of the type in flight at the point (already aimed, so it is "shooting").
    static ZM2Bubble* flying(ZM2GameLayer* g, int type, const eng::Point& at) {
        ZM2Bubble* b = g->getNewBubble(type);
        b->setPosition(at);
        g->setBullet(b);
        g->setBulletDirection(eng::Point(0, 1));
        return b;
    }
    // The playing steps of one frame without the clock, the bullet's flight or the refill.
    static void chainFrame(ZM2GameLayer* g) {
        g->frameFastForward();
        g->frameBubble(0);
        g->checkCollision();
        g->checkExplode();
        g->checkBind();
        g->frameDetonate();
    }
    static std::vector<int> typesOf(const ZM2GameLayer* g) {
        std::vector<int> out;
        for (const ZM2Bubble* b : g->getChain()) out.push_back(b->getType());
        return out;
    }
    static int effects(const std::string& name) {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect))
            if (e.path.find("/" + name + ".") != std::string::npos) ++n;
        return n;
    }
    static void clearSounds() { eng::SimpleAudioEngine::getInstance()->clearEvents(); }

    ZM2GameScene* m_scene = nullptr;
};

} // namespace zm2test

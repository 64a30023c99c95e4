#pragma once
// The path-chain shooter's tests: the round shell's fixture (clean engine, packaged scene
// files, fresh settings and account), the game's script served from a test archive (the real
// one unless a test gives its own), a pinned random seam, and helpers that lay lines by hand
// on the real game main, so every link and push is where the test says.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "games/chain/ZMBubble.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain/ZMGameMain.h"
#include "games/chain/ZMGameScene.h"
#include "games/chain/ZMMap.h"
#include "games/chain/ZMObstacle.h"
#include "games/chain/ZMPlayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"

#include <string>
#include <vector>

namespace chaintest {

using gameuitest::kDt;

using eng::test::readSource;

// The timeline a scene file's root runs (or ran last).
inline std::string sequenceOf(eng::Node* root) {
    eng::CCBAnimationManager* m = root ? eng::CCBAnimationManager::fromNode(root) : nullptr;
    return m ? m->getRunningSequenceName() : "";
}

// A script with a straight path from (0, 100) to (1000, 100) as the board sees it (the file's
// points lie 54 higher) and one pattern per level.
inline std::string straightScript(const std::string& extra = "") {
    return std::string("{\"no_item\":{\"normal_speed\":30,\"fever_speed\":36,\"super_speed\":42,\"hyper_speed\":48},"
                       "\"use_item\":{\"normal_speed\":22,\"fever_speed\":27,\"super_speed\":32,\"hyper_speed\":36},"
                       "\"map\":[{\"pos\":[{\"motion\":[0,154]},{\"motion\":[1000,154]}]}],"
                       "\"bubble\":[{\"level\":0,\"pattern\":[1,2,3]},{\"level\":1,\"pattern\":[2,3,4]},"
                       "{\"level\":2,\"pattern\":[3,4,1]},{\"level\":3,\"pattern\":[4,1,2]}]") +
           extra + "}";
}

class ChainTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(ZMGameMain::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(ZMGameMain::kGameType);
        cSound::resetForTest();
        eng::Random::srand48(7);
        eng::Random::srand(7);
        useScript(readSource("data/gamedata/common/zumazunk.json"));
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
    }
    // The game data holds this text as the script.
    static void useScript(const std::string& text) { eng::test::openArchive({{"gamedata/zumazunk.json", text}}); }

    // A fresh round for the next case of a table, from a fresh storage too: the settings a
    // round stores would change the next one's start.
    void restartRound() {
        TearDown();
        std::system(("rm -rf '" + m_dir.path() + "store'").c_str());
        SetUp();
    }
    // Enters the round's scene: HUD, field and game main built, no frame of play run yet.
    ZMGameLayer* enter() {
        holdRequests();
        m_zm = ZMGameScene::create();
        if (!m_zm) return nullptr;
        eng::Director::getInstance()->runWithScene(m_zm);
        eng::test::stepFrames(1, kDt);
        return m_zm->getGameLayer();
    }
    // The game main of an entered round with its line handed back: the test lays its own.
    ZMGameMain* bareMain() {
        ZMGameLayer* layer = enter();
        if (!layer || !layer->getMain()) return nullptr;
        cPoolFill::finish(layer->getMain());   // the pools full, as at the round's start
        layer->getMain()->pushBubbleToMgr();
        return layer->getMain();
    }
    // Steps the engine until "go" has let the round run (offers declined).
    static bool toPlay(ZMGameMain* main) {
        for (int i = 0; i < 600 && !main->isRunning(); ++i) {
            eng::test::stepFrames(1, kDt);
            declineOffers();
        }
        return main->isRunning();
    }
    static void declineOffers() {
        if (!g_GameUILayer) return;
        if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
            if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }

    // Appends a bubble at the line's back (the head side), bound to the bubble before it or
    // across a gap.
    static ZMBubble* add(ZMGameMain* main, int type, float distance, bool bound = true) {
        ZMBubble* b = main->getNewBubble(type);
        ZMBubble* back = main->getLine().empty() ? nullptr : main->getLine().back();
        if (back) {
            if (bound) ZMGameMain::bindBubble(back, b);
            else ZMGameMain::bindBubbleUnbind(back, b);
            main->insertAfter(back, b);
        } else {
            main->insertFront(b);
        }
        b->setDistance(distance);
        b->setActive(true);
        main->placeOnPath(b);
        return b;
    }
    // A bound group of the types, front to back, 42 apart from the front's distance.
    static std::vector<ZMBubble*> lay(ZMGameMain* main, const std::vector<int>& types, float front, bool bindFirst = true) {
        std::vector<ZMBubble*> out;
        for (size_t i = 0; i < types.size(); ++i)
            out.push_back(add(main, types[i], front + 42.0f * static_cast<float>(i), i > 0 || bindFirst));
        return out;
    }
    static std::vector<int> typesOf(const ZMGameMain* main) {
        std::vector<int> out;
        for (const ZMBubble* b : main->getLine()) out.push_back(b->getType());
        return out;
    }
    // A held bullet of the type, as the character holds it.
    static ZMBubble* hold(ZMGameMain* main, int type) {
        main->setPendingColour(type);
        main->readyBullet();
        return main->getBullet();
    }
    // A bullet of the type in flight at `from` toward `to`.
    static ZMBubble* shootFrom(ZMGameMain* main, int type, const eng::Point& from, const eng::Point& to) {
        ZMBubble* bullet = hold(main, type);
        eng::Point dir;
        (to - from).normalize(&dir);
        main->shootBullet(dir);
        bullet->setPosition(from);
        return bullet;
    }
    int effectCount(const char* name) const {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect))
            if (e.path.find(std::string("/") + name + ".ogg") != std::string::npos) ++n;
        return n;
    }

    ZMGameScene* m_zm = nullptr;
};

} // namespace chaintest

#pragma once
// The whack-a-mole tests: the round shell's fixture (clean engine, packaged scene files, fresh
// settings and account), the real balance row of the game, and a round that is driven frame by
// frame by the test once play has begun, so every mole rises where and when the test says.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cBalanceTable.h"
#include "games/whackamole/cMOPBigSlot.h"
#include "games/whackamole/cMOPLayer.h"
#include "games/whackamole/cMOPScene.h"
#include "games/whackamole/cMOPSlot.h"
#include "games/whackamole/cMOPUILayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <fstream>
#include <iterator>
#include <string>

namespace moletest {

inline std::string readSource(const std::string& path) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void loadBalance(const std::string& text) {
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The timeline a node's scene file runs (or ran last).
inline std::string sequenceOf(eng::Node* root) {
    eng::CCBAnimationManager* m = root ? eng::CCBAnimationManager::fromNode(root) : nullptr;
    return m ? m->getRunningSequenceName() : "";
}

inline void tap(eng::Point p) { eng::Director::getInstance()->getTouchDispatcher()->tap(p); }
// A touch on the mole of hole i.
inline void tapHole(int i) { tap(cMOPLayer::holePosition(i) + eng::Point(0, 15)); }

class MoleTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        loadBalance(readSource("data/gamedata/common/balance_table.json"));
        ASSERT_NE(g_BalanceTable.getData(cMOPLayer::kGameType), nullptr);
        cMainmenuLayer::setGameType(cMOPLayer::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(cMOPLayer::kGameType);
        cSound::resetForTest();
        eng::Random::srand48(7);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        loadBalance("{}");
    }
    void restart() {
        TearDown();
        SetUp();
    }

    // Enters the round's scene; the round stands at its ready display.
    cMOPLayer* enter() {
        holdRequests();
        m_moleScene = cMOPScene::create();
        if (!m_moleScene) return nullptr;
        eng::Director::getInstance()->runWithScene(m_moleScene);
        eng::test::stepFrames(1, gameuitest::kDt);
        return m_moleScene->getGameLayer();
    }
    // Steps until play has begun (the ready and go displays take 1.4 s). With quietHoles no hole
    // rolls in play until the test lets it: the holes the go display armed are held back.
    static void toPlay(cMOPLayer* game, bool quietHoles = true) {
        for (int i = 0; i < 300 && !game->IsGameState(MOP_STATE_PLAY); ++i) {
            eng::test::stepFrames(1, gameuitest::kDt);
            declineOffers();
            if (quietHoles && game->IsGameState(MOP_STATE_GO)) quiet(game);
        }
        ASSERT_TRUE(game->IsGameState(MOP_STATE_PLAY));
    }
    // Play under the test's hand: the round's own frame stops, and no empty hole rolls until the
    // test lets it.
    static void takeOver(cMOPLayer* game) {
        game->unschedule(static_cast<eng::SEL_SCHEDULE>(&cMOPLayer::Update));
        quiet(game);
    }
    static void quiet(cMOPLayer* game) {
        for (int i = 0; i < cMOPLayer::kHoles; ++i)
            if (!game->getHole(i)->GetIsShow()) game->getHole(i)->SetCheckTime(-1000);
    }
    // The round-start offer of a super item comes every few rounds: these players decline it.
    static void declineOffers() {
        if (!g_GameUILayer) return;
        if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
            if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    // A frame of the round (the engine's frame runs too, for the actions and timelines); the
    // holes the test freed stay quiet.
    static void frame(cMOPLayer* game, float dt = gameuitest::kDt) {
        quiet(game);
        game->Update(dt);
        eng::test::stepFrames(1, dt);
    }
    cMOPScene* m_moleScene = nullptr;
};

} // namespace moletest

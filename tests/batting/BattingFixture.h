#pragma once
// The batting game's tests: the round shell's fixture (clean engine, packaged scene files, fresh
// settings and account), the real balance row of game type 27, pitch files in the game-data
// archive (the shipped ones unless a test brings its own), and a round the test drives frame by
// frame once play has begun.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/batting/BAH2Ball.h"
#include "games/batting/BAH2Cat.h"
#include "games/batting/BAH2Layer.h"
#include "games/batting/BAH2NoteMaker.h"
#include "games/batting/BAH2Police.h"
#include "games/batting/BAH2Scene.h"
#include "games/batting/BAH2UILayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace battingtest {

using eng::test::readSource;
constexpr float kDt = gameuitest::kDt;

// The timeline a node's scene file runs (or ran last).
inline std::string sequenceOf(eng::Node* root) {
    eng::CCBAnimationManager* m = root ? eng::CCBAnimationManager::fromNode(root) : nullptr;
    return m ? m->getRunningSequenceName() : "";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
// A swing: a touch anywhere on the screen.
inline void swing() { touches()->tap(eng::Point(240, 400)); }

// A straight pitch down the middle: from the centre pitcher to below the screen.
inline sBAH2NOTE straightPitch(float time = 1.0f, int special = 0) {
    sBAH2NOTE n;
    n.time = time;
    n.special = special;
    n.points = {eng::Point(240, 490), eng::Point(240, 130), eng::Point(240, -40)};
    return n;
}

class BattingTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        const std::string balance = readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
        ASSERT_NE(g_BalanceTable.getData(BAH2Layer::kGameType), nullptr);
        cMainmenuLayer::setGameType(BAH2Layer::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(BAH2Layer::kGameType);
        cSound::resetForTest();
        eng::Random::pinSeed(27);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        eng::test::openArchive({{"gamedata/none.json", "{}"}});
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    static std::string shippedPatterns() { return readSource("data/gamedata/common/bah2_pattern.json"); }
    static std::string shippedGroups() { return readSource("data/gamedata/common/bah2_pattern_group.json"); }

    // Enters the round's scene with the pitch files in the archive; the round stands before its
    // ready display.
    BAH2Layer* enter(const std::string& patterns = shippedPatterns(), const std::string& groups = shippedGroups()) {
        eng::test::openArchive({{"gamedata/s_caresystem.json", "{}"},
                                {BAH2NoteMaker::kPatternFile, patterns},
                                {BAH2NoteMaker::kGroupFile, groups}});
        holdRequests();
        m_scene = BAH2Scene::create();
        if (!m_scene) return nullptr;
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, kDt);
        return m_scene->getGameLayer();
    }
    static void declineOffers() {
        if (!g_GameUILayer) return;
        if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
            if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    // Steps until play has begun (the ready and go displays take 1.4 s).
    static void toPlay(BAH2Layer* game) {
        for (int i = 0; i < 300 && game->getGameState() != BAH2_STATE_PLAY; ++i) {
            eng::test::stepFrames(1, kDt);
            declineOffers();
        }
        ASSERT_EQ(game->getGameState(), BAH2_STATE_PLAY);
    }
    // Play under the test's hand: the round's own frame stops; frame() steps it.
    static void takeOver(BAH2Layer* game) { game->unschedule(static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::Update)); }
    static void frame(BAH2Layer* game, float dt = kDt) {
        game->Update(dt);
        eng::test::stepFrames(1, dt);
    }
    static void frames(BAH2Layer* game, int n) {
        for (int i = 0; i < n; ++i) frame(game);
    }
    // One frame that throws the round's first pitch, which is taken away again: the test's own
    // balls are then the only ones until the next throw, a flight time and more later.
    static void clearThrows(BAH2Layer* game) {
        frame(game);
        while (!game->getBalls().empty()) game->removeBall(game->getBalls().front());
    }
    // A ball of this pitch held still at a height on the ring's line (its flight stopped).
    static BAH2Ball* ballAt(BAH2Layer* game, float y, const sBAH2NOTE& note = straightPitch()) {
        BAH2Ball* ball = game->createBall(note);
        ball->stopAllActions();
        ball->setPosition(eng::Point(BAH2_CAT_POS_X, y));
        return ball;
    }

    BAH2Scene* m_scene = nullptr;
};

} // namespace battingtest

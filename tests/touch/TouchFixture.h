#pragma once
// The touch game's tests: the round shell's fixture (clean engine, packaged scene files, fresh
// settings and account), the real balance row of the game, and a round whose waves come from
// small tables the test sets, so every bubble flies where the test expects it.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/touch/cmBubble.h"
#include "games/touch/cmBubbleManager.h"
#include "games/touch/cmGameLayer.h"
#include "games/touch/cmGameScene.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace touchtest {

using Pattern = cmBubbleManager::PatternInfo;
using Levels = std::map<int, std::map<int, std::vector<int>>>;

// A pattern whose bubbles all stand still at one point once their delay is over.
inline Pattern still(eng::Point at, int count, int stones = 0, int stoneidx = 0, float gap = 0.1f,
                     float playtime = 30) {
    Pattern p;
    p.path = {at, at};
    p.pointCount = 2;
    p.totalnum = count;
    p.stone = stones;
    p.stoneidx = stoneidx;
    p.gap = gap;
    p.actiontime = 40;
    p.playtime = playtime;
    return p;
}

class TouchGameTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/balance_table.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        ASSERT_NE(g_BalanceTable.getData(1), nullptr);
        cMainmenuLayer::setGameType(cmGameLayer::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(cmGameLayer::kGameType);
        cSound::resetForTest();
        eng::Random::srand48(7);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    // A fresh fixture for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    // Enters the round's scene with these tables in place of the packaged ones; the round
    // stands at its ready display.
    cmGameLayer* enter(std::map<int, Pattern> patterns, Levels levels) {
        holdRequests();
        m_touchScene = cmGameScene::create();
        eng::Director::getInstance()->runWithScene(m_touchScene);
        eng::test::stepFrames(1, gameuitest::kDt);
        cmGameLayer* game = m_touchScene->getGameLayer();
        if (!game) return nullptr;
        game->getBubbleManager()->setPatterns(std::move(patterns));
        game->getRandomPattern().setLevels(std::move(levels));
        return game;
    }
    // Steps until play has begun (the ready and go displays take 1.4 s).
    static void toPlay(cmGameLayer* game) {
        for (int i = 0; i < 300 && !game->IsGameState(cmGameLayer::kPlay); ++i) eng::test::stepFrames(1, gameuitest::kDt);
        ASSERT_TRUE(game->IsGameState(cmGameLayer::kPlay));
    }
    // Steps whole seconds of play: the tick comes once a second.
    static void seconds(float s) { eng::test::stepSeconds(s, gameuitest::kDt); }
    // Steps until the next tick of play has run (elapsed moved or the round ended).
    static void tick(cmGameLayer* game) {
        const int before = game->getElapsed();
        for (int i = 0; i < 200 && game->getElapsed() == before && !game->isGameOverSent(); ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
    }
    static void tap(eng::Point p) { eng::Director::getInstance()->getTouchDispatcher()->tap(p); }

    static std::vector<cmBubble*> live(cmGameLayer* game) {
        std::vector<cmBubble*> out;
        for (eng::Node* n : game->getBubbleManager()->getChildren())
            if (auto* b = dynamic_cast<cmBubble*>(n))
                if (b->isCollision()) out.push_back(b);
        return out;
    }

    cmGameScene* m_touchScene = nullptr;
};

} // namespace touchtest

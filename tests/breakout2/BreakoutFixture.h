#pragma once
// The second breakout game's tests: the round shell's fixture, the real balance row, level data
// from a small fixture file the test writes, and a round that runs frame by frame at 60 frames
// per second with a pinned random seed.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/KP2HelloWorldScene.h"
#include "games/breakout2/KP2HelloWorldUILayer.h"
#include "games/breakout2/cKP2Ball.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2Blockline.h"
#include "games/breakout2/cKP2Item.h"
#include "games/breakout2/cKP2NoteMaker.h"
#include "games/breakout2/cKP2Player.h"
#include "games/breakout2/cKP2Sound.h"

#include "engine/platform/Random.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace breakouttest {

// One note set written as up to 10 rows of 9 values ("1 1 2 0 ..."); missing rows are empty.
using Grid = std::vector<std::string>;

inline void putInt(std::string& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

inline std::string setBytes(const Grid& g) {
    std::string out;
    for (int r = 0; r < sKP2NoteSet::kRows; ++r) {
        std::istringstream row(r < static_cast<int>(g.size()) ? g[r] : "");
        for (int c = 0; c < sKP2NoteSet::kCells; ++c) {
            int v = 0;
            if (!(row >> v)) v = 0;
            putInt(out, v);
        }
    }
    return out;
}

// A level file: the header, then per level its count and sets.
inline std::string levelFile(const std::vector<std::vector<Grid>>& levels, int32_t header = 0) {
    std::string out;
    putInt(out, header);
    for (const std::vector<Grid>& sets : levels) {
        putInt(out, static_cast<int32_t>(sets.size()));
        for (const Grid& g : sets) out += setBytes(g);
    }
    return out;
}

inline void loadLevels(const std::string& bytes, cKP2NoteMaker& maker = g_KP2NoteMaker) {
    maker.release();
    maker.loadFromData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

inline std::string readSource(const std::string& path) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class BreakoutTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        const std::string balance = readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
        ASSERT_NE(g_BalanceTable.getData(KP2HelloWorld::kGameType), nullptr);
        cMainmenuLayer::setGameType(KP2HelloWorld::kGameType);
        knowsTheGame(KP2HelloWorld::kGameType);
        for (int i = 0; i < cKP2Sound::kEffectCount; ++i)
            m_dir.write(std::string("sound/") + cKP2Sound::effectName(i) + ".ogg", "ogg");
        m_dir.write("sound/B_GAME_NORMAL.ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        cSound::resetForTest();
        eng::Random::srand(29);
        eng::Random::srand48(29);
        loadLevels(levelFile({}));
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        g_KP2NoteMaker.release();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    // The level data the round's scene will load.
    virtual void useLevels(const std::string& bytes) { loadLevels(bytes); }
    virtual KP2HelloWorldScene* makeScene() { return KP2HelloWorldScene::create(); }
    // Enters the round's scene; the round stands in state 0 with its first ball on the catcher.
    KP2HelloWorld* enter() {
        holdRequests();
        m_scene = makeScene();
        if (!m_scene) return nullptr;
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, gameuitest::kDt);
        return m_scene->getGameLayer();
    }
    // Play with the levels' first set placed and the ball parked where it touches nothing; null
    // when the scene could not be made.
    KP2HelloWorld* play(const std::vector<std::vector<Grid>>& levels) {
        useLevels(levelFile(levels));
        KP2HelloWorld* game = enter();
        if (!game) return nullptr;
        toPlay(game);
        park(game);
        placeLevel(game);
        frames(1);
        return game;
    }
    static void declineOffers() {
        if (!g_GameUILayer) return;
        if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
            if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    // Steps until play has begun; returns the frames it took.
    static int toPlay(KP2HelloWorld* game) {
        int frames = 0;
        for (; frames < 600 && !game->IsGameState(GAME_STATE_PLAY); ++frames) {
            eng::test::stepFrames(1, gameuitest::kDt);
            declineOffers();
        }
        return frames;
    }
    // Steps until the level's rows are all in and resting.
    static void placeLevel(KP2HelloWorld* game) {
        for (int i = 0; i < 600 && (!game->isLevelPlaced() || anyMoving(game)); ++i) frames(1);
    }
    static bool anyMoving(KP2HelloWorld* game) {
        for (const cKP2Blockline& line : game->getLines())
            if (line.IsMoveDown()) return true;
        return false;
    }
    static void frames(int n) { eng::test::stepFrames(n, gameuitest::kDt); }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // The first ball, parked on the catcher so it touches nothing while the test works.
    static cKP2Ball* park(KP2HelloWorld* game) {
        cKP2Ball* ball = game->getBalls().front();
        ball->setCurrentVelocity(eng::Point(0, 0));
        ball->setPosition(eng::Point(240, 200));   // under the lowest row, over the catcher
        return ball;
    }
    static int liveBlocks(KP2HelloWorld* game) {
        int n = 0;
        for (cKP2Blockline& line : game->getLines())
            for (int i = 0; i < cKP2Blockline::kCells; ++i)
                if (cKP2Block* b = line.GetBlock(i)) n += b->IsDead() ? 0 : 1;
        return n;
    }
    // The block of note-set row r, cell i of the level just placed (row 0 is line 1).
    static cKP2Block* at(KP2HelloWorld* game, int r, int i) {
        cKP2Blockline* line = game->GetBlockline(r + 1);
        return line ? line->GetBlock(i) : nullptr;
    }

    KP2HelloWorldScene* m_scene = nullptr;
};

} // namespace breakouttest

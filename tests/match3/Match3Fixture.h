#pragma once
// Shared set-up of the match-3 tests: a clean engine with the packaged scene files, a balance
// row for the game, and the board layer alone on a running scene (no HUD, so a round end only
// changes the layer's state). Boards are written as seven rows of six letters, the top row
// first; '.' is a filler of three colours in a pattern where no swap makes a line (a board of
// filler alone is stuck), so only the letters' colours line up.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3Effect.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"
#include "Classes/core/cFileUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace match3test {

constexpr float kDt = 1.0f / 60;
// Blue, green, purple, red, white, yellow, then the bombs by letter.
inline int typeOf(char c) {
    switch (c) {
    case 'B': return 0;
    case 'G': return 1;
    case 'P': return 2;
    case 'R': return 3;
    case 'W': return 4;
    case 'Y': return 5;
    case 'L': return eM32_BOMB_LINE;
    case 'X': return eM32_BOMB_CROSS;
    case 'A': return eM32_BOMB_RAINBOW;
    case 'V': return eM32_BOMB_LINEY;
    case 'T': return eM32_BOMB_3;
    case '_': return -1;
    default: return -2;   // filler
    }
}

// Rows from the top; filler cells take red, white and yellow in a pattern without runs.
inline std::vector<int> board(const std::vector<std::string>& rows) {
    std::vector<int> types(cM32Layer::kCells, 3);
    for (int r = 0; r < cM32Layer::kRows; ++r) {
        const int row = cM32Layer::kRows - 1 - r;
        for (int c = 0; c < cM32Layer::kColumns; ++c) {
            const int t = typeOf(rows[r][c]);
            types[row * 6 + c] = t == -2 ? 3 + (c + 2 * row) % 3 : t;
        }
    }
    return types;
}

class Match3Test : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::setLogToStderr(false);
        eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        for (int i = 0; i < cM32Layer::kSoundCount; ++i)
            m_dir.write(std::string("sound/") + cM32Layer::getSoundName(i) + ".ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        g_CCBIDataManager.purge();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        g_Setting = cSetting();
        g_Account.clearItemEffectList();
        loadBalance(balanceRows());
        eng::Random::srand48(33);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
    }
    void TearDown() override {
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
        g_BalanceTable.initFromData(nullptr, 0);
        g_Account.clearItemEffectList();
        eng::FileUtils::destroyInstance();
        cFileUtil::clearSoundPathCache();
        eng::setLogToStderr(true);
    }

    // The board under test and the balance rows of the round; a variant's fixture has its own.
    virtual cM32Layer* makeLayer() { return cM32Layer::create(); }
    virtual std::string balanceRows() const {
        return R"([{"gametype": 33, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],)"
               R"( "fever_time": [0, 6, 7, 8], "fever_combo": [8, 10, 12, 15]}])";
    }
    static void loadBalance(const std::string& rows) {
        const std::string table = R"({"balance_data": )" + rows + "}";
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());
    }

    // The layer on a running scene, its board dealt; play starts when asked.
    cM32Layer* startLayer() {
        eng::Scene* scene = eng::Scene::create();
        m_layer = makeLayer();
        scene->addChild(m_layer, 1);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1, kDt);
        return m_layer;
    }
    // A fixed board, at rest and playable (the ready and go signs skipped).
    cM32Layer* startPlaying(const std::vector<std::string>& rows) {
        startLayer();
        m_layer->setBoardTypes(board(rows));
        m_layer->setGameState(eM3_START);
        return m_layer;
    }
    int typeAt(int cell) const {
        const cM32Block* b = m_layer->getBlock(cell);
        return b ? b->GetType() : -1;
    }
    int idAt(int cell) const {
        const cM32Block* b = m_layer->getBlock(cell);
        return b ? b->GetId() : -1;
    }
    // A drag from the centre of one cell by (dx, dy) points, through the layer's handlers.
    void drag(int from, float dx, float dy) {
        const eng::Point start = m_layer->getBlockPos(from);
        eng::Touch touch(1, start);
        m_layer->ccTouchBegan(&touch, nullptr);
        touch.setTouchInfo(1, eng::Point(start.x + dx, start.y + dy));
        m_layer->ccTouchMoved(&touch, nullptr);
        m_layer->ccTouchEnded(&touch, nullptr);
    }
    void dragTo(int from, int to) {
        const eng::Point a = m_layer->getBlockPos(from), b = m_layer->getBlockPos(to);
        drag(from, b.x - a.x, b.y - a.y);
    }
    void tap(int cell) {
        eng::Touch touch(1, m_layer->getBlockPos(cell));
        m_layer->ccTouchBegan(&touch, nullptr);
        m_layer->ccTouchEnded(&touch, nullptr);
    }
    static int played(const char* sound) {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(sound) != std::string::npos) ++n;
        return n;
    }
    // Steps until nothing falls or dies and no swap lock is held (at most s seconds).
    void settle(float s = 5) {
        for (float t = 0; t < s; t += kDt) {
            if (!m_layer->isMoveY() && !m_layer->isWillDead() && !m_layer->IsSwaping()) return;
            eng::test::stepFrames(1, kDt);
        }
    }

    eng::test::TempDir m_dir{"zunk_match3"};
    cM32Layer* m_layer = nullptr;
};

} // namespace match3test

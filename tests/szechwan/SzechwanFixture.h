/*
 * Reads packaged game data from the source tree and drives a real scene by stepping frames and
 * sending touches. Set-up fills the global balance table, which the tests share, and tear-down
 * replaces its content. A test calls enterAndPlay() first, then works on the layer it returns.
 */
#pragma once
// The connect puzzle's tests: the round shell's fixture, the packaged balance row and patterns,
// and a round entered up to play so a test can lay a fixed board and touch its tiles.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/connect/cSzechwanBlock.h"
#include "games/connect/cSzechwanLayer.h"
#include "games/connect/cSzechwanLineSet.h"
#include "games/connect/cSzechwanScene.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace szechwantest {

// Boards mix these three with numbers from 1 up, the picture kinds; two equal numbers can pair.
constexpr int E = SZECHWAN_BLOCK_EMPTY;
constexpr int J = SZECHWAN_BLOCK_JAM;
constexpr int B = SZECHWAN_BLOCK_BOMB;

// A file that can't be opened yields an empty string, not an error.
inline std::string readSource(const std::string& path) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SzechwanTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        const std::string table = readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());
        // Fails here if the row didn't load, so the test body is skipped.
        ASSERT_NE(g_BalanceTable.getData(cSzechwanLayer::kGameType), nullptr);
        cMainmenuLayer::setGameType(cSzechwanLayer::kGameType);
        knowsTheGame(cSzechwanLayer::kGameType);
        cSound::resetForTest();
        // A fixed seed makes the random draws repeat from run to run.
        eng::Random::srand48(7);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        // The table outlives the fixture, so it gets an empty JSON object; 2 is that text's
        // length.
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    // Enters the round's scene with the packaged patterns and steps until play has begun.
    cSzechwanLayer* enterAndPlay() {
        holdRequests();
        m_round = cSzechwanScene::create();
        if (!m_round) return nullptr;
        eng::Director::getInstance()->runWithScene(m_round);
        eng::test::stepFrames(1, gameuitest::kDt);
        cSzechwanLayer* game = m_round->getGameLayer();
        const std::string patterns = readSource("data/gamedata/common/szechwan_pattern.json");
        game->getNodeMaker().LoadFromText(patterns.data(), patterns.size());
        // Both waits are bounded, and the layer is returned even if they run out.
        for (int i = 0; i < 600 && game->getGameState() != SZECHWAN_STATE_PLAY; ++i) eng::test::stepFrames(1, gameuitest::kDt);
        // Touch dispatch is off during a reshuffle, so a tap sent earlier would be lost.
        for (int i = 0; i < 60 && (game->getPhrase() != 1 || game->isShuffling()); ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return game;
    }
    static void frames(int n) { eng::test::stepFrames(n, gameuitest::kDt); }
    static void tap(eng::Point p) { eng::Director::getInstance()->getTouchDispatcher()->tap(p); }
    // Cells count row by row from the top: on a board 5 wide, cell 9 ends the second row.
    static void tapCell(cSzechwanLayer* game, int cell) { tap(game->getCell(cell)->getPosition()); }

    cSzechwanScene* m_round = nullptr;
};

} // namespace szechwantest

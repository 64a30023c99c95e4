#pragma once
// Shared set-up of the card-pair tests: the round shell's clean engine and scratch folders, a
// balance row 15, a game played before (no forced tutorial), and the real scene entered from
// the lobby's game switch, with a small pattern table in place of the archive's.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/cardZunk/CPGameLayer.h"
#include "Classes/cardZunk/CPQuizCard.h"
#include "Classes/cardZunk/CPScene.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>
#include <string>

namespace cardtest {

constexpr int kCardGame = 15;

// Levels 1 to 20 each get a 4-card board of two groups except where noted; four specials.
inline std::string smallTable() {
    return R"({"card": [
      {"Difficulty": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
       "pattern": [1, 1, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "match": 3},
      {"Difficulty": [30], "pattern": [1, 2, 1, 2, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0], "match": 4},
      {"Difficulty": [31], "pattern": [1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "match": 1},
      {"Difficulty": [32], "pattern": [1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 4, 0, 4, 0], "match": 4},
      {"Difficulty": [33], "pattern": [2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "match": 2}
    ]})";
}

class CardTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kCardGame);
        knowsTheGame(kCardGame);
        const std::string row = R"({"balance_data": [{"gametype": 15, "score_start": 10, "score_unit": 100,
            "fever_mag": [1, 2, 3, 4], "fever_combo": [6, 8, 10, 1], "fever_time": [99, 99, 99, 8]}]})";
        setBalance(row);
        eng::Random::pinSeed(7);
    }
    void TearDown() override {
        eng::safeRelease(m_cpScene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }
    // A fresh start inside one test (between the cases of a table).
    void restart() {
        TearDown();
        SetUp();
    }

    // Enters the scene and steps until the first stage is dealt (ready, go, then the look).
    CPGameLayer* enter(const std::string& table = smallTable()) {
        eng::safeRelease(m_cpScene);
        m_cpScene = CPScene::create();
        m_cpScene->retain();   // kept for the checks after the round has left for the lobby
        eng::Director::getInstance()->runWithScene(m_cpScene);
        eng::test::stepFrames(1, gameuitest::kDt);
        game()->patterns().loadFromText(table.data(), table.size());
        for (int i = 0; i < 300 && game()->getGameState() != kCPPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    CPGameLayer* game() const { return m_cpScene->getGameLayer(); }

    // A finger down and up at a cell, through the engine's touch dispatch.
    static void tapCell(int i) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        const eng::Point at = CPGameLayer::cellPosition(i);
        touches->touchBegan(0, at);
        touches->touchEnded(0, at);
    }
    // The cells of the stage holding v that are still to be tapped.
    std::vector<int> cellsOf(int v) const {
        std::vector<int> out;
        const std::vector<int>& cells = game()->getCells();
        for (int i = 0; i < static_cast<int>(cells.size()); ++i)
            if (cells[i] == v && !game()->getCard(i)->IsClicked()) out.push_back(i);
        return out;
    }
    // Taps every pair of the stage, item pairs last, then steps to the next stage's deal.
    void clearStage() {
        for (int v = 1; v <= 7; ++v) {
            if (v == 6 || v == 7) continue;
            for (int cell : cellsOf(v)) tapCell(cell);
        }
        for (int v : {6, 7})
            for (int cell : cellsOf(v)) tapCell(cell);
        eng::test::stepSeconds(0.75f, gameuitest::kDt);
    }

    CPScene* m_cpScene = nullptr;
};

} // namespace cardtest

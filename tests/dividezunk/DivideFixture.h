#pragma once
// Shared set-up of the garbage-sorting tests: the round shell's clean engine, a balance row 22
// with small fever goals, a game played before (no forced tutorial), a pinned seed, and the real
// scene entered with a small pattern file among the app's files ("test/", the archive has none).
//
// The small file has one selection row; the lists are (1 red, 2 yellow, 3 blue, 4 bonus item,
// (a, b) a double):
//   0: 1 2 3 1 2 3 1 2 3      1: 1 (1,3) 2 3      2: 1 4 2
//   3: 3 3 3 3 3 4 1 2 3      4: 2 (2,3) 2 1
#include "tests/gameui/GameUIFixture.h"

#include "Classes/divideZunk/DVButton.h"
#include "Classes/divideZunk/DVCat.h"
#include "Classes/divideZunk/DVGameLayer.h"
#include "Classes/divideZunk/DVScene.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace dvtest {

constexpr int kGame = 22;
const float kBinX[3] = {96, 243, 390};

inline std::string smallPatterns() {
    return R"({"UseSelect": [{"Select": [1, 1, 1, 1, 1]}],
      "Divide": [
        {"Use": 1, "Fever": 0, "Pattern": [1, 2, 3, 1, 2, 3, 1, 2, 3], "DoubleType": []},
        {"Use": 1, "Fever": 1, "Pattern": [1, 1, 2, 3], "DoubleType": [0, 3]},
        {"Use": 1, "Fever": 2, "Pattern": [1, 4, 2]},
        {"Use": 1, "Fever": 3, "Pattern": [3, 3, 3, 3, 3, 4, 1, 2, 3]},
        {"Use": 1, "Fever": 4, "Pattern": [2, 2, 2, 1], "DoubleType": [0, 3, 0, 0]},
        {"Use": 1, "Fever": 5, "Pattern": [4, 4]}]})";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

inline void touchAt(float x, float y = 140) {
    touches()->touchBegan(0, eng::Point(x, y));
    touches()->touchEnded(0, eng::Point(x, y));
}

class DivideTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        if (m_knowsTheGame) knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 22, "score_unit": 20, "fever_mag": [1, 2, 3, 4],
            "fever_combo": [3, 10, 10, 10], "fever_time": [0, 8, 8, 6],
            "bonus_value": [30000, 25000, 20000, 10000]}]})");
        eng::Random::pinSeed(22);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Creates the scene with the pattern file among the app's files and steps one frame.
    DVGameLayer* create(const std::string& patterns = smallPatterns()) {
        m_dir.write("test/DivideZunk_Pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = DVScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();   // kept for the checks after the round has left for the lobby
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(2, gameuitest::kDt);
        return game();
    }
    // ... and steps on until the round plays (after ready and go).
    DVGameLayer* enter(const std::string& patterns = smallPatterns()) {
        if (!create(patterns)) return nullptr;
        for (int i = 0; i < 300 && game()->getGameState() != DV_GAME_STATE_PLAY; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    DVGameLayer* game() const { return m_scene->getGameLayer(); }
    cGameUILayer* hud() const { return g_GameUILayer; }

    // The types that enter the pile at the back over n advances of the data alone.
    std::vector<int> feed(int n) {
        std::vector<int> entered;
        for (int i = 0; i < n; ++i) {
            game()->ChangeGabege();
            const DVCat* back = game()->slotPiece(DVGameLayer::kSlots - 1);
            entered.push_back(back->GetDoubleType() ? back->GetGabegeType() * 10 + back->GetDoubleType()
                                                    : back->GetGabegeType());
        }
        return entered;
    }
    // The pile's types from the front, doubles as 10 x left + right.
    std::vector<int> pile() const {
        std::vector<int> types;
        for (int i = 0; i < DVGameLayer::kSlots; ++i) {
            const DVCat* s = game()->slotPiece(i);
            types.push_back(s->GetDoubleType() ? s->GetGabegeType() * 10 + s->GetDoubleType() : s->GetGabegeType());
        }
        return types;
    }
    // Touches the bin of the front garbage's left (or only) type, then of its right type.
    void sortFront() {
        const int second = game()->frontSecondType();
        touchAt(kBinX[game()->frontType() - 1]);
        if (second) touchAt(kBinX[second - 1]);
    }

    // A fresh test for a player new to the game: the round start opens the tutorial pages.
    void restartWithTutorial() {
        TearDown();
        m_knowsTheGame = false;
        SetUp();
    }

    DVScene* m_scene = nullptr;
    bool m_knowsTheGame = true;
};

} // namespace dvtest

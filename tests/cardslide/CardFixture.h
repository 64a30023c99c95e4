#pragma once
// Shared set-up of the card-sliding tests: the round shell's clean engine, a balance row 30
// (score start 100, unit 50, clear bonuses 300 / 150 / 50 by swap count, fever goals out of
// reach unless a test asks), a player who knows the game (no tutorial), a pinned seed, and the
// real scene entered with a small pattern file among the app's files ("test/").
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/cardslide/COPBubbleLayer.h"
#include "Classes/games/cardslide/COPBubbleParentLayer.h"
#include "Classes/games/cardslide/COPGameLayer.h"
#include "Classes/games/cardslide/COPScene.h"
#include "Classes/games/cardslide/COPUILayer.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace coptest {

constexpr int kGame = 30;

// A 3x3 board, rows from the bottom: [1, 2, 1], [1, 1, 1], [2, 2, 2]: swapping cells 1 and 4
// gathers both colours; every list holds it.
inline std::string oneBoard(const std::string& cells = "[1, 2, 1, 1, 1, 1, 2, 2, 2]", const std::string& extra = "") {
    std::string s = R"({"stage": [{"table": [2, 2]}, {"table": [3, 3]}], "turn": [)";
    for (int l = 0; l < 5; ++l)
        s += std::string(l ? "," : "") + R"({"stgClear": 1, "pattern": [{"cnt": )" + cells + R"(, "tbldx": 1}]})";
    return s + R"(], "turnCleared": 300, "bonusstage_cycle": 2, "bonusstar_cycle": 3)" + extra + "}";
}

inline std::string balance(const std::string& feverCombo = "[90, 90, 90, 90]") {
    return R"({"balance_data": [{"gametype": 30, "score_start": 100, "score_unit": 50, "fever_mag": [1, 2, 3, 5],
        "fever_combo": )" + feverCombo + R"(, "fever_time": [0, 0, 0, 0], "bonus_value": [300, 150, 50, 0]}]})";
}

class CardTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(balance());
        eng::Random::pinSeed(30);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene with the pattern file and steps on until the first board is touchable.
    COPGameLayer* enter(const std::string& patterns = oneBoard()) {
        m_dir.write("test/copZunk.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = COPScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && ui()->getGameState() != COPUILayer::kPlaying; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        eng::test::stepSeconds(0.25f, gameuitest::kDt);   // the board pops in
        return game();
    }
    COPGameLayer* game() const { return m_scene->getGameLayer(); }
    COPUILayer* ui() const { return m_scene->getUILayer(); }
    COPBubbleParentLayer* board() const { return ui()->getBoard(); }
    eng::Point at(int slot) const { return board()->convertToWorldSpace(board()->getBBPosition(slot)); }

    void press(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchBegan(0, p); }
    void move(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchMoved(0, p); }
    void lift(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchEnded(0, p); }
    // A finger from one slot's centre towards another, in steps of 5 points, then up.
    void drag(int from, int to) {
        const eng::Point a = at(from), b = at(to);
        press(a);
        for (int s = 1; s <= 19; ++s) move(eng::Point(a.x + (b.x - a.x) * s / 19, a.y + (b.y - a.y) * s / 19));
        lift(b);
    }
    // Swaps 1 and 4 of the default board (clearing it) after `extra` swaps that keep it open.
    void clearDefaultBoard(int extra = 0) {
        for (int i = 0; i < extra; ++i) {
            drag(3, 4);
            eng::test::stepSeconds(0.25f, gameuitest::kDt);
        }
        drag(1, 4);
    }
    // Steps until the cleared board is scored and the next one is laid out and touchable.
    void nextBoard() { eng::test::stepSeconds(0.8f, gameuitest::kDt); }

    COPScene* m_scene = nullptr;
};

} // namespace coptest

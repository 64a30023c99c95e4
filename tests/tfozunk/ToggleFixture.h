#pragma once
// Shared set-up of the colour-toggle tests: the round shell's clean engine, a balance row 26
// (score start 100, unit 50, fever goals out of reach unless a test asks), a player who knows
// the game (no tutorial), a pinned seed, and the real scene entered with a small pattern file
// among the app's files ("test/", the archive has none).
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOBubbleParentLayer.h"
#include "Classes/tfoZunk/TFOGameLayer.h"
#include "Classes/tfoZunk/TFOScene.h"
#include "Classes/tfoZunk/TFOUILayer.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace tfotest {

constexpr int kGame = 26;

// One 3x3 board of four cats of index 0 (cells 0-3) and five of index 1, at every level.
inline std::string oneBoard(const std::string& cells = "[0, 0, 0, 0, 1, 1, 1, 1, 1]", const std::string& extra = "") {
    std::string s = R"({"stage": [{"table": [2, 2]}, {"table": [3, 3]}], "turn": [)";
    for (int l = 0; l < 4; ++l)
        s += std::string(l ? "," : "") + R"({"stgClear": 1, "bubbleClear": 3, "pattern": [{"cnt": )" + cells +
             R"(, "tbIdx": 1}]})";
    return s + "]" + extra + "}";
}

inline std::string balance(const std::string& feverCombo = "[90, 90, 90, 90]") {
    return R"({"balance_data": [{"gametype": 26, "score_start": 100, "score_unit": 50, "fever_mag": [1, 2, 3, 5],
        "fever_combo": )" + feverCombo + R"(, "fever_time": [0, 0, 0, 0], "bonus_value": [100, 1000]}]})";
}

class ToggleTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(balance());
        eng::Random::pinSeed(26);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene with the pattern file and steps on until the first board is touchable.
    TFOGameLayer* enter(const std::string& patterns = oneBoard()) {
        m_dir.write("test/changeZunk.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = TFOScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && ui()->getGameState() != TFOUILayer::kPlaying; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        eng::test::stepSeconds(0.25f, gameuitest::kDt);   // the board pops in, the touch block ends
        return game();
    }
    TFOGameLayer* game() const { return m_scene->getGameLayer(); }
    TFOUILayer* ui() const { return m_scene->getUILayer(); }
    TFOBubbleParentLayer* board() const { return ui()->getBoard(); }
    TFOBubbleLayer* cell(int i) const { return board()->cell(i); }
    eng::Point at(int i) const { return board()->convertToWorldSpace(cell(i)->getPosition()); }

    void press(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchBegan(0, p); }
    void move(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchMoved(0, p); }
    void lift(const eng::Point& p) { eng::Director::getInstance()->getTouchDispatcher()->touchEnded(0, p); }
    void tap(int i) {
        press(at(i));
        lift(at(i));
    }
    // Toggles the four index-0 cats of the default board: the board clears.
    void clearDefaultBoard() {
        for (int i = 0; i < 4; ++i) tap(i);
    }
    // Steps until the next board is laid out and touchable.
    void nextBoard() { eng::test::stepSeconds(0.6f, gameuitest::kDt); }

    TFOScene* m_scene = nullptr;
};

} // namespace tfotest

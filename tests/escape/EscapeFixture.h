#pragma once
// Shared set-up of the escape tests: the round shell's clean engine, a balance row 35 with a
// 4-second idle hint, a game played before (no forced tutorial), a pinned seed, and the real
// scene entered with a puzzle file among the app's files ("test/", the archive has none).
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/escape/ESBlock.h"
#include "Classes/games/escape/ESGameLayer.h"
#include "Classes/games/escape/ESScene.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace estest {

constexpr int kGame = 35;

inline std::string puzzle(int fever, const std::vector<int>& cells, int minimum) {
    std::string p = "{\"Fever\": " + std::to_string(fever) + ", \"Minimum\": " + std::to_string(minimum) + ", \"Pattern\": [";
    for (size_t i = 0; i < cells.size(); ++i) p += (i ? ", " : "") + std::to_string(cells[i]);
    return p + "]}";
}

// 4 x 4, red in row 1 at column 0; a vertical block at column 2 rows 0-1 closes its way, and
// moving it down to rows 2-3 opens it: 2 moves with the red block's drag out.
inline const std::vector<int>& smallCells() {
    static const std::vector<int> c = {0, 0, 4, 0,
                                       1, 0, 0, 0,
                                       0, 0, 0, 0,
                                       0, 0, 0, 0};
    return c;
}
// 5 x 5, red in row 2 at column 0; a vertical block at column 3 rows 1-2 in the way.
inline const std::vector<int>& largeCells() {
    static const std::vector<int> c = {0, 0, 0, 0, 0,
                                       0, 0, 0, 4, 0,
                                       1, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0};
    return c;
}

inline std::string file(const std::vector<std::string>& puzzles) {
    std::string f = "{\"ESCAPE\": [";
    for (size_t i = 0; i < puzzles.size(); ++i) f += (i ? ", " : "") + puzzles[i];
    return f + "]}";
}

inline std::string smallFile() {
    return file({puzzle(0, smallCells(), 2), puzzle(1, smallCells(), 2), puzzle(2, largeCells(), 2),
                 puzzle(3, largeCells(), 2)});
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

class EscapeTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 35, "score_start": 300, "score_unit": 100,
            "fever_mag": [1, 2, 3, 5], "fever_combo": [3, 3, 3, 3], "fever_time": [0, 6, 7, 8],
            "bonus_value": [7, 11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43], "bonus_time": [4.0]}]})");
        eng::Random::pinSeed(35);
        for (const char* name : {"E_WHITEHOLE", "E_GOOD_JUMP_01", "good", "V_BEST_RECORD_03", "E_CHANGE_CLICK_01", "E_BUY",
                                 "E_DRAG_BONUS", "E_Drop", "E_Hint"})
            m_dir.write(std::string("sound/") + name + ".ogg", "ogg");
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_Account.clearItemEffectList();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    ESGameLayer* create(const std::string& puzzles = smallFile()) {
        m_dir.write("test/EscapeZunk_Pattern.json", puzzles);
        eng::safeRelease(m_scene);
        knowsTheGame(kGame);   // each round of a test, not only the first, without the pages
        m_scene = ESScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(2, gameuitest::kDt);
        return game();
    }
    ESGameLayer* enter(const std::string& puzzles = smallFile()) {
        if (!create(puzzles)) return nullptr;
        for (int i = 0; i < 300 && game()->getGameState() != ES_GAME_STATE_PLAY; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    ESGameLayer* game() const { return m_scene->getGameLayer(); }

    ESBlock* blockOfType(int type) const {
        for (ESBlock* b : game()->blocks())
            if (b->GetBlockType() == type) return b;
        return nullptr;
    }
    // A finger on the block's first cell, moved in steps of at most `step` by (dx, dy), then
    // lifted (when `lift`). Points are layer points, y up.
    void drag(const eng::Point& from, float dx, float dy, bool lift = true, float step = 10) {
        touches()->touchBegan(0, from);
        const float len = std::max(std::fabs(dx), std::fabs(dy));
        const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int i = 1; i <= n; ++i)
            touches()->touchMoved(0, from + eng::Point(dx * static_cast<float>(i) / static_cast<float>(n),
                                                       dy * static_cast<float>(i) / static_cast<float>(n)));
        if (lift) touches()->touchEnded(0, from + eng::Point(dx, dy));
    }
    // The point a player touches a block at: the middle of what it draws.
    eng::Point middle(const ESBlock* b) const {
        return b->getPosition() + ESBlock::offset(b->GetBlockType(), game()->GetFeverState(), false);
    }

    ESScene* m_scene = nullptr;
};

} // namespace estest

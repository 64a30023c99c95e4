#pragma once
// Shared set-up of the link-stones tests: the board round fixture with balance row 20 and a
// small data file. Boards are laid by hand (9 leaves a cell empty); drags go through the touch
// dispatcher from cell centre to cell centre.
#include "tests/support/BoardRoundFixture.h"

#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/stones/LPGameScene.h"
#include "Classes/games/stones/LPStone.h"

#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <utility>
#include <vector>

namespace lptest {

constexpr int E = 9;   // an empty cell
constexpr int kCols = LPGameLayer::kColumns;
constexpr int kRows = LPGameLayer::kRows;

using Rows = eng::test::BoardRows<kCols, kRows>;

inline std::string dataFile() {
    return R"({"falling_time": 0.2, "bonus_appear_delay": 1.0, "bonus_delay": 0.5,
               "align_list": [{"align": [0,0,0,0,0,0, 1,1,1,1,1,1, 2,2,2,2,2,2, 3,3,3,3,3,3,
                                         4,4,4,4,4,4, 0,0,0,0,0,0, 1,1,1,1,1,1]}]})";
}

// Link bonus 10 / 10 / 50 / 200, loop score 50; unit 100 growing by 100; fever after 3 acts.
inline const char* kBalance = R"({"balance_data": [{"gametype": 20, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1],
    "bonus_value": [50, 10, 10, 50, 200]}]})";

class LPTest : public eng::test::BoardRoundTest<LPGameScene, LPGameLayer> {
protected:
    void SetUp() override { setUpRound(kBalance, "gamedata/linkzunk.json", dataFile(), 20); }

    // One finger down on the first cell, moved over the others in order, up on the last.
    static void drag(const std::vector<std::pair<int, int>>& cells) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(0, LPGameLayer::cellCentre(cells[0].first, cells[0].second));
        for (size_t i = 1; i < cells.size(); ++i)
            touches->touchMoved(0, LPGameLayer::cellCentre(cells[i].first, cells[i].second));
        const auto& last = cells.back();
        touches->touchEnded(0, LPGameLayer::cellCentre(last.first, last.second));
    }
    static void tap(int x, int y) { drag({{x, y}}); }
    int type(int x, int y) const {
        LPStone* s = game()->getStone(x, y);
        return s ? s->getType() : E;
    }
};

// A board with no two same-coloured neighbours anywhere (diagonals included): every 2 x 2
// square holds the four colours 0-3.
inline Rows noLinks() {
    Rows r{};
    for (int row = 0; row < kRows; ++row)
        for (int c = 0; c < kCols; ++c) r.cell[row][c] = (c % 2) + 2 * (row % 2);
    return r;
}

} // namespace lptest

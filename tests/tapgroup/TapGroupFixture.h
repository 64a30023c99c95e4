#pragma once
// Shared set-up of the match game's tests: the board round fixture with balance row 14 and a
// small data file. Boards are laid by hand (9 leaves a cell empty); taps go through the touch
// dispatcher at the cell's centre.
#include "tests/support/BoardRoundFixture.h"

#include "Classes/games/tapgroup/BPBlock.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/tapgroup/BPGameScene.h"

#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <vector>

namespace bptest {

constexpr int E = 9;   // an empty cell
constexpr int kCols = BPGameLayer::kColumns;
constexpr int kRows = BPGameLayer::kRows;

using Rows = eng::test::BoardRows<kCols, kRows>;

inline std::string dataFile(const std::string& extra = "") {
    return R"({"premade_num": 0, "falling_time": 0.2, "convert_min": -1, "bonus_appear_delay": 1.0,
               "bonus_delay": 0.5, "bomb_size": 5)" + extra + R"(,
               "align_list": [{"align": [0,0,0,0,0,0, 1,1,1,1,1,1, 2,2,2,2,2,2, 3,3,3,3,3,3,
                                         4,4,4,4,4,4, 0,0,0,0,0,0, 1,1,1,1,1,1]}]})";
}

inline const char* kBalance = R"({"balance_data": [{"gametype": 14, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1], "bonus_value": [50, 7000]}]})";

class BPTest : public eng::test::BoardRoundTest<BPGameScene, BPGameLayer> {
protected:
    void SetUp() override { setUpRound(kBalance, "gamedata/blockzunk.json", dataFile(), 11); }

    // A finger down and up at the point (design coordinates).
    static void touchAt(const eng::Point& p) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(0, p);
        touches->touchEnded(0, p);
    }
    static void tap(int x, int y) { touchAt(BPGameLayer::cellCentre(x, y)); }
    int type(int x, int y) const {
        BPBlock* b = game()->getBlock(x, y);
        return b ? b->getType() : E;
    }
};

// A board where every cell is its own colour against its neighbours (no group anywhere):
// columns cycle the five colours, each row shifted by two.
inline Rows noGroups() {
    Rows r{};
    for (int row = 0; row < kRows; ++row)
        for (int c = 0; c < kCols; ++c) r.cell[row][c] = (c + 2 * row) % 5;
    return r;
}

} // namespace bptest

#pragma once
// Shared set-up of the link-stones tests: the round shell's clean engine, balance row 20, a
// small data file in the game-data archive, a game played before (no forced tutorial), a pinned
// seed, and the real scene entered as the lobby's game switch makes it. Boards are laid by hand
// (9 leaves a cell empty); drags go through the touch dispatcher from cell centre to cell centre.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/stones/LPGameScene.h"
#include "Classes/games/stones/LPStone.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <utility>
#include <vector>

namespace lptest {

constexpr int E = 9;   // an empty cell
constexpr int kCols = LPGameLayer::kColumns;
constexpr int kRows = LPGameLayer::kRows;

// Rows as a player sees them, top row first, columns left to right.
struct Rows {
    int cell[kRows][kCols];
};
inline void toBoard(const Rows& rows, int out[kCols][kRows]) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) out[c][kRows - 1 - r] = rows.cell[r][c];
}

inline std::string dataFile() {
    return R"({"falling_time": 0.2, "bonus_appear_delay": 1.0, "bonus_delay": 0.5,
               "align_list": [{"align": [0,0,0,0,0,0, 1,1,1,1,1,1, 2,2,2,2,2,2, 3,3,3,3,3,3,
                                         4,4,4,4,4,4, 0,0,0,0,0,0, 1,1,1,1,1,1]}]})";
}

// Link bonus 10 / 10 / 50 / 200, loop score 50; unit 100 growing by 100; fever after 3 acts.
inline const char* kBalance = R"({"balance_data": [{"gametype": 20, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1],
    "bonus_value": [50, 10, 10, 50, 200]}]})";

class LPTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(LPGameLayer::kGameType);
        knowsTheGame(LPGameLayer::kGameType);
        setBalance(kBalance);
        eng::test::openArchive({{"gamedata/linkzunk.json", dataFile()}});
        eng::Random::pinSeed(20);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene and steps until the round plays (after ready and go).
    LPGameLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = LPGameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
        return game();
    }
    LPGameLayer* game() const { return m_scene->getGameLayer(); }
    static void step(int frames = 1) { eng::test::stepFrames(frames, gameuitest::kDt); }
    static void seconds(float s) { eng::test::stepSeconds(s, gameuitest::kDt); }

    void lay(const Rows& rows) {
        int board[kCols][kRows];
        toBoard(rows, board);
        game()->layBoard(board);
    }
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
    static std::vector<std::string> effects(const std::string& prefix) {
        std::vector<std::string> names;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect)) {
            const size_t slash = e.path.find_last_of('/');
            std::string name = e.path.substr(slash == std::string::npos ? 0 : slash + 1);
            const size_t dot = name.find_last_of('.');
            if (dot != std::string::npos) name = name.substr(0, dot);
            if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
        }
        return names;
    }
    static void clearSounds() { eng::SimpleAudioEngine::getInstance()->clearEvents(); }

    LPGameScene* m_scene = nullptr;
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

#pragma once
// Shared set-up of the match game's tests: the round shell's clean engine, balance row 14, a
// small data file in the game-data archive, a game played before (no forced tutorial), a pinned
// seed, and the real scene entered as the lobby's game switch makes it. Boards are laid by hand
// (9 leaves a cell empty); taps go through the touch dispatcher at the cell's centre.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/games/tapgroup/BPBlock.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/tapgroup/BPGameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <vector>

namespace bptest {

constexpr int E = 9;   // an empty cell
constexpr int kCols = BPGameLayer::kColumns;
constexpr int kRows = BPGameLayer::kRows;

// Rows as a player sees them, top row first, columns left to right.
struct Rows {
    int cell[kRows][kCols];
};
inline void toBoard(const Rows& rows, int out[kCols][kRows]) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) out[c][kRows - 1 - r] = rows.cell[r][c];
}

inline std::string dataFile(const std::string& extra = "") {
    return R"({"premade_num": 0, "falling_time": 0.2, "convert_min": -1, "bonus_appear_delay": 1.0,
               "bonus_delay": 0.5, "bomb_size": 5)" + extra + R"(,
               "align_list": [{"align": [0,0,0,0,0,0, 1,1,1,1,1,1, 2,2,2,2,2,2, 3,3,3,3,3,3,
                                         4,4,4,4,4,4, 0,0,0,0,0,0, 1,1,1,1,1,1]}]})";
}

inline const char* kBalance = R"({"balance_data": [{"gametype": 14, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1], "bonus_value": [50, 7000]}]})";

class BPTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(BPGameLayer::kGameType);
        knowsTheGame(BPGameLayer::kGameType);
        setBalance(kBalance);
        eng::test::openArchive({{"gamedata/blockzunk.json", dataFile()}});
        eng::Random::pinSeed(11);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene and steps until the round plays (after ready and go).
    BPGameLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = BPGameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
        return game();
    }
    BPGameLayer* game() const { return m_scene->getGameLayer(); }
    static void step(int frames = 1) { eng::test::stepFrames(frames, gameuitest::kDt); }
    static void seconds(float s) { eng::test::stepSeconds(s, gameuitest::kDt); }

    void lay(const Rows& rows) {
        int board[kCols][kRows];
        toBoard(rows, board);
        game()->layBoard(board);
    }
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
    // The game's effects played since the last clear, by name, in order.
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

    BPGameScene* m_scene = nullptr;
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

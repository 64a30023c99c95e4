#pragma once
// The round fixture the 6 x 7 board games share: the round shell's clean engine, the game's
// balance row, its data file in the game-data archive, a game played before (no forced
// tutorial), a pinned seed, and the real scene entered as the lobby's game switch makes it.
// Boards are laid by hand, rows top first as a player reads them; touches go through the
// dispatcher at cell centres. Each game's fixture names its scene, layer and data.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <vector>

namespace eng {
namespace test {

// Rows as a player sees them, top row first, columns left to right.
template <int Cols, int Rows>
struct BoardRows {
    int cell[Rows][Cols];
};
// The layer's board is column-major with row 0 at the bottom.
template <int Cols, int Rows>
inline void toBoard(const BoardRows<Cols, Rows>& rows, int out[Cols][Rows]) {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) out[c][Rows - 1 - r] = rows.cell[r][c];
}

// Names (file stem, no folder or ending) of the effects played since the last clear that begin
// with the prefix, in order.
inline std::vector<std::string> effectsStartingWith(const std::string& prefix) {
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

template <class Scene, class Layer>
class BoardRoundTest : public gameuitest::GameUITest {
protected:
    static constexpr int kCols = Layer::kColumns;
    static constexpr int kRows = Layer::kRows;

    // The game's own set-up, called from its fixture's SetUp.
    void setUpRound(const char* balance, const std::string& member, const std::string& data, long seed) {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(Layer::kGameType);
        knowsTheGame(Layer::kGameType);
        setBalance(balance);
        eng::test::openArchive({{member, data}});
        eng::Random::pinSeed(seed);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene and steps until the round plays (after ready and go).
    Layer* enter() {
        eng::safeRelease(m_scene);
        m_scene = Scene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
        return game();
    }
    Layer* game() const { return m_scene->getGameLayer(); }
    static void step(int frames = 1) { eng::test::stepFrames(frames, gameuitest::kDt); }
    static void seconds(float s) { eng::test::stepSeconds(s, gameuitest::kDt); }

    void lay(const BoardRows<kCols, kRows>& rows) {
        int board[kCols][kRows];
        toBoard(rows, board);
        game()->layBoard(board);
    }
    // The game's effects played since the last clear, by name, in order.
    static std::vector<std::string> effects(const std::string& prefix) { return effectsStartingWith(prefix); }
    static void clearSounds() { eng::SimpleAudioEngine::getInstance()->clearEvents(); }

    Scene* m_scene = nullptr;
};

} // namespace test
} // namespace eng

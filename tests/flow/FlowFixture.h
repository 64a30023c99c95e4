#pragma once
// The flow puzzle's tests: the round shell's fixture, a game-data archive holding the boards a
// test writes, and a round entered up to play so that a test can draw on the board in play.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/flow/cFlowLayer.h"
#include "games/flow/cFlowLine.h"
#include "games/flow/cFlowLineSet.h"
#include "games/flow/cFlowScene.h"
#include "games/flow/cFlowSlot.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <filesystem>

#include <string>
#include <vector>

namespace flowtest {

// A board in the file's format: the header, then n rows of n codes (CR LF lines), then "N".
// rows[r] is the colour of row r's pair (ends at both sides), or -1 for a row of free cells.
inline std::string boardText(const std::string& header, int n, const std::vector<int>& rows) {
    std::string text = header + ",,,\r\n";
    for (int r = 0; r < n; ++r) {
        const int t = r < static_cast<int>(rows.size()) ? rows[r] : -1;
        for (int c = 0; c < n; ++c) {
            const int code = t < 0 ? 99 : (c == 0 || c == n - 1) ? t : 10 + t;
            text += (c ? "," : "") + std::string(code < 10 ? "0" : "") + std::to_string(code);
        }
        text += "\r\n";
    }
    return text + "N,,,\r\n";
}

// Three pairs across the first three rows of a 4 x 4 board (colours 1, 2, 3), the last row free.
inline std::string rowsBoard(const std::string& header = "1") { return boardText(header, 4, {1, 2, 3, -1}); }

class FlowTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        const std::string table = eng::test::readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());
        ASSERT_NE(g_BalanceTable.getData(cFlowLayer::kGameType), nullptr);
        cMainmenuLayer::setGameType(cFlowLayer::kGameType);
        knowsTheGame(cFlowLayer::kGameType);
        cSound::resetForTest();
        eng::Random::srand48(7);
        eng::Random::srand(7);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    // A fresh engine and fresh settings for the next case of a table (the settings file that
    // rounds leave behind would soon make the round shell offer its pre-round item).
    void restart() {
        TearDown();
        std::filesystem::remove_all(m_dir.path() + "store/");
        SetUp();
    }
    // Enters a round whose archive holds the boards and steps until the first board is in play.
    cFlowLayer* enterAndPlay(const std::string& boards) {
        eng::test::openArchive({{"gamedata/flowgamedata.csv", boards}});
        holdRequests();
        m_round = cFlowScene::create();
        if (!m_round) return nullptr;
        eng::Director::getInstance()->runWithScene(m_round);
        cFlowLayer* game = m_round->getGameLayer();
        for (int i = 0; i < 600 && !inPlay(game); ++i) frames(1);
        return game;
    }
    static bool inPlay(const cFlowLayer* game) {
        return game->getGameState() == FLOW_STATE_PLAY && game->getPhraseState() == 1;
    }
    // Steps until the next board is in play.
    static void nextBoard(cFlowLayer* game) {
        for (int i = 0; i < 120 && inPlay(game); ++i) frames(1);
        for (int i = 0; i < 120 && !inPlay(game); ++i) frames(1);
    }
    static void frames(int n) { eng::test::stepFrames(n, gameuitest::kDt); }
    static eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    static eng::Point at(cFlowLayer* game, int index) { return game->GetSlot(index)->getPosition(); }
    static void press(cFlowLayer* game, int index) { touches()->touchBegan(0, at(game, index)); }
    static void move(cFlowLayer* game, int index) { touches()->touchMoved(0, at(game, index)); }
    static void release(cFlowLayer* game, int index) { touches()->touchEnded(0, at(game, index)); }
    // A finger down on the first cell, a move to each next one, up on the last.
    static void drag(cFlowLayer* game, const std::vector<int>& cells) {
        press(game, cells.front());
        for (size_t i = 1; i < cells.size(); ++i) move(game, cells[i]);
        release(game, cells.back());
    }
    // Draws every pair not yet linked along its stored route.
    static void solve(cFlowLayer* game) {
        for (int t = 0; t < cFlowLayer::kTypes && inPlay(game); ++t) {
            if (!game->getNoteSet()->IsExistType(t)) continue;
            std::vector<int> route;
            game->getNoteSet()->GetLink(t, route);
            drag(game, route);
        }
    }
    // Effects played so far by name, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect)) {
            const size_t slash = e.path.rfind('/'), dot = e.path.rfind('.');
            out.push_back(e.path.substr(slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1));
        }
        return out;
    }
    static int played(const std::string& name) {
        int n = 0;
        for (const std::string& e : effects()) n += e == name;
        return n;
    }

    cFlowScene* m_round = nullptr;
};

} // namespace flowtest

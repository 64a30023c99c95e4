#pragma once
// Shared set-up of the rhythm game's tests: the round shell's clean engine and settings, a
// game-data archive with a pattern table of one pattern per length (so every turn is known),
// the balance table from data/, and a round played through the real scene with touches on the
// left and right halves.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/rhythm/PTRBeat.h"
#include "Classes/games/rhythm/PTRButton.h"
#include "Classes/games/rhythm/PTRGameLayer.h"
#include "Classes/games/rhythm/PTRGameMain.h"
#include "Classes/games/rhythm/PTRGameScene.h"
#include "Classes/games/rhythm/PTRNote.h"
#include "Classes/games/rhythm/PTRNoteMaker.h"

#include "engine/platform/Random.h"

#include <string>

namespace rhythmtest {

using gameuitest::kDt;

// One pattern of each length 5 to 8, CR LF lines.
inline std::string knownPatterns() { return "AABBA\r\nABABBA\r\nBBABAAB\r\nABBAABBA\r\n"; }

class RhythmTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(PTRGameMain::kGameType);
        useArchive(knownPatterns());
        useBalance(eng::test::readSource("data/gamedata/common/balance_table.json"));
        eng::Random::pinSeed(202);
    }
    void TearDown() override {
        PTRNoteMaker::clear();
        useBalance("{}");
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    static void useArchive(const std::string& patterns) {
        PTRNoteMaker::clear();
        eng::test::openArchive({{"gamedata/rhythm.csv", patterns}});
    }
    static void useBalance(const std::string& table) {
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());
    }

    // Runs the scene until the lead-in begins (the item offer, the tutorial closed, ready, go).
    PTRGameMain* startPlay() {
        eng::Director::getInstance()->runWithScene(PTRGameScene::create());
        eng::test::stepFrames(2, kDt);
        for (int i = 0; i < 4 && g_GameUILayer && g_GameUILayer->isShowTutorialForce(); ++i) {
            eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 400));
            eng::test::stepFrames(2, kDt);
        }
        m_main = layer() ? layer()->getGameMain() : nullptr;
        for (int i = 0; i < 400 && m_main && m_main->getPhase() == PTRGameMain::kIdle; ++i) eng::test::stepFrames(1, kDt);
        return m_main && m_main->getPhase() != PTRGameMain::kIdle ? m_main : nullptr;
    }
    static PTRGameLayer* layer() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<PTRGameLayer*>(scene->getChildren()[0]) : nullptr;
    }
    bool stepUntilPhase(int phase, int frames = 600) {
        for (int i = 0; i < frames && m_main->getPhase() != phase; ++i) eng::test::stepFrames(1, kDt);
        return m_main->getPhase() == phase;
    }
    // A touch on the left (0) or right (1) half.
    static void answer(int kind) {
        eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(kind == 0 ? 120.0f : 360.0f, 300));
    }
    // Answers the rest of the current pattern, all right or (wrongAt >= 0) wrong at that answer.
    void answerTurn(int wrongAt = -1) {
        const int count = m_main->GetBeatCount();
        for (int n = m_main->GetInputedBeatCount(); n < count && m_main->getPhase() == PTRGameMain::kAnswer; ++n) {
            const int kind = m_main->getPattern(n);
            answer(n == wrongAt ? 1 - kind : kind);
        }
    }

    PTRGameMain* m_main = nullptr;
};

} // namespace rhythmtest

#pragma once
// Shared set-up of the ladder tests: the round shell's clean engine, a balance row 28 with fever
// goals out of reach, a game played before (no forced tutorial), a pinned seed, and the real
// scene entered with a small pattern file among the app's files ("test/", the archive has none).
// Every pattern of the small file is coloured bubbles alone, so each test puts the rungs it needs.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/ladderZunk/LDBubble.h"
#include "Classes/ladderZunk/LDGameLayer.h"
#include "Classes/ladderZunk/LDLadder.h"
#include "Classes/ladderZunk/LDPlayer.h"
#include "Classes/ladderZunk/LDScene.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace ldtest {

constexpr int kGame = 28;
constexpr float kLeft = 100;
constexpr float kRight = 380;

inline std::string plainPatterns() {
    std::string s = R"({"Ladder": [)";
    for (int f = 0; f < 4; ++f)
        for (int l = 0; l < 2; ++l)
            s += std::string(f || l ? "," : "") + R"({"Fever": )" + std::to_string(f) + R"(, "Level": )" +
                 std::to_string(l) + R"(, "Pattern": [1, 1, 1, 1, 1, 1, 1, 1]})";
    return s + "]}";
}

inline void touchAt(float x, float y = 140) {
    eng::TouchDispatcher* t = eng::Director::getInstance()->getTouchDispatcher();
    t->touchBegan(0, eng::Point(x, y));
    t->touchEnded(0, eng::Point(x, y));
}

class LadderTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 28, "score_unit": 10, "fever_mag": [1, 2, 3, 5],
            "fever_combo": [90, 90, 90, 90], "fever_time": [0, 6, 7, 8], "bonus_value": [100, 50]}]})");
        eng::Random::pinSeed(28);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene with the pattern file among the app's files and steps on until play.
    LDGameLayer* enter(const std::string& patterns = plainPatterns()) {
        m_dir.write("test/LadderZunk_Pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = LDScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 300 && game()->getGameState() != cPatternGameLayer::kStatePlay; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    LDGameLayer* game() const { return m_scene->getGameLayer(); }
    // The first one-step jump: the cat on slot 1, the jump over.
    void climbToSlotOne() {
        touchAt(kLeft);
        eng::test::stepSeconds(0.2f, gameuitest::kDt);
    }
    std::vector<int> rungs() const {
        std::vector<int> t;
        for (int k = 0; k < LDGameLayer::kSlots; ++k) t.push_back(game()->rung(k)->GetBoubleType());
        return t;
    }

    LDScene* m_scene = nullptr;
};

} // namespace ldtest

#pragma once
// Shared set-up of the dodgeball tests: the round shell's clean engine, a balance row 38, a game
// played before (no forced tutorial), a pinned seed, and the real scene entered with a pattern
// file among the app's files ("test/", the archive has none).
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/dodgeball/FGBallNodeLayer.h"
#include "Classes/games/dodgeball/FGDogObjectLayer.h"
#include "Classes/games/dodgeball/FGGameLayer.h"
#include "Classes/games/dodgeball/FGGuide.h"
#include "Classes/games/dodgeball/FGScene.h"
#include "Classes/games/dodgeball/FGSupportObjectLayer.h"
#include "Classes/games/dodgeball/FGUILayer.h"

#include "engine/platform/Random.h"
#include "tests/support/GameArchive.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace dodgetest {

constexpr int kGame = 38;
constexpr float kDt = gameuitest::kDt;

// Three standing dogs in a row at y 400 (paths 0 to 2), a big dog (path 3), every level's one
// pattern the row, the fire-ball pattern the row too; no miss turns.
inline std::string rowPatterns(const std::string& missInfo = "[]") {
    return R"({"dog_Moving": [{"strPos": [120, 400], "movPos": [[120, 400]]}, {"strPos": [240, 400], "movPos": [[240, 400]]},
        {"strPos": [360, 400], "movPos": [[360, 400]]}, {"strPos": [240, 500], "movPos": [[240, 500]]}],
      "turn_info": [{"state": "n", "pattern": [{"type": ["n", "m", "n", "n"], "obj": [0, [0], 1, 2], "speed": 2}]},
        {"state": "hf", "pattern": [{"type": ["n", "n", "n"], "obj": [0, 1, 2], "speed": 2}],
         "fireBallPattern": [{"type": ["n", "s", "n"], "obj": [0, 3, 2], "speed": 2}]}],
      "miss_moving": [{"strPos": [240, 300], "movPos": [240, 300], "speed": 1}],
      "miss_info": )" + missInfo + R"(, "fireBallPattern": [0]})";
}

class DodgeTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 38, "score_start": 100, "score_unit": 50, "fever_mag": [1, 2, 3, 5],
            "fever_combo": [50, 50, 50, 50], "fever_time": [0, 6, 7, 8], "bonus_value": [300, 100, 200]}]})");
        eng::Random::pinSeed(38);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }
    FGGameLayer* enter(const std::string& patterns = rowPatterns()) {
        m_dir.write("test/figuzunk_pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = FGScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !(game()->isPlaying() && game()->getIsTouchState()); ++i) eng::test::stepFrames(1, kDt);
        return game()->isPlaying() ? game() : nullptr;
    }
    FGGameLayer* game() const { return m_scene->getGameLayer(); }
    FGUILayer* ui() const { return m_scene->getUILayer(); }
    static void drag(const eng::Point& to) {
        eng::TouchDispatcher* t = eng::Director::getInstance()->getTouchDispatcher();
        t->touchBegan(0, eng::Point(240, 200));
        t->touchMoved(0, to);
        t->touchEnded(0, to);
    }
    // Steps until the ball is back in the hand and ready, or the frames run out.
    void untilReady(int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            eng::test::stepFrames(1, kDt);
            if (!ui()->isThrown() && game()->getIsTouchState()) return;
        }
    }
    FGScene* m_scene = nullptr;
};

} // namespace dodgetest

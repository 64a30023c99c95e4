#pragma once
// Shared set-up of the heading tests: the round shell's clean engine, a balance row 37 (start
// step 100, unit 10, a bonus ball of 300, gauges of 30 so no test reaches fever by chance), a game
// played before (no forced tutorial), a pinned seed, and the real scene entered with a pattern
// file among the app's files ("test/", the archive has none).
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDPlayer.h"
#include "Classes/games/heading/HDScene.h"

#include "engine/platform/Random.h"

#include <string>

namespace hdtest {

constexpr int kGame = 37;

// One wave; `extra` adds keys (e.g. "\"BallDestY\": [-40]").
inline std::string wave(int fever, bool curve, const std::string& balls, double fire = 0.5) {
    return "{\"Fever\": " + std::to_string(fever) + ", \"Curve\": " + (curve ? "true" : "false") +
           ", \"FireTime\": " + std::to_string(fire) + ", " + balls + "}";
}

inline std::string straightBalls() {
    return R"("BallType": [0, 0], "BallIndexX": [120, 360], "BallIndexY": [100, 100], "BallWayX": [0, 0], "BallWayY": [1, 1])";
}

inline std::string setting(const std::string& upPowers = "[15, 17, 19, 22]", int maxPattern = 4, double speed = 5) {
    return "{\"BallUpPower\": " + upPowers +
           R"(, "MaxGravity": 12, "Gravity": 0.4, "GravitySPN": 0.4, "GravitySPF": 0.5, "GravitySPS": 0.6,
              "GravitySPH": 0.7, "MaxGravitySPN": 9, "MaxGravitySPF": 10, "MaxGravitySPS": 11, "MaxGravitySPH": 12,
              "BonusCnt": 6, "MaxPattern": )" +
           std::to_string(maxPattern) + ", \"SpecialSpeed\": " + std::to_string(speed) + "}";
}

inline std::string file(const std::string& level3 = wave(3, false, straightBalls()), const std::string& set = setting()) {
    return "{\"SETTING\": [" + set + "], \"HEADING\": [" + wave(0, false, straightBalls()) + ", " + level3 + "]}";
}

class HeadingTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 37, "score_start": 100, "score_unit": 10,
            "fever_mag": [1, 2, 3, 4], "fever_combo": [30, 30, 30, 30], "fever_time": [0, 8, 8, 6],
            "bonus_value": [300]}]})");
        eng::Random::pinSeed(37);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    HDGameLayer* create(const std::string& patterns = file()) {
        m_dir.write("test/HeadingZunk_Pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = HDScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(2, gameuitest::kDt);
        return game();
    }
    HDGameLayer* enter(const std::string& patterns = file()) {
        if (!create(patterns)) return nullptr;
        for (int i = 0; i < 300 && game()->getGameState() != HD_GAME_STATE_PLAY; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    HDGameLayer* game() const { return m_scene->getGameLayer(); }
    void frames(int n) { eng::test::stepFrames(n, gameuitest::kDt); }

    // A falling ball meeting the head at (dx, dy) from the head centre, headed at once.
    void headAt(float dx, float dy) {
        HDGameLayer* g = game();
        const eng::Point c = g->player()->getPosition();
        g->ball()->stopAllActions();
        g->setBallReady(true);
        g->setBallFall(true);
        g->ball()->setPosition(eng::Point(c.x + dx, c.y + HDPlayer::kHeadRise + dy));
        ASSERT_TRUE(g->player()->IsColCircleToCircle(g->ball()->getPosition(), HDGameLayer::kBallHalf));
        g->Heading();
    }
    // Runs frames until the condition holds (at most n); true when it did.
    template <class F>
    bool until(F done, int n = 2000) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    HDScene* m_scene = nullptr;
};

} // namespace hdtest

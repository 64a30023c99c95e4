#pragma once
// Shared set-up of the water tank's tests: the round shell's clean engine, balance row 36, a
// player who knows the game (no forced tutorial), a pinned seed, the game's sound files, and the
// real scene (or the bonus game's) run up to play. A test then places balls where it wants them
// and runs the round's own frame steps.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/hidden/HIScene.h"
#include "Classes/games/watertank/WAPScene.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/platform/Random.h"

#include <string>

namespace watertest {

using gameuitest::kDt;

inline const char* balanceRow() {
    return R"({"balance_data": [{"gametype": 36, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [2, 2, 2, 2], "fever_time": [0, 0, 0, 8], "bonus_value": [500]}]})";
}

class WaterTankTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(WAPTankLayer::kGameType);
        knowsTheGame(WAPTankLayer::kGameType);
        for (bool bonus : {false, true})
            for (int i = 0; i <= (bonus ? WAPTankLayer::kHiEffectCount : WAPTankLayer::kWapEffectCount); ++i)
                m_dir.write(std::string("sound/") + WAPTankLayer::getSoundName(bonus, i) + ".ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        setBalance(balanceRow());
        eng::Random::pinSeed(36);
    }
    void TearDown() override {
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    // Runs the scene up to play (item offer, ready, go).
    template <class Scene>
    WAPTankLayer* startPlay() {
        Scene* scene = Scene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1, kDt);
        WAPTankLayer* g = scene->getGameLayer();
        if (!g) return nullptr;
        for (int i = 0; i < 600 && g->getGameState() != WAP_PLAY; ++i) eng::test::stepFrames(1, kDt);
        return g->getGameState() == WAP_PLAY ? g : nullptr;
    }
};

} // namespace watertest

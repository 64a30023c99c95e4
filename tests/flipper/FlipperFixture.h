#pragma once
// Shared set-up of the trampoline's tests: the round shell's clean engine, balance row 10, a
// player who knows the game (no forced tutorial), a pinned seed, the game's sound files, the
// tuning file from data/ in the archive, and the real scene run up to play.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/Flipper/FPContactListener.h"
#include "Classes/Flipper/FPGameLayer.h"
#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPGameScene.h"
#include "Classes/Flipper/FPLaunch.h"
#include "Classes/Flipper/FPLaunchManager.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace fliptest {

using gameuitest::kDt;

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

inline std::string balanceRow() {
    return R"({"balance_data": [{"gametype": 10, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [10, 12, 14, 10], "fever_time": [0, 0, 0, 5], "bonus_value": [200, 0, 2, 3, 3]}]})";
}

class FlipperTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(FPGameMain::kGameType);
        knowsTheGame(FPGameMain::kGameType);
        for (int i = 0; i <= FPGameLayer::kEffectCount; ++i)
            m_dir.write(std::string("sound/") + FPGameLayer::getSoundName(i) + ".ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        setBalance(balanceRow());
        useTuning(eng::test::readSource("data/gamedata/common/flipper.json"));
        eng::Random::pinSeed(10);
    }
    void TearDown() override {
        eng::test::openArchive({{"gamedata/none.txt", "\"\"\r\n"}});
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    static void useTuning(const std::string& text) { eng::test::openArchive({{"gamedata/flipper.json", text}}); }

    // Runs the scene from the game switch up to play (item offer, ready, go).
    FPGameMain* startPlay() {
        eng::Director::getInstance()->runWithScene(FPGameScene::create());
        eng::test::stepFrames(2, kDt);
        for (int i = 0; i < 400 && g_fpGameMain && g_fpGameMain->getState() != 1; ++i) eng::test::stepFrames(1, kDt);
        return g_fpGameMain;
    }
    static FPPlayer* player() { return g_fpGameMain->getPlayer(); }
    static FPLaunch* pad(int i) { return g_fpGameMain->getLaunchManager()->getPad(i); }
    // Holds the character still with its feet at this height over the middle of pad `column`.
    static void feetAt(int column, float feetY) {
        player()->setPos(eng::Point(60 + 120.0f * column, feetY + FPPlayer::kRadius));
        player()->getBody()->SetLinearVelocity(b2Vec2(0, 0));
        player()->frameMove(0);
    }
};

} // namespace fliptest

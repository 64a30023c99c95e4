#pragma once
// Shared set-up of the bubble pit's tests: the round shell's clean engine, balance row 23, a
// player who knows the game (no forced tutorial), a pinned seed, the game's sound files, the
// tuning file from data/ in the archive, and the real scene run up to play. A "quiet" pit is the
// running round with its field emptied and rows and refills held (the Ending state), so a test
// places its own bubbles and steps the world and the field itself.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleGroup.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/bubblepit/PDEffectManager.h"
#include "Classes/games/bubblepit/PDGameLayer.h"
#include "Classes/games/bubblepit/PDGameMain.h"
#include "Classes/games/bubblepit/PDGameScene.h"
#include "Classes/games/bubblepit/PDPool.h"
#include "Classes/games/bubblepit/PDShellFish.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace pittest {

using gameuitest::kDt;

inline std::string balanceRow(const char* feverCombo = "[8, 10, 12, 14]", const char* feverTime = "[4, 5, 5, 6]") {
    return std::string(R"({"balance_data": [{"gametype": 23, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": )") + feverCombo + R"(, "fever_time": )" + feverTime + "}]}";
}

class BubblePitTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(PDGameMain::kGameType);
        knowsTheGame(PDGameMain::kGameType);
        for (int i = 0; i <= PDGameLayer::kEffectCount; ++i)
            m_dir.write(std::string("sound/") + PDGameLayer::getSoundName(i) + ".ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        setBalance(balanceRow());
        useTuning(eng::test::readSource("data/gamedata/common/zunkdang.json"));
        eng::Random::pinSeed(23);
    }
    void TearDown() override {
        eng::test::openArchive({{"gamedata/none.txt", "\"\"\r\n"}});
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    static void useTuning(const std::string& text) { eng::test::openArchive({{"gamedata/zunkdang.json", text}}); }

    // Runs the scene from the game switch up to play (item offer, ready, go).
    PDGameMain* startPlay() {
        eng::Director::getInstance()->runWithScene(PDGameScene::create());
        eng::test::stepFrames(2, kDt);
        for (int i = 0; i < 600 && g_pdGameMain && g_pdGameMain->getState() != PDGameMain::kPlaying; ++i)
            eng::test::stepFrames(1, kDt);
        return g_pdGameMain;
    }
    // The running round with an empty field, no rows or refills, combo 0.
    PDGameMain* quietPit() {
        PDGameMain* g = startPlay();
        if (!g) return nullptr;
        g->setStateForTest(PDGameMain::kEnding);
        g->unscheduleAllSelectors();
        field()->releaseAll();
        return g;
    }
    static PDBubbleManager* field() { return g_pdGameMain->getBubbleManger(); }
    static PDBubble* place(int type, float x, float y) {
        sPDBubbleData data;
        data.type = type;
        data.pos = eng::Point(x, y);
        return field()->add(data);
    }
    // A row of same-type bubbles resting on the floor, flat sides touching.
    static void floorRow(int type, float x0, int n) {
        for (int i = 0; i < n; ++i) place(type, x0 + 60.0f * i, 35);
    }
    // Steps the world and the field as the round's frame does, without the clock.
    static void settle(int frames) {
        for (int i = 0; i < frames; ++i) g_pdGameMain->Update(kDt);
    }
};

} // namespace pittest

#pragma once
// Shared set-up of the math game's tests: the round shell's clean engine and settings, a
// game-data archive holding the game's pattern table and the sign texts, the balance table
// from data/, and a round played through the real scene with touches on the keys.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Math/MTBlackboardLayer.h"
#include "Classes/Math/MTGameLayer.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/Math/MTGameScene.h"
#include "Classes/Math/MTKeyLayer.h"
#include "Classes/Math/MTKeyboardLayer.h"
#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/Math/MTQuesionLayer.h"
#include "Classes/Math/MTQuestion.h"
#include "Classes/cGameDataFile.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"

#include <map>

namespace mathtest {

using gameuitest::kDt;

using eng::test::openArchive;
using eng::test::readSource;

// The string table with the four sign texts in their places (CR LF lines, as packed).
inline std::string signStrings() {
    std::string text;
    for (int i = 0; i < 259; ++i) text += "\"\"\r\n";
    text += "\"+\"\r\n\"-\"\r\n\"x\"\r\n\"/\"\r\n";
    return text;
}

class MathTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(MTGameMain::kGameType);
        questionGenerator_.destroy();
        useArchive(readSource("data/gamedata/common/mathzunk_pattern.json"));
        const std::string balance = readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
        eng::Random::pinSeed(1616);
    }
    void TearDown() override {
        questionGenerator_.destroy();
        openArchive({{"gamedata/none.txt", "\"\"\r\n"}});
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    // The archive with this pattern table (and the sign texts); the pool is read afresh.
    void useArchive(const std::string& pattern) {
        questionGenerator_.destroy();
        openArchive({{"gamedata/mathzunk_pattern.json", pattern}, {"gamedata/string.csv", signStrings()}});
        VUMPString::ResetForTest();
    }

    // Runs the math scene up to play: the item offer, the tutorial closed by a touch, ready, go.
    MTGameMain* startPlay() {
        eng::Director::getInstance()->runWithScene(MTGameScene::create());
        eng::test::stepFrames(2, kDt);
        if (g_GameUILayer && g_GameUILayer->isShowTutorialForce())
            eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 760));
        for (int i = 0; i < 400 && g_mtGameMain && !g_mtGameMain->isPlaying(); ++i) eng::test::stepFrames(1, kDt);
        return g_mtGameMain;
    }
    static MTKeyboardLayer* keyboard() { return g_mtGameMain ? g_mtGameMain->getKeyboard() : nullptr; }
    static MTQuestion* active() {
        return g_mtGameMain && g_mtGameMain->getBlackboard() ? g_mtGameMain->getBlackboard()->getActiveQuesion() : nullptr;
    }
    // The visible keys.
    static std::vector<MTKeyLayer*> shownKeys() {
        std::vector<MTKeyLayer*> keys;
        for (int p = 0; p < MTKeyboardLayer::kPositions; ++p)
            if (MTKeyLayer* k = keyboard() ? keyboard()->getKey(p) : nullptr)
                if (k->isVisible()) keys.push_back(k);
        return keys;
    }
    // Steps frames until every shown key takes touches (the show timeline has ended).
    static bool waitForKeys(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            std::vector<MTKeyLayer*> keys = shownKeys();
            bool ready = !keys.empty();
            for (MTKeyLayer* k : keys) ready = ready && k->isEnableKey();
            if (ready && g_mtGameMain->isPlaying()) return true;
            eng::test::stepFrames(1, kDt);
        }
        return false;
    }
    // The shown key with the answer, or (wrong) one without it; null when there is none.
    static MTKeyLayer* keyFor(bool right) {
        MTQuestion* q = active();
        for (MTKeyLayer* k : shownKeys())
            if (q && (k->getNum() == q->getAnswer()) == right) return k;
        return nullptr;
    }
    // Touches the right (or a wrong) key once the keys take touches; false when it could not.
    static bool answer(bool right) {
        if (!waitForKeys()) return false;
        MTKeyLayer* key = keyFor(right);
        return key && eng::Director::getInstance()->getTouchDispatcher()->tapNode(key);
    }
    // Steps the rest of the round, without answering, until the HUD has the final score.
    static void runOut() {
        for (int i = 0; i < 90 * 60 && g_mtGameMain && g_mtGameMain->getState() != MTGameMain::kTimeUp; ++i)
            eng::test::stepFrames(1, kDt);
    }
};

} // namespace mathtest

#pragma once
// Shared set-up of the typing game's tests: the round shell's clean engine and settings, a
// game-data archive holding a word table, the balance table from data/, a pinned seed, and a
// round played through the real scene with touches on the keys.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Typing/TPDogLayer.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/Typing/TPGameScene.h"
#include "Classes/Typing/TPGameWordData.h"
#include "Classes/Typing/TPGameWordDataManager.h"
#include "Classes/Typing/TPKeyLayer.h"
#include "Classes/Typing/TPKeyboardLayer.h"
#include "Classes/Typing/TPPlayer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"

#include <string>
#include <vector>

namespace typingtest {

using gameuitest::kDt;

// A word table of the given words (one character per element), in file order.
inline std::string wordTable(const std::vector<std::string>& words) {
    std::string text = "{\"pattern\": [";
    for (size_t i = 0; i < words.size(); ++i) {
        text += i ? ",{\"idx\":" : "{\"idx\":";
        text += std::to_string(i + 1) + ",\"word\":[";
        for (size_t c = 0; c < words[i].size(); ++c) text += std::string(c ? ",\"" : "\"") + words[i][c] + "\"";
        text += "]}";
    }
    return text + "]}";
}

class TypingTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(TPGameMain::kGameType);
        useWords(eng::test::readSource("data/gamedata/common/typing_pattern.json"));
        const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
        eng::Random::pinSeed(808);
    }
    void TearDown() override {
        gameWordDataMgr_.destroy();
        eng::test::openArchive({{"gamedata/none.txt", "\"\"\r\n"}});
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    // The archive with this word table; the list is read afresh by the next round.
    static void useWords(const std::string& table) {
        gameWordDataMgr_.destroy();
        eng::test::openArchive({{"gamedata/typing_pattern.json", table}});
    }

    // Runs the typing scene up to play: the item offer, the tutorial closed by a touch, ready, go.
    static TPGameMain* startPlay() {
        eng::Director::getInstance()->runWithScene(TPGameScene::create());
        eng::test::stepFrames(2, kDt);
        if (g_GameUILayer && g_GameUILayer->isShowTutorialForce())
            eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 760));
        for (int i = 0; i < 400 && g_tpGameMain && !g_tpGameMain->isPlaying(); ++i) eng::test::stepFrames(1, kDt);
        return g_tpGameMain;
    }
    static TPKeyboardLayer* keyboard() { return g_tpGameMain ? g_tpGameMain->getKeyboard() : nullptr; }
    static TPDogLayer* dog() { return g_tpGameMain ? g_tpGameMain->getDog() : nullptr; }
    static TPPlayer* player() { return g_tpGameMain ? g_tpGameMain->getPlayer() : nullptr; }
    static std::string word() { return g_tpGameMain ? g_tpGameMain->getCurWord() : std::string(); }

    // Steps frames until the current word's keys take touches and the dog asks: every shown
    // key not yet typed is enabled under a visible holder.
    static bool waitForKeys(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            TPKeyboardLayer* k = keyboard();
            bool ready = k && g_tpGameMain->isPlaying() && dog() && dog()->isQuestion() && g_tpGameMain->getWord();
            int open = 0;
            for (int s = 0; ready && s < TPKeyboardLayer::kSlots; ++s) {
                TPKeyLayer* key = k->getKey(s);
                if (!key || !key->isVisible() || key->getStatus() != TPKeyLayer::kReady) continue;
                ++open;
                ready = key->getParent()->isVisible() && key->isEnableKey();
            }
            if (ready && open > 0) return true;
            eng::test::stepFrames(1, kDt);
        }
        return false;
    }
    // Touches the visible key of the character; false when there is none or it did not take it.
    static bool tapKey(const std::string& character) {
        TPKeyLayer* key = keyboard() ? keyboard()->getKeyLayer(character) : nullptr;
        return key && eng::Director::getInstance()->getTouchDispatcher()->tapNode(key);
    }
    // The character expected next.
    static std::string expected() {
        const int at = player() ? player()->getCurCharIdx() : -1;
        TPGameWordData* w = g_tpGameMain ? g_tpGameMain->getWord() : nullptr;
        return w && at >= 0 && at < static_cast<int>(w->getLength()) ? w->getChar(static_cast<size_t>(at)) : "";
    }
    // A shown character that is not the expected one.
    static std::string wrongKey() {
        for (int s = 0; keyboard() && s < TPKeyboardLayer::kSlots; ++s) {
            TPKeyLayer* key = keyboard()->getKey(s);
            if (key && key->isVisible() && key->getKey() != expected() && key->isEnableKey()) return key->getKey();
        }
        return "";
    }
    // Types the rest of the current word once its keys are up (through the bonus key on a
    // bonus word); false when a key could not be touched.
    static bool typeWord() {
        if (!waitForKeys()) return false;
        const int served = g_tpGameMain->getWordsServed();
        while (g_tpGameMain->getWordsServed() == served) {
            if (!tapKey(expected())) return false;
        }
        return true;
    }
    static void runOut() {
        for (int i = 0; i < 90 * 60 && g_tpGameMain && g_tpGameMain->getState() != TPGameMain::kTimeUp; ++i)
            eng::test::stepFrames(1, kDt);
    }
};

} // namespace typingtest

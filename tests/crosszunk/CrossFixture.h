#pragma once
// Shared set-up of the river-crossing tests: the round shell's clean engine, a balance row 25 with
// a 4-second hint delay, a game played before (no forced tutorial), a pinned seed, and the real
// scene entered with a small pattern file among the app's files ("test/", the archive has none).
//
// Every line of the small file's patterns holds the colours 0 1 2 0 1 2; level 0 runs at 3
// pixels a frame with a gap of 20, line 1 to the left and line 2 to the right (lines 3 and 4 as
// lines 1 and 2); level 1 turns every way.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/crossZunk/CRButton.h"
#include "Classes/crossZunk/CRCat.h"
#include "Classes/crossZunk/CRFlyCat.h"
#include "Classes/crossZunk/CRGameLayer.h"
#include "Classes/crossZunk/CRScene.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace crtest {

constexpr int kGame = 25;

inline std::string pattern(int fever, int way1, int way2, double speed = 3.7) {
    std::string p = "{\"Fever\": " + std::to_string(fever);
    for (int l = 1; l <= 4; ++l) {
        const std::string n = "\"Line" + std::to_string(l);
        p += ", " + n + "_Pattern\": [0, 1, 2, 0, 1, 2], " + n + "_Speed\": " + std::to_string(speed) + ", " + n +
             "_Gap\": 20, " + n + "_Way\": " + std::to_string(l % 2 == 1 ? way1 : way2);
    }
    return p + "}";
}

inline std::string smallPatterns() {
    return "{\"Cross\": [" + pattern(0, 0, 1) + ", " + pattern(1, 1, 0) + ", " + pattern(2, 0, 1) + ", " +
           pattern(3, 1, 0) + "]}";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

inline void touchAt(const eng::Point& p) {
    touches()->touchBegan(0, p);
    touches()->touchEnded(0, p);
}

class CrossTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 25, "score_unit": 10, "fever_mag": [1, 2, 3, 5],
            "fever_combo": [30, 30, 30, 30], "fever_time": [0, 6, 7, 8], "bonus_time": [4.0]}]})");
        eng::Random::pinSeed(25);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    CRGameLayer* create(const std::string& patterns = smallPatterns()) {
        m_dir.write("test/CrossZunk_Pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = CRScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(2, gameuitest::kDt);
        return game();
    }
    CRGameLayer* enter(const std::string& patterns = smallPatterns()) {
        if (!create(patterns)) return nullptr;
        for (int i = 0; i < 300 && game()->getGameState() != CR_GAME_STATE_PLAY; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    CRGameLayer* game() const { return m_scene->getGameLayer(); }

    // The slot of a log of the colour on the line, or -1.
    int slotOf(int line, int colour) const {
        for (int s = 0; s < CRGameLayer::kSlots; ++s)
            if (game()->button(s, line)->GetButtonType() == colour) return s;
        return -1;
    }
    int jumper() const {
        return (game()->getCurLine() == 0 ? game()->bankCat() : game()->ridingCat())->GetCatType();
    }
    // Taps a log of the jumping cat's colour on the next line; false when there is none.
    bool stepRight() {
        const int line = game()->getCurLine();
        const int slot = slotOf(line, jumper());
        if (slot < 0) return false;
        touchAt(game()->button(slot, line)->getPosition());
        return true;
    }
    std::vector<int> colours(int line) const {
        std::vector<int> c;
        for (int s = 0; s < CRGameLayer::kSlots; ++s) c.push_back(game()->button(s, line)->GetButtonType());
        return c;
    }
    std::vector<float> xs(int line) const {
        std::vector<float> x;
        for (int s = 0; s < CRGameLayer::kSlots; ++s) x.push_back(game()->button(s, line)->getPosition().x);
        return x;
    }

    CRScene* m_scene = nullptr;
};

} // namespace crtest

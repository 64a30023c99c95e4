#pragma once
// Shared set-up of the basket tests: the round shell's clean engine, a balance row 32 (start step
// 100, unit 20, bonuses 100, 200 and 400), a game played before (no forced tutorial), a pinned
// seed, and the real scene entered with a small pattern file among the app's files ("test/", the
// archive has none).
//
// By default every line of every level holds base baskets only and stands still (speed 0), so a
// test places baskets and balls where it wants them.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/basket/BKBasket.h"
#include "Classes/games/basket/BKContactListener.h"
#include "Classes/games/basket/BKGameLayer.h"
#include "Classes/games/basket/BKPlayer.h"
#include "Classes/games/basket/BKScene.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace bktest {

constexpr int kGame = 32;

inline std::string list(const std::vector<int>& kinds) {
    std::string s = "[";
    for (size_t i = 0; i < kinds.size(); ++i) s += (i ? ", " : "") + std::to_string(kinds[i]);
    return s + "]";
}

inline std::string row(int fever, const std::vector<int>& kinds = {0, 0, 0, 0, 0, 0}, double speed = 0) {
    std::string r = "{\"Fever\": " + std::to_string(fever);
    for (int l = 1; l <= 3; ++l) {
        const std::string n = "\"Line" + std::to_string(l);
        r += ", " + n + "_Pattern\": " + list(kinds) + ", " + n + "_Speed\": " + std::to_string(speed);
    }
    return r + "}";
}

inline std::string rows(const std::vector<int>& kinds = {0, 0, 0, 0, 0, 0}, double speed = 0) {
    return "{\"BASKET\": [" + row(0, kinds, speed) + ", " + row(1, kinds, speed) + ", " + row(2, kinds, speed) + ", " +
           row(3, kinds, speed) + "]}";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

inline void touchAt(const eng::Point& p) {
    touches()->touchBegan(0, p);
    touches()->touchEnded(0, p);
}

inline int dynamicBodies(b2World* world) {
    int n = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) ++n;
    return n;
}

class BasketTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(R"({"balance_data": [{"gametype": 32, "score_start": 100, "score_unit": 20,
            "fever_mag": [1, 2, 3, 4], "fever_combo": [30, 30, 30, 30], "fever_time": [0, 8, 8, 6],
            "bonus_value": [100, 200, 400]}]})");
        eng::Random::pinSeed(32);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    BKGameLayer* create(const std::string& patterns = rows()) {
        m_dir.write("test/BasketZunk_Pattern.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = BKScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(2, gameuitest::kDt);
        return game();
    }
    BKGameLayer* enter(const std::string& patterns = rows()) {
        if (!create(patterns)) return nullptr;
        for (int i = 0; i < 300 && game()->getGameState() != BK_GAME_STATE_PLAY; ++i)
            eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    BKGameLayer* game() const { return m_scene->getGameLayer(); }
    void frames(int n) { eng::test::stepFrames(n, gameuitest::kDt); }

    // Moves a basket (both halves and its rims) to a point in metres.
    void place(int line, int slot, float x, float y) {
        game()->basket(line, slot)->setPosition(eng::Point(x, y));
        game()->basketFront(line, slot)->setPosition(eng::Point(x, y));
        game()->basket(line, slot)->UpdateRingPos();
    }
    // Every basket out of the way (far below the field, where no ball is judged).
    void clearField() {
        for (int line = 0; line < BKGameLayer::kLines; ++line)
            for (int slot = 0; slot < BKGameLayer::kSlots; ++slot) place(line, slot, -40.0f - 8.0f * slot, -40.0f - 8.0f * line);
    }
    void setKind(int line, int slot, int kind) {
        game()->basket(line, slot)->SetBasketType(kind);
        game()->basketFront(line, slot)->SetBasketType(kind);
    }

    BKScene* m_scene = nullptr;
};

} // namespace bktest

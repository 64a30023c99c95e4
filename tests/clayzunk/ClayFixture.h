#pragma once
// Shared set-up of the clay-shooting tests: the round shell's clean engine, a balance row 21, a
// game played before (no forced tutorial), a pinned seed, and the real scene entered with a
// pattern file among the app's files ("test/", the archive has none). The file's own targets
// stand still off screen (all four points alike), so they leave at their first frame and never
// meet a reticle; each test launches the targets it needs where it needs them.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/targetZunk/TGPAmingLayer.h"
#include "Classes/targetZunk/TGPComboUILayer.h"
#include "Classes/targetZunk/TGPUserCatSet.h"
#include "Classes/targetZunk/TGPGameLayer.h"
#include "Classes/targetZunk/TGPScene.h"
#include "Classes/targetZunk/TGPTargetLayer.h"
#include "Classes/targetZunk/TGPTargetNode.h"
#include "Classes/targetZunk/TGPUILayer.h"

#include "engine/actions/Actions.h"
#include "engine/sprites/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace claytest {

constexpr int kGame = 21;
constexpr float kDt = gameuitest::kDt;

// Points: 0 the parking spot, 100 and 200 the reticle bases; one path per state's patterns.
inline std::string stillPatterns(const std::string& kinds = "[0]") {
    std::string s = R"({"position": [{"idx": 0, "pos": [-100, 700]}, {"idx": 100, "pos": [150, 400]},
        {"idx": 200, "pos": [330, 400]}],
        "movepos": [{"startpos": 0, "mid1pos": 0, "mid2pos": 0, "endpos": 0, "aming": 0}],
        "Pattern": [)";
    for (int st = 0; st < 5; ++st)
        s += std::string(st ? "," : "") + R"({"state": )" + std::to_string(st) +
             R"(, "moveposidx": [0, 0, 0], "speed": [2, 2, 2], "gap": [0.5, 0.5, 0.5]})";
    s += R"(], "info": [)";
    for (int st = 0; st < 5; ++st)
        s += std::string(st ? "," : "") + R"({"state": )" + std::to_string(st) + R"(, "type": )" + kinds + "}";
    return s + R"(], "ufospeed": 4, "ufogap": 1})";
}

inline void press(float x, int id = 0, float y = 300) {
    eng::Director::getInstance()->getTouchDispatcher()->touchBegan(id, eng::Point(x, y));
}
inline void lift(float x, int id = 0, float y = 300) {
    eng::Director::getInstance()->getTouchDispatcher()->touchEnded(id, eng::Point(x, y));
}
inline void tapAt(float x, int id = 0) {
    press(x, id);
    lift(x, id);
}

class ClayTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kGame);
        knowsTheGame(kGame);
        setBalance(balance());
        eng::Random::pinSeed(21);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }
    virtual std::string balance() const {
        return R"({"balance_data": [{"gametype": 21, "score_start": 10, "score_unit": 20, "fever_mag": [1, 2, 3, 5],
            "fever_combo": [50, 50, 50, 50], "fever_time": [0, 6, 7, 8], "bonus_value": [100, 50]}]})";
    }

    // Enters the scene and steps on until play.
    TGPGameLayer* enter(const std::string& patterns = stillPatterns()) {
        m_dir.write("test/clayshooting.json", patterns);
        eng::safeRelease(m_scene);
        m_scene = TGPScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) eng::test::stepFrames(1, kDt);
        return game()->isPlaying() ? game() : nullptr;
    }
    TGPGameLayer* game() const { return m_scene->getGameLayer(); }
    TGPUILayer* ui() const { return m_scene->getUILayer(); }

    // A target of that kind launched on a path, its flight stopped and the target put at `at`.
    TGPTargetLayer* placeTarget(int kind, const eng::Point& at) {
        target t;
        t.kind = kind;
        t.flightTime = 30;
        t.gap = 0.5f;
        t.path.startPos = eng::Point(-30, at.y);
        t.path.mid1Pos = eng::Point(150, 400);
        t.path.mid2Pos = eng::Point(330, 400);
        t.path.endPos = eng::Point(510, at.y);
        ui()->CreateTarget(t);
        const int index = static_cast<int>(ui()->getPool().size()) - 1;
        ui()->PushTarget(index);
        TGPTargetLayer* layer = ui()->getPool().back();
        layer->stopActionByTag(TGPTargetLayer::kFlightTag);
        layer->setPosition(at);
        return layer;
    }
    // No launches of the file's own, an empty pool.
    void quiet() {
        game()->setGameTimePause();
        ui()->initTargetPool();
    }
    eng::Point left() const { return ui()->getLeftAmingPosition(); }
    eng::Point right() const { return ui()->getRightAmingPosition(); }

    TGPScene* m_scene = nullptr;
};

} // namespace claytest

#pragma once
// Shared set-up of the jumper's round tests: the round shell's clean engine, the shipped note
// file in the game-data archive, a balance row 4 with round numbers, a game played before (no
// forced tutorial), a pinned seed, and the real scene entered the way the lobby's game switch
// makes it, stepped until "go".
#include "tests/gameui/GameUIFixture.h"

#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/Jumper/JPGamePlatform.h"
#include "Classes/Jumper/JPGamePlatformMgr.h"
#include "Classes/Jumper/JPGamePlayer.h"
#include "Classes/Jumper/JPGameScene.h"
#include "tests/support/GameArchive.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace jptest {

constexpr int kJumper = 4;

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
constexpr float kDt = 1.0f / 60;

class JumperTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        for (int i = 0; i < JPGameLayer::kEffectCount + 1; ++i)
            m_dir.write(std::string("sound/") + JPGameLayer::getSoundName(i) + ".ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        cMainmenuLayer::setGameType(kJumper);
        knowsTheGame(kJumper);
        // Thresholds 4, 8, 12, 16; multipliers 2, 3, 4; balloon 50; super-jump bonuses 300, 500, 800.
        setBalance(R"({"balance_data": [{"gametype": 4, "score_start": 100, "score_unit": 20,
            "fever_mag": [1, 2, 3, 4], "fever_combo": [4, 4, 4, 4], "fever_time": [0, 0, 0, 0],
            "bonus_value": [50, 300, 500, 800]}]})");
        eng::test::openArchive({{"gamedata/jump_note.csv", eng::test::readSource("data/gamedata/common/jump_note.csv")}});
        eng::Random::pinSeed(11);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        eng::test::openArchive({});
        GameUITest::TearDown();
    }

    // Enters the scene and steps until the character is placed and the round plays.
    JPGameLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = JPGameScene::create();
        if (!m_scene) return nullptr;
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 600 && layer()->GetGameState() != JPGameLayer::kPlaying; ++i) eng::test::stepFrames(1, kDt);
        return layer();
    }
    JPGameLayer* layer() const { return m_scene->getGameLayer(); }
    JPGameMain* world() const { return layer()->GetGameMain(); }
    JPGamePlayer* player() const { return world()->GetPlayer(); }
    JPGamePlatformMgr* platforms() const { return world()->GetPlatformMgr(); }

    // Steps until the running super jump is over (contacts are off meanwhile).
    void finishSuperJump() {
        for (int i = 0; i < 900 && player()->CheckBoostJumping(); ++i) eng::test::stepFrames(1, kDt);
    }
    // One rescue as a landing on a cat gives it, without the physics: its steps in their order.
    int rescue() {
        world()->CatchCat();
        const int points = world()->AddScore(false, 100, 300);
        finishSuperJump();
        return points;
    }
    int effects(const std::string& name) const {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find("/" + name + ".") != std::string::npos) ++n;
        return n;
    }
    // Takes every platform out of play, so a case lays out its own.
    void clearPlatforms() {
        platforms()->Release();   // the caches fill again on demand
    }

    JPGameScene* m_scene = nullptr;
};

} // namespace jptest

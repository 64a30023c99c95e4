#pragma once
// The cannon shooter tests: the round shell's fixture (clean engine, packaged scene files, fresh
// settings and account), the game's real balance row, a pinned random seed and device clock,
// and a pattern file built by hand (so every time and group is the test's own).
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/cannon/CNBallLayer.h"
#include "games/cannon/CNBallManagerLayer.h"
#include "games/cannon/CNBubbleLayer.h"
#include "games/cannon/CNGameLayer.h"
#include "games/cannon/CNGameScene.h"
#include "games/cannon/CNPatternManager.h"
#include "games/cannon/CNPlayerLayer.h"
#include "games/cannon/CNSound.h"
#include "games/cannon/CNTargetLayer.h"
#include "games/cannon/CNTargetManagerLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>
#include <string>
#include <vector>

namespace cannontest {

constexpr float kDt = gameuitest::kDt;
using eng::test::readSource;

// --- a pattern file, byte by byte ---
struct Bytes {
    std::string data;
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) data += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
        return *this;
    }
    Bytes& f32(float v) {
        int32_t i = 0;
        std::memcpy(&i, &v, 4);
        return i32(i);
    }
    Bytes& raw(const std::string& s) {
        data += s;
        return *this;
    }
};

// Seven times of a list: up, create, balloon interval, balloon chance, balloon max, min, gap.
struct Times {
    float up = 7, create = 2, balloonEvery = 3, balloonChance = -1, balloonMax = 6, balloonMin = 4, gap = 0.5f;
};

// A group from four rows of five digits, "01110 11111 00000 00000".
inline std::string group(const char* rows) {
    std::string cells;
    for (const char* p = rows; *p; ++p)
        if (*p >= '0' && *p <= '9') cells += static_cast<char>(*p - '0');
    return cells;
}

inline void putList(Bytes& b, int key, const Times& t, const std::vector<std::vector<std::string>>& patterns) {
    b.i32(key).f32(t.up).f32(t.create).f32(t.balloonEvery).f32(t.balloonChance).f32(t.balloonMax).f32(t.balloonMin)
        .f32(t.gap).i32(static_cast<int32_t>(patterns.size()));
    for (const std::vector<std::string>& p : patterns) {
        b.i32(static_cast<int32_t>(p.size()));
        for (const std::string& g : p) b.raw(g);
    }
}

// Lists 0 to 4 with the same times; each list's one pattern has `groups` groups of one row of cats.
inline std::string patternFile(const Times& t = Times(), int groups = 3) {
    Bytes b;
    b.i32(5);
    for (int key = 0; key < 5; ++key)
        putList(b, key, t, {std::vector<std::string>(static_cast<size_t>(groups), group("11111 00000 00000 00000"))});
    return b.data;
}

inline void loadBalance(const std::string& text) {
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

class CannonTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        loadBalance(readSource("data/gamedata/common/balance_table.json"));
        openPatterns(patternFile());
        cSound::resetForTest();
        eng::Random::srand48(5);
        eng::Clock::setFixedMillis(1700000000000LL);
        cMainmenuLayer::setGameType(CNGameLayer::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(CNGameLayer::kGameType);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        loadBalance("{}");
        eng::Clock::reset();
    }
    static void openPatterns(const std::string& bytes) { eng::test::openArchive({{CNPatternManager::kFile, bytes}}); }

    // Moves the device clock alone.
    void advanceClock(double seconds) {
        m_millis += seconds * 1000.0;
        eng::Clock::setFixedMillis(1700000000000LL + static_cast<int64_t>(m_millis));
    }
    // Steps frames; the device clock moves with them, as it does on a phone.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            advanceClock(1.0 / 60);
            eng::test::stepFrames(1, kDt);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Enters the scene; with `play` it steps on until base play has started.
    CNGameLayer* enter(bool play = true) {
        holdRequests();
        CNGameScene* scene = CNGameScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        m_game = scene->getGameLayer();
        for (int i = 0; play && i < 600 && !m_game->getSpawner()->getCurrentPattern(); ++i) {
            frames(1);
            if (g_GameUILayer)
                if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                    if (!offer->GetClose()) offer->onDecline(nullptr, 0);
        }
        return m_game;
    }
    // Live groups on screen, the carrier not counted.
    int groups() const {
        int n = 0;
        for (eng::Node* c : m_game->getSpawner()->getChildren())
            if (c != m_game->getSpawner()->getCarrier()) ++n;
        return n;
    }
    static void press() { eng::Director::getInstance()->getTouchDispatcher()->touchBegan(0, eng::Point(240, 400)); }
    static void release() { eng::Director::getInstance()->getTouchDispatcher()->touchEnded(0, eng::Point(240, 400)); }
    // Plays of the game's effect so far.
    static size_t effects(int index) {
        const std::string name = std::string("/") + CNResources::getEffect()[index] + ".ogg";
        size_t n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.size() >= name.size() &&
                e.path.compare(e.path.size() - name.size(), name.size(), name) == 0)
                ++n;
        return n;
    }
    int ballsInFlight() const { return static_cast<int>(m_game->getBalls()->getChildrenCount()); }

    CNGameLayer* m_game = nullptr;
    double m_millis = 0;
};

} // namespace cannontest

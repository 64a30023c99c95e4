#pragma once
// The lane flyer tests: the round shell's fixture, the game's real balance row and notes (or a
// note file of the test's own), a pinned random seed, and a round entered from its scene.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/Flyzunk/FLYEffect.h"
#include "Classes/Flyzunk/FLYGameBg.h"
#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/Flyzunk/FLYGamePlatform.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Flyzunk/FLYGamePlayer.h"
#include "Classes/Flyzunk/FLYGameScene.h"
#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <vector>

namespace flytest {

constexpr float kDt = gameuitest::kDt;
using eng::test::readSource;

// The four sets, each of one note of the given rows ("NN,v,v,v,v,v" lines, top row first).
inline std::string noteFile(const std::vector<std::string>& rows) {
    std::string out;
    for (int set = 1; set <= 4; ++set) {
        out += std::to_string(set) + ".\n";
        for (const std::string& r : rows) out += r + "\n";
    }
    return out;
}

inline void loadBalance(const std::string& text) {
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

class FlyTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        loadBalance(readSource("data/gamedata/common/balance_table.json"));
        openNotes(readSource("data/gamedata/common/fly_note.csv"));
        cSound::resetForTest();
        eng::Random::srand48(7);
        cMainmenuLayer::setGameType(FLYGameLayer::kGameType);
        knowsTheGame(FLYGameLayer::kGameType);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        loadBalance("{}");
    }
    static void openNotes(const std::string& text) { eng::test::openArchive({{FLYGamePlatformMgr::kFile, text}}); }

    void frames(int n) { eng::test::stepFrames(n, kDt); }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Enters the scene; with `play` it steps on (declining the item offer) until "go".
    FLYGameLayer* enter(bool play = true) {
        holdRequests();
        FLYGameScene* scene = FLYGameScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        m_layer = scene->getGameLayer();
        m_world = m_layer->getGameMain();
        m_mgr = m_world->GetPlatformMgr();
        for (int i = 0; play && i < 900 && m_layer->getState() != FLYGameLayer::kPlaying; ++i) {
            frames(1);
            if (g_GameUILayer)
                if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                    if (!offer->GetClose()) offer->onDecline(nullptr, 0);
        }
        return m_layer;
    }
    static size_t effects(int index) {
        const std::string name = std::string("/") + FLYGameLayer::soundNames()[index] + ".ogg";
        size_t n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.size() >= name.size() &&
                e.path.compare(e.path.size() - name.size(), name.size(), name) == 0)
                ++n;
        return n;
    }
    // Objects of a type on the course.
    int count(int type) const {
        int n = 0;
        for (FLYGamePlatform* p : m_mgr->getActive())
            if (p->GetItemType() == type) ++n;
        return n;
    }
    // A fresh object of the type laid on the course where the character is now (screen height 150).
    FLYGamePlatform* layAtCharacter(int type, float above = 0) {
        const float y = m_mgr->getScroll() + m_world->GetPlayer()->GetY() + above;
        const int lane = 2;
        return m_mgr->CreatePlatform(lane, static_cast<int>(y), type, true);
    }

    FLYGameLayer* m_layer = nullptr;
    FLYGameMain* m_world = nullptr;
    FLYGamePlatformMgr* m_mgr = nullptr;
};

} // namespace flytest

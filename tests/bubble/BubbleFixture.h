#pragma once
// The bubble shooter tests: the round shell's fixture (clean engine, packaged scene files,
// fresh settings and account), the game's real balance row and a pinned random seed. A board
// test runs the board and the thrower on a bare scene (no HUD), empties the level's board and
// lays its own cells (the game data holds no level file); the board's frame is stepped by the
// test.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/bubble/STBubbleLayer.h"
#include "games/bubble/STGameLayer.h"
#include "games/bubble/STGameMain.h"
#include "games/bubble/STGameScene.h"
#include "games/bubble/STLine.h"
#include "games/bubble/STNoteMaker.h"
#include "games/bubble/STPlayerLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"

#include <string>
#include <utility>
#include <vector>

namespace bubbletest {

constexpr float kDt = gameuitest::kDt;

using eng::test::readSource;

inline void loadBalance(const std::string& text) {
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

inline std::string sequenceOf(eng::Node* root) {
    eng::CCBAnimationManager* m = root ? eng::CCBAnimationManager::fromNode(root) : nullptr;
    return m ? m->getRunningSequenceName() : "";
}

class BubbleTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        loadBalance(readSource("data/gamedata/common/balance_table.json"));
        // An archive without the level file: every board starts empty.
        eng::test::openArchive({{"gamedata/none.txt", "\"\"\r\n"}});
        STNoteMaker::dataList_.clear();
        STGameMain::setRescueBombAllowed(true);
        cSound::resetForTest();
        eng::Random::srand48(6);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        loadBalance("{}");
        STNoteMaker::dataList_.clear();
    }

    // Lays bubbles: {kind, column, row}; row 0 is a full line.
    std::vector<STBubbleLayer*> lay(const std::vector<std::vector<int>>& cells) {
        std::vector<STBubbleLayer*> out;
        for (const std::vector<int>& c : cells) out.push_back(m_board->placeBubble(c[0], STPoint(c[1], c[2])));
        return out;
    }
    // A loaded shot of the kind thrown from the launcher along the direction, flown frame by
    // frame until it has landed (or the frames run out).
    STBubbleLayer* throwShot(int kind, eng::Point direction, int frames = 120) {
        STBubbleLayer* shot = m_board->loadBullet(kind);
        eng::Point unit;
        direction.normalize(&unit);
        m_board->shootBullet(unit);
        for (int i = 0; i < frames && m_board->getBullet() == shot; ++i) m_board->update(kDt);
        return shot;
    }
    // A shot of the kind that has just taken the cell; the landing is up to the test.
    STBubbleLayer* landAt(int kind, const STPoint& cell) {
        STBubbleLayer* shot = m_board->loadBullet(kind);
        m_board->landBullet(cell);
        return shot;
    }
    static void frames(int n) { eng::test::stepFrames(n, kDt); }

    STGameMain* m_board = nullptr;
};

// The round as the lobby starts it: the scene, the shell with its HUD, the thrower and the
// board; the round-start offers are declined and the board's frame runs from the shell.
class RoundTest : public BubbleTest {
protected:
    void SetUp() override {
        BubbleTest::SetUp();
        cMainmenuLayer::setGameType(STGameMain::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(STGameMain::kGameType);
    }
    // Enters the scene and steps until the round has started (or the frames run out).
    STGameLayer* enter() {
        if (!enterFrame()) return nullptr;
        toStart();
        return m_shell;
    }
    // Runs the round's scene for its entry frame only.
    STGameLayer* enterFrame() {
        holdRequests();
        STGameScene* scene = STGameScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        m_shell = dynamic_cast<STGameLayer*>(scene->getChildren().empty() ? nullptr : scene->getChildren()[0]);
        if (!m_shell) return nullptr;
        m_board = m_shell->getMain();
        return m_shell;
    }
    void toStart() {
        for (int i = 0; i < 600 && !m_shell->isStarted(); ++i) {
            frames(1);
            if (g_GameUILayer)
                if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                    if (!offer->GetClose()) offer->onDecline(nullptr, 0);
        }
    }
    static int music(const char* name) {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayBackgroundMusic && e.path.find(name) != std::string::npos) ++n;
        return n;
    }
    STGameLayer* m_shell = nullptr;
};

class BoardTest : public BubbleTest {
protected:
    void SetUp() override {
        BubbleTest::SetUp();
        m_scene = eng::Scene::create();
        m_player = STPlayerLayer::create();
        m_board = STGameMain::create();
        ASSERT_TRUE(m_player && m_board);
        m_player->setMain(m_board);
        m_board->setPlayer(m_player);
        m_scene->addChild(m_player);
        m_scene->addChild(m_board);
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, kDt);
        cPoolFill::finish(m_board);   // the pools full, as at the round's start
        m_board->clearBoard();
        m_board->setOffsetY(0);
    }

    eng::Scene* m_scene = nullptr;
    STPlayerLayer* m_player = nullptr;
};

} // namespace bubbletest

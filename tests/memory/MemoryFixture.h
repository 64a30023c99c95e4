#pragma once
// The memory game's tests: the round shell's fixture (clean engine, packaged scene files, fresh
// settings and account), the real balance row of game type 9, a small sequence table in the
// game-data archive, and a round that the test drives frame by frame once play has begun.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "games/memory/cSEQCat.h"
#include "games/memory/cSEQLayer.h"
#include "games/memory/cSEQNoteMaker.h"
#include "games/memory/cSEQScene.h"
#include "games/memory/cSEQSlot.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <initializer_list>
#include <string>

namespace memorytest {

using eng::test::readSource;

// One cell of a hand-made sequence: the box, its show step and its kind (0 note, 1 dog).
struct Cell {
    int box, step, kind;
};
inline sSEQNote noteOf(std::initializer_list<Cell> cells) {
    sSEQNote n;
    for (const Cell& c : cells) {
        n.order[c.box] = c.step;
        n.kind[c.box] = c.kind;
        if (c.step > 0 && c.kind != 1) ++n.noteCount;
    }
    return n;
}

// A record of the table's text form: the marker line, then sixteen cells, lines ended by CR LF.
inline std::string record(const std::string& marker, const sSEQNote& n) {
    std::string s = marker + "\r\n";
    for (int i = 0; i < 16; ++i) {
        s += static_cast<char>('0' + n.kind[i]);
        s += static_cast<char>('0' + n.order[i]);
        s += i % 4 == 3 ? "\r\n" : ",";
    }
    return s;
}

// The timeline a node's scene file runs (or ran last).
inline std::string sequenceOf(eng::Node* root) {
    eng::CCBAnimationManager* m = root ? eng::CCBAnimationManager::fromNode(root) : nullptr;
    return m ? m->getRunningSequenceName() : "";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
inline void touchBox(int i) { touches()->tap(cSEQLayer::boxPosition(i)); }

class MemoryTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        const std::string balance = readSource("data/gamedata/common/balance_table.json");
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
        ASSERT_NE(g_BalanceTable.getData(cSEQLayer::kGameType), nullptr);
        cMainmenuLayer::setGameType(cSEQLayer::kGameType);
        // A player who knows the game: no tutorial before the round.
        knowsTheGame(cSEQLayer::kGameType);
        cSound::resetForTest();
        eng::Random::pinSeed(9);
    }
    void TearDown() override {
        releaseRequests();
        GameUITest::TearDown();
        eng::test::openArchive({{"gamedata/none.json", "{}"}});
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
    }

    // Enters the round's scene with the table text in the archive; the round stands before its
    // ready display.
    cSEQLayer* enter(const std::string& table) {
        eng::test::openArchive({{"gamedata/s_caresystem.json", "{}"}, {cSEQNoteMaker::kFile, table}});
        holdRequests();
        m_scene = cSEQScene::create();
        if (!m_scene) return nullptr;
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, gameuitest::kDt);
        return m_scene->getGameLayer();
    }
    // A table with one record of each group and one special: enough for any round.
    static std::string fullTable() {
        std::string t;
        for (const char* m : {"1", "2", "3", "4", "5", "6", "s"}) t += record(m, noteOf({{5, 1, 0}, {10, 2, 0}}));
        return t;
    }
    static void declineOffers() {
        if (!g_GameUILayer) return;
        if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
            if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    // Steps until play has begun (the ready and go displays take 1.4 s).
    static void toPlay(cSEQLayer* game) {
        for (int i = 0; i < 300 && !game->IsGameState(SEQ_STATE_PLAY); ++i) {
            eng::test::stepFrames(1, gameuitest::kDt);
            declineOffers();
        }
        ASSERT_TRUE(game->IsGameState(SEQ_STATE_PLAY));
    }
    // Play under the test's hand: the round's own frame stops; frame() steps it.
    static void takeOver(cSEQLayer* game) { game->unschedule(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::Update)); }
    static void frame(cSEQLayer* game, float dt = gameuitest::kDt) {
        game->Update(dt);
        eng::test::stepFrames(1, dt);
    }
    static void frames(cSEQLayer* game, int n) {
        for (int i = 0; i < n; ++i) frame(game);
    }
    // A fresh phrase of this sequence at the start of its show, as a prepare step leaves it.
    static void startPhrase(cSEQLayer* game, const sSEQNote& note) {
        // Any running phrase ends, then the prepare step of the next one runs.
        while (game->getPhraseState() != SEQ_PHRASE_CHANGE) game->SetNextPhrase(0);
        game->unschedule(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::SetNextPhrase));
        game->SetNextPhrase(0);
        game->setNote(note);
    }
    // Shows the whole sequence: frames until the answer begins.
    static void showAll(cSEQLayer* game) {
        for (int i = 0; i < 600 && game->getPhraseState() == SEQ_PHRASE_SHOW; ++i) frame(game);
        ASSERT_EQ(game->getPhraseState(), SEQ_PHRASE_ANSWER);
    }

    cSEQScene* m_scene = nullptr;
};

} // namespace memorytest

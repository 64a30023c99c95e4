#pragma once
// Shared set-up of the number-order game's tests: the round shell's clean engine and settings,
// the balance table from data/, a pinned seed, and a round played through the real scene with
// touches on the cards.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/numberZunk/NBGameLayer.h"
#include "Classes/numberZunk/NBHintNum.h"
#include "Classes/numberZunk/NBNumCard.h"
#include "Classes/numberZunk/NBScene.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <string>
#include <vector>

namespace numbertest {

using gameuitest::kDt;

class NumberTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(NBGameLayer::kGameType);
        useBalance(eng::test::readSource("data/gamedata/common/balance_table.json"));
        eng::Random::pinSeed(1919);
    }
    void TearDown() override {
        useBalance("{}");
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    static void useBalance(const std::string& table) {
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());
    }

    // Runs the scene up to play: the item offer, the tutorial closed by a touch, ready, go.
    NBGameLayer* startPlay() {
        NBScene* scene = NBScene::create();
        if (!scene) return nullptr;
        eng::Director::getInstance()->runWithScene(scene);
        m_game = scene->getGameLayer();
        eng::test::stepFrames(2, kDt);
        for (int i = 0; i < 4 && g_GameUILayer && g_GameUILayer->isShowTutorialForce(); ++i) {
            eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 760));
            eng::test::stepFrames(2, kDt);
        }
        for (int i = 0; i < 400 && m_game->getGameState() != kNBPlaying; ++i) eng::test::stepFrames(1, kDt);
        return m_game->getGameState() == kNBPlaying ? m_game : nullptr;
    }
    // The cell whose card shows the number; -1 when none does.
    int cellOf(int number) const {
        for (int i = 0; i < NBGameLayer::kCells; ++i)
            if (m_game->getCard(i)->GetNumber() == number) return i;
        return -1;
    }
    eng::Point at(int cell) const { return m_game->getCard(cell)->getPosition(); }
    // A tap on the card of the number (false when no card shows it).
    bool tapNumber(int number) {
        const int cell = cellOf(number);
        if (cell < 0) return false;
        eng::Director::getInstance()->getTouchDispatcher()->tap(at(cell));
        return true;
    }
    // Takes numbers in order until the next number is the given one.
    bool takeUntil(int next) {
        for (int guard = 0; guard < 200 && m_game->getNextNumber() != next; ++guard)
            if (!tapNumber(m_game->getNextNumber())) return false;
        return m_game->getNextNumber() == next;
    }

    NBGameLayer* m_game = nullptr;
};

} // namespace numbertest

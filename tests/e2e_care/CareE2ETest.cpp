// The care scene against the real local server, with the real Java stand-in in this process:
// the game list's care panel opens the scene with the server's care state, the cat is stroked,
// a fish dragged onto it is confirmed by "catcare/act", the account's gauges and the food
// cool-down follow the reply, and the back key returns to the game list.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/GameArchive.h"
#include "tests/support/LocalServer.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREObject.h"
#include "Classes/careSystem/CAREPlayer.h"
#include "Classes/careSystem/CAREScene.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/data/cAccount.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CareE2E : public lobbye2e::LobbyE2E {};

CAREScene* runningCare() { return dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene()); }

} // namespace

TEST_F(CareE2E, TheCatIsStrokedFedAndLeftForTheGameList) {
    // This fixture's lobby skips the game-data download; the care tables come as the
    // downloaded archive would bring them.
    eng::test::openArchive({{"gamedata/s_careaction.json", eng::test::readSource("data/gamedata/common/s_careaction.json")},
                            {"gamedata/s_carecombo.json", eng::test::readSource("data/gamedata/common/s_carecombo.json")},
                            {"gamedata/s_caresystem.json", eng::test::readSource("data/gamedata/common/s_caresystem.json")}});
    connect("care-1");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->tapNode(grid->mCell1->getChildByName("careButton")));
    ASSERT_TRUE(stepUntil([] { return runningCare() != nullptr; }));
    eng::test::stepFrames(3);
    CARELayer* layer = runningCare()->getPlayLayer();
    ASSERT_NE(layer, nullptr);

    // A stroke on the head: the cat reacts and ignores touches for a second.
    const eng::Point cat = layer->getPlayer()->getPosition();
    touches->tap(eng::Point(cat.x, cat.y + 120));
    EXPECT_GT(layer->getReactionTime(), 0.0f);
    eng::test::stepSeconds(1.5f);

    // The food button, then the fish dragged from under the cat onto it.
    ASSERT_TRUE(touches->tapNode(runningCare()->getUILayer()->getChildByName("menu")->getChildByName("act1")));
    ASSERT_EQ(layer->getActMode(), 1);
    const size_t logged = s_server->requestLog().size();
    const eng::Point from = layer->getObject()->getPosition();
    const eng::Point to(cat.x, cat.y + 100);
    touches->touchBegan(0, from);
    for (int i = 1; i <= 10; ++i) {
        touches->touchMoved(0, eng::Point(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10));
        eng::test::stepFrames(1);
    }
    touches->touchEnded(0, to);
    EXPECT_EQ(layer->getActMode(), 0);
    ASSERT_TRUE(stepUntil([&] { return s_server->requestLog(logged).size() >= 1 && layer->getLastActResult() == 1; }));
    const std::vector<Json::Value> requests = s_server->requestLog(logged);
    EXPECT_EQ(requests.back()["cmd"], "catcare/act");
    EXPECT_EQ(requests.back()["params"]["type"], "2");
    EXPECT_EQ(requests.back()["result"], 0);
    // The server's food gain and cool-down, now the account's.
    const cCARE& care = g_Account.getCare();
    EXPECT_EQ(care.getFood(), 45u);
    EXPECT_EQ(care.getLove(), 12u);
    EXPECT_GT(care.getNextActTime(2), static_cast<uint32_t>(eng::Clock::now()));
    EXPECT_FALSE(care.canAct(1));

    // The back key: the lobby at the game list.
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    ASSERT_TRUE(stepUntil([] {
        return dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
    }));
}

// The game grid against the real local server, with the real Java stand-in in this process:
// the account and the game list come from the server's "login" and "notification" replies,
// the lobby opens at the grid, a touch on a cell goes to item selection, and the care button
// fetches "catcare/info" from the server and opens the care scene behind the platform's
// loading image. Any checked-JNI warning fails the case.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"
#include "tests/support/Jvm.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"

#include "Classes/careSystem/CAREScene.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using lobbye2e::hostEvents;

class GameGridE2E : public lobbye2e::LobbyE2E {};

} // namespace

TEST_F(GameGridE2E, TheGridShowsTheServersGamesAndACellLeadsToItemSelection) {
    connect("grid-1");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isRunning());
    int games = 0, rows = 0;
    for (int c = 0; c < cGameType::kCategoryCount; ++c) {
        games += g_GameType.getGameCategorySize(c);
        rows += (g_GameType.getGameCategorySize(c) + 1) / 2;
    }
    ASSERT_GT(games, 0);
    EXPECT_EQ(grid->getScrollLayer()->getCells().size(), static_cast<size_t>(games));
    EXPECT_FLOAT_EQ(grid->getContentHeight(), rows * 75.0f + 385);
    // The starting account played its second new game: no lock.
    EXPECT_FALSE(grid->mLock->isVisible());
    ASSERT_NE(grid->getFootStamp(), nullptr);
    EXPECT_TRUE(grid->getFootStamp()->isRunning());

    // The first cell of the first category, in the folded grid's view.
    cGameSelectCell* first = grid->getScrollLayer()->getCells().front();
    const int type = first->getGameType();
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(first->mSelectButton));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
    EXPECT_EQ(cMainmenuLayer::getGameType(), type);
    EXPECT_FALSE(grid->isRunning());
}

TEST_F(GameGridE2E, TheCareButtonFetchesTheCareStateAndOpensTheCareScene) {
    connect("grid-2");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    const size_t logged = s_server->requestLog().size();
    testjvm::drainHostLog();
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(grid->mCell1->getChildByName("careButton")));
    ASSERT_TRUE(stepUntil([] { return dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene()); }));
    const std::vector<Json::Value> requests = s_server->requestLog(logged);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["cmd"], "catcare/info");
    EXPECT_EQ(requests.back()["result"], 0);
    // The starting account's cat, its times on the device clock.
    auto* care = dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene());
    EXPECT_EQ(care->getData().love, 10u);
    EXPECT_EQ(care->getData().food, 20u);
    EXPECT_EQ(care->getData().clean, 30u);
    EXPECT_NE(care->getData().nextActTime[0], 0u);
    EXPECT_EQ(care->getData().nextActTime[1], 0u);
    const std::vector<std::string> log = testjvm::drainHostLog();
    EXPECT_EQ(hostEvents(log, "\"method\":\"addLoading\""), 1);
}

TEST_F(GameGridE2E, TheFoldedGridShowsItsHitGamesAndAMoreButtonInViewThatUnfoldsEveryGame) {
    connect("grid-3");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    eng::ScrollView* view = grid->getScrollView();
    cNewGameSelectScrollLayer* content = grid->getScrollLayer();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->getMoreButton(), nullptr);
    ASSERT_TRUE(view->isScrollLocked()) << "the grid opens folded";

    // The more button's centre lies inside the scroll view's window on the screen.
    const eng::Point corner = view->convertToWorldSpace(eng::Point(0, 0));
    const eng::Size size = view->getViewSize();
    const eng::Point more = eng::TouchDispatcher::nodeCentreInWorld(content->getMoreButton());
    EXPECT_GE(more.x, corner.x);
    EXPECT_LE(more.x, corner.x + size.width);
    EXPECT_GE(more.y, corner.y) << "the more button lies below the grid's window";
    EXPECT_LE(more.y, corner.y + size.height);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    EXPECT_TRUE(more.y >= 0 && more.y <= win.height && more.x >= 0 && more.x <= win.width);

    // A touch there unfolds the grid; every game of the list has its cell.
    eng::Director::getInstance()->getTouchDispatcher()->tap(more);
    eng::test::stepFrames(30);
    EXPECT_FALSE(view->isScrollLocked());
    std::set<int> types;
    for (cGameSelectCell* cell : content->getCells()) types.insert(cell->getGameType());
    for (const cGameType::sGame& g : g_GameType.getGames()) EXPECT_EQ(types.count(g.type), 1u) << g.type;
    EXPECT_EQ(g_GameType.getGames().size(), 40u);
}

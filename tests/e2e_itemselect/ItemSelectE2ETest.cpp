// Item selection against the real local server, with the real Java stand-in in this process:
// the account, the catalogue and the game list come from the server's "login" and
// "notification" replies; a touch on a grid cell opens the item screen, touches check items,
// the start button runs the server's validations and "startgame", the reply is applied and the
// main menu's round start plays, and the back button returns to the grid. Any checked-JNI
// warning fails the case.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"
#include "tests/support/Jvm.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/games/connect/cSzechwanLayer.h"
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/tower/cTWScene.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetGachaFromPetLayer.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cChallengeLayer.h"
#include "Classes/popup/cCharacterExperiencePopupLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cFriendInviteLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using lobbye2e::hostEvents;

class ItemSelectE2E : public lobbye2e::LobbyE2E {
protected:
    // The item screen of the grid's first game, opened by touch.
    void openFirstGame(cItemSelectLayer*& items);
};

std::vector<std::string> texts(const Json::Value& v) {
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.asString());
    if (v.isArray())
        for (const Json::Value& e : v) out.push_back(e.isString() ? e.asString() : "?");
    return out;
}

bool tap(eng::Node* node) { return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node); }

void ItemSelectE2E::openFirstGame(cItemSelectLayer*& items) {
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(tap(grid->getScrollLayer()->getCells().front()->mSelectButton));
    items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    passGuide();
}

} // namespace

TEST_F(ItemSelectE2E, GridToItemsToStartgameAndBack) {
    cItemSelectLayer::checkItemList.clear();
    connect("items-1");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    cGameSelectCell* first = grid->getScrollLayer()->getCells().front();
    const int type = first->getGameType();
    ASSERT_TRUE(tap(first->mSelectButton));
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->isRunning());
    passGuide();

    // The zunk bonus (on sale today) and the game's own item, by touch.
    const uint32_t own = cItemData::getGameItem(type);
    ASSERT_TRUE(tap(items->mBtnItem[2]));
    ASSERT_TRUE(tap(items->mBtnItem[3]));
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103, own}));
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), std::to_string(items->getCoin()));
    const uint32_t livesBefore = g_Account.getBall();

    const size_t logged = s_server->requestLog().size();
    testjvm::drainHostLog();
    ASSERT_TRUE(tap(items->mGameStart));
    // The account's trial character is offered first; this player declines it.
    bool trialOffered = false;
    ASSERT_TRUE(stepUntil([&] {
        if (g_MainmenuLayer)
            for (eng::Node* child : g_MainmenuLayer->getChildren())
                if (auto* trial = dynamic_cast<cCharacterExperiencePopupLayer*>(child)) {
                    trialOffered = true;
                    tap(trial->findByPath("panel/trialDecline"));
                }
        for (const Json::Value& r : s_server->requestLog(logged))
            if (r["cmd"] == "startgame") return true;
        return false;
    }));
    // The round's scene replaces the lobby once the reply is applied and the lives animation
    // has played; the round ends and the lobby comes back.
    auto running = [] {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return std::string(scene ? scene->getClassName() : "");
    };
    std::string round;
    ASSERT_TRUE(stepUntil([&] {
        if (running() != "cMainmenuScene") round = running();
        return !round.empty();
    }));
    // A real game plays its full minute; this walk is about the start, so the round ends now
    // through the HUD, as a game's own end does.
    if (auto* tower = dynamic_cast<cTWScene*>(eng::Director::getInstance()->getRunningScene())) {
        // The tower opens its how-to pages a second after the round-start offers (a touch turns
        // each) and then plays; it ends there as its own end does.
        ASSERT_TRUE(stepUntil([&] {
            if (g_GameUILayer && g_GameUILayer->isShowTutorialForce())
                eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 400));
            return tower->getGameLayer()->IsGameState(kTWPlaying);
        }));
        tower->getGameLayer()->GameOver();
    }
    if (round == "cmGameScene") {
        ASSERT_TRUE(stepUntil([&] { return g_GameUILayer != nullptr; }));
        g_GameUILayer->gameOver(type, 0);
    }
    const uint32_t coinsAtStart = g_Account.getCoin();
    const uint32_t livesAtStart = g_Account.getBall();
    std::vector<uint32_t> roundItems(g_Account.getCheckedItemlist().begin(), g_Account.getCheckedItemlist().end());
    // The round's end sends "gameover" (after the offer of more time, declined, in a game that runs
    // the clock); its result popup is closed by touch as a player would.
    bool resultShown = false;
    ASSERT_TRUE(stepUntil([&] {
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
            eng::Node* decline = scene->findDescendantByName("mDecline");
            if (decline && decline->isVisibleInHierarchy()) tap(decline);
        }
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
            for (eng::Node* child : scene->getChildren())
                if (auto* result = dynamic_cast<cGameResultLayer*>(child)) {
                    resultShown = true;
                    tap(result->findDescendantByName("mOk"));
                }
        return running() == "cMainmenuScene" && g_MainmenuLayer;
    }));
    EXPECT_TRUE(resultShown);
    EXPECT_TRUE(trialOffered);
    eng::test::stepFrames(2);

    std::vector<std::string> commands;
    Json::Value start;
    for (const Json::Value& r : s_server->requestLog(logged)) {
        commands.push_back(r["cmd"].asString());
        if (r["cmd"] == "startgame") start = r;
    }
    // The trial character first (the starting account offers one), then the day's items, the
    // round, and the stand-in round's end.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
              (std::vector<std::string>{"experienceValidation", "experienceValidation", "startgame"}));
    EXPECT_NE(std::find(commands.begin(), commands.end(), "gameover"), commands.end());
    EXPECT_EQ(start["result"], 0);
    const Json::Value& p = start["params"];
    EXPECT_EQ(p["game"].asString(), std::to_string(type));
    EXPECT_EQ(texts(p["item"]), (std::vector<std::string>{"103", "400"}));
    EXPECT_EQ(p["exitem"].asString(), std::to_string(own));
    EXPECT_FALSE(p.isMember("usn"));
    EXPECT_FALSE(p.isMember("again"));

    // The server's coins and lives were the account's for the round: 200 for 103 on sale,
    // 600 for 400, one life.
    EXPECT_EQ(coinsAtStart, 1000u - 200 - 600);
    EXPECT_EQ(livesAtStart, livesBefore - 1);
    EXPECT_EQ(roundItems, (std::vector<uint32_t>{103, own}));
    const std::vector<std::string> log = testjvm::drainHostLog();
    EXPECT_GE(hostEvents(log, "\"method\":\"addLoading\""), 1);
    EXPECT_FALSE(round.empty());

    // Back in a new lobby: the game's own item is no longer checked; item selection and its
    // back button lead to the grid.
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103}));
    lobbytest::closeEntryPopups();
    g_MainmenuLayer->setMode(2);
    cItemSelectLayer* again = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(again, nullptr);
    passGuide();
    ASSERT_TRUE(tap(again->findByPath("backButton")));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 1);
    ASSERT_NE(g_MainmenuLayer->getGameSelectLayer(), nullptr);
    EXPECT_TRUE(g_MainmenuLayer->getGameSelectLayer()->isRunning());
}

namespace {
template <class T>
T* findInTree(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (eng::Node* child : node->getChildren())
        if (T* t = findInTree<T>(child)) return t;
    return nullptr;
}
} // namespace

// The own items of the match-3 game (a rainbow on the dealt board) and of the connect game
// (two bonus stages), checked on the item screen, reach their rounds through the server.
TEST_F(ItemSelectE2E, TheOwnItemsOfTheMatch3AndConnectGamesReachTheirRounds) {
    const struct {
        int type;
        int effect;
    } games[] = {{33, 24}, {40, 60}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.type);
        cItemSelectLayer::checkItemList.clear();
        connect("own-items-" + std::to_string(g.type));
        cNewGameSelectLayer* grid = openGrid();
        ASSERT_NE(grid, nullptr);
        cGameSelectCell* cell = nullptr;
        for (cGameSelectCell* c : grid->getScrollLayer()->getCells())
            if (c->getGameType() == g.type) cell = c;
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(tap(cell->mSelectButton));   // scrolled into the grid's window first
        cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
        ASSERT_NE(items, nullptr);
        passGuide();
        const uint32_t own = cItemData::getGameItem(g.type);
        ASSERT_TRUE(tap(items->mBtnItem[3]));
        ASSERT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{own}));
        ASSERT_TRUE(tap(items->mGameStart));
        auto running = [] {
            eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
            return std::string(scene ? scene->getClassName() : "");
        };
        ASSERT_TRUE(stepUntil([&] {
            if (g_MainmenuLayer)
                for (eng::Node* child : g_MainmenuLayer->getChildren())
                    if (auto* trial = dynamic_cast<cCharacterExperiencePopupLayer*>(child))
                        tap(trial->findByPath("panel/trialDecline"));
            return running() != "cMainmenuScene" && g_GameUILayer != nullptr;
        }));
        EXPECT_GE(g_Account.getItemEffect(g.effect), 1);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (g.type == 33) {
            ASSERT_TRUE(stepUntil([&] { return g_M32Layer && !g_M32Layer->getLiveBlocks().empty(); }));
            int rainbows = 0;
            for (const cM32Block* b : g_M32Layer->getLiveBlocks()) rainbows += b->GetType() == eM32_BOMB_RAINBOW;
            EXPECT_EQ(rainbows, 1);
        } else {
            cSzechwanLayer* connectGame = nullptr;
            // Two bonus stages are counted when the round gets ready, and its first board is
            // the first of them: one is left.
            EXPECT_TRUE(stepUntil([&] {
                connectGame = findInTree<cSzechwanLayer>(scene);
                return connectGame && g_GameUILayer->isShowTutorialForce();
            }));
            ASSERT_NE(connectGame, nullptr);
            EXPECT_EQ(connectGame->getBonusStageCount(), 1);
        }
        // The next game's walk replaces this round's scene.
    }
}

TEST_F(ItemSelectE2E, WithNoLivesLeftTheValidationRunsButNothingStarts) {
    cItemSelectLayer::checkItemList.clear();
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "items-2", "set": {"life": 0, "freegame": 0, "free-game-time": {}, "free-experience": {}}})"), 200);
    connect("items-2");
    cItemSelectLayer* items = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstGame(items));
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->mGameStart));
    // The day's window is open: the validation goes out, then the lives gate stops the start.
    EXPECT_TRUE(stepUntil([] {
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (std::string(child->getClassName()) == "cPopupOkCancel") return true;
        return false;
    }));
    std::vector<std::string> commands;
    for (const Json::Value& r : s_server->requestLog(logged)) commands.push_back(r["cmd"].asString());
    EXPECT_EQ(commands, (std::vector<std::string>{"experienceValidation"}));
}

namespace {
template <class T>
T* newestPopup() {
    T* found = nullptr;
    for (eng::Node* child : g_MainmenuLayer->getChildren())
        if (auto* p = dynamic_cast<T*>(child)) found = p;
    return found;
}
} // namespace

TEST_F(ItemSelectE2E, FreeMagicItemBoughtThroughTheScreenThenTheCoinsRunShort) {
    cItemSelectLayer::checkItemList.clear();
    connect("items-3");
    cItemSelectLayer* items = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstGame(items));
    // The starting account holds the free magic item of the first step and 1000 coins.
    ASSERT_TRUE(g_Account.isMagicFree());
    ASSERT_TRUE(items->mMagicFree->isVisible());

    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("magicBuy")));
    cPopupOkCancel* box = newestPopup<cPopupOkCancel>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Get(379) ? VUMPString::Get(379) : "");
    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(tap(box->findByPath("mOk")));
    ASSERT_TRUE(stepUntil([] { return g_Account.getMagic(0) != 0; }));
    eng::test::stepFrames(2);

    Json::Value buy;
    for (const Json::Value& r : s_server->requestLog(logged))
        if (r["cmd"] == "buy") buy = r;
    ASSERT_TRUE(buy.isObject());
    EXPECT_EQ(buy["result"], 0);
    EXPECT_EQ(buy["params"]["what"].asString(), "item");
    EXPECT_EQ(buy["params"]["howmuch"].asString(), "301");
    EXPECT_EQ(buy["params"]["free"].asString(), "1");
    EXPECT_FALSE(buy["params"].isMember("usn"));
    // Free, so no coins went; the mark is gone and the next step's price shows.
    EXPECT_EQ(g_Account.getCoin(), 1000u);
    EXPECT_FALSE(g_Account.isMagicFree());
    EXPECT_FALSE(items->mMagicFree->isVisible());
    EXPECT_EQ(items->mItemPrice[4]->getString(), "1500");
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), std::to_string(items->getCoin()));

    // 1000 coins do not buy the next one: the coin shop's question instead of a request.
    box->removeFromParentAndCleanup(true);
    for (eng::Node* child : std::vector<eng::Node*>(g_MainmenuLayer->getChildren().begin(),
                                                    g_MainmenuLayer->getChildren().end()))
        if (std::string(child->getClassName()) == "cHintLayer") child->removeFromParentAndCleanup(true);
    const size_t before = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("magicBuy")));
    cPopupOkCancel* shortBox = newestPopup<cPopupOkCancel>();
    ASSERT_NE(shortBox, nullptr);
    EXPECT_EQ(shortBox->getText(), VUMPString::Get(66) ? VUMPString::Get(66) : "");
    eng::test::stepFrames(10);
    EXPECT_EQ(s_server->requestLog(before).size(), 0u);
}

TEST_F(ItemSelectE2E, ReceivedChallengeRefusedWithTheServer) {
    cItemSelectLayer::checkItemList.clear();
    connect("items-4");
    // The starting account was challenged in game 3 by player 1003.
    ASSERT_NE(g_Challenge.getChallengeInfo(3), nullptr);
    ASSERT_EQ(g_Challenge.getChallengeInfo(3)->state, cChallenge::kReceived);
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    lobbytest::closeEntryPopups();
    cMainmenuLayer::setGameType(3);
    g_MainmenuLayer->setMode(2);
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    passGuide();
    EXPECT_TRUE(items->mChallengeInfo->isVisible());
    EXPECT_TRUE(items->mChallengeWith->isVisible());

    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("together")));
    cPopupOkCancel* box = newestPopup<cPopupOkCancel>();
    ASSERT_NE(box, nullptr);
    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(tap(box->findByPath("mCancel")));
    ASSERT_TRUE(stepUntil([] { return g_Challenge.getChallengeInfo(3)->state == cChallenge::kNone; }));
    Json::Value cancel;
    for (const Json::Value& r : s_server->requestLog(logged))
        if (r["cmd"] == "cancelchallenge") cancel = r;
    ASSERT_TRUE(cancel.isObject());
    EXPECT_EQ(cancel["result"], 0);
    EXPECT_EQ(cancel["params"]["cusn"].asString(), "1003");
    EXPECT_EQ(cancel["params"]["game"].asString(), "3");
    EXPECT_FALSE(items->mChallengeInfo->isVisible());
    // The server forgot it too.
    const Json::Value acc = s_server->account("items-4");
    for (const Json::Value& c : acc["challenges"]) EXPECT_NE(c["game"].asInt(), 3);
}

TEST_F(ItemSelectE2E, ShopButtonsBuyTheCataloguesPackagesAndTheScreensPopupsOpen) {
    cItemSelectLayer::checkItemList.clear();
    ASSERT_EQ(s_server->control("POST", "account",
                                R"({"usn": "items-5", "set": {"cash": 30, "recomGameReward": {"count": 2}}})"),
              200);
    connect("items-5");
    int recommended = 0;
    for (int type = 1; type <= 40 && !recommended; ++type)
        if (g_GameType.getGameisRecomm(type)) recommended = type;
    ASSERT_NE(recommended, 0);
    ASSERT_NE(openGrid(), nullptr);
    cMainmenuLayer::setGameType(recommended);
    g_MainmenuLayer->setMode(2);
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    // The recommended game not yet done invites the player, over the main layer.
    const auto invitation = [] {
        cReadyforGameRecomPopupLayer* found = nullptr;
        if (eng::Layer* main = getCurrentMainLayer())
            for (eng::Node* child : main->getChildren())
                if (auto* p = dynamic_cast<cReadyforGameRecomPopupLayer*>(child)) found = p;
        return found;
    };
    ASSERT_TRUE(stepUntil([&] { return invitation() != nullptr; }));
    cReadyforGameRecomPopupLayer* invite = invitation();
    auto* count = dynamic_cast<eng::LabelTTF*>(invite->getChildByTagByChildren(10003));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), VUMPString::Format(581, 2));
    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(tap(invite->findDescendantByName("mOk")));
    ASSERT_TRUE(stepUntil([&] { return invitation() == nullptr; }));
    passGuide();

    // The first shop button buys the time package for rubies at the server.
    const int stock = static_cast<int>(g_Account.getInventItemCount(101));
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("mShop1")));
    Json::Value bought;
    ASSERT_TRUE(stepUntil([&] {
        for (const Json::Value& r : s_server->requestLog(logged))
            if (r["cmd"] == "buyitem") bought = r;
        return bought.isObject() && static_cast<int>(g_Account.getInventItemCount(101)) > stock;
    }));
    EXPECT_EQ(bought["result"], 0);
    EXPECT_EQ(bought["params"]["packageid"].asString(), "200029");
    EXPECT_EQ(static_cast<int>(g_Account.getInventItemCount(101)), stock + 5);
    EXPECT_EQ(g_Account.getMilk(), 20u);

    // The level-up button offers the current character's level-up.
    ASSERT_TRUE(tap(items->findByPath("mLevelupBtn")));
    cBuyLevelUpPopup* levelUp = newestPopup<cBuyLevelUpPopup>();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getCode(), g_Account.getCharacter()->code);
}

TEST_F(ItemSelectE2E, ADeadChallengeIsDroppedBeforeThePanelRedraws) {
    cItemSelectLayer::checkItemList.clear();
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "items-6", "set": {"free-experience": {}}})"), 200);
    connect("items-6");
    ASSERT_EQ(g_Challenge.getChallengeInfo(3)->state, cChallenge::kReceived);
    ASSERT_NE(openGrid(), nullptr);
    cMainmenuLayer::setGameType(3);
    g_MainmenuLayer->setMode(2);
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    passGuide();
    // The server finds the challenge gone when the player takes it up.
    ASSERT_TRUE(s_server->addFault(R"({"kind": "result", "value": 13, "cmd": "startgame"})"));
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("together")));
    cPopupOkCancel* box = newestPopup<cPopupOkCancel>();
    ASSERT_NE(box, nullptr);
    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(tap(box->findByPath("mOk")));
    Json::Value start;
    ASSERT_TRUE(stepUntil([&] {
        for (const Json::Value& r : s_server->requestLog(logged))
            if (r["cmd"] == "startgame") start = r;
        return start.isObject() && g_Challenge.getChallengeInfo(3)->isEmpty();
    }));
    EXPECT_EQ(start["params"]["cusn"].asString(), "1003");
    EXPECT_EQ(start["result"], 13);
    eng::test::stepFrames(2);
    EXPECT_FALSE(items->mChallengeInfo->isVisible());
    // The challenge button now leads to the friend list, not to the same dead challenge.
    for (eng::Node* child : std::vector<eng::Node*>(g_MainmenuLayer->getChildren().begin(),
                                                    g_MainmenuLayer->getChildren().end()))
        if (dynamic_cast<cPopupLayer*>(child) || std::string(child->getClassName()) == "cHintLayer")
            child->removeFromParentAndCleanup(true);
    const size_t before = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->findByPath("together")));
    eng::test::stepFrames(10);
    EXPECT_NE(newestPopup<cChallengeLayer>(), nullptr);
    for (const Json::Value& r : s_server->requestLog(before)) EXPECT_NE(r["cmd"], "startgame");
}

TEST_F(ItemSelectE2E, ThePetDrawnFromTwoStaysWithTheAccount) {
    // Pet 11 in use; 12 and 13, the highest serials, are given up.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "items-7", "set": {"coin": 5000, "pet_serial": 11,
      "pet_last_serial": 0, "pets": [{"serial": 11, "itemcode": 1, "exp": 0}, {"serial": 12, "itemcode": 8, "exp": 0},
      {"serial": 13, "itemcode": 5, "exp": 0}]}})"),
              200);
    connect("items-7");
    ASSERT_NE(openGrid(), nullptr);
    cPetGachaFromPetLayer* draw = cPetGachaFromPetLayer::show(g_MainmenuLayer);
    ASSERT_NE(draw, nullptr);
    g_MainmenuLayer->addChild(draw);
    eng::test::stepFrames(2);
    draw->selectPet(12);
    draw->selectPet(13);
    const size_t logged = s_server->requestLog().size();
    draw->onGacha(nullptr, 0);
    Json::Value buy;
    ASSERT_TRUE(stepUntil([&] {
        for (const Json::Value& r : s_server->requestLog(logged))
            if (r["cmd"] == "pet/buy") buy = r;
        return buy.isObject() && g_Account.getPet(12) == nullptr;
    }));
    ASSERT_EQ(buy["result"], 0);
    eng::test::stepFrames(2);
    // The server's new pet, under a serial of its own, is the account's on both sides.
    std::vector<uint32_t> server;
    const Json::Value account = s_server->account("items-7");
    for (const Json::Value& p : account["pets"]) server.push_back(p["serial"].asUInt());
    ASSERT_EQ(server.size(), 2u);
    const uint32_t drawn = server[0] == 11 ? server[1] : server[0];
    EXPECT_GT(drawn, 13u);
    EXPECT_NE(g_Account.getPet(drawn), nullptr);
    EXPECT_EQ(g_Account.getPet(13), nullptr);
    EXPECT_NE(g_Account.getPet(11), nullptr);
}

TEST_F(ItemSelectE2E, TheShopsFriendsButtonLeadsToTheMainMenusInvitation) {
    connect("items-8");
    ASSERT_NE(openGrid(), nullptr);
    cShopLayer* shop = cShopLayer::showOnMainLayer(g_MainmenuLayer, 0);
    ASSERT_NE(shop, nullptr);
    eng::test::stepSeconds(0.6f);
    for (eng::Node* child : std::vector<eng::Node*>(g_MainmenuLayer->getChildren().begin(),
                                                    g_MainmenuLayer->getChildren().end()))
        if (std::string(child->getClassName()) == "cEventFirstBuyPopup") cPopupLayer::close(static_cast<cPopupLayer*>(child));
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(shop->findByPath("friends")));
    // The shop goes, then the invitation opens (asking the server for its list when needed).
    ASSERT_TRUE(stepUntil([&] { return newestPopup<cFriendInviteLayer>() != nullptr; }));
    EXPECT_EQ(newestPopup<cShopLayer>(), nullptr);
    bool asked = false;
    for (const Json::Value& r : s_server->requestLog(logged)) asked = asked || r["cmd"] == "invitees";
    EXPECT_TRUE(asked);
}


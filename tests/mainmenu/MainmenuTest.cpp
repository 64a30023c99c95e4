// The lobby's main menu: panels by mode, badges, the back key, the popup queue, the game start
// over every game type, and the small lobby popups it opens.
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cBuffBonusLayer.h"
#include "Classes/popup/cHiddenGameEntryPopup.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/tutorial/cTutorial.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/GameArchive.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The start animations of the item screen: the footstamp's timeline and the magic reveal's.
const float kFootStampSeconds = 1.1f;
const float kMagicRevealSeconds = 1.0f;

using lobbytest::javaCalls;
using lobbytest::javaCount;

class Mainmenu : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        cMainmenuLayer::setGameType(16);
        g_rouletteGacha.SetTodayReward(false);
        g_Setting.SetEffect(true);
        playedRounds(2);
    }

    // The lobby opened at a mode and entered.
    // The entry's frames: the scene's, the one that frees the scene before, the ranking's rows',
    // the one that shows the lobby.
    cMainmenuLayer* open(int mode) {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(mode));
        eng::test::stepFrames(4);
        return g_MainmenuLayer;
    }
    static void back() {
        eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    }
    static bool touchesOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    // Effects played so far (no sound files ship with the tests, so only the count is known).
    static size_t effects() {
        return eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect).size();
    }
    // The panel attached under the holder, or nullptr.
    static eng::Node* shownPanel(cMainmenuLayer* menu) {
        const auto& children = menu->getRoot()->getChildren();
        return children.size() == 1 ? children.front() : nullptr;
    }
    static void shopEvent(unsigned coin, unsigned bell, unsigned foot, int secondsLeft) {
        Json::Value ev(Json::objectValue);
        ev["now"] = static_cast<Json::UInt>(eng::Clock::now());
        ev["enddate"] = static_cast<Json::UInt>(eng::Clock::now() + secondsLeft);
        ev["nbu-coin"] = coin;
        ev["nbu-cash"] = bell;
        ev["nbu-life"] = foot;
        Json::Value reply(Json::objectValue);
        reply["bonus-event"] = ev;
        g_Account.setShopEvent(reply);
    }
};

TEST_F(Mainmenu, EachModeShowsItsPanelAndBars) {
    struct Case {
        int mode;
        const char* panel;
        bool top, bottom;
    };
    const Case cases[] = {{0, "cWeekRankLayer", true, true},
                          {1, "cNewGameSelectLayer", false, false},
                          {2, "cItemSelectLayer", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        cMainmenuLayer* menu = open(c.mode);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getMode(), c.mode);
        ASSERT_NE(shownPanel(menu), nullptr);
        EXPECT_STREQ(shownPanel(menu)->getClassName(), c.panel);
        EXPECT_EQ(menu->getTopLayer()->isVisible(), c.top);
        EXPECT_EQ(menu->getBottomLayer()->isVisible(), c.bottom);
        // Item selection is built on its first opening only (the coin label shows the balance
        // before it).
        EXPECT_EQ(menu->getItemSelectLayer() != nullptr, c.mode == 2);
        eng::test::resetEngine();
    }
}

// Only the entry builds the ranking's rows a frame late (behind the loading picture): a ranking
// first opened by the back key from another panel shows them in the same frame.
TEST_F(Mainmenu, ARankingFirstOpenedAfterTheEntryShowsItsRowsAtOnce) {
    cMainmenuLayer* menu = open(1);
    ASSERT_EQ(menu->GetWeekRankLayer(), nullptr);
    back();
    ASSERT_NE(menu->GetWeekRankLayer(), nullptr);
    EXPECT_FALSE(menu->GetWeekRankLayer()->isRowsPending());
    ASSERT_NE(menu->GetWeekRankLayer()->getFriendTable(), nullptr);
    EXPECT_TRUE(menu->GetWeekRankLayer()->getFriendTable()->isVisible());
}

TEST_F(Mainmenu, SwitchingBackKeepsEachPanelAndAttachesItOnce) {
    cMainmenuLayer* menu = open(0);
    cWeekRankLayer* ranking = menu->GetWeekRankLayer();
    ASSERT_NE(ranking, nullptr);
    menu->setMode(1);
    EXPECT_EQ(ranking->getParent(), nullptr);
    cNewGameSelectLayer* list = menu->getGameSelectLayer();
    menu->setMode(0);
    menu->setMode(0);
    EXPECT_EQ(menu->GetWeekRankLayer(), ranking);
    EXPECT_EQ(menu->getRoot()->getChildren().size(), 1u);
    EXPECT_EQ(ranking->getParent(), menu->getRoot());
    menu->setMode(1);
    EXPECT_EQ(menu->getGameSelectLayer(), list);
}

// Leaving for a round: the shown panel exits with the scene in the frame that shows the next
// one, but cleaning the panels up and freeing their trees waits for the frames after it, one
// panel a frame, so the round's first frame does not carry the lobby's teardown.
TEST_F(Mainmenu, LeavingExitsThePanelsAtOnceAndFreesThemOneAFrameLater) {
    cMainmenuLayer::releaseLeftPanels();   // what an earlier test left
    ASSERT_EQ(cMainmenuLayer::leftPanelCount(), 0u);
    cMainmenuLayer* menu = open(0);
    menu->setMode(1);
    eng::test::stepFrames(1);
    menu->setMode(2);
    eng::test::stepFrames(1);
    eng::Node* panels[] = {menu->GetWeekRankLayer(), menu->getGameSelectLayer(), menu->getItemSelectLayer()};
    for (eng::Node* panel : panels) ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(menu->getItemSelectLayer()->isRunning());
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(1);
    EXPECT_STREQ(running()->getClassName(), "Scene");
    ASSERT_EQ(cMainmenuLayer::leftPanelCount(), 3u);
    for (eng::Node* panel : panels) {
        SCOPED_TRACE(panel->getClassName());
        EXPECT_FALSE(panel->isRunning());
        EXPECT_EQ(panel->getParent(), nullptr);
    }
    // The ranking's timers (its clock, the grid's build-ahead) wait paused until it is freed.
    EXPECT_TRUE(scheduler->isTargetPaused(panels[0]));
    // The frame after the swap frees the replaced scene; the panels go one a frame after it.
    const size_t left[] = {3, 2, 1, 0, 0};
    for (size_t expected : left) {
        eng::test::stepFrames(1);
        EXPECT_EQ(cMainmenuLayer::leftPanelCount(), expected);
    }
}

TEST_F(Mainmenu, TheRankingsStartButtonLeadsToTheGameListUnlessAPopupIsOpen) {
    cMainmenuLayer* menu = open(0);
    cBuffBonusLayer* popup = cBuffBonusLayer::show(menu);
    menu->addChild(popup);
    menu->GetWeekRankLayer()->onGameSelect(nullptr, 0);
    EXPECT_EQ(menu->getMode(), 0);
    menu->removeChild(popup, true);
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/weekrank/mGameSelect"));
    EXPECT_EQ(menu->getMode(), 1);
    EXPECT_EQ(shownPanel(menu), menu->getGameSelectLayer());
}

TEST_F(Mainmenu, TheBackKeyClosesAPopupOrWalksBackToTheQuitBox) {
    cMainmenuLayer* menu = open(2);
    back();
    EXPECT_EQ(menu->getMode(), 1);
    back();
    EXPECT_EQ(menu->getMode(), 0);
    EXPECT_EQ(effects(), 2u);   // the button sound each time
    EXPECT_FALSE(eng::test::topBox(menu).shown);
    back();
    eng::test::BoxView quit = eng::test::topBox(menu);
    EXPECT_TRUE(quit.shown);
    EXPECT_TRUE(quit.withCancel);
    EXPECT_EQ(quit.text, "Quit the game?");
    // With the box open the key closes it at once, and the mode stays.
    back();
    EXPECT_FALSE(eng::test::topBox(menu).shown);
    EXPECT_EQ(menu->getMode(), 0);
    // The quit box's OK ends the app.
    back();
    eng::test::stepSeconds(0.5f);
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    eng::test::stepFrames(2);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(Mainmenu, TheBackKeyDoesNothingWhileDisabledOrARequestIsInFlight) {
    cMainmenuLayer* menu = open(2);
    const size_t sounds = effects();
    cRequest::onRequest();
    back();
    EXPECT_EQ(menu->getMode(), 2);
    cRequest::offRequest();
    menu->setEnableBackKey(false);
    back();
    EXPECT_EQ(menu->getMode(), 2);
    EXPECT_EQ(effects(), sounds);
    menu->setEnableBackKey(true);
    back();
    EXPECT_EQ(menu->getMode(), 1);
}

TEST_F(Mainmenu, ShopEventValuesShowAsMultipliersOrPercentages) {
    struct Case {
        unsigned value;
        const char* text;
    };
    const Case cases[] = {{150, "x2.5"}, {200, "x3"}, {125, "x2.25"}, {100, "x2"}, {30, "+30%"}, {99, "+99%"}, {1, "+1%"}, {0, ""}};
    for (const Case& c : cases) EXPECT_EQ(cMainmenuLayer::shopEventText(c.value), c.text) << c.value;

    shopEvent(150, 30, 0, 5);
    cMainmenuLayer* menu = open(0);
    EXPECT_TRUE(menu->getShopEventNode()->isVisible());
    EXPECT_TRUE(menu->getShopEventNode(0, 0)->isVisible());
    EXPECT_FALSE(menu->getShopEventNode(1, 0)->isVisible());
    EXPECT_EQ(menu->getShopEventValue(0, 0)->getString(), "x2.5");
    EXPECT_FALSE(menu->getShopEventNode(0, 1)->isVisible());
    EXPECT_TRUE(menu->getShopEventNode(1, 1)->isVisible());
    EXPECT_EQ(menu->getShopEventValue(1, 1)->getString(), "+30%");
    EXPECT_FALSE(menu->getShopEventNode(0, 2)->isVisible());
    EXPECT_FALSE(menu->getShopEventNode(1, 2)->isVisible());

    // The event ends while the lobby is open: the badges go within a second.
    pinClock(2014, 3, 15, 13);
    eng::test::stepSeconds(1.05f);
    EXPECT_FALSE(menu->hasShopEvent());
    EXPECT_FALSE(menu->getShopEventNode()->isVisible());
    EXPECT_FALSE(menu->getShopEventNode(0, 0)->isVisible());
    EXPECT_FALSE(menu->getShopEventNode(1, 1)->isVisible());
}

TEST_F(Mainmenu, ChangecashRefreshesTheBalancesAtOnce) {
    cMainmenuLayer* menu = open(0);
    g_Account.setCoin(4321);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    EXPECT_EQ(menu->getCoinLabel()->getString(), "4321");
    EXPECT_EQ(menu->getMilkLabel()->getString(), g_Account.getMilkString());
}

TEST_F(Mainmenu, GameNamesAndIconsFollowTheirTable) {
    struct Case {
        int type;
        int text;
        const char* icon;
    };
    const Case cases[] = {{1, 110, "lb_menu03.png"}, {3, 112, "lb_menu01.png"}, {6, 116, "lb_menu09.png"},
                          {7, 115, "lb_menu06.png"}, {10, 232, "lb_menu08.png"}, {11, 121, "lb_menu11.png"},
                          {16, 265, "lb_menu16.png"}, {40, 612, "lb_menu40.png"}, {0, -1, ""},
                          {41, -1, ""}, {-3, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cMainmenuLayer::getGameNameString(c.type), c.text);
        EXPECT_EQ(cMainmenuLayer::getGameIcon(c.type), c.icon);
        EXPECT_EQ(cMainmenuLayer::getGameName(c.type), c.text < 0 ? "" : VUMPString::Get(c.text));
        EXPECT_EQ(cMainmenuLayer::getGameNameWithJosa_sms(c.type), cMainmenuLayer::getGameName(c.type));
    }
    EXPECT_EQ(cMainmenuLayer::getGameName(16), "Math Zunk");
}

TEST_F(Mainmenu, EveryGameTypeMakesItsSceneAndTypesSevenAndElevenNone) {
    const char* const expected[41] = {
        nullptr,         "cmGameScene",  "PTRGameScene",       "HelloWorldScene", "JPGameScene",   "CNGameScene",
        "STGameScene",   nullptr,        "TPGameScene",        "cSEQScene",       "FPGameScene",   nullptr,
        "ZMGameScene",   "cTWScene",     "BPGameScene",        "CPScene",         "MTGameScene",   "CUTScene",
        "PPGameScene",   "NBScene",      "LPGameScene",        "TGPScene",        "DVScene",       "PDGameScene",
        "cFlowScene",    "CRScene",      "TFOScene",           "BAH2Scene",       "LDScene",       "KP2HelloWorldScene",
        "COPScene",      "ZM2GameScene", "BKScene",            "cM32Scene",       "cMOPScene",     "ESScene",
        "WAPScene",      "HDScene",      "FGScene",            "FLYGameScene",    "cSzechwanScene"};
    // A game whose scene needs its script in the game data (the path-chain shooter) gets it, the
    // cannon shooter its pattern file (five lists, keys 0 to 4, of one pattern of one group), the
    // lane flyer and the jumper their notes.
    const std::string patterns = eng::test::cannonPatternFile();
    eng::test::openArchive({{"gamedata/zumazunk.json", eng::test::readSource("data/gamedata/common/zumazunk.json")},
                            {"gamedata/cn_pattern.bin", patterns},
                            {"gamedata/fly_note.csv", eng::test::readSource("data/gamedata/common/fly_note.csv")},
                            {"gamedata/jump_note.csv", eng::test::readSource("data/gamedata/common/jump_note.csv")}});
    for (int type = 0; type <= 41; ++type) {
        SCOPED_TRACE(type);
        eng::Scene* scene = cMainmenuLayer::createGameScene(type);
        const char* want = type <= 40 ? expected[type] : nullptr;
        if (!want) {
            EXPECT_EQ(scene, nullptr);
            continue;
        }
        ASSERT_NE(scene, nullptr);
        EXPECT_STREQ(scene->getClassName(), want);
    }
    eng::test::resetEngine();
}

// A round that is only the round HUD and ends at once with 0 through the HUD's round end, put
// behind a game type so the lobby's part of a round is all that runs.
class StandInRound : public eng::Scene {
public:
    static eng::Scene* make() {
        auto* scene = new StandInRound();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    bool init() override {
        if (!eng::Scene::init()) return false;
        m_ui = cGameUILayer::create();
        if (!m_ui) return false;
        addChild(m_ui);
        return true;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        m_ui->setPlaying(true);
        // Ended in the next frame rather than inside the entry, so the scene has fully started.
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&StandInRound::endRound), 0);
    }
    const char* getClassName() const override { return "StandInRound"; }

private:
    void endRound(float) { m_ui->gameOver(cMainmenuLayer::getGameType(), 0); }
    cGameUILayer* m_ui = nullptr;   // a child of the scene
};

TEST_F(Mainmenu, TheStartAnimationThenTheLoadingImageThenTheRoundAndBackToTheLobby) {
    struct Override {
        Override() { cMainmenuLayer::overrideGameScene(26, &StandInRound::make); }
        ~Override() { cMainmenuLayer::overrideGameScene(26, nullptr); }
    } standIn;
    cMainmenuLayer* menu = open(2);
    cMainmenuLayer::setGameType(26);
    menu->replaceGameScene(false);
    EXPECT_FALSE(touchesOn());
    EXPECT_FALSE(menu->isBackKeyEnabled());
    // A touch during the start animation reaches nothing.
    eng::test::tapPath("main/mRoot/itemselect/mStart");
    EXPECT_EQ(sentCount("startgame"), 0);
    EXPECT_EQ(javaCount("addLoading"), 0);
    eng::test::stepSeconds(kFootStampSeconds + 0.02f);
    EXPECT_EQ(javaCount("addLoading"), 1);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
    eng::test::stepSeconds(0.06f);
    ASSERT_NE(eng::Director::getInstance()->getDelayedScene(), nullptr);
    EXPECT_STREQ(eng::Director::getInstance()->getDelayedScene()->getClassName(), "StandInRound");
    eng::test::stepFrames(8);
    EXPECT_STREQ(running()->getClassName(), "StandInRound");
    // The stand-in round ends at once with 0: after the end picture "gameover" goes out, its
    // result popup shows, and once it is closed the lobby comes back at mode 0.
    eng::test::stepSeconds(4.7f);
    ASSERT_EQ(sentCount("gameover"), 1);
    EXPECT_EQ(paramsOf(lastSent("gameover"))["game"], "26");
    Json::Value over(Json::objectValue);
    over["game_score"] = 0;
    ASSERT_TRUE(answerGame("gameover", 0, over));
    eng::test::stepSeconds(0.6f);
    cGameResultLayer* result = nullptr;
    for (eng::Node* child : running()->getChildren())
        if (auto* r = dynamic_cast<cGameResultLayer*>(child)) result = r;
    ASSERT_NE(result, nullptr);
    result->onOk(nullptr, 0);
    eng::test::stepSeconds(0.6f);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
    EXPECT_EQ(cMainmenuLayer::getGameType(), 26);
}

TEST_F(Mainmenu, ItemSelectionAsksForTheRoundAndOnlyAnAcceptedOneStarts) {
    // A life to play with: without one the start stops at the lives box.
    Json::Value life(Json::objectValue);
    life["now"] = static_cast<Json::UInt>(eng::Clock::now());
    life["life"] = 5;
    life["maxlife"] = 5;
    g_Account.onLife(life);
    cMainmenuLayer* menu = open(2);
    cMainmenuLayer::setGameType(19);
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
    ASSERT_EQ(sentCount("startgame"), 1);
    EXPECT_EQ(paramsOf(lastSent("startgame"))["game"], "19");
    // A refused round: the reply's error in a toast, and the lobby goes on taking touches.
    ASSERT_TRUE(answerGame("startgame", 2));
    bool toast = false;
    for (eng::Node* child : menu->getChildren()) toast = toast || dynamic_cast<cHintLayer*>(child);
    EXPECT_TRUE(toast);
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(menu->isBackKeyEnabled());
    eng::test::stepSeconds(3);

    ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
    Json::Value detail(Json::objectValue);
    detail["coin"] = 900;
    ASSERT_TRUE(answerGame("startgame", 0, detail));
    EXPECT_EQ(g_Account.getCoin(), 900u);
    EXPECT_FALSE(touchesOn());
    eng::test::stepSeconds(kFootStampSeconds + 0.3f);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "NBScene"), 1);
}

TEST_F(Mainmenu, WithAMagicItemTheLoadingWaitsForTheMagicReveal) {
    cMainmenuLayer* menu = open(2);
    Json::Value reply(Json::objectValue);
    reply["magic-itemcode"] = 7;
    g_Account.onGameStart(reply);
    ASSERT_EQ(g_Account.getLineMagicItemCode(), 7);
    menu->replaceGameScene(true);
    eng::test::stepSeconds(kMagicRevealSeconds - 0.1f);
    EXPECT_EQ(javaCount("addLoading"), 0);
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(javaCount("addLoading"), 1);
}

TEST_F(Mainmenu, ATypeWithoutASceneGivesTheLobbyBack) {
    for (int type : {7, 11, 0, 41}) {
        SCOPED_TRACE(type);
        cMainmenuLayer* menu = open(2);
        javaCalls().clear();
        cMainmenuLayer::setGameType(type);
        menu->showLoading();
        eng::test::stepSeconds(0.1f);
        EXPECT_EQ(eng::Director::getInstance()->getDelayedScene(), nullptr);
        EXPECT_EQ(javaCount("removeLoading"), 1);
        EXPECT_TRUE(touchesOn());
        EXPECT_TRUE(menu->isBackKeyEnabled());
        // The item screen's refusal, from the text tables: one text wherever the start is refused.
        const cHintLayer* toast = nullptr;
        for (eng::Node* child : menu->getChildren())
            if (auto* hint = dynamic_cast<cHintLayer*>(child)) toast = hint;
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getText()->getString(), VUMPString::Get(cItemSelectLayer::kTextNoScene));
        EXPECT_FALSE(toast->getText()->getString().empty());
        back();
        EXPECT_EQ(menu->getMode(), 1);
        eng::test::resetEngine();
    }
}

TEST_F(Mainmenu, TheTutorialNeverRunsAndEveryPageCountsAsSeen) {
    open(0);
    EXPECT_FALSE(cTutorial::IsService());
    EXPECT_FALSE(g_Tutorial.IsClear());
    EXPECT_FALSE(g_Tutorial.IsDoingTutorial());
    EXPECT_FALSE(g_Tutorial.IsMessageTutorial());
    EXPECT_FALSE(g_Tutorial.IsCheckOn());
    for (int location = 0; location <= 3; ++location) EXPECT_FALSE(g_Tutorial.IsCheck(location));
    for (int step : {0, 9, 10, 11, 50}) EXPECT_TRUE(g_Tutorial.IsClearGameTutorial(step));
    EXPECT_EQ(g_Tutorial.getStep(), 1);
}

TEST_F(Mainmenu, QueuedPopupsShowOneAtATime) {
    cMainmenuLayer* menu = open(0);
    cBuffBonusLayer* first = cBuffBonusLayer::show(menu);
    cBuffBonusLayer* second = cBuffBonusLayer::show(menu);
    menu->storePopup(first);
    menu->storePopup(second);
    menu->storePopup(nullptr);
    EXPECT_TRUE(menu->isPopupExist());
    menu->showStorePopup();
    EXPECT_EQ(first->getParent(), menu);
    EXPECT_EQ(second->getParent(), nullptr);
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(eng::test::tapPath("main/buffbonus/panel/mClose"));
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(second->getParent(), menu);
    EXPECT_EQ(menu->getStoredPopupCount(), 0u);
}

// --- the buff bonus popup ---

TEST_F(Mainmenu, BuffTimesPickDaysHoursOrMinutesAndSeconds) {
    struct Case {
        uint32_t left;
        const char* text;
    };
    const Case cases[] = {{0, "00:00"},   {59, "00:59"},   {3599, "59:59"}, {3600, "1 h"},
                          {86399, "23 h"}, {86400, "1 d"}, {200000, "2 d"}};
    for (const Case& c : cases) EXPECT_EQ(cBuffBonusLayer::timeLeftText(c.left), c.text) << c.left;
}

TEST_F(Mainmenu, TheBuffPopupShowsRunningAndRunOutBuffsAndRefreshesEverySecond) {
    cMainmenuLayer* menu = open(0);
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    Json::Value buffs(Json::objectValue);
    buffs["cointime"] = now + 3600;
    buffs["coinvalue"] = 15;
    buffs["exptime"] = now;   // ends this very second
    buffs["expvalue"] = 0;
    // the score buff was never had: end time 0
    g_Account.setBuffBonus(buffs);
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/weekrank/mBuffBonus"));
    auto* popup = dynamic_cast<cBuffBonusLayer*>(menu->getChildByTag(cPopupLayer::kTagPopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getOnNode(0)->isVisible());
    EXPECT_EQ(popup->getTimeText(0)->getString(), "1 h");
    EXPECT_EQ(popup->getValueText(0)->getString(), "15");
    EXPECT_TRUE(popup->getOnNode(1)->isVisible());
    EXPECT_EQ(popup->getTimeText(1)->getString(), "00:00");
    EXPECT_EQ(popup->getValueText(1)->getString(), "");   // a value of 0 leaves the label alone
    EXPECT_FALSE(popup->getOnNode(2)->isVisible());
    EXPECT_TRUE(popup->getOffNode(2)->isVisible());

    pinClock(2014, 3, 15, 12);
    eng::Clock::setFixed(eng::Clock::now() + 1);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(popup->getTimeText(0)->getString(), "59:59");
    EXPECT_FALSE(popup->getOnNode(1)->isVisible());
    EXPECT_TRUE(popup->getOffNode(1)->isVisible());
    EXPECT_EQ(popup->getTimeText(1)->getString(), "00:00");   // keeps what it last showed
}

// --- the hidden bonus game offer ---

TEST_F(Mainmenu, DecliningTheBonusGameMarksTheDayStartingItLeavesTheMarkAlone) {
    for (bool start : {false, true}) {
        SCOPED_TRACE(start);
        eng::Director::getInstance()->setSceneObserver([this](eng::Scene* s) { scenes.push_back(s->getClassName()); });
        cMainmenuLayer* menu = open(0);
        g_rouletteGacha.SetTodayReward(false);
        g_Account.SetBonusGameType(1);
        cHiddenGameEntryPopup* popup = cHiddenGameEntryPopup::show(menu, "");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(g_Account.GetBonuseGameType(), 2);   // gold, set when the popup is made
        EXPECT_EQ(popup->getText()->getString(), "");
        menu->storePopup(popup);
        menu->showStorePopup();
        eng::test::stepSeconds(0.3f);
        ASSERT_TRUE(eng::test::tapPath(start ? "main/coinbonus/panel/mStartBtn" : "main/coinbonus/panel/mOk"));
        EXPECT_FALSE(touchesOn());
        eng::test::stepSeconds(0.2f);
        EXPECT_TRUE(touchesOn());
        EXPECT_EQ(menu->getChildByTag(cPopupLayer::kTagPopup), nullptr);
        EXPECT_EQ(g_rouletteGacha.GetTodayReward(), !start);
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "HIScene"), start ? 1 : 0);
        scenes.clear();
        eng::test::resetEngine();
    }
}

} // namespace

// A patch in the storage root may replace the main menu's layout only with one that builds the
// main layer: another screen's file under its name (here the OK popup's, which reads and builds)
// gives way to the packaged layout, logged once, on this and every later launch.
TEST_F(Mainmenu, APatchedLayoutOfAnotherClassGivesWayToThePackagedOne) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), m_root);
    files->setSearchPaths(paths);
    std::filesystem::create_directories(m_root + "lb_ccb");
    std::filesystem::copy_file(std::string(ZUNK_SOURCE_DIR) + "/Resources/title_eng/title_ccb/okpopup.ccbi",
                               m_root + "lb_ccb/main.ccbi");
    eng::ScopedLogCapture logs;
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        g_CCBIDataManager.purge();   // a launch starts with nothing parsed
        cMainmenuLayer* menu = open(1);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(shownPanel(menu), nullptr);
        EXPECT_STREQ(shownPanel(menu)->getClassName(), "cNewGameSelectLayer");
        eng::test::resetEngine();
    }
    size_t fallbacks = 0, empty = 0;
    for (const std::string& line : logs.lines()) {
        if (line.find("lb_ccb/main.ccbi: the stored file builds cPopupOk, the packaged one cMainmenuLayer") !=
            std::string::npos)
            ++fallbacks;
        if (line.find("does not give the main layer") != std::string::npos) ++empty;
    }
    EXPECT_EQ(fallbacks, 1u);
    EXPECT_EQ(empty, 0u);
    // A patch of the same class is used.
    std::string own = eng::test::readSource("Resources/lb_ccb/main.ccbi");
    own.replace(own.find("\"name\": \"main\""), 14, "\"name\": \"patched\"");
    std::ofstream(m_root + "lb_ccb/main.ccbi", std::ios::trunc) << own;
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(g_MainmenuLayer->getName(), "patched");
}

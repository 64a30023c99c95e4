// The care scene against the real local server, with the real Java stand-in in this process:
// the game list's care panel opens the scene with the server's care state, the cat is stroked,
// a fish dragged onto it is confirmed by "catcare/act", the account's gauges and the food
// cool-down follow the reply, and the back key returns to the game list.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/GameArchive.h"
#include "tests/support/LocalServer.h"

#include "Classes/careSystem/cCAREComboBookCell.h"
#include "Classes/careSystem/cCAREComboBookLayer.h"
#include "Classes/careSystem/cCAREComboBookScrollLayer.h"
#include "Classes/careSystem/cCAREComboCompleteLayer.h"
#include "Classes/careSystem/cCareBonusLayer.h"
#include "Classes/careSystem/cCarePayactLayer.h"
#include "Classes/careSystem/cCareTutorialBonusLayer.h"
#include "Classes/careSystem/CAREDockbar.h"
#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREObject.h"
#include "Classes/careSystem/CAREPlayer.h"
#include "Classes/careSystem/CAREScene.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/label/LabelBMFont.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class CareE2E : public lobbye2e::LobbyE2E {};

const char* const kTables[][2] = {{"gamedata/s_careaction.json", "data/gamedata/common/s_careaction.json"},
                                  {"gamedata/s_carecombo.json", "data/gamedata/common/s_carecombo.json"},
                                  {"gamedata/s_caresystem.json", "data/gamedata/common/s_caresystem.json"}};

// comboTable, when given, stands in for the packaged combo table.
void openTables(const std::string& comboTable = std::string()) {
    std::map<std::string, std::string> members;
    for (const auto& t : kTables) members[t[0]] = eng::test::readSource(t[1]);
    if (!comboTable.empty()) members["gamedata/s_carecombo.json"] = comboTable;
    eng::test::openArchive(members);
}

bool inLobby() { return dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr; }

CAREScene* runningCare() { return dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene()); }

} // namespace

TEST_F(CareE2E, TheCatIsStrokedFedAndLeftForTheGameList) {
    // This fixture's lobby skips the game-data download; the care tables come as the
    // downloaded archive would bring them.
    openTables();
    connect("care-1");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->tapNode(grid->mCell1->getChildByName("careButton")));
    ASSERT_TRUE(stepUntil([] { return runningCare() != nullptr; }));
    eng::test::stepFrames(3);
    CARELayer* layer = runningCare()->getPlayLayer();
    ASSERT_NE(layer, nullptr);
    CAREUILayer* ui = runningCare()->getUILayer();
    // The gauges and cool-downs of the "catcare/info" reply: love 10, stroke cooling ten minutes.
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(ui->getLoveText()->getString(), "10/100");
    EXPECT_TRUE(ui->getActTimeLabel(0)->isVisible());
    const std::string stroke = ui->getActTimeLabel(0)->getString();
    EXPECT_TRUE(stroke == "10:00" || stroke.rfind("9:", 0) == 0) << stroke;
    EXPECT_FALSE(ui->getActTimeLabel(1)->isVisible());
    EXPECT_FALSE(ui->getBonusNode()->isVisible());

    // A stroke on the head: the cat reacts and ignores touches for a second.
    const eng::Point cat = layer->getPlayer()->getPosition();
    touches->tap(eng::Point(cat.x, cat.y + 120));
    EXPECT_GT(layer->getReactionTime(), 0.0f);
    eng::test::stepSeconds(1.5f);

    // The food button, then the fish dragged from under the cat onto it.
    ASSERT_TRUE(touches->tapNode(runningCare()->getUILayer()->getActButton(1)));
    // Food holds two acts: the dock bar offers them, and the fish is the first.
    ASSERT_TRUE(ui->getDockbar()->isOpen());
    ASSERT_TRUE(touches->tapNode(ui->getDockbar()->getButton(0)));
    ASSERT_EQ(layer->getActMode(), 1);
    EXPECT_FALSE(ui->getBottomLayer()->isVisible());
    EXPECT_TRUE(ui->getCancelBox()->isVisible());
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
    EXPECT_TRUE(ui->getBottomLayer()->isVisible());
    EXPECT_FALSE(ui->getCancelBox()->isVisible());

    // The back key: the lobby at the game list.
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    ASSERT_TRUE(stepUntil([] {
        return dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
    }));
}

namespace {

// The grid's care panel, then the care scene once it runs and its first tick has passed.
CAREScene* openCare(CareE2E& t, cNewGameSelectLayer* grid) {
    if (!grid) return nullptr;
    eng::Director::getInstance()->getTouchDispatcher()->tapNode(grid->mCell1->getChildByName("careButton"));
    for (int i = 0; i < 400 && !runningCare(); ++i) {
        eng::HttpClient::getInstance()->waitForIdle(50);
        eng::test::stepFrames(1);
    }
    (void)t;
    eng::test::stepSeconds(0.2f);
    return runningCare();
}

template <class T>
T* childOf(eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// A picked act: the object from under the cat dropped onto it.
void dropOnCat(CARELayer* layer) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    const eng::Point cat = layer->getPlayer()->getPosition();
    const eng::Point from = layer->getObject()->getPosition();
    const eng::Point to(cat.x, cat.y + 100);
    touches->touchBegan(0, from);
    for (int i = 1; i <= 10; ++i) {
        touches->touchMoved(0, eng::Point(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10));
        eng::test::stepFrames(1);
    }
    touches->touchEnded(0, to);
}

// The food button, the dock bar's first act (the fish) and the fish dropped on the cat: the act
// goes out.
void feedFish(CAREUILayer* ui, CARELayer* layer) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->tapNode(ui->getActButton(1)));
    ASSERT_TRUE(touches->tapNode(ui->getDockbar()->getButton(0)));
    ASSERT_EQ(layer->getActMode(), 1);
    dropOnCat(layer);
}

// A dragged act (the brush): rubbed to and fro over the cat until the act completes.
void rubCat(CARELayer* layer) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    const eng::Point cat = layer->getPlayer()->getPosition();
    const eng::Point centre(cat.x, cat.y + 100);
    touches->touchBegan(0, centre);
    for (int i = 0; i < 40 && layer->getActMode() == 1; ++i) {
        touches->touchMoved(0, eng::Point(centre.x + (i % 2 ? 40.0f : -40.0f), centre.y));
        eng::test::stepFrames(1);
    }
    touches->touchEnded(0, centre);
}

} // namespace

TEST_F(CareE2E, AFirstVisitRunsTheTutorialToTheBonusAndALaterOneLeavesByTheBackButton) {
    openTables();
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "care-2", "set": {"cc-tutorial": 0, "cc-bonustime": 0, "cc-bonus": 0}})"), 200);
    connect("care-2");
    CAREScene* scene = openCare(*this, openGrid());
    ASSERT_NE(scene, nullptr);
    CAREUILayer* ui = scene->getUILayer();
    CARELayer* layer = scene->getPlayLayer();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // The five introduction pages, each turned by a release.
    EXPECT_EQ(ui->getTutoStep(), CAREUILayer::kUndecided);
    for (int page = 0; page < 5; ++page) {
        ASSERT_EQ(ui->getTutorialNode(), nullptr) << page;
        touches->tap(eng::Point(240, 400));
    }
    // The tutorial's own values, and the cat asleep until touched.
    EXPECT_EQ(ui->getTutoStep(), 0);
    ASSERT_NE(ui->getTutorialNode(), nullptr);
    EXPECT_EQ(ui->getLoveText()->getString(), "99/100");
    EXPECT_TRUE(layer->getPlayer()->getSleep());
    const eng::Point cat = layer->getPlayer()->getPosition();
    touches->tap(eng::Point(cat.x, cat.y + 100));
    ASSERT_EQ(ui->getTutoStep(), 1);
    ASSERT_TRUE(touches->tapNode(ui->getActButton(1)));
    ASSERT_EQ(layer->getActMode(), 1);
    const eng::Point from = layer->getObject()->getPosition();
    touches->touchBegan(0, from);
    touches->touchEnded(0, eng::Point(cat.x, cat.y + 100));
    ASSERT_TRUE(stepUntil([&] { return ui->getTutoStep() == 2; }));
    touches->tap(eng::Point(40, 300));
    ASSERT_EQ(ui->getTutoStep(), 3);
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(touches->tapNode(ui->getBonusButton()));
    // The closing popup offers a game; its "Play" leads to the game list.
    cCareTutorialBonusLayer* closing = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        for (eng::Node* child : ui->getChildren())
            if ((closing = dynamic_cast<cCareTutorialBonusLayer*>(child))) return true;
        return false;
    }));
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(touches->tapNode(closing->getChildByName("game")));
    ASSERT_TRUE(stepUntil([] { return inLobby(); }));
    const std::vector<Json::Value> requests = s_server->requestLog(logged);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["cmd"], "catcare/getbonus");
    EXPECT_EQ(requests.back()["params"]["tutorial"], "1");
    EXPECT_EQ(g_Account.getCareBonus().tutorial, 1u);
    EXPECT_EQ(s_server->account("care-2")["cc-tutorial"], 1);

    // The next visit: no tutorial, and the back button returns to the game list.
    eng::test::stepFrames(2);
    lobbytest::closeEntryPopups();
    scene = openCare(*this, g_MainmenuLayer ? g_MainmenuLayer->getGameSelectLayer() : nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getUILayer()->getTutoStep(), CAREUILayer::kNoTutorial);
    ASSERT_TRUE(touches->tapNode(scene->getUILayer()->getTopLayer()->getChildByName("back")));
    ASSERT_TRUE(stepUntil([] { return inLobby(); }));
}

TEST_F(CareE2E, WithFullLoveTheBonusRouletteRollsToTheGrantAndOkLeavesForTheGameList) {
    openTables();
    ASSERT_EQ(s_server->control("POST", "account",
                                R"({"usn": "care-3", "set": {"cc-bonustime": 0, "care": {"love": 100, "food": 50, "clean": 50}}})"),
              200);
    connect("care-3");
    CAREScene* scene = openCare(*this, openGrid());
    ASSERT_NE(scene, nullptr);
    CAREUILayer* ui = scene->getUILayer();
    EXPECT_TRUE(ui->getBonusNode()->isVisible());
    EXPECT_TRUE(ui->getNoBonusText()->isVisible());
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(ui->getBonusButton()));
    ASSERT_TRUE(stepUntil([&] { return !s_server->requestLog(logged).empty(); }));
    EXPECT_EQ(s_server->requestLog(logged).back()["cmd"], "catcare/getbonus");
    EXPECT_EQ(s_server->requestLog(logged).back()["result"], 0);
    // The reply opens the roulette: it rolls with its buttons shut, stops on the granted value,
    // and OK leaves it for the game list, where the bonus is spent.
    cCareBonusLayer* roulette = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (roulette = childOf<cCareBonusLayer>(ui)) != nullptr; }));
    const unsigned granted = g_Account.getCareBonus().bonus;
    EXPECT_GT(granted, 0u);
    EXPECT_EQ(static_cast<int>(granted), s_server->account("care-3")["cc-bonus"].asInt());
    EXPECT_EQ(roulette->getBonusValue(), granted);
    eng::test::stepSeconds(0.2f);
    EXPECT_GT(roulette->getRollsLeft(), 0);
    EXPECT_FALSE(roulette->getOkButton()->isEnabled());
    EXPECT_FALSE(roulette->getCancelButton()->isEnabled());
    eng::test::stepSeconds(0.7f);
    EXPECT_EQ(roulette->getRollsLeft(), 0);
    const std::string shown = std::to_string(granted);
    EXPECT_EQ(roulette->getRollingValue()->getString(), shown);
    EXPECT_EQ(roulette->getBonusLabel()->getString(), shown);
    ASSERT_TRUE(roulette->getOkButton()->isEnabled());
    EXPECT_EQ(roulette->getCancelButton()->isEnabled(), granted != 5);
    const size_t afterBonus = s_server->requestLog().size();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->tapNode(roulette->getOkButton()));
    ASSERT_TRUE(stepUntil([] { return inLobby(); }));
    // OK gave nothing back.
    for (const Json::Value& r : s_server->requestLog(afterBonus)) EXPECT_NE(r["cmd"], "catcare/cancelbonus");
    EXPECT_EQ(g_Account.getCareBonus().bonus, granted);
}

TEST_F(CareE2E, ACoolingActIsPaidFromThePremiumBalanceAndStarts) {
    openTables();
    // Stroke cools down for ten minutes from the login; the account holds 10 rubies.
    ASSERT_EQ(s_server->control("POST", "account",
                                R"({"usn": "care-4", "set": {"care": {"love": 50, "food": 50, "clean": 50, "nextact1": 600}}})"),
              200);
    connect("care-4");
    CAREScene* scene = openCare(*this, openGrid());
    ASSERT_NE(scene, nullptr);
    CAREUILayer* ui = scene->getUILayer();
    CARELayer* layer = scene->getPlayLayer();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    const uint32_t before = g_Account.getMilk();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(touches->tapNode(ui->getActButton(0)));
    cCarePayactLayer* pay = childOf<cCarePayactLayer>(ui);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(layer->getActMode(), 0);
    eng::test::stepSeconds(1.2f);
    ASSERT_TRUE(pay->getTimeLabel()->isVisible());
    const std::string left = pay->getTimeLabel()->getString();
    EXPECT_TRUE(left.rfind("9:", 0) == 0 || left == "10:00") << left;
    ASSERT_TRUE(pay->getPayButton()->isEnabled());
    ASSERT_TRUE(touches->tapNode(pay->getPayButton()));
    // The popup leaves through its exit, then the paid act starts.
    ASSERT_TRUE(stepUntil([&] { return childOf<cCarePayactLayer>(ui) == nullptr; }));
    ASSERT_EQ(layer->getActMode(), 1);
    const size_t logged = s_server->requestLog().size();
    rubCat(layer);
    ASSERT_TRUE(stepUntil([&] { return s_server->requestLog(logged).size() >= 1 && g_Account.getMilk() != before; }));
    const Json::Value request = s_server->requestLog(logged).back();
    EXPECT_EQ(request["cmd"], "catcare/act");
    EXPECT_EQ(request["params"]["type"], "1");
    EXPECT_EQ(request["params"]["usecash"], "1");
    EXPECT_EQ(request["result"], 0);
    EXPECT_EQ(g_Account.getMilk(), before - 1);
    EXPECT_EQ(s_server->account("care-4")["cash"], static_cast<int>(before - 1));
    EXPECT_EQ(g_Account.getCare().getLove(), 60u);
}

TEST_F(CareE2E, FishThenBrushCompletesTheFirstComboAndItsCardShows) {
    openTables();
    // No combo done yet on either side; nothing cooling.
    ASSERT_EQ(s_server->control("POST", "account",
                                R"({"usn": "care-5", "set": {"combo2": "", "combo3": "", "combo4": "", "combo5": "",
                                    "care": {"love": 50, "food": 50, "clean": 50}}})"),
              200);
    connect("care-5");
    const uint32_t coinsBefore = g_Account.getCoin();
    ASSERT_TRUE(g_Account.getIsOpenComboSystem());
    CAREScene* scene = openCare(*this, openGrid());
    ASSERT_NE(scene, nullptr);
    CAREUILayer* ui = scene->getUILayer();
    CARELayer* layer = scene->getPlayLayer();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    const size_t logged = s_server->requestLog().size();
    // Combo 1 of the table: food (the fish), then a stroke (the brush).
    ASSERT_TRUE(touches->tapNode(ui->getActButton(1)));
    ASSERT_TRUE(ui->getDockbar()->isOpen());
    ASSERT_TRUE(touches->tapNode(ui->getDockbar()->getButton(0)));
    ASSERT_EQ(layer->getActMode(), 1);
    dropOnCat(layer);
    ASSERT_TRUE(stepUntil([&] { return s_server->requestLog(logged).size() >= 1 && g_Account.getCare().getFood() == 75; }));
    eng::test::stepSeconds(1.5f);
    ASSERT_TRUE(touches->tapNode(ui->getActButton(0)));
    ASSERT_EQ(layer->getActMode(), 1);
    rubCat(layer);
    ASSERT_TRUE(stepUntil([&] { return s_server->requestLog(logged).size() >= 2 && layer->getLastActResult() == 3; }));
    const Json::Value request = s_server->requestLog(logged).back();
    EXPECT_EQ(request["cmd"], "catcare/act");
    EXPECT_EQ(request["params"]["type"], "1");
    EXPECT_EQ(request["params"]["combo"], "1");
    EXPECT_EQ(request["result"], 0);
    // The cat plays the combo, then its card opens in complete mode.
    cCAREComboCompleteLayer* card = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (card = childOf<cCAREComboCompleteLayer>(ui)) != nullptr; }));
    EXPECT_EQ(card->getComboIndex(), 1);
    EXPECT_TRUE(card->isComplete());
    EXPECT_EQ(card->getOpeningTimeline(), "Default Timeline2");
    EXPECT_EQ(g_Account.getSuccComboSize(0), 1);
    EXPECT_EQ(g_Account.getSuccComboIndex(0, 0), 1);
    // The reward line names the coins the server paid.
    auto* reward = dynamic_cast<eng::LabelTTF*>(card->findDescendantByTag(cCAREComboCompleteLayer::kTagReward));
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward->getString().find("100"), std::string::npos) << reward->getString();
    // The account holds the coins the server holds, and the lobby shows them once back there.
    const uint32_t held = s_server->account("care-5")["coin"].asUInt();
    EXPECT_EQ(held, coinsBefore + 100);
    EXPECT_EQ(g_Account.getCoin(), held);
    for (int i = 0; i < 20 && !inLobby(); ++i) {
        eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
        eng::test::stepSeconds(0.5f);
    }
    ASSERT_TRUE(inLobby());
    ASSERT_TRUE(g_MainmenuLayer && g_MainmenuLayer->getCoinLabel());
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), std::to_string(held));
}

namespace {

// A combo table long enough for the book to recycle its rows: 40 combos of two acts.
std::string longComboTable() {
    std::string list;
    for (int index = 1; index <= 40; ++index)
        list += std::string(index > 1 ? "," : "") + R"({"index": )" + std::to_string(index) +
                R"(, "reward-type": "coin", "reward-amount": 10, "act-list": [{"group": 1, "action": 0}, {"group": 0, "action": 0}]})";
    return R"({"Combo-Text": [{"group": 0, "action": 0, "image": "care_icon_stroke.png", "text": ["A good brushing", "A shiny coat"]},
                              {"group": 1, "action": 0, "image": "care_icon_food.png", "text": ["A fresh fish", "A happy tummy"]}],
              "Combo-List": [)" + list + "]}";
}

} // namespace

TEST_F(CareE2E, TheComboBookOpensFromTheDockBarAndItsRowsRecycleUnderADrag) {
    openTables(longComboTable());
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "care-6", "set": {"combo2": "1,2", "combo3": "", "combo4": "", "combo5": ""}})"),
              200);
    connect("care-6");
    CAREScene* scene = openCare(*this, openGrid());
    ASSERT_NE(scene, nullptr);
    CAREUILayer* ui = scene->getUILayer();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->tapNode(ui->getActButton(1)));
    ASSERT_TRUE(ui->getDockbar()->isOpen());
    ASSERT_TRUE(touches->tapNode(ui->getDockbar()->getBookButton()));
    cCAREComboBookLayer* book = childOf<cCAREComboBookLayer>(ui);
    ASSERT_NE(book, nullptr);
    eng::test::stepSeconds(0.6f);
    ASSERT_TRUE(book->getScrollView()->isVisible());
    cCAREComboBookScrollLayer* list = book->getScrollLayer();
    ASSERT_EQ(list->getLines().size(), 10u);
    ASSERT_EQ(list->getCellRows().size(), 7u);
    EXPECT_EQ(book->getTracker().lastLine, 6);
    const float top = book->getScrollView()->getContentOffset().y;

    // A drag upwards: the list moves towards its end and rows leaving the top come back below.
    const eng::Point from(240, 200), to(240, 560);
    touches->touchBegan(0, from);
    for (int i = 1; i <= 12; ++i) {
        touches->touchMoved(0, eng::Point(from.x, from.y + (to.y - from.y) * i / 12));
        eng::test::stepFrames(1);
    }
    touches->touchEnded(0, to);
    eng::test::stepSeconds(1.0f);
    EXPECT_GT(book->getScrollView()->getContentOffset().y, top);
    const int last = book->getTracker().lastLine;
    ASSERT_GT(last, 6);
    // The cells of the newest line stand where that line lies, showing its combos.
    const auto& lines = list->getLines();
    bool placed = false;
    for (const auto& row : list->getCellRows())
        if (row.cell[0] && row.cell[0]->getPosition() == lines[static_cast<size_t>(last)].slot[0].position) placed = true;
    EXPECT_TRUE(placed) << last;

    // And back down: the tracker returns towards the first lines.
    touches->touchBegan(0, to);
    for (int i = 1; i <= 12; ++i) {
        touches->touchMoved(0, eng::Point(to.x, to.y + (from.y - to.y) * i / 12));
        eng::test::stepFrames(1);
    }
    touches->touchEnded(0, from);
    eng::test::stepSeconds(1.0f);
    EXPECT_LT(book->getTracker().lastLine, last);
}

// The player leaves the care scene while an act's "catcare/act" is on its way, and its reply
// (or its refusal) arrives when the lobby runs: the play layer, kept alive by the request, no
// longer reaches the care UI that went with the scene; the account still takes the reply.
TEST_F(CareE2E, AnActsReplyAfterTheSceneLeftTouchesNothingOfIt) {
    openTables();
    const struct {
        const char* usn;
        const char* faults;
        bool accepted;
    } cases[] = {
        {"care-late-1", R"([{"kind":"delay","value":1500,"cmd":"catcare/act"}])", true},
        {"care-late-2", R"([{"kind":"delay","value":1500,"cmd":"catcare/act"},
                            {"kind":"result","value":500,"cmd":"catcare/act"}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usn);
        connect(c.usn);
        CAREScene* scene = openCare(*this, openGrid());
        ASSERT_NE(scene, nullptr);
        CARELayer* layer = scene->getPlayLayer();
        CAREUILayer* ui = scene->getUILayer();
        ASSERT_TRUE(s_server->addFault(c.faults));
        const uint32_t food = g_Account.getCare().getFood();
        const size_t logged = s_server->requestLog().size();
        feedFish(ui, layer);
        ASSERT_EQ(layer->getActMode(), 0);   // the act is sent
        scene->goLobby();
        ASSERT_TRUE(stepUntil([] { return inLobby(); }));
        // The reply comes after the care scene and its UI layer have gone.
        ASSERT_TRUE(stepUntil([&] {
            for (const Json::Value& r : s_server->requestLog(logged))
                if (r["cmd"] == "catcare/act") return true;
            return false;
        }));
        for (int i = 0; i < 10; ++i) {
            eng::HttpClient::getInstance()->waitForIdle(50);
            eng::test::stepFrames(1);
        }
        EXPECT_TRUE(inLobby());
        EXPECT_EQ(g_Account.getCare().getFood() > food, c.accepted);
        eng::test::stepSeconds(1.0f);
    }
}

// An act whose reply is lost, cut short or unreadable: the network box as every screen shows it,
// and the care state as it was before the act (the gauges, the cool-downs, the balances).
TEST_F(CareE2E, AnActWhoseReplyIsLostOrUnreadableShowsTheNetworkBoxAndChangesNothing) {
    openTables();
    const struct {
        const char* usn;
        const char* fault;
    } cases[] = {
        {"care-lost-1", R"({"kind":"drop","cmd":"catcare/act"})"},
        {"care-lost-2", R"({"kind":"short","value":10,"cmd":"catcare/act"})"},
        {"care-lost-3", R"({"kind":"garbage","value":"json","cmd":"catcare/act"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usn);
        connect(c.usn);
        CAREScene* scene = openCare(*this, openGrid());
        ASSERT_NE(scene, nullptr);
        CARELayer* layer = scene->getPlayLayer();
        CAREUILayer* ui = scene->getUILayer();
        ASSERT_TRUE(s_server->addFault(c.fault));
        const cCARE before = g_Account.getCare();
        const uint32_t rubies = g_Account.getMilk();
        const size_t logged = s_server->requestLog().size();
        feedFish(ui, layer);
        ASSERT_TRUE(stepUntil([&] { return !s_server->requestLog(logged).empty(); }));
        for (int i = 0; i < 20; ++i) {
            eng::HttpClient::getInstance()->waitForIdle(50);
            eng::test::stepFrames(1);
        }
        cPopupOk* box = childOf<cPopupOk>(ui);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), cResponse::lostText());
        EXPECT_TRUE(box->isVisible());
        const cCARE& after = g_Account.getCare();
        EXPECT_EQ(after.getFood(), before.getFood());
        EXPECT_EQ(after.getLove(), before.getLove());
        EXPECT_EQ(after.getClean(), before.getClean());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(after.getNextActTime(i), before.getNextActTime(i)) << i;
        EXPECT_EQ(g_Account.getMilk(), rubies);
        EXPECT_EQ(layer->getActMode(), 0);
        // Its OK closes it over the care screen as it was.
        ASSERT_TRUE(eng::test::pressBox(ui, true));
        ASSERT_TRUE(stepUntil([&] { return childOf<cPopupOk>(ui) == nullptr; }));
        EXPECT_NE(runningCare(), nullptr);
        scene->goLobby();
        ASSERT_TRUE(stepUntil([] { return inLobby(); }));
        eng::test::stepSeconds(1.0f);
    }
}

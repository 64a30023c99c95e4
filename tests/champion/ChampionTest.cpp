// The tournament popup: the scene file by registered score, the standing and coin texts, the
// medal by bracket, the time left, today's game through item selection (or the lock box), the
// hall-of-fame request and its failures, and touch delivery around the closing sequence.
#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/champion/cChampionFinishLayer.h"
#include "Classes/champion/cChampionLayer.h"
#include "Classes/champion/cChampionMedalGet.h"
#include "Classes/champion/cChampionResultLayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cChampionHallofFameLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelProtocol.h"
#include "engine/platform/Clock.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Opens tournament popups on a lobby and reads them back through their label texts, the children
// of the lobby layer and the touch dispatcher. A test usually logs in through tournament, which
// fills the account, then calls openLobby and open; the popup takes its content from the account
// when it is built, so a new login needs a new popup. Button handlers are called directly, server
// replies are given by answerGame, and frames are stepped to let the closing sequence end. The
// static text helpers are checked without a popup.
class Champion : public lobbytest::LobbyTest {
protected:
    void openLobby() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        // Requests started by the lobby itself are dropped, so that later counts and answers
        // concern only what the test sends.
        dropOpenRequests();
    }
    // Logs in with the tournament of the edit (the login's "tour" otherwise).
    void tournament(int score, bool entered, int percentage = 0, int bonus = 0) {
        loginPlayer([&](Json::Value& d) {
            Json::Value t(Json::objectValue);
            t["game"] = 3;
            t["score"] = score;
            t["bonus"] = bonus;
            // An entry is marked by the presence of "percentage", not by its value; without it the
            // player counts as not entered even with a score.
            if (entered) t["percentage"] = percentage;
            t["start-month"] = 1;
            t["start-day"] = 8;
            t["end-month"] = 1;
            t["end-day"] = 14;
            t["now"] = static_cast<Json::UInt>(eng::Clock::now());
            // 25 hours and 5 minutes ahead, which the popup shows as "01" and "05". The extra 30
            // seconds keep the minute from dropping to 04 while the test runs.
            t["tonight12pm"] = static_cast<Json::UInt>(eng::Clock::now() + 25 * 3600 + 5 * 60 + 30);
            d["tour"] = t;
            // An earlier tournament would bring its award, medal and result popups at lobby entry,
            // on top of the one under test.
            d.removeMember("earlier-tour");
        });
    }
    static std::vector<std::string> texts(const eng::Node* node) {
        std::vector<std::string> out;
        // A hidden node ends the walk for its whole subtree, so a label counts as shown only if
        // all nodes from the start down to it are visible. Null gives an empty list.
        if (!node || !node->isVisible()) return out;
        if (auto* label = dynamic_cast<const eng::LabelProtocol*>(node)) out.push_back(label->getString());
        for (eng::Node* child : node->getChildren())
            for (std::string& t : texts(child)) out.push_back(std::move(t));
        return out;
    }
    // Compares whole label texts: "01" is not found inside "2010" or "01:05".
    static bool has(const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Looks at direct children only, so the parent passed in also checks where a popup hangs: on
    // the lobby layer or on another popup.
    template <class T>
    static T* find(eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* child : parent->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
    // show only builds the popup or gives null; putting it on the lobby layer is up to the caller.
    cChampionLayer* open() {
        cChampionLayer* popup = cChampionLayer::show(g_MainmenuLayer);
        if (popup) g_MainmenuLayer->addChild(popup);
        return popup;
    }
};

TEST_F(Champion, TextsByStandingAndCoins) {
    // Without an entry the percentage and the coins passed in are ignored: 7 and 500 do not
    // appear. With an entry, zero coins have a text of their own instead of a formatted 0.
    EXPECT_EQ(cChampionLayer::percentText(false, 7), VUMPString::Get(333));
    EXPECT_EQ(cChampionLayer::percentText(true, 7), VUMPString::Format(329, std::string("7")));
    EXPECT_EQ(cChampionLayer::coinText(false, 500), VUMPString::Get(335));
    EXPECT_EQ(cChampionLayer::coinText(true, 0), VUMPString::Get(371));
    EXPECT_EQ(cChampionLayer::coinText(true, 1234), VUMPString::Format(331, std::string("1,234")));
    // The comparisons above build both sides with the same Format call and would match even if the
    // argument got lost, so this makes sure that the 7 really arrives in the text.
    EXPECT_NE(VUMPString::Format(329, std::string("7")).find('7'), std::string::npos);

    struct Case {
        int percentage;
        const char* frame;
    } medals[] = {{0, "lb_tmedal_1.png"}, {1, "lb_tmedal_1.png"}, {5, "lb_tmedal_2.png"},
                  {10, "lb_tmedal_3.png"}, {30, "lb_tmedal_4.png"}, {50, "lb_tmedal_5.png"}, {51, nullptr}};
    // getMedal turns the percentage into a medal number and medalFrame turns that into a picture.
    // The cases sit on the upper edge of each bracket: 50 still earns the last medal, 51 gives
    // null.
    for (const Case& c : medals) {
        const char* frame = cChampionLayer::medalFrame(cAccount::getMedal(c.percentage));
        EXPECT_STREQ(frame ? frame : "", c.frame ? c.frame : "") << c.percentage;
    }
    EXPECT_EQ(cChampionLayer::medalFrame(-1), nullptr);

    // Started at -1 so that a result of 0 can only come from timeLeft writing it.
    int h = -1, m = -1;
    // Whole days and leftover seconds are cut off: 25 h 5 min 59 s becomes 1 hour and 5 minutes,
    // not 25 hours and not 6 minutes.
    cChampionLayer::timeLeft(1000 + 25 * 3600 + 5 * 60 + 59, 1000, h, m);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 5);
    // The end lies 990 seconds before now; the result stops at zero instead of going negative.
    cChampionLayer::timeLeft(10, 1000, h, m);   // passed
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 0);
    cChampionLayer::timeLeft(0, 1000, h, m);
    EXPECT_EQ(h + m, 0);
}

TEST_F(Champion, TheSceneFileFollowsTheRegisteredScore) {
    tournament(0, false);
    openLobby();
    cChampionLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> shown = texts(popup);
    // With a score of 0 the popup has no standing line at all, not even the text for a player who
    // has not entered; that one appears with the next login, which has a score but no percentage.
    EXPECT_FALSE(has(shown, VUMPString::Get(333)));
    // The hours and minutes from tournament, each in a label of its own and padded to two digits.
    EXPECT_TRUE(has(shown, "01"));
    EXPECT_TRUE(has(shown, "05"));
    EXPECT_TRUE(has(shown, cMainmenuLayer::getGameName(3)));
    EXPECT_TRUE(has(shown, VUMPString::Format(355, 1, 8, 1, 14)));
    popup->removeFromParent();

    // Only the login is repeated and the lobby stays: a popup opened afterwards must already show
    // the new account data.
    tournament(12345, false);
    popup = open();
    ASSERT_NE(popup, nullptr);
    shown = texts(popup);
    EXPECT_TRUE(has(shown, "12,345"));
    EXPECT_TRUE(has(shown, VUMPString::Get(333)));
    EXPECT_TRUE(has(shown, VUMPString::Get(335)));
    popup->removeFromParent();

    // With a percentage and a bonus both lines switch from their fixed texts to formatted ones,
    // the coins with a thousands comma.
    tournament(12345, true, 4, 1234);
    popup = open();
    ASSERT_NE(popup, nullptr);
    shown = texts(popup);
    EXPECT_TRUE(has(shown, VUMPString::Format(329, std::string("4"))));
    EXPECT_TRUE(has(shown, VUMPString::Format(331, std::string("1,234"))));
    popup->removeFromParent();
}

TEST_F(Champion, TodaysGameLeadsToItemSelectionAfterTheClosingSequence) {
    tournament(100, true, 20);
    openLobby();
    cChampionLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    popup->onTodayGame(nullptr, 0);
    EXPECT_FALSE(touches->isDispatchEvents());   // nothing may be touched while it closes
    // Enough frames for the closing sequence to finish; the popup is gone and the lobby changes
    // mode only after it.
    eng::test::stepFrames(60);
    EXPECT_EQ(find<cChampionLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(touches->isDispatchEvents());
    EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
    // Game 3 is the one tournament put into the login, so the selection opens for the tournament's
    // game and not for one chosen earlier.
    EXPECT_EQ(cMainmenuLayer::getGameType(), 3);
}

TEST_F(Champion, OkClosesWithoutPlayingAndTouchReturnsWhenDestroyedMidSequence) {
    tournament(100, true, 20);
    openLobby();
    // Taken before the popup opens, to show that OK, unlike today's game, leaves the lobby in the
    // mode it was in.
    const int mode = g_MainmenuLayer->getMode();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    cChampionLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touches->isDispatchEvents());
    eng::test::stepFrames(60);
    EXPECT_EQ(find<cChampionLayer>(g_MainmenuLayer), nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), mode);
    EXPECT_TRUE(touches->isDispatchEvents());

    popup = open();
    popup->onOk(nullptr, 0);
    // Removed before a single frame of the closing sequence has run, so its last step never comes.
    // The popup has to give touch back on its way out, or the lobby would stay dead to input.
    popup->removeFromParent();
    EXPECT_TRUE(touches->isDispatchEvents());
}

TEST_F(Champion, TheHallOfFameRequestAndItsFailures) {
    session();
    tournament(100, true, 20);
    openLobby();
    cChampionLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->onHallofFame(nullptr, 0);
    // The popup opens only from the reply; until then the button has done no more than send the
    // request.
    ASSERT_NE(lastSent("halloffame"), nullptr);
    ASSERT_TRUE(answerGame("halloffame", 7));
    EXPECT_NE(find<cHintLayer>(g_MainmenuLayer), nullptr);
    EXPECT_EQ(find<cChampionLayer>(g_MainmenuLayer), popup);   // stays open and unchanged
    // After the failure the same button has to send again; answerGame below finds an open request
    // only if it did.
    popup->onHallofFame(nullptr, 0);
    Json::Value reply(Json::objectValue);
    reply["ranking"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(answerGame("halloffame", 0, reply));   // nobody to show: no popup
    EXPECT_EQ(find<cChampionLayer>(g_MainmenuLayer), popup);
    EXPECT_EQ(find<cChampionHallofFameLayer>(popup), nullptr);
    popup->onHallofFame(nullptr, 0);
    // The row carries the local user's own id because the hall of fame keeps only friends and the
    // player, and an unknown id would leave it empty again. It is added to the reply used before,
    // whose array was empty.
    Json::Value me(Json::objectValue);
    me["userid"] = g_Kakao.getLocalUser().userId;
    me["m2"] = 3;
    reply["ranking"].append(me);
    ASSERT_TRUE(answerGame("halloffame", 0, reply));
    EXPECT_NE(find<cChampionHallofFameLayer>(popup), nullptr);   // above the tournament popup
}

TEST_F(Champion, SignUpPathsFreePaidNoRubiesAndFailure) {
    session();
    struct Case {
        int registered;
        unsigned rubies;
        bool sends;
    } cases[] = {
        {0, 0, true},      // the first entry is free even without rubies
        {100, 1, true},    // paid: the server decides
        {100, 0, false},   // paid without rubies: the shop's way instead
    };
    for (const Case& c : cases) {
        // The registered score also decides whether the player has entered: 0 logs in without a
        // percentage, 100 with 30.
        tournament(c.registered, c.registered != 0, 30);
        openLobby();
        // The account calls the rubies milk; the same value is set from "cash" in the sign-up
        // reply below. It has to be in place before onRegister, which picks between the request
        // and the shop's way by it.
        g_Account.setMilk(c.rubies);
        cChampionRegisterLayer* popup = cChampionRegisterLayer::show(g_MainmenuLayer, 900, 3);
        ASSERT_NE(popup, nullptr);
        g_MainmenuLayer->addChild(popup);
        const std::vector<std::string> shown = texts(popup);
        EXPECT_TRUE(has(shown, "900"));
        // The popup sets the new score, 900, beside the one registered so far, 0 or 100.
        EXPECT_TRUE(has(shown, cStringUtil::getStringFromUInt(static_cast<unsigned>(c.registered))));
        EXPECT_TRUE(has(shown, c.registered == 0 ? "Free entry" : "Entry costs rubies")) << c.registered;
        popup->onRegister(nullptr, 0);
        EXPECT_EQ(openCount("tournament/signup"), c.sends ? 1 : 0) << c.registered << " " << c.rubies;
        const eng::HttpRequest* sent = c.sends ? lastSent("tournament/signup") : nullptr;
        if (sent) {
            EXPECT_EQ(paramsOf(sent)["game"].asString(), "3");
            EXPECT_EQ(paramsOf(sent)["score"].asString(), "900");
            // A refusal must leave no trace: the popup stays, isRegistered is false and the
            // account keeps the old score, so the second onRegister can send the request once
            // more.
            ASSERT_TRUE(answerGame("tournament/signup", 7));   // refused: open to try again
            EXPECT_EQ(find<cChampionRegisterLayer>(g_MainmenuLayer), popup);
            EXPECT_FALSE(popup->isRegistered());
            EXPECT_EQ(g_Account.getChampionGameScore(), c.registered);
            popup->onRegister(nullptr, 0);
            // The reply replaces the account's values instead of adding to them: rubies become 4
            // whatever the case started with, the score 900 and the percentage 12.
            Json::Value reply(Json::objectValue);
            reply["cash"] = 4;
            reply["tour"]["game"] = 3;
            reply["tour"]["score"] = 900;
            reply["tour"]["percentage"] = 12;
            ASSERT_TRUE(answerGame("tournament/signup", 0, reply));
            EXPECT_TRUE(popup->isRegistered());
            EXPECT_EQ(g_Account.getMilk(), 4u);
            EXPECT_EQ(g_Account.getChampionGameScore(), 900);
            EXPECT_EQ(g_Account.getChampionPercentage(), 12);
            // Success closes the popup by itself, without onOk.
            eng::test::stepFrames(60);
            // Outside a round no done popup follows.
            EXPECT_EQ(find<cChampionRegisterLayer>(g_MainmenuLayer), nullptr);
            EXPECT_EQ(find<cChampionRegistedLayer>(g_MainmenuLayer), nullptr);
        } else {
            // The box about missing rubies hangs on the register popup, not on the lobby layer, so
            // cancelling it uncovers the popup below, which then needs its own OK.
            cChampionCashNeedLayer* need = find<cChampionCashNeedLayer>(popup);
            ASSERT_NE(need, nullptr);
            need->onCancel(nullptr, 0);
            eng::test::stepFrames(60);
            EXPECT_EQ(find<cChampionCashNeedLayer>(popup), nullptr);
            EXPECT_EQ(find<cChampionRegisterLayer>(g_MainmenuLayer), popup);   // back to register
            popup->onOk(nullptr, 0);
            eng::test::stepFrames(60);
            EXPECT_EQ(find<cChampionRegisterLayer>(g_MainmenuLayer), nullptr);
        }
        // Both ways end with touch switched on; a block left over would also spoil the next case
        // of the loop.
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(Champion, TheDonePopupShowsTheScoreAndTheGame) {
    openLobby();
    // Built directly with a score and a game, since a sign-up from the lobby does not lead to it.
    cChampionRegistedLayer* done = cChampionRegistedLayer::show(g_MainmenuLayer, 123456, 3);
    ASSERT_NE(done, nullptr);
    g_MainmenuLayer->addChild(done);
    const std::vector<std::string> shown = texts(done);
    EXPECT_TRUE(has(shown, "123,456"));
    EXPECT_TRUE(has(shown, cMainmenuLayer::getGameName(3)));
    done->onOk(nullptr, 0);
    eng::test::stepFrames(60);
    EXPECT_EQ(find<cChampionRegistedLayer>(g_MainmenuLayer), nullptr);
}

} // namespace

namespace {

// The ended tournament's popups at lobby entry: award list, medal, result, in that order, once.
class ChampionEntry : public lobbytest::LobbyTest {};

TEST_F(ChampionEntry, MedalTextsByNumberAndLocaleAndNoNameOutsideTheKinds) {
    const std::string game = "Game";
    // The first argument is the count and the fourth the medal: medal 3 gives name text 360, medal
    // 1 gives 358. A count of 1 uses text 357, which takes no number, while 5 uses text 356 with
    // the number in front.
    EXPECT_EQ(cChampionMedalGet::message(1, game, 8, 3, 0), VUMPString::Format(357, game, 8, VUMPString::Get(360)));
    // Locale 3 has another word order, so the medal name comes first; with text 356 the count is
    // left out as well. The arguments must follow the order of that locale's text.
    EXPECT_EQ(cChampionMedalGet::message(1, game, 8, 3, 3), VUMPString::Format(357, std::string(VUMPString::Get(360)), game, 8));
    EXPECT_EQ(cChampionMedalGet::message(5, game, 1, 1, 0), VUMPString::Format(356, 5, game, 1, VUMPString::Get(358)));
    EXPECT_EQ(cChampionMedalGet::message(5, game, 1, 1, 3), VUMPString::Format(356, std::string(VUMPString::Get(358)), game, 1));
    EXPECT_EQ(cChampionMedalGet::numberLine(1, 0), VUMPString::Get(370));
    EXPECT_EQ(cChampionMedalGet::numberLine(5, 0), VUMPString::Format(369, 5));
    EXPECT_EQ(cChampionMedalGet::numberLine(5, 3), VUMPString::Format(369));
    // 0 and 6 lie right beside the valid medals 1 to 5. Outside them the name must be empty rather
    // than some neighbouring text from the table, and the frame null.
    for (int medal : {0, 6, -1, 357}) {
        EXPECT_EQ(cChampionMedalGet::medalName(medal), "") << medal;
        EXPECT_EQ(cChampionMedalGet::medalFrame(medal), nullptr) << medal;
    }
    EXPECT_STREQ(cChampionMedalGet::medalFrame(3), "lb_tmedal_3.png");
}

TEST_F(ChampionEntry, TheEndedTournamentShowsAwardMedalAndResultOnceInOrder) {
    sLocalUser& me = g_Kakao.getLocalUser();
    loginPlayer([](Json::Value& d) {
        d["tour"]["game"] = 3;
        d["tour"]["number"] = 4;
        d["tour-medals"] = Json::Value(Json::objectValue);
        d["tour-medals"]["m1"] = 2;
        d["tour-medals"]["m5"] = 7;
        Json::Value earlier(Json::objectValue);
        earlier["percentage"] = 3;
        earlier["addcoin"] = 12500;
        earlier["game"] = 3;
        earlier["add-medal"] = 2;
        Json::Value row(Json::objectValue);
        // The row is the player's own, because the award list drops ids that are not friends;
        // without it the list would be empty and the first of the three popups would not come.
        row["userid"] = g_Kakao.getLocalUser().userId;
        row["score"] = 900;
        row["percentage"] = 3;
        earlier["ranking"].append(row);
        d["earlier-tour"] = earlier;
    });
    ASSERT_FALSE(me.userId.empty());
    // False means that rows are waiting to be shown; the check after the popups expects true, the
    // emptied list.
    ASSERT_FALSE(cChampionAwardLayer::isAwardList());
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    std::vector<std::string> seen;
    lobbytest::closeEntryPopups(&seen);
    std::vector<std::string> tour;
    // Other popups may open at lobby entry too, so only class names that begin with "cChampion"
    // are compared, in the order they were closed.
    for (const std::string& s : seen)
        if (s.rfind("cChampion", 0) == 0) tour.push_back(s);
    EXPECT_EQ(tour, (std::vector<std::string>{"cChampionAwardLayer", "cChampionMedalGet", "cChampionResultLayer"}));
    EXPECT_TRUE(cChampionAwardLayer::isAwardList());
    // The medal and the coins are zeroed once shown. This is what keeps the second entry below
    // quiet, as it starts a new scene without a new login.
    EXPECT_EQ(g_Account.getChampion().addMedal, 0);
    EXPECT_EQ(g_Account.getChampion().preAddCoin, 0);

    // Entering again shows none of them.
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    seen.clear();
    lobbytest::closeEntryPopups(&seen);
    for (const std::string& s : seen) EXPECT_NE(s.rfind("cChampion", 0), 0u) << s;
}

TEST_F(ChampionEntry, TheResultPopupShowsCoinsAndStanding) {
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    cChampionResultLayer* popup = cChampionResultLayer::show(g_MainmenuLayer, 12500, 3, 3);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    std::vector<std::string> shown;
    // A std::function, since the lambda has to call itself. Unlike Champion::texts it also
    // collects labels on hidden nodes.
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (auto* l = dynamic_cast<eng::LabelProtocol*>(n)) shown.push_back(l->getString());
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(popup);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "12,500"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "3%"), shown.end());
    popup->onOk(nullptr, 0);
    eng::test::stepFrames(60);
    // Compares addresses only and does not touch the popup, which may already be destroyed after
    // closing.
    for (eng::Node* child : g_MainmenuLayer->getChildren()) EXPECT_NE(child, popup);
}

} // namespace

// Reaches the social-target rule of the finished popup for a target other than this build's.
class cChampionFinishLayerTest {
public:
    static bool todayView(bool tamblor, int target) { return cChampionFinishLayer::isTodayView(tamblor, target); }
};

namespace {

TEST_F(ChampionEntry, TheFinishedPopupRunsForSocialTargetZeroOnlyAndItsSwitchHidesItForToday) {
    // The form with one argument uses the target of this build and gives false; with the target
    // passed in, 1 gives false as well and 0 gives true.
    EXPECT_FALSE(cChampionFinishLayer::isTodayView(false));   // this build's target
    EXPECT_FALSE(cChampionFinishLayerTest::todayView(false, 1));
    EXPECT_TRUE(cChampionFinishLayerTest::todayView(false, 0));
    EXPECT_TRUE(cChampionFinishLayerTest::todayView(true, 0));

    loginPlayer([](Json::Value& d) {
        d["tour-result"]["url"] = "http://127.0.0.1:9/prize";
        d["tour-result"]["msg"] = "Finished!";
    });
    EXPECT_EQ(g_Account.getChampionFinishMsg(), "Finished!");
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    std::vector<std::string> seen;
    lobbytest::closeEntryPopups(&seen);
    // The login carries a message and an address, but the target rule still keeps the popup out of
    // the lobby entry.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "cChampionFinishLayer"), seen.end());

    // show does not ask isTodayView, so the popup can be tested here although this build would not
    // open it by itself. The message is passed in, while the address comes from the login data.
    cChampionFinishLayer* popup = cChampionFinishLayer::show(g_MainmenuLayer, "Finished!", false);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    EXPECT_EQ(popup->getUrl(), "http://127.0.0.1:9/prize");
    // Works as a switch: the first call hides the popup for today, the second brings it back on
    // the same day. Only the variant passed to show, false, changes; the true one has its own key
    // and stays visible.
    popup->onNonToday(nullptr);
    EXPECT_FALSE(cChampionFinishLayerTest::todayView(false, 0));
    EXPECT_TRUE(cChampionFinishLayerTest::todayView(true, 0));   // the other key decides the variant
    popup->onNonToday(nullptr);
    EXPECT_TRUE(cChampionFinishLayerTest::todayView(false, 0));
    popup->onOk(nullptr, 0);
    eng::test::stepFrames(60);
    for (eng::Node* child : g_MainmenuLayer->getChildren()) EXPECT_NE(child, popup);
}

} // namespace

// The server half of the connect sequence: "notification" and its notices, the touch screen,
// the friends list (with its bounded asking again), "login" and its body, the withdrawn
// account, and the hand-over to the main menu in both orders of login and touch.
#include "tests/lobby/LobbyFixture.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cRequestingLayer.h"
#include "Classes/popup/cTitleNoticeText.h"
#include "Classes/popup/cTitleNoticeWeb.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/SpriteFrameCache.h"

using namespace lobbytest;

namespace {

// A null type or key leaves that member out, while an empty type is written as an empty string, so
// both forms can be tested. When a key is given, the value must not be null.
Json::Value notice(const char* type, const char* key, const char* value) {
    Json::Value n(Json::objectValue);
    if (type) n["type"] = type;
    if (key) n[key] = value;
    return n;
}

class ConnectLogin : public LobbyTest {
protected:
    void SetUp() override {
        // The fixture's own set-up has to come first, since starting the connect scene relies on
        // it.
        LobbyTest::SetUp();
        startConnect();
    }
    // Returns a snapshot, so a test has to call it again after a button or a reply to see the new
    // state.
    eng::test::BoxView box() const { return eng::test::topBox(connect()); }
    // The notices the layer still holds, as "W url" / "A text".
    std::vector<std::string> queued() const {
        // Keeps the layer's order, so one comparison checks both which notices wait and in what
        // sequence. Kind 1 is written as web, and every other kind as text.
        std::vector<std::string> out;
        for (const cConnectLayer::sNotice& n : connect()->getNotices())
            out.push_back(n.kind == 1 ? "W " + n.url : "A " + n.contents);
        return out;
    }
    // Through the friends list to the "login" request.
    void reachLogin() {
        // The friends request goes out shortly after the touch screen appears, hence the short
        // step. The count must be exactly one, so a test that connects a second time has to clear
        // the recorded Java calls first. A failed ASSERT in here leaves only this helper, not the
        // test that called it.
        reachTouchScreen();
        eng::test::stepSeconds(0.02f);
        ASSERT_EQ(javaCount("friends"), 1);
        friendsAnswer();
        ASSERT_EQ(openCount("login"), 1);
    }
};

TEST_F(ConnectLogin, NotificationCarriesExactlyItsKeys) {
    downloadsSucceed();
    Json::Value p = paramsOf(lastSent("notification"));
    // Member names come back sorted, so the expected list is alphabetical, and comparing whole
    // lists also catches a key too many. The key "laugauge" is spelled as it is sent; the login
    // request carries the same language under "lang".
    EXPECT_EQ(p.getMemberNames(), (std::vector<std::string>{"bsid", "laugauge", "line-version", "platform", "version"}));
    EXPECT_EQ(p["platform"], "android");
    EXPECT_EQ(p["version"], "1.68");
    EXPECT_EQ(p["laugauge"], "en");
    EXPECT_EQ(lastSent("notification")->getUrl(), "http://127.0.0.1:9/game-1.0.8/notification");
    // The waiting overlay covers the layer until the reply.
    EXPECT_NE(connect()->getChildByTag(cRequestingLayer::kTag), nullptr);
}

TEST_F(ConnectLogin, AnyFailedNotificationOffersToSendItAgain) {
    downloadsSucceed();
    // Code 14 gets the same retry box as the others here, whereas in the reply to "login" it leads
    // back to the title.
    for (int code : {500, 99, 98, 14}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(answerGame("notification", code));
        eng::test::BoxView b = box();
        ASSERT_TRUE(b.shown);
        EXPECT_TRUE(b.withCancel);
        EXPECT_EQ(b.text, VUMPString::Get(212));
        EXPECT_FALSE(connect()->hasServerReply());
        ASSERT_TRUE(eng::test::pressBox(connect(), true));
        // The new request does not leave in the frame of the button, so a short step comes first.
        // The check after it makes sure that the next round has an open request to answer.
        eng::test::stepSeconds(0.02f);
        ASSERT_EQ(openCount("notification"), 1);
    }
    // A transfer failure the same way; Cancel ends the application.
    ASSERT_TRUE(answer("notification", false, ""));
    EXPECT_EQ(box().text, VUMPString::Get(212));
    // A failed reply must not bring up the touch screen, or the player could go on without the
    // game list.
    EXPECT_EQ(connect()->getTouchScreen(), nullptr);
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectLogin, TheReplyLoadsTheGameListAndCatalogueAndOrdersTheNoticesWebFirst) {
    downloadsSucceed();
    // The list mixes usable and unusable entries. "W" and "Web" both count as web notices, "A" and
    // "Announcement" both as text; an unknown, empty or missing type and an entry that is not an
    // object are dropped without spoiling the rest.
    Json::Value list(Json::arrayValue);
    list.append(notice("A", "contents", "text one"));
    list.append(notice("W", "url", "https://127.0.0.1/w1"));
    list.append(notice("X", "contents", "ignored"));
    list.append(notice("Web", "url", "https://127.0.0.1/w2"));
    list.append(notice("", "contents", "no type"));
    list.append(notice(nullptr, "contents", "missing type"));
    list.append(notice("Announcement", "contents", "text two"));
    list.append(Json::Value("not an object"));
    ASSERT_TRUE(answerGame("notification", 0, notificationDetail(list)));
    EXPECT_TRUE(connect()->hasServerReply());
    EXPECT_GT(g_GameType.size(), 0);
    // Fails only when both names are empty, so a name for either of the two items is enough to
    // show that the catalogue was loaded.
    EXPECT_FALSE(g_itemdata.getName(1).empty() && g_itemdata.getName(101).empty());
    // The first notice is already on its way; the rest wait in order.
    EXPECT_EQ(queued(), (std::vector<std::string>{"W https://127.0.0.1/w1", "W https://127.0.0.1/w2", "A text one",
                                                  "A text two"}));
    // Shows and closes the notices one after the other and returns their class names in that
    // order: both web pages first, although a text stood at the head of the list.
    std::vector<std::string> shown = closeNotices();
    EXPECT_EQ(shown, (std::vector<std::string>{"cTitleNoticeWeb", "cTitleNoticeWeb", "cTitleNoticeText",
                                               "cTitleNoticeText"}));
    // Guards the index on the next line. The address is searched for rather than compared, so
    // other text around it does no harm.
    ASSERT_FALSE(web.empty());
    EXPECT_NE(web[0].find("https://127.0.0.1/w1"), std::string::npos);
    // Then the touch screen.
    ASSERT_NE(connect()->getTouchScreen(), nullptr);
    EXPECT_TRUE(connect()->getTouchMe()->isVisible());
    EXPECT_FALSE(connect()->getStatusBg()->isVisible());
    EXPECT_EQ(connect()->getStatus(), VUMPString::Get(98));
}

TEST_F(ConnectLogin, EachNoticeComesAFiftiethOfASecondAfterThePreviousOneClosed) {
    downloadsSucceed();
    Json::Value list(Json::arrayValue);
    list.append(notice("A", "contents", "one"));
    list.append(notice("A", "contents", "two"));
    ASSERT_TRUE(answerGame("notification", 0, notificationDetail(list)));
    // The notice does not appear with the reply. Nothing is there after 0.03 s and the box is up
    // by 0.06 s, so the two steps enclose the delay from both sides.
    EXPECT_EQ(connect()->getTopBox(), nullptr);
    eng::test::stepSeconds(0.03f);
    EXPECT_EQ(connect()->getTopBox(), nullptr);
    eng::test::stepSeconds(0.03f);
    auto* first = dynamic_cast<cTitleNoticeText*>(connect()->getTopBox());
    ASSERT_NE(first, nullptr);
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(first->findByPath("mOk")));
    eng::test::stepSeconds(0.16f);   // "exit" ends: the notice closes
    EXPECT_EQ(connect()->getTopBox(), nullptr);
    // The gap between two notices must not be taken for the end of the queue, or the touch screen
    // would come up with a notice still waiting.
    EXPECT_EQ(connect()->getTouchScreen(), nullptr);
    eng::test::stepSeconds(0.06f);
    EXPECT_NE(dynamic_cast<cTitleNoticeText*>(connect()->getTopBox()), nullptr);
}

TEST_F(ConnectLogin, BannersOffForTodayOrNoListGoStraightOn) {
    downloadsSucceed();
    // This setting holds back web notices only: the text notice of the same list is still queued
    // and shown.
    g_Setting.setNoTodayTitleBanner(true);
    Json::Value list(Json::arrayValue);
    list.append(notice("W", "url", "https://127.0.0.1/w1"));
    list.append(notice("A", "contents", "only this"));
    ASSERT_TRUE(answerGame("notification", 0, notificationDetail(list)));
    EXPECT_EQ(queued(), (std::vector<std::string>{"A only this"}));
    EXPECT_EQ(closeNotices(), (std::vector<std::string>{"cTitleNoticeText"}));
    EXPECT_NE(connect()->getTouchScreen(), nullptr);

    // A "notifications" that is not a list: the touch screen at once.
    eng::test::resetEngine();
    dropOpenRequests();
    // The recorded calls are emptied before the second connection starts, so later counts belong
    // to that connection alone.
    javaCalls().clear();
    startConnect();
    downloadsSucceed();
    // Here "notifications" is a string. It is treated like an empty list: the reply still succeeds
    // and the touch screen needs no further step.
    ASSERT_TRUE(answerGame("notification", 0, notificationDetail(Json::Value("none"))));
    EXPECT_NE(connect()->getTouchScreen(), nullptr);
}

TEST_F(ConnectLogin, ClosingAnotherBoxBeforeTheReplyDoesNothingMore) {
    downloadsSucceed();
    // Closing a box is also what leads on to the next notice or the touch screen. Before the
    // server's reply the notice queue is empty as well, and that must not be read as all notices
    // having been shown.
    cPopupOk::show(connect(), "a box of its own", nullptr, nullptr);
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    // Longer than the delay before a notice, so a step wrongly started by the closed box would
    // have shown itself by now.
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(connect()->getTouchScreen(), nullptr);
    EXPECT_EQ(connect()->getTopBox(), nullptr);
}

TEST_F(ConnectLogin, FriendsAreAskedForBehindTheTouchScreen) {
    downloadsSucceed();
    ASSERT_TRUE(answerGame("notification", 0, notificationDetail(Json::Value(Json::arrayValue))));
    ASSERT_NE(connect()->getTouchScreen(), nullptr);
    // The touch screen comes up in the frame of the reply and the friends request follows from a
    // timer, so the count is still zero here and one after the next 0.02 s.
    EXPECT_EQ(javaCount("friends"), 0);
    eng::test::stepSeconds(0.02f);
    EXPECT_EQ(javaCount("friends"), 1);
    // A full second more shows that the timer fires once and does not repeat.
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(javaCount("friends"), 1) << "asked once";
}

TEST_F(ConnectLogin, AFriendsAnswerThatAsksAgainWaitsAndGivesUpAfterAFewTries) {
    reachTouchScreen();
    eng::test::stepSeconds(0.02f);
    const std::string status = connect()->getStatus();
    // Before answer i exactly i requests have gone out, and the wait adds one more. After the loop
    // the count is therefore the limit plus one: the first request and every permitted repeat.
    for (int i = 1; i <= cConnectLayer::kFriendsAskAgainLimit; ++i) {
        SCOPED_TRACE(i);
        // A first argument of 2 is the answer that asks for another try. Within the limit it
        // changes neither the box nor the status line.
        friendsAnswer(2, 0);
        EXPECT_FALSE(box().shown);
        EXPECT_EQ(connect()->getStatus(), status);
        EXPECT_EQ(javaCount("friends"), i) << "not at once";
        // The added 0.05 s carries the step safely past the timer, so the check does not depend on
        // which frame it falls in.
        eng::test::stepSeconds(cConnectLayer::kFriendsAskAgainDelay + 0.05f);
        EXPECT_EQ(javaCount("friends"), i + 1);
    }
    // One more: the failure box of any other answer.
    friendsAnswer(2, 4107);
    // The same kind of answer now brings the box, because the tries are used up; the text is built
    // from the status of this last answer.
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_TRUE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Format(2, cKakao::getLineErrorString(4107)));
    // While the box is open no timer may ask again, so the count stays at the limit plus one.
    eng::test::stepSeconds(3.0f);
    EXPECT_EQ(javaCount("friends"), cConnectLayer::kFriendsAskAgainLimit + 1);
    // OK asks again with fresh tries.
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    EXPECT_EQ(javaCount("friends"), cConnectLayer::kFriendsAskAgainLimit + 2);
    // An answer that asks again brings no box this time, which shows that pressing OK set the
    // count of tries back.
    friendsAnswer(2, 0);
    EXPECT_FALSE(box().shown);
}

TEST_F(ConnectLogin, AFailedFriendsAnswerOffersToAskAgainOrEnds) {
    reachTouchScreen();
    eng::test::stepSeconds(0.02f);
    // Result 1 here and result 3 below fail at once, without the silent repeats that result 2
    // gets.
    friendsAnswer(1, 61440);
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_EQ(b.text, VUMPString::Format(2, cKakao::getLineErrorString(61440)));
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    EXPECT_EQ(javaCount("friends"), 2);
    friendsAnswer(3, 0);
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
    // Without a friends list the chain never reaches the login, neither after the retry nor after
    // Cancel.
    EXPECT_EQ(sentCount("login"), 0);
}

TEST_F(ConnectLogin, TheFriendsFailureBoxAlwaysSaysWhatWentWrong) {
    struct Case { int status; const char* json; std::string shown; };
    // The rows give the order in which the text is found: the known text for the status, then the
    // message inside the JSON, and at last the bare status number. So 4106 with a JSON that has
    // only a code shows "4106", and unreadable JSON with -5 shows "-5".
    const Case cases[] = {
        {61440, "", cKakao::getLineErrorString(61440)},
        {0, R"({"error_message": "friends service busy"})", "friends service busy"},
        {4106, R"({"code": 3})", "4106"},
        {-5, "not json", "-5"},
    };
    reachTouchScreen();
    eng::test::stepSeconds(0.02f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Calls the platform's entry directly, because these cases need their own pairs of status
        // and JSON.
        g_Kakao.onFriends(1, 200, c.status, c.json);
        eng::test::BoxView b = box();
        ASSERT_TRUE(b.shown);
        EXPECT_EQ(b.text, VUMPString::Format(2, c.shown));
        // Empty parentheses would mean that the text was formatted with nothing to report.
        EXPECT_EQ(b.text.find("()"), std::string::npos);
        ASSERT_TRUE(eng::test::pressBox(connect(), true));   // asks again: the next answer
    }
}

TEST_F(ConnectLogin, TheFriendsListDeletesTheStoredPicturesAndSendsLoginWithItsKeys) {
    reachTouchScreen();
    // The platform's token has to be there before the friends answer, since that answer sends the
    // login at once and the token travels in it.
    g_Kakao.onLogin(0, 200, 0, R"({"access_token": "zlt1.token-of-the-platform"})");
    // Pictures of the local player and of three friends, with both file endings, and one file that
    // belongs to nobody in the list and must survive.
    for (const char* f : {"u-local.png", "u-mimi.jpg", "u-bo.png", "u-kai.jpg", "other.png"})
        std::ofstream(m_root + f) << "picture";
    eng::test::stepSeconds(0.02f);
    // Capturing starts before the friends answer, so it covers both the reading of the list and
    // the building of the login request.
    eng::ScopedLogCapture log;
    friendsAnswer();
    for (const char* f : {"u-local.png", "u-mimi.jpg", "u-bo.png", "u-kai.jpg"})
        EXPECT_FALSE(std::filesystem::exists(m_root + f)) << f;
    EXPECT_TRUE(std::filesystem::exists(m_root + "other.png"));
    EXPECT_EQ(connect()->getStatus(), VUMPString::Get(99));

    ASSERT_EQ(openCount("login"), 1);
    Json::Value p = paramsOf(lastSent("login"));
    // The whole sorted key list is compared, so a key added to or dropped from the login request
    // fails here. "revive-account" is absent because no revival was agreed to.
    EXPECT_EQ(p.getMemberNames(),
              (std::vector<std::string>{"access-token", "bsid", "fusn", "game", "katalk-name", "katalk-picture", "lang",
                                        "line-version", "maxlevel", "mid", "new1", "new2", "platform", "usebsid",
                                        "usn", "version"}));
    EXPECT_EQ(p["usn"], "u-local");
    EXPECT_EQ(p["usebsid"], "1");
    // Only the two app friends are named: the local player is left out, and so is u-kai, although
    // that friend's picture was deleted above.
    EXPECT_EQ(p["fusn"], parse(R"(["u-mimi", "u-bo"])"));
    ASSERT_TRUE(p["game"].isArray());
    // The sizes must agree before the loop compares the entries one by one. The cast avoids
    // comparing a signed with an unsigned number.
    ASSERT_EQ(static_cast<int>(p["game"].size()), g_GameType.size());
    for (int i = 0; i < g_GameType.size(); ++i)
        EXPECT_EQ(p["game"][i], std::to_string(g_GameType.getType(i)));
    EXPECT_EQ(p["version"], "1.68");
    EXPECT_EQ(p["platform"], "android");
    EXPECT_EQ(p["lang"], "en");
    EXPECT_EQ(p["maxlevel"], "15");
    EXPECT_EQ(p["mid"], "m-secret-42");
    // The keys count from 1 and the game table from 0, so "new1" belongs to index 0 and "new2" to
    // index 1.
    EXPECT_EQ(p["new1"], std::to_string(g_GameType.getNew(0)));
    EXPECT_EQ(p["new2"], std::to_string(g_GameType.getNew(1)));
    EXPECT_EQ(p["katalk-name"], "Secret Nick");
    EXPECT_EQ(p["katalk-picture"], "http://127.0.0.1/p/u-local.png");
    EXPECT_EQ(p["access-token"], "zlt1.token-of-the-platform");
    // Without the touch the login runs behind the touch screen: no overlay.
    EXPECT_EQ(connect()->getChildByTag(cRequestingLayer::kTag), nullptr);
    // Nothing of the player's goes to the log.
    for (const char* secret : {"m-secret-42", "Secret Nick", "token-of-the-platform"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(ConnectLogin, APlayerWithoutFriendsSendsNoFusn) {
    reachTouchScreen();
    eng::test::stepSeconds(0.02f);
    // A successful answer with two empty lists: the login still goes out, but the key is left out
    // rather than sent as an empty list.
    g_Kakao.onFriends(0, 200, 0, R"({"app_friends_info": [], "friends_info": []})");
    Json::Value p = paramsOf(lastSent("login"));
    EXPECT_FALSE(p.isMember("fusn"));
    EXPECT_FALSE(p.isMember("revive-account"));
}

TEST_F(ConnectLogin, Result14LeadsBackToTheTitle) {
    reachLogin();
    // A coin value other than zero makes the wipe visible; without it the last check would pass
    // even if the account were left alone.
    g_Account.setCoin(777);
    ASSERT_TRUE(answerGame("login", 14));
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    // There is no Cancel here: sending the login again is not offered, and the one button leads to
    // the title.
    EXPECT_FALSE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Get(565));
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    eng::test::stepFrames(2);
    EXPECT_STREQ(running()->getClassName(), "cCiScene");
    EXPECT_EQ(g_Account.getCoin(), 0u) << "the title wipes the account";
}

TEST_F(ConnectLogin, AnyOtherLoginFailureOffersToSendItAgain) {
    reachLogin();
    // The loop leaves out 14, which has its own path. Unlike "notification", the login goes out
    // again in the same frame as the button, so no step is needed before the check.
    for (int code : {500, 99, 98}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(answerGame("login", code));
        EXPECT_EQ(box().text, VUMPString::Get(93));
        EXPECT_TRUE(box().withCancel);
        ASSERT_TRUE(eng::test::pressBox(connect(), true));
        ASSERT_EQ(openCount("login"), 1);
    }
    ASSERT_TRUE(answer("login", false, ""));
    EXPECT_EQ(box().text, VUMPString::Get(93));
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectLogin, ATouchBeforeTheLoginWaitsUnderTheOverlayThenTheMainMenuFollows) {
    reachLogin();
    // Cleared just before the touch, so the counts of addLoading and removeLoading below cover the
    // hand-over only.
    javaCalls().clear();
    ASSERT_TRUE(touch());
    EXPECT_TRUE(connect()->isStart());
    EXPECT_FALSE(connect()->getTouchMe()->isVisible());
    EXPECT_TRUE(connect()->getStatusBg()->isVisible());
    // The login is still in flight, so the touch is remembered and the overlay covers the wait;
    // the scene must not change however long the reply takes.
    EXPECT_NE(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    EXPECT_FALSE(touch()) << "a second touch is not taken";
    eng::test::stepSeconds(1.0f);
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");

    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    // With the touch already made, the reply itself starts the hand-over: the overlay goes and the
    // loading picture comes up in the same frame.
    EXPECT_EQ(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    EXPECT_EQ(javaCount("addLoading"), 1);
    EXPECT_EQ(g_Account.getCoin(), serverTable("account")["coin"].asUInt());
    EXPECT_EQ(cRequest::getSessionId(), "bsid-1");
    // Stops the test before the next line would use a null friend. The score comes from the login
    // reply, not from the friends list.
    ASSERT_NE(g_Kakao.getAppFriend("u-mimi"), nullptr);
    EXPECT_EQ(g_Kakao.getAppFriend("u-mimi")->score, 1234u);
    EXPECT_EQ(g_Kakao.getAppFriend("u-bo"), nullptr) << "the weekly ranking names every app friend";
    // The hand-over waits about a tenth of a second, then reads its tables and builds the main
    // menu in separate frames, so a few frames follow the timed step.
    eng::test::stepSeconds(0.11f);
    eng::test::stepFrames(3);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
    EXPECT_EQ(javaCount("removeLoading"), 1) << "the main menu takes the loading picture down";
    // The flag is set while the connect scene runs and is cleared again by the time the main menu
    // stands.
    EXPECT_FALSE(cMainmenuLayer::s_OnceFlag);
}

TEST_F(ConnectLogin, ALoginBeforeTheTouchKeepsTheTouchScreenUntilTheTouch) {
    reachLogin();
    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    // The hand-over counts as started once the login is in, yet the scene change still waits for
    // the touch; the two states are separate.
    EXPECT_TRUE(connect()->isHandOverStarted());
    EXPECT_TRUE(connect()->getTouchMe()->isVisible());
    EXPECT_FALSE(connect()->getStatusBg()->isVisible());
    eng::test::stepSeconds(2.0f);
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
    // Emptied after the login and before the touch, so the one addLoading call below is known to
    // come from the touch.
    javaCalls().clear();
    ASSERT_TRUE(touch());
    EXPECT_EQ(javaCount("addLoading"), 1);
    EXPECT_EQ(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    eng::test::stepSeconds(0.11f);
    eng::test::stepFrames(3);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
}

TEST_F(ConnectLogin, TheHandOverSetsUpTheDataOnceAndTheBalanceTableOncePerProcess) {
    reachLogin();
    // The table was parsed ahead, once the archive was final: the hand-over only takes its rows.
    EXPECT_TRUE(g_BalanceTable.isPrepared());
    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    ASSERT_TRUE(touch());
    // The timer asked twice: still one set-up and one scene change.
    connect()->goNextScene();
    eng::test::stepSeconds(0.35f);
    // Counts the scenes that were entered, since looking at the running scene alone would not
    // reveal a second change to the same one.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cMainmenuScene"), 1);
    EXPECT_TRUE(cConnectLayer::isBalanceTableLoaded());
    // Taking over the rows uses up the prepared table, so it reads as not prepared although its
    // data is now there.
    EXPECT_FALSE(g_BalanceTable.isPrepared());
    EXPECT_NE(g_BalanceTable.getData(1), nullptr);
    EXPECT_STREQ(g_petdata.getPetName(1), "Kitty");
    EXPECT_FALSE(g_everyrank.getRewardsRank().empty());

    // A second connection in the same process: the pets again, not the balance table.
    g_BalanceTable.initFromData(nullptr, 0);
    g_petdata.load("{}");
    // The old scene goes first, then its open requests and recorded calls; reachLogin expects
    // exactly one friends request and would fail on the count left from the first connection.
    eng::test::resetEngine();
    dropOpenRequests();
    javaCalls().clear();
    startConnect();
    reachLogin();
    EXPECT_FALSE(g_BalanceTable.isPrepared());
    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    ASSERT_TRUE(touch());
    eng::test::stepSeconds(0.2f);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
    // Still empty, so the second hand-over did not load the balance table; the pet's name on the
    // next line is back, so the pets were read again.
    EXPECT_EQ(g_BalanceTable.getData(1), nullptr);
    EXPECT_STREQ(g_petdata.getPetName(1), "Kitty");
}

// The hand-over reads the tables in one frame and builds the main menu in the next: the two
// together are more than one frame should carry.
TEST_F(ConnectLogin, TheTablesAreReadAFrameBeforeTheMainMenuIsBuilt) {
    // Emptying the pets makes the return of the name "Kitty" the sign of the frame in which the
    // tables are read. The sheets are dropped for the same reason.
    g_petdata.load("{}");
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    reachLogin();
    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    ASSERT_TRUE(touch());
    int frames = 0;
    // The name may be null while the table is empty, and a string must not be built from null. The
    // bound of 60 frames ends the loop if the tables are never read.
    while (std::string(g_petdata.getPetName(1) ? g_petdata.getPetName(1) : "") != "Kitty" && frames < 60) {
        eng::test::stepFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60) << "the tables were never read";
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
    // The main menu's sheets are taken in that frame too.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSheetLoaded("lb_tps/lb_main_01.plist"));
    // The tables are in but the main menu has not been entered; exactly one more frame must bring
    // it, and only once.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cMainmenuScene"), 0);
    eng::test::stepFrames(1);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cMainmenuScene"), 1);
}

TEST_F(ConnectLogin, AWithdrawnAccountIsAskedAtTheTouchRevivedAndWelcomedBack) {
    reachLogin();
    // The reply succeeds with code 0 and carries only the withdrawal mark, so the layer has to
    // look at this key before it treats the reply as a normal login.
    Json::Value withdrawn(Json::objectValue);
    withdrawn["withdraw-account"] = true;
    ASSERT_TRUE(answerGame("login", 0, withdrawn));
    EXPECT_FALSE(box().shown) << "held back until the touch";
    EXPECT_EQ(connect()->getStoredPopupCount(), 1u);
    EXPECT_FALSE(connect()->isHandOverStarted());
    EXPECT_EQ(g_Account.getCoin(), 0u) << "the account is not filled";

    // The touch releases the stored box instead of starting the hand-over.
    ASSERT_TRUE(touch());
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_TRUE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Get(188));
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    // OK marks the account as being revived and sends a second login at once; that mark puts
    // "revive-account" into the request, and the successful reply clears it.
    EXPECT_TRUE(g_Account.Iswithdraw_account());
    ASSERT_EQ(openCount("login"), 1);
    EXPECT_EQ(paramsOf(lastSent("login"))["revive-account"], "1");

    // The revived login: the account is filled, then "welcome back" before the hand-over.
    ASSERT_TRUE(answerGame("login", 0, loginDetail()));
    EXPECT_FALSE(g_Account.Iswithdraw_account());
    // The view taken before is out of date, so it is read again for the welcome box.
    b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_FALSE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Get(187));
    // The account is filled, but the hand-over waits for this box to close, even though the touch
    // was made long before.
    EXPECT_FALSE(connect()->isHandOverStarted());
    eng::test::stepSeconds(0.5f);
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    eng::test::stepSeconds(0.2f);
    EXPECT_STREQ(running()->getClassName(), "cMainmenuScene");
}

TEST_F(ConnectLogin, CancellingTheRevivalUnregistersAndGoesBackToTheTitle) {
    reachLogin();
    // The touch comes before the reply here, the reverse of the test above, so the box has nothing
    // to wait for.
    ASSERT_TRUE(touch());
    Json::Value withdrawn(Json::objectValue);
    withdrawn["withdraw-account"] = true;
    ASSERT_TRUE(answerGame("login", 0, withdrawn));
    EXPECT_EQ(box().text, VUMPString::Get(188)) << "after the touch it shows at once";
    // Cleared after the reply, so the one unregister call counted below comes from pressing
    // Cancel.
    javaCalls().clear();
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_EQ(javaCount("unregister"), 1);
    EXPECT_STREQ(running()->getClassName(), "cCiScene");
}

} // namespace

// The lobby's weekly ranking: the order and states of the friends' rows, the life cool-down on
// the device clock, the life send with its confirmation rule and replies, the all-player pages
// and tabs, the daily-points bar, and the profile pictures the rows fetch into the store.
#include "Classes/core/VUMPString.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionListPopupLayer.h"
#include "Classes/popup/cRankRewardInfoLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/TestPng.h"

#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <climits>

namespace {

class WeekRank : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_everyrank = cEveryRanking();
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u-me";
        me.nickname = "Me";
        me.score = 5000;
    }
    void TearDown() override {
        g_everyrank = cEveryRanking();
        LobbyTest::TearDown();
    }

    // Friends as the platform lists them, completed by a ranking reply's rows.
    static void friends(const Json::Value& rows, const Json::Value& celeb = Json::Value()) {
        std::string list;
        for (const Json::Value& r : rows) {
            const std::string id = r["usn"].asString();
            list += (list.empty() ? "" : ",") + std::string(R"({"user_id": ")") + id + R"(", "nickname": "N)" + id +
                    R"(", "profile_image_url": "http://127.0.0.1:9/p/)" + id + R"(.png"})";
        }
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [)" + list + "]}");
        Json::Value reply(Json::objectValue);
        reply["now"] = static_cast<Json::UInt>(eng::Clock::now());
        reply["weekly-ranking"] = rows;
        if (!celeb.isNull()) reply["celeb"] = celeb;
        g_Kakao.setAppFriends(reply, "weekly-ranking");
    }
    static Json::Value row(const char* id, unsigned score, bool sleeping = false, bool blockmessage = false,
                           unsigned lifesent = 0, bool blocksave = false) {
        Json::Value r(Json::objectValue);
        r["usn"] = id;
        r["score"] = score;
        r["sleeping"] = sleeping;
        r["blockmessage"] = blockmessage ? "Y" : "N";
        r["blocksave"] = blocksave ? "Y" : "N";
        r["lifesent"] = lifesent;
        return r;
    }
    static Json::Value list(std::initializer_list<Json::Value> items) {
        Json::Value out(Json::arrayValue);
        for (const Json::Value& v : items) out.append(v);
        return out;
    }
    static std::vector<std::string> order(const cWeekRankTable* table) {
        std::vector<std::string> ids;
        for (const sWeekRank& r : table->getRows()) ids.push_back(r.userId.empty() ? r.nickname : r.userId);
        return ids;
    }
    // The main menu entered with the panel: the entry frame, the frame that builds the rows
    // (behind the loading picture) and the frame after it, where the rows' pictures are asked for.
    // The main menu's entry: the scene's frame, the one that frees the scene before, the rows',
    // and the one that shows the lobby (the frame after the rows asks for their pictures).
    cWeekRankLayer* openPanel() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(4);
        return g_MainmenuLayer ? g_MainmenuLayer->GetWeekRankLayer() : nullptr;
    }
    static cHintLayer* lastToast() {
        cHintLayer* toast = nullptr;
        if (g_MainmenuLayer)
            for (eng::Node* child : g_MainmenuLayer->getChildren())
                if (auto* t = dynamic_cast<cHintLayer*>(child)) toast = t;
        return toast;
    }
    template <class T>
    static T* lastPopup() {
        T* popup = nullptr;
        if (g_MainmenuLayer)
            for (eng::Node* child : g_MainmenuLayer->getChildren())
                if (auto* p = dynamic_cast<T*>(child)) popup = p;
        return popup;
    }
};

Json::Value everyPage(int page, bool next, std::vector<std::string> ids) {
    Json::Value d(Json::objectValue);
    d["currentPage"] = page;
    d["hasNextPage"] = next;
    Json::Value list(Json::arrayValue);
    unsigned rank = static_cast<unsigned>((page - 1) * 10 + 1);
    for (const std::string& id : ids) {
        Json::Value e(Json::objectValue);
        e["userid"] = id;
        e["katalk_name"] = "N" + id;
        e["katalk_picture"] = "http://127.0.0.1:9/p/" + id + ".png";
        e["rank"] = rank++;
        e["score"] = 1000;
        e["percentage"] = 12.345;
        list.append(e);
    }
    d["everyRankScoreList"] = list;
    return d;
}

TEST_F(WeekRank, RowsGoByScoreThenSleepersThenThoseWhoAcceptMessages) {
    struct Case {
        sWeekRank a, b;
        bool aFirst, bFirst;
    };
    auto rank = [](uint32_t score, bool sleeper, bool blockMessage) {
        sWeekRank r;
        r.score = score;
        r.sleeper = sleeper;
        r.blockMessage = blockMessage;
        return r;
    };
    const Case cases[] = {
        {rank(10, false, false), rank(9, true, false), true, false},
        {rank(4000000000u, false, true), rank(5, true, false), true, false},   // unsigned comparison
        {rank(7, true, true), rank(7, false, false), true, false},             // asleep first on a tie
        {rank(7, false, false), rank(7, false, true), true, false},            // then messages accepted
        {rank(7, true, false), rank(7, true, true), true, false},
        {rank(7, false, false), rank(7, false, false), false, false},          // no order among equals
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.aFirst);
        EXPECT_EQ(c.b < c.a, c.bFirst);
    }

    Json::Value celeb(Json::objectValue);
    celeb["name"] = "Star";
    celeb["score"] = 1;
    celeb["url"] = "http://127.0.0.1:9/c/star.png";
    friends(list({row("u-a", 3000), row("u-b", 9000, false, true), row("u-c", 9000), row("u-d", 3000, true)}),
            celeb);
    cWeekRankTable* table = cWeekRankTable::create(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(order(table), (std::vector<std::string>{"Star", "u-c", "u-b", "u-me", "u-d", "u-a"}));
    std::vector<uint32_t> ranks;
    for (const sWeekRank& r : table->getRows()) ranks.push_back(r.rank);
    EXPECT_EQ(ranks, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // The celebrity takes a life only while its score is below the player's.
    EXPECT_EQ(table->getRows()[0].state, sWeekRank::kCeleb);
    EXPECT_FALSE(table->getRows()[0].blockLife);
    EXPECT_EQ(table->getRows()[3].state, sWeekRank::kMe);
    EXPECT_TRUE(table->isBounceable());
}

TEST_F(WeekRank, TheCoolDownRunsFor7200SecondsOnTheDeviceClock) {
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    friends(list({row("u-cool", 300, false, false, now - 7199), row("u-done", 200, false, false, now - 7200), row("u-never", 100), row("u-refuse", 50, false, false, now - 10, true)}));
    cWeekRankTable* table = cWeekRankTable::create(0);
    ASSERT_NE(table, nullptr);
    const struct {
        const char* id;
        int state;
    } states[] = {{"u-cool", sWeekRank::kCoolTime}, {"u-done", sWeekRank::kSendable},
                  {"u-never", sWeekRank::kSendable}, {"u-refuse", sWeekRank::kBlocked}};
    for (const auto& s : states) EXPECT_EQ(table->getRows()[table->get(s.id)].state, s.state) << s.id;
    EXPECT_EQ(table->getRows()[table->get("u-refuse")].lifeSentTime, 0u);

    const struct {
        uint32_t left;
        int first, second;
    } texts[] = {{12000, 3, 20}, {61, 0, 1}, {60, 0, 0}, {45, 0, 45}, {7200, 2, 0}};
    for (const auto& t : texts) {
        int first = -1, second = -1;
        cWeekRankCell::coolTimeParts(t.left, first, second);
        EXPECT_EQ(first, t.first) << t.left;
        EXPECT_EQ(second, t.second) << t.left;
    }

    // On the panel the per-second refresh turns the row sendable once the clock passes the end.
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* shown = panel->getFriendTable();
    ASSERT_NE(shown, nullptr);
    const int cool = shown->get("u-cool");
    cWeekRankCell* node = shown->getNode(cool);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->getLifeButton()->isVisible());
    eng::Clock::setFixed(eng::Clock::now() + 1);
    eng::test::stepFrames(70);
    EXPECT_EQ(shown->getRows()[cool].state, sWeekRank::kSendable);
    EXPECT_TRUE(node->getLifeButton()->isVisible());
    EXPECT_TRUE(node->getLifeButton()->isEnabled());
}

TEST_F(WeekRank, ALifeAsksTheRightQuestionAndWakesOnlyASleeperWhoAcceptsMessages) {
    friends(list({row("u-awake", 900), row("u-quiet", 800, false, true), row("u-sleep", 700, true), row("u-sleepquiet", 600, true, true)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    const struct {
        const char* id;
        bool twoTexts;
        std::string question;
        bool wakeup;
    } cases[] = {
        {"u-awake", false, VUMPString::Format(158, g_Kakao.getReduceName("u-awake")), false},
        {"u-quiet", true, VUMPString::Format(172, g_Kakao.getReduceName("u-quiet")), false},
        {"u-sleep", false, VUMPString::Format(219, g_Kakao.getReduceName("u-sleep")), true},
        {"u-sleepquiet", true, VUMPString::Format(172, g_Kakao.getReduceName("u-sleepquiet")), false},
    };
    for (const auto& c : cases) {
        const int index = table->get(c.id);
        table->setFocus(index);
        cWeekRankCell* node = table->getNode(index);
        ASSERT_NE(node, nullptr) << c.id;
        node->onSend(nullptr, 0);
        auto* box = lastPopup<cPopupOkCancel>();
        ASSERT_NE(box, nullptr) << c.id;
        EXPECT_EQ(dynamic_cast<cPopupOkCancel2*>(box) != nullptr, c.twoTexts) << c.id;
        EXPECT_EQ(box->getText(), c.question) << c.id;
        box->removeFromParentAndCleanup(true);
        // OK as the confirmation would run it.
        if (c.wakeup) node->onSendOkWakeup();
        else if (c.twoTexts && table->getRows()[index].sleeper) node->onSendOkWakeNoMessage();
        else node->onSendOk();
        const Json::Value params = paramsOf(lastSent(c.id));
        EXPECT_EQ(params["to"], c.id);
        EXPECT_EQ(params["key"], "sendlife");
        EXPECT_EQ(params["value"], "1");
        EXPECT_EQ(params.isMember("wakeup"), c.wakeup) << c.id;
        EXPECT_NE(lastSent(c.id)->getUrl().find("message"), std::string::npos);
    }

    // The sleeper who accepts messages is marked woken; the quiet sleeper is not.
    ASSERT_TRUE(answerGame("u-sleep", 0, Json::Value(Json::objectValue)));
    ASSERT_TRUE(answerGame("u-sleepquiet", 0, Json::Value(Json::objectValue)));
    EXPECT_TRUE(g_Kakao.getAppFriend("u-sleep")->isWakeupSended());
    EXPECT_FALSE(g_Kakao.getAppFriend("u-sleepquiet")->isWakeupSended());
    EXPECT_EQ(table->getRows()[table->get("u-sleep")].state, sWeekRank::kCoolTime);
    // Once the cool-down has run out the woken friend is asked with 229 and gets a plain life.
    eng::Clock::setFixed(eng::Clock::now() + 7200);
    eng::test::stepFrames(70);
    table->setFocus(table->get("u-sleep"));
    cWeekRankCell* sleeper = table->getNode(table->get("u-sleep"));
    ASSERT_NE(sleeper, nullptr);
    sleeper->onSend(nullptr, 0);
    auto* box = lastPopup<cPopupOkCancel>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Format(229, g_Kakao.getReduceName("u-sleep")));
}

TEST_F(WeekRank, ATouchOnARowsLifeButtonReachesItThroughTheTable) {
    friends(list({row("u-a", 900), row("u-b", 800), row("u-c", 700), row("u-d", 600)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    // Every visible friend row's button, the top one included, takes the touch itself.
    for (const char* id : {"u-a", "u-b", "u-c", "u-d"}) {
        cWeekRankCell* node = table->getNode(table->get(id));
        if (!node) continue;
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(node->getLifeButton())) << id;
        eng::test::stepFrames(2);
        cPopupOkCancel* box = lastPopup<cPopupOkCancel>();
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->getText(), VUMPString::Format(158, g_Kakao.getReduceName(id)));
        box->removeFromParentAndCleanup(true);
    }
    EXPECT_TRUE(table->isVisible());
    // The top row's reward-information button takes its touch too.
    cWeekRankCell* top = table->getNode(table->get("u-a"));
    ASSERT_NE(top, nullptr);
    eng::Node* info = top->findDescendantByName("mRankRewardInfo");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(info));
    eng::test::stepFrames(2);
    EXPECT_NE(lastPopup<cRankRewardInfoLayer>(), nullptr);
}

TEST_F(WeekRank, SendReplies) {
    friends(list({row("u-a", 900), row("u-b", 800), row("u-c", 700)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();

    // Success: the life-sent time is now, the row is in its cool-down, the toast names the friend,
    // and the platform message popup opens with string 7.
    table->getNode(table->get("u-a"))->onSendOk();
    Json::Value detail(Json::objectValue);
    detail["lifesend_addCoin"] = true;
    detail["lifesend_coin"] = 321;
    ASSERT_TRUE(answerGame("u-a", 0, detail));
    EXPECT_EQ(g_Kakao.getAppFriend("u-a")->lifeSentTime, static_cast<uint32_t>(eng::Clock::now()));
    EXPECT_EQ(table->getRows()[table->get("u-a")].state, sWeekRank::kCoolTime);
    EXPECT_EQ(g_Account.getCoin(), 321u);
    ASSERT_NE(lastToast(), nullptr);
    EXPECT_EQ(lastToast()->getText()->getString(), VUMPString::Format(16, g_Kakao.getReduceName("u-a")));

    // Failures: 6 shows the server's text and the friend refuses lives from then on; 3 shows
    // string 17 and refuses too; another code only the toast. None changes coins or time.
    const struct {
        const char* id;
        int result;
        std::string text;
        int state;
    } failures[] = {
        {"u-b", 6, "failed", sWeekRank::kBlocked},
        {"u-c", 3, VUMPString::Format(17, std::string("Nu-c")), sWeekRank::kBlocked},
    };
    for (const auto& f : failures) {
        table->getNode(table->get(f.id))->onSendOk();
        ASSERT_TRUE(answerGame(f.id, f.result));
        ASSERT_NE(lastToast(), nullptr);
        EXPECT_EQ(lastToast()->getText()->getString(), f.text) << f.id;
        EXPECT_EQ(lastToast()->getResponseResult(), f.result);
        EXPECT_EQ(table->getRows()[table->get(f.id)].state, f.state) << f.id;
        EXPECT_EQ(g_Kakao.getAppFriend(f.id)->lifeSentTime, 0u);
        cWeekRankCell* node = table->getNode(table->get(f.id));
        EXPECT_FALSE(node->getLifeButton()->isEnabled());
    }
    EXPECT_EQ(g_Account.getCoin(), 321u);
}

// A wake-up's counts are shown in its popups: out of range (negative included) they read 0,
// so no popup tells of a negative count and the mission's count never goes below 0.
TEST_F(WeekRank, HostileWakeUpCountsShowNoNegativeCount) {
    friends(list({row("u-a", 900)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankCell* cell = panel->getFriendTable()->getNode(panel->getFriendTable()->get("u-a"));
    ASSERT_NE(cell, nullptr);
    const struct {
        Json::Int value;
        int count;
        std::vector<std::string> popups;
    } cases[] = {
        {3, 3, {VUMPString::Format(463, 3, 3), VUMPString::Format(464, 3, 3), VUMPString::Format(465, 3, 3)}},
        {INT_MAX, INT_MAX,
         {VUMPString::Format(463, INT_MAX, INT_MAX), VUMPString::Format(464, INT_MAX, INT_MAX),
          VUMPString::Format(465, INT_MAX, INT_MAX)}},
        {INT_MIN, 0, {}},
        {-1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<eng::Node*> boxes;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cPopupOk*>(child)) boxes.push_back(child);
        for (eng::Node* box : boxes) box->removeFromParentAndCleanup(true);
        Json::Value detail(Json::objectValue);
        for (const char* key : {"count", "wakeup-bonus-addcoin", "addcash", "addlife"}) detail["new-wakeup"][key] = c.value;
        cell->checkNewWakeup(detail);
        EXPECT_EQ(g_Account.GetMission().wakeupCount, c.count);
        std::vector<std::string> shown;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* box = dynamic_cast<cPopupOk*>(child)) shown.push_back(box->getText());
        EXPECT_EQ(shown, c.popups);
    }
}

// A successful reply whose "detail" is not an object reads as one without members: the life
// counts as sent and nothing else changes (no coins, no wake-up bonus), whatever its type.
TEST_F(WeekRank, ALifeReplyWhoseDetailIsNotAnObjectReadsAsAnEmptyOne) {
    friends(list({row("u-a", 900)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    g_Account.setCoin(7);
    for (const Json::Value& detail : {Json::Value("x"), Json::Value(5), list({Json::Value(1)}), Json::Value(true)}) {
        g_Kakao.getAppFriend("u-a")->lifeSentTime = 0;
        table->getNode(table->get("u-a"))->onSendOk();
        ASSERT_TRUE(answerGame("u-a", 0, detail)) << detail.toStyledString();
        EXPECT_EQ(g_Kakao.getAppFriend("u-a")->lifeSentTime, static_cast<uint32_t>(eng::Clock::now()));
        EXPECT_EQ(g_Account.getCoin(), 7u);
    }
}

TEST_F(WeekRank, ARepliesActsOnTheFriendItWasSentForEvenAfterTheRowsMoved) {
    friends(list({row("u-a", 900), row("u-b", 800)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    cWeekRankCell* node = table->getNode(table->get("u-a"));
    node->onSendOk();
    // The cell now shows another row before the reply comes.
    const int other = table->get("u-b");
    node->onRefresh(table->getRow(other), other);
    ASSERT_TRUE(answerGame("u-a", 0, Json::Value(Json::objectValue)));
    EXPECT_NE(g_Kakao.getAppFriend("u-a")->lifeSentTime, 0u);
    EXPECT_EQ(g_Kakao.getAppFriend("u-b")->lifeSentTime, 0u);
    EXPECT_EQ(table->getRows()[other].state, sWeekRank::kSendable);
}

TEST_F(WeekRank, TheAllPlayerListPagesWhenPulledPastItsEnds) {
    g_everyrank.onEveryRank(everyPage(1, false, {"p1", "u-me", "p3", "p4", "p5"}));
    cWeekRankTable* table = cWeekRankTable::create(1);
    ASSERT_NE(table, nullptr);
    table->retain();
    EXPECT_TRUE(table->isBounceable());
    EXPECT_EQ(table->getRows()[1].state, sWeekRank::kStateEvery);
    // Page 1 without a next page: neither end asks.
    table->scrollMinInset(table);
    table->scrollMaxInset(table);
    EXPECT_EQ(sentCount("every/paging"), 0);

    g_everyrank.onEveryRank(everyPage(2, true, {"p11", "p12"}));
    eng::NotificationCenter::getInstance()->addObserver(table, callfuncO_selector(cWeekRankTable::onRefreshEveryRank),
                                                         "everyrank", nullptr);
    table->scrollMaxInset(table);
    ASSERT_EQ(sentCount("every/paging"), 1);
    Json::Value params = paramsOf(lastSent("every/paging"));
    EXPECT_EQ(params["page_num"], "3");
    EXPECT_EQ(params["my_rank"], "0");
    ASSERT_TRUE(answerGame("every/paging", 0, everyPage(3, false, {"p21", "p22", "p23"})));
    EXPECT_EQ(order(table), (std::vector<std::string>{"p21", "p22", "p23"}));
    EXPECT_EQ(table->getDirection(), 0);

    table->scrollMinInset(table);
    params = paramsOf(lastSent("every/paging"));
    EXPECT_EQ(params["page_num"], "2");
    // A failed page keeps the rows and shows the toast on the current main layer.
    ASSERT_TRUE(answerGame("every/paging", 21));
    EXPECT_EQ(order(table), (std::vector<std::string>{"p21", "p22", "p23"}));
    EXPECT_EQ(table->getDirection(), 0);
    eng::NotificationCenter::getInstance()->removeObserver(table, "everyrank");
    table->release();
}

TEST_F(WeekRank, TabsAndAllPlayerViews) {
    friends(list({row("u-a", 900)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The friends tab first; the all-player tab with an empty ranking builds no table.
    EXPECT_TRUE(panel->getFriendTable()->isVisible());
    panel->onEveryRankTab(nullptr);
    EXPECT_FALSE(panel->getFriendTable()->isVisible());
    EXPECT_EQ(panel->getEveryTable(), nullptr);

    // The player's page.
    panel->onMyRank(nullptr, 0);
    Json::Value params = paramsOf(lastSent("every/paging"));
    EXPECT_EQ(params["page_num"], "1");
    EXPECT_EQ(params["my_rank"], "1");
    ASSERT_TRUE(answerGame("every/paging", 0, everyPage(1, true, {"p1", "u-me"})));
    ASSERT_NE(panel->getEveryTable(), nullptr);
    EXPECT_EQ(panel->getViewType(), 0);
    EXPECT_TRUE(panel->getEveryTable()->isVisible());

    // Page 1 is held and the view is not the friends': the top page needs no request.
    panel->onTopRank(nullptr, 0);
    EXPECT_EQ(sentCount("every/paging"), 1);
    EXPECT_EQ(panel->getViewType(), 1);

    // The friends' page names every app friend, then the player.
    panel->onFriendEveryRank(nullptr, 0);
    params = paramsOf(lastSent("every/friend/paging"));
    EXPECT_EQ(params["fusn"], list({"u-a", "u-me"}));
    ASSERT_TRUE(answerGame("every/friend/paging", 0, everyPage(1, true, {"u-a", "u-me"})));
    EXPECT_EQ(panel->getViewType(), 2);
    EXPECT_FALSE(g_everyrank.getHasNextPage());
    // From the friends' view the top page is asked for even though page 1 is held.
    panel->onTopRank(nullptr, 0);
    EXPECT_EQ(sentCount("every/paging"), 2);
    ASSERT_TRUE(answerGame("every/paging", 98));
    EXPECT_EQ(panel->getViewType(), 2);
}

// The all-player table is built when its first page arrives; its rows are read ahead, one a
// quiet frame of the lobby, and that table takes them instead of reading its own. Leaving the
// lobby frees what was not taken.
TEST_F(WeekRank, TheAllPlayerTabsFirstRowsAreReadAheadOnQuietFramesAndTakenByItsTable) {
    friends(list({row("u-a", 900)}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    lobbytest::closeEntryPopups();
    std::vector<size_t> counts;
    for (int i = 0; i < 600 && counts.size() < 20; ++i) {
        const size_t before = cWeekRankTable::getSpareCellCount();
        eng::test::stepFrames(1);
        const size_t after = cWeekRankTable::getSpareCellCount();
        if (after != before) counts.push_back(after);
    }
    ASSERT_FALSE(counts.empty());
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], i + 1) << "one row a frame";
    const size_t spares = counts.back();
    EXPECT_GE(spares, 4u);   // the rows of a view and the one scrolling in

    panel->onTopRank(nullptr, 0);
    ASSERT_TRUE(answerGame("every/paging", 0, everyPage(1, true, {"p1", "u-me", "p3", "p4", "p5", "p6", "p7"})));
    cWeekRankTable* table = panel->getEveryTable();
    ASSERT_NE(table, nullptr);
    const size_t shown = table->getVisibleCells().size();
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(cWeekRankTable::getSpareCellCount(), spares - std::min(spares, shown));
    for (eng::TableViewCell* cell : table->getVisibleCells()) {
        auto* node = dynamic_cast<cWeekRankCell*>(cell->getChildByTag(0));
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getRow(), nullptr);
        EXPECT_EQ(node->getRow()->userId, table->getRow(static_cast<int>(cell->getIdx()))->userId);
        EXPECT_TRUE(node->isRunning());
    }

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2);
    EXPECT_EQ(cWeekRankTable::getSpareCellCount(), 0u);
}

TEST_F(WeekRank, WithoutAppFriendsTheFriendsPageSendsNothing) {
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFriendTable()->getRankListSize(), 1);
    EXPECT_FALSE(panel->getFriendTable()->isBounceable());
    panel->onFriendEveryRank(nullptr, 0);
    EXPECT_EQ(sentCount("every/friend/paging"), 0);
    EXPECT_EQ(panel->getViewType(), 0);
}

TEST_F(WeekRank, TheCelebrityRewardBlocksItsRowAndTheEventFriend) {
    Json::Value celeb(Json::objectValue);
    celeb["name"] = "Star";
    celeb["score"] = 10;
    friends(list({row("u-a", 900)}), celeb);
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    ASSERT_EQ(table->getRows()[0].state, sWeekRank::kCeleb);
    cWeekRankCell* node = table->getNode(0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->getLifeButton()->isEnabled());
    node->onEventSendOk();
    EXPECT_EQ(paramsOf(lastSent("event"))["type"], "celeb");
    Json::Value detail(Json::objectValue);
    detail["addcoin"] = 50;
    detail["coin"] = 777;
    ASSERT_TRUE(answerGame("event", 0, detail));
    EXPECT_EQ(g_Account.getCoin(), 777u);
    EXPECT_TRUE(table->getRows()[0].blockLife);
    EXPECT_FALSE(node->getLifeButton()->isEnabled());
    ASSERT_NE(lastToast(), nullptr);
    EXPECT_EQ(lastToast()->getText()->getString(), VUMPString::Format(258, std::string("Star"), 50));
    // A table built later shows the celebrity blocked as well.
    cWeekRankTable* later = cWeekRankTable::create(0);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->getRows()[0].blockLife);
}

TEST_F(WeekRank, AnotherPlayersScoresAreAskedForFromTheirAllPlayerRow) {
    g_everyrank.onEveryRank(everyPage(1, false, {"p1", "u-me"}));
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Hidden behind its tab, the all-player table is built when the tab is first chosen.
    EXPECT_EQ(panel->getEveryTable(), nullptr);
    panel->onEveryRankTab(nullptr);
    cWeekRankTable* table = panel->getEveryTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    cWeekRankCell* other = table->getNode(table->get("p1"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->getLifeButton()->isVisible());
    EXPECT_FALSE(table->getNode(table->get("u-me"))->getLifeButton()->isVisible());
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(other->getLifeButton()));
    eng::test::stepFrames(1);
    EXPECT_EQ(paramsOf(lastSent("p1"))["fusn"], "p1");
    ASSERT_TRUE(answerGame("p1", 21));
    ASSERT_NE(lastToast(), nullptr);
    EXPECT_EQ(lastToast()->getResponseResult(), 21);
}

TEST_F(WeekRank, CoinButtonsSendNothingWhileThePetsStoreIsNotFullAndGachaInfoWithoutMachines) {
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->onGetCoin(nullptr, 0);
    cWeekRankTable* table = panel->getFriendTable();
    table->getNode(0)->onGetCoin(nullptr, 0);
    EXPECT_EQ(sentCount("pet/getcoin"), 0);

    // A row's reward-information button opens the weekly rewards' information on the main menu.
    table->getNode(0)->onRankRewardInfo(nullptr, 0);
    cRankRewardInfoLayer* info = lastPopup<cRankRewardInfoLayer>();
    ASSERT_NE(info, nullptr);
    cPopupLayer::close(info);

    panel->onGachaShop(nullptr, 0);
    ASSERT_EQ(sentCount("gachaInfo"), 1);
    ASSERT_TRUE(answerGame("gachaInfo", 0, Json::Value(Json::objectValue)));
    cPopupOk* box = lastPopup<cPopupOk>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Get(586));
}

TEST_F(WeekRank, ThePanelsMissionInboxAndFriendButtonsAreTheMainMenus) {
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    lobbytest::closeEntryPopups();
    eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
    // The mission list opens on the main menu.
    ASSERT_TRUE(touch->tapNode(panel->findByPath("missionBtn")));
    ASSERT_NE(lastPopup<cMissionListPopupLayer>(), nullptr);
    cPopupLayer::close(lastPopup<cMissionListPopupLayer>());
    eng::test::stepSeconds(0.5f);
    // The inbox asks the server for the messages (a refusal takes the waiting overlay away).
    ASSERT_TRUE(touch->tapNode(panel->findByPath("messageBtn")));
    EXPECT_EQ(sentCount("viewmessage"), 1);
    ASSERT_TRUE(answerGame("viewmessage", 7));
    if (cHintLayer* toast = lastToast()) toast->removeFromParentAndCleanup(true);
    // The friend invitation asks for its list first.
    ASSERT_TRUE(touch->tapNode(panel->findByPath("friendBtn")));
    EXPECT_EQ(sentCount("invitees"), 1);
}

TEST_F(WeekRank, TheDailyPointsBarMovesOnePointPerTickAndNeverDividesByZero) {
    g_Account.setDailyPointMax(0);
    g_Account.setDailyPoint(40);
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getMileageBar(), nullptr);
    EXPECT_EQ(panel->getMileageBar()->getPercentage(), 0.0f);

    g_Account.setDailyPointMax(200);
    g_Account.setDailyPoint(45);
    g_Account.setDailyPointRefresh(true);
    eng::test::stepFrames(1, 0.016f);
    EXPECT_EQ(panel->getGoalPoints(), 45u);
    EXPECT_EQ(panel->getShownPoints(), 41u);
    eng::test::stepFrames(10, 0.016f);
    EXPECT_EQ(panel->getShownPoints(), 45u);
    EXPECT_FLOAT_EQ(panel->getMileageBar()->getPercentage(), 22.5f);

    const struct {
        uint32_t points, used;
        int gifts;
    } gifts[] = {{250, 200, 0}, {300, 100, 2}, {99, 0, 0}, {50, 100, 0}};
    for (const auto& g : gifts) {
        g_Account.setDailyPoint(g.points);
        g_Account.setDailyPointUsed(g.used);
        g_Account.setDailyPointRefresh(true);
        eng::test::stepFrames(1, 0.016f);
        EXPECT_EQ(panel->getGiftCount(), g.gifts) << g.points;
    }
}


TEST_F(WeekRank, PicturesAreFetchedOnceByFileAndLandInThePicturesFolder) {
    friends(list({row("u-a", 900), row("../x", 800)}));
    g_Kakao.getLocalUser().profileImageUrl = "http://127.0.0.1:9/p/u-me.png";
    g_Kakao.getLocalUser().imageFile = "u-me.png";
    cWeekRankLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cWeekRankTable* table = panel->getFriendTable();
    const std::string fileA = table->getRows()[table->get("u-a")].imageFile;
    ASSERT_FALSE(fileA.empty());
    ASSERT_EQ(sentCount(fileA), 1);
    EXPECT_EQ(lastSent(fileA)->getRequestType(), eng::HttpRequest::Type::GET);
    EXPECT_EQ(lastSent(fileA)->getUrl(), "http://127.0.0.1:9/p/u-a.png");
    EXPECT_EQ(lastSent(fileA)->getMaxResponseSize(), cProfileImageStore::kMaxBytes);
    // Redraws ask no more.
    table->reloadData();
    EXPECT_EQ(sentCount(fileA), 1);

    // A failed transfer and a body that is not a picture are not kept; a picture is, inside the
    // pictures folder.
    ASSERT_EQ(sentCount("u-me.png"), 1);
    ASSERT_TRUE(answer("u-me.png", false, eng::test::pngOf(8, 8)));
    EXPECT_FALSE(cProfileImageStore::has("u-me.png"));
    ASSERT_TRUE(answer(fileA, true, "not a picture"));
    EXPECT_FALSE(cProfileImageStore::has(fileA));
    const std::string png = eng::test::pngOf(8, 8);
    ASSERT_FALSE(png.empty());
    std::vector<char> bytes(png.begin(), png.end());
    ASSERT_NE(cProfileImageStore::store(fileA, bytes), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_root + "pictures/" + fileA));

    // The hostile id's picture (when the facade names one at all) stays a plain file of the folder.
    const sWeekRank& hostile = table->getRows()[table->get("../x")];
    if (!hostile.imageFile.empty()) {
        const std::string stored = cProfileImageStore::storedName(hostile.imageFile);
        EXPECT_EQ(stored.find('/', 9), std::string::npos);
        EXPECT_EQ(stored.find(".."), std::string::npos);
    }
    std::vector<std::string> outside;
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir))
        if (e.path().filename() == "x.png") outside.push_back(e.path().string());
    EXPECT_TRUE(outside.empty());
}

// The frame that builds the panel (the main menu's entry) does not also start the rows' picture
// downloads: they go out in the next frame, or at once when the table leaves the screen first.
TEST_F(WeekRank, TheRowsPicturesGoOutTheFrameAfterThePanelOrWhenItLeavesFirst) {
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "the table leaves first" : "the next frame");
        if (leaveFirst) eng::test::resetEngine();
        friends(list({row("u-a", 900), row("u-b", 800)}));
        const int sentBefore = static_cast<int>(sentTags().size());
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        // Up to the frame that builds the panel (the director may build it at once).
        for (int i = 0; i < 3 && !(g_MainmenuLayer && g_MainmenuLayer->GetWeekRankLayer() &&
                                   g_MainmenuLayer->GetWeekRankLayer()->getFriendTable());
             ++i)
            eng::test::stepFrames(1);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        cWeekRankTable* table = g_MainmenuLayer->GetWeekRankLayer()->getFriendTable();
        ASSERT_NE(table, nullptr);
        const std::string fileA = table->getRows()[table->get("u-a")].imageFile;
        const std::string fileB = table->getRows()[table->get("u-b")].imageFile;
        ASSERT_FALSE(fileA.empty());
        ASSERT_FALSE(fileB.empty());
        auto sentSince = [&](const std::string& tag) {
            const std::vector<std::string> tags = sentTags();
            return std::count(tags.begin() + sentBefore, tags.end(), tag);
        };
        EXPECT_EQ(table->getPendingPictureCount(), 2u);
        EXPECT_EQ(sentSince(fileA), 0);
        EXPECT_EQ(sentSince(fileB), 0);
        if (leaveFirst) {
            table->retain();
            table->removeFromParentAndCleanup(true);
        } else {
            eng::test::stepFrames(1);
        }
        EXPECT_EQ(table->getPendingPictureCount(), 0u);
        EXPECT_EQ(sentSince(fileA), 1);
        EXPECT_EQ(sentSince(fileB), 1);
        // Later frames ask no more.
        eng::test::stepFrames(2);
        EXPECT_EQ(sentSince(fileA), 1);
        if (leaveFirst) table->release();
    }
}

} // namespace

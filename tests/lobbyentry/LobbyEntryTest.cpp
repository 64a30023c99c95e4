// The lobby entry: the popups and toasts queued at each entry and their order, the lobby
// message kinds, last week's results, the review box, and the main menu's buttons with their
// requests and replies.
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetRareEventLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cHiddenGameEntryPopup.h"
#include "Classes/popup/cCongratulationLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cRankBonusPopup.h"
#include "Classes/popup/cSettingLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/data/cItemData.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"

#include <algorithm>

namespace {

using lobbytest::javaCount;
using lobbytest::parse;

class LobbyEntry : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_rouletteGacha.SetGachaPopUpEnable(false);
        cMainmenuLayer::m4MinuteEventType = 0;
        playedRounds(2);
    }

    // The account of a "login" reply from the server's table, changed by edit. The lobby
    // messages that reply leaves (a friends event, mission notices) are dropped unless kept.
    void login(bool newUser, const std::function<void(Json::Value&)>& edit = nullptr, bool keepMessages = false) {
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        g_Kakao.onFriends(0, 200, 0, friendsJson());
        Json::Value d = loginDetail();
        d["newuser"] = newUser;
        if (edit) edit(d);
        g_Account.onLogin(d);
        while (!keepMessages && g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
        playedRounds(2);
    }
    // The attendance board is queued at every entry until its day is claimed; tests of the
    // later entries log in with today's cell already taken.
    static void attendanceTaken() { g_Account.setAttendanceEvent(Json::Value(Json::objectValue)); }
    // The entry's frames: the scene's, the one that frees the scene before, the ranking's rows',
    // the one that shows the lobby.
    cMainmenuLayer* enter(int mode = 0) {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(mode));
        eng::test::stepFrames(4);
        return g_MainmenuLayer;
    }
    void enterAgain(int mode = 0) {
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(mode));
        eng::test::stepFrames(4);
    }
    // The popup the queue shows now: the last 99990 child of the main menu.
    static cPopupLayer* shown(cMainmenuLayer* menu) {
        cPopupLayer* found = nullptr;
        for (eng::Node* child : menu->getChildren())
            if (child->getTag() == cPopupLayer::kTagPopup)
                if (auto* p = dynamic_cast<cPopupLayer*>(child)) found = p;
        return found;
    }
    static std::string describe(cPopupLayer* popup) {
        if (auto* box = dynamic_cast<cPopupOk*>(popup)) return "box: " + box->getText();
        return popup->getClassName();
    }
    // Closes the shown popups one by one as the player would, until the queue is empty;
    // what showed, in order. Each one must be alone on the menu when it shows.
    std::vector<std::string> walk(cMainmenuLayer* menu, int most = 30) {
        std::vector<std::string> seen;
        for (int i = 0; i < most; ++i) {
            eng::test::stepSeconds(0.3f);
            cPopupLayer* popup = shown(menu);
            if (!popup) break;
            EXPECT_EQ(menu->countDescendantsByTag(cPopupLayer::kTagPopup, 2), 1) << describe(popup);
            seen.push_back(describe(popup));
            cPopupLayer::close(popup);
        }
        return seen;
    }
    eng::Node* sessionEndBox() const {
        return running() ? running()->getChildByTag(cResumeDelegate::kTagSessionEndPopup) : nullptr;
    }
    static cHintLayer* toastOn(eng::Node* layer) {
        cHintLayer* found = nullptr;
        for (eng::Node* child : layer->getChildren())
            if (auto* t = dynamic_cast<cHintLayer*>(child)) found = t;
        return found;
    }
};

TEST_F(LobbyEntry, ANewPlayersFirstEntryShowsItsPopupsOneAtATimeInOrder) {
    login(true, [](Json::Value& d) {
        d["newcharacter2"] = 2;
        d["login-event"]["title"] = "jackpot";
        d["login-event"]["addcoin"] = 300;
    }, true);
    cMainmenuLayer::s_OnceFlag = true;
    cMainmenuLayer* menu = enter();
    ASSERT_NE(menu, nullptr);
    // The account table's friends event leaves a lobby message; it has a first-purchase event,
    // a tournament reward and boasts received on the timeline, a shop bonus event and the ruby
    // sale for players who have not bought.
    const std::vector<std::string> expected = {
        "box: Friends joined: 1! You received Coin x100.",
        "cNoticePopupLayer",
        "cEventFirstBuyPopup",
        "box: " + std::string(VUMPString::Get(95)),
        "box: " + std::string(VUMPString::Get(456)),
        "cEulaLayer",
        "cEnterTipLayer",
        "cPetTutorialLayer",   // the pet guide, offered twice per device
        "box: " + VUMPString::Format(200, g_itemdata.getName(2)),
        "cShopEventPopupLayer",
        "box: " + VUMPString::Format(215, 1, 200),
        "cRecommenderLayer",   // a new player with app friends
        "box: " + VUMPString::Format(209, 300),
        "cChampionMedalGet",
        "cChampionResultLayer",
        "cMissionListPopupLayer",
        "cMissionWakeCatPopup",   // the account table's wake-up event runs
        "cAttendenceEventLayer",
        "cMissionListInviteNoticePopup",
        "cRubySaleLayer",
        "box: " + std::string(VUMPString::Get(677)) + VUMPString::Format(678, 100u) + VUMPString::Get(679),
        "cBingoEventLayer",   // the account table's bingo board is due; it comes last
    };
    EXPECT_EQ(walk(menu), expected);
    // A new player gets no "lastweek"; the once-per-connection work is done.
    EXPECT_EQ(sentCount("lastweek"), 0);
    EXPECT_FALSE(cMainmenuLayer::s_OnceFlag);
    EXPECT_FALSE(g_Account.isNewUser());
    EXPECT_EQ(g_Account.getLoginEventCoin(), 0);
}

// The entry frame builds the screen behind the loading picture; the next frame frees the scene
// before and builds nothing; the one after builds the ranking's rows, still behind the picture;
// the next takes the picture down with the first popup and toast; the lobby's effects are loaded
// two frames after that.
TEST_F(LobbyEntry, TheEntryIsSpreadOverItsFirstSixFrames) {
    g_Setting.SetEffect(true);
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->end();
    login(false);
    g_Account.addMessage(0, "hello");   // a box
    g_Account.addMessage(1, "toast");
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    for (int i = 0; i < 3 && !g_MainmenuLayer; ++i) eng::test::stepFrames(1);
    cMainmenuLayer* menu = g_MainmenuLayer;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetWeekRankLayer(), nullptr);
    EXPECT_EQ(menu->GetWeekRankLayer()->getParent(), menu->getRoot());
    EXPECT_EQ(menu->GetWeekRankLayer()->getFriendTable(), nullptr);
    EXPECT_EQ(javaCount("removeLoading"), 0);
    EXPECT_EQ(shown(menu), nullptr);
    EXPECT_EQ(toastOn(menu), nullptr);
    const std::string first = cFileUtil::getSoundFilePath(cSoundLobby::getEffectName(0));
    const std::string last = cFileUtil::getSoundFilePath(cSoundLobby::getEffectName(cSoundLobby::kEffectCount - 1));
    eng::test::stepFrames(1);
    EXPECT_EQ(menu->GetWeekRankLayer()->getFriendTable(), nullptr);
    eng::test::stepFrames(1);
    // The ranking's rows with the player's own, behind the picture.
    cWeekRankTable* rows = menu->GetWeekRankLayer()->getFriendTable();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->isVisible());
    EXPECT_TRUE(rows->isRunning());
    EXPECT_FALSE(rows->getRows().empty());
    EXPECT_EQ(javaCount("removeLoading"), 0);
    EXPECT_EQ(shown(menu), nullptr);
    EXPECT_EQ(toastOn(menu), nullptr);
    eng::test::stepFrames(1);
    // The picture comes down on the whole lobby.
    EXPECT_EQ(javaCount("removeLoading"), 1);
    ASSERT_NE(shown(menu), nullptr);
    EXPECT_EQ(describe(shown(menu)), "box: hello");
    EXPECT_NE(toastOn(menu), nullptr);
    EXPECT_FALSE(audio->isEffectPreloaded(first));
    eng::test::stepFrames(1);
    EXPECT_FALSE(audio->isEffectPreloaded(first)) << "the frame the rows' pictures arrive in";
    eng::test::stepFrames(1);
    EXPECT_TRUE(audio->isEffectPreloaded(first));
    EXPECT_TRUE(audio->isEffectPreloaded(last));
    // With the effects off nothing is loaded.
    g_Setting.SetEffect(false);
    audio->end();
    enterAgain();
    eng::test::stepFrames(3);
    EXPECT_FALSE(audio->isEffectPreloaded(first));
}

TEST_F(LobbyEntry, ALaterEntryInTheSameConnectionShowsOnlyTheEveryEntryPopups) {
    login(true);
    attendanceTaken();
    cMainmenuLayer::s_OnceFlag = true;
    cMainmenuLayer* menu = enter();
    EXPECT_FALSE(walk(menu).empty());
    enterAgain();
    menu = g_MainmenuLayer;
    EXPECT_EQ(menu->getStoredPopupCount(), 0u);
    // The bingo board comes at every entry while the account has it due.
    EXPECT_EQ(walk(menu), std::vector<std::string>{"cBingoEventLayer"});
    // A waiting message box still shows on a later entry.
    g_Account.addMessage(0, "Round over");
    enterAgain();
    EXPECT_EQ(walk(g_MainmenuLayer), (std::vector<std::string>{"box: Round over", "cBingoEventLayer"}));
}

TEST_F(LobbyEntry, ThePetPickUpPopupLeadsStraightToMyPets) {
    login(false);
    attendanceTaken();
    const long now = static_cast<long>(eng::Clock::now());
    g_petdata.setRareEvent(parse("{\"now\": " + std::to_string(now) + ", \"premiumPetPickUpTime\": {\"enddate\": " +
                                 std::to_string(now + 3600) + "}}"));
    cMainmenuLayer::s_OnceFlag = true;
    cMainmenuLayer* menu = enter();
    cPetRareEventLayer* pickUp = nullptr;
    for (int i = 0; i < 30 && !pickUp; ++i) {
        eng::test::stepSeconds(0.3f);
        cPopupLayer* popup = shown(menu);
        if (!popup) break;
        pickUp = dynamic_cast<cPetRareEventLayer*>(popup);
        if (!pickUp) cPopupLayer::close(popup);
    }
    ASSERT_NE(pickUp, nullptr);
    pickUp->onPet(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    cPopupLayer* next = shown(menu);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->getClassName(), "cPetInventoryLayer");
    g_petdata.setRareEvent(Json::Value(Json::objectValue));
}

TEST_F(LobbyEntry, LobbyMessageKindsBecomeBoxesToastsOrFrontPopups) {
    login(false);
    cMainmenuLayer* menu = enter();
    walk(menu);
    struct Case {
        int kind;
        size_t popups, hints;
    };
    const Case cases[] = {{0, 1, 0},  {2, 1, 0},  {8, 1, 0},  {18, 1, 0}, {1, 0, 1},  {9, 0, 1},  {17, 0, 1},
                          {19, 0, 1}, {20, 0, 1}, {24, 0, 1}, {25, 0, 1}, {23, 0, 0}, {28, 0, 0}, {-1, 0, 0},
                          {21, 1, 0}, {22, 1, 0}, {26, 1, 0}, {27, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t popups = menu->getStoredPopupCount(), hints = menu->getStoredHintCount();
        g_Account.addMessage(c.kind, "text");
        menu->exeStoredMessage();
        EXPECT_EQ(g_Account.getLobbyMessageCount(), 0u);
        EXPECT_EQ(menu->getStoredPopupCount() - popups, c.popups);
        EXPECT_EQ(menu->getStoredHintCount() - hints, c.hints);
    }
}

TEST_F(LobbyEntry, TheHiddenGameMessageGoesBeforeEveryPopupOfItsEntry) {
    login(false);
    g_Account.addMessage(0, "first box");
    g_Account.addMessage(26, "bonus");
    g_Account.addMessage(4, "second box");
    cMainmenuLayer* menu = enter();
    const std::vector<std::string> seen = walk(menu);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "cHiddenGameEntryPopup");
    EXPECT_EQ(seen[1], "box: first box");
    EXPECT_EQ(seen[2], "box: second box");
}

TEST_F(LobbyEntry, TheGachaOfferComesOnceAtTheNextEntry) {
    login(false);
    attendanceTaken();
    walk(enter());
    g_rouletteGacha.SetGachaPopUpEnable(true);
    enterAgain();
    // The offer keeps the bingo board out of that entry.
    EXPECT_EQ(walk(g_MainmenuLayer), std::vector<std::string>{"cHiddenGameEntryPopup"});
    EXPECT_FALSE(g_rouletteGacha.GetGachaPopUpEnable());
    enterAgain();
    EXPECT_EQ(walk(g_MainmenuLayer), std::vector<std::string>{"cBingoEventLayer"});
}

TEST_F(LobbyEntry, ToastsShowOneAfterAnotherApartFromThePopups) {
    login(false);
    g_Account.addMessage(1, "mission one");
    g_Account.addMessage(10, "mission two");
    g_Account.addMessage(0, "a box");
    cMainmenuLayer* menu = enter();
    ASSERT_NE(toastOn(menu), nullptr);
    EXPECT_EQ(toastOn(menu)->getText()->getString(), "mission one");
    EXPECT_EQ(menu->getStoredHintCount(), 1u);
    // The box shows meanwhile, independently.
    ASSERT_NE(shown(menu), nullptr);
    // When the first has left, the second comes.
    for (int i = 0; i < 100 && toastOn(menu) && toastOn(menu)->getText()->getString() == "mission one"; ++i)
        eng::test::stepSeconds(0.1f);
    EXPECT_EQ(menu->getStoredHintCount(), 0u);
    ASSERT_NE(toastOn(menu), nullptr);
    EXPECT_EQ(toastOn(menu)->getText()->getString(), "mission two");
}

TEST_F(LobbyEntry, ThePlayersFirstEntryOfTheWeekFetchesLastWeekAndQueuesTheBonus) {
    login(false);
    cMainmenuLayer::s_OnceFlag = true;
    cMainmenuLayer* menu = enter();
    ASSERT_EQ(sentCount("lastweek"), 1);
    const Json::Value params = paramsOf(lastSent("lastweek"));
    ASSERT_TRUE(params["fusn"].isArray());
    EXPECT_EQ(params["fusn"][0].asString(), "u-mimi");
    EXPECT_EQ(params["fusn"][1].asString(), "u-bo");
    walk(menu);
    g_Account.setCoin(1000);
    Json::Value detail(Json::objectValue);
    detail["newmedal"] = false;
    detail["addcoin"] = 2000;
    detail["coin"] = 3000;
    ASSERT_TRUE(answerGame("lastweek", 0, detail));
    eng::test::stepSeconds(0.5f);
    auto* bonus = dynamic_cast<cRankBonusPopup*>(shown(menu));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getBonusLabel()->getString(), VUMPString::Format(266, 2000u));
    // Its opening timeline has ended: the new balance is the account's.
    EXPECT_EQ(g_Account.getCoin(), 3000u);
}

// Last week's coins read the same in the bonus popup and in the medal's timeline post; a reply
// that takes coins (or gives none) is no win: no bonus popup, and the post names only the place.
TEST_F(LobbyEntry, LastWeeksCoinsReadTheSameInTheBonusAndThePostAndNothingIsANegativeWin) {
    const struct {
        int addcoin;
        bool bonus;   // the bonus popup shows
        bool coins;   // the post names coins
    } kCases[] = {{-1500, false, false}, {0, false, false}, {1500, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.addcoin);
        login(false);
        cMainmenuLayer::s_OnceFlag = true;
        cMainmenuLayer* menu = enter();
        walk(menu);
        g_Account.setCoin(4000);
        Json::Value detail(Json::objectValue);
        detail["newmedal"] = true;
        detail["myrank"] = 2;
        detail["addcoin"] = c.addcoin;
        detail["coin"] = 4000 + c.addcoin;
        ASSERT_TRUE(answerGame("lastweek", 0, detail));
        std::string post, bonus;
        for (int i = 0; i < 10; ++i) {
            eng::test::stepSeconds(0.3f);
            cPopupLayer* popup = shown(menu);
            if (!popup) break;
            if (auto* medal = dynamic_cast<cCongratulationLayer*>(popup)) post = medal->makePost().text1;
            if (auto* won = dynamic_cast<cRankBonusPopup*>(popup)) bonus = won->getBonusLabel()->getString();
            cPopupLayer::close(popup);
        }
        EXPECT_EQ(post, c.coins ? VUMPString::Format(404, 2, "1,500") : VUMPString::Format(718, 2));
        EXPECT_EQ(bonus, c.bonus ? VUMPString::Format(266, 1500u) : "");
        // Coins taken are not shown as won, and the balance never drops through the popup.
        EXPECT_GE(g_Account.getCoin(), 4000u);
        eng::test::resetEngine();
    }
}

// The recommendation's rewards are announced as the weekly bonus is: only a reward above 0.
TEST_F(LobbyEntry, ARecommendationRewardOfNoneOrBelowOpensNoBox) {
    const struct {
        int amount;
        bool coinBox, rubyBox;
    } kCases[] = {{-200, false, false}, {0, false, false}, {200, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount);
        login(false, [&](Json::Value& d) {
            d["recom-event"]["new-recomcount"] = 3;
            d["recom-event"]["old-recomcount"] = 1;
            d["recom-event"]["addCoin"] = c.amount;
            d["recom-event"]["addCash"] = c.amount;
        });
        attendanceTaken();
        cMainmenuLayer::s_OnceFlag = true;
        const std::vector<std::string> seen = walk(enter());
        const auto has = [&](const std::string& box) { return std::find(seen.begin(), seen.end(), box) != seen.end(); };
        EXPECT_EQ(has("box: " + VUMPString::Format(215, 2, 200)), c.coinBox);
        EXPECT_EQ(has("box: " + VUMPString::Format(216, 3, 200)), c.rubyBox);
        for (const std::string& line : seen) EXPECT_EQ(line.find("-200"), std::string::npos) << line;
        eng::test::resetEngine();
    }
}

TEST_F(LobbyEntry, AFailedOrEmptyLastWeekShowsNothing) {
    struct Case {
        int result;
        const char* detail;
    };
    const Case cases[] = {{500, "{}"}, {99, "{}"}, {0, R"({"addcoin": 0, "coin": 5})"},
                          {0, R"({"addcoin": "lots", "coin": [1]})"}, {0, "[]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        login(false);
        cMainmenuLayer::s_OnceFlag = true;
        cMainmenuLayer* menu = enter();
        walk(menu);
        ASSERT_TRUE(answerGame("lastweek", c.result, parse(c.detail)));
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(shown(menu), nullptr);
        EXPECT_EQ(menu->getStoredPopupCount(), 0u);
        EXPECT_EQ(toastOn(menu), nullptr);
        eng::test::resetEngine();
    }
}

TEST_F(LobbyEntry, TheCelebrityIsAnnouncedOncePerChangeOfItsResult) {
    login(false);
    attendanceTaken();
    g_Account.getBingoEvent().setHideBingo();   // the every-entry board is beside the point here
    walk(enter());
    g_Kakao.getLocalUser().score = 100;
    g_Kakao.setEventFriends(parse(R"({"celeb": {"name": "Star", "score": 110}})"));
    sEventFriend* celeb = g_Kakao.getEventFriend();
    ASSERT_NE(celeb, nullptr);
    enterAgain();
    EXPECT_EQ(walk(g_MainmenuLayer), std::vector<std::string>{"box: " + VUMPString::Format(253, "Star")});
    enterAgain();
    EXPECT_TRUE(walk(g_MainmenuLayer).empty());
    celeb->score = 99;
    enterAgain();
    EXPECT_EQ(walk(g_MainmenuLayer), std::vector<std::string>{"box: " + VUMPString::Format(254, "Star")});
}

TEST_F(LobbyEntry, TheReviewBoxSendsTheReviewEventAndOpensTheStore) {
    login(false);
    cMainmenuLayer* menu = enter();
    walk(menu);
    menu->onReviewOk();
    ASSERT_EQ(sentCount("event"), 1);
    EXPECT_EQ(paramsOf(lastSent("event"))["type"].asString(), "review");
    Json::Value detail(Json::objectValue);
    detail["coin"] = 1500;
    ASSERT_TRUE(answerGame("event", 0, detail));
    EXPECT_EQ(javaCount("openMarket"), 1);
    EXPECT_EQ(g_Account.getCoin(), 1500u);
    // A refused one: a toast with the server's text and code, no store.
    menu->onReviewOk();
    ASSERT_TRUE(answerGame("event", 7));
    ASSERT_NE(toastOn(menu), nullptr);
    EXPECT_EQ(toastOn(menu)->getResponseResult(), 7);
    EXPECT_EQ(javaCount("openMarket"), 1);
}

// --- the buttons ---

TEST_F(LobbyEntry, TheBuyButtonsOpenTheShopOnTheirTab) {
    login(false);
    cMainmenuLayer* menu = enter();
    walk(menu);
    struct Case {
        const char* path;
        int tab;
    };
    const Case cases[] = {{"main/mTopLayer/coinBuy", 0}, {"main/mTopLayer/milkBuy", 1},
                          {"main/mTopLayer/ballBuy", 2}, {"main/mBottomLayer/menu/shopButton", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(eng::test::tapPath(c.path));
        auto* shop = dynamic_cast<cShopLayer*>(shown(menu));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), c.tab);
        menu->removeChild(shop, true);
    }
}

TEST_F(LobbyEntry, TheSettingsButtonsOpenTheSettings) {
    login(false);
    cMainmenuLayer* menu = enter();
    walk(menu);
    for (const char* path : {"main/mTopLayer/settingButton", "main/mBottomLayer/menu/settingItem"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(eng::test::tapPath(path));
        cPopupLayer* popup = shown(menu);
        ASSERT_NE(dynamic_cast<cSettingLayer*>(popup), nullptr);
        menu->removeChild(popup, true);
    }
}

TEST_F(LobbyEntry, TheProfileInboxAndInvitationButtonsSendTheirRequests) {
    login(false);
    cMainmenuLayer* menu = enter();
    walk(menu);
    ASSERT_TRUE(eng::test::tapPath("main/mBottomLayer/menu/myInfoButton"));
    ASSERT_EQ(sentCount("friendinfo"), 1);
    EXPECT_EQ(paramsOf(lastSent("friendinfo"))["fusn"].asString(), "u-local");
    EXPECT_TRUE(answerGame("friendinfo", 0, parse(R"({"usn": "u-local"})")));
    // The profile opens over the menu; its close button takes it away again.
    eng::test::stepSeconds(0.4f);
    ASSERT_NE(eng::test::findPath("main/werank_myinfo"), nullptr);
    ASSERT_TRUE(eng::test::tapPath("main/werank_myinfo/ok"));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(eng::test::findPath("main/werank_myinfo"), nullptr);

    ASSERT_TRUE(g_Account.isMessageNew());
    ASSERT_TRUE(eng::test::tapPath("main/mBottomLayer/menu/messageButton"));
    ASSERT_EQ(sentCount("viewmessage"), 1);
    EXPECT_TRUE(answerGame("viewmessage", 0, parse(R"({"messages": []})")));
    // The inbox opens over the menu, empty; its close button takes it away again.
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(eng::test::tapPath("main/message/mClose"));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(eng::test::findPath("main/message"), nullptr);

    // The first press of a run fetches the list; later ones open the popup at once.
    ASSERT_TRUE(eng::test::tapPath("main/mBottomLayer/menu/friendButton"));
    ASSERT_EQ(sentCount("invitees"), 1);
    EXPECT_TRUE(answerGame("invitees", 0, parse(R"({"invitees": []})")));
    EXPECT_FALSE(g_Account.isUpdateInviteList());
    ASSERT_TRUE(eng::test::tapPath("main/mBottomLayer/menu/friendButton"));
    EXPECT_EQ(sentCount("invitees"), 1);
    EXPECT_EQ(toastOn(menu), nullptr);
}

TEST_F(LobbyEntry, AButtonsFailedReplyGoesToTheSessionNodeOrAToast) {
    login(false);
    session();
    cMainmenuLayer* menu = enter();
    walk(menu);
    struct Case {
        const char* path;
        const char* command;
    };
    const Case cases[] = {{"main/mBottomLayer/menu/myInfoButton", "friendinfo"},
                          {"main/mBottomLayer/menu/messageButton", "viewmessage"},
                          {"main/mBottomLayer/menu/friendButton", "invitees"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(eng::test::tapPath(c.path));
        ASSERT_TRUE(answerGame(c.command, 500));
        cHintLayer* toast = toastOn(menu);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getResponseResult(), 500);
        EXPECT_EQ(toast->getText()->getString(), "failed");
        menu->removeChild(toast, true);
        // 99: no toast, the session node's box.
        ASSERT_TRUE(eng::test::tapPath(c.path));
        ASSERT_TRUE(answerGame(c.command, 99));
        EXPECT_EQ(toastOn(menu), nullptr);
        EXPECT_NE(sessionEndBox(), nullptr);
        running()->removeChildByTag(cResumeDelegate::kTagSessionEndPopup, true);
    }
    EXPECT_TRUE(g_Account.isUpdateInviteList());
}

} // namespace

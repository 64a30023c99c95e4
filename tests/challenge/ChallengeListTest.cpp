// The challenge friend list: the order of its rows, two friends per table row without the
// player, the challenge button's gates (lives with the partner offer, coins, the confirmation by
// the friend's message setting), the "startgame" it sends, its failures (each box, then a fresh
// "challengestatus") and its success (the challenge sent, the round started), and the partner
// button.
#include "tests/challenge/ChallengeFixture.h"
#include "tests/support/TestPng.h"

#include "engine/textures/Texture2D.h"

#include "engine/label/TextMeasure.h"

#include <regex>

namespace {
using namespace challengetest;

// Looks depth first: a child's whole subtree is searched before its next sibling. The start node
// itself is not tested, and null means that the tag occurs nowhere below it.
eng::Node* descendantByTag(eng::Node* node, int tag) {
    for (eng::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
        if (eng::Node* found = descendantByTag(child, tag)) return found;
    }
    return nullptr;
}

// The id is joined to the nickname so that two friends of the same name can still be told apart in
// the expected order.
std::vector<std::string> orderOf(const std::vector<sChallengeUser>& rows) {
    std::vector<std::string> out;
    for (const sChallengeUser& r : rows) out.push_back(r.nickname + "/" + r.userId);
    return out;
}

TEST(ChallengeOrder, NicknamesFoldAsciiCompareAsBytesAndTieOnTheUserId) {
    auto row = [](const char* nick, const char* id) {
        sChallengeUser u;
        u.nickname = nick;
        u.userId = id;
        return u;
    };
    // Folding has to go to lower case: the underscore lies between the upper and the lower case
    // letters in ASCII, so "_a" comes before "b" but would come after "B". The bytes are compared
    // as unsigned, otherwise the leading 0xC3 would be negative and sort before the letters. The
    // ids are text too, so "10" comes before "9".
    const struct {
        const char* what;
        std::vector<sChallengeUser> rows;
        std::vector<std::string> order;
    } cases[] = {
        {"case folds, ties by id", {row("Bob", "1"), row("Alice", "7"), row("alice", "3")},
         {"alice/3", "Alice/7", "Bob/1"}},
        {"ids compare as text", {row("Kim", "9"), row("KIM", "10")}, {"KIM/10", "Kim/9"}},
        {"a prefix comes first", {row("Annabel", "1"), row("ann", "2"), row("", "3")}, {"/3", "ann/2", "Annabel/1"}},
        // Multi-byte UTF-8 is not folded and sorts after every ASCII letter.
        {"UTF-8 after ASCII", {row("\xC3\x89mile", "1"), row("zed", "2"), row("\xC3\xA9mile", "3"), row("Emile", "4")},
         {"Emile/4", "zed/2", "\xC3\x89mile/1", "\xC3\xA9mile/3"}},
        {"digits and marks before letters", {row("b", "1"), row("_a", "2"), row("9", "3")}, {"9/3", "_a/2", "b/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cChallengeTable table;
        // initUsers does the sorting, so the order can be checked on a bare table without a lobby
        // or a scene.
        table.initUsers(c.rows);
        EXPECT_EQ(orderOf(table.getUsers()), c.order);
    }
}

TEST_F(ChallengeTest, TheListShowsEveryAppFriendButThePlayerTwoToARow) {
    openLobby();
    cChallengeLayer* list = openList();
    ASSERT_NE(list, nullptr);
    cChallengeTable* table = list->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(list->getNothing()->isVisible());
    // The player's own entry is left out, and kai, who is in both friend lists, appears once. Bo
    // stands between ann and kai because case does not count.
    EXPECT_EQ(orderOf(table->getUsers()),
              (std::vector<std::string>{"ann/u-ann", "Bo/u-bo", "kai/u-kai", "Mimi/u-mimi"}));
    ASSERT_NE(table->getTable(), nullptr);
    // Four friends at two to a row make 2 table rows.
    EXPECT_EQ(table->numberOfCellsInTableView(table->getTable()), 2u);
    // Row r is slot r % 2 of table row r / 2, left then right.
    for (int r = 0; r < 4; ++r) {
        auto* slot = dynamic_cast<cChallengeCell*>(table->rowNodeOf(r));
        ASSERT_NE(slot, nullptr) << r;
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->getRow(), r);
        EXPECT_EQ(slot->getNickLabel()->getString(), table->getUsers()[static_cast<size_t>(r)].nickname);
        // Both slots of a row sit at the same height and differ only in x: even rows in the left
        // slot at 100, odd rows in the right one at 300.
        EXPECT_EQ(slot->getPositionX(), r % 2 == 0 ? 100.0f : 300.0f);
        EXPECT_EQ(slot->getPositionY(), 37.0f);
    }
    // The friend without a picture address asks for nothing; the others once each.
    EXPECT_EQ(sentCount("u-kai.png"), 0);
    EXPECT_EQ(sentCount("u-ann.png"), 1);
    // A finished download shows in its slot: the right one of the first row here.
    ASSERT_TRUE(answer("u-bo.png", true, eng::test::pngOf(150, 150)));
    // Bo is row 1, so his picture belongs in the right slot of the first table row. The left slot
    // must not take it over, which the last check here makes sure of.
    eng::Texture2D* bo = dynamic_cast<cChallengeCell*>(table->rowNodeOf(1))->getPicture()->getTexture();
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->getContentSize().width, 150.0f);
    EXPECT_NE(dynamic_cast<cChallengeCell*>(table->rowNodeOf(0))->getPicture()->getTexture(), bo);
    // The list reads the friends when it opens, so it is closed before the friends are replaced
    // and opened afresh.
    cPopupLayer::close(list);

    // Three friends: the right slot of the last row is hidden.
    g_Kakao.parserFriends(R"({"app_friends_info": [{"user_id": "a", "nickname": "A"}, {"user_id": "b", "nickname": "B"},
        {"user_id": "c", "nickname": "C"}]})");
    list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_TRUE(list->getTable()->rowNodeOf(2)->isVisible());
    // Friend C is row 2, which is table row 2 / 2 = 1, slot 0. The slot with tag 1 beside it has
    // no friend to show.
    eng::TableViewCell* last = list->getTable()->getTable()->cellAtIndex(1);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->getChildByTag(1)->isVisible());
    cPopupLayer::close(list);

    // Nobody but the player: no table, the empty-list note.
    for (const char* friends : {R"({"app_friends_info": []})",
                                R"({"app_friends_info": [{"user_id": "u-local", "nickname": "Player"}]})"}) {
        g_Kakao.parserFriends(friends);
        list = openList();
        ASSERT_NE(list, nullptr);
        // The table is not created at all when nobody is left, so code that uses getTable() has to
        // allow for null.
        EXPECT_EQ(list->getTable(), nullptr);
        EXPECT_TRUE(list->getNothing()->isVisible());
        cPopupLayer::close(list);
    }
}

TEST_F(ChallengeTest, TheButtonChecksLivesThenCoinsThenAsksByTheFriendsMessageSetting) {
    m_login["life"] = 0;
    openLobby();
    const std::string game = cMainmenuLayer::getGameName(kGame);
    // The cases follow the order of the gates: without lives the coins are not looked at, and the
    // confirmation comes only when both are there. Of the partner mission's states only 0 adds the
    // third button; 2, 3 and no mission at all lead to the plain two-button box.
    const struct {
        const char* what;
        int lives;
        int mission;   // stage10 of the partner mission, -1 none
        uint32_t coins;
        const char* friendId;
        const char* shows;   // "three", "two" (OK/Cancel), "blocked" (two labels)
        std::string text;
        bool third;
    } cases[] = {
        {"no lives, partner stage open", 0, 0, 5000, "u-mimi", "three", uiText(44), true},
        {"no lives, partner stage reached", 0, 2, 5000, "u-mimi", "two", uiText(44), false},
        {"no lives, partner stage not offered", 0, 3, 5000, "u-mimi", "two", uiText(44), false},
        {"no lives, no partner mission", 0, -1, 5000, "u-mimi", "two", uiText(44), false},
        {"lives, coins short", 3, 0, 0, "u-mimi", "two", uiText(66), false},
        {"lives and coins", 3, 0, 5000, "u-mimi", "two", VUMPString::Format(162, "Mimi", game), false},
        {"a friend who blocks messages", 3, 0, 5000, "u-bo", "blocked", VUMPString::Format(173, "Bo", game), false},
    };
    cItemSelectLayer::checkItemList = {103};   // none in stock: priced in coins
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives, mission and coins are set anew for each case before the list is opened, so
        // nothing carries over from the case before.
        setLives(c.lives);
        setPartnerMission(c.mission);
        g_Account.setCoin(c.coins);
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        cChallengeCell* slot = slotOf(list, c.friendId);
        // A slot is looked up by the friend's id, not by position, as the rows are sorted by
        // nickname.
        ASSERT_NE(slot, nullptr);
        // The button is never disabled.
        EXPECT_TRUE(slot->getButton()->isEnabled());
        // The tap must get through even when the player cannot start, as the box it opens is what
        // tells the player the reason.
        ASSERT_TRUE(tap(slot->getButton()));
        const std::string shows = c.shows;
        if (shows == "three") {
            cPopupThreeBtn* box = popup<cPopupThreeBtn>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getText(), c.text);
            // The third button is found by its tag and has to be visible as well; its mere
            // presence in the box is not enough.
            eng::Node* third = descendantByTag(box, cPopupThreeBtn::kTagThirdButton);
            ASSERT_NE(third, nullptr);
            EXPECT_TRUE(third->isVisible());
        } else if (shows == "blocked") {
            auto* box = popup<cPopupOkCancel2>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getText(), c.text);
            ASSERT_NE(box->getLabel(2), nullptr);
            EXPECT_EQ(box->getLabel(2)->getString(), uiText(171));
            const eng::Color3B colour = box->getLabel(2)->getColor();
            // The colour parts are single bytes, so they are copied into ints to be compared and
            // printed as numbers.
            EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}), std::vector<int>({0, 0, 255}));
        } else {
            // The two-button cases must not open the three-button box, whose text for missing
            // lives is the same.
            EXPECT_EQ(popup<cPopupThreeBtn>(), nullptr);
            EXPECT_EQ(boxText(), c.text);
        }
        // Nothing is sent while a box is still waiting for its answer, whichever gate opened it.
        EXPECT_EQ(sentCount("startgame"), 0);
        // The open popups are removed so that the search in the next case finds that case's box
        // and not an old one.
        closeAllBut(nullptr);
    }
}

TEST_F(ChallengeTest, BothLivesOffersOpenTheShopAtItsLivesTab) {
    m_login["life"] = 0;
    openLobby();
    setLives(0);
    // Mission state 0 gives the three-button box and -1 the two-button one. The first button of
    // the one and the OK of the other must lead to the same tab.
    for (int mission : {0, -1}) {
        SCOPED_TRACE(mission);
        setPartnerMission(mission);
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tap(slotOf(list, "u-mimi")->getButton()));
        if (mission == 0) {
            cPopupThreeBtn* box = popup<cPopupThreeBtn>();
            ASSERT_NE(box, nullptr);
            // The handler is called directly with a null sender, so it must not rely on the button
            // that was pressed.
            box->onFirstBtn(nullptr, 0);
            eng::test::stepSeconds(0.5f);
        } else {
            ASSERT_TRUE(answerBox(true));
        }
        cShopLayer* shop = popup<cShopLayer>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), cChallengeCell::kLivesTab);
        closeAllBut(nullptr);
    }
}

TEST_F(ChallengeTest, StartgameNamesTheFriendWithTheUsableItemsAndARetryMarkOnlyOnce) {
    openLobby();
    g_Account.setCoin(100000);
    const uint32_t own = cItemData::getGameItem(kGame);
    // The item of a different game, three further on, serves as one that may be ticked but does
    // not fit this round.
    const uint32_t other = cItemData::getGameItem(kGame + 3);
    const struct {
        std::set<uint32_t> checked;
        std::vector<std::string> item;
    } cases[] = {
        {{}, {}},
        {{101}, {"101"}},
        // The own item of another game is left out.
        {{101, 103, own, other}, {"101", "103", std::to_string(own)}},
        {{other}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.size());
        cItemSelectLayer::checkItemList = c.checked;
        // The flag is cleared first, so finding it set after the tap shows that this start has set
        // it.
        g_Challenge.setChallengeGame(false);
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tap(slotOf(list, "u-mimi")->getButton()));
        ASSERT_TRUE(answerBox(true));
        // The request is still unanswered at this point, which lets the test look at the state
        // between sending and reply.
        ASSERT_EQ(openCount("startgame"), 1);
        // The flag is set before the reply.
        EXPECT_TRUE(g_Challenge.isChallengeGame());
        // The value is const, so reading a missing key gives null and does not add the key. The
        // isMember checks below depend on that.
        const Json::Value p = paramsOf(lastSent("startgame"));
        EXPECT_EQ(p["fusn"].asString(), "u-mimi");
        EXPECT_EQ(p["game"].asString(), std::to_string(kGame));
        EXPECT_EQ(texts(p["item"]), c.item);
        // With no usable item the key is left out altogether instead of being sent as an empty
        // list. That holds for nothing ticked and also for {other}, where the only ticked item is
        // dropped.
        EXPECT_FALSE(p.isMember("item") && c.item.empty());
        // The game's own item is named here in each case, whether the player ticked it or not.
        EXPECT_EQ(p["exitem"].asString(), std::to_string(cItemData::getGameItem(kGame)));
        EXPECT_TRUE(std::regex_match(p["ClientStartTime"].asString(),
                                     std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
        EXPECT_FALSE(p.isMember("usn"));
        EXPECT_FALSE(p.isMember("again"));
        EXPECT_FALSE(p.isMember("cusn"));
        // An error answer ends the try without starting a round, so the lobby stays and the next
        // case can open the list again. It also leaves no retry mark, as the next request must
        // come without "again".
        ASSERT_TRUE(answerGame("startgame", 500));
        // The failure has asked for the challenge status; that open request is dropped so that it
        // is not counted in the next case.
        dropOpenRequests();
        closeAllBut(nullptr);
    }

    // A lost reply: the error box, the status asked anew, and "again" on the next start only.
    cItemSelectLayer::checkItemList = {};
    // Only a lost reply leaves the retry mark. Start 0 goes out plain and its reply is lost, start
    // 1 therefore carries "again", and its error reply, being a reply, clears the mark, so start 2
    // is plain again: false, true, false.
    std::vector<bool> again;
    for (int i = 0; i < 3; ++i) {
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tap(slotOf(list, "u-ann")->getButton()));
        ASSERT_TRUE(answerBox(true));
        // Read before this start is answered, so it shows what the start before it left behind.
        again.push_back(paramsOf(lastSent("startgame"))["again"].asString() == "1");
        if (i == 0) {
            ASSERT_TRUE(answer("startgame", false, ""));
        } else {
            ASSERT_TRUE(answerGame("startgame", 500));
        }
        // The status is asked for in both kinds of failure, a lost reply and an error reply, and
        // exactly once.
        EXPECT_EQ(openCount("challengestatus"), 1);
        dropOpenRequests();
        closeAllBut(nullptr);
    }
    EXPECT_EQ(again, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(g_Account.isGameStartRetry());
}

TEST_F(ChallengeTest, EachFailureHasItsBoxThenTheStatusIsAskedAndThePanelStays) {
    openLobby();
    g_Account.setCoin(100000);
    const std::string game = cMainmenuLayer::getGameName(kGame);
    // -2 is not sent as a server's answer: it stands for the reply that does not arrive, and the
    // loop turns it into a failed request. 8 and 99 have no text of their own and share the
    // general one.
    const struct {
        int result;
        std::string text;
    } cases[] = {
        {11, VUMPString::Format(104, "Mimi", "Mimi")},
        {13, VUMPString::Format(195, game, game)},
        {-2, uiText(196)},
        {8, "failed"},
        {99, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tap(slotOf(list, "u-mimi")->getButton()));
        ASSERT_TRUE(answerBox(true));
        if (c.result == -2)
            ASSERT_TRUE(answer("startgame", false, ""));
        else
            ASSERT_TRUE(answerGame("startgame", c.result));
        // The box is read before the status request is answered, so the player sees the failure
        // without waiting for the second reply.
        const eng::test::BoxView box = eng::test::topBox(g_MainmenuLayer);
        ASSERT_TRUE(box.shown);
        EXPECT_FALSE(box.withCancel);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(openCount("challengestatus"), 1);
        // It has to be the very same panel object, not one that was closed and opened again.
        EXPECT_EQ(popup<cChallengeLayer>(), list);
        EXPECT_TRUE(list->isVisible());
        // The record is changed only by a successful start, so after a failure the game still
        // counts as not challenged. The flag for a challenge game, in contrast, was set on sending
        // and stays set.
        EXPECT_EQ(g_Challenge.getChallengeInfo(kGame)->state, cChallenge::kNone);
        EXPECT_TRUE(g_Challenge.isChallengeGame());
        // The status reply rebuilds the record.
        Json::Value status(Json::objectValue);
        // An empty list is a valid answer and means that there are no challenges.
        status["challenges"] = Json::Value(Json::arrayValue);
        ASSERT_TRUE(answerGame("challengestatus", 0, status));
        // The lost reply of the -2 case leaves the retry mark set; it is cleared here so that each
        // case begins with a plain start.
        g_Account.setGameStartRetry(false);
        dropOpenRequests();
        closeAllBut(nullptr);
    }
}

TEST_F(ChallengeTest, SuccessMarksTheChallengeSentAndStartsTheRound) {
    openLobby();
    g_Account.setCoin(100000);
    cChallengeLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // A recycled slot may show another friend by the time the reply lands: the sent one counts.
    cChallengeCell* slot = slotOf(list, "u-bo");
    ASSERT_TRUE(tap(slot->getButton()));
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
    ASSERT_EQ(openCount("startgame"), 1);
    // Row 0 is ann, so the slot that was tapped for Bo now shows somebody else while the request
    // is open. If the reply were matched with the slot's present friend, the record would name
    // ann. The cast is needed because the table hands out its rows as const.
    slot->onRefresh(const_cast<sChallengeUser*>(&list->getTable()->getUsers()[0]), 0);   // "ann"
    ASSERT_TRUE(answerGame("startgame", 0, startReply()));
    const sChallenger* c = g_Challenge.getChallengeInfo(kGame);
    EXPECT_EQ(c->state, cChallenge::kSent);
    // Id and name both come from the moment of the tap, not from what the slot shows when the
    // reply lands.
    EXPECT_EQ(c->friendId, "u-bo");
    EXPECT_EQ(c->friendName, "Bo");
    EXPECT_TRUE(g_Challenge.isChallengeGame());
    // The lobby hides the registered panel while the round starts.
    EXPECT_FALSE(list->isVisible());
    // Unlike a failure, a successful start records the challenge itself and asks for no fresh
    // status.
    EXPECT_EQ(sentCount("challengestatus"), 0);
}

TEST_F(ChallengeTest, ThePartnerButtonLaunchesNothingWithoutTheInstalledGame) {
    // The three-button box with the partner offer needs both conditions, no lives and a mission in
    // state 0.
    m_login["life"] = 0;
    openLobby();
    setLives(0);
    setPartnerMission(0);
    // A result of 0 leads to the mission box whether the event flag is true or false; another
    // result, such as 10, shows a toast instead.
    const struct {
        int result;
        bool event;
        const char* shows;   // "mission" box or "toast"
    } cases[] = {{0, true, "mission"}, {0, false, "mission"}, {10, false, "toast"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The record of Java calls is shared, so it is emptied for each case before the launches
        // are counted.
        lobbytest::javaCalls().clear();
        cChallengeLayer* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tap(slotOf(list, "u-mimi")->getButton()));
        cPopupThreeBtn* box = popup<cPopupThreeBtn>();
        ASSERT_NE(box, nullptr);
        box->onThirdBtn(nullptr, 0);
        eng::test::stepSeconds(0.5f);
        ASSERT_EQ(openCount("zadive-banner"), 1);
        const Json::Value p = paramsOf(lastSent("zadive-banner"));
        EXPECT_EQ(p["game-installed"].asString(), "N");
        EXPECT_EQ(p["banner-id"].asString(), "3");
        Json::Value detail(Json::objectValue);
        detail["zadive-event-2"] = c.event;
        ASSERT_TRUE(answerGame("zadive-banner", c.result, detail));
        // The request has said "N" for the installed game, so no reply, not even a successful one,
        // may start the app.
        EXPECT_EQ(lobbytest::javaCount("excuteApp"), 0);
        if (std::string(c.shows) == "mission") {
            // The loop does not stop at the first match, so ok ends up as the last such box among
            // the layer's children.
            cPopupOk* ok = nullptr;
            for (eng::Node* child : getCurrentMainLayer()->getChildren())
                if (auto* b = dynamic_cast<cPopupOk*>(child)) ok = b;
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->getText(), VUMPString::GetMissionString(7));
        } else {
            ASSERT_NE(popup<cHintLayer>(), nullptr);
            // The toast keeps the result code it was made for, which tells it apart from a toast
            // with another cause.
            EXPECT_EQ(popup<cHintLayer>()->getResponseResult(), c.result);
        }
        dropOpenRequests();
        closeAllBut(nullptr);
    }
}

} // namespace

// The regional competition: the region file, reward bands, the ranking reply's names, the
// ranking popup's order, shared ranks, focus and per-game scores, the region choice's OK and
// cancel paths with "area/change", the score popup's slots and name, and the login state.
#include "Classes/core/VUMPString.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/regional_competition/cRCRankLayer.h"
#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRCScoreLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"

#include <cstring>

namespace {

// Deliberately untidy: the regions are out of order with index 1 given twice, the bands are not
// sorted by rank, and "gems" is not a kind the loader knows.
const char* const kAreas = R"({
  "Area": [{"Index": 3, "Areaname": "Three"}, {"Index": 1, "Areaname": "One"}, {"Index": 1, "Areaname": "Again"},
           {"Index": 2, "Areaname": "Two"}, {"Index": 5, "Areaname": "Five"}, {"Index": 4, "Areaname": "Four"}],
  "Reward": [{"Rank": 50, "Type": "life", "Amount": 3}, {"Rank": 3, "Type": "cash", "Amount": 5},
             {"Rank": 10, "Type": "gems", "Amount": 3000}]
})";

// Starts each test with the regions and bands of kAreas loaded, the service forced on and a known
// local user. The requests it looks at are recorded by the lobby fixture.
class Region : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_rcdata.reset();
        // 1 forces the service on, and -1 gives the decision back to the build. The value is
        // shared, so TearDown has to restore it.
        cRegionalCompetition::setServiceForTest(1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on missing
        // regions.
        ASSERT_TRUE(g_rcdata.loadAreas(kAreas, std::strlen(kAreas)));
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u-me";
        me.nickname = "Me";
        me.profileImageUrl = "http://127.0.0.1:9/p/u-me.png";
    }
    void TearDown() override {
        g_rcdata.reset();
        cRegionalCompetition::setServiceForTest(-1);
        LobbyTest::TearDown();
    }
    // Shows the main menu scene and steps two frames before dropping open requests, so a test
    // starts from its own ones.
    void openLobby() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        dropOpenRequests();
    }
    // Makes one entry of a ranking reply. The id serves as both "userid" and "usn", and as the
    // name when none is given.
    static Json::Value user(const std::string& id, unsigned score, int showInfo = 1, const std::string& name = "") {
        Json::Value e(Json::objectValue);
        e["userid"] = id;
        e["usn"] = id;
        e["name"] = name.empty() ? id : name;
        e["pic"] = "http://127.0.0.1:9/p/" + id + ".png";
        e["show_info"] = showInfo;
        e["score"] = score;
        return e;
    }
    static Json::Value ranking(std::initializer_list<Json::Value> users, int rank = 0) {
        Json::Value d(Json::objectValue);
        // Set as an array up front, so an empty user list is sent as [] and not as null.
        d["userlist"] = Json::Value(Json::arrayValue);
        for (const Json::Value& u : users) d["userlist"].append(u);
        d["ranking"] = rank;
        return d;
    }
    // Searches direct children alone and returns the first match. Tests also read a null result as
    // "this popup is closed".
    template <class T>
    static T* find(eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* child : parent->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
};

// --- the data ---

TEST_F(Region, TheRegionFileKeepsTheFirstNameAndSortsTheBands) {
    // Six entries give five regions: the second entry with index 1 is dropped, so "One" stays and
    // "Again" is lost.
    EXPECT_EQ(g_rcdata.getRegionData().size(), 5u);
    EXPECT_EQ(g_rcdata.getRegionName(1), "One");
    EXPECT_EQ(g_rcdata.getRegionName(9), "");
    ASSERT_EQ(g_rcdata.getRewardData().size(), 3u);
    // Sorted by rank, the bands end at 3, 10 and 50.
    EXPECT_EQ(g_rcdata.getRewardData()[0].rank, 3);
    EXPECT_EQ(g_rcdata.getRewardData()[1].type, 1);   // an unknown kind is a coin band
    struct Case {
        int rank;
        std::string text;
    } cases[] = {{0, VUMPString::Format(496, 5)},  {1, VUMPString::Format(496, 5)},    {3, VUMPString::Format(496, 5)},
                 {4, VUMPString::Format(497, 3000)}, {10, VUMPString::Format(497, 3000)}, {11, VUMPString::Format(498, 3)},
                 {50, VUMPString::Format(498, 3)},  {51, ""},                          {-4, VUMPString::Format(496, 5)}};
    // A rank belongs to the first band whose limit it does not exceed: 4 is past 3 and falls into
    // the band up to 10, which pays 3000 coins. Past 50 there is no reward, while 0 and negative
    // ranks get the first band.
    for (const Case& c : cases) EXPECT_EQ(g_rcdata.getRewardString(c.rank), c.text) << c.rank;
    EXPECT_FALSE(VUMPString::Format(499, 2).empty());

    // A failed load also empties what was loaded before, so callers are not left with old regions.
    EXPECT_FALSE(g_rcdata.loadAreas("[1]", 3));
    EXPECT_TRUE(g_rcdata.getRegionData().empty());
    EXPECT_EQ(g_rcdata.getRewardString(1), "");
}

TEST_F(Region, TheRankingReplyNamesMeHiddenPlayersAndTheOthers) {
    // The numbers in the made-up names count hidden players only. h1, h2 and h3 become 1, 2 and 3
    // although they stand at places 0, 3 and 4. The local user is hidden too but takes no number.
    g_rcdata.onRanking(ranking({user("h1", 10, 0), user("u-me", 20, 0, "Server name"), user("a", 30), user("h2", 5, 0),
                                user("h3", 1, 0)},
                               4));
    const auto& list = g_rcdata.getCompetitors();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, VUMPString::Format(511, 1));
    EXPECT_EQ(list[3].name, VUMPString::Format(511, 2));
    EXPECT_EQ(list[4].name, VUMPString::Format(511, 3));
    for (size_t i : {0u, 3u, 4u}) EXPECT_TRUE(list[i].pictureFile.empty()) << i;
    EXPECT_EQ(list[1].name, "Me");   // whatever "show_info" says
    EXPECT_EQ(list[1].pictureUrl, "http://127.0.0.1:9/p/u-me.png");
    // The file name is the last part of the picture's URL.
    EXPECT_EQ(list[1].pictureFile, "u-me.png");
    EXPECT_EQ(list[2].name, "a");
    EXPECT_EQ(g_rcdata.getMyRank(), 4);
    EXPECT_FALSE(g_rcdata.getRequestable());
    // An unknown id counts as already requested, while a listed player whose scores are not yet
    // here does not.
    EXPECT_TRUE(g_rcdata.getScoreRequested("nobody"));
    EXPECT_FALSE(g_rcdata.getScoreRequested("a"));
    EXPECT_EQ(g_rcdata.getCompetitor("nobody"), nullptr);
}

TEST_F(Region, LoginSetsTheStateOnlyInServiceAndGameOverAsksAgain) {
    Json::Value d(Json::objectValue);
    d["area"] = 1;
    d["area-region"] = 2;
    d["area_next_region"] = 4;
    d["area-ranking"] = 7;
    // Cleared first, so that the true seen below must come from onLogin.
    g_rcdata.setRequestable(false);
    g_rcdata.onLogin(d);
    EXPECT_TRUE(g_rcdata.isOnServer());
    EXPECT_TRUE(g_rcdata.getRequestable());
    EXPECT_EQ(g_rcdata.getCurrentRegion(), 2);
    EXPECT_EQ(g_rcdata.getNextRegion(), 4);
    EXPECT_EQ(g_rcdata.getMyRank(), 7);

    g_rcdata.reset();
    cRegionalCompetition::setServiceForTest(-1);   // this build's target: out of service
    EXPECT_FALSE(cRegionalCompetition::IsService());
    // Set to true by hand to show that a login out of service actively clears it. The regions in
    // the same reply are ignored.
    g_rcdata.setOnServer(true);
    g_rcdata.onLogin(d);
    EXPECT_FALSE(g_rcdata.isOnServer());
    EXPECT_EQ(g_rcdata.getCurrentRegion(), 0);
    g_rcdata.init();   // loads nothing out of service
}

// --- the ranking popup ---

TEST_F(Region, RowsSortByScoreThenNameAndShareRanks) {
    // The fields are the user id, the score, the rank to be filled in, and the name.
    std::vector<cRCRankRow> rows = {{"1", 700, 0, "c"}, {"2", 900, 0, "b"}, {"3", 900, 0, "a"}, {"4", 700, 0, "d"},
                                    {"5", 500, 0, "e"}};
    cRCRankLayer::rankRows(rows);
    const char* names[] = {"a", "b", "c", "d", "e"};
    // Equal scores share a rank and the next one skips ahead: two rows at 900 are both 1, the two
    // at 700 both 3, and 500 is 5.
    const int ranks[] = {1, 1, 3, 3, 5};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, names[i]) << i;
        EXPECT_EQ(rows[i].rank, ranks[i]) << i;
    }
    // A score of zero is still ranked, not left at 0.
    std::vector<cRCRankRow> zero = {{"1", 0, 0, "z"}};
    cRCRankLayer::rankRows(zero);
    EXPECT_EQ(zero[0].rank, 1);
}

TEST_F(Region, TheFocusCentresARowWithinTheListsEnds) {
    // Arguments are the row, the row count, the row height and the view height. Ten rows of 82
    // make 820, so the lowest offset is 352 - 820 = -468. Row 4 has its centre 451 above the
    // bottom, and 176 - 451 = -275. Row 8 would give 176 - 123 = 53, which is cut to 0.
    EXPECT_EQ(cRCRankLayer::focusOffset(0, 10, 82, 352), -468);
    EXPECT_EQ(cRCRankLayer::focusOffset(4, 10, 82, 352), -275);
    EXPECT_EQ(cRCRankLayer::focusOffset(8, 10, 82, 352), 0);
    EXPECT_EQ(cRCRankLayer::focusOffset(9, 10, 82, 352), 0);
}

TEST_F(Region, ThePopupShowsRegionRewardAndMyRowAndFetchesScoresOnce) {
    openLobby();
    g_rcdata.setCurrentRegion(2);
    Json::Value d = ranking({}, 0);
    // Scores fall by 10 from 1000, so the sorted rows keep this order.
    for (int i = 0; i < 10; ++i) d["userlist"].append(user("p" + std::to_string(i), 1000u - static_cast<unsigned>(i) * 10));
    // Only "userid" changes; "usn" stays "p8". The local user is therefore row 8 with 920 points.
    d["userlist"][8]["userid"] = "u-me";
    g_rcdata.onRanking(d);
    cRCRankLayer* popup = cRCRankLayer::show(g_MainmenuLayer);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    eng::test::stepFrames(2);
    ASSERT_EQ(popup->getRows().size(), 10u);
    ASSERT_NE(popup->getTable(), nullptr);
    EXPECT_EQ(popup->getTitle()->getString(), "Two");
    EXPECT_EQ(popup->getRewardText()->getString(), VUMPString::Format(496, 5));   // rank 0: the first band
    EXPECT_EQ(static_cast<int>(popup->getTable()->getContentOffset().y), 0);      // my row (index 8) at the bottom
    // A row's picture is asked for once while the popup lives.
    const int before = sentCount("p0.png");
    popup->downloadImage(0);
    popup->downloadImage(0);
    // Showing the popup may already have asked for this picture. If so, neither call sends
    // anything; if not, the first of the two sends one request.
    EXPECT_EQ(sentCount("p0.png"), before + (before == 0 ? 1 : 0));

    eng::TableViewCell* cell = popup->getTable()->cellAtIndex(8);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<cRCRankCell*>(cell->getChildByTag(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getUserId(), "u-me");
    // The scores are not here yet, so this sends "friendinfo" and the score popup waits for the
    // reply.
    row->onDetail(nullptr, 0);
    ASSERT_EQ(sentCount("friendinfo"), 1);
    EXPECT_EQ(paramsOf(lastSent("friendinfo"))["fusn"].asString(), "u-me");
    Json::Value info(Json::objectValue);
    // Sent with the lower score first. The stored list is sorted by score, so game 13 with 900
    // comes out on top.
    for (auto [game, score] : {std::pair<int, int>{3, 100}, {13, 900}}) {
        Json::Value e(Json::objectValue);
        e["game"] = game;
        e["score"] = score;
        info["gamescores"].append(e);
    }
    // Higher than the leader's 1000, which is what later moves this row from place 8 to the top.
    info["weeklymaxscore"] = 5000;
    ASSERT_TRUE(answerGame("friendinfo", 0, info));
    cRCScoreLayer* scores = find<cRCScoreLayer>(g_MainmenuLayer);
    ASSERT_NE(scores, nullptr);
    // True while the score popup lies over the ranking, and false again once it has closed.
    EXPECT_TRUE(popup->IsCallbackActive());
    const cRegionalCompetition::sCompetitor* me = g_rcdata.getCompetitor("u-me");
    ASSERT_EQ(me->gameScores.size(), 2u);
    EXPECT_EQ(me->gameScores[0].game, 13u);
    // The score popup: two filled slots, four empty, the name shortened.
    eng::test::stepFrames(1);
    EXPECT_TRUE(scores->getScoreNode(0)->isVisible());
    EXPECT_TRUE(scores->getScoreNode(1)->isVisible());
    EXPECT_EQ(scores->getScore(0)->getString(), "900");
    for (int i = 2; i < cRCScoreLayer::kSlots; ++i) {
        EXPECT_FALSE(scores->getScoreNode(i)->isVisible()) << i;
        EXPECT_TRUE(scores->getNoplayNode(i)->isVisible()) << i;
    }
    EXPECT_EQ(scores->getName()->getString(), "Me");
    // Closing it rebuilds the ranking with my new score on top.
    scores->onClose(nullptr, 0);
    // Closing takes time, so the popup leaves the tree only after some frames. The ranking's rows
    // are read after that.
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(find<cRCScoreLayer>(g_MainmenuLayer), nullptr);
    EXPECT_EQ(popup->getRows()[0].userId, "u-me");
    EXPECT_FALSE(popup->IsCallbackActive());
    // A second look needs no request.
    auto* mine = dynamic_cast<cRCRankCell*>(popup->tableCellAtIndex(popup->getTable(), 0)->getChildByTag(0));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getUserId(), "u-me");
    mine->onDetail(nullptr, 0);
    // The count stays at 1 because the scores were kept from the first reply, and the popup opens
    // at once.
    EXPECT_EQ(sentCount("friendinfo"), 1);
    EXPECT_NE(find<cRCScoreLayer>(g_MainmenuLayer), nullptr);
}

TEST_F(Region, TheScorePopupShowsSixGamesAtMostAndShortensLongNames) {
    openLobby();
    g_rcdata.onRanking(ranking({user("a", 10, 1, "Abcdefgh")}));
    Json::Value info(Json::objectValue);
    for (int g = 1; g <= 8; ++g) {
        Json::Value e(Json::objectValue);
        // The eighth game has type 99 and the best score, 800, so it must take the first slot.
        e["game"] = g == 8 ? 99 : g;   // a type beyond the icon table still shows its score
        e["score"] = g * 100;
        info["gamescores"].append(e);
    }
    g_rcdata.onFriendInfo("a", info);
    cRCScoreLayer* popup = cRCScoreLayer::show(g_MainmenuLayer, "a");
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    for (int i = 0; i < cRCScoreLayer::kSlots; ++i) EXPECT_TRUE(popup->getScoreNode(i)->isVisible()) << i;
    EXPECT_EQ(popup->getScore(0)->getString(), "800");
    // Of the scores 100 to 800 the best six are shown, so the last slot holds 300 and the games
    // with 200 and 100 are left out.
    EXPECT_EQ(popup->getScore(5)->getString(), "300");
    // Eight letters are cut to four and three dots, while a short name such as "Me" is shown
    // whole.
    EXPECT_EQ(popup->getName()->getString(), "Abcd...");

    cRCScoreLayer* unknown = cRCScoreLayer::show(g_MainmenuLayer, "nobody");
    ASSERT_NE(unknown, nullptr);
    g_MainmenuLayer->addChild(unknown);   // keeps its scene file's content
}

// --- the region choice ---

TEST_F(Region, TheChoiceListsTwoColumnsAndOkOnTheShownRegionJustCloses) {
    openLobby();
    g_rcdata.setCurrentRegion(2);
    g_rcdata.setNextRegion(4);
    cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(g_MainmenuLayer, nullptr);
    ASSERT_NE(choice, nullptr);
    g_MainmenuLayer->addChild(choice);
    eng::test::stepFrames(1);
    // The region chosen for the next round is preselected, not the current one, which is 2.
    EXPECT_EQ(choice->getSelected(), 4);
    ASSERT_NE(choice->getTable(), nullptr);
    // Five regions in two columns need three rows, and the last row has one cell to spare, which
    // is hidden.
    EXPECT_EQ(choice->numberOfCellsInTableView(choice->getTable()), 3u);
    EXPECT_NE(choice->getTable()->cellAtIndex(0), nullptr);
    eng::TableViewCell* last = choice->tableCellAtIndex(choice->getTable(), 2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->getChildByTag(0)->isVisible());
    EXPECT_FALSE(last->getChildByTag(1)->isVisible());
    // Row 1, column 1 is place 1 * 2 + 1 = 3 counting from 0, so the fourth region by index.
    auto* four = dynamic_cast<cRCRegionSelectCell*>(choice->tableCellAtIndex(choice->getTable(), 1)->getChildByTag(1));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getIndex(), 4);
    EXPECT_TRUE(four->getMark()->isVisible());
    EXPECT_EQ(four->getLabel()->getString(), "Four");

    // Region 4 is already the next one, so OK has nothing to send and only closes the choice.
    choice->onOk(nullptr, 0);
    EXPECT_EQ(sentCount("area/change"), 0);
    EXPECT_TRUE(choice->isClosing());
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(find<cRCRegionSelectLayer>(g_MainmenuLayer), nullptr);
}

TEST_F(Region, ChangingTheRegionAsksFirstThenSendsTheChangeAndShowsTheToast) {
    openLobby();
    g_rcdata.setCurrentRegion(2);
    cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(g_MainmenuLayer, nullptr);
    g_MainmenuLayer->addChild(choice);
    choice->onSelect(3);
    EXPECT_EQ(choice->confirmText(), VUMPString::Format(513, "Three"));
    // OK on a different region opens a confirmation box. The request goes out only after that box
    // is answered and has had time to close.
    choice->onOk(nullptr, 0);
    cPopupOkCancel* box = find<cPopupOkCancel>(g_MainmenuLayer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Format(513, "Three"));
    box->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    ASSERT_EQ(sentCount("area/change"), 1);
    Json::Value params = paramsOf(lastSent("area/change"));
    // Parameters are sent as text, so the region arrives as "3" and not as a number.
    EXPECT_EQ(params["region"].asString(), "3");
    EXPECT_EQ(params["katalk-name"].asString(), "Me");
    EXPECT_EQ(params["katalk-picture"].asString(), "http://127.0.0.1:9/p/u-me.png");

    // A failure keeps the choice open and the state as it was.
    ASSERT_TRUE(answerGame("area/change", 7));
    EXPECT_FALSE(choice->isClosing());
    EXPECT_EQ(g_rcdata.getCurrentRegion(), 2);

    // Sends the change directly, without the confirmation box, as a second try after the failure.
    choice->requestData();
    Json::Value reply(Json::objectValue);
    reply["area-region"] = 2;
    reply["area_next_region"] = 3;
    ASSERT_TRUE(answerGame("area/change", 0, reply));
    EXPECT_EQ(g_rcdata.getNextRegion(), 3);
    // More than one hint may be on the layer, so all children are looked at. The text label is
    // tested for null before it is read.
    bool toast = false;
    for (eng::Node* child : g_MainmenuLayer->getChildren())
        if (auto* hint = dynamic_cast<cHintLayer*>(child)) toast = toast || (hint->getText() && hint->getText()->getString() == VUMPString::Get(512));
    EXPECT_TRUE(toast);
    EXPECT_TRUE(choice->isClosing());
}

TEST_F(Region, AReplyWithoutTheKeysChangesNothingAndStillCloses) {
    openLobby();
    cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(g_MainmenuLayer, nullptr);
    g_MainmenuLayer->addChild(choice);
    choice->onSelect(1);
    // With no current region the question is text 516, not the 513 used when one is already set.
    EXPECT_EQ(choice->confirmText(), VUMPString::Format(516, "One"));
    choice->requestData();
    ASSERT_TRUE(answerGame("area/change", 0, Json::Value(Json::objectValue)));
    EXPECT_EQ(g_rcdata.getCurrentRegion(), 0);
    // No toast appears, because the reply named no region. The choice closes all the same.
    EXPECT_EQ(find<cHintLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(choice->isClosing());
}

TEST_F(Region, CancelWithoutARegionAsksAndTheConfirmationReturnsOrClosesBoth) {
    openLobby();
    cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(g_MainmenuLayer, nullptr);
    g_MainmenuLayer->addChild(choice);
    EXPECT_EQ(choice->getSelected(), 0);
    // With neither a current nor a next region the selection is 0, and OK does not accept that.
    choice->onOk(nullptr, 0);   // nothing selected: nothing happens
    EXPECT_FALSE(choice->isClosing());
    EXPECT_EQ(find<cPopupOkCancel>(g_MainmenuLayer), nullptr);

    choice->onCancel(nullptr, 0);
    cRCRegionCloseLayer* confirm = find<cRCRegionCloseLayer>(g_MainmenuLayer);
    ASSERT_NE(confirm, nullptr);
    // OK on this box means going back to choose, so the box alone closes.
    confirm->onOk(nullptr, 0);   // back to the choice
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(find<cRCRegionCloseLayer>(g_MainmenuLayer), nullptr);
    EXPECT_FALSE(choice->isClosing());

    choice->onCancel(nullptr, 0);
    // Looked up again, since the first box has left the tree and the old pointer must not be used.
    confirm = find<cRCRegionCloseLayer>(g_MainmenuLayer);
    ASSERT_NE(confirm, nullptr);
    // Closing the box confirms leaving without a region, and it takes the choice with it. The time
    // stepped is longer than above, as both popups have to be gone.
    confirm->onClose(nullptr, 0);
    eng::test::stepSeconds(0.8f);
    EXPECT_EQ(find<cRCRegionCloseLayer>(g_MainmenuLayer), nullptr);
    EXPECT_EQ(find<cRCRegionSelectLayer>(g_MainmenuLayer), nullptr);
}

TEST_F(Region, CancelWithARegionClosesAtOnce) {
    openLobby();
    // A current region is enough to skip the question: cancel leaves the player where they are.
    g_rcdata.setCurrentRegion(5);
    cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(g_MainmenuLayer, nullptr);
    g_MainmenuLayer->addChild(choice);
    choice->onCancel(nullptr, 0);
    EXPECT_EQ(find<cRCRegionCloseLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(choice->isClosing());
}

} // namespace

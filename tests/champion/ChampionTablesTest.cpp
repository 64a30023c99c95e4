// The tournament's two tables: the award list of the tournament that ended (friends and me
// only, best score first, my row's background, medal badges, bounce, emptied on close) and the
// hall of fame (the medal ordering with its name and id ties, ranks, the focus on my row).
#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cChampionHallofFameLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Puts a player, u-me, and 25 app friends, u-0 to u-24, into a running lobby and drives two
// tournament tables against them. Award rows go in through setData, which replaces a static list;
// show then builds a popup from that list, the test adds it to the lobby layer, and closing it
// empties the list. The hall of fame takes a server reply directly in show and keeps its rows
// afterwards. Both drop ids that are neither a friend nor u-me, here x-1 and x-2. Cells are read
// by row, then by tag, through cellNode and tagged.
class ChampionTables : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u-me";
        me.nickname = "Me";
        std::string friends = R"({"friends_info": [], "app_friends_info": [)";
        for (int i = 0; i < 25; ++i) {
            // The comma goes before each entry but the first, since JSON allows none after the
            // last one.
            if (i) friends += ",";
            friends += R"({"user_id": "u-)" + std::to_string(i) + R"(", "nickname": "F)" + std::to_string(i) +
                       R"(", "profile_image_url": ""})";
        }
        g_Kakao.parserFriends(friends + "]}");
        // The list is static and outlives a test, so it is emptied before the lobby starts and
        // again in TearDown.
        cChampionAwardLayer::clearAwardList();
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        dropOpenRequests();
    }
    void TearDown() override {
        cChampionAwardLayer::clearAwardList();
        LobbyTest::TearDown();
    }
    static Json::Value awardRow(const std::string& id, int score, int percentage) {
        Json::Value e(Json::objectValue);
        e["userid"] = id;
        e["score"] = score;
        e["percentage"] = percentage;
        e["character"] = 3;
        return e;
    }
    // Null for a missing table, for a row that has no cell at the moment and for a cell without
    // the content node, so callers assert on one result.
    static eng::Node* cellNode(eng::TableView* table, unsigned row) {
        eng::TableViewCell* cell = table ? table->cellAtIndex(row) : nullptr;
        return cell ? cell->getChildByTag(cChampionTableLayer::kCellNodeTag) : nullptr;
    }
    // Searches all levels below the node, and gives null as well when the tag is there but on a
    // node of another type.
    template <class T>
    static T* tagged(eng::Node* node, int tag) {
        return node ? dynamic_cast<T*>(node->findDescendantByTag(tag)) : nullptr;
    }
};

TEST_F(ChampionTables, TheAwardListTakesFriendsAndMeBestScoreFirstAndEmptiesOnClose) {
    Json::Value strangers(Json::objectValue);
    strangers["ranking"].append(awardRow("x-1", 5000, 1));
    cChampionAwardLayer::setData(strangers);
    // True means that there is nothing to show: the only row came from a stranger, so the list is
    // empty and show gives null. With the three rows kept below it turns false.
    EXPECT_TRUE(cChampionAwardLayer::isAwardList());
    EXPECT_EQ(cChampionAwardLayer::show(g_MainmenuLayer), nullptr);

    Json::Value first(Json::objectValue);
    first["ranking"].append(awardRow("u-9", 10, 1));
    cChampionAwardLayer::setData(first);
    Json::Value tour(Json::objectValue);   // a later reply replaces the list
    tour["ranking"].append(awardRow("u-1", 900, 51));
    tour["ranking"].append(awardRow("x-2", 3000, 1));
    tour["ranking"].append(awardRow("u-me", 1200, 5));
    tour["ranking"].append(awardRow("u-2", 1200, 0));
    cChampionAwardLayer::setData(tour);
    // Four rows went in and three remain: x-2 is dropped despite the best score, and u-9 went with
    // the earlier reply.
    ASSERT_EQ(cChampionAwardLayer::getAwardList().size(), 3u);
    EXPECT_FALSE(cChampionAwardLayer::isAwardList());

    cChampionAwardLayer* popup = cChampionAwardLayer::show(g_MainmenuLayer);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    const auto& rows = cChampionAwardLayer::getAwardList();
    // u-me and u-2 tie at 1200 and their order is left open, so the loop below looks up the owner
    // of each row instead of expecting a fixed one.
    EXPECT_EQ(rows[0].score, 1200);
    EXPECT_EQ(rows[1].score, 1200);
    EXPECT_EQ(rows[2].userId, "u-1");
    eng::TableView* table = popup->getTable();
    ASSERT_NE(table, nullptr);
    // Three rows do not bounce, six do (SixAwardRowsBounce); a change of the limit has to stay
    // between these two counts or change the tests.
    EXPECT_FALSE(table->isBounceable());
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(table->isVisible());
    for (unsigned i = 0; i < 3; ++i) {
        eng::Node* node = cellNode(table, i);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(tagged<eng::LabelBMFont>(node, 2003)->getString(), std::to_string(i + 1));
        EXPECT_EQ(tagged<eng::LabelBMFont>(node, 2006)->getString(), i < 2 ? "1,200" : "900");
        const bool mine = rows[i].userId == "u-me";
        EXPECT_EQ(tagged<eng::Scale9Sprite>(node, 2005)->getSpriteFrameName(),
                  mine ? "lb_ranking_list02.png" : "lb_ranking_list01.png");
        eng::Sprite* badge = tagged<eng::Sprite>(node, 2009);
        // The limit is inclusive: 5 and 0 show a badge, 51 hides it.
        EXPECT_EQ(badge->isVisible(), rows[i].percentage <= 50) << i;
    }
    struct Case {
        int percentage;
        const char* frame;
    } badges[] = {{0, "lb_tmedal_6.png"}, {1, "lb_tmedal_6.png"}, {5, "lb_tmedal_7.png"},
                  {30, "lb_tmedal_9.png"}, {50, "lb_tmedal_10.png"}, {51, nullptr}};
    // 0 counts as 1, 50 is the last percentage with a badge and 51 has none. A null frame on
    // either side is compared as an empty string.
    for (const Case& c : badges) {
        const char* f = cChampionAwardLayer::badgeFrame(c.percentage);
        EXPECT_STREQ(f ? f : "", c.frame ? c.frame : "") << c.percentage;
    }

    popup->onOk(nullptr, 0);
    // Closing takes time: the table disappears and touch is blocked at once, while the emptied
    // list and the restored touch are checked half a second later.
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(cChampionAwardLayer::isAwardList());   // shown once
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(ChampionTables, SixAwardRowsBounce) {
    Json::Value tour(Json::objectValue);
    // The ids u-0 to u-5 are all app friends from SetUp, so no row is filtered out and the count
    // really is six.
    for (int i = 0; i < 6; ++i) tour["ranking"].append(awardRow("u-" + std::to_string(i), 100 * i, 10));
    cChampionAwardLayer::setData(tour);
    cChampionAwardLayer* popup = cChampionAwardLayer::show(g_MainmenuLayer);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    EXPECT_TRUE(popup->getTable()->isBounceable());
    // Removed without onOk, so no closing sequence runs; the list must be emptied and touch must
    // be on all the same.
    popup->removeFromParent();
    EXPECT_TRUE(cChampionAwardLayer::isAwardList());
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(ChampionTables, TheHallOfFameOrdersByTheHighestKindThenNamesThenIds) {
    using Row = cChampionHallofFameLayer::sHallofFame;
    // Fills the medals from the front, kind 1 first; kinds left out keep the value a new Row has.
    auto row = [](const char* id, const char* name, std::initializer_list<int> medals) {
        Row r;
        r.userId = id;
        r.name = name;
        int k = 0;
        for (int m : medals) r.medals[k++] = m;
        return r;
    };
    // The first kind that differs decides, and later kinds cannot make up for it: one medal of
    // kind 1 beats nine of each other kind.
    EXPECT_TRUE(cChampionHallofFameLayer::before(row("a", "a", {1, 0, 0, 0, 0}), row("b", "b", {0, 9, 9, 9, 9})));
    EXPECT_TRUE(cChampionHallofFameLayer::before(row("a", "a", {0, 2, 0, 0, 0}), row("b", "b", {0, 1, 5, 0, 0})));
    // Without medals the name comes before the id: "Ay" precedes "bx" although its id z is the
    // later one.
    EXPECT_TRUE(cChampionHallofFameLayer::before(row("z", "Ay", {}), row("a", "bx", {})));
    EXPECT_FALSE(cChampionHallofFameLayer::before(row("z", "bx", {}), row("a", "Ay", {})));
    EXPECT_TRUE(cChampionHallofFameLayer::before(row("a", "Same", {}), row("b", "same", {})));
    cChampionHallofFameLayer::setHallofFameList({row("b", "same", {}), row("a", "Same", {}), row("c", "c", {0, 0, 0, 0, 1})});
    const auto& list = cChampionHallofFameLayer::getHallofFameList();
    ASSERT_EQ(list.size(), 3u);
    // Given as b, a, c and sorted to c, a, b: the single medal of the last kind lifts c to the
    // top, and ranks count from 1 in the sorted order.
    EXPECT_EQ(list[0].userId, "c");
    EXPECT_EQ(list[1].userId, "a");
    EXPECT_EQ(list[2].rank, 3);
    EXPECT_EQ(list[1].rank, 2);
}

TEST_F(ChampionTables, TheHallOfFameFocusesMyRowInALongList) {
    using H = cChampionHallofFameLayer;
    // The lowest offset is 500 - rows * 68, so 8 rows give -44 and 20 give -860, which shows the
    // top; 0 shows the end. Row 10 of 20 has 9 rows below it, and 250 - (9 * 68 + 34) = -396 puts
    // its middle at half of 500. Rows near an end stop at the limits, and -1, not listed, shows
    // the top.
    EXPECT_EQ(H::focusOffset(0, 8), -44);
    EXPECT_EQ(H::focusOffset(7, 8), 0);
    EXPECT_EQ(H::focusOffset(0, 20), -860);
    EXPECT_EQ(H::focusOffset(10, 20), -396);
    EXPECT_EQ(H::focusOffset(19, 20), 0);
    EXPECT_EQ(H::focusOffset(-1, 20), -860);

    struct Case {
        int rows;
        int mine;   // my medals of kind 1 put me at this position (-1: not listed)
        float offset;
    } cases[] = {{7, 3, 500 - 7 * 68}, {20, 10, -396}, {20, -1, -860}};
    for (const Case& c : cases) {
        Json::Value reply(Json::objectValue);
        for (int i = 0; i < c.rows; ++i) {
            Json::Value e(Json::objectValue);
            e["userid"] = i == c.mine ? "u-me" : "u-" + std::to_string(i);
            // Falling counts keep the rows in the order they are made, so u-me lands exactly at
            // position c.mine.
            e["m1"] = 100 - i;
            reply["ranking"].append(e);
        }
        // With 1000 medals the stranger would take the first place and move my row down by one if
        // it were not filtered out.
        Json::Value stranger(Json::objectValue);
        stranger["userid"] = "x-1";
        stranger["m1"] = 1000;
        reply["ranking"].append(stranger);
        H* popup = H::show(g_MainmenuLayer, reply);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(H::getHallofFameList().size(), static_cast<size_t>(c.rows));
        g_MainmenuLayer->addChild(popup);
        ASSERT_NE(popup->getTable(), nullptr);
        // Seven rows need only 476 of the 500, so their offset is positive, 24, and no focus on my
        // row applies.
        EXPECT_FLOAT_EQ(popup->getTable()->getContentOffset().y, c.offset) << c.rows << " " << c.mine;
        eng::test::stepSeconds(0.5f);
        if (c.mine >= 0 && c.rows < 8) {
            eng::Node* node = cellNode(popup->getTable(), static_cast<unsigned>(c.mine));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(tagged<eng::LabelTTF>(node, 2001)->getString(), "Me");
            // My row is at position 3, so the cell must show 100 - 3 = 97.
            EXPECT_EQ(tagged<eng::LabelTTF>(node, 2006)->getString(), std::to_string(100 - c.mine));
            EXPECT_EQ(tagged<eng::Scale9Sprite>(node, 2005)->getSpriteFrameName(), "lb_ranking_list02.png");
        }
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(g_MainmenuLayer->getChildByTag(cPopupLayer::kTagPopup), nullptr);
        EXPECT_FALSE(H::isEmptyHallofFameList());   // kept until the next reply
    }
    // The twenty rows of the last case are still stored here, yet a reply without "ranking" must
    // not bring them up again.
    Json::Value none(Json::objectValue);
    EXPECT_EQ(H::show(g_MainmenuLayer, none), nullptr);
}

} // namespace

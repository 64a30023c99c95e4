// The all-player ranking: the page reply's naming and masking, last week and the pending
// rewards, my rank against the stored values (the rank-up flag) and the reward changes that
// decide the rank-up effect, the counter of the effect, the popups' requests and replies, and
// a page change while the pictures of the page before are still loading.
#include "Classes/core/VUMPString.h"
#include "Classes/every-ranking/cERAgreeLayer.h"
#include "Classes/every-ranking/cERCongratulationLayer.h"
#include "Classes/every-ranking/cERGetMissionLayer.h"
#include "Classes/every-ranking/cERRankLayer.h"
#include "Classes/every-ranking/cERRankupEffect.h"
#include "Classes/every-ranking/cERRankupLayer.h"
#include "Classes/every-ranking/cERRewardInfoLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/TestPng.h"

#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The expected numbers of the reward tests come from these tables. Rank 7 is on purpose in two
// places, inside the band 2 to 10 and as an event row, so the tests can tell which one wins. The
// third rank band has neither colour nor medal, which exercises the value used for a missing
// medal.
const char* const kRewards = R"({
  "Reward-Rank": [{"title": "One", "text": "first", "start": 1, "end": 1, "color": "red", "medal": "P"},
                  {"title": "Ten", "text": "top ten", "start": 2, "end": 10, "color": "blue", "medal": "G"},
                  {"title": "Hundred", "text": "top hundred", "start": 11, "end": 100}],
  "Reward-Percent": [{"title": "P1", "text": "1%", "percent": 1.0, "medal": "S"},
                     {"title": "P10", "text": "10%", "percent": 10.0, "medal": "B"}],
  "Reward-Playcount": [{"title": "C100", "count": 100}, {"title": "C10", "count": 10}],
  "Reward-Event": [{"title": "Seven", "text": "lucky", "rank": 7, "medal": "G"}]
})";

// Each test starts with the reward tables loaded, me with a score of 5000, two friends (Ann and
// Bob), a public profile and no stored standing. Replies are handed straight to g_everyrank, or go
// through a popup's request that the test answers.
class EveryRank : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // g_everyrank is a global that outlives a test, so it is replaced before the tables are
        // loaded. The other way round, the assignment would wipe them.
        g_everyrank = cEveryRanking();
        ASSERT_TRUE(g_everyrank.loadRewards(kRewards, std::strlen(kRewards)));
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u-me";
        me.nickname = "Me";
        me.score = 5000;
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
            {"user_id": "u-a", "nickname": "Ann", "profile_image_url": "http://127.0.0.1:9/p/u-a.png"},
            {"user_id": "u-b", "nickname": "Bob", "profile_image_url": "http://127.0.0.1:9/p/u-b.png"}]})");
        g_Setting.setPublicProfile(true);
        // Rank 0 with -1 percent stands for "nothing stored yet". A reply compared with this pair
        // must not raise the rank-up flag.
        g_Setting.setEveryRankData(0, -1.0f);
    }
    void TearDown() override {
        g_everyrank = cEveryRanking();
        LobbyTest::TearDown();
    }
    // The picture's file name is built from the id, so the row of "x" asks for "x.png". The tests
    // count and answer picture requests by that name.
    static Json::Value row(const std::string& id, const std::string& name, int rank, unsigned score = 1000) {
        Json::Value e(Json::objectValue);
        e["userid"] = id;
        e["katalk_name"] = name;
        e["katalk_picture"] = "http://127.0.0.1:9/p/" + id + ".png";
        e["rank"] = rank;
        e["score"] = score;
        e["percentage"] = 12.5;
        return e;
    }
    // Builds a page reply without "myRank", last week or pending rewards; a test adds those keys
    // when it needs them. With the defaults it is page 1 with nothing after it, and page({})
    // carries an empty list.
    static Json::Value page(std::initializer_list<Json::Value> rows, int number = 1, bool next = false) {
        Json::Value d(Json::objectValue);
        d["currentPage"] = number;
        d["hasNextPage"] = next;
        d["everyRankScoreList"] = Json::Value(Json::arrayValue);
        for (const Json::Value& r : rows) d["everyRankScoreList"].append(r);
        return d;
    }
    // The opposite of page(): my standing without a list of rows.
    static Json::Value myRank(int rank, double percentage) {
        Json::Value d(Json::objectValue);
        d["myRank"]["rank"] = rank;
        d["myRank"]["percentage"] = percentage;
        return d;
    }
    void openLobby() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        // Clears what the lobby asked for while opening, so that the test goes on with its own
        // requests.
        dropOpenRequests();
    }
    // The texts of the visible labels under the node.
    static std::vector<std::string> texts(const eng::Node* node) {
        std::vector<std::string> out;
        // A hidden node ends the walk for its whole subtree, so a visible label under a hidden
        // parent is not reported. Null gives an empty list.
        if (!node || !node->isVisible()) return out;
        if (auto* label = dynamic_cast<const eng::LabelProtocol*>(node)) out.push_back(label->getString());
        for (eng::Node* child : node->getChildren())
            for (std::string& t : texts(child)) out.push_back(std::move(t));
        return out;
    }
    // Looks at direct children and not deeper, and returns the first match, or null when there is
    // none or the parent is null. That is enough to tell whether a popup is attached to the lobby
    // layer.
    template <class T>
    static T* find(eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* child : parent->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
};

// --- the data ---

TEST_F(EveryRank, APageNamesMeAndFriendsMasksStrangersAndNumbersTheNameless) {
    g_Account.getCurrentPetId();
    Json::Value p = page({row("u-me", "server me", 3), row("u-a", "server a", 4), row("x", "Alice", 5), row("y", "", 6)});
    // The zeros test two different replacements: in my row the values of the local user and
    // account win over the server's, while a stranger's zero character and pet become 9 and 1.
    p["everyRankScoreList"][0]["character"] = 0;
    p["everyRankScoreList"][2]["character"] = 0;
    p["everyRankScoreList"][2]["pet"] = 0;
    g_everyrank.onEveryRank(p);
    const auto& users = g_everyrank.getUsers();
    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[0].name, "Me");
    EXPECT_EQ(users[0].character, static_cast<int>(g_Kakao.getLocalUser().character));
    EXPECT_EQ(users[0].pet, g_Account.getCurrentPetId());
    EXPECT_EQ(users[1].name, "Ann");
    // The mask is the first letter and seven stars whatever the length of the name: "Alice" has
    // five letters and gives eight characters, and "Zed" further down gives eight as well.
    EXPECT_EQ(users[2].name, "A*******");
    EXPECT_EQ((users[2].character), 9);
    EXPECT_EQ((users[2].pet), 1);
    // A row without a name is labelled with its rank, here 6, through string 511. It also loses
    // its picture, although the reply carried a picture address.
    EXPECT_EQ(users[3].name, VUMPString::Format(511, 6));
    EXPECT_TRUE(users[3].pictureFile.empty());

    // A private profile hides every stranger's name, never mine or a friend's.
    g_Setting.setPublicProfile(false);
    // The setting is applied while a reply is read, so the same page is sent through again. Alice
    // now gets the label of a nameless player with her rank 5, and her picture address is dropped.
    g_everyrank.onEveryRank(p);
    EXPECT_EQ(g_everyrank.getUsers()[0].name, "Me");
    EXPECT_EQ(g_everyrank.getUsers()[1].name, "Ann");
    EXPECT_EQ(g_everyrank.getUsers()[2].name, VUMPString::Format(511, 5));
    EXPECT_TRUE(g_everyrank.getUsers()[2].pictureUrl.empty());
}

TEST_F(EveryRank, PendingRewardsKeepTheFirstValueAndLastWeekFollowsEachReply) {
    Json::Value first = page({});
    first["reward_rank"]["rank"] = 3;
    first["beforeYearweek"] = page({row("u-me", "", 9)});
    first["my-before-yearweek-score"]["score"] = 700;
    first["my-before-yearweek-score"]["rank"] = 9;
    g_everyrank.onEveryRank(first);
    // The copy keeps the last week keys. Without them the second reply would clear last week, as
    // the end of this test shows.
    Json::Value second = first;
    second["reward_rank"]["rank"] = 8;
    second["reward_event"]["rank"] = 7;
    g_everyrank.onEveryRank(second);
    const auto& rewards = g_everyrank.getRewardContainer();
    // Two entries: the rank reward under key 0, still with rank 3 although the second reply said
    // 8, and the event reward that came with the second reply.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards.at(0)["rank"].asInt(), 3);
    ASSERT_NE(g_everyrank.getLastRank(), nullptr);
    EXPECT_EQ(g_everyrank.getLastweekScore(), 700u);
    EXPECT_EQ(g_everyrank.getLastweekRank(), 9);
    // A reply without last week empties both.
    g_everyrank.onEveryRank(page({}));
    EXPECT_EQ(g_everyrank.getLastRank(), nullptr);
    EXPECT_EQ(g_everyrank.getLastweekScore(), 0u);
}

TEST_F(EveryRank, MyRankRaisesTheFlagOnlyAgainstStoredValuesAndStoresTheNewOnes) {
    // A smaller rank or percentage is better. The cases are: nothing stored, a better rank with
    // the same percentage (120 to 80), the same rank with a better percentage (5.2 to 5.0), and
    // both worse.
    struct Case {
        int storedRank;
        float storedPercent;
        int rank;
        double percent;
        bool rankup;
    } cases[] = {{0, -1.0f, 50, 5.0, false}, {120, 9.0f, 80, 9.0, true}, {80, 5.2f, 80, 5.0, true},
                 {80, 3.0f, 90, 3.5, false}};
    for (const Case& c : cases) {
        g_everyrank = cEveryRanking();
        // The stored values must be in place before the reply, because the reply compares with
        // them and then overwrites them. The checks below read the setting back to see the second
        // half.
        g_Setting.setEveryRankData(c.storedRank, c.storedPercent);
        g_everyrank.onEveryRank(myRank(c.rank, c.percent));
        EXPECT_EQ(g_everyrank.getRankupPopup(), c.rankup) << c.storedRank << " -> " << c.rank;
        int rank = 0;
        float percent = 0;
        g_Setting.getEveryRankData(&rank, &percent);
        EXPECT_EQ(rank, c.rank);
        EXPECT_FLOAT_EQ(percent, static_cast<float>(c.percent));
    }
    // The first reply on a fresh device keeps "before" unknown; a reply without "myRank" changes nothing.
    g_everyrank = cEveryRanking();
    // The last case left 90 and 3.5 in the setting, so the pair for "nothing stored" has to be put
    // back.
    g_Setting.setEveryRankData(0, -1.0f);
    g_everyrank.onEveryRank(myRank(40, 2.0));
    EXPECT_EQ(g_everyrank.getBeforeRank(), 0);
    EXPECT_FLOAT_EQ(g_everyrank.getBeforePercent(), -1.0f);
    // Raised by hand, so that a reply that wrongly cleared the flag would be noticed.
    g_everyrank.setRankupPopup(true);
    g_everyrank.onEveryRank(page({}));
    EXPECT_TRUE(g_everyrank.getRankupPopup());
    EXPECT_EQ(g_everyrank.getCurrentRank(), 40);
}

TEST_F(EveryRank, RewardLookupsAndTheRankUpDecisions) {
    EXPECT_EQ(g_everyrank.getRewardFromRank(5)->title, "Ten");
    EXPECT_EQ(g_everyrank.getRewardFromPercent(0.5f)->title, "P1");
    // The widest percentage band ends at 10, so 50 has no reward and the lookup gives null.
    // Callers must check for it.
    EXPECT_EQ(g_everyrank.getRewardFromPercent(50.0f), nullptr);
    EXPECT_EQ(g_everyrank.getRewardFromPlaycount(120)->title, "C100");
    // A play count earns the highest row it has reached: 120 reaches 100, while 50 has passed 10
    // but not 100.
    EXPECT_EQ(g_everyrank.getRewardFromPlaycount(50)->title, "C10");
    EXPECT_EQ(g_everyrank.getRewardFromRank(5)->medal, 1);
    // Rank 50 lies in the band that names no medal, and a missing medal reads as 4. "G" in the
    // band before reads as 1.
    EXPECT_EQ(g_everyrank.getRewardFromRank(50)->medal, 4);
    EXPECT_EQ(g_everyrank.getRewardFromRank(1)->color, 1);

    // In these rows the effect follows the percentage: it is expected where that improves by 0.1
    // points or more, whatever the rank does. The steps of exactly 0.1 are the delicate ones: in
    // floats 50.0 - 49.9 is about 0.099998, so a bare comparison with 0.1 would refuse a row that
    // has to pass.
    struct Case {
        int before, now;
        float beforePct, nowPct;
        bool rank, percent, effect;
    } cases[] = {
        {50, 8, 20.0f, 20.0f, true, false, false},    // into the top ten
        {8, 7, 20.0f, 20.0f, true, false, false},     // the event rank is a row of its own
        {9, 8, 0.5f, 0.4f, false, false, true},       // same band, 0.1 points better
        {60, 60, 50.0f, 49.9f, false, false, true},   // the fourth pair
        {60, 60, 12.0f, 8.0f, false, true, true},     // into the 10 % band
        {60, 60, 12.0f, 11.95f, false, false, false}, // less than 0.1 points
        {60, 200, 12.0f, 12.0f, false, false, false}, // a fall is no change to show
    };
    for (const Case& c : cases) {
        // A fresh object drops the standing of the case before, but also the reward tables, so
        // they are loaded again for every case.
        g_everyrank = cEveryRanking();
        ASSERT_TRUE(g_everyrank.loadRewards(kRewards, std::strlen(kRewards)));
        g_Setting.setEveryRankData(c.before, c.beforePct);
        g_everyrank.onEveryRank(myRank(c.now, c.nowPct));
        EXPECT_EQ(g_everyrank.isRankRewardChange(), c.rank) << c.before << " -> " << c.now;
        EXPECT_EQ(g_everyrank.isPercentRewardChange(), c.percent) << c.beforePct << " -> " << c.nowPct;
        EXPECT_EQ(g_everyrank.checkRankupEffect(), c.effect) << c.beforePct << " -> " << c.nowPct;
    }
    // Without tables nothing changes.
    g_everyrank.loadRewards("not json", 8);
    EXPECT_FALSE(g_everyrank.isRankRewardChange());
    EXPECT_EQ(g_everyrank.getRewardFromRank(1), nullptr);
    EXPECT_EQ(cEveryRanking::getRankText(0, true), "0");
    EXPECT_EQ(cEveryRanking::getRankText(1234, false), VUMPString::Format(554, "1,234"));
    EXPECT_EQ(g_everyrank.getMedalCount(4), 0u);
}

TEST_F(EveryRank, AFriendPageAddsTheFriendsAndMeTheServerLeftOut) {
    // The reply has no rows at all, so the three users are me, Ann and Bob, filled in locally with
    // rank 0 and 100 percent.
    g_everyrank.onEveryFriendRank(page({}));
    const auto& users = g_everyrank.getUsers();
    ASSERT_EQ(users.size(), 3u);
    for (const auto& u : users) {
        EXPECT_EQ(u.rank, 0);
        EXPECT_FLOAT_EQ(u.percentage, 100.0f);
    }
    EXPECT_EQ(users[0].userId, "u-me");   // 5000 beats the friends' 0
    g_everyrank.onEveryRank(page({row("x", "X", 1)}));
    // The page holds a stranger and not me, and the check empties it. A ranking popup opened on
    // such a page ends up without rows too.
    g_everyrank.checkForcedTopRank();
    EXPECT_TRUE(g_everyrank.isContainerEmpty());
}

// --- the popups ---

TEST_F(EveryRank, TheRankingPopupFocusesMePagesAtTheEndsAndTakesFriendsOnce) {
    openLobby();
    Json::Value p = page({row("x", "", 1), row("y", "", 2), row("u-me", "", 3)}, 1, true);
    cERRankLayer* popup = cERRankLayer::show(g_MainmenuLayer, p, 13);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    // Opening reads the scene and the next frame builds the rows. That build uses up the wish to
    // scroll to my row, which is why isFocusMe() is false below.
    eng::test::stepFrames(2);
    ASSERT_EQ(popup->getRows().size(), 3u);
    EXPECT_EQ(popup->getRows()[0].name, VUMPString::Format(511, 1));
    EXPECT_EQ(popup->getRows()[1].name, VUMPString::Format(511, 2));
    EXPECT_FALSE(popup->isFocusMe());

    popup->scrollMinInset(nullptr);   // page 1: nothing before it
    EXPECT_EQ(sentCount("every/game/paging"), 0);
    popup->scrollMaxInset(nullptr);
    ASSERT_EQ(sentCount("every/game/paging"), 1);
    Json::Value params = paramsOf(lastSent("every/game/paging"));
    EXPECT_EQ(params["page_num"].asString(), "2");
    EXPECT_EQ(params["game"].asString(), "13");
    // my_rank goes out as 0 when turning the page, although the page on show lists me at rank 3.
    EXPECT_EQ(params["my_rank"].asString(), "0");
    ASSERT_TRUE(answerGame("every/game/paging", 0, page({row("z", "Zed", 21)}, 2, false)));
    ASSERT_EQ(popup->getEveryRows().size(), 1u);
    EXPECT_EQ(popup->getEveryRows()[0].name, "Z*******");
    popup->scrollMaxInset(nullptr);   // no next page
    EXPECT_EQ(sentCount("every/game/paging"), 1);

    // A failure keeps the page and shows the toast.
    popup->onTopRank(nullptr, 0);
    // Code 7 stands for a failed reply. The request for the top must not move the page number
    // before it has succeeded, so it stays at 2.
    ASSERT_TRUE(answerGame("every/game/paging", 7));
    EXPECT_EQ(popup->getCurrentPage(), 2);
    EXPECT_NE(find<cHintLayer>(g_MainmenuLayer), nullptr);

    // Friends: one request, then the account's copy.
    popup->onSelectFriend(nullptr);
    ASSERT_EQ(sentCount("weeklygame"), 1);
    Json::Value friends(Json::objectValue);
    // The rows carry no names and arrive out of order, so the names must come from the friend list
    // and the order from the scores: 30, then the two tens.
    for (auto [id, score] : {std::pair<const char*, int>{"u-a", 10}, {"u-me", 30}, {"u-b", 10}}) {
        Json::Value e(Json::objectValue);
        e["userid"] = id;
        e["score"] = score;
        friends["ranking"].append(e);
    }
    ASSERT_TRUE(answerGame("weeklygame", 0, friends));
    ASSERT_EQ(popup->getFriendRows().size(), 3u);
    EXPECT_EQ(popup->getFriendRows()[0].name, "Me");
    EXPECT_EQ(popup->getFriendRows()[1].name, "Ann");   // equal scores by name
    // Bob has the same score as Ann but is ranked 3, by his position in the list, and does not
    // share her place.
    EXPECT_EQ(popup->getFriendRows()[2].rank, 3);
    EXPECT_EQ(popup->getTab(), 1);
    cERRankLayer* second = cERRankLayer::show(g_MainmenuLayer, p, 13);
    g_MainmenuLayer->addChild(second);
    second->onSelectFriend(nullptr);
    EXPECT_EQ(sentCount("weeklygame"), 1);
    EXPECT_EQ(second->getFriendRows().size(), 3u);
}

// The rows are not built in the frame that reads the popup's scene file: the next frame builds
// them behind the opening, and they show when it has played (or at once, if it has already).
TEST_F(EveryRank, TheRankingPopupsRowsAreBuiltTheFrameAfterItOpensAndShownOnceTheOpeningEnds) {
    openLobby();
    cERRankLayer* popup = cERRankLayer::show(g_MainmenuLayer, page({row("x", "", 1), row("u-me", "", 2)}, 1, true), 13);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    // The rows' data is there as soon as show() returns, while the table that draws them is not.
    // Code that runs in the opening frame has to allow for a null table.
    EXPECT_EQ(popup->getTable(), nullptr);
    EXPECT_EQ(popup->getRows().size(), 2u);
    eng::test::stepFrames(1);
    ASSERT_NE(popup->getTable(), nullptr);
    EXPECT_FALSE(popup->getTable()->isVisible());
    EXPECT_FALSE(popup->isFocusMe());   // the first build scrolled to the player's row
    // The end of the opening is reported by hand here, so the test does not depend on how long the
    // animation lasts.
    popup->completedAnimationSequenceNamed("Default Timeline");
    EXPECT_TRUE(popup->getTable()->isVisible());

    // An opening that ends before the next frame builds and shows the rows then.
    cERRankLayer* quick = cERRankLayer::show(g_MainmenuLayer, page({row("y", "", 1), row("u-me", "", 2)}, 1, false), 13);
    g_MainmenuLayer->addChild(quick);
    // No frame has been stepped since show(), so this call must build the table itself before
    // showing it.
    quick->completedAnimationSequenceNamed("Default Timeline");
    ASSERT_NE(quick->getTable(), nullptr);
    EXPECT_TRUE(quick->getTable()->isVisible());
}

TEST_F(EveryRank, LastWeeksRankingWithoutMyScoreShowsItsNoteAndAPageWithoutMeIsEmpty) {
    openLobby();
    // Game number 0 opens last week's ranking. My row is on the page, but the reply has no
    // "my-before-yearweek-score", and that alone leaves the list empty and brings up the note.
    cERRankLayer* last = cERRankLayer::show(g_MainmenuLayer, page({row("u-me", "", 3)}), 0);
    ASSERT_NE(last, nullptr);
    g_MainmenuLayer->addChild(last);
    eng::test::stepFrames(1);
    EXPECT_TRUE(last->getRows().empty());
    ASSERT_NE(last->getNoScore(), nullptr);
    EXPECT_TRUE(last->getNoScore()->isVisible());
    EXPECT_EQ(last->getNoScoreText()->getString(), VUMPString::Get(596));
    // With no rows, the frame that would build the table leaves it null.
    EXPECT_EQ(last->getTable(), nullptr);

    cERRankLayer* game = cERRankLayer::show(g_MainmenuLayer, page({row("x", "X", 1)}), 13);
    g_MainmenuLayer->addChild(game);
    eng::test::stepFrames(1);
    // Here the rows are dropped for a different reason, because the page does not contain me, and
    // the note names the game.
    EXPECT_TRUE(game->getRows().empty());
    EXPECT_EQ(game->getNoScoreText()->getString(), VUMPString::Format(597, cMainmenuLayer::getGameName(13)));
}

TEST_F(EveryRank, APictureArrivingAfterThePageChangedGoesToItsFileNotToARowIndex) {
    openLobby();
    // The stranger needs a name in this test: a nameless row has no picture file and would ask for
    // nothing.
    cERRankLayer* popup = cERRankLayer::show(g_MainmenuLayer, page({row("x", "Xa", 1), row("u-me", "", 2)}, 1, true), 13);
    g_MainmenuLayer->addChild(popup);
    eng::test::stepFrames(2);
    ASSERT_EQ(sentCount("x.png"), 1);
    // The picture of "x" is still unanswered when the page turns, so two pages' requests are under
    // way at once.
    popup->scrollMaxInset(nullptr);
    ASSERT_TRUE(answerGame("every/game/paging", 0, page({row("w", "Wu", 21), row("x", "Xa", 22)}, 2)));
    // The old row 0 ("x") is row 1 now; the late picture is stored under x's file whatever the row.
    ASSERT_TRUE(answer("x.png", true, eng::test::pngOf(8, 8)));
    EXPECT_TRUE(cProfileImageStore::has("x.png"));
    EXPECT_FALSE(cProfileImageStore::has("w.png"));
    // Each file is asked for once while the popup lives.
    popup->downloadImage(1);
    EXPECT_EQ(sentCount("x.png"), 1);
    EXPECT_EQ(sentCount("w.png"), 1);
}

TEST_F(EveryRank, TheAgreementSendsTheAnswerAndARewardClosesItAtOnce) {
    openLobby();
    cERAgreeLayer* popup = cERAgreeLayer::show(g_MainmenuLayer);
    ASSERT_NE(popup, nullptr);
    g_MainmenuLayer->addChild(popup);
    popup->onDisagree(nullptr, 0);
    EXPECT_EQ(paramsOf(lastSent("every/showInfo"))["on"].asString(), "0");
    // On a failure the popup stays and the setting keeps its old value; a refusal takes effect
    // only once the server has accepted it.
    ASSERT_TRUE(answerGame("every/showInfo", 5));
    EXPECT_EQ(find<cERAgreeLayer>(g_MainmenuLayer), popup);   // still open to answer again
    EXPECT_TRUE(g_Setting.getPublicProfile());
    popup->onAgree(nullptr, 0);
    Json::Value reply(Json::objectValue);
    reply["addCash"] = 50;
    ASSERT_TRUE(answerGame("every/showInfo", 0, reply));   // no "on?": public
    // No frame is stepped between the answer and this check, so the popup has to leave the lobby
    // within the reply itself, before the reward's own popup is looked for.
    EXPECT_EQ(find<cERAgreeLayer>(g_MainmenuLayer), nullptr);
    ASSERT_NE(find<cPopupOk>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(g_Setting.getPublicProfile());
}

TEST_F(EveryRank, TheEffectCountsToTheNewRankAndAsksForAMissionOnlyWithoutOne) {
    openLobby();
    g_Setting.setEveryRankData(1000, 30.0f);
    g_everyrank.onEveryRank(myRank(10, 29.0));
    Json::Value none(Json::objectValue);
    // An empty object leaves the account without a mission, which is the condition for the effect
    // or the reward popup to ask for one.
    g_Account.setEveryRankMission(none);
    cERRankupEffect* effect = cERRankupEffect::show(g_MainmenuLayer);
    ASSERT_NE(effect, nullptr);
    g_MainmenuLayer->addChild(effect);
    EXPECT_EQ(effect->getStep(), 49);
    EXPECT_EQ(effect->getShownRank(), 1000);
    int ticks = 0;
    // From 1000 to 10 there are 990 ranks to count. Twenty steps of 49 cover 980, and the 21st has
    // only 10 left and must stop at the target instead of running past it. The limit of 100 ends
    // the loop should the target be missed.
    while (effect->getShownRank() != 10 && ticks < 100) {
        effect->updateTime(0.1f);
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);
    // The rank reward changed (100 band to 10 band): the reward popup asks for the mission.
    EXPECT_TRUE(g_everyrank.isRankRewardChange());
    effect->completedAnimationSequenceNamed(cERRankupEffect::kTimeline);
    EXPECT_EQ(sentCount("every/mission"), 0);
    EXPECT_EQ(find<cERRankupEffect>(g_MainmenuLayer), nullptr);

    // Same band: the effect asks itself, sends the truncated percentage, and the mission goes
    // to the front of the lobby queue.
    g_Setting.setEveryRankData(50, 30.0f);
    g_everyrank.onEveryRank(myRank(40, 12.7));
    effect = cERRankupEffect::show(g_MainmenuLayer);
    g_MainmenuLayer->addChild(effect);
    effect->completedAnimationSequenceNamed(cERRankupEffect::kTimeline);
    ASSERT_EQ(sentCount("every/mission"), 1);
    Json::Value params = paramsOf(lastSent("every/mission"));
    EXPECT_EQ(params["percentage"].asString(), "12");
    EXPECT_EQ(params["rank"].asString(), "40");
    // The score sent is the local user's, since the ranking reply carried none.
    EXPECT_EQ(params["score"].asString(), "5000");
    Json::Value reply(Json::objectValue);
    reply["mission"]["type"] = "cash";
    reply["mission"]["mission_score"] = 1234567;
    reply["mission"]["amount"] = 3;
    // An hour ahead of the engine's clock, so the end of the mission lies in the future when it is
    // checked.
    reply["mission"]["midnight"] = static_cast<Json::UInt>(eng::Clock::now() + 3600);
    ASSERT_TRUE(answerGame("every/mission", 0, reply));
    EXPECT_TRUE(g_Account.getEveryRankMission().isExist());
    EXPECT_EQ(find<cERRankupEffect>(g_MainmenuLayer), nullptr);
    // The mission popup is not opened inside the reply but taken from the lobby's queue, which
    // needs some frames to get to it.
    eng::test::stepFrames(10);
    cERGetMissionLayer* mission = find<cERGetMissionLayer>(g_MainmenuLayer);
    ASSERT_NE(mission, nullptr);
    const auto shown = texts(mission);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1,234,567"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), VUMPString::Format(575, 3)), shown.end());

    // With a mission running neither popup asks.
    cERRankupLayer* reward = cERRankupLayer::show(g_MainmenuLayer, 40, 0, 1);
    g_MainmenuLayer->addChild(reward);
    reward->completedAnimationSequenceNamed("Default Timeline");
    EXPECT_EQ(sentCount("every/mission"), 1);
}

TEST_F(EveryRank, TheMissionRequestSendsTheStandingHeldToAShare) {
    openLobby();
    Json::Value none(Json::objectValue);
    g_Account.setEveryRankMission(none);
    // The percentage is cut to a whole number, not rounded, and held between 0 and 100: 99.9 goes
    // out as 99, 250 as 100, and -1 as 0.
    struct Case {
        double percentage;
        const char* sent;
    } cases[] = {{-1.0, "0"}, {0.0, "0"}, {0.5, "0"}, {99.9, "99"}, {100.0, "100"}, {250.0, "100"}};
    int sent = 0;
    for (const Case& c : cases) {
        // The request takes the standing from g_everyrank, so the reply has to be read first. No
        // request in this loop is answered, and an open one does not hold back the next.
        g_everyrank.onEveryRank(myRank(40, c.percentage));
        cERGetMissionLayer::requestMission(g_MainmenuLayer, nullptr);
        ASSERT_EQ(sentCount("every/mission"), ++sent) << c.percentage;
        EXPECT_EQ(paramsOf(lastSent("every/mission"))["percentage"].asString(), c.sent) << c.percentage;
    }
    // The standing before any ranking reply is -1: it goes out as 0, not as 2^32 - 1.
    cEveryRanking fresh;
    EXPECT_EQ(cERGetMissionLayer::sentPercentage(fresh.getCurrentPercent()), 0);
}

TEST_F(EveryRank, TheRewardPopupsShowTheRowOfTheirBandAndTheRewardInfoItsTabs) {
    openLobby();
    cERRankupLayer* rank = cERRankupLayer::show(g_MainmenuLayer, 7, 0, 1);
    ASSERT_NE(rank, nullptr);
    auto shown = texts(rank);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Ten"), shown.end());   // the band beats the event
    // 12 percent is beyond the widest band, so no reward row fits. The popup must still open and
    // show the number with one decimal.
    cERRankupLayer* percent = cERRankupLayer::show(g_MainmenuLayer, 0, 12.0f, 0);
    shown = texts(percent);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "12.0"), shown.end());

    Json::Value reward(Json::objectValue);
    reward["medal"] = "G";
    reward["rank"] = 7;
    // Kind 3 looks in the event table, so the same rank 7 that gave "Ten" above gives "Seven"
    // here.
    cERCongratulationLayer* event = cERCongratulationLayer::show(g_MainmenuLayer, reward, 3);
    shown = texts(event);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Seven"), shown.end());

    cERRewardInfoLayer* info = cERRewardInfoLayer::show(g_MainmenuLayer);
    ASSERT_NE(info, nullptr);
    g_MainmenuLayer->addChild(info);
    // The first tab joins two tables, two percentage rows and then three rank rows. The second tab
    // holds the two play counts and the third the single event.
    ASSERT_EQ(info->getShown().size(), 5u);
    EXPECT_EQ(info->getShown()[0].title, "P1");   // the percentages first
    info->setTab(1);
    EXPECT_EQ(info->getShown().size(), 2u);
    g_everyrank.loadRewards("{}", 2);   // the popup keeps its copies
    info->setTab(2);
    EXPECT_EQ(info->getShown().size(), 1u);
}

} // namespace

// The next-goal table of the round-start reply: listing, order and places, the player's own
// earlier score, the goal for a score and whose profile it shows.
#include "GameUIFixture.h"

#include "engine/base/Json.h"

using namespace gameuitest;

namespace {
// Builds a reply holding only the "ranking" array, one row per pair in the order given. A null
// second value leaves "score" out of its row altogether.
Json::Value ranking(const std::vector<std::pair<std::string, Json::Value>>& rows) {
    Json::Value reply(Json::objectValue);
    reply["ranking"] = Json::Value(Json::arrayValue);
    for (const auto& r : rows) {
        Json::Value row;
        row["usn"] = r.first;
        if (!r.second.isNull()) row["score"] = r.second;
        reply["ranking"].append(row);
    }
    return reply;
}
} // namespace

// TEST_F takes the suite's name from this class, which adds nothing to the shared fixture.
class GameScoreRankTest : public GameUITest {};

TEST_F(GameScoreRankTest, EqualScoresKeepTheirOrderAndTheGoalIsTheLowestPlacedReachingOne) {
    // The two rows at 300 must keep the order of the reply, and d with its 0 is not listed, which
    // leaves three entries.
    g_GameScoreRank.setRankData(ranking({{"a", 500}, {"b", 300}, {"c", 300}, {"d", 0}}));
    const auto& list = g_GameScoreRank.getEntries();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].userId, "a");
    EXPECT_EQ(list[1].userId, "b");
    EXPECT_EQ(list[2].userId, "c");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].rank, i + 1);
    EXPECT_EQ(g_GameScoreRank.getBestScore(), 0u);
    // A score equal to an entry's still has that entry as its goal. So 300 gives c, the lower
    // placed of the two at 300, while 301 is past both and moves on to a at 500. Past 500 there is
    // no goal.
    const struct {
        uint32_t score;
        const char* goal;   // nullptr: none
    } cases[] = {{0, "c"}, {300, "c"}, {301, "a"}, {500, "a"}, {501, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const sGameRankData* goal = g_GameScoreRank.getNextGoal(c.score);
        if (!c.goal) {
            EXPECT_EQ(goal, nullptr);
        } else {
            // ASSERT rather than EXPECT, since the next line dereferences the pointer.
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->userId, c.goal);
        }
    }
    g_GameScoreRank.sort();   // a second sort changes nothing
    EXPECT_EQ(list[1].userId, "b");
    EXPECT_EQ(list[2].rank, 3);
}

TEST_F(GameScoreRankTest, TheOwnEntryGivesTheBeforeScoreAndTheOwnProfile) {
    g_Kakao.getLocalUser().userId = "me";
    g_Kakao.getLocalUser().nickname = "Player";
    const std::string me = "me";
    g_GameScoreRank.setRankData(ranking({{"x", 0}, {me, 1200}, {me, 900}}));
    EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 1200u);   // the first own element
    // Of the two own rows only the one with 1200 reaches 1000; the 900 falls short.
    const sGameRankData* goal = g_GameScoreRank.getNextGoal(1000);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->userId, me);
    // The profile follows the latest getNextGoal that found a goal, so that call has to come
    // first.
    EXPECT_EQ(g_GameScoreRank.getNextGoalProfileImage().name, g_Kakao.getLocalUser().nickname);
    // No goal leaves the profile as it was.
    EXPECT_EQ(g_GameScoreRank.getNextGoal(5000), nullptr);
    EXPECT_EQ(g_GameScoreRank.getNextGoalProfileImage().name, g_Kakao.getLocalUser().nickname);
    // A stranger's goal shows no name and the default picture.
    g_GameScoreRank.setRankData(ranking({{"stranger", 70}}));
    ASSERT_NE(g_GameScoreRank.getNextGoal(1), nullptr);
    // The own nickname was showing until now, so an empty name proves that the new goal replaced
    // it.
    EXPECT_EQ(g_GameScoreRank.getNextGoalProfileImage().name, "");
    EXPECT_EQ(g_GameScoreRank.getNextGoalProfileImage().imageUrl, "");
}

TEST_F(GameScoreRankTest, RepliesWithoutAUsableRankingListNothing) {
    // In turn: no ranking, an empty one, an object in place of the array, and an array whose
    // elements are a number, a string, a row without usn and a row whose score is text.
    const char* const replies[] = {"{}", R"({"ranking": []})", R"({"ranking": {"usn": "a"}})",
                                   R"({"ranking": [1, "x", {"score": 5}, {"usn": "a", "score": "9"}]})"};
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        Json::Value reply;
        // Each text has to parse, so that an empty list comes from its content and not from a
        // failed parse.
        ASSERT_TRUE(eng::parseJson(text, reply));
        g_GameScoreRank.setRankData(reply);
        EXPECT_TRUE(g_GameScoreRank.getEntries().empty());
        // 0 is the score that any listed entry would reach.
        EXPECT_EQ(g_GameScoreRank.getNextGoal(0), nullptr);
    }
}

TEST_F(GameScoreRankTest, ARankingWithoutTheOwnRowKeepsTheBeforeScoreOfTheRoundBefore) {
    g_Kakao.getLocalUser().userId = "me";
    // Sets the 300 that has to outlast all the replies below; nothing resets it between them.
    g_GameScoreRank.setRankData(ranking({{"a", 500}, {"me", 300}}));
    ASSERT_EQ(g_GameScoreRank.getBeforeScore(), 300u);
    // The last reply does list an entry, but a stranger's.
    const char* const replies[] = {"{}", R"({"ranking": []})", R"({"ranking": [{"usn": "a", "score": 800}]})"};
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        Json::Value reply;
        ASSERT_TRUE(eng::parseJson(text, reply));
        g_GameScoreRank.setRankData(reply);
        EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 300u);
    }
    // The own row again replaces it, and clear only empties the list.
    g_GameScoreRank.setRankData(ranking({{"me", 700}}));
    EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 700u);
    g_GameScoreRank.clear();
    EXPECT_TRUE(g_GameScoreRank.getEntries().empty());
    EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 700u);
}

// The friend challenge record: rebuilt from "challenges" lists over a table of replies, changed
// by the challenge events, and the platform message after a challenge round the player sent.
#include "Classes/data/cGameType.h"
#include "Classes/popup/cChallenge.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

class ChallengeRecord : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_Challenge.reset();
        // The game list: types 1 to 7 ("G4" hidden keeps type 4 out of the list).
        Json::Value list(Json::objectValue);
        for (const char* name : {"G1", "G2", "G3", "G4_hide", "G5", "G6", "G7"}) list["index"].append(name);
        g_GameType.loadGamelist(list);
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
            {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1:9/p/mimi.png"},
            {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": "http://127.0.0.1:9/p/bo.png",
             "message_blocked": true}]})");
        g_Kakao.getLocalUser().nickname = "Me";
    }
    void TearDown() override {
        g_Challenge.reset();
        LobbyTest::TearDown();
    }
    static Json::Value payload(const char* challenges) {
        Json::Value v;
        EXPECT_TRUE(eng::parseJson(std::string(R"({"challenges": )") + challenges + "}", v)) << challenges;
        return v;
    }
    static void expectEntry(int game, int state, const std::string& id, const std::string& name, uint32_t score) {
        SCOPED_TRACE(game);
        const sChallenger* c = g_Challenge.getChallengeInfo(game);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->state, state);
        EXPECT_EQ(c->friendId, id);
        EXPECT_EQ(c->friendName, name);
        EXPECT_EQ(c->myScore, score);
    }
};

TEST_F(ChallengeRecord, RebuildsFromATableOfReplies) {
    struct Case {
        const char* challenges;
        int game, state;
        const char* id;
        const char* name;
        uint32_t score;
    } cases[] = {
        {R"([{"game": 5, "fusn": "u-mimi", "score": 1200}])", 5, 1, "u-mimi", "Mimi", 1200},
        {R"([{"game": 5, "fusn": "u-stranger", "score": 7}])", 5, 1, "u-stranger", "", 7},
        {R"([{"game": 5, "cusn": "u-mimi"}])", 5, 2, "u-mimi", "Mimi", 0},
        // The player's own challenge is read before one received in the same entry.
        {R"([{"game": 5, "fusn": "u-mimi", "cusn": "u-bo"}])", 5, 1, "u-mimi", "Mimi", 0},
        // A score without a friend: no challenge, the score kept.
        {R"([{"game": 5, "score": 300}])", 5, 0, "", "", 300},
        // The last entry with an id decides the friend, the last entry the score.
        {R"([{"game": 5, "cusn": "u-bo", "score": 1}, {"game": 5, "fusn": "u-mimi", "score": 2},
            {"game": 5, "score": 3}])", 5, 1, "u-mimi", "Mimi", 3},
        // Game 0, a negative, a missing or a mistyped game, and wrong value types are skipped.
        {R"([{"game": 0, "fusn": "u-mimi"}, {"game": -3, "fusn": "u-mimi"}, {"fusn": "u-mimi"},
            {"game": "5", "fusn": "u-mimi"}, {"game": 5, "fusn": 12, "score": "x"}, 7])", 5, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenges);
        g_Challenge.reset();
        g_Challenge.updateChallengeStatus(payload(c.challenges));
        expectEntry(c.game, c.state, c.id, c.name, c.score);
        // Every other listed game is without a challenge.
        for (int other : {1, 2, 3, 6, 7}) EXPECT_EQ(g_Challenge.getChallengeInfo(other)->state, 0) << other;
    }
}

TEST_F(ChallengeRecord, ARebuildClearsOnlyTheListedGamesAndIgnoresNumbersPastForty) {
    g_Challenge.sendChallenge(3, "u-mimi", "Mimi");
    g_Challenge.sendChallenge(4, "u-mimi", "Mimi");   // hidden: not in the list
    g_Challenge.sendChallenge(40, "u-mimi", "Mimi");  // not in this list either
    g_Challenge.savelastChallenge(3);
    g_Challenge.updateChallengeStatus(payload(R"([{"game": 41, "fusn": "u-bo", "score": 9}])"));
    expectEntry(3, 0, "", "", 0);
    expectEntry(4, 1, "u-mimi", "Mimi", 0);
    expectEntry(40, 1, "u-mimi", "Mimi", 0);
    EXPECT_EQ(g_Challenge.getChallengeInfo(41), nullptr);
    EXPECT_EQ(g_Challenge.getLastChallengeInfo(3)->friendId, "u-mimi");   // last entries stay

    // A reply without "challenges", or not an object at all, is an empty list.
    g_Challenge.sendChallenge(2, "u-mimi", "Mimi");
    g_Challenge.updateChallengeStatus(Json::Value(Json::objectValue));
    EXPECT_EQ(g_Challenge.getChallengeInfo(2)->state, 0);
    g_Challenge.sendChallenge(2, "u-mimi", "Mimi");
    g_Challenge.updateChallengeStatus(Json::Value("not an object"));
    EXPECT_EQ(g_Challenge.getChallengeInfo(2)->state, 0);
}

TEST_F(ChallengeRecord, EventsMoveOneGamesStateAndKeepTheScore) {
    g_Challenge.setChallengeMyScore(6, 800);
    struct Step {
        const char* event;
        int game, state;
    } steps[] = {
        {"send", 6, 1}, {"clear", 6, 0}, {"recv", 6, 2}, {"rematch", 6, 3}, {"clear", 6, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        const std::string e = s.event;
        if (e == "send") g_Challenge.sendChallenge(s.game, "u-mimi", "Mimi");
        if (e == "recv") g_Challenge.recvChallenge(s.game, "u-bo", "Bo");
        if (e == "rematch") g_Challenge.rematchChallenge(s.game, "u-mimi", "Mimi");
        if (e == "clear") g_Challenge.clearChallenge(s.game);
        const sChallenger* c = g_Challenge.getChallengeInfo(s.game);
        EXPECT_EQ(c->state, s.state);
        EXPECT_EQ(c->myScore, 800u);
        EXPECT_EQ(c->friendId.empty(), s.state == 0);
    }

    // Numbers outside 0..40: getters null, setters do nothing; clearChallenge takes any number.
    for (int bad : {-1, 41, 1000}) {
        SCOPED_TRACE(bad);
        g_Challenge.sendChallenge(bad, "u-mimi", "Mimi");
        g_Challenge.setChallengeMyScore(bad, 5);
        g_Challenge.savelastChallenge(bad);
        g_Challenge.clearChallenge(bad);
        EXPECT_EQ(g_Challenge.getChallengeInfo(bad), nullptr);
        EXPECT_EQ(g_Challenge.getLastChallengeInfo(bad), nullptr);
    }
    ASSERT_NE(g_Challenge.getChallengeInfo(0), nullptr);
    ASSERT_NE(g_Challenge.getChallengeInfo(40), nullptr);

    // The last entry takes all four fields and changes only when saved again.
    g_Challenge.sendChallenge(6, "u-stranger", "");
    g_Challenge.savelastChallenge(6);
    g_Challenge.clearChallenge(6);
    const sChallenger* last = g_Challenge.getLastChallengeInfo(6);
    EXPECT_EQ(last->state, 1);
    EXPECT_EQ(last->friendId, "u-stranger");
    EXPECT_EQ(last->myScore, 800u);
}

TEST_F(ChallengeRecord, TheDisplayNameFallsBackToPlayerAndTheIdsLastTwoCharacters) {
    const struct {
        const char* id;
        const char* name;
        const char* shown;
    } cases[] = {{"abcde", "", "playerde"}, {"x", "", "player"}, {"", "", "player"}, {"abcde", "Kim", "Kim"}};
    for (const auto& c : cases) {
        sChallenger e;
        e.friendId = c.id;
        e.friendName = c.name;
        EXPECT_EQ(e.getName(), c.shown) << c.id;
        e.friendId = "changed";   // stored: the name stays
        EXPECT_EQ(e.getName(), c.shown) << c.id;
    }
}

TEST_F(ChallengeRecord, ThePlatformMessageGoesOnlyForASentChallengeToAFriendWhoAcceptsMessages) {
    const struct {
        int state;
        const char* id;
        int sent;
    } cases[] = {
        {1, "u-mimi", 1}, {2, "u-mimi", 0}, {3, "u-mimi", 0}, {0, "", 0},
        {1, "u-bo", 0},          // blocks messages
        {1, "u-stranger", 0},    // an unknown id counts as blocking
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.id);
        lobbytest::javaCalls().clear();
        g_Challenge.clearChallenge(5);
        if (c.state == 1) g_Challenge.sendChallenge(5, c.id, "");
        if (c.state == 2) g_Challenge.recvChallenge(5, c.id, "");
        if (c.state == 3) g_Challenge.rematchChallenge(5, c.id, "");
        EXPECT_EQ(g_Challenge.sendChallengeToKakao(5, nullptr, nullptr), c.sent);
        EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), c.sent);
    }
    EXPECT_EQ(g_Challenge.sendChallengeToKakao(41, nullptr, nullptr), 0);
}

} // namespace

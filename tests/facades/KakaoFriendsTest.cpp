// Local user and friends: parsing the platform's answers, the ranking replies of the game
// server, lookups, the weekly ranking with ties, picture file names and the reset countdown.
#include "tests/facades/FacadesFixture.h"

#include <json/json.h>

using facadetest::FacadesTest;

namespace {

// The reader's verdict and error text are dropped, so a slip in a test's JSON does not stop here;
// it shows up later as expectations that fail on missing values.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    // newCharReader hands over ownership of the reader, so the unique_ptr must take it or each
    // call would leak one.
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &errors);
    return v;
}

// The id "me" ties this record to the ranking replies, where the entry whose "usn" is "me" updates
// the local user instead of a friend.
const char* kLocalUser =
    R"({"user_id":"me","nickname":"Myself","profile_image_url":"http://img.example/p/me.png",
        "status":3,"message_blocked":false,"mid":"m-123"})";

// Two platform friends (one also plays), two app friends.
const char* kFriends = R"({
  "friends_info": [
    {"user_id":"kai","nickname":"Kai","friend_nickname":"Kai K","profile_image_url":"http://i/x/kai.jpg",
     "message_blocked":true,"supported_device":true},
    {"id":"lee","nickname":"Lee","friend_nickname":"Lee L","profile_image_url":"http://i/x/lee.png",
     "message_blocked":false,"supported_device":false}
  ],
  "app_friends_info": [
    {"user_id":"mimi","nickname":"Mimi","friend_nickname":"Mimi M","profile_image_url":"http://i/x/mimi.PNG",
     "message_blocked":false,"supported_device":true},
    {"user_id":"bo","id":"ignored","nickname":"Bo","friend_nickname":"Bo B","profile_image_url":"http://i/x/bo.png",
     "message_blocked":"yes","supported_device":1}
  ]
})";

// Gives each test the same people: "me" as the local user, kai and lee as platform friends, mimi
// and bo as app friends, in that list order.
class FriendsTest : public FacadesTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it resets g_Kakao and fixes the clock at kNow, and a
        // reset after the two parser calls would wipe the people they load.
        FacadesTest::SetUp();
        g_Kakao.parserLocalUser(kLocalUser);
        g_Kakao.parserFriends(kFriends);
    }
    // A ranking reply whose "now" is 1000 s behind the device clock.
    static Json::Value reply(const std::string& list, const std::string& key, const std::string& extra = "") {
        // Server times are shifted by device clock minus "now", here 1000 s: "nextreset" is sent
        // as kNow + 5000 and is read back as kNow + 6000. The extra text is spliced in raw behind
        // the list, so it must start with its own comma.
        return parse("{\"now\":" + std::to_string(kNow - 1000) + ",\"nextreset\":" + std::to_string(kNow + 5000) +
                     ",\"" + key + "\":" + list + extra + "}");
    }
};

} // namespace

TEST_F(FriendsTest, PlatformAnswersFillTheRecords) {
    const sLocalUser& me = g_Kakao.getLocalUser();
    EXPECT_EQ(me.userId, "me");
    EXPECT_EQ(me.nickname, "Myself");
    EXPECT_EQ(me.status, 3);
    EXPECT_EQ(me.mid, "m-123");
    EXPECT_EQ(me.imageFile, "me.png");
    // The platform's answer has no character, so this is the value a record starts with before any
    // ranking arrives.
    EXPECT_EQ(me.character, 1u);

    ASSERT_EQ(g_Kakao.getFriends().size(), 2u);
    EXPECT_EQ(g_Kakao.getFriends()[0]->userId, "kai");
    EXPECT_TRUE(g_Kakao.getFriends()[0]->messageBlocked);
    EXPECT_EQ(g_Kakao.getFriends()[0]->imageFile, "kai.jpg");
    EXPECT_EQ(g_Kakao.getFriends()[1]->userId, "lee");   // "id" when "user_id" is absent
    EXPECT_EQ(g_Kakao.getFriends()[1]->imageFile, "lee.png");

    ASSERT_EQ(g_Kakao.getAppFriendSize(), 2);
    const sAppFriend* mimi = g_Kakao.getAppFriends()[0];
    EXPECT_EQ(mimi->friendNickname, "Mimi M");
    EXPECT_EQ(mimi->imageFile, "mimi.jpg");   // ".PNG" is not ".png"
    EXPECT_EQ(mimi->character, 1u);
    EXPECT_EQ(mimi->score, 0u);
    // This entry carries both "user_id":"bo" and "id":"ignored"; finding it as "bo" shows that
    // "user_id" wins when both are there.
    const sAppFriend* bo = g_Kakao.getAppFriend("bo");
    ASSERT_NE(bo, nullptr);
    EXPECT_FALSE(bo->messageBlocked);    // a text is not a boolean
    EXPECT_FALSE(bo->supportedDevice);   // nor is a number
}

TEST_F(FriendsTest, AnswersOfTheWrongShapeChangeNothingOrReadAsEmpty) {
    // An array instead of an object is refused as a whole, and the record from the set-up stays.
    // The friends answer below differs: it replaces both lists, and a part with the wrong type
    // leaves its list empty.
    g_Kakao.parserLocalUser("[]");
    EXPECT_EQ(g_Kakao.getLocalUser().userId, "me");
    g_Kakao.parserFriends("{\"friends_info\": 5, \"app_friends_info\": [7, {\"user_id\": 9}, {\"user_id\": \"z\"}]}");
    EXPECT_TRUE(g_Kakao.getFriends().empty());
    ASSERT_EQ(g_Kakao.getAppFriendSize(), 2);   // the number entry is skipped
    // An entry that is an object is kept even if its id is not text; the 9 reads as an empty id.
    // Only the bare 7 yields no record, so three entries give two friends.
    EXPECT_EQ(g_Kakao.getAppFriends()[0]->userId, "");
    EXPECT_EQ(g_Kakao.getAppFriends()[1]->userId, "z");
    EXPECT_EQ(g_Kakao.getAppFriends()[1]->imageFile, "");   // no URL
}

TEST_F(FriendsTest, LookupsConsultTheListsInTheirOrder) {
    // getNickName knows the local user, app friends and platform friends, and returns the plain
    // nickname. getFriendNick returns "friend_nickname" and leaves the local user out, hence the
    // empty answer for "me" below.
    EXPECT_EQ(g_Kakao.getNickName("me"), "Myself");
    EXPECT_EQ(g_Kakao.getNickName("mimi"), "Mimi");
    EXPECT_EQ(g_Kakao.getNickName("lee"), "Lee");
    EXPECT_EQ(g_Kakao.getNickName("nobody"), "");
    EXPECT_EQ(g_Kakao.getFriendNick("bo"), "Bo B");
    EXPECT_EQ(g_Kakao.getFriendNick("kai"), "Kai K");
    EXPECT_EQ(g_Kakao.getFriendNick("me"), "");
    EXPECT_EQ(g_Kakao.getImageFile("me"), "me.png");
    EXPECT_EQ(g_Kakao.getImageFile("bo"), "bo.png");
    EXPECT_EQ(g_Kakao.getImageFile("kai"), "");   // platform friends are not consulted
    EXPECT_TRUE(g_Kakao.isMessageBlock("kai"));
    EXPECT_FALSE(g_Kakao.isMessageBlock("lee"));
    EXPECT_FALSE(g_Kakao.isMessageBlock("mimi"));
    // Somebody in neither list counts as blocked, so a caller cannot read false as "unknown".
    EXPECT_TRUE(g_Kakao.isMessageBlock("nobody"));
    EXPECT_EQ(g_Kakao.getFriend("mimi"), nullptr);
    EXPECT_EQ(g_Kakao.getAppFriend("kai"), nullptr);

    // "blockmessage" is judged as text: "Yes" sets the flag. The JSON value true in the next call
    // does not count as a yes, and as the flag is set by then, the call is seen to clear it rather
    // than leave it alone.
    g_Kakao.updateBlock("mimi", parse(R"({"blocksave":"Y","blockmessage":"Yes"})"));
    EXPECT_TRUE(g_Kakao.getAppFriend("mimi")->isblocksave());
    EXPECT_TRUE(g_Kakao.isMessageBlock("mimi"));
    g_Kakao.updateBlock("mimi", parse(R"({"blocksave":"N","blockmessage":true})"));
    EXPECT_FALSE(g_Kakao.getAppFriend("mimi")->isblocksave());
    EXPECT_FALSE(g_Kakao.isMessageBlock("mimi"));
    // No record exists to write to, as kai is only a platform friend; the call just has to return.
    g_Kakao.updateBlock("kai", parse(R"({"blocksave":"Y"})"));   // not an app friend: nothing
}

TEST_F(FriendsTest, ShortenedNamesFitTwoHundredPointsAtSizeTwenty) {
    EXPECT_EQ(g_Kakao.getReduceName("mimi"), "Mimi");
    g_Kakao.parserLocalUser(R"({"user_id":"me","nickname":"abcdefghijklmnopqrstuvwxyz"})");
    const std::string cut = g_Kakao.getReduceName("me");
    EXPECT_NE(cut, "abcdefghijklmnopqrstuvwxyz");
    // A result shorter than three characters would make size() - 3 wrap around and substr throw,
    // so an empty name fails the test too.
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

TEST_F(FriendsTest, PictureFileNamesComeOnlyThroughTheSafeMapping) {
    // The name is built from the id; the URL only picks the ending, ".png" for an exact match at
    // its end and ".jpg" for everything else. A URL without a slash, or an id that is empty, "."
    // or "..", gives no name at all.
    struct Row {
        const char* url;
        const char* id;
        const char* expected;   // nullptr: the MD5 form
    } rows[] = {
        {"http://x/a.png", "u1", "u1.png"},
        {"http://x/a.jpeg", "u1", "u1.jpg"},
        {"http://x/a", "u1", "u1.jpg"},
        {"http://x/a.PNG", "u1", "u1.jpg"},
        {"http://x/a.png?x", "u1", "u1.jpg"},
        {"no-slash.png", "u1", ""},
        {"http://x/a.png", "", ""},
        {"http://x/a.png", ".", ""},
        {"http://x/a.png", "..", ""},
        {"http://x/a.png", "Ab-9_.z", "Ab-9_.z.png"},
        {"http://x/a.png", "../../etc/passwd", nullptr},
        {"http://x/a.png", "a/b", nullptr},
        {"http://x/a.png", "sp ace", nullptr},
    };
    for (const Row& r : rows) {
        const std::string got = cKakao::getFile(r.url, r.id);
        if (r.expected) {
            EXPECT_EQ(got, r.expected) << r.url << " " << r.id;
        } else {
            // An id with a character outside letters, digits, '-', '_' and '.' is replaced by its
            // hash, so no part of "../../etc/passwd" reaches the file name and the ending is still
            // added.
            EXPECT_EQ(got.size(), 36u) << r.id;   // 32 hex digits + ".png"
            EXPECT_EQ(got.find('/'), std::string::npos);
            EXPECT_EQ(got.find(".."), std::string::npos);
        }
    }
    // Merely swapping the slash for an underscore would give both ids one file, and two users one
    // picture. The next line shows that the hash depends on the id alone: another host and file
    // name in the URL give the same result.
    EXPECT_NE(cKakao::getFile("http://x/a.png", "a/b"), cKakao::getFile("http://x/a.png", "a_b"));
    EXPECT_EQ(cKakao::getFile("http://x/a.png", "a/b"), cKakao::getFile("http://y/c.png", "a/b"));

    // With no id, the last part of the URL is the name. It passes the same mapping, but a hashed
    // name gets no ending here: 32 characters instead of 36.
    EXPECT_EQ(cKakao::getFile("http://cdn/p/celeb.png"), "celeb.png");
    EXPECT_EQ(cKakao::getFile("no slash"), "");
    EXPECT_EQ(cKakao::getFile("http://cdn/p/"), "");
    EXPECT_EQ(cKakao::getFile("http://cdn/.."), "");
    const std::string odd = cKakao::getFile("http://cdn/p/%2e%2e");
    EXPECT_EQ(odd.size(), 32u);
    EXPECT_EQ(cKakao::safeFileName(std::string(200, 'a')).size(), 32u);   // too long for a file name
}

TEST_F(FriendsTest, WeeklyRankingUpdatesScoresShiftsTimesAndDropsMissingFriends) {
    // The gap that reply() builds in between the device clock and the server's "now". Times in the
    // entries move by it: "lifesent" 100 is stored as 1100, "begged" 200 as 1200.
    const uint32_t offset = 1000;
    Json::Value r = reply(R"([
        {"usn":"mimi","score":50,"character":3,"lifesent":100,"begged":200,"score-lastweek":40,"score-best":70,
         "blocksave":"Y","blockmessage":"N","sleeping":true,"wakeupsended":true,"pet_itemcode":7,
         "boast_receive_reward_count":2},
        {"usn":"me","score":30,"character":2,"lifesent":300,"score-lastweek":null,"blockmessage":"Y"},
        {"usn":"stranger","score":99}
    ])", "weekly-ranking");
    g_Kakao.setAppFriends(r, "weekly-ranking");

    EXPECT_EQ(g_Kakao.getNextResetTime(), static_cast<uint32_t>(kNow + 5000 + offset));
    // "stranger" is not added either: a ranking updates friends already known from the platform's
    // answer and creates none. The local user is not part of this count.
    ASSERT_EQ(g_Kakao.getAppFriendSize(), 1);   // "bo" was not in the complete list
    const sAppFriend* mimi = g_Kakao.getAppFriend("mimi");
    ASSERT_NE(mimi, nullptr);
    EXPECT_EQ(mimi->score, 50u);
    EXPECT_EQ(mimi->character, 3u);
    EXPECT_EQ(mimi->lifeSentTime, 100 + offset);
    EXPECT_EQ(mimi->beggedTime, 200 + offset);
    EXPECT_EQ(mimi->scoreLastWeek, 40u);
    EXPECT_EQ(mimi->scoreBest, 70u);
    EXPECT_TRUE(mimi->blockSave);
    EXPECT_FALSE(mimi->blockMessage);
    EXPECT_TRUE(mimi->isSleeper());
    EXPECT_TRUE(mimi->isWakeupSended());
    EXPECT_EQ(mimi->petItemCode, 7);
    EXPECT_EQ(mimi->boastReceiveRewardCount, 2);
    const sLocalUser& me = g_Kakao.getLocalUser();
    EXPECT_EQ(me.score, 30u);
    EXPECT_EQ(me.character, 2u);
    EXPECT_EQ(me.lifeSentTime, 300 + offset);
    // The null for last week's score reads as 0.
    EXPECT_EQ(me.scoreLastWeek, 0u);
    EXPECT_TRUE(me.isblockmessage());

    // A later partial list: zeros keep the stored times, nobody is dropped.
    g_Kakao.parserFriends(kFriends);
    // The friends were parsed anew, so scores and times start over. This "weekly-ranking" list
    // drops bo again and stores 1100 as mimi's time, which the next call must leave alone.
    g_Kakao.setAppFriends(reply(R"([{"usn":"mimi","score":10,"lifesent":100}])", "weekly-ranking"), "weekly-ranking");
    g_Kakao.setAppFriends(reply(R"([{"usn":"mimi","score":60,"lifesent":0,"begged":0}])", "ranking"), "ranking");
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 1);
    EXPECT_EQ(g_Kakao.getAppFriend("mimi")->score, 60u);
    // Zero means "no time" and is not shifted; otherwise 0 + 1000 would replace the stored 1100.
    EXPECT_EQ(g_Kakao.getAppFriend("mimi")->lifeSentTime, 100 + offset);
    g_Kakao.parserFriends(kFriends);
    g_Kakao.setAppFriends(reply(R"([{"usn":"mimi","score":5}])", "ranking"), "ranking");
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 2);   // "bo" kept by a "ranking" list
    EXPECT_EQ(g_Kakao.getAppFriend("bo")->score, 0u);

    // A round's ranking without a reset time, from a server whose clock is far from the
    // device's: the login's reset time stands.
    g_Kakao.setAppFriends(parse("{\"now\":" + std::to_string(kNow - 9000000) + R"(,"ranking":[{"usn":"mimi","score":7}]})"),
                          "ranking");
    // The gap in this reply is 9000000 s. Applying it to the stored reset time, or treating the
    // absent one as 0, would move the countdown by months or lose it.
    EXPECT_EQ(g_Kakao.getNextResetTime(), static_cast<uint32_t>(kNow + 5000 + offset));
    EXPECT_EQ(g_Kakao.getAppFriend("mimi")->score, 7u);
}

TEST_F(FriendsTest, RankingEntriesOfTheWrongShapeAreSkippedOrReadAsAbsent) {
    g_Kakao.setAppFriends(reply(R"([5, {"usn": 12, "score": 9}, {"usn":"bo","score":"lots","character":-1},
                                     {"usn":"mimi","score":20}])", "weekly-ranking"), "weekly-ranking");
    // A bad field does not cost bo his place: the entry still counts as present, so the complete
    // list keeps him. Text as a score and a negative character both read as 0.
    EXPECT_EQ(g_Kakao.getAppFriend("bo")->score, 0u);
    EXPECT_EQ(g_Kakao.getAppFriend("bo")->character, 0u);
    EXPECT_EQ(g_Kakao.getAppFriend("mimi")->score, 20u);
    // Without a list under the key nobody is dropped.
    g_Kakao.setAppFriends(parse(R"({"weekly-ranking": {"usn":"mimi"}})"), "weekly-ranking");
    g_Kakao.setAppFriends(parse(R"({"now": 5})"), "weekly-ranking");
    // Only a real array counts as a complete list. An object under the key, or no key at all, must
    // not be taken for a list that names nobody.
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 2);
    EXPECT_EQ(g_Kakao.getAppFriend("mimi")->score, 20u);
    g_Kakao.setAppFriends(parse(R"({"weekly-ranking": []})"), "weekly-ranking");   // an empty list: everyone
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 0);
}

TEST_F(FriendsTest, EventFriendsAndChallengesComeFromTheSameReply) {
    Json::Value r = reply(R"([{"usn":"mimi","score":1}])", "ranking",
                          R"(,"celeb":{"name":"Star","score":777,"sentlife?":true,"url":"http://c/p/star.png",
                              "cover-url":"http://c/p/cover one.jpg","character":4},
                             "challenges":[{"game":3,"fusn":"mimi","score":120},{"game":5,"cusn":"ghost"}])");
    g_Kakao.setAppFriends(r, "ranking");
    const sEventFriend* star = g_Kakao.getEventFriend();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "Star");
    EXPECT_EQ(star->score, 777u);
    EXPECT_TRUE(star->lifeSent);
    EXPECT_EQ(star->pictureFile, "star.png");
    // The name "cover one.jpg" becomes a bare hash without ending, as in the one-argument getFile.
    EXPECT_EQ(star->coverFile.size(), 32u);   // the blank is hashed away
    // Neither the kind nor the pet code is in the reply; both are fixed values for an event friend
    // made from "celeb".
    EXPECT_EQ(star->kind, 2);
    EXPECT_EQ(star->petCode, 1);
    // The record is found by the "game" number. "fusn" names the friend the player challenged, so
    // the state is kSent; "cusn" in the entry for game 5 names a challenger, and that one is not.
    EXPECT_EQ(g_Challenge.getChallengeInfo(3)->friendId, "mimi");
    EXPECT_EQ(g_Challenge.getChallengeInfo(3)->friendName, "Mimi");   // the app friend's nickname
    EXPECT_TRUE(g_Challenge.getChallengeInfo(3)->state == cChallenge::kSent);
    EXPECT_EQ(g_Challenge.getChallengeInfo(3)->myScore, 120u);
    EXPECT_EQ(g_Challenge.getChallengeInfo(5)->friendId, "ghost");
    EXPECT_EQ(g_Challenge.getChallengeInfo(5)->friendName, "");       // not an app friend
    EXPECT_FALSE(g_Challenge.getChallengeInfo(5)->state == cChallenge::kSent);

    // An empty "celeb" object removes the event friend. He is loaded again afterwards, so that the
    // second null can only come from parserFriends.
    g_Kakao.setEventFriends(parse(R"({"celeb":{}})"));
    EXPECT_EQ(g_Kakao.getEventFriend(), nullptr);
    g_Kakao.setAppFriends(r, "ranking");
    g_Kakao.parserFriends(kFriends);   // a friends answer drops the event friends
    EXPECT_EQ(g_Kakao.getEventFriend(), nullptr);
}

TEST_F(FriendsTest, RankingTiesDoNotPutAFriendAheadOfThePlayer) {
    g_Kakao.setAppFriends(reply(R"([{"usn":"mimi","score":50},{"usn":"bo","score":30},{"usn":"me","score":30}])",
                                "weekly-ranking"),
                          "weekly-ranking");
    // The rank is one more than the number of friends with a strictly higher score: only mimi's 50
    // beats 30, so 1 + 1 = 2, though bo has 30 as well and stands before the player in the reply.
    EXPECT_EQ(g_Kakao.getMyRank(), 2);
    std::vector<sKakaoSort> list;
    g_Kakao.getSortList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].userId, "mimi");
    EXPECT_EQ(list[1].userId, "me");   // the tie: the player's place agrees with getMyRank
    EXPECT_EQ(list[2].userId, "bo");
    // Places count from 1. A null answer means either the player's own place or a place outside
    // the list, so callers must not take it for the end of the ranking.
    EXPECT_EQ(g_Kakao.getRank(1), g_Kakao.getAppFriend("mimi"));
    EXPECT_EQ(g_Kakao.getRank(2), nullptr);   // the player's place
    EXPECT_EQ(g_Kakao.getRank(3), g_Kakao.getAppFriend("bo"));
    EXPECT_EQ(g_Kakao.getRank(4), nullptr);
    EXPECT_EQ(g_Kakao.getRank(0), nullptr);

    std::vector<sAppFriend*> range;
    // Both ends belong to the range, and the player's place is left out: places 1 to 3 give two
    // friends.
    EXPECT_EQ(g_Kakao.getRankFromRange(range, 1, 3), 2);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0]->userId, "mimi");
    EXPECT_EQ(range[1]->userId, "bo");
    // The list has three places, so 2 to 4 runs past its end: the answer is 0 even though bo
    // stands at 3, and the vector keeps its two earlier entries.
    EXPECT_EQ(g_Kakao.getRankFromRange(range, 2, 4), 0);
    EXPECT_EQ(range.size(), 2u);

    // Equal friends keep their list order, so the same data always ranks the same way.
    g_Kakao.setAppFriends(reply(R"([{"usn":"mimi","score":10},{"usn":"bo","score":10},{"usn":"me","score":5}])",
                                "ranking"),
                          "ranking");
    EXPECT_EQ(g_Kakao.getMyRank(), 3);
    EXPECT_EQ(g_Kakao.getRank(1), g_Kakao.getAppFriend("mimi"));
    EXPECT_EQ(g_Kakao.getRank(2), g_Kakao.getAppFriend("bo"));
}

// The largest unit that fits is shown, rounded down, so 5 h 59 s reads "5 hours". The texts come
// from the string table, which has one form per unit, hence "1 minutes". A passed time moves on by
// whole weeks: 1 s late leaves 604799 s, still "6 days"; three weeks and 10 s late takes four
// weeks and leaves 604790 s.
TEST_F(FriendsTest, ResetCountdownShowsTheLargestUnitAndNeverGoesNegative) {
    struct Row {
        int64_t left;   // reset time minus now
        std::string text;
    } rows[] = {
        {2 * 86400 + 5 * 3600, "2 days"}, {5 * 3600 + 59, "5 hours"}, {61, "1 minutes"},
        {59, "59 seconds"}, {0, "0 seconds"},
        {-1, "6 days"},                          // just passed: one week on
        {-3 * 604800 - 10, "6 days"},            // weeks old: moved on by whole weeks
        {-604800, "0 seconds"},                  // exactly a week: lands on now
    };
    for (const Row& r : rows) {
        g_Kakao.setNextResetTime(static_cast<uint32_t>(kNow + r.left));
        // The old text shows that the call replaces the string and does not append to it.
        std::string out = "old";
        g_Kakao.getNextResetString(out);
        EXPECT_EQ(out, r.text) << r.left;
        // getNextResetString stores the moved time as well as showing it, so after the call the
        // reset time lies between now and one week ahead.
        EXPECT_GE(g_Kakao.getNextResetTime(), static_cast<uint32_t>(kNow)) << r.left;
        EXPECT_LE(g_Kakao.getNextResetTime(), static_cast<uint32_t>(kNow + 604800)) << r.left;
    }
    g_Kakao.setNextResetTime(static_cast<uint32_t>(kNow - 1));
    std::string out;
    g_Kakao.getNextResetString(out);
    EXPECT_EQ(g_Kakao.getNextResetTime(), static_cast<uint32_t>(kNow - 1 + 604800));
    // The clock now stands 3 hours before the moved reset time: (kNow + 604799) - (kNow + 593999)
    // = 10800 s. The second call counts down to the stored time and does not move it again.
    eng::Clock::setFixed(kNow + 604800 - 1 - 3 * 3600);
    g_Kakao.getNextResetString(out);
    EXPECT_EQ(out, "3 hours");
}

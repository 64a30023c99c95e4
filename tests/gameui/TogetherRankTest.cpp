// The VS result at the end of a round that answered a friend's challenge: the sides by result
// (the winner on f), the bonus of the last "winner" element, the rival found by the friend id of
// the game's last challenge record (two friends may share a nickname), the pictures through the
// picture store, the round's rematch, and a scene file without its closing timelines.
#include "GameUIFixture.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/TestPng.h"

#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"

#include "engine/base/Json.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <fstream>
#include <iterator>

using namespace gameuitest;

namespace {

// Opens the result pop-up over a started round with hand-written replies and checks sides, bonus,
// rival, pictures, rematch and closing. SetUp fills the global user, friend and challenge data,
// open() builds the pop-up from a reply, and the tests then press its buttons by calling onOk or
// onRematch directly. Picture requests stay in m_held until a test answers them by file name. The
// tests own one reference to each pop-up they open, so they can still ask for its parent after it
// has closed, and they must release it.
class TogetherRankTest : public GameUITest {
protected:
    // The request holder is installed first, so that a picture asked for at any later point waits
    // for the test. The challenge comes from f2, the second of the two friends called Bo: a search
    // by nickname would stop at f1 and pick the wrong one.
    void SetUp() override {
        GameUITest::SetUp();
        m_held.install();
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u1";
        me.nickname = "Mimi";
        me.profileImageUrl = "http://127.0.0.1:9/p/u1.png";
        me.imageFile = "u1.png";
        // Two friends with one nickname.
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
            {"user_id": "f1", "nickname": "Bo", "profile_image_url": "http://127.0.0.1:9/p/f1.png"},
            {"user_id": "f2", "nickname": "Bo", "profile_image_url": "http://127.0.0.1:9/p/f2.png"}]})");
        // The challenge data is global, so a record of another test has to go before this one is
        // received and saved as the last challenge.
        g_Challenge.reset();
        g_Challenge.recvChallenge(kGameType, "f2", "Bo");
        g_Challenge.savelastChallenge(kGameType);
        m_hud = startRound();
        ASSERT_NE(m_hud, nullptr);
    }
    void TearDown() override {
        m_held.uninstall();
        g_Challenge.reset();
        GameUITest::TearDown();
    }

    static Json::Value json(const std::string& text) {
        Json::Value v;
        eng::parseJson(text, v);
        return v;
    }
    // The popup of the reply, on the running scene and kept alive by the test (release it).
    cGameTogetherRank* open(const std::string& reply) {
        // The nickname passed here fits both friends and cannot tell them apart. A null result is
        // handed on, and the tests assert on it before they use the pop-up.
        cGameTogetherRank* vs = cGameTogetherRank::show(m_hud, json(reply), "Bo");
        if (!vs) return nullptr;
        vs->retain();
        m_scene->addChild(vs, cGameUILayer::kPopupZ);
        eng::test::stepFrames(1, kDt);
        return vs;
    }
    static std::string text(const eng::Node* n) {
        if (auto* l = dynamic_cast<const eng::LabelTTF*>(n)) return l->getString();
        if (auto* b = dynamic_cast<const eng::LabelBMFont*>(n)) return b->getString();
        return "<none>";
    }
    static bool touchesOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    static bool hasFirework(const cGameTogetherRank* vs) { return vs->getChildByName("squib") != nullptr; }

    eng::test::HeldRequests m_held;
};

TEST_F(TogetherRankTest, TheWinnerStandsOnTheFSideWithItsIntroSoundAndFirework) {
    // The scores are unsigned so that the table can hold 3000000000. Read as a signed 32-bit
    // number that is -1294967296, which is below 900, while the score label still prints the
    // unsigned value.
    const struct {
        unsigned mine, friends;
        int result;
        const char* intro;
        const char* sound;
    } cases[] = {
        {1000, 900, cGameTogetherRank::kWon, "Default Timeline", "E_RECORD_02"},
        {900, 900, cGameTogetherRank::kDraw, "draw", "B_GAME_RESULT"},
        {800, 900, cGameTogetherRank::kLost, "Default Timeline", "B_GAME_RESULT"},
        // Read signed: a score past the 32-bit sign loses to any positive one.
        {3000000000u, 900, cGameTogetherRank::kLost, "Default Timeline", "B_GAME_RESULT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mine);
        // Three rows expect B_GAME_RESULT exactly once, so the sounds of the row before must not
        // be counted.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        cGameTogetherRank* vs = open("{\"game_score\": " + std::to_string(c.mine) + ", \"friendscore\": " +
                                     std::to_string(c.friends) + R"(, "game_coin": 1234, "friendcoin": 7})");
        ASSERT_NE(vs, nullptr);
        EXPECT_EQ(vs->getResultKind(), c.result);
        // The flag picks the side: true is f, false is m. Only a win puts the player on f; in a
        // draw, as in a loss, the friend stands there.
        const bool won = c.result == cGameTogetherRank::kWon;
        EXPECT_EQ(text(vs->getNick(won)), "Mimi");
        EXPECT_EQ(text(vs->getNick(!won)), "Bo");
        EXPECT_EQ(text(vs->getScore(won)), cStringUtil::getStringFromUInt(c.mine));
        EXPECT_EQ(text(vs->getScore(!won)), "900");
        // Each side's coins are held by two labels, and both have to carry the same formatted
        // amount.
        for (bool under : {false, true}) {
            EXPECT_EQ(text(vs->getCoin(won, under)), "1,234");
            EXPECT_EQ(text(vs->getCoin(!won, under)), "7");
        }
        EXPECT_STREQ(vs->getAnimationManager()->getRunningSequenceName(), c.intro);
        EXPECT_EQ(played(c.sound), 1);
        // The firework is not looked for at once: it belongs to the intro and is checked half a
        // second into it.
        eng::test::stepSeconds(0.5f, kDt);
        EXPECT_EQ(hasFirework(vs), won);
        vs->removeFromParent();
        vs->release();
    }
}

TEST_F(TogetherRankTest, TheLastWinnerElementGivesTheBonusWhichHoldsTheRematchUntilOkShowsIt) {
    // A later "winner" replaces an earlier one and is not added to it: 10 and then 70 give 70, not
    // 80. Elements of another name, an addcoin that is a string, and a bonus that is no list all
    // count as 0.
    const struct {
        const char* bonus;
        int coins;
    } cases[] = {
        {R"([])", 0},
        {R"([{"name": "winner", "addcoin": 50}])", 50},
        {R"([{"name": "play6", "addcoin": 600}])", 0},
        {R"([{"name": "winner", "addcoin": 10}, {"name": "play6", "addcoin": 600}, {"name": "winner", "addcoin": 70}])", 70},
        {R"([{"name": "winner", "addcoin": "5"}])", 0},
        {R"("winner")", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonus);
        cGameTogetherRank* vs = open(std::string(R"({"game_score": 10, "friendscore": 5, "bonus": )") + c.bonus + "}");
        ASSERT_NE(vs, nullptr);
        // The value is static and outlives the pop-up. The rows with 0 after those with 50 and 70
        // show that each pop-up sets it anew.
        EXPECT_EQ(cGameTogetherRank::score_bonus, c.coins);
        ASSERT_NE(vs->getRematchButton(), nullptr);
        EXPECT_EQ(vs->getRematchButton()->isEnabled(), c.coins == 0);
        // With a bonus the first OK only opens the coin layer and frees the rematch button; the
        // second one closes. Without a bonus the first OK closes already.
        vs->onOk(nullptr, 0);
        EXPECT_EQ(vs->isClosing(), c.coins == 0);
        cGiftCoinLayer* coins = nullptr;
        for (eng::Node* child : vs->getChildren())
            if (auto* g = dynamic_cast<cGiftCoinLayer*>(child)) coins = g;
        EXPECT_EQ(coins != nullptr, c.coins != 0);
        if (c.coins) {
            EXPECT_TRUE(vs->getRematchButton()->isEnabled());
            vs->onOk(nullptr, 0);
            EXPECT_TRUE(vs->isClosing());
        }
        // Touches are off while the closing timeline plays, so nothing can be pressed twice, and
        // come back once the pop-up has left its parent.
        EXPECT_FALSE(touchesOn());
        eng::test::stepSeconds(0.4f, kDt);
        EXPECT_EQ(vs->getParent(), nullptr);
        EXPECT_TRUE(touchesOn());
        vs->release();
    }
}

TEST_F(TogetherRankTest, TheRivalIsTheFriendOfTheChallengesIdNotTheFirstOfItsNickname) {
    cGameTogetherRank* vs = open(R"({"game_score": 1000, "friendscore": 900})");
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->getRival().profileUrl, "http://127.0.0.1:9/p/f2.png");
    // The pop-up makes up the file name for the rival's picture, so the test reads it back and
    // uses it as the tag of the request.
    const std::string rivalFile = vs->getRival().pictureFile;
    // The order counts too: the player's own picture is asked for first, then the rival's.
    EXPECT_EQ(m_held.tags(), (std::vector<std::string>{"u1.png", rivalFile}));
    // Won: the player's picture on f, the rival's on m. A body that is no picture changes nothing.
    eng::Sprite* rival = vs->getProfile(false);
    eng::Sprite* mine = vs->getProfile(true);
    ASSERT_NE(rival, nullptr);
    ASSERT_NE(mine, nullptr);
    const float scale = rival->getScale();
    ASSERT_TRUE(m_held.answer(rivalFile, true, eng::test::pngOf(64, 64)));
    ASSERT_NE(rival->getTexture(), nullptr);
    // The scale is corrected by the picture's size, so a 64 pixel picture is drawn as large as one
    // of 110 pixels: the factor is 110 / 64, about 1.72.
    EXPECT_FLOAT_EQ(rival->getScale(), scale * 110 / 64);
    // The request itself succeeds here, but its body cannot be decoded. It must not be stored, or
    // the next pop-up would take it for the player's picture and never ask again.
    ASSERT_TRUE(m_held.answer("u1.png", true, "<html>not a picture</html>"));
    EXPECT_EQ(mine->getTexture(), nullptr);
    EXPECT_FALSE(cProfileImageStore::has("u1.png"));
    vs->removeFromParent();
    vs->release();

    // A rival of no app friend: only the player's own picture is asked for (it failed above).
    g_Challenge.recvChallenge(kGameType, "f9", "Nine");
    g_Challenge.savelastChallenge(kGameType);
    vs = open(R"({"game_score": 1, "friendscore": 2})");
    ASSERT_NE(vs, nullptr);
    EXPECT_TRUE(vs->getRival().profileUrl.empty());
    // The list keeps growing over both pop-ups: u1.png and the rival's file from the first, u1.png
    // once more from the second.
    EXPECT_EQ(m_held.tags().size(), 3u);
    EXPECT_EQ(m_held.tags().back(), "u1.png");
    vs->removeFromParent();
    vs->release();
}

TEST_F(TogetherRankTest, TheRoundsRematchChallengesTheSameFriendAgainFromItemSelection) {
    cGameTogetherRank* vs = open(R"({"game_score": 10, "friendscore": 5})");
    ASSERT_NE(vs, nullptr);
    vs->onRematch(nullptr, 0);
    EXPECT_TRUE(vs->isRematch());
    // A rematch keeps the challenge, so no request to cancel it may go out.
    EXPECT_TRUE(m_held.openCount("cancelchallenge") == 0);
    eng::test::stepSeconds(0.4f, kDt);
    EXPECT_EQ(vs->getParent(), nullptr);
    const sChallenger* record = g_Challenge.getChallengeInfo(kGameType);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, cChallenge::kRematch);
    EXPECT_EQ(record->friendId, "f2");
    // The scene change needs more time after the pop-up has closed. Mode 2 is the item selection,
    // where the rematch goes on.
    eng::test::stepSeconds(0.3f, kDt);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
    vs->release();
}

TEST_F(TogetherRankTest, WithoutItsExitTimelinesThePopupLeavesAtOnceAndTouchesStayOn) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + cGameTogetherRank::kLayout);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value doc;
    ASSERT_TRUE(eng::parseJson(content, doc));
    doc.removeMember("timelines");
    // The shipped layout is stripped of its timelines and written under the same name to the
    // test's directory, so the pop-up loads this copy.
    m_dir.write(cGameTogetherRank::kLayout, Json::writeString(Json::StreamWriterBuilder(), doc));
    for (const char* reply : {R"({"game_score": 5, "friendscore": 5})", R"({"game_score": 6, "friendscore": 5})"}) {
        SCOPED_TRACE(reply);
        cGameTogetherRank* vs = open(reply);
        ASSERT_NE(vs, nullptr);
        // Normally the end of the closing timeline removes the pop-up and turns touches on again.
        // With no timeline that end never comes, so onOk has to do both before it returns.
        vs->onOk(nullptr, 0);
        EXPECT_EQ(vs->getParent(), nullptr);
        EXPECT_TRUE(touchesOn());
        vs->release();
    }
}

} // namespace

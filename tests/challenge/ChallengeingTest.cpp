// The panel of a challenge in progress: both players with names, pictures and scores, the friend
// who is no app friend any more, the player's own picture arriving though the platform's friend
// list lacks the player, and the cancel with its confirmation and "cancelchallenge" (a failure
// keeps the panel and the challenge; success clears it, refreshes the item screen and closes).
#include "tests/challenge/ChallengeFixture.h"
#include "tests/support/TestPng.h"

#include "Classes/layer/cProfileImageStore.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/TextMeasure.h"
#include "engine/textures/Texture2D.h"

namespace {
using namespace challengetest;

class ChallengeingTest : public ChallengeTest {
protected:
    cChallengeingLayer* openPanel() {
        if (!pressChallenge()) return nullptr;
        return popup<cChallengeingLayer>();
    }
};

TEST_F(ChallengeingTest, ShowsBothPlayersWithThePlayersScoreAndZeroForTheFriend) {
    openLobby();
    const struct {
        const char* friendId;
        uint32_t score;
        std::string name, myScore;
        bool friendPicture;   // a download of the friend's picture starts
    } cases[] = {
        {"u-mimi", 1234567, "Mimi", "1,234,567", true},
        {"u-mimi", 0, "Mimi", "0", true},
        // No app friend any more: the stored stand-in name, "none.png", no request.
        {"x-gone42", 900, "player42", "900", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friendId);
        g_Challenge.sendChallenge(kGame, c.friendId, g_Kakao.getAppFriend(c.friendId) ? "Mimi" : "");
        g_Challenge.setChallengeMyScore(kGame, c.score);
        const int pictures = sentCount("u-mimi.png");
        const int own = sentCount("u-local.png");
        cChallengeingLayer* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(popup<cChallengeLayer>(), nullptr);
        EXPECT_EQ(panel->getName(0)->getString(), "Player");
        EXPECT_EQ(panel->getName(1)->getString(), c.name);
        EXPECT_EQ(panel->getScore(0)->getString(), c.myScore);
        EXPECT_EQ(panel->getScore(1)->getString(), "0");
        EXPECT_EQ(sentCount("u-mimi.png") - pictures, c.friendPicture ? 1 : 0);
        // The player's own missing picture is asked for at every opening.
        EXPECT_EQ(sentCount("u-local.png") - own, 1);
        dropOpenRequests();
        cPopupLayer::close(panel);
        eng::test::stepSeconds(0.1f);
    }
}

TEST_F(ChallengeingTest, ThePlayersOwnPictureLandsThoughThePlatformListLacksThePlayer) {
    openLobby();
    g_Challenge.sendChallenge(kGame, "u-mimi", "Mimi");
    cChallengeingLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(g_Kakao.getFriend("u-local"), nullptr);
    ASSERT_TRUE(answer("u-local.png", true, eng::test::pngOf(220, 220)));
    eng::test::stepFrames(1);
    EXPECT_TRUE(cProfileImageStore::has("u-local.png"));
    ASSERT_NE(panel->getPicture(0)->getTexture(), nullptr);
    EXPECT_EQ(panel->getPicture(0)->getTexture()->getContentSize().width, 220.0f);
    // A body that is no picture is not kept and changes nothing.
    eng::Texture2D* before = panel->getPicture(1)->getTexture();
    ASSERT_TRUE(answer("u-mimi.png", true, "<html>not found</html>"));
    EXPECT_FALSE(cProfileImageStore::has("u-mimi.png"));
    EXPECT_EQ(panel->getPicture(1)->getTexture(), before);
    cPopupLayer::close(panel);
}

TEST_F(ChallengeingTest, CancelAsksThenWithdrawsAndAFailureKeepsEverything) {
    openLobby();
    g_Challenge.sendChallenge(kGame, "u-mimi", "Mimi");
    g_Challenge.setChallengeMyScore(kGame, 300);
    m_screen->onRefreshChallenge(nullptr);
    ASSERT_TRUE(m_screen->mChallengeInfo->isVisible());
    cChallengeingLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->retain();
    const std::string name = eng::fitTextWithEllipsis("Mimi", 200, 20);

    // Cancel of the box asks nobody.
    panel->onCancel(nullptr, 0);
    EXPECT_EQ(boxText(), VUMPString::Format(100, name, name));
    ASSERT_TRUE(answerBox(false));
    EXPECT_EQ(sentCount("cancelchallenge"), 0);

    for (int result : {8, 0}) {
        SCOPED_TRACE(result);
        panel->onCancel(nullptr, 0);
        ASSERT_TRUE(answerBox(true));
        ASSERT_EQ(openCount("cancelchallenge"), 1);
        const Json::Value p = paramsOf(lastSent("cancelchallenge"));
        EXPECT_EQ(p["fusn"].asString(), "u-mimi");
        EXPECT_EQ(p["game"].asString(), std::to_string(kGame));
        EXPECT_FALSE(p.isMember("cusn"));
        ASSERT_TRUE(answerGame("cancelchallenge", result));
        eng::test::stepSeconds(0.5f);
        if (result != 0) {
            ASSERT_NE(popup<cHintLayer>(), nullptr);
            EXPECT_EQ(popup<cHintLayer>()->getResponseResult(), result);
            EXPECT_EQ(g_Challenge.getChallengeInfo(kGame)->state, cChallenge::kSent);
            EXPECT_EQ(panel->getParent(), g_MainmenuLayer);
            EXPECT_EQ(panel->getName(1)->getString(), "Mimi");
            EXPECT_EQ(panel->getScore(0)->getString(), "300");
            EXPECT_TRUE(m_screen->mChallengeInfo->isVisible());
            closeAllBut(panel);
        } else {
            EXPECT_EQ(g_Challenge.getChallengeInfo(kGame)->state, cChallenge::kNone);
            EXPECT_EQ(g_Challenge.getChallengeInfo(kGame)->myScore, 300u);
            EXPECT_FALSE(m_screen->mChallengeInfo->isVisible());
            EXPECT_EQ(panel->getParent(), nullptr);
        }
    }
    panel->release();
    // With the challenge gone the button opens the friend list.
    EXPECT_NE(openList(), nullptr);
}

} // namespace

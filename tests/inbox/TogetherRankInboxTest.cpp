// The VS result opened from the inbox: its rematch withdraws or refuses the game's current
// challenge first by its state, then closes the inbox and opens item selection for the game; a
// game outside 0 to 40 has no challenge record, so nothing is sent and the rematch is refused;
// a pending bonus holds the rematch until OK has shown it; names shortened only when won.
#include "InboxFixture.h"

#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cGiftCoinLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace inboxtest;

namespace {

class TogetherRankInbox : public Inbox {
protected:
    void TearDown() override {
        g_Challenge.reset();
        Inbox::TearDown();
    }
    // Claims a challenge result message of the game and returns the VS popup opened inside the
    // inbox (kept alive by the test: release it).
    cGameTogetherRank* claim(int game, const std::string& contents, const char* fusn = "u-mimi") {
        m_inbox = open(std::string(R"([{"msgkey": "F", "serial": 34, "msgvalue": )") + std::to_string(game) +
                       R"(, "fusn": ")" + fusn + R"(", "contents": )" + contents + "}]");
        if (!m_inbox) return nullptr;
        press(m_inbox, 0);
        EXPECT_TRUE(answerGame("challengestatus", 0, lobbytest::parse(R"({"challenges": []})")));
        EXPECT_TRUE(answerGame("34", 0, lobbytest::parse("{}")));   // a claim is tagged by its serial
        cGameTogetherRank* vs = lastChild<cGameTogetherRank>(m_inbox);
        if (vs) vs->retain();
        eng::test::stepSeconds(0.5f);
        return vs;
    }
    static bool enabled(const cGameTogetherRank* vs) {
        return vs->getRematchButton() && vs->getRematchButton()->isEnabled();
    }

    cMessageLayer* m_inbox = nullptr;
};

TEST_F(TogetherRankInbox, ARematchSettlesTheGamesCurrentChallengeByItsStateThenOpensItemSelection) {
    const struct {
        int state;
        const char* key;   // the friend key of "cancelchallenge", or none
    } cases[] = {{cChallenge::kNone, nullptr}, {cChallenge::kRematch, nullptr}, {cChallenge::kSent, "fusn"},
                 {cChallenge::kReceived, "cusn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        cGameTogetherRank* vs = claim(3, R"({"f-score": 100, "my-score": 200, "my-coin": 30})");
        ASSERT_NE(vs, nullptr);
        cMainmenuLayer::setGameType(7);
        g_Challenge.reset();
        if (c.state == cChallenge::kSent) g_Challenge.sendChallenge(3, "u-kai", "Kai");
        if (c.state == cChallenge::kReceived) g_Challenge.recvChallenge(3, "u-bo", "Bo");
        if (c.state == cChallenge::kRematch) g_Challenge.rematchChallenge(3, "u-bo", "Bo");
        const int before = sentCount("cancelchallenge");
        vs->onRematch(nullptr, 0);
        if (c.key) {
            ASSERT_EQ(sentCount("cancelchallenge"), before + 1);
            const Json::Value p = paramsOf(lastSent("cancelchallenge"));
            EXPECT_EQ(p[c.key].asString(), c.state == cChallenge::kSent ? "u-kai" : "u-bo");
            EXPECT_EQ(p["game"].asString(), "3");
            EXPECT_FALSE(p.isMember(c.state == cChallenge::kSent ? "cusn" : "fusn"));
            // A second press while the request is out sends nothing more.
            vs->onRematch(nullptr, 0);
            EXPECT_EQ(sentCount("cancelchallenge"), before + 1);
            EXPECT_FALSE(vs->isClosing());
            ASSERT_TRUE(answerGame("cancelchallenge", 0, lobbytest::parse(R"({"challenges": []})")));
        } else {
            EXPECT_EQ(sentCount("cancelchallenge"), before);
        }
        EXPECT_TRUE(vs->isRematch());
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(vs->getParent(), nullptr);
        EXPECT_EQ(inbox(), nullptr);
        const sChallenger* record = g_Challenge.getChallengeInfo(3);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->state, cChallenge::kRematch);
        EXPECT_EQ(record->friendId, "u-mimi");
        EXPECT_EQ(cMainmenuLayer::getGameType(), 3);
        EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
        vs->release();
        g_MainmenuLayer->setMode(0);
        eng::test::stepSeconds(0.5f);
    }
}

TEST_F(TogetherRankInbox, AFailedCancelLeavesThePopupUsableAndAGameOutsideTheListRefusesTheRematch) {
    cGameTogetherRank* vs = claim(3, R"({"f-score": 100, "my-score": 200})");
    ASSERT_NE(vs, nullptr);
    g_Challenge.sendChallenge(3, "u-kai", "Kai");
    clearToasts();
    vs->onRematch(nullptr, 0);
    ASSERT_TRUE(answer("cancelchallenge", true, eng::test::gameReplyBody(30, Json::Value(), "no such challenge")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"no such challenge"});
    EXPECT_FALSE(vs->isClosing());
    EXPECT_FALSE(vs->isRematch());
    vs->onRematch(nullptr, 0);
    EXPECT_EQ(openCount("cancelchallenge"), 1);
    vs->release();
    cPopupLayer::close(inbox());
    eng::test::stepSeconds(0.5f);

    // Game 45: no record to decide by, so nothing goes out and the popup stays.
    vs = claim(45, R"({"f-score": 100, "my-score": 200})");
    ASSERT_NE(vs, nullptr);
    clearToasts();
    const size_t sent = sentTags().size();
    vs->onRematch(nullptr, 0);
    EXPECT_EQ(sentTags().size(), sent);
    EXPECT_EQ(toasts(), std::vector<std::string>{cGameTogetherRank::kNoRematchText});
    EXPECT_FALSE(vs->isClosing());
    EXPECT_FALSE(vs->isRematch());
    EXPECT_NE(inbox(), nullptr);
    // OK still leaves; the inbox stays and the lobby music comes back.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    vs->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(vs->getParent(), nullptr);
    EXPECT_NE(inbox(), nullptr);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayBackgroundMusic).size(), 1u);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
    vs->release();
}

TEST_F(TogetherRankInbox, APendingBonusHoldsTheRematchUntilTheFirstOkHasShownTheCoins) {
    cGameTogetherRank* vs = claim(3, R"({"f-score": 100, "my-score": 200, "bonus-coin": 50})");
    ASSERT_NE(vs, nullptr);
    EXPECT_FALSE(enabled(vs));
    vs->onRematch(nullptr, 0);
    EXPECT_FALSE(vs->isClosing());
    vs->onOk(nullptr, 0);
    cGiftCoinLayer* coins = lastChild<cGiftCoinLayer>(vs);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(enabled(vs));
    EXPECT_EQ(cGameTogetherRank::score_bonus, 0);
    EXPECT_FALSE(vs->isClosing());
    vs->onOk(nullptr, 0);
    EXPECT_TRUE(vs->isClosing());
    vs->release();
}

TEST_F(TogetherRankInbox, OnlyAWonResultShortensTheNamesToTheirLabels) {
    g_Kakao.onFriends(0, 200, 0, R"({"app_friends_info": [{"user_id": "u-long", "nickname":
        "Bartholomew the Magnificent of the Northern Hills", "profile_image_url": ""}], "friends_info": []})");
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        cGameTogetherRank* vs = claim(3, won ? R"({"f-score": 100, "my-score": 200})" : R"({"f-score": 300, "my-score": 200})",
                                      "u-long");
        ASSERT_NE(vs, nullptr);
        EXPECT_EQ(vs->getResultKind(), won ? cGameTogetherRank::kWon : cGameTogetherRank::kLost);
        eng::LabelTTF* rival = vs->getNick(!won);   // the winner is on the f side
        ASSERT_NE(rival, nullptr);
        EXPECT_EQ(rival->getString(), "Bartholomew the Magnificent of the Northern Hills");
        // Shortened, or only wrapped over its lines.
        auto letters = [](std::string t) {
            t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == ' ' || ch == '\n'; }), t.end());
            return t;
        };
        EXPECT_EQ(letters(rival->getDisplayedString()) != letters(rival->getString()), won) << rival->getDisplayedString();
        // No picture address: nothing fetched for the rival.
        EXPECT_TRUE(vs->getRival().profileUrl.empty());
        if (!vs->getRival().pictureFile.empty()) {
            EXPECT_EQ(sentCount(vs->getRival().pictureFile), 0);
        }
        vs->release();
        cPopupLayer::close(inbox());
        eng::test::stepSeconds(0.5f);
    }
}

} // namespace

// The popups after a round on their own: the result popup's numbers, count-up and buttons, the
// new total best popup's count-up and its one reward request, the recommended-game popup.
#include "GameUIFixture.h"

#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameTotalBestResultLayer.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"

#include "engine/base/Json.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

using namespace gameuitest;

namespace {

// Feeds server replies written as JSON to the popups shown after a round and compares their
// labels, button states and touch handling with expected values. Each test first starts a round,
// because the popups are made for its HUD, m_hud. A reply goes through reply() into a popup's
// show(), and the popup is then put on the scene where stepped frames drive its opening, count-up
// and exit. Account, item data and touch dispatching are shared beyond one popup, so tests that
// change account or item data clear them again.
class ResultPopupTest : public GameUITest {
protected:
    static Json::Value reply(const std::string& text) {
        Json::Value v;
        eng::parseJson(text, v);
        return v;
    }
    static std::string label(eng::Node* popup, const char* name) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(popup->findDescendantByName(name));
        return l ? l->getString() : std::string("<none>");
    }
    // A missing node counts as hidden.
    static bool visible(eng::Node* popup, const char* name) {
        eng::Node* n = popup->findDescendantByName(name);
        return n && n->isVisible();
    }
    // Shows the popup and adds it to the scene, which it needs for its timed parts to run. A null
    // popup is handed back without being added, for the caller to assert on.
    cGameResultLayer* result(const std::string& text, int mode = 0) {
        cGameResultLayer* popup = cGameResultLayer::show(m_hud, reply(text), mode, kGameType);
        if (popup) m_scene->addChild(popup, cGameUILayer::kPopupZ);
        return popup;
    }
};

} // namespace

TEST_F(ResultPopupTest, TheScoreCountsUpFromTheBaseInFortiethsPacedByFramesAndNeverWraps) {
    ASSERT_NE(startRound(), nullptr);
    struct Case {
        const char* reply;
        const char* base;
        // The step is a fortieth of the bonus, rounded down but at least 1. For 1400 with bonuses
        // 300, 60 and 40, the base is 1400 - 400 = 1000 and the step 400 / 40 = 10, so 40 frames.
        // A bonus of 79 gives step 1 and takes 79 frames. With 500 of bonus on a total of 100 the
        // base stops at 0, and the 100 left to count gives step 2 and 50 frames.
        int step;
        int frames;   // frames of the count-up until the final score shows
    } cases[] = {
        {R"({"game_score": 1000})", "1,000", 1, 0},
        {R"({"game_score": 1020, "game_levelscorebonus": 20})", "1,000", 1, 20},
        {R"({"game_score": 1400, "game_levelscorebonus": 300, "petBonusScore": 60, "percentagePlusScore": 40})",
         "1,000", 10, 40},
        {R"({"game_score": 1079, "petBonusScore": 79})", "1,000", 1, 79},
        {R"({"game_score": 1401, "game_levelscorebonus": 401})", "1,000", 10, 42},   // 41 steps, then the final
        // Parts larger than the total: the base is 0, not a wrapped number.
        {R"({"game_score": 100, "game_levelscorebonus": 500})", "0", 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        cGameResultLayer* popup = result(c.reply);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(label(popup, "mBaseScore"), c.base);
        EXPECT_EQ(label(popup, "mScore"), c.base);
        EXPECT_EQ(popup->getBonusStep(), c.step);
        eng::test::stepSeconds(2.4f, kDt);   // nothing counts before 2.5 s
        EXPECT_EQ(label(popup, "mScore"), c.base);
        eng::test::stepSeconds(0.1f, kDt);
        int frames = 0;
        // The limit of 1000 frames turns a count-up that never arrives into a failed check rather
        // than an endless loop.
        while (popup->getShownScore() != popup->getFinalScore() && frames < 1000) {
            eng::test::stepFrames(1, kDt);
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 6);   // the schedule's first frame lands within the step
        EXPECT_EQ(label(popup, "mScore"), cStringUtil::getStringFromUInt(popup->getFinalScore()));
        popup->removeFromParent();
    }
}

TEST_F(ResultPopupTest, CoinsLeaveOutTheSpecialBonusesAndTheButtonsFollowTheRound) {
    ASSERT_NE(startRound(), nullptr);
    // The winner's 30 comes off 100 while the 5 of play6 stays in, which gives 70. Where taking it
    // off would leave nothing, as with 30 - 30, the full 30 is shown, and 10 stays 10 beside a
    // bonus of 25.
    struct Coins {
        const char* reply;
        const char* shown;
    } coins[] = {
        {R"({"addcoin": 100, "bonus": [{"name": "winner", "addcoin": 30}, {"name": "play6", "addcoin": 5}]})", "70"},
        {R"({"addcoin": 30, "bonus": [{"name": "winner", "addcoin": 30}]})", "30"},
        {R"({"addcoin": 10, "bonus": [{"name": "rush-bonus", "addcoin": 25}]})", "10"},
    };
    for (const Coins& c : coins) {
        cGameResultLayer* popup = result(c.reply);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(label(popup, "mCoin"), c.shown) << c.reply;
        popup->removeFromParent();
    }
    struct Buttons {
        const char* reply;
        int mode;
        bool replay, boast, best;
        // Shift of the OK button from its usual x of 220: mode 1 puts it at 322, a possible pick
        // at 118. Losing the replay button does not by itself move it, as the best-score and
        // level-up rows show.
        int okShift;
    } buttons[] = {
        {R"({"game_score": 5})", 0, true, false, false, 0},
        {R"({"game_score": 5, "game_ismaxscore": true, "game_maxscore_ever": 5})", 0, false, true, true, 0},
        {R"({"game_score": 5})", 1, false, false, false, 102},
        {R"({"game_score": 5, "every-pick": {"pick-possible": true}})", 0, false, false, false, -102},
        {R"({"game_score": 5, "newlevel": 3, "exp": 1600})", 0, false, false, false, 0},   // a level-up: no replay
    };
    for (const Buttons& b : buttons) {
        SCOPED_TRACE(b.reply);
        const float okX = 220;
        cGameResultLayer* popup = result(b.reply, b.mode);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(visible(popup, "mReplay"), b.replay);
        EXPECT_EQ(visible(popup, "mBoast"), b.boast);
        EXPECT_EQ(visible(popup, "mBestStamp"), b.best);
        EXPECT_FLOAT_EQ(popup->findDescendantByName("mOk")->getPosition().x, okX + b.okShift);
        popup->removeFromParent();
    }
}

TEST_F(ResultPopupTest, OkGivesTouchesBackOnEveryPathAndCloses) {
    ASSERT_NE(startRound(), nullptr);
    cGameResultLayer* popup = result(R"({"game_score": 1})");
    ASSERT_NE(popup, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    eng::test::stepFrames(1, kDt);
    EXPECT_FALSE(touches->isDispatchEvents());   // the opening sequence
    // Touches are off while the popup opens and have to be back within this time, or the player
    // could not press OK.
    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_TRUE(touches->isDispatchEvents());
    // Closing takes the popup off its parent, so a reference of the test's own keeps it readable
    // for the getParent check.
    popup->retain();
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touches->isDispatchEvents());
    eng::test::stepSeconds(0.3f, kDt);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(touches->isDispatchEvents());
    popup->release();

    // Taken away in the middle of its exit (the scene goes): touches still come back.
    popup = result(R"({"game_score": 1})");
    eng::test::stepSeconds(0.6f, kDt);
    popup->onOk(nullptr, 0);
    // No frame is stepped between onOk and the removal, so the exit sequence has had no chance to
    // finish. Touches must therefore be given back by the removal itself.
    popup->removeFromParent();
    EXPECT_TRUE(touches->isDispatchEvents());
}

TEST_F(ResultPopupTest, TheNewTotalBestCountsUpInFortiethsWithCommas) {
    ASSERT_NE(startRound(), nullptr);
    struct Case {
        const char* reply;
        int step;
        // Steps are again a fortieth of the gain, at least 1: 39 / 40 rounds down to 0 and becomes
        // 1, so 39 steps, while 100000 / 40 = 2500 takes 40. When the new total is below the old
        // one, the first step lands straight on the new total, 5.
        int steps;
        const char* final;
    } cases[] = {
        {R"({"total_maxscore": 1039, "total_beforemaxscore": 1000})", 1, 39, "1,039"},
        {R"({"total_maxscore": 100000, "total_beforemaxscore": 0})", 2500, 40, "100,000"},
        {R"({"total_maxscore": 5, "total_beforemaxscore": 9})", 1, 1, "5"},   // contradicting: no wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // This popup is not added to the scene and no frames are stepped; the loop below calls
        // updateScoreString itself, which makes the number of steps exact instead of depending on
        // timing.
        cGameTotalBestResultLayer* popup = cGameTotalBestResultLayer::show(m_hud, reply(c.reply));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getStep(), c.step);
        int steps = 0;
        while (label(popup, "mScore") != c.final && steps < 100) {
            popup->updateScoreString(0);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(label(popup, "mScore"), c.final);
    }
}

TEST_F(ResultPopupTest, TheNewTotalBestCountsUpOnItsOwnFromTheOldTotalToTheNewOne) {
    ASSERT_NE(startRound(), nullptr);
    // Neither gain is chosen to be as neat as the other: 3400 / 40 is exactly 85, but 3345 / 40
    // rounds down to 83, and 40 steps of 83 reach only 3320. The remaining 25 must still be made
    // up so that the label ends on 12,345.
    const struct {
        const char* reply;
        const char* before;
        const char* after;
    } cases[] = {
        {R"({"total_maxscore": 5400, "total_beforemaxscore": 2000})", "2,000", "5,400"},
        {R"({"total_maxscore": 12345, "total_beforemaxscore": 9000})", "9,000", "12,345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        cGameTotalBestResultLayer* popup = cGameTotalBestResultLayer::show(m_hud, reply(c.reply));
        ASSERT_NE(popup, nullptr);
        m_scene->addChild(popup, cGameUILayer::kPopupZ);
        EXPECT_EQ(label(popup, "mPreScore"), c.before);
        EXPECT_EQ(label(popup, "mScore"), c.before);
        eng::test::stepSeconds(2, kDt);   // the delay, then about 40 frames
        EXPECT_EQ(label(popup, "mScore"), c.after);
        // The old total stays in its own label while the other one counts away from it.
        EXPECT_EQ(label(popup, "mPreScore"), c.before);
        popup->removeFromParent();
    }
}

TEST_F(ResultPopupTest, TheCharacterTextAddsItsHiddenLineOnlyWhileThePartnerIsOwned) {
    ASSERT_NE(startRound(), nullptr);
    // Character 41 names 47 as its partner, and 47 has neither a partner nor a hidden line.
    g_itemdata.load(reply(R"({"character": [
        {"title": 41, "name": "Mio", "text": "Runs", "hidden-text": "Fast with Kai", "partner": 47},
        {"title": 47, "name": "Kai", "text": "Jumps"}]})"));
    // Starts from an empty account, so that 47 is surely not owned in the first half.
    g_Account.clear();
    g_Account.addCharacter(41);
    g_Account.setSelectedCharacter(41);
    cGameResultLayer* popup = result(R"({"game_score": 10})");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "mCharacterName"), "Mio");
    EXPECT_EQ(label(popup, "mCharacterDesc"), "Runs");
    popup->removeFromParent();

    // The partner is added but not selected: owning it is enough for the hidden line, which
    // follows the normal text after a line break.
    g_Account.addCharacter(47);
    popup = result(R"({"game_score": 10})");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "mCharacterDesc"), "Runs\nFast with Kai");
    popup->removeFromParent();
    // Account and item data are globals that outlive this test, so the invented characters are
    // taken out again.
    g_Account.clear();
    g_itemdata.clear();
}

// The round reads the popup's file behind its end picture and fills it at the reply: what the
// player sees must be what a popup read at the reply shows, for either kind of round.
TEST_F(ResultPopupTest, APopupBuiltAheadShowsWhatOneBuiltAtTheReplyShows) {
    ASSERT_NE(startRound(), nullptr);
    const char* const names[] = {"mScore", "mBaseScore", "mCharacterScore", "mPetScore", "mCoin", "mBestScore",
                                 "mCharacterLevel", "mCharacterLevelPercent"};
    const char* const shown[] = {"mBestStamp", "mReplay", "mBoast", "scorebonus", "mLevelUp", "mOk"};
    const char* const replies[] = {
        R"({"game_score": 1400, "game_levelscorebonus": 300, "addcoin": 20, "exp": 900})",
        R"({"game_score": 77, "game_ismaxscore": true, "game_maxscore_ever": 77, "newlevel": 3, "exp": 1600})",
        R"({"game_score": 5, "every-pick": {"pick-possible": true}})",
    };
    // Each reply is tried in both modes, because the mode is fixed when the popup is built and
    // changes its layout.
    for (int mode : {0, 1}) {
        for (const char* text : replies) {
            SCOPED_TRACE(std::string(text) + " mode " + std::to_string(mode));
            cGameResultLayer* ahead = cGameResultLayer::build(m_hud, mode);
            ASSERT_NE(ahead, nullptr);
            EXPECT_FALSE(ahead->isFilled());
            EXPECT_EQ(ahead->getLayoutMode(), mode);
            // The popup has no parent while frames pass before the reply, so the test holds it
            // until the release at the end of the pass.
            ahead->retain();
            eng::test::stepFrames(3, kDt);   // frames pass between the build and the reply
            // Getting the same pointer back proves that the prepared popup was filled and not
            // quietly replaced by a new one.
            EXPECT_EQ(cGameResultLayer::show(m_hud, reply(text), mode, kGameType, ahead), ahead);
            m_scene->addChild(ahead, cGameUILayer::kPopupZ);
            // The second popup joins the scene in the same frame as the first, so both receive the
            // same steps and can be compared even in the middle of the count-up.
            cGameResultLayer* fresh = result(text, mode);
            ASSERT_NE(fresh, nullptr);
            eng::test::stepSeconds(3.0f, kDt);   // the openings and part of the count-up
            for (const char* name : names) EXPECT_EQ(label(ahead, name), label(fresh, name)) << name;
            for (const char* name : shown) EXPECT_EQ(visible(ahead, name), visible(fresh, name)) << name;
            EXPECT_EQ(ahead->findDescendantByName("mOk")->getPosition().x,
                      fresh->findDescendantByName("mOk")->getPosition().x);
            EXPECT_EQ(ahead->getShownScore(), fresh->getShownScore());
            ahead->removeFromParent();
            fresh->removeFromParent();
            ahead->release();
        }
    }
    // One read for the other kind of round, or one already filled, is not used again.
    cGameResultLayer* plain = cGameResultLayer::build(m_hud, 0);
    ASSERT_NE(plain, nullptr);
    cGameResultLayer* challenge = cGameResultLayer::show(m_hud, reply(R"({"game_score": 5})"), 1, kGameType, plain);
    ASSERT_NE(challenge, nullptr);
    EXPECT_NE(challenge, plain);
    EXPECT_EQ(challenge->getLayoutMode(), 1);
    // The mode matches this time, so the popup can be turned down only because it has already been
    // filled.
    EXPECT_NE(cGameResultLayer::show(m_hud, reply(R"({"game_score": 5})"), 1, kGameType, challenge), challenge);
}

// The character's file is loaded ahead with the popup; the character worn when the popup
// opens is the one it shows.
TEST_F(ResultPopupTest, TheCharacterLoadedAheadIsReplacedWhenThePlayerChangedCharacterSince) {
    ASSERT_NE(startRound(), nullptr);
    g_Account.clear();
    g_Account.addCharacter(1);
    g_Account.addCharacter(2);
    g_Account.setSelectedCharacter(1);
    // Two characters' files told apart by their roots' names.
    for (const char* code : {"001", "002"})
        m_dir.write(std::string("pc_ccb/pc_") + code + ".ccbi",
                    std::string(R"({"root": {"type": "Node", "name": "pc)") + code +
                        R"(", "size": [160, 200]}, "timelines": [{"name": "rhythm_default", "duration": 1.0}]})");
    auto characterFile = [](cGameResultLayer* popup) {
        eng::Node* character = popup->getCharacterNode();
        return character ? character->getName() : std::string("<none>");
    };
    // The first pass keeps character 1 until the opening; the second changes to 2 after 1 has been
    // loaded.
    for (int wornAtOpening : {1, 2}) {
        SCOPED_TRACE(wornAtOpening);
        // Character 1 is worn again before the build, so that prepareCharacter loads pc001 in
        // either pass.
        g_Account.setSelectedCharacter(1);
        cGameResultLayer* popup = cGameResultLayer::build(m_hud, 0);
        ASSERT_NE(popup, nullptr);
        popup->prepareCharacter();
        EXPECT_EQ(characterFile(popup), "pc001");
        eng::Node* holder = popup->findDescendantByName("mCharacterNode");
        ASSERT_NE(holder, nullptr);
        // The expected place is worked out after prepareCharacter and before show, so the offset
        // has to be applied once, by show. Applying it again when the character is replaced would
        // put the holder at twice the offset, (-198, -426).
        const eng::Point placed = holder->getPosition() + eng::Point(-99, -213);
        g_Account.setSelectedCharacter(static_cast<uint32_t>(wornAtOpening));
        cGameResultLayer::show(m_hud, reply(R"({"game_score": 5})"), 0, kGameType, popup);
        m_scene->addChild(popup, cGameUILayer::kPopupZ);
        EXPECT_EQ(characterFile(popup), wornAtOpening == 1 ? "pc001" : "pc002");
        EXPECT_EQ(holder->getChildrenCount(), 1u);   // the character alone, never both
        EXPECT_EQ(holder->getPosition(), placed);    // moved once
        popup->removeFromParent();
    }
    g_Account.clear();
}

TEST_F(ResultPopupTest, TheRecommendedGamePopupShowsTheInvitationOrTheRewardForTheChosenGame) {
    ASSERT_NE(startRound(), nullptr);
    cMainmenuLayer::setGameType(7);
    const std::string name = cMainmenuLayer::getGameName(7);
    // The two kinds share one popup: tag 201 is visible for an invitation and tag 101 for a
    // reward, never both.
    for (bool invitation : {true, false}) {
        SCOPED_TRACE(invitation);
        cReadyforGameRecomPopupLayer* popup = cReadyforGameRecomPopupLayer::show(m_hud, invitation, 3);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->findDescendantByTag(201)->isVisible(), invitation);
        EXPECT_EQ(popup->findDescendantByTag(101)->isVisible(), !invitation);
        auto text = [&](int tag) { return dynamic_cast<eng::LabelTTF*>(popup->findDescendantByTag(tag))->getString(); };
        EXPECT_EQ(text(invitation ? 10003 : 10002), VUMPString::Format(581, 3));
        // The invitation puts the game's name into string 580, while the reward shows the bare
        // name. The number 3 passed to show appears through string 581 in both kinds, under
        // different tags.
        EXPECT_EQ(text(invitation ? 202 : 102), invitation ? VUMPString::Format(580, name) : name);
        m_scene->addChild(popup, cGameUILayer::kPopupZ);
        popup->retain();   // looked at after it has closed
        popup->onOk(nullptr, 0);
        // Touches go off as soon as OK is pressed and must be back once the popup has left the
        // scene, 0.3 s later at most.
        EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
        eng::test::stepSeconds(0.3f, kDt);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
        popup->release();
    }
}

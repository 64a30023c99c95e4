// The daily pick after a round: the HUD queues board, roll and result only for a pick offered
// at a step the board can close; the board's marks, labels and touches by step; the roll's
// windows, its one "pick" in flight, a failed or lost reply and a reply of the wrong shape; the
// result's gift and text; and scene files without their closing timelines.
#include "GameUIFixture.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/UpdateTable.h"

#include "Classes/GameUI/cDailyGiftPopupLayer.h"
#include "Classes/GameUI/cDailyGochaResultLayer.h"
#include "Classes/GameUI/cDailygatcharPopupLayer.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/base/Json.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <memory>

using namespace gameuitest;

namespace {

// Drives the three pick popups over a HUD in a started round, with server replies held back until
// a test answers them, so the moment between request and reply can be inspected. SetUp puts its
// own string rows in place, starts the round and listens for two notifications. Tests then attach
// a popup, tap or press it, answer the held request and step frames until it has left the scene.
// The HUD carries state between popups: the board writes the step, the roll writes the gift, and
// the result shows both.
class DailyPickTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // Sized so that 547, the highest row used here, is the last valid index. Rows left empty
        // give an empty text, so a wrong index shows up as a mismatch.
        std::vector<std::string> rows(548, "");
        rows[496] = "%d rubies";
        rows[497] = "%d coins";
        rows[498] = "%d hearts, a name long enough to run past the sixty-three bytes of its buffer";
        rows[545] = "In %d rounds";
        rows[546] = "Already taken";
        rows[547] = "Play %d more rounds";
        m_strings.reset(new eng::test::GameDataTable("string.csv", rows));
        useGameServer();
        m_held.install();
        m_hud = startRound();
        // A fatal failure here skips the test body but TearDown still runs, so what TearDown
        // touches must be valid without a HUD. The counter is, because its member initializer
        // creates it.
        ASSERT_NE(m_hud, nullptr);
        // Both names lead to the same callback and the same total, so a count of 2 says that two
        // notifications came, not which ones.
        eng::NotificationCenter::getInstance()->addObserver(m_counter, callfuncO_selector(Counter::onNote), "changecash",
                                                            nullptr);
        eng::NotificationCenter::getInstance()->addObserver(m_counter, callfuncO_selector(Counter::onNote), "changelife",
                                                            nullptr);
    }
    void TearDown() override {
        // The observer entries go before the counter's own reference is released, so that no
        // notification can reach a freed object.
        eng::NotificationCenter::getInstance()->removeAllObservers(m_counter);
        m_counter->release();
        m_held.uninstall();
        m_strings.reset();
        GameUITest::TearDown();
    }

    // Collects the names of the notifications it is told.
    struct Counter : public eng::Ref {
        void onNote(eng::Ref*) { ++count; }
        int count = 0;
    };

    // Hands a null popup straight back, so the caller's ASSERT_NE reports it instead of addChild
    // failing on it. The single frame lets the popup settle in the scene before anything is
    // checked.
    template <class T>
    T* attach(T* popup) {
        if (!popup) return nullptr;
        m_scene->addChild(popup, cGameUILayer::kPopupZ);
        eng::test::stepFrames(1, kDt);
        return popup;
    }
    // The parse result is dropped, so the text passed in has to be well-formed JSON for a case to
    // test what it says.
    static Json::Value json(const std::string& text) {
        Json::Value v;
        eng::parseJson(text, v);
        return v;
    }
    // Closing a popup turns touch dispatch off while its timeline runs. The tests check this flag
    // after a close because a dispatcher left off would leave the game deaf to input.
    static bool touchesOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    // A null node counts as hidden, so a node missing from the scene file fails a check that
    // expects it visible but passes one that expects it hidden.
    static bool visible(const eng::Node* n) { return n && n->isVisible(); }
    // The placeholder for a null label differs from the texts the tests expect, so a missing label
    // fails as a readable mismatch rather than a crash.
    static std::string text(const eng::LabelTTF* l) { return l ? l->getString() : std::string("<none>"); }
    static std::string frameOf(const eng::Sprite* s) { return s ? s->getDisplayFrameName() : std::string("<none>"); }
    // A copy of a packaged scene file with its timelines dropped, in the scratch folder that the
    // search path reads first.
    void withoutTimelines(const char* file) {
        // Reads from the source tree, not through the search path, so a stripped copy already in
        // the scratch folder is never taken as the input.
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + file);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value doc;
        // In a helper an ASSERT returns only from the helper; the calling test goes on with the
        // packaged file still in force.
        ASSERT_TRUE(eng::parseJson(content, doc));
        doc.removeMember("timelines");
        m_dir.write(file, Json::writeString(Json::StreamWriterBuilder(), doc));
        // A scene already parsed would be served from the cache with its timelines intact. For the
        // same reason this helper has to be called before the popup's show.
        g_CCBIDataManager.purge();
    }

    // Held by pointer because the table can be built only once SetUp has filled the rows, and
    // because TearDown drops it before the base fixture is torn down.
    std::unique_ptr<eng::test::GameDataTable> m_strings;
    eng::test::HeldRequests m_held;
    Counter* m_counter = new Counter();
};

TEST_F(DailyPickTest, TheHudQueuesTheThreePopupsOnlyForAPickOfferedAtAnIntegerStepFromZeroToThree) {
    const struct {
        const char* everyPick;
        bool queued;
    } cases[] = {
        {R"({"step": 0, "pick-possible": true})", true},
        {R"({"step": 3, "pick-possible": true})", true},
        {R"({"step": 2, "pick-possible": false})", false},
        {R"({"step": 2})", false},
        {R"({"step": 2, "pick-possible": "yes"})", false},
        {R"({"step": 4, "pick-possible": true})", false},   // no gift would close the board
        {R"({"step": -1, "pick-possible": true})", false},
        {R"({"step": 2.5, "pick-possible": true})", false},
        {R"({"step": "2", "pick-possible": true})", false},
        {R"({"pick-possible": true})", false},
        {R"([2, true])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.everyPick);
        // A fresh round per case, so popups queued by an earlier reply cannot be counted again.
        cGameUILayer* hud = startRound();
        ASSERT_NE(hud, nullptr);
        hud->setGameTimer(nullptr);
        hud->gameOver(kGameType, 10);
        // The "gameover" request is not open the moment the round ends; enough time has to pass
        // for it to be held, or the answer below finds nothing.
        eng::test::stepSeconds(4.6f, kDt);
        Json::Value reply = json(R"({"game_score": 10})");
        reply["every-pick"] = json(c.everyPick);
        ASSERT_TRUE(m_held.answerGame("gameover", 0, reply));
        // The result is on the scene; the queue holds what follows it.
        std::vector<std::string> kinds;
        // Queue order is kept in the list, so the comparison also proves that board, roll and
        // result follow one another in that order.
        for (size_t i = 0; i < hud->getQueuedPopupCount(); ++i)
            if (auto* p = dynamic_cast<cPopupLayer*>(hud->getQueuedPopup(i))) kinds.push_back(p->getClassName());
        EXPECT_EQ(kinds, c.queued ? (std::vector<std::string>{"cDailyGiftPopupLayer", "cDailygatcharPopupLayer",
                                                              "cDailyGochaResultLayer"})
                                  : std::vector<std::string>{});
    }
}

TEST_F(DailyPickTest, TheBoardShowsItsMarksAndLabelsByStepAndHandsTheStepToTheHud) {
    // The waits come in multiples of four rounds: at step 1 the second gift is 4 rounds away and
    // the third 8; at step 2 the third is 4 away.
    const std::string wait4 = VUMPString::Format(545, 4), wait8 = VUMPString::Format(545, 8);
    const struct {
        int step;
        bool touch[3], clear[3];
        std::string time2, time3;   // "" hidden
        bool bg2, bg3;
    } cases[] = {
        {0, {true, false, false}, {false, false, false}, wait4, wait8, true, true},
        {1, {true, false, false}, {false, false, false}, wait4, wait8, true, true},
        {2, {false, true, false}, {true, false, false}, "", wait4, false, true},
        {3, {false, false, true}, {true, true, false}, "", "", false, false},
        {4, {false, false, false}, {true, true, true}, "", "", true, true},   // backgrounds as the file has them
    };
    ASSERT_EQ(wait4, "In 4 rounds");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A value that no case uses, so the later comparison with the step can pass only if the
        // board itself wrote it.
        m_hud->SetGiftState(-7);
        cDailyGiftPopupLayer* board = attach(cDailyGiftPopupLayer::show(m_hud, c.step));
        ASSERT_NE(board, nullptr);
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(visible(board->getTouchMark(g)), c.touch[g]) << g;
            EXPECT_EQ(visible(board->getClearMark(g)), c.clear[g]) << g;
        }
        // A hidden label is read as "", so whatever text it still holds does not matter.
        EXPECT_EQ(visible(board->getTimeLabel(1)) ? text(board->getTimeLabel(1)) : "", c.time2);
        EXPECT_EQ(visible(board->getTimeLabel(2)) ? text(board->getTimeLabel(2)) : "", c.time3);
        EXPECT_EQ(visible(board->getTimeBg(1)), c.bg2);
        EXPECT_EQ(visible(board->getTimeBg(2)), c.bg3);
        EXPECT_EQ(m_hud->GetGiftState(), c.step);
        EXPECT_FALSE(board->getHint().node->isVisible());
        EXPECT_FALSE(eng::Director::getInstance()->isMultiTouch());
        // Removed directly, without a gift being touched, to show that multi-touch comes back
        // however the board leaves the scene.
        board->removeFromParent();
        EXPECT_TRUE(eng::Director::getInstance()->isMultiTouch());
    }
}

TEST_F(DailyPickTest, ATouchOnAGiftClosesTheBoardOnlyForTheGiftOnOfferAndOtherwiseShowsItsHint) {
    // The hint counts from the gift on offer. Step 1 offers gift 0, so gift 2 is two places on and
    // reads 8 more rounds; at step 2 the same gift is one place on and reads 4.
    const std::string taken = VUMPString::Get(546), later4 = VUMPString::Format(547, 4), later8 = VUMPString::Format(547, 8);
    const struct {
        int step, gift;
        std::string hint;   // "" none
        bool closes;
    } cases[] = {
        {1, 0, "", true},       {1, 1, later4, false}, {1, 2, later8, false}, {0, 0, "", true},
        {2, 0, taken, false},   {2, 1, "", true},      {2, 2, later4, false}, {3, 0, taken, false},
        {3, 1, taken, false},   {3, 2, "", true},      {4, 0, "", false},     {4, 2, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.gift));
        // The sound log outlives a case, so it is emptied for the count of 1 below to belong to
        // this tap alone.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        cDailyGiftPopupLayer* board = attach(cDailyGiftPopupLayer::show(m_hud, c.step));
        ASSERT_NE(board, nullptr);
        // Closing takes the board out of the scene, which may drop the last reference. The extra
        // one keeps it alive for the parent check and is given back at the end of the case.
        board->retain();
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(board->getGift(c.gift)));
        // The touched gift is recorded and the button sound plays even when the tap neither closes
        // the board nor shows a hint, as at step 4.
        EXPECT_EQ(board->getTouchedGift(), c.gift);
        EXPECT_EQ(played("E_BUTTON_01"), 1);
        EXPECT_EQ(visible(board->getHint().node), !c.hint.empty());
        if (!c.hint.empty()) {
            EXPECT_EQ(text(board->getHintLabel()), c.hint);
        }
        EXPECT_EQ(board->isClosing(), c.closes);
        // Touches while "exit" runs do nothing; then the board is gone, touches on again.
        if (c.closes) {
            // The tap's return value is ignored on purpose: what counts is that the sound count
            // stays at 1, so the second touch did nothing.
            eng::Director::getInstance()->getTouchDispatcher()->tapNode(board->getGift(c.gift));
            EXPECT_EQ(played("E_BUTTON_01"), 1);
            eng::test::stepSeconds(0.4f, kDt);
            EXPECT_EQ(board->getParent(), nullptr);
            EXPECT_TRUE(touchesOn());
        } else {
            board->removeFromParent();
        }
        board->release();
    }
}

TEST_F(DailyPickTest, AGiftsBoxIsItsUnscaledSizeAroundTheWindowCentrePlusItsPositionEdgesInside) {
    cDailyGiftPopupLayer* board = attach(cDailyGiftPopupLayer::show(m_hud, 1));
    ASSERT_NE(board, nullptr);
    eng::Sprite* gift = board->getGift(0);
    // With the window centre at (240, 400) the middle of the box is (140, 450). A size of 80 by 40
    // then gives x from 100 to 180 and y from 430 to 470, edges included.
    gift->setPosition(eng::Point(-100, 50));
    gift->setContentSize(eng::Size(80, 40));
    gift->setScale(3);   // not applied
    // This box is centred on (180, 450) and spans x from 140 to 220. Points from 140 to 180 lie in
    // both boxes.
    board->getGift(1)->setPosition(eng::Point(-60, 50));   // overlaps gift 1 from x 180
    board->getGift(1)->setContentSize(eng::Size(80, 40));
    const struct {
        float x, y;
        int hit;   // the first gift whose box holds the point, -1 none
    } cases[] = {{140, 450, 0}, {100, 430, 0}, {180, 470, 0}, {99.5f, 450, -1}, {140, 470.5f, -1},
                 {200, 450, 1}, {181, 450, 1}, {30, 450, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        int hit = -1;
        // Stops at the lowest index that matches, so a point in the overlap such as (180, 470)
        // counts as gift 0, while (181, 450) falls to gift 1.
        for (int g = 0; g < 3 && hit < 0; ++g)
            if (board->IsTouchIn(eng::Point(c.x, c.y), g)) hit = g;
        EXPECT_EQ(hit, c.hit);
    }
    // A touch outside every box: no sound, nothing.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(20, 20));
    EXPECT_EQ(played("E_BUTTON_01"), 0);
    EXPECT_FALSE(board->isClosing());
}

TEST_F(DailyPickTest, TheRollStepsItsWindowEverySecondThroughTheNineGiftsAndBackAtNine) {
    addOptSpriteFramesWithFile(cDailyPickPopup::kGiftSheet);
    cDailygatcharPopupLayer* roll = attach(cDailygatcharPopupLayer::show(m_hud));
    ASSERT_NE(roll, nullptr);
    auto shown = [&] {
        std::vector<int> gifts;
        for (int s = 0; s < 3; ++s) {
            const std::string frame = frameOf(roll->getSlotSprite(s));
            // A frame that matches none of the eight gifts stays 0, which gives the name "ERROR"
            // and no background, and fails the list comparison as well.
            int gift = 0;
            for (int g = 1; g <= 8; ++g)
                if (frame == cDailygatcharPopupLayer::GetGiftStr(g)) gift = g;
            gifts.push_back(gift);
            // The slot's name and its one background follow the gift.
            EXPECT_EQ(text(roll->getSlotName(s)), cDailygatcharPopupLayer::GetGiftNameStr(gift));
            for (int colour = 0; colour < 3; ++colour)
                EXPECT_EQ(visible(roll->getSlotBg(s, colour)), colour == cDailygatcharPopupLayer::GetBgColor(gift));
        }
        return gifts;
    };
    // The window is three neighbours in a ring of nine places. After 7 seconds it starts at the
    // eighth place and shows 5, 7, 1, the last one wrapped round to the start; after 9 it is back
    // at 1, 6, 7. Gift 7 sits in the ring twice.
    EXPECT_EQ(shown(), (std::vector<int>{1, 6, 7}));
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(shown(), (std::vector<int>{6, 7, 3}));
    eng::test::stepSeconds(6.0f, kDt);
    EXPECT_EQ(shown(), (std::vector<int>{5, 7, 1}));
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(shown(), (std::vector<int>{7, 1, 6}));
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(shown(), (std::vector<int>{1, 6, 7}));
    // The gift table: names through the checked formatter, out-of-range indexes "ERROR".
    EXPECT_EQ(cDailygatcharPopupLayer::GetGiftNameStr(5), VUMPString::Format(496, 10));
    EXPECT_EQ(cDailygatcharPopupLayer::GetGiftNameStr(3), VUMPString::Format(497, 1000));
    EXPECT_EQ(cDailygatcharPopupLayer::GetGiftNameStr(5), "10 rubies");
    // The long hearts row is the only one that can reach this length, so the size proves that the
    // name is cut rather than written past its buffer.
    EXPECT_EQ(cDailygatcharPopupLayer::GetGiftNameStr(8).size(), 63u);   // cut to its buffer
    for (int bad : {0, 9, -1}) {
        EXPECT_EQ(cDailygatcharPopupLayer::GetGiftStr(bad), "ERROR");
        EXPECT_EQ(cDailygatcharPopupLayer::GetGiftNameStr(bad), "ERROR");
        EXPECT_EQ(cDailygatcharPopupLayer::GetBgColor(bad), -1);
    }
}

TEST_F(DailyPickTest, OnePickIsInFlightAFailureFreesTheButtonAndASuccessPaysRollsAndHandsTheGiftToTheHud) {
    g_Account.setCoin(100);
    cDailygatcharPopupLayer* roll = attach(cDailygatcharPopupLayer::show(m_hud));
    ASSERT_NE(roll, nullptr);
    roll->retain();
    // Two presses with no reply between them: the second must send no request and play no sound.
    roll->onGotcha(nullptr, 0);
    roll->onGotcha(nullptr, 0);
    EXPECT_EQ(m_held.tags(), std::vector<std::string>{"pick"});
    EXPECT_EQ(played("E_PET_SELECT"), 1);
    // The request carries nothing of its own.
    Json::Value params = m_held.lastParams("pick");
    // These two parameters are stripped because they are common to requests; anything left over
    // would be the pick's own.
    for (const char* common : {"bsid", "line-version"}) params.removeMember(common);
    EXPECT_TRUE(params.empty()) << params.toStyledString();
    // A server failure: a hint over the roll, the button works again.
    ASSERT_TRUE(m_held.answerGame("pick", 500, Json::Value(), "try later"));
    EXPECT_FALSE(roll->isRequesting());
    // The hint is looked for among the roll's own children, so one added elsewhere in the scene
    // would not satisfy the check.
    cHintLayer* hint = nullptr;
    for (eng::Node* child : roll->getChildren())
        if (auto* h = dynamic_cast<cHintLayer*>(child)) hint = h;
    ASSERT_NE(hint, nullptr);
    // A lost reply (the transport failed) frees the button too.
    roll->onGotcha(nullptr, 0);
    ASSERT_TRUE(m_held.answer("pick", false, ""));
    EXPECT_FALSE(roll->isRequesting());
    // Retried to the end.
    roll->onGotcha(nullptr, 0);
    // The tag list keeps answered requests, while the open count covers only those still waiting.
    // Two are answered by now, so one is open.
    EXPECT_EQ(m_held.openCount("pick"), 1);
    ASSERT_TRUE(m_held.answerGame("pick", 0, json(R"({"pick": {"itemIdx": 5,
        "item-reward": {"coin": 100, "cash": 17, "life": 4, "maxlife": 5}}})")));
    EXPECT_EQ(g_Account.getMilk(), 17u);
    EXPECT_EQ(m_counter->count, 2);
    // Success, unlike failure, leaves the request flag set, which keeps the button dead while the
    // roll closes. A press in that time would otherwise ask for a second pick.
    EXPECT_TRUE(roll->isRequesting());
    roll->onGotcha(nullptr, 0);
    EXPECT_EQ(m_held.openCount("pick"), 0);
    // One failed, one lost and one successful request; the last press added none.
    EXPECT_EQ(m_held.tags().size(), 3u);
    eng::test::stepSeconds(1.3f, kDt);
    EXPECT_EQ(roll->getParent(), nullptr);
    EXPECT_EQ(m_hud->GetPick(), 5);
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::StopEffect).size(), 1u);
    roll->release();
}

TEST_F(DailyPickTest, AReplyOfTheWrongShapeStillEndsTheRollAndAMissingTimelineEndsItAtOnce) {
    withoutTimelines(cDailygatcharPopupLayer::kLayout);
    const struct {
        const char* reply;
        int gift;
    } cases[] = {
        {R"({"pick": {"itemIdx": 12}})", 12},
        {R"({"pick": {"itemIdx": "5", "item-reward": [1]}})", 0},
        {R"({"pick": 5})", 0},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Presets a gift that no case expects, so an expected 0 must have been written by the roll
        // and cannot be a leftover.
        m_hud->ShowDailyGotch(-1);
        cDailygatcharPopupLayer* roll = attach(cDailygatcharPopupLayer::show(m_hud));
        ASSERT_NE(roll, nullptr);
        roll->retain();
        roll->onGotcha(nullptr, 0);
        ASSERT_TRUE(m_held.answerGame("pick", 0, json(c.reply)));
        // No frame is stepped after the answer: without its timeline the roll has to leave inside
        // the reply handler itself.
        EXPECT_EQ(roll->getParent(), nullptr);
        // An integer index goes to the HUD unchecked against the gift table, so 12 arrives as 12.
        // An index given as text, or a "pick" that is no object, becomes 0.
        EXPECT_EQ(m_hud->GetPick(), c.gift);
        EXPECT_TRUE(touchesOn());
        roll->release();
    }
}

TEST_F(DailyPickTest, TheResultShowsTheHudsGiftAndTheStepsTextAndClosesThroughExitOnce) {
    const struct {
        int gift, step;
        const char* frame;
        int colour;
        int textNode;   // 0: the file's own
    } cases[] = {
        {5, 3, "gotcha_drop2.png", 1, 3}, {1, 0, "gotcha_coin1.png", 0, 1}, {8, 2, "gotcha_footprint2.png", 2, 2},
        {0, 1, "", -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        // Gift and step are put on the HUD before the result is made, since it is given nothing
        // but the HUD to read them from.
        m_hud->ShowDailyGotch(c.gift);
        m_hud->SetGiftState(c.step);
        cDailyGochaResultLayer* result = cDailyGochaResultLayer::show(m_hud);
        ASSERT_NE(result, nullptr);
        // The file shows one background; a gift without a colour leaves it as it is.
        eng::Sprite* fileBg = result->getBg(0);
        attach(result);
        result->retain();
        EXPECT_EQ(frameOf(result->getGiftSprite()), c.frame);
        EXPECT_EQ(text(result->getGiftName()), cDailyGochaResultLayer::GetGiftNameStr(c.gift));
        for (int colour = 0; colour < 3; ++colour)
            if (c.colour >= 0) {
                EXPECT_EQ(visible(result->getBg(colour)), colour == c.colour) << colour;
            }
        if (c.colour < 0) {
            EXPECT_FALSE(visible(fileBg));
        }
        // Exactly one text shows. Steps 0 and 1 share the first, step 2 has the second and step 3
        // the third.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(visible(result->getTextNode(n)), n == c.textNode) << n;
        EXPECT_EQ(played("E_PET_1_STAR"), 1);
        result->onOk(nullptr, 0);
        // The second press lands while "exit" is running and must add no sound and start no second
        // close.
        result->onOk(nullptr, 0);
        EXPECT_EQ(played("E_BUTTON_01"), 1);
        eng::test::stepSeconds(0.4f, kDt);
        EXPECT_EQ(result->getParent(), nullptr);
        EXPECT_TRUE(touchesOn());
        result->release();
    }
}

TEST_F(DailyPickTest, WithEffectsOffNoPickSoundPlaysAndNoneIsStopped) {
    // Switched off before the roll exists, so its start, its end and the opening of the result all
    // run under the setting.
    g_Setting.SetEffect(false);
    cDailygatcharPopupLayer* roll = attach(cDailygatcharPopupLayer::show(m_hud));
    ASSERT_NE(roll, nullptr);
    roll->onGotcha(nullptr, 0);
    ASSERT_TRUE(m_held.answerGame("pick", 0, json(R"({"pick": {"itemIdx": 2}})")));
    eng::test::stepSeconds(1.3f, kDt);
    attach(cDailyGochaResultLayer::show(m_hud));
    EXPECT_EQ(played("E_PET_SELECT") + played("E_PET_1_STAR"), 0);
    // With no sound started there is nothing to stop, so the end of the roll must not ask the
    // engine to stop an effect either.
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::StopEffect).empty());
}

TEST_F(DailyPickTest, BoardAndResultWithoutAnExitTimelineCloseAtOnceWithTouchesOn) {
    withoutTimelines(cDailyGiftPopupLayer::kLayout);
    withoutTimelines(cDailyGochaResultLayer::kLayout);
    // Step 2 offers gift 1, so the tap below is one that closes the board.
    cDailyGiftPopupLayer* board = attach(cDailyGiftPopupLayer::show(m_hud, 2));
    ASSERT_NE(board, nullptr);
    board->retain();
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(board->getGift(1)));
    // Checked straight after the tap with no frames stepped, so a close that waited for a missing
    // timeline would fail here.
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_TRUE(touchesOn());
    board->release();
    cDailyGochaResultLayer* result = attach(cDailyGochaResultLayer::show(m_hud));
    ASSERT_NE(result, nullptr);
    result->retain();
    result->onOk(nullptr, 0);
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_TRUE(touchesOn());
    result->release();
}

} // namespace

// Timeline posts from the weekly medal congratulation and the level-up popup: the reward badge,
// check box and post flag for linked and unlinked accounts, the confirmation, the platform's
// answer, the "timeline" request and its reply with the reward notice; the congratulation's
// pictures, texts and rank line by locale; the level-up popup's labels and costume figure.
#include "tests/characters/CharacterFixture.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/GameArchive.h"

#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cBoastSelectLayer.h"
#include "Classes/popup/cCongratulationLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelProtocol.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/ui/ControlButton.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The log is a function-local static because the observer is a plain function pointer that cannot
// reach the fixture. It outlives each test, so SetUp has to empty it before a count means
// anything.
std::vector<std::string>& javaCalls() {
    static std::vector<std::string> calls;
    return calls;
}
void recordJavaCall(const std::string& name) { javaCalls().push_back(name); }
// Matches the whole name and adds each comparison as 0 or 1, so a name that merely contains the
// text is not counted.
int javaCount(const std::string& name) {
    int n = 0;
    for (const std::string& c : javaCalls()) n += c == name;
    return n;
}

// Keys are string numbers. Each text differs from the rest, so an expected value tells which
// string was looked up as well as how it was filled: "reward 500" can come from 662 but not from
// 666 or 694.
const std::map<int, std::string>& timelineTexts() {
    static const std::map<int, std::string> t = {
        {341, "posted"},          {342, "failed %d"},      {358, "medal 0"},       {359, "gold"},
        {360, "silver"},          {361, "bronze"},         {364, "plain medal"},   {366, "plain level"},
        {378, "link first"},      {380, "t380"},           {382, "t382"},          {404, "rank %d coins %s"},
        {662, "reward %d"},       {663, "h663"},           {664, "h664"},          {665, " place"},
        {666, "get %d"},          {675, "h675"},           {689, "lv %d %s"},      {690, "%s lv %d"},
        {691, "finished %s"},     {692, "badge %d"},       {694, "notice %d"},      {718, "rank %d"},
    };
    return t;
}

// An empty indentation makes the writer put the whole value on one line. The exit test uses this
// to write a changed layout back to disk.
std::string write(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

std::string text(eng::Node* node) {
    auto* label = dynamic_cast<eng::LabelProtocol*>(node);
    return label ? label->getString() : std::string("<none>");
}

// Holds what the tests of both popups share: the string table, the recorded Java calls, an offer
// in the account and helpers that open a popup and look below it. The tests play the platform by
// calling g_Kakao.onTimeline and the server by answering held requests.
class TimelineTest : public chartest::CharacterTest {
protected:
    // The base fixture comes first. The call log is cleared before the observer goes in, so counts
    // start at zero for each test, and the account starts out linked because most tests need the
    // post to be possible.
    void SetUp() override {
        CharacterTest::SetUp();
        writeStrings(timelineTexts(), 720);
        g_ResumeDelegate = new cResumeDelegate();
        javaCalls().clear();
        m_previousJava = VUMPJniFunHelper::SetCallObserver(&recordJavaCall);
        g_Account.setMapping(true);
    }
    // The earlier observer goes back before the base tears down, so calls made from there on are
    // not logged. The resume delegate is released after the base teardown, which can therefore
    // still reach it, and the pointer is cleared so that it does not dangle into the next test.
    void TearDown() override {
        VUMPJniFunHelper::SetCallObserver(m_previousJava);
        g_Account.setMapping(true);
        CharacterTest::TearDown();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
    }

    // The two offers have different shapes: the level-up pair sits inside the "timeLine" object,
    // the ranking pair at the top level. Both amounts, 300 and 500, are written even when an offer
    // is off, so a popup that went by the amount instead of the flag would show up.
    static void offer(bool ranking, bool levelup) {
        Json::Value reply(Json::objectValue);
        reply["timeLine"]["timeLine-levelup"] = levelup;
        reply["timeLine"]["timeLine-levelup-rewardAmount"] = 300;
        reply["timeLineRanking"] = ranking;
        reply["timeLineRankingAmount"] = 500;
        g_Account.SetTimeLineJson(reply);
    }
    // Opens the popup under m_main and runs 0.4 s so that its entry has played before anything is
    // tapped. The default reply is rank 2, which is where "2nd" and "silver" in the tests come
    // from. A null popup is recorded as a failure and returned, so callers assert before using it.
    cCongratulationLayer* openCongratulation(const char* reply = R"({"myrank": 2, "m1": 1, "m2": 4, "m3": 0,
                                                                     "addcoin": 2000})") {
        cCongratulationLayer* popup = cCongratulationLayer::show(m_main, parse(reply));
        EXPECT_NE(popup, nullptr);
        if (popup) m_main->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // Unlike the congratulation, this popup hangs directly under the scene at order 999. Tests
    // that look for its notice or remove it have to go through m_scene.
    cLevelUpLayer* openLevelUp(unsigned level = 5, unsigned bonus = 2) {
        cLevelUpLayer* popup = cLevelUpLayer::show(m_main, level, bonus);
        EXPECT_NE(popup, nullptr);
        if (popup) m_scene->addChild(popup, 999);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // The reward notice anywhere under the scene, or nullptr.
    cGiftCoinLayer* notice() const {
        // Walks the tree with its own stack and stops at the first notice. The search starts at
        // the scene because the congratulation's notice is placed under m_main and the level-up's
        // under the scene itself.
        std::vector<eng::Node*> todo{m_scene};
        while (!todo.empty()) {
            eng::Node* n = todo.back();
            todo.pop_back();
            if (auto* g = dynamic_cast<cGiftCoinLayer*>(n)) return g;
            for (eng::Node* c : n->getChildren()) todo.push_back(c);
        }
        return nullptr;
    }
    // Looks at direct children and keeps going after a match, so with several of the type the last
    // in child order is returned. Null means there is none.
    template <class T>
    static T* childOf(eng::Node* parent) {
        T* found = nullptr;
        for (eng::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) found = t;
        return found;
    }
    // Reads the node's own flag and not those of its parents. A tag that is not found counts as
    // not visible, so a false result does not prove that the node exists.
    static bool visible(eng::Node* popup, int tag) {
        eng::Node* n = popup->findDescendantByTag(tag);
        return n && n->isVisible();
    }

    eng::test::HeldRequests& held() { return requests; }
    VUMPJniFunHelper::CallObserver m_previousJava = nullptr;
};

// --- the badge and the post flag, for both popups ---

TEST_F(TimelineTest, TheBadgeShowsTheOfferAndOnlyALinkedAccountGetsTheMarkTheTextAndThePostFlag) {
    const struct {
        bool on, linked;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        for (bool levelup : {false, true}) {
            SCOPED_TRACE(std::string(levelup ? "level-up " : "congratulation ") + (c.on ? "on " : "off ") +
                         (c.linked ? "linked" : "unlinked"));
            g_Account.setMapping(c.linked);
            // Just the popup under test gets its offer; the other one stays off. With the level-up
            // and c.on true this is offer(false, true), so a popup reading the wrong offer would
            // fail.
            offer(!levelup && c.on, levelup && c.on);
            cTimelinePostLayer* popup = levelup ? static_cast<cTimelinePostLayer*>(openLevelUp())
                                                : static_cast<cTimelinePostLayer*>(openCongratulation());
            ASSERT_NE(popup, nullptr);
            // The badge follows the offer alone, while mark, text and flag also need the link. On
            // offer but unlinked therefore means a visible badge with both reward texts empty.
            const bool flag = c.on && c.linked;
            const std::string reward = flag ? (levelup ? "badge 300" : "reward 500") : "";
            EXPECT_EQ(visible(popup, cTimelinePostLayer::kBadgeTag), c.on);
            EXPECT_FALSE(visible(popup, cTimelinePostLayer::kHiddenTag));
            EXPECT_EQ(visible(popup, cTimelinePostLayer::kCheckTag), flag);
            EXPECT_EQ(popup->isPostFlag(), flag);
            EXPECT_EQ(text(popup->findDescendantByTag(cTimelinePostLayer::kRewardTextTag)), reward);
            EXPECT_EQ(text(popup->findDescendantByTag(cTimelinePostLayer::kRewardText2Tag)), reward);
            popup->retain();   // looked at after it has closed
            if (flag) {
                // OK asks first; the check box turns that off, and OK then closes.
                ASSERT_TRUE(tap(popup, "mOk"));
                EXPECT_TRUE(eng::test::topBox(popup).withCancel);
                // Declining the confirmation closes the popup as well, without a post. The branch
                // needs a new popup to try the check box on.
                ASSERT_TRUE(eng::test::pressBox(popup, false));
                EXPECT_EQ(popup->getParent(), nullptr);
                popup->release();
                popup = levelup ? static_cast<cTimelinePostLayer*>(openLevelUp())
                                : static_cast<cTimelinePostLayer*>(openCongratulation());
                // The first popup's reference was given back above. This one pairs with the
                // release at the end of the loop body, which both branches reach.
                popup->retain();
                // Three taps in all: off, on again, and off. The flag is off at the end, so the OK
                // below meets no confirmation box.
                ASSERT_TRUE(tap(popup, "rewardBadge/rewardMenu/rewardToggle"));
                EXPECT_FALSE(popup->isPostFlag());
                EXPECT_FALSE(visible(popup, cTimelinePostLayer::kCheckTag));
                ASSERT_TRUE(tap(popup, "rewardBadge/rewardMenu/rewardToggle"));
                EXPECT_TRUE(popup->isPostFlag());
                ASSERT_TRUE(tap(popup, "rewardBadge/rewardMenu/rewardToggle"));
            }
            ASSERT_TRUE(tap(popup, "mOk"));
            EXPECT_FALSE(eng::test::topBox(popup).shown);
            eng::test::stepSeconds(0.3f);
            EXPECT_EQ(popup->getParent(), nullptr);
            // The log is not cleared between cases, so zero here covers all the combinations run
            // so far, including the declined confirmation.
            EXPECT_EQ(javaCount("registerTimeline"), 0);
            popup->release();
        }
    }
}

TEST_F(TimelineTest, TheConfirmationHasTheRewardLinesOnlyWhileOnOffer) {
    offer(true, true);
    cCongratulationLayer* medal = openCongratulation();
    cLevelUpLayer* level = openLevelUp();
    ASSERT_TRUE(medal && level);
    using V = std::vector<std::string>;
    // The offer is passed in as a flag and an amount, so these four checks do not depend on the
    // account. "finished 2nd" is string 691 filled for the default rank 2 and "get 500" is string
    // 666; the level-up's lines do not name the amount.
    EXPECT_EQ(medal->confirmationTexts({true, 500}), (V{"h663", "finished 2nd", "get 500", ""}));
    EXPECT_EQ(medal->confirmationTexts({false, 500}), (V{"plain medal"}));
    EXPECT_EQ(level->confirmationTexts({true, 300}), (V{"h663", "h664", "h675"}));
    EXPECT_EQ(level->confirmationTexts({false, 300}), (V{"plain level"}));
    level->onTimelineOk();
    EXPECT_NE(dynamic_cast<cPopupOkCancel2*>(eng::test::topBoxNode(level)), nullptr);
    // The offer is withdrawn while the medal popup is already open. The plain text that follows
    // shows that the box goes by the offer at the moment it is asked for, not by the one at
    // opening.
    offer(false, false);
    medal->onTimelineOk();
    EXPECT_EQ(eng::test::topBox(medal).text, "plain medal");
}

// --- the congratulation ---

TEST_F(TimelineTest, TheCongratulationShowsThePicturesCountersAndMedalOfItsRank) {
    // Counters that are absent or not numbers show as 0. Pictures and text treat odd ranks
    // differently: rank 9 takes third place in both, but rank 0 takes the third-place pictures
    // with the text of rank 1, string 359. String 358, "medal 0", is in the table to catch a rank
    // used without its lower limit.
    const struct {
        const char* reply;
        const char* medal;
        const char* place;
        std::vector<std::string> counters;
        const char* medalText;
    } cases[] = {
        {R"({"myrank": 1, "m1": 3, "m2": 0, "m3": 12})", "lb_cong_1.png", "lb_cong_1st.png", {"3", "0", "12"}, "gold"},
        {R"({"myrank": 2, "m1": 0, "m2": 1, "m3": 0})", "lb_cong_2.png", "lb_cong_2nd.png", {"0", "1", "0"}, "silver"},
        {R"({"myrank": 3})", "lb_cong_3.png", "lb_cong_3rd.png", {"0", "0", "0"}, "bronze"},
        // Off the medals: the third-place pictures, the medal text kept to the three medals.
        {R"({"myrank": 9, "m1": "many"})", "lb_cong_3.png", "lb_cong_3rd.png", {"0", "0", "0"}, "bronze"},
        {R"({"myrank": 0})", "lb_cong_3.png", "lb_cong_3rd.png", {"0", "0", "0"}, "gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        cCongratulationLayer* popup = openCongratulation(c.reply);
        ASSERT_NE(popup, nullptr);
        auto frameOf = [&](const char* name) {
            auto* s = dynamic_cast<eng::Sprite*>(popup->findByPath(name));
            return s ? s->getDisplayFrameName() : std::string("<none>");
        };
        EXPECT_EQ(frameOf("mMedal"), c.medal);
        EXPECT_EQ(frameOf("mRank"), c.place);
        EXPECT_EQ((std::vector<std::string>{text(popup->findByPath("m1")), text(popup->findByPath("m2")),
                                            text(popup->findByPath("m3"))}),
                  c.counters);
        EXPECT_EQ(popup->getMedalString(), c.medalText);
        EXPECT_NE(popup->getChildByName("squib"), nullptr);
        cPopupLayer::close(popup);
    }
}

TEST_F(TimelineTest, TheRankLineIsAWordInEnglishAndAPlaceNumberElsewhere) {
    // The Korean table has one row per string number, counted from 0, and just two filled rows.
    // Row 691 holds a number format here, where the English text takes a word, and row 665 is
    // appended: rank 2 gives "rank 2" plus " place".
    m_dir.write("string_kr/string.csv", [] {
        std::string table;
        for (int i = 0; i < 700; ++i)
            table += i == 691 ? "\"rank %d\"\r\n" : i == 665 ? "\" place\"\r\n" : "\"\"\r\n";
        return table;
    }());
    // In English every rank past second reads "3rd", as rank 5 shows. The Korean line prints the
    // number itself, so rank 3 is "rank 3 place".
    const struct {
        const char* language;
        const char* reply;
        const char* line;
    } cases[] = {
        {"en", R"({"myrank": 1})", "finished 1st"}, {"en", R"({"myrank": 2})", "finished 2nd"},
        {"en", R"({"myrank": 5})", "finished 3rd"}, {"ko", R"({"myrank": 2})", "rank 2 place"},
        {"ko", R"({"myrank": 3})", "rank 3 place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + c.reply);
        // The order matters: the language name is set, the type is derived from it, and the string
        // table is reset before the popup is built, since the popup takes its texts from whichever
        // language is current then.
        g_Config.setLaugauge(c.language);
        g_Config.initLanguageType();
        VUMPString::ResetForTest();
        cCongratulationLayer* popup = cCongratulationLayer::show(m_main, parse(c.reply));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRankLine(), c.line);
    }
    // The configuration is global and the last case leaves it Korean, so English is put back for
    // the tests that follow.
    g_Config.setLaugauge("en");
    g_Config.initLanguageType();
}

TEST_F(TimelineTest, TheMedalPostNamesTheRankAndTheCoinsWithGroupedDigits) {
    // A count from 1 to 2147483647 selects string 404, whose second slot is a string because the
    // digits arrive already grouped: 12000 becomes "12,000". Everything else selects string 718.
    // The values around the limits matter: 2147483648 is one past the largest 32-bit int, and
    // -2147483648 has no positive counterpart in that type.
    const struct {
        const char* reply;
        const char* first;
    } cases[] = {
        {R"({"myrank": 3, "addcoin": 12000})", "rank 3 coins 12,000"},
        // Nothing won, a negative or out-of-range count: the post names the place alone.
        {R"({"myrank": 1, "addcoin": 0})", "rank 1"},
        {R"({"myrank": 1, "addcoin": -1500})", "rank 1"},
        {R"({"myrank": 1, "addcoin": -2147483648})", "rank 1"},
        {R"({"myrank": 1, "addcoin": 2147483648})", "rank 1"},
        {R"({"myrank": 1, "addcoin": 2147483647})", "rank 1 coins 2,147,483,647"},
        {R"({"myrank": 2, "addcoin": "lots"})", "rank 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        cCongratulationLayer* popup = cCongratulationLayer::show(m_main, parse(c.reply));
        ASSERT_NE(popup, nullptr);
        const cTimelinePostLayer::sPost post = popup->makePost();
        EXPECT_EQ(post.number, 7000048);
        EXPECT_EQ(post.text1, c.first);
        EXPECT_EQ(post.text2, "t380");
        EXPECT_EQ(post.text3, "t382");
        EXPECT_NE(post.image.find("timeline/timeline_ranking.png"), std::string::npos);
    }
}

TEST_F(TimelineTest, TheCongratulationBragsByLinkPromptConfirmationOrTheMedalBragPopup) {
    // The link is asked about before anything else: the offer is on here, yet an unlinked account
    // gets the prompt instead of the confirmation.
    g_Account.setMapping(false);
    offer(true, false);
    cCongratulationLayer* popup = openCongratulation();
    ASSERT_NE(popup, nullptr);
    popup->onBoast(nullptr, 0);
    EXPECT_EQ(eng::test::topBox(popup).text, "link first");
    ASSERT_TRUE(eng::test::pressBox(popup, true));
    cPopupLayer::close(popup);

    g_Account.setMapping(true);
    popup = openCongratulation();
    popup->onBoast(nullptr, 0);   // the post flag is set: the confirmation
    EXPECT_TRUE(eng::test::topBox(popup).withCancel);
    eng::test::pressBox(popup, false);

    // With no offer the new popup opens without its post flag, so the same button now leads to the
    // brag popup instead of the confirmation.
    offer(false, false);
    popup = openCongratulation();
    ASSERT_NE(popup, nullptr);
    popup->onBoast(nullptr, 0);
    cBoastLayer* boast = childOf<cBoastLayer>(popup);
    ASSERT_NE(boast, nullptr);
    EXPECT_EQ(boast->getKind(), cBoastLayer::kKindMedal);
    EXPECT_NE(boast->messageText().find("silver"), std::string::npos);
    EXPECT_EQ(popup->getParent(), m_main);   // it stays open beneath
}

TEST_F(TimelineTest, APaidMedalPostDisablesTheBragPaysOnceAndTheNoticeClosesThePopup) {
    offer(true, false);
    // Starting from 1000 shows that the reply's "coin" is taken as the new total. Were it added on
    // top, the balance would be 2500 and not 1500.
    g_Account.setCoin(1000);
    cCongratulationLayer* popup = openCongratulation();
    ASSERT_NE(popup, nullptr);
    popup->retain();   // looked at after it has closed
    ASSERT_TRUE(tap(popup, "mOk"));
    ASSERT_TRUE(eng::test::pressBox(popup, true));
    EXPECT_EQ(javaCount("registerTimeline"), 1);
    // Confirming hands the post to the platform and nothing more. The claim to the server waits
    // for onTimeline, so a post that fails is never claimed, as the failure test checks.
    EXPECT_EQ(held().openCount("timeline"), 0);   // nothing before the platform answers

    g_Kakao.onTimeline(0, 200, 0, "");
    EXPECT_FALSE(popup->getBoastButton()->isEnabled());
    EXPECT_EQ(eng::test::hintTexts(popup), std::vector<std::string>{"posted"});
    ASSERT_EQ(held().openCount("timeline"), 1);
    EXPECT_EQ(held().lastParams("timeline")["type"].asString(), "ranking");
    g_Kakao.onTimeline(0, 200, 0, "");   // told twice: no second claim
    EXPECT_EQ(held().openCount("timeline"), 1);

    ASSERT_TRUE(held().answerGame("timeline", 0, parse(R"({"coin": 1500, "cash": 10, "addcoin": 500})")));
    EXPECT_EQ(g_Account.getCoin(), 1500u);
    EXPECT_TRUE(popup->IsCallbackActive());
    cGiftCoinLayer* gift = notice();
    ASSERT_NE(gift, nullptr);
    // The notice hangs beside the popup under m_main, not below it, so closing the popup would not
    // take the notice away.
    EXPECT_EQ(gift->getParent(), m_main);
    EXPECT_EQ(gift->getText(), "reward 500");
    eng::test::stepSeconds(0.4f);
    // Acknowledging the notice is what closes the popup. The 0.6 s after it leave time for both to
    // go, and the retained pointer lets the missing parent be checked afterwards.
    gift->onOk(nullptr, 0);
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    popup->release();
}

TEST_F(TimelineTest, FailuresOfThePostAndOfTheRequestLeaveThePopupOpen) {
    for (bool levelup : {false, true}) {
        SCOPED_TRACE(levelup ? "level-up" : "congratulation");
        offer(true, true);
        cTimelinePostLayer* popup = levelup ? static_cast<cTimelinePostLayer*>(openLevelUp())
                                            : static_cast<cTimelinePostLayer*>(openCongratulation());
        ASSERT_NE(popup, nullptr);
        // Starts the post directly and skips the confirmation box. On failure the platform's third
        // value fills string 342, giving "failed 403".
        popup->onSendTimeline();
        g_Kakao.onTimeline(1, 200, 403, "");
        EXPECT_EQ(eng::test::hintTexts(popup), std::vector<std::string>{"failed 403"});
        EXPECT_EQ(held().openCount("timeline"), 0);
        // The flag survives a refused post, so the player can try again. The second onSendTimeline
        // on the same popup does just that.
        EXPECT_TRUE(popup->isPostFlag());

        // A server error is told; a dead session goes to the session node and shows nothing here.
        popup->onSendTimeline();
        g_Kakao.onTimeline(0, 200, 0, "");
        ASSERT_TRUE(held().answerGame("timeline", 500, Json::Value(), "busy"));
        // The list still holds the earlier hints of this popup, "failed 403" among them, so the
        // newest entry is the one to compare.
        EXPECT_EQ(eng::test::hintTexts(popup).back(), "busy");
        EXPECT_EQ(notice(), nullptr);
        EXPECT_EQ(popup->getParent() != nullptr, true);
        cPopupLayer::close(popup);

        popup = levelup ? static_cast<cTimelinePostLayer*>(openLevelUp())
                        : static_cast<cTimelinePostLayer*>(openCongratulation());
        popup->onSendTimeline();
        g_Kakao.onTimeline(0, 200, 0, "");
        // Counted after the platform's success, which adds its own "posted" hint. An equal count
        // after the reply then means that the dead session added none.
        const size_t toasts = eng::test::hintTexts(popup).size();
        ASSERT_TRUE(held().answerGame("timeline", 99));
        EXPECT_EQ(eng::test::hintTexts(popup).size(), toasts);
        EXPECT_NE(m_scene->getChildByTag(cResumeDelegate::kTagSessionEndPopup), nullptr);
        EXPECT_EQ(notice(), nullptr);
        EXPECT_NE(popup->getParent(), nullptr);
        cPopupLayer::close(popup);
        // The session popup sits in the scene and is not closed with the post popup. Left there,
        // it would satisfy the tag check in the level-up pass even if no new one had appeared.
        if (eng::Node* session = m_scene->getChildByTag(cResumeDelegate::kTagSessionEndPopup))
            m_scene->removeChild(session, true);
    }
}

// --- the level-up popup ---

TEST_F(TimelineTest, TheLevelUpLabelsFollowTheLevelAndTheRoundsBonus) {
    // The percentage follows the level and not the bonus argument: level 3 with bonus 1 reads
    // "3%". The cash comes from the "newlevel" entry of the last round end's bonus list, so 5
    // gives "+5"; without that entry the reply form shows "+1".
    const struct {
        const char* bonusReply;   // the last round end's bonus list
        const char* reply;        // null: the level form with level 3, bonus 1
        std::vector<std::string> labels;
    } cases[] = {
        {R"({"bonus": [{"name": "newlevel", "addcash": 5}]})", R"({"newlevel": 7})", {"LV7", "7%", "+5"}},
        {R"({"bonus": []})", R"({"newlevel": 4})", {"LV4", "4%", "+1"}},
        {R"({"bonus": []})", nullptr, {"LV3", "3%", "+1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "level form");
        // Has to come before show, since this is what puts the bonus list the labels depend on
        // into the account.
        g_Account.onGameOver(parse(c.bonusReply), 1);
        cLevelUpLayer* popup = c.reply ? cLevelUpLayer::show(m_main, parse(c.reply)) : cLevelUpLayer::show(m_main, 3, 1);
        ASSERT_NE(popup, nullptr);
        m_scene->addChild(popup, 999);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ((std::vector<std::string>{text(popup->findByPath("mLevel")), text(popup->findByPath("mBonus")),
                                            text(popup->findByPath("mCash"))}),
                  c.labels);
        cPopupLayer::close(popup);
    }
}

TEST_F(TimelineTest, TheFigureIsTheChosenCostumeAndAnyBadChoiceFallsBackToTheCharacter) {
    // Character 7's costumes are 7, 31 and 32 in the catalogue; 1 has none; 99 is not in it.
    const struct {
        uint32_t code;
        int stored;   // the settings' costume index, -2 for none stored
        int figure;
    } cases[] = {
        {7, -1, 32}, {7, 0, 7}, {7, 1, 31}, {7, 2, 32}, {7, 3, 7}, {7, -5, 7}, {1, -2, 1}, {99, -2, 99},
    };
    // The index counts through 7, 31, 32, and -1 stands for the last of them, so it gives 32 just
    // as 2 does. Index 3 is past the end and -5 is below -1, and both fall back to 7. Characters 1
    // and 99 have no costumes to choose from and give their own number.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.stored));
        // Starts each case from empty settings, so a costume row stored by an earlier case cannot
        // answer for this one. The -2 cases rely on it because they write no row at all.
        g_Setting = cSetting();
        if (c.stored != -2) {
            Json::Value data(Json::objectValue);
            Json::Value row(Json::objectValue);
            row["CharacterTitle"] = c.code;
            row["CostumeCount"] = 3;
            row["CurrentCostume"] = c.stored;
            data["costumedata"].append(row);
            g_Setting.loadCostumeData(data);
        }
        EXPECT_EQ(cLevelUpLayer::figureNumber(c.code), c.figure);
    }
    g_Setting = cSetting();

    // The figure of the worn character loops its "rhythm_good" at its place; no file, no figure.
    for (uint32_t worn : {7u, 99u}) {
        SCOPED_TRACE(worn);
        g_Account.addCharacter(99);
        g_Account.setSelectedCharacter(worn);
        cLevelUpLayer* popup = cLevelUpLayer::show(m_main, 5, 2);
        ASSERT_NE(popup, nullptr);
        m_scene->addChild(popup, 999);
        eng::Node* figure = popup->getFigure();
        // A figure that cannot be loaded does not stop the popup: show still succeeds, and the
        // character node is left without children.
        if (worn == 99) {
            EXPECT_EQ(figure, nullptr);
            EXPECT_TRUE(popup->findByPath("mCharacterNode")->getChildren().empty());
            continue;
        }
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getParent(), popup->findByPath("mCharacterNode"));
        EXPECT_EQ(figure->getPosition(), eng::Point(-90, -234));
        EXPECT_FLOAT_EQ(figure->getScale(), 0.6f);   // (the placeholder figure's own timeline then pulses it)
        eng::test::stepSeconds(2.0f);
        eng::CCBAnimationManager* manager = eng::CCBAnimationManager::fromNode(figure);
        ASSERT_NE(manager, nullptr);
        EXPECT_STREQ(manager->getRunningSequenceName(), "rhythm_good");
        EXPECT_TRUE(manager->isRunningSequence());
        cPopupLayer::close(popup);
    }
}

TEST_F(TimelineTest, ALevelUpPostSendsTheCharacterAndItsNoticeAboveEverythingClosesThePopup) {
    offer(false, true);
    setLevel(7, 6);
    cLevelUpLayer* popup = openLevelUp(6, 5);
    ASSERT_NE(popup, nullptr);
    popup->retain();
    const cTimelinePostLayer::sPost post = popup->makePost();
    EXPECT_EQ(post.number, 7000044);
    // Strings 689 and 690 take the same two values in opposite order, level first and then name
    // first. Mixing up the strings or their arguments would put a number where a name belongs.
    EXPECT_EQ(post.text1, "lv 6 " + g_itemdata.getName(7));
    EXPECT_EQ(post.text3, g_itemdata.getName(7) + " lv 6");
    EXPECT_NE(post.image.find("timeline/timeline2.png"), std::string::npos);

    ASSERT_TRUE(tap(popup, "mOk"));
    ASSERT_TRUE(eng::test::pressBox(popup, true));
    EXPECT_EQ(javaCount("registerTimeline"), 1);
    g_Kakao.onTimeline(0, 200, 0, "");
    ASSERT_EQ(held().openCount("timeline"), 1);
    const Json::Value params = held().lastParams("timeline");
    EXPECT_EQ(params["type"].asString(), "levelup");
    // The claim names the character as well as the type, and it is sent as a string, not a number.
    // Character 7 is the one given level 6 at the start of the test.
    EXPECT_EQ(params["character"].asString(), "7");
    ASSERT_TRUE(held().answerGame("timeline", 0, parse(R"({"coin": 5300, "cash": 10})")));
    cGiftCoinLayer* gift = notice();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getParent(), m_scene);
    EXPECT_EQ(gift->getZOrder(), 999);
    // String 694 is used here, where the congratulation uses 662. This reply carries no "addcoin";
    // the 300 matches the amount that offer() put into the account.
    EXPECT_EQ(gift->getText(), "notice 300");
    EXPECT_FALSE(popup->IsCallbackActive());
    eng::test::stepSeconds(0.4f);
    gift->onOk(nullptr, 0);
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

TEST_F(TimelineTest, AReplyAfterTheLevelUpPopupHasGoneStillShowsTheNoticeWithoutClosingAnything) {
    offer(false, true);
    cLevelUpLayer* popup = openLevelUp();
    ASSERT_NE(popup, nullptr);
    popup->onSendTimeline();
    g_Kakao.onTimeline(0, 200, 0, "");
    ASSERT_EQ(held().openCount("timeline"), 1);
    m_scene->removeChild(popup, true);   // taken away while the request is out
    // Lets the removal settle before the reply arrives. The popup pointer is not held by a retain
    // in this test, so it must not be used from here on.
    eng::test::stepFrames(2);
    ASSERT_TRUE(held().answerGame("timeline", 0, parse(R"({"coin": 5300})")));
    cGiftCoinLayer* gift = notice();
    ASSERT_NE(gift, nullptr);
    eng::test::stepSeconds(0.4f);
    // The popup this notice would normally close is gone, so acknowledging it must end the notice
    // and touch nothing else.
    gift->onOk(nullptr, 0);
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(TimelineTest, TheLevelUpBragOffersTheChoiceToALinkedAccountOnly) {
    g_Account.setMapping(false);
    cLevelUpLayer* popup = openLevelUp();
    ASSERT_NE(popup, nullptr);
    popup->onBoast(nullptr, 0);
    // Without a link this button does nothing visible: neither the choice nor a box opens. The
    // congratulation behaves differently and shows "link first".
    EXPECT_EQ(childOf<cBoastSelectLayer>(popup), nullptr);
    EXPECT_FALSE(eng::test::topBox(popup).shown);
    g_Account.setMapping(true);
    // No reward is on offer, which is why the confirmation below has the plain text. The choice
    // still opens and the post still reaches the platform, so posting does not depend on the
    // reward.
    offer(false, false);

    // The choice "timeline" opens the plain confirmation; "message" the level-up brag.
    popup->onBoast(nullptr, 0);
    cBoastSelectLayer* choice = childOf<cBoastSelectLayer>(popup);
    ASSERT_NE(choice, nullptr);
    eng::test::stepSeconds(0.3f);
    choice->onTimeline(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(eng::test::topBox(popup).text, "plain level");
    ASSERT_TRUE(eng::test::pressBox(popup, true));
    EXPECT_EQ(javaCount("registerTimeline"), 1);

    // The popup stayed open after the post, so the brag can be opened again on the same popup,
    // even though the platform has not answered yet.
    popup->onBoast(nullptr, 0);
    choice = childOf<cBoastSelectLayer>(popup);
    ASSERT_NE(choice, nullptr);
    eng::test::stepSeconds(0.3f);
    choice->onMessage(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    cBoastLayer* boast = childOf<cBoastLayer>(popup);
    ASSERT_NE(boast, nullptr);
    EXPECT_EQ(boast->getKind(), cBoastLayer::kKindLevelUp);
}

TEST_F(TimelineTest, APopupWhoseFileLacksItsExitClosesAtOnceWithTouchesOn) {
    for (const char* file : {"lb_ccb/congratulation.ccbi", "result_ccb/levelup.ccbi"}) {
        SCOPED_TRACE(file);
        Json::Value layout = parse(eng::test::readSource(std::string("Resources/") + file));
        ASSERT_TRUE(layout.isObject());
        // Removes every sequence, the exit included, and the changed layout is written to the
        // test's directory under the same path for the popup to load. With no exit to wait for,
        // the close has to complete by itself.
        layout.removeMember("timelines");
        m_dir.write(file, write(layout));
        const bool medal = std::string(file).find("congratulation") != std::string::npos;
        cTimelinePostLayer* popup = medal ? static_cast<cTimelinePostLayer*>(openCongratulation())
                                          : static_cast<cTimelinePostLayer*>(openLevelUp());
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->getChildByName("squib"), nullptr);   // the effect comes at once too
        popup->retain();
        // No time is stepped between this call and the checks, so the popup must leave its parent
        // and give touches back within onClose itself. The retain keeps it valid for the parent
        // check.
        popup->onClose();
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
        popup->release();
    }
}

} // namespace

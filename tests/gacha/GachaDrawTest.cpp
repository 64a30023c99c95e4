// The draw popup: the request a capsule sends, the reply's effect on the account and on the
// machine's counts, the reveal with its per-group quotas on the capsules not chosen, the timed
// result steps, draw again, and the capsule voices under the effects switch.
#include "tests/gacha/GachaFixture.h"

#include "Classes/data/cSetting.h"

#include "engine/label/LabelTTF.h"

#include <algorithm>
#include <map>

namespace {

using gachatest::GachaTest;

// Plays whole draws through the popup: table() and offers() describe the machine, open() attaches
// the popup, a tapped capsule sends "gacha", and the answer is then read back from capsule
// pictures, labels, the account, hints and sounds. The machine must be described before open(),
// and a draw must be answered or dropped before draw() is used again, since that helper expects
// exactly one open request. The result steps run on time, so the tests step just short of a moment
// and then past it. m_draw keeps a reference to the last popup opened, which TearDown gives back.
class GachaDraw : public GachaTest {
protected:
    cGachaOpenLayer* open(const std::string& name) {
        cGachaOpenLayer* draw = attach(cGachaOpenLayer::show(g_MainmenuLayer, name));
        if (draw) draw->retain();   // looked at after it has closed
        // Only one popup is remembered, so a test that opens several must release the previous one
        // and clear m_draw first, or its reference is lost.
        m_draw = draw;
        return draw;
    }
    void TearDown() override {
        if (m_draw) m_draw->release();
        GachaTest::TearDown();
    }
    // Chooses capsule i and answers the draw with the detail.
    void draw(cGachaOpenLayer* layer, int i, const std::string& detail) {
        tapCapsule(layer, i);
        // A request still open from an earlier draw makes the count 2 and fails here, before the
        // wrong one could be answered.
        ASSERT_EQ(openCount("gacha"), 1);
        ASSERT_TRUE(answerGame("gacha", 0, lobbytest::parse(detail)));
    }
    // The prize key each capsule shows ("p<key>.png" frames), 0 for a capsule whose picture
    // is still the scene file's.
    static std::vector<int> capsuleKeys(cGachaOpenLayer* layer) {
        // "p12.png" gives 12, since std::stoi stops at the dot; a name without a leading p gives
        // 0. std::stoi throws when no digit follows the p, so this suits the picture names that
        // machine() makes.
        std::vector<int> out;
        for (int i = 0; i < cGachaOpenLayer::kCapsules; ++i) {
            const std::string name = shown(layer->getCapsule(i)->getItemImage());
            out.push_back(name.rfind("p", 0) == 0 ? std::stoi(name.substr(1)) : 0);
        }
        return out;
    }
    cGachaOpenLayer* m_draw = nullptr;
};

// A machine of prizes keyed 1.. with the groups given, framed "p<key>.png".
std::string machine(const std::vector<int>& groups, int keyIndex = 1) {
    // Keys count from 1 while the vector counts from 0: groups {4, 1} make prize 1 ("p1.png") in
    // group 4 and prize 2 ("p2.png") in group 1.
    std::string items;
    for (size_t k = 0; k < groups.size(); ++k)
        items += std::string(k ? "," : "") + R"({"itemIdx": )" + std::to_string(k + 1) + R"(, "image": "p)" +
                 std::to_string(k + 1) + R"(.png", "name": "Prize )" + std::to_string(k + 1) + R"(", "group": )" +
                 std::to_string(groups[k]) + "}";
    return R"({"gacha-names": ["m"], "m": {"machineInfo": {"keyIndex": )" + std::to_string(keyIndex) +
           R"(}, "items": [)" + items + "]}}";
}

} // namespace

TEST_F(GachaDraw, TheCapsulesNotChosenFollowTheGroupQuotas) {
    struct Case {
        const char* what;
        std::vector<int> groups;   // of prizes 1, 2, ...
        const char* offer;
        int drawn;
        std::vector<int> otherGroups;   // sorted; 0 = the capsule keeps its picture
    };
    // The five capsules hold 1, 1, 1 and 2 prizes of groups 1 to 4, and the drawn prize uses up
    // one place of its group. In the first row a group-4 prize is drawn, leaving 1, 1, 1, 1; the
    // table has only group 4, so one capsule shows a 4 and three keep their picture. In the third
    // row the only group-4 prize is the one drawn, yet a 4 is still expected, so the drawn prize
    // may appear again on another capsule.
    const Case cases[] = {
        {"every prize in group 4", {4, 4, 4, 4}, R"({"totalLimit": 5, "limit": 1})", 3, {0, 0, 0, 4}},
        {"a group-2 prize leaves 1, 0, 1, 2", {1, 2, 3, 4, 4, 1}, R"({"totalLimit": 5, "limit": 1})", 2, {1, 3, 4, 4}},
        {"a normal machine without key prizes left", {1, 2, 3, 4}, R"({"totalLimit": 5, "limit": 0})", 4, {0, 2, 3, 4}},
        {"an anniversary machine shows its key anyway", {1, 2, 3, 4},
         R"({"type": "anniversary", "leftNumber": 5, "limit": 0})", 4, {1, 2, 3, 4}},
        {"groups outside 1 to 4 never show", {0, 5, 4, 4}, R"({"totalLimit": 5, "limit": 1})", 3, {0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        // The seed may change which prize lands on which capsule but not the groups shown, which
        // is why the groups are sorted before they are compared.
        for (long seed : {1L, 7L, 42L}) {
            SCOPED_TRACE(std::string(c.what) + " seed " + std::to_string(seed));
            eng::Random::pinSeed(seed);
            table(machine(c.groups));
            offers(std::string(R"({"m": )") + c.offer + "}");
            cGachaOpenLayer* layer = open("m");
            ASSERT_NE(layer, nullptr);
            // The reply repeats the offer's own limit, because a reply without "limit" sets it to
            // 0, and the rows differ by whether key prizes are left.
            const std::string limitAfter = std::to_string(lobbytest::parse(c.offer)["limit"].asInt());
            draw(layer, 2, R"({"itemIdx": )" + std::to_string(c.drawn) + R"(, "limit": )" + limitAfter +
                               R"(, "totalLimit": 4, "leftNumber": 4})");
            const std::vector<int> keys = capsuleKeys(layer);
            EXPECT_EQ(keys[2], c.drawn);
            std::vector<int> others;
            for (int i = 0; i < cGachaOpenLayer::kCapsules; ++i)
                if (i != 2) others.push_back(keys[i] ? c.groups[static_cast<size_t>(keys[i] - 1)] : 0);
            std::sort(others.begin(), others.end());
            EXPECT_EQ(others, c.otherGroups);
            for (int i = 0; i < cGachaOpenLayer::kCapsules; ++i)
                EXPECT_EQ(layer->getCapsule(i)->getState(), cGachaCapsule::kStateOpened);
            cPopupLayer::close(layer);
            // Gives back the reference taken by open() before the next pass overwrites m_draw; the
            // null keeps TearDown from releasing it again.
            m_draw->release();
            m_draw = nullptr;
            dropOpenRequests();
        }
    }
}

TEST_F(GachaDraw, AReplyUpdatesTheAccountTheCountsAndTheIntroBelow) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 1200, "limit": 1, "price": 5, "price-again": 4}})");
    g_Account.setMilk(20);
    g_Account.setUnreadMessage(7);
    cGachaShopLayer* intro = attach(cGachaShopLayer::show(g_MainmenuLayer, "winter"));
    cGachaOpenLayer* layer = open("winter");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(layer->findByPath("mPrice"))->getString(), "5");
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(layer->findByPath("mPriceAgain"))->getString(), "4");
    EXPECT_TRUE(layer->findByPath("mAgainButtonNode")->isVisible());
    EXPECT_FALSE(layer->findByPath("mOnceButtonNode")->isVisible());

    // A coin prize: no "limit" in the reply (it becomes 0), no "unread-messages" (kept).
    tapCapsule(layer, 0);
    const Json::Value sent = paramsOf(lastSent("gacha"));
    EXPECT_EQ(sent["gacha"], "winter");
    EXPECT_FALSE(sent.isMember("again"));
    ASSERT_TRUE(answerGame("gacha", 0, lobbytest::parse(R"({"itemIdx": 4, "totalLimit": 1199, "nextTime": 5000,
        "now": 1699999000, "coin": 777, "cash": 15})")));
    const cGachaData::sGachaInfo* winter = g_gacha.getGachaInfo("winter");
    EXPECT_EQ(winter->limit, 0u);
    EXPECT_EQ(winter->totalLimit, 1199u);
    // The fixture fixes the clock at 1700000000 and the reply's "now" is 1699999000, so 1000 is
    // added to "nextTime" and 6000 is stored in device time.
    EXPECT_EQ(winter->nextTime, 5000u + 1000u);   // the device runs 1000 s ahead of the server
    EXPECT_EQ(g_Account.getCoin(), 777u);
    // The reply carries new balances, not differences: "cash" 15 replaces the 20 set above instead
    // of being added to it.
    EXPECT_EQ(g_Account.getMilk(), 15u);
    EXPECT_EQ(g_Account.getUnreadMessage(), 7u);
    // The intro was opened before the draw and is not reopened, so the reply itself has to refresh
    // its label.
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(intro->findByPath("mTotalLimitText"))->getString(),
              VUMPString::Format(585, std::string("1,199")));
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(layer->findByPath("mItemText1"))->getString(), "500 coins");

    // Tapping an opened capsule sends nothing.
    tapCapsule(layer, 1);
    EXPECT_EQ(openCount("gacha"), 0);
    // Goes past the result step, which the next test finds done by 3.05 s; this reply had no
    // "unread-messages", so no hint may appear.
    eng::test::stepSeconds(3.1f);
    EXPECT_TRUE(eng::test::hintTexts(g_MainmenuLayer).empty());

    // Draw again: every later draw sends "again"; a pet that went to the inbox is told in a box.
    layer->onAgain(nullptr, 0);
    EXPECT_TRUE(layer->isAgain());
    EXPECT_FALSE(layer->getSquibNode()->isVisible());
    // Two rounds, because "again" must stay on for later draws and not just for the first after
    // the button.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tapCapsule(layer, 3);
        EXPECT_EQ(paramsOf(lastSent("gacha"))["again"], "1");
        ASSERT_TRUE(answerGame("gacha", 0, lobbytest::parse(R"({"itemIdx": 2, "index": 2, "unread-messages": 8, "totalLimit": 1198})")));
        EXPECT_EQ(g_Account.getUnreadMessage(), 8u);
        EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(layer->findByPath("mItemText2"))->getString(), "Calico kitten");
        eng::test::stepSeconds(3.1f);
        EXPECT_EQ(boxText(), "box: " + std::string(VUMPString::Get(599)));
        ASSERT_TRUE(answerBox(true));
        // Makes the capsules selectable for the next tap; while they are opened a tap sends
        // nothing. After the second round it also prepares the draw below the loop.
        layer->onAgain(nullptr, 0);
    }
    // "unread-messages" 0 is stored and tells nothing.
    tapCapsule(layer, 3);
    ASSERT_TRUE(answerGame("gacha", 0, lobbytest::parse(R"({"itemIdx": 5, "unread-messages": 0, "totalLimit": 1197})")));
    eng::test::stepSeconds(3.1f);
    EXPECT_EQ(g_Account.getUnreadMessage(), 0u);
    EXPECT_EQ(boxText(), "<none>");
}

TEST_F(GachaDraw, TheRevealRunsOnTimeAndDrawAgainCancelsAPendingResult) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 9, "limit": 1}})");
    cGachaOpenLayer* layer = open("winter");
    ASSERT_NE(layer, nullptr);
    // Forgets the sounds of opening the popup, so the effects read below belong to this draw.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    draw(layer, 1, R"({"itemIdx": 6, "totalLimit": 8, "limit": 1, "unread-messages": 3})");
    EXPECT_EQ(effects().back(), "E_GASHAPON_02_02");
    // The checks fall at 1.45, 1.55 and 3.05 s after the reply. The second sound is due between
    // the first two, and the firework, the hint and the star sound by the third.
    eng::test::stepSeconds(1.45f);
    EXPECT_EQ(layer->getSquibNode(), nullptr);
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(effects().back(), "E_GASHAPON_03_02");
    eng::test::stepSeconds(1.5f);
    ASSERT_NE(layer->getSquibNode(), nullptr);
    EXPECT_EQ(eng::test::hintTexts(g_MainmenuLayer), (std::vector<std::string>{VUMPString::Get(594)}));
    EXPECT_EQ(effects().back(), "E_PET_2_STAR");

    // Draw again before the result step: the firework of this draw never comes.
    layer->onAgain(nullptr, 0);
    // The firework node survives draw again, merely hidden, so its pointer can tell later whether
    // a new one was made.
    eng::Node* firework = layer->getSquibNode();
    draw(layer, 4, R"({"itemIdx": 6, "totalLimit": 7, "limit": 1})");
    // At 2 s the second sound is past but the result is not yet due. After draw again another 2 s
    // bring the total to 4 s, beyond the 3.05 s by which a result would have shown, so the same
    // hidden node proves the pending step was cancelled.
    eng::test::stepSeconds(2.0f);
    layer->onAgain(nullptr, 0);
    eng::test::stepSeconds(2.0f);
    EXPECT_EQ(layer->getSquibNode(), firework);
    EXPECT_FALSE(firework->isVisible());
}

TEST_F(GachaDraw, AFailedDrawLeavesTheCapsulesSelectableAndDrawAgainChecksTheRubies) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 9, "limit": 1, "price-again": 4}})");
    cGachaOpenLayer* layer = open("winter");
    ASSERT_NE(layer, nullptr);
    tapCapsule(layer, 0);
    tapCapsule(layer, 1);   // while the first draw is out
    EXPECT_EQ(openCount("gacha"), 1);
    ASSERT_TRUE(answerGame("gacha", 20, Json::Value()));
    EXPECT_EQ(eng::test::hintTexts(g_MainmenuLayer).size(), 1u);
    for (int i = 0; i < cGachaOpenLayer::kCapsules; ++i)
        EXPECT_EQ(layer->getCapsule(i)->getState(), cGachaCapsule::kStateSelectable);
    // The tap on this capsule was ignored while the first draw was out; after the refusal it must
    // send a request.
    tapCapsule(layer, 1);
    EXPECT_EQ(openCount("gacha"), 1);
    dropOpenRequests();

    // 3 rubies are one short of the "price-again" of 4, so the popup asks instead of starting
    // over, and isAgain() stays false.
    g_Account.setMilk(3);
    layer->onAgain(nullptr, 0);
    EXPECT_FALSE(layer->isAgain());
    // This question hangs on the draw popup, so it is searched for there and not on the main menu.
    const eng::test::BoxView ask = eng::test::topBox(layer);
    EXPECT_TRUE(ask.shown && ask.withCancel);
    EXPECT_EQ(ask.text, VUMPString::Get(34));
    ASSERT_TRUE(eng::test::pressBox(layer, true));
    ASSERT_NE(top<cShopLayer>(), nullptr);
    EXPECT_EQ(top<cShopLayer>()->getTab(), 1);
    cPopupLayer::close(top<cShopLayer>());

    // Replaces the offer under the open popup: onAgain must read the count at the moment of the
    // press, and 0 left gives text 586.
    offers(R"({"winter": {"totalLimit": 0}})");
    layer->onAgain(nullptr, 0);
    EXPECT_EQ(boxText(), "box: " + std::string(VUMPString::Get(586)));
}

TEST_F(GachaDraw, TheCapsuleVoicesObeyTheEffectsSwitch) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 9}})");
    cGachaOpenLayer* layer = open("winter");
    ASSERT_NE(layer, nullptr);
    eng::ControlButton* button = layer->getCapsule(0)->getButton();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        g_Setting.SetEffect(on);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        // Only touch-down is sent, so the voice has to come from the press and not from the
        // release.
        button->sendActionsForControlEvents(eng::kControlEventTouchDown);
        const std::vector<std::string> played = effects();
        if (on) {
            ASSERT_EQ(played.size(), 1u);
            // Any entry of kTouchVoices is accepted; the test fixes that exactly one plays, not
            // which.
            EXPECT_NE(std::find(std::begin(cGachaCapsule::kTouchVoices), std::end(cGachaCapsule::kTouchVoices),
                                played[0]),
                      std::end(cGachaCapsule::kTouchVoices));
        } else {
            EXPECT_TRUE(played.empty());
        }
    }
    // g_Setting is global and the last pass leaves effects off, so they are switched on again for
    // the tests that follow.
    g_Setting.SetEffect(true);
}

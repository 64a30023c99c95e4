// The answer to "invite": one box per reward in the reply's order (the 1500 coins of an ordinary
// invitation as a toast), the invitation-mission popup again for a new character, the character
// replacement with its "selectchar" only for the worn character, the pet added to the account,
// wrong-typed keys ignored, and the failures (4 and 11 pressable under a touch lock, 99 and 98
// to the session, others a toast with the code).
#include "tests/invite/InviteFixture.h"

#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

using namespace invitetest;

namespace {

// Stands in for a listener: each notification delivered to on() adds one, and the object sent
// along is ignored. It lives on the test's stack, so it has to be taken off the notification
// center before its scope ends.
struct Counter : eng::Ref {
    int n = 0;
    void on(eng::Ref*) { ++n; }
};

class InviteReward : public Invite {
protected:
    // The popup ready, the first friend invited and its message sent; "invite" is open.
    cFriendInviteLayer* invited() {
        // openReady has already closed the invitation-mission popup that the delayed start opens,
        // so a mission popup seen after the reply comes from the reply itself.
        cFriendInviteLayer* popup = openReady();
        if (!popup) return nullptr;
        // Requests of earlier loop cases stay in the count, so only a rise of exactly one shows
        // that this press sent "invite". Otherwise the result is null and the caller's ASSERT_NE
        // stops the test.
        const int before = sentCount("invite");
        inviteAndAnswer(popup, 0);
        return sentCount("invite") == before + 1 ? popup : nullptr;
    }
    // Answers the open "invite" with the given detail and returns the box texts, bottom first,
    // after one frame. The boxes stay up, so a looping test has to press them away before its next
    // case.
    std::vector<std::string> answerWith(const std::string& detail, int result = 0) {
        EXPECT_TRUE(answerGame("invite", result, lobbytest::parse(detail)));
        eng::test::stepFrames(1);
        return boxTexts();
    }
};

} // namespace

TEST_F(InviteReward, EveryRewardKeyShowsItsBoxInTheReplysOrder) {
    ASSERT_NE(invited(), nullptr);
    const int missionsBefore = missionPopups();
    // Eleven of these keys yield eight boxes: the two new characters share one, and "invites",
    // "coin" and "cash" only set totals.
    const auto boxes = answerWith(R"({"invites": 10, "coin": 9000, "cash": 30, "addcoin": 700,
        "addCoin5000": 5000, "addcash": 20, "newcharacter": 21, "newcharacter2": 44,
        "character_change": true, "normal-pet-coupon": 1, "premium-pet-coupon": 1,
        "pet": {"serial": 77, "itemcode": 5}})");
    const std::vector<std::string> expected = {
        VUMPString::Format(79, 700),
        VUMPString::Get(681),
        VUMPString::Format(80, 20u),
        VUMPString::Format(201, "Traveller", "Best Friend Zunk"),
        VUMPString::Get(685),
        VUMPString::Get(680),
        VUMPString::Get(485),
        VUMPString::Get(487),
    };
    EXPECT_EQ(boxes, expected);
    // Two characters arrive in this reply, yet the mission popup opens just once more.
    EXPECT_EQ(missionPopups(), missionsBefore + 1);
    // The coin toast belongs to an "addcoin" of exactly 1500; the 700 here went to a box.
    EXPECT_TRUE(eng::test::hintTexts(g_MainmenuLayer).empty());
    EXPECT_EQ(g_Account.getCoin(), 9000u);
    // The "cash" total of the reply is what the account hands out as milk.
    EXPECT_EQ(g_Account.getMilk(), 30u);
    // The inventory is keyed by the pet's serial, 77, not by its item code. The reply gives no
    // experience, so the pet starts at 0.
    ASSERT_EQ(g_Account.getPetInventory().count(77), 1u);
    EXPECT_EQ(g_Account.getPetInventory().at(77).itemCode, 5);
    EXPECT_EQ(g_Account.getPetInventory().at(77).exp, 0);
    EXPECT_TRUE(g_Account.isHaveCharacter(44));
}

// The toast replaces the box at 1500 only: 1499 and 1501 on either side get a box with the amount,
// and 0 shows nothing. A lone "newcharacter" or "newcharacter2" has its own text, unlike the pair,
// which shares one.
TEST_F(InviteReward, CoinsAndSingleCharactersPickTheirTexts) {
    const struct {
        const char* detail;
        std::vector<std::string> boxes;
        std::vector<std::string> hints;
    } cases[] = {
        {R"({"addcoin": 1500, "coin": 1})", {}, {VUMPString::Get(31)}},
        {R"({"addcoin": 1499, "coin": 1})", {VUMPString::Format(79, 1499)}, {}},
        {R"({"addcoin": 1501, "coin": 1})", {VUMPString::Format(79, 1501)}, {}},
        {R"({"addcoin": 0, "coin": 1})", {}, {}},
        {R"({"newcharacter": 21})", {VUMPString::Format(81, "Traveller")}, {}},
        {R"({"newcharacter2": 44})", {VUMPString::Format(200, "Best Friend Zunk")}, {}},
        // Keys of the wrong type count as nothing granted; a pet without its record adds nothing.
        {R"({"addcoin": "1500", "pet": "5"})", {}, {}},
        {R"({"pet": {"serial": -1, "itemcode": 5}})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        // Forgets the previous case's invitation. With the old list kept, the first friend would
        // still be in the week's wait and could not be invited again.
        g_Account.clear();
        cFriendInviteLayer* popup = invited();
        ASSERT_NE(popup, nullptr);
        // Taken before the reply, because no case here may add a pet, not even the one whose
        // record has serial -1.
        const size_t pets = g_Account.getPetInventory().size();
        EXPECT_EQ(answerWith(c.detail), c.boxes);
        EXPECT_EQ(eng::test::hintTexts(g_MainmenuLayer), c.hints);
        EXPECT_EQ(g_Account.getPetInventory().size(), pets);
        // Runs until pressBox finds no box left, so the next case reads only its own texts.
        while (eng::test::pressBox(g_MainmenuLayer, true)) {}
        closeMissionPopups();
        // The layer is looked up afresh after each removal, since a removed one may already be
        // gone.
        for (cHintLayer* h = lastChild<cHintLayer>(g_MainmenuLayer); h; h = lastChild<cHintLayer>(g_MainmenuLayer))
            h->removeFromParent();
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
        dropOpenRequests();
    }
}

TEST_F(InviteReward, TheReplacedCharacterIsWornAgainOnlyWhenItWasTheWornOne) {
    const struct {
        int worn;
        bool selects;
    } cases[] = {{21, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worn);
        // Both characters are owned in either case and only the worn one differs. Character 21 is
        // therefore replaced by 44 each time, while "selectchar" follows only if 21 was worn.
        Json::Value members(Json::objectValue);
        members["character"] = c.worn;
        members["charcterlist"] = lobbytest::parse(R"([{"character": 7, "level": 3, "exp": 1600},
                                                      {"character": 21, "level": 5, "exp": 40}])");
        login(members);
        const int selectsBefore = sentCount("selectchar");
        cFriendInviteLayer* popup = invited();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(answerWith(R"({"character_change": true})"), std::vector<std::string>{VUMPString::Get(685)});
        EXPECT_FALSE(g_Account.isHaveCharacter(21));
        EXPECT_TRUE(g_Account.isHaveCharacter(44));
        // The request goes out with the reply itself; the box announcing the replacement has not
        // been pressed yet.
        ASSERT_EQ(sentCount("selectchar") - selectsBefore, c.selects ? 1 : 0);
        if (c.selects) {
            EXPECT_EQ(paramsOf(lastSent("selectchar"))["itemcode"].asString(), "44");
            EXPECT_EQ(overlays(), 1);
            // Attached only around the answer, so the count of one belongs to the "selectchar"
            // reply and not to the replacement before it.
            Counter changed;
            eng::NotificationCenter::getInstance()->addObserver(&changed, callfuncO_selector(Counter::on),
                                                                "changecharacter", nullptr);
            ASSERT_TRUE(answerGame("selectchar", 0, lobbytest::parse(R"({"character": 44})")));
            eng::NotificationCenter::getInstance()->removeObserver(&changed, "changecharacter");
            EXPECT_EQ(changed.n, 1);
            EXPECT_TRUE(g_Account.isWearCharacter(44));
        }
        while (eng::test::pressBox(g_MainmenuLayer, true)) {}
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(InviteReward, FailuresGoToTheirBoxTheSessionOrAToastWithTheCode) {
    eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
    const struct {
        int result;
        bool box;
        bool exempt;   // the box's OK joins the touch lock's exemptions
        bool session;  // the session node's box on the running scene instead
    } cases[] = {{4, true, true, false}, {11, true, true, false}, {7, false, false, false}, {-2, false, false, false},
                 {98, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        g_Account.clear();
        cFriendInviteLayer* popup = invited();
        ASSERT_NE(popup, nullptr);
        // The lock starts with no exemptions, so an OK button found in the list later was put
        // there by the failure's own box.
        touch->setTouchLock(popup, {});
        Json::Value reply(Json::objectValue);
        ASSERT_TRUE(answer("invite", true, eng::test::gameReplyBody(c.result, reply, "no invitation today")));
        eng::test::stepFrames(1);
        cPopupOk* box = lastChild<cPopupOk>(g_MainmenuLayer);
        EXPECT_EQ(box != nullptr, c.box);
        // The session's box hangs on the running scene rather than on the main menu, which is why
        // result 98 expects no box from the lookup above.
        eng::Node* sessionEnd =
            eng::Director::getInstance()->getRunningScene()->getChildByTag(cResumeDelegate::kTagSessionEndPopup);
        EXPECT_EQ(sessionEnd != nullptr, c.session);
        if (sessionEnd) {
            EXPECT_EQ(dynamic_cast<cPopupOk*>(sessionEnd)->getText(), VUMPString::Get(602));
        } else if (box) {
            EXPECT_EQ(box->getText(), "no invitation today");
            const auto& exempt = touch->getTouchLockExempt();
            EXPECT_EQ(std::find(exempt.begin(), exempt.end(), box->GetButtonOk()) != exempt.end(), c.exempt);
        } else {
            cHintLayer* hint = lastChild<cHintLayer>(g_MainmenuLayer);
            ASSERT_NE(hint, nullptr);
            // The toast carries the result code unchanged, negative ones such as -2 included.
            EXPECT_EQ(hint->getResponseResult(), c.result);
        }
        // The 3 comes from the "invitees" reply given when the list was opened; a successful
        // "invite" would have replaced it.
        EXPECT_EQ(g_Account.getInvites(), 3u);   // nothing applied
        // The lock refers to this case's popup, so it is lifted before that popup is closed.
        touch->setTouchLock(nullptr, {});
        while (eng::test::pressBox(g_MainmenuLayer, true)) {}
        for (cHintLayer* h = lastChild<cHintLayer>(g_MainmenuLayer); h; h = lastChild<cHintLayer>(g_MainmenuLayer))
            h->removeFromParent();
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

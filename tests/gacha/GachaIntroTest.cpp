// The machine intro: its count lines for both kinds of machine, the prize strip moving one place
// a second on the counter shared by every intro, and the draw button's three answers.
#include "tests/gacha/GachaFixture.h"

#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"

namespace {

using gachatest::GachaTest;

// There are five prizes for four strip slots, so the strip has to wrap round. Each picture is
// named after its itemIdx (2 gives "p2.png"), which is what lets expected() build a name from a
// key alone.
const char* const kPlainPrizes = R"({
  "gacha-names": ["plain"],
  "plain": {"machineInfo": {"keyIndex": 1, "imageBig": "big.png"},
            "items": [{"itemIdx": 1, "image": "p1.png", "name": "Crown"}, {"itemIdx": 2, "image": "p2.png"},
                      {"itemIdx": 3, "image": "p3.png"}, {"itemIdx": 4, "image": "p4.png"},
                      {"itemIdx": 5, "image": "p5.png"}]}
})";

class GachaIntro : public GachaTest {
protected:
    cGachaShopLayer* open(const std::string& name) { return attach(cGachaShopLayer::show(g_MainmenuLayer, name)); }
    // The strip's pictures, left to right.
    static std::vector<std::string> strip(const cGachaShopLayer* intro) {
        std::vector<std::string> out;
        // An empty slot adds an empty string instead of being skipped, so entry i always belongs
        // to slot i.
        for (int i = 0; i < cGachaShopLayer::kStripSlots; ++i)
            out.push_back(intro->getStripFrame(i) ? intro->getStripFrame(i)->getName() : "");
        return out;
    }
    // What the strip must show with the running index at n.
    static std::vector<std::string> expected(const cGachaShopLayer* intro, int n) {
        std::vector<std::string> out;
        // The order is read from the intro itself, so the test depends only on how the strip walks
        // through the keys. The list must not be empty, because its size is the divisor below.
        const std::vector<int>& keys = intro->getItemKeys();
        // The modulo carries the strip past the last key: with five keys and n = 3 the slots show
        // keys 3, 4, 0 and 1.
        for (int i = 0; i < cGachaShopLayer::kStripSlots; ++i)
            out.push_back("p" + std::to_string(keys[static_cast<size_t>(n + i) % keys.size()]) + ".png");
        return out;
    }
    static std::string text(cGachaShopLayer* intro, const char* member) {
        auto* label = dynamic_cast<eng::LabelTTF*>(intro->findByPath(member));
        return label ? label->getString() : "<none>";
    }
};

} // namespace

TEST_F(GachaIntro, TheStripMovesLeftEverySecondAndASecondIntroGoesOnFromTheSharedCounter) {
    table(kPlainPrizes);
    offers(R"({"plain": {"totalLimit": 9, "limit": 1}})");
    // The counter is static and outlives each intro, so its value here depends on what ran before.
    // Everything below is measured from this reading, never from zero.
    const int start = cGachaShopLayer::getItemFrameCounter();
    cGachaShopLayer* first = open("plain");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getItemKeys().size(), 5u);
    // The first step fills the four slots; steps taken while the intro opened move it on.
    const int shownAt = cGachaShopLayer::getItemFrameCounter() - 4;
    // Filling the strip costs one count per slot: from 10 the counter goes to 14, and taking off 4
    // gives 10 again. A match shows that no further step ran while the intro opened.
    EXPECT_EQ(shownAt, start);
    EXPECT_EQ(strip(first), expected(first, start));
    // Seven steps are more than the five keys, so the walk passes the end of the list: after five
    // seconds the strip shows the same pictures as at the start.
    for (int second = 1; second <= 7; ++second) {
        SCOPED_TRACE(second);
        eng::test::stepSeconds(1.0f);
        EXPECT_EQ(strip(first), expected(first, start + second));
        // This looks at the sprite in the layout, so the picture on screen must agree with what
        // getStripFrame reports.
        EXPECT_EQ(shown(dynamic_cast<eng::Sprite*>(first->findByPath("mItemImage4"))), strip(first)[3]);
    }
    cPopupLayer::close(first);

    const int later = cGachaShopLayer::getItemFrameCounter();
    // Four counts filled the slots and seven more came from the seconds: a start of 10 ends at 21.
    EXPECT_EQ(later, start + 4 + 7);
    cGachaShopLayer* second = open("plain");
    ASSERT_NE(second, nullptr);
    // With the counter at 21 and five keys, the new strip begins at key 1, since 21 % 5 = 1.
    EXPECT_EQ(strip(second), expected(second, later));
}

TEST_F(GachaIntro, ANormalMachineShowsItsKeyPrizeAndTotalAnAnniversaryOneItsOpening) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 1200, "limit": 1, "event": 3, "price": 5},
               "anniversary": {"type": "anniversary", "leftNumber": 20, "price": 8}})");
    cGachaShopLayer* winter = open("winter");
    ASSERT_NE(winter, nullptr);
    // Expected lines are built from the same string table as the layer, so rewording a text does
    // not break the test; only the text number and its arguments count.
    EXPECT_EQ(text(winter, "mKeyLimitText"), VUMPString::Format(584, std::string("Detective"), 1));
    EXPECT_EQ(text(winter, "mTotalLimitText"), VUMPString::Format(585, std::string("1,200")));
    EXPECT_EQ(text(winter, "mPrice"), VUMPString::Format(575, 5));
    EXPECT_TRUE(winter->findByPath("mEventNode")->isVisible());
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(winter->findByPath("mEventValueText"))->getString(), "3");
    EXPECT_TRUE(winter->findByPath("mBaseNode")->isVisible());
    EXPECT_FALSE(winter->findByPath("mAnniversaryNode")->isVisible());
    EXPECT_EQ(shown(dynamic_cast<eng::Sprite*>(winter->findByPath("mMachineImage"))), "gotcha_machine_winter_b.png");

    // A draw reply elsewhere ("changecash") refreshes the lines.
    g_gacha.getGachaInfo("winter")->totalLimit = 1199;
    // The label is read right after the post with no frame stepped, so the refresh has to happen
    // inside the notification.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    EXPECT_EQ(text(winter, "mTotalLimitText"), VUMPString::Format(585, std::string("1,199")));
    cPopupLayer::close(winter);

    struct Case {
        uint32_t left;
        int64_t opensIn;
        std::string line;
    };
    // An opening time equal to now already counts as open, so the first case shows the draws left.
    // In the second the wait wins over the 20 draws left; in the third there is nothing left to
    // draw.
    const Case cases[] = {{20, 0, VUMPString::Format(637, 20)},
                          {20, 60, VUMPString::Get(636)},
                          {0, 0, VUMPString::Get(635)}};
    cGachaShopLayer* party = open("anniversary");
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(party->findByPath("mBaseNode")->isVisible());
    EXPECT_TRUE(party->findByPath("mAnniversaryNode")->isVisible());
    EXPECT_FALSE(party->findByPath("mEventNode")->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // setLimitText takes a point in time, not a duration, so the offset is added to kNow.
        // Calling it directly lets one open intro serve all the cases.
        party->setLimitText(c.left, static_cast<uint32_t>(kNow + c.opensIn));
        EXPECT_EQ(text(party, "mTotalLimitText"), c.line);
    }
}

TEST_F(GachaIntro, TheDrawButtonOpensTheDrawWithEnoughRubiesElseOffersTheShop) {
    table(repositoryTable());
    offers(R"({"winter": {"totalLimit": 9, "price": 5}})");
    struct Case {
        uint32_t rubies;
        bool draws;
    };
    // The price is 5, so the pair sits on the boundary: exactly 5 rubies draw, 4 do not.
    for (const Case& c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.rubies);
        g_Account.setMilk(c.rubies);
        cGachaShopLayer* intro = open("winter");
        ASSERT_NE(intro, nullptr);
        intro->onGacha(nullptr, 0);
        if (c.draws) {
            ASSERT_NE(top<cGachaOpenLayer>(), nullptr);
            // The draw layer is closed before the next round, which expects top to find none.
            cPopupLayer::close(top<cGachaOpenLayer>());
        } else {
            EXPECT_EQ(top<cGachaOpenLayer>(), nullptr);
            EXPECT_EQ(boxText(), "ask: " + std::string(VUMPString::Get(34)));
            // The shop opens only after the question is accepted, so the box must be answered
            // before looking for it.
            ASSERT_TRUE(answerBox(true));
            ASSERT_NE(top<cShopLayer>(), nullptr);
            EXPECT_EQ(top<cShopLayer>()->getTab(), 1);
            cPopupLayer::close(top<cShopLayer>());
        }
        cPopupLayer::close(intro);
    }
    // An anniversary machine with draws left and its time come, but left out of the last reply.
    offers(R"({"anniversary": {"type": "anniversary", "leftNumber": 3}})");
    // This reply names only the winter machine. The party intro still opens, but its button must
    // answer with text 651 instead of starting a draw.
    offers(R"({"winter": {"totalLimit": 9}})");
    cGachaShopLayer* party = open("anniversary");
    ASSERT_NE(party, nullptr);
    party->onGacha(nullptr, 0);
    EXPECT_EQ(boxText(), "box: " + std::string(VUMPString::Get(651)));
}

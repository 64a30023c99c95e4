// The balloons over the room as the play layer drives them, over the packaged balloon file: the
// wish pictures (full love's own, a group without a wish picture), the talk lines with the cat's
// style and the hiding on an empty line, and fly effects that each go when their own timeline
// ends.
#include "tests/caresystem/CareSceneFixture.h"

#include "Classes/careSystem/CAREIncrease.h"
#include "Classes/careSystem/CARETalk.h"
#include "Classes/careSystem/CAREWish.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

std::string frameOf(eng::Sprite* s) {
    return s ? s->getDisplayFrameName() : std::string();
}

class CareBalloonTest : public CareSceneTest {};

} // namespace

TEST_F(CareBalloonTest, WishPicturesFollowTheGroupsAndFullLove) {
    CARELayer* layer = enter(record(50, 50, 50));
    ASSERT_NE(layer, nullptr);
    auto* wish = dynamic_cast<CAREWish*>(layer->getChildByName("wish"));
    ASSERT_NE(wish, nullptr);
    ASSERT_NE(wish->getPicture(), nullptr);
    struct Case {
        int wish;
        const char* frame;
    };
    for (const Case& c : {Case{0, "care_wish_stroke.png"}, Case{1, "care_wish_food.png"}, Case{4, "care_wish_wash.png"},
                          Case{5, "care_icon01.png"}}) {
        wish->setAppear(c.wish);
        EXPECT_TRUE(wish->isVisible()) << c.wish;
        EXPECT_EQ(frameOf(wish->getPicture()), c.frame) << c.wish;
    }
    // Full love shows the cat's own picture whatever the table says.
    g_CareData->getActionGroup(0)->iconWish = "care_icon01.png";
    g_CareData->getActionGroup(1)->iconWish = "care_wish_stroke.png";
    wish->setAppear(5);
    EXPECT_EQ(frameOf(wish->getPicture()), "care_icon01.png");
    // A group without a wish picture shows its default one (the table fills it in).
    {
        cCareData data;
        const std::string file = R"({"group": [{"name": "stroke", "command": 1, "icon_default": "care_icon_stroke.png",
            "acts": [{"name": "brush"}]}]})";
        data.readAction(file.data(), file.size());
        ASSERT_NE(data.getActionGroup(0), nullptr);
        EXPECT_EQ(data.getActionGroup(0)->iconWish, "care_icon_stroke.png");
    }
    // A wish outside the table keeps the picture and still shows the balloon.
    wish->setAppear(9);
    EXPECT_EQ(frameOf(wish->getPicture()), "care_icon01.png");
    wish->setDisappear();
    EXPECT_FALSE(wish->isVisible());
    // Showing and hiding leave the play layer's state alone.
    wish->setState(1);
    wish->setAppear(0);
    wish->setDisappear();
    EXPECT_EQ(wish->getState(), 1);
}

TEST_F(CareBalloonTest, BalloonsStandOverTheCatUnderTheHintAndTheObject) {
    CARELayer* layer = enter(record(50, 50, 50));
    ASSERT_NE(layer, nullptr);
    const float w = eng::Director::getInstance()->getWinSize().width;
    struct Case {
        const char* name;
        float x, y;
        int z;
    } cases[] = {
        {"wish", w / 2, 430, 1}, {"talk", w / 2 + 80, 564, 1}, {"catTalk", w / 2, 440, 1}, {"hint", 0, 0, 5}, {"object", 0, 0, 4},
    };
    for (const Case& c : cases) {
        eng::Node* n = layer->getChildByName(c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->getZOrder(), c.z) << c.name;
        if (c.z == 1) {
            EXPECT_FLOAT_EQ(n->getPosition().x, c.x) << c.name;
            EXPECT_FLOAT_EQ(n->getPosition().y, c.y) << c.name;
        }
    }
}

TEST_F(CareBalloonTest, TalkLinesShowInTheirStyleAndAnEmptyLineHides) {
    CARELayer* layer = enter(record(50, 50, 50));
    ASSERT_NE(layer, nullptr);
    auto* talk = dynamic_cast<CARETalk*>(layer->getChildByName("talk"));
    auto* cat = dynamic_cast<CARETalk*>(layer->getChildByName("catTalk"));
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_FALSE(talk->isCat());
    EXPECT_TRUE(cat->isCat());
    talk->setAppear("Hello");
    EXPECT_TRUE(talk->isVisible());
    EXPECT_EQ(talk->getLabel()->getString(), "Hello");
    EXPECT_STREQ(talk->getAnimationManager()->getRunningSequenceName(), "balloon_talk");
    cat->setAppear("Not now");
    EXPECT_STREQ(cat->getAnimationManager()->getRunningSequenceName(), "balloon_talk_cat");
    talk->setAppear("");
    EXPECT_FALSE(talk->isVisible());
    // The play layer's records drive the nodes.
    EXPECT_EQ(layer->getTalkBalloon().talkView, talk);
    EXPECT_EQ(layer->getCatTalkBalloon().talkView, cat);
    EXPECT_EQ(layer->getWishBalloon().wishView, layer->getChildByName("wish"));
    // An act that starts hides every balloon.
    layer->activeAction(1, 0);
    EXPECT_FALSE(cat->isVisible());
    EXPECT_FALSE(layer->getChildByName("wish")->isVisible());
}

TEST_F(CareBalloonTest, EachFlyEffectRemovesItselfWhenItsOwnTimelineEnds) {
    CARELayer* layer = enter(record(50, 50, 50));
    ASSERT_NE(layer, nullptr);
    eng::Node* holder = eng::Node::create();
    layer->addChild(holder);
    CAREIncrease* first = CAREIncrease::create();
    holder->addChild(first);
    first->setAppear();
    eng::test::stepSeconds(0.2f);
    CAREIncrease* second = CAREIncrease::create();
    holder->addChild(second);
    second->setAppearStar();
    EXPECT_EQ(holder->getChildrenCount(), 2u);
    for (int i = 0; i < 600 && holder->getChildrenCount() == 2; ++i) eng::test::stepFrames(1);
    ASSERT_EQ(holder->getChildrenCount(), 1u);   // the first went, the star still flies
    EXPECT_EQ(holder->getChildren().front(), second);
    for (int i = 0; i < 600 && holder->getChildrenCount() == 1; ++i) eng::test::stepFrames(1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

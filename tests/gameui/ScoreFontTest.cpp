// The number pop-up: grades and colours, the two pops, the multiplier, the plus sign, hiding,
// and the zunk-bonus instance.
#include "GameUIFixture.h"

#include "Classes/GameUI/cScoreFont.h"

#include "engine/label/LabelBMFont.h"

using namespace gameuitest;

// Shows number pop-ups on a running scene and reads back their labels, opacity and bonus node. The
// tests take the pop-up from font(), call one of its show methods, check what is set at once, and
// then step frames at kDt to check what happens over time. Several tests call Show more than once
// on the same pop-up, because text or opacity left by an earlier hit must not leak into the next
// one.
class ScoreFontTest : public GameUITest {
protected:
    // The scene has to be running before Show is called, as the pops are timed by its frames. The
    // one stepped frame lets the pop-up enter the scene first. The scene owns the pop-up, so the
    // pointer is good only while it stays a child.
    cScoreFont* font() {
        eng::Scene* scene = eng::Scene::create();
        cScoreFont* f = cScoreFont::create();
        scene->addChild(f);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1, kDt);
        return f;
    }
};

TEST_F(ScoreFontTest, PointsShowInTheirGradeColourWithTheMultiplierBelow) {
    struct Case {
        int points, multiplier;
        bool plus;
        const char* text;
        eng::Color3B colour;
        eng::Point anchor;
        const char* multiplierText;   // nullptr: the multiplier label is untouched
    };
    // The rows sit on both sides of two grade limits: 900 has the first colour, 901 and 1900 the
    // second, 1901 the third. A multiplier above 1 also moves the points' anchor to their bottom
    // edge, so that they stand above the origin and leave room for the X label.
    const Case cases[] = {
        {900, 1, false, "900", {250, 255, 100}, {0.5f, 0.5f}, nullptr},
        {901, 2, false, "901", {255, 120, 0}, {0.5f, 0}, "X2"},
        {1900, 1, true, "+1900", {255, 120, 0}, {0.5f, 0.5f}, nullptr},
        {1901, 5, false, "1901", {255, 136, 187}, {0.5f, 0}, "X5"},
    };
    cScoreFont* f = font();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One pop-up serves all rows, so a marker text is needed to tell an untouched multiplier
        // label from one that still holds the "X2" of the row before.
        f->getMultiplierLabel()->setString("before");
        f->Show(c.points, c.multiplier, false, kGameType, c.plus);
        EXPECT_EQ(f->getPointsLabel()->getString(), c.text);
        EXPECT_EQ(f->getPointsLabel()->getColor(), c.colour);
        EXPECT_EQ(f->getPointsLabel()->getAnchorPoint(), c.anchor);
        EXPECT_EQ(f->getPointsLabel()->getOpacity(), 255);
        EXPECT_FLOAT_EQ(f->getPointsLabel()->getScale(), 0.5f);
        if (c.multiplierText) {
            EXPECT_EQ(f->getMultiplierLabel()->getString(), c.multiplierText);
            EXPECT_EQ(f->getMultiplierLabel()->getAnchorPoint(), eng::Point(0.5f, 0.8f));
        } else {
            EXPECT_EQ(f->getMultiplierLabel()->getString(), "before");
        }
    }
    // An index past the last grade gives the colour of grade 2.
    EXPECT_EQ(f->GetGradeColor(7), f->GetGradeColor(2));
}

TEST_F(ScoreFontTest, TheNormalPopRisesAndFadesIn19FramesTheTouchGamesIn12) {
    struct Case {
        int gameType;
        float startScale, endScale, rise;
        int frames;   // at 30 per second
    };
    const Case cases[] = {{kGameType, 0.5f, 0.7f, 150, 19}, {1, 0.7f, 0.8f, 250, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        cScoreFont* f = font();
        f->Show(500, 1, false, c.gameType, false);
        eng::LabelBMFont* label = f->getPointsLabel();
        EXPECT_FLOAT_EQ(label->getScale(), c.startScale);
        // The table counts 30 frames per second and the test steps two for each. A pop of 19 is 38
        // steps: after 36 the label must still be visible, and after 39 it must be gone.
        eng::test::stepFrames(2 * c.frames - 2, kDt);
        EXPECT_GT(label->getOpacity(), 0);
        eng::test::stepFrames(3, kDt);
        EXPECT_EQ(label->getOpacity(), 0);
        EXPECT_NEAR(label->getScale(), c.endScale, 1e-3);
        EXPECT_NEAR(label->getPosition().y, c.rise, 1e-3);
        // A new hit starts over from the origin.
        f->Show(500, 1, false, c.gameType, false);
        EXPECT_EQ(label->getPosition(), eng::Point(0, 0));
        EXPECT_EQ(label->getOpacity(), 255);
    }
}

TEST_F(ScoreFontTest, AReusedPopUpWithoutAMultiplierShowsNoEarlierOne) {
    cScoreFont* f = font();
    f->Show(500, 2, false, kGameType, false);
    // Proves that the X2 was really shown; without this the zero checks below would pass for a
    // label that never appears.
    EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 255);
    // Taken back by its pool mid-pop (its actions stopped) and given the next hit.
    f->retain();
    f->removeFromParentAndCleanup(true);
    eng::Director::getInstance()->getRunningScene()->addChild(f);
    // The extra reference kept the pop-up alive while it had no parent. It can go only now that
    // the new scene entry holds the pop-up.
    f->release();
    f->Show(400, 1, false, kGameType, false);
    EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 0);
    // The opacity is read again after some frames, since a fade left running from the first hit
    // could bring the label back after Show has returned.
    eng::test::stepFrames(3, kDt);
    EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 0);
    // Within a running pop as well: the next hit's place shows no X2.
    f->Show(500, 2, false, kGameType, false);
    eng::test::stepFrames(2, kDt);
    f->Show(400, 1, false, kGameType, false);
    EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 0);
    eng::test::stepFrames(3, kDt);
    EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 0);
}

TEST_F(ScoreFontTest, NoPointsHideBothLabelsEvenWithTheBonus) {
    cScoreFont* f = font();
    f->Show(300, 3, false, kGameType, false);
    // Zero and a negative value take the same path: both labels are hidden, the text "300" of the
    // last real hit is not rewritten, and the bonus flag starts no animation.
    for (int points : {0, -5}) {
        f->Show(points, 2, true, kGameType, false);
        EXPECT_EQ(f->getPointsLabel()->getOpacity(), 0);
        EXPECT_EQ(f->getMultiplierLabel()->getOpacity(), 0);
        EXPECT_EQ(f->getPointsLabel()->getString(), "300");
        EXPECT_EQ(f->getBonusNode(), nullptr);
    }
}

TEST_F(ScoreFontTest, TheBonusInstancePlaysOnceAndAloneForTheThirdGame) {
    cScoreFont* f = font();
    f->Show(300, 1, true, 3, false);   // the animation alone
    ASSERT_NE(f->getBonusNode(), nullptr);
    EXPECT_EQ(f->getBonusNode()->getPosition(), eng::Point(0, 50));
    EXPECT_EQ(f->getBonusNode()->getAnchorPoint(), eng::Point(0, 0.5f));
    // For game type 3 with the bonus flag the 300 points are not written at all.
    EXPECT_EQ(f->getPointsLabel()->getString(), "");
    eng::Node* first = f->getBonusNode();
    f->ShowBonus(eng::Point(10, 20));   // the first instance goes at once
    EXPECT_NE(f->getBonusNode(), first);
    // Two children are the pop-up's own and one is the bonus. A first instance left behind would
    // make four.
    EXPECT_EQ(f->getChildrenCount(), 3u);
    eng::test::stepSeconds(3.0f, kDt);   // its timeline completes: it leaves
    EXPECT_EQ(f->getBonusNode(), nullptr);
    EXPECT_EQ(f->getChildrenCount(), 2u);

    // Loading and showing are separate steps: the instance is made hidden, and showLoadedBonus
    // only places it and makes it visible, so loadBonus has to come first.
    f->loadBonus();
    ASSERT_NE(f->getBonusNode(), nullptr);
    EXPECT_FALSE(f->getBonusNode()->isVisible());
    f->showLoadedBonus(eng::Point(5, 5));
    EXPECT_TRUE(f->getBonusNode()->isVisible());
    EXPECT_EQ(f->getBonusNode()->getPosition(), eng::Point(5, 5));

    // The overload with a number writes it with a plus sign in white, not in the grade colour that
    // 250 points would get from Show.
    f->ShowBonus(250);
    EXPECT_EQ(f->getPointsLabel()->getString(), "+250");
    EXPECT_EQ(f->getPointsLabel()->getColor(), eng::Color3B(255, 255, 255));
}

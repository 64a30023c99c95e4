// A round's pools filled a few items a frame while the owner runs, the rest at once at the
// round's start, and nothing after the owner has gone.
#include "GameUIFixture.h"

#include "Classes/GameUI/cPoolFill.h"

#include "engine/director/Director.h"

using namespace gameuitest;

// Counts the items a fill makes, through a lambda that raises a counter, while frames are stepped
// by hand. The fill is tied to an owner node in a running scene: it works as frames pass, finish
// completes it, and removing the owner ends it.
class PoolFillTest : public GameUITest {};

TEST_F(PoolFillTest, ItemsComeAFewAFrameWhileTheOwnerRunsAndFinishMakesTheRest) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* owner = eng::Node::create();
    scene->addChild(owner);
    int made = 0;
    const int wanted = 9;
    // The callback answers whether more is wanted: the ninth call makes the count 9, returns false
    // and ends the fill.
    cPoolFill* fill = cPoolFill::start(owner, [&made] { return ++made < wanted; }, 2);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(made, 0) << "nothing is made in the frame that starts the fill";

    eng::Director::getInstance()->runWithScene(scene);
    // Allows up to three frames for the new scene to start running the fill, and stops at the
    // first that makes anything.
    for (int i = 0; i < 3 && made == 0; ++i) eng::test::stepFrames(1);
    const int first = made;
    EXPECT_EQ(first, 2) << "the first frame that runs the fill makes its two";
    eng::test::stepFrames(1);
    EXPECT_EQ(made, first + 2);

    cPoolFill::finish(owner);
    EXPECT_EQ(made, wanted);
    EXPECT_TRUE(fill->isDone());
    eng::test::stepFrames(3);
    EXPECT_EQ(made, wanted) << "a finished fill makes nothing more";
    // Finishing again must be harmless, with the count still at 9.
    cPoolFill::finish(owner);
    EXPECT_EQ(made, wanted);
}

TEST_F(PoolFillTest, AFillGoesWithItsOwner) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* owner = eng::Node::create();
    scene->addChild(owner);
    int made = 0;
    cPoolFill::start(owner, [&made] { return ++made < 100; });
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(2);
    ASSERT_GT(made, 0);
    // The count is taken after the removal and far below 100, so a fill outliving its owner would
    // show up as a higher number.
    owner->removeFromParentAndCleanup(true);
    const int atRemoval = made;
    eng::test::stepFrames(5);
    EXPECT_EQ(made, atRemoval);
    EXPECT_EQ(cPoolFill::start(nullptr, [] { return false; }), nullptr);
}

// The scenes registered for the host's scripted tests: made by class name, unknown names refused.
#include "engine/director/Director.h"
#include "host/native/engine/director/TestScenes.h"
#include "engine/node/Layer.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ProbeScene : public eng::Scene {
public:
    const char* getClassName() const override { return "ProbeScene"; }
};

eng::Scene* makeProbe() {
    auto* scene = new ProbeScene();
    scene->init();
    scene->autorelease();
    return scene;
}

// Can be registered like a working factory; the failure appears only when the scene is run.
eng::Scene* makeNothing() { return nullptr; }

TEST(TestScenes, ARegisteredSceneIsMadeAndRunByNameAndAnythingElseIsRefused) {
    eng::test::resetEngine();
    EXPECT_FALSE(eng::registerTestScene(nullptr, makeProbe));
    // A refused registration must not occupy the name, as the next call registers "ProbeScene"
    // with a real factory.
    EXPECT_FALSE(eng::registerTestScene("ProbeScene", nullptr));
    ASSERT_TRUE(eng::registerTestScene("ProbeScene", makeProbe));
    ASSERT_TRUE(eng::registerTestScene("FailingScene", makeNothing));

    EXPECT_EQ(eng::makeTestScene("NoSuchScene"), nullptr);
    EXPECT_FALSE(eng::runTestScene("NoSuchScene"));
    EXPECT_FALSE(eng::runTestScene("FailingScene"));
    // Neither the unknown name nor the factory returning null may leave a scene in the director.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);

    ASSERT_TRUE(eng::runTestScene("ProbeScene"));   // with nothing running yet
    // The running scene is checked only after a frame has been stepped, both for the first scene
    // and for its replacement.
    eng::test::stepFrames(1);
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_STREQ(eng::Director::getInstance()->getRunningScene()->getClassName(), "ProbeScene");
    ASSERT_TRUE(eng::runTestScene("ProbeScene"));   // replacing the running one
    eng::test::stepFrames(1);
    EXPECT_STREQ(eng::Director::getInstance()->getRunningScene()->getClassName(), "ProbeScene");
    // Leaves the shared director without this test's scene for whatever runs next.
    eng::test::resetEngine();
}

} // namespace

// The scene-file cache: what is read when, the manager out-pointer and its retain rule, the
// per-build loader library, and the record's timeline and particle restart.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Adds nothing to eng::Node. It exists as a distinct type, so a dynamic_cast on a built root tells
// whether the custom loader made it.
class cTestCell : public eng::Node {
public:
    // The reference from new is handed to the autorelease pool, so a cell that nobody retains goes
    // away when the pool is cleared.
    static cTestCell* create() {
        auto* n = new cTestCell();
        n->init();
        n->autorelease();
        return n;
    }
};

// Builds a scene with one particle child under tag 0 and the timelines "hit" (0.5) and "idle"
// (1.0). An empty rootClass leaves the "class" key out altogether. Both arguments are pasted in
// unescaped, so they must not hold quotes or backslashes.
std::string sceneText(const std::string& rootName, const std::string& rootClass = "") {
    return std::string(R"({"root": {"type": "Node", "name": ")") + rootName + "\"" +
           (rootClass.empty() ? "" : ", \"class\": \"" + rootClass + "\"") +
           R"(, "children": [{"type": "ParticleSystemQuad", "name": "mFx", "tag": 0}]},
               "timelines": [{"name": "hit", "duration": 0.5}, {"name": "idle", "duration": 1.0}]})";
}

// Gives each test its own temporary directory as the sole search path. The manager is a global
// that outlives a test, so its cache is purged at both ends.
class SceneCache : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        // An array rather than a pointer to a literal, because mkdtemp overwrites the XXXXXX in
        // place.
        char tmpl[] = "/tmp/zunk_ccbi_XXXXXX";
        m_dir = mkdtemp(tmpl);
        // write() joins m_dir and the name by plain concatenation. Without the slash a file would
        // land beside the directory instead of in it.
        m_dir += "/";
        eng::FileUtils::getInstance()->setSearchPaths({m_dir});
        g_CCBIDataManager.purge();
    }
    void TearDown() override {
        g_CCBIDataManager.purge();
        eng::AutoreleasePool::getInstance()->clear();
        eng::FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(m_dir);
    }
    // Written or removed as a patch download does, which tells the file lookup.
    void write(const std::string& name, const std::string& text) {
        // Names carry a folder, as in "game_ccb/cell.ccbi", and an ofstream creates no
        // directories.
        std::filesystem::create_directories(std::filesystem::path(m_dir + name).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the lookup is told of the change.
        std::ofstream(m_dir + name, std::ios::binary) << text;
        eng::FileUtils::noteFilesChanged();
    }
    void remove(const std::string& name) {
        std::filesystem::remove(m_dir + name);
        eng::FileUtils::noteFilesChanged();
    }
    std::string m_dir;
};

// The file is rewritten between loads, and the root's name shows which bytes a tree was built
// from.
TEST_F(SceneCache, ACachedFileIsReadOnceUntilThePurge) {
    write("game_ccb/cell.ccbi", sceneText("first"));
    eng::Node* a = g_CCBIDataManager.loadbyCache("game_ccb/cell.ccbi", nullptr, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), "first");
    EXPECT_NE(g_CCBIDataManager.get("game_ccb/cell.ccbi"), nullptr);
    EXPECT_EQ(g_CCBIDataManager.get("game_ccb//cell.ccbi"), nullptr) << "the name is the key exactly";

    write("game_ccb/cell.ccbi", sceneText("second"));
    eng::Node* b = g_CCBIDataManager.loadbyCache("game_ccb/cell.ccbi", nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    // The cache keeps file bytes, not nodes, so each call builds a new tree. Both trees are still
    // held by the autorelease pool here, which makes comparing their addresses meaningful.
    EXPECT_NE(a, b);
    EXPECT_EQ(b->getName(), "first") << "built from the bytes in memory";
    EXPECT_EQ(g_CCBIDataManager.load("game_ccb/cell.ccbi", nullptr)->getName(), "second") << "a direct build reads";
    // The direct build has just read "second", yet it neither added an entry nor replaced the
    // cached "first".
    EXPECT_EQ(g_CCBIDataManager.getCachedCount(), 1u);

    g_CCBIDataManager.purge();
    EXPECT_EQ(g_CCBIDataManager.get("game_ccb/cell.ccbi"), nullptr);
    EXPECT_EQ(a->getName(), "first") << "trees built before the purge stay valid";
    EXPECT_EQ(g_CCBIDataManager.loadbyCache("game_ccb/cell.ccbi", nullptr, nullptr)->getName(), "second");
}

TEST_F(SceneCache, AFileThatCannotBeReadIsNotCached) {
    // A marker address that is only compared, not dereferenced. It shows whether a failing call
    // wrote to the out-pointer: loadbyCache sets it to null, while load leaves it alone, so
    // callers of load must start from null themselves.
    eng::CCBAnimationManager* manager = reinterpret_cast<eng::CCBAnimationManager*>(0x1);
    EXPECT_EQ(g_CCBIDataManager.loadbyCache("game_ccb/later.ccbi", nullptr, &manager), nullptr);
    EXPECT_EQ(manager, nullptr);
    // The failure leaves no entry behind, which is why the same name loads once the file has
    // arrived.
    EXPECT_EQ(g_CCBIDataManager.getCachedCount(), 0u);
    write("game_ccb/later.ccbi", sceneText("arrived"));
    EXPECT_EQ(g_CCBIDataManager.loadbyCache("game_ccb/later.ccbi", nullptr, nullptr)->getName(), "arrived");

    // A direct build of a missing file leaves the out-pointer as it was.
    manager = reinterpret_cast<eng::CCBAnimationManager*>(0x1);
    EXPECT_EQ(g_CCBIDataManager.load("game_ccb/none.ccbi", nullptr, &manager), nullptr);
    EXPECT_EQ(manager, reinterpret_cast<eng::CCBAnimationManager*>(0x1));
}

TEST_F(SceneCache, AManagerHandedBackIsRetainedOnceForTheCaller) {
    write("lb_ccb/popup.ccbi", sceneText("popup"));
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "direct");
        eng::CCBAnimationManager* manager = nullptr;
        eng::Node* root = cached ? g_CCBIDataManager.loadbyCache("lb_ccb/popup.ccbi", nullptr, &manager)
                                 : g_CCBIDataManager.load("lb_ccb/popup.ccbi", nullptr, &manager);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(root->getUserObject(), manager);
        // Keeps the root alive through the clear below, which drops the pool's references and
        // leaves just the lasting owners to count. Without it the root would be destroyed before
        // the checks.
        root->retain();
        eng::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(manager->getReferenceCount(), 2u) << "the root's and the caller's";
        // The last reference to the root goes here, and its hold on the manager goes with it: 2
        // becomes 1.
        root->release();
        EXPECT_EQ(manager->getReferenceCount(), 1u) << "the caller's keeps it past the tree";
        manager->release();

        eng::Node* plain = cached ? g_CCBIDataManager.loadbyCache("lb_ccb/popup.ccbi", nullptr, nullptr)
                                  : g_CCBIDataManager.load("lb_ccb/popup.ccbi", nullptr);
        ASSERT_NE(plain, nullptr);
        plain->retain();
        eng::AutoreleasePool::getInstance()->clear();
        // The manager is reached through the root because no out-pointer was passed. The root is
        // its sole owner, so releasing the root is enough and a separate release would be one too
        // many.
        auto* own = static_cast<eng::CCBAnimationManager*>(plain->getUserObject());
        EXPECT_EQ(own->getReferenceCount(), 1u) << "no out-pointer, nothing retained";
        plain->release();
    }
}

TEST_F(SceneCache, AClassLoaderServesOnlyTheBuildItIsGivenTo) {
    write("game_ccb/custom.ccbi", sceneText("custom", "cTestCell"));
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "direct");
        // Class name and loader are passed together or are both null. The manager comes back
        // retained, so it is released here; the root holds its own reference and stays usable.
        auto build = [&](eng::NodeLoader* loader) {
            eng::CCBAnimationManager* m = nullptr;
            eng::Node* n = cached ? g_CCBIDataManager.loadbyCache("game_ccb/custom.ccbi", nullptr, &m,
                                                                   loader ? "cTestCell" : nullptr, loader)
                                  : g_CCBIDataManager.load("game_ccb/custom.ccbi", nullptr, &m,
                                                           loader ? "cTestCell" : nullptr, loader);
            if (m) m->release();
            return n;
        };
        // The build with the loader must come first. The plain build of the same file then shows
        // that nothing registered for it was left in a shared library.
        EXPECT_NE(dynamic_cast<cTestCell*>(build(eng::CustomNodeLoader<cTestCell>::loader())), nullptr);
        eng::Node* plain = build(nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(dynamic_cast<cTestCell*>(plain), nullptr) << "the registration did not survive the build";
    }
}

TEST_F(SceneCache, SetAniRunsTheTimelineAndRestartsTheParticleChild) {
    write("game_ccb/fx.ccbi", sceneText("fx"));
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    sCCBINode rec;
    rec.node = g_CCBIDataManager.loadbyCache("game_ccb/fx.ccbi", nullptr, &rec.animationManager);
    ASSERT_NE(rec.node, nullptr);
    scene->addChild(rec.node);
    auto* fx = dynamic_cast<eng::ParticleSystem*>(rec.node->getChildByTag(0));
    ASSERT_NE(fx, nullptr);
    // Brings the elapsed time well above zero, so that a later reading of 0 can only come from a
    // restart.
    eng::test::stepFrames(30);
    ASSERT_GT(fx->getElapsed(), 0.4f);

    rec.SetAni("hit", false);
    EXPECT_STREQ(rec.animationManager->getRunningSequenceName(), "hit");
    EXPECT_GT(fx->getElapsed(), 0.4f) << "no restart asked";

    rec.SetAni("idle", true);
    EXPECT_STREQ(rec.animationManager->getRunningSequenceName(), "idle");
    // No frame is stepped between SetAni and these checks, so the time is exactly 0 and nothing
    // has been emitted yet.
    EXPECT_EQ(fx->getElapsed(), 0.0f);
    EXPECT_EQ(fx->getParticleCount(), 0u);
    eng::test::stepFrames(6);
    EXPECT_GT(fx->getElapsed(), 0.05f) << "its per-frame update runs again";

    // Without a manager the particle still restarts; without a node only the timeline runs.
    eng::CCBAnimationManager* manager = rec.animationManager;
    // The local copy keeps the retained pointer, which is still needed for the checks and for the
    // release at the end.
    rec.animationManager = nullptr;
    rec.SetAni("hit", true);
    EXPECT_EQ(fx->getElapsed(), 0.0f);
    EXPECT_STREQ(manager->getRunningSequenceName(), "idle");
    sCCBINode noNode;
    noNode.animationManager = manager;
    noNode.SetAni("hit", true);
    EXPECT_STREQ(manager->getRunningSequenceName(), "hit");

    rec.SetVisible(false);
    EXPECT_FALSE(rec.node->isVisible());
    // Both pointers keep their defaults. The two calls have to return without touching either, so
    // getting past them is the whole check.
    sCCBINode empty;
    empty.SetVisible(false);
    empty.SetAni("hit", true);
    manager->release();
}

} // namespace

// Scene-file reader and animation manager, driven through the fixture files in fixtures/.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Gives the director's running frame count, so that an event can be stamped and later compared
// with a start frame, as in start + 30 for a callback at 0.5 s.
unsigned int frameNow() { return Director::getInstance()->getTotalFrames(); }

bool contains(const std::vector<std::string>& list, const std::string& s) {
    for (const auto& x : list)
        if (x == s) return true;
    return false;
}

// The root class of lb_ccb/test_popup.ccbi, shaped like the game's popups.
class TestPopup : public Layer,
                  public CCBMemberVariableAssigner,
                  public CCBSelectorResolver,
                  public NodeLoaderListener,
                  public CCBAnimationManagerDelegate {
public:
    // Counts the instances alive in the whole process. A test that watches a popup being freed
    // compares it with the value it read beforehand instead of with zero.
    static int s_alive;
    // The new object's first reference passes to the autorelease pool. Whoever wants the popup to
    // outlive the pool's next clearing has to retain it or add it to a tree.
    static TestPopup* create() {
        auto* p = new TestPopup();
        p->init();
        p->autorelease();
        return p;
    }
    TestPopup() { ++s_alive; }
    // The three bound members are owned references and are given back here. panelWhenLoaded is a
    // plain copy of mPanel's pointer, so releasing it as well would drop one reference too many.
    ~TestPopup() override {
        --s_alive;
        safeRelease(mPanel);
        safeRelease(mWrongKind);
        safeRelease(mShade);
    }
    // The reader offers one name and node per call. The macros are not handed pTarget,
    // pMemberVariableName or pNode, so they take them from the parameters by name: renaming a
    // parameter breaks them. A name that matches no macro falls through to false, which says the
    // popup has no such member.
    bool onAssignCCBMemberVariable(Ref* pTarget, const char* pMemberVariableName, Node* pNode) override {
        // Noted before the macros run, since a match returns from inside one of them. The list
        // therefore holds the matched names as well as the refused ones.
        offered.push_back(pMemberVariableName);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPanel", Layer*, mPanel);
        // The kind is wrong on purpose: the scene file has a plain Node under this name. The
        // failed cast is what raises the assert box that one of the tests looks for.
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mWrongKind", Layer*, mWrongKind);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mShade", LayerColor*, mShade);
        return false;
    }
    // Takes properties meant for the popup itself and turns down those of other targets. Values
    // are stored by name, so a property given twice keeps its last value.
    bool onAssignCCBCustomProperty(Ref* pTarget, const char* pMemberVariableName, const CCBValue& value) override {
        if (pTarget != this) return false;
        custom[pMemberVariableName] = value;
        return true;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref*, const char*) override { return nullptr; }
    SEL_CCControlHandler onResolveCCBCCControlSelector(Ref*, const char*) override { return nullptr; }
    // Copies mPanel at the moment of the call. A pointer that is still null here would show that
    // the notification came before the members were bound, which the final state of mPanel could
    // not show.
    void onNodeLoaded(Node*, NodeLoader*) override {
        ++loadedCount;
        panelWhenLoaded = mPanel;
    }
    void completedAnimationSequenceNamed(const char* name) override {
        // The name has to be stored before the removal below. Leaving the parent can drop the last
        // reference and destroy the popup inside this very call, after which no member may be
        // touched.
        completed.push_back(name);
        // The popup pattern: "exit" done -> the popup closes itself.
        if (std::string(name) == "exit") removeFromParent();
    }

    Layer* mPanel = nullptr;
    Layer* mWrongKind = nullptr;
    LayerColor* mShade = nullptr;
    std::vector<std::string> offered;
    std::map<std::string, CCBValue> custom;
    int loadedCount = 0;
    // What mPanel held when onNodeLoaded came. It is not retained and serves for a comparison of
    // pointers.
    Layer* panelWhenLoaded = nullptr;
    std::vector<std::string> completed;
};
int TestPopup::s_alive = 0;

// The owner of a read, as a game layer would be.
class TestOwner : public Node,
                  public CCBMemberVariableAssigner,
                  public CCBSelectorResolver,
                  public NodeLoaderListener {
public:
    // No init call is made here, unlike in the popup. The object starts with one reference, which
    // the pool takes over, so the fixture retains it.
    static TestOwner* create() {
        auto* o = new TestOwner();
        o->autorelease();
        return o;
    }
    // Gives back the nodes the macros stored. A test may therefore go on using mBox after the read
    // for as long as the owner lives.
    ~TestOwner() override {
        safeRelease(mOwnerNode);
        safeRelease(mBox);
        safeRelease(mInnerChild);
    }
    // Works like the popup's method but for names bound to the owner. One owner serves all reads
    // of a test, so a second file with the same name replaces the member: after two reads of the
    // timeline file mBox is the box of the second tree.
    bool onAssignCCBMemberVariable(Ref* pTarget, const char* pMemberVariableName, Node* pNode) override {
        offered.push_back(pMemberVariableName);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOwnerNode", Node*, mOwnerNode);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBox", Node*, mBox);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mInnerChild", Node*, mInnerChild);
        return false;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref*, const char*) override { return nullptr; }
    SEL_CCControlHandler onResolveCCBCCControlSelector(Ref*, const char*) override { return nullptr; }
    // Turns the selector name of a timeline callback into a method. A macro returns on a match,
    // and an unknown name ends in nullptr. onAllDone is not listed because a test passes it
    // straight to the manager as the completion callback, without a name from a file.
    SEL_CallFuncN onResolveCCBCCCallFuncSelector(Ref* pTarget, const char* pSelectorName) override {
        CCB_SELECTORRESOLVER_CALLFUNC_GLUE(this, "onHalf", TestOwner::onHalf);
        CCB_SELECTORRESOLVER_CALLFUNC_GLUE(this, "onStart", TestOwner::onStart);
        CCB_SELECTORRESOLVER_CALLFUNC_GLUE(this, "onTick", TestOwner::onTick);
        return nullptr;
    }
    void onNodeLoaded(Node* node, NodeLoader*) override { loadedRoots.push_back(node); }
    // Stamps the frame and keeps the node passed in, so that a test can check both when the
    // keyframe fired and that it was handed the root of the tree.
    void onHalf(Node* root) {
        halfFrames.push_back(frameNow());
        halfRoot = root;
    }
    void onStart(Node*) { ++starts; }
    void onTick(Node*) { ++ticks; }
    void onAllDone() { ++allDone; }

    Node* mOwnerNode = nullptr;
    Node* mBox = nullptr;
    Node* mInnerChild = nullptr;
    std::vector<std::string> offered;
    // Roots in the order in which their loading was reported. The pointers are not retained, so
    // they are good for comparing and not for later use.
    std::vector<Node*> loadedRoots;
    std::vector<unsigned int> halfFrames;
    Node* halfRoot = nullptr;
    int starts = 0, ticks = 0, allDone = 0;
};

// A delegate that is a plain Ref, to see the manager's retain.
class Recorder : public Ref, public CCBAnimationManagerDelegate {
public:
    // Unlike the create methods above, this one leaves the single reference with the caller, who
    // has to release it. With no pool involved the reference count is exact: 1 when made, 2 while
    // one manager holds it.
    static Recorder* make() { return new Recorder(); }
    // Both lists grow together, so frames[i] is the frame in which names[i] was reported.
    void completedAnimationSequenceNamed(const char* name) override {
        names.push_back(name);
        frames.push_back(frameNow());
    }
    std::vector<std::string> names;
    std::vector<unsigned int> frames;
};

// Each test gets a running scene, an owner and a reader whose library knows the popup class. The
// tests measure time in stepped frames, sixty to the second, so durations in the scene files turn
// into exact frame numbers.
class CcbReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a fresh engine, before anything below asks for the director or the file
        // utilities, so that what an earlier test left running cannot shift the frame counts.
        test::resetEngine();
        FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/tests/engine_ccb/fixtures/"});
        // The history of boxes outlives a single test. Without clearing it, a test that expects
        // exactly one box would count those of its predecessors too.
        clearMessageBoxHistory();
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        // One frame lets the director bring the scene in. Tests count frames from addChild, so the
        // scene has to be running already for an added root to enter, and its autoplay to start,
        // at that moment.
        test::stepFrames(1);
        m_owner = TestOwner::create();
        // The owner came out of the autorelease pool. Without this retain it could go while frames
        // are stepped, and the reads and callbacks that follow would reach a dead object. TearDown
        // gives the reference back.
        m_owner->retain();
        m_library = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        // The key is the class name the scene file gives to its root. Under another key the reader
        // would build that root as its base type and the cast to TestPopup would yield null.
        m_library->registerNodeLoader("cTestPopup", CustomLayerLoader<TestPopup>::loader());
        m_reader = new CCBReader(m_library);
    }
    // The owner goes before the engine is reset, because its destructor releases nodes. Destroying
    // the file utilities afterwards drops the search paths and the writable path, which some tests
    // point at temporary folders.
    void TearDown() override {
        m_reader->release();
        m_owner->release();
        test::resetEngine();
        FileUtils::destroyInstance();
    }
    // Reads with the fixture's owner and a parent of 480 by 800, the size that percentages in a
    // file are measured against: a position of 50 and 25 percent comes out as (240, 200). The
    // manager argument may be left null when a test has no use for it.
    Node* read(const char* file, CCBAnimationManager** manager = nullptr) {
        return m_reader->readNodeGraphFromFile(file, m_owner, Size(480, 800), manager);
    }

    // A storage root that shadows a packaged folder, as a download shadows the app's own files.
    struct StoredOverPackaged {
        // Members are initialised in the order they are declared, so both directories exist before
        // the references below bind to their paths. Moving the references above this line would
        // bind them to objects not yet constructed.
        const eng::test::TempDir storedDir{"ccb_stored"}, packagedDir{"ccb_packaged"};
        const std::string& stored = storedDir.path();
        const std::string& packaged = packagedDir.path();
        // Takes the place of the search paths from SetUp, so a test that uses this struct no
        // longer finds the fixture files and has to write what it reads. The struct must live as
        // long as the test reads from the two folders.
        StoredOverPackaged() {
            FileUtils::getInstance()->setWritablePath(stored);
            // The stored folder is searched first, so a plain lookup finds the stored copy of a
            // name. Falling back to the packaged copy is therefore a decision of the reader and
            // not a result of this order.
            FileUtils::getInstance()->setSearchPaths({stored, packaged});
        }
    };

    Scene* m_scene = nullptr;
    TestOwner* m_owner = nullptr;
    NodeLoaderLibrary* m_library = nullptr;
    CCBReader* m_reader = nullptr;
};

// --- building and binding ------------------------------------------------------------------

TEST_F(CcbReaderTest, BuildsTreeAndBindsMembersToOwnerOrRoot) {
    // Set up before the read, because the line about the unknown node type is written while the
    // tree is being built.
    ScopedLogCapture logs;
    CCBAnimationManager* manager = nullptr;
    Node* root = read("lb_ccb/test_popup.ccbi", &manager);
    ASSERT_NE(root, nullptr);
    auto* popup = dynamic_cast<TestPopup*>(root);
    ASSERT_NE(popup, nullptr) << "the registered loader creates the custom class";
    // The root takes the size passed to read.
    EXPECT_EQ(root->getContentSize(), Size(480, 800));

    // "bind": "root" goes to the popup, "owner" to the owner, "none" to nobody.
    Node* panel = root->getChildByName("mPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(popup->mPanel, panel);
    // This checks the order of two steps and not just their result: the pointer was copied inside
    // onNodeLoaded.
    EXPECT_EQ(popup->panelWhenLoaded, panel) << "members are bound before onNodeLoaded";
    Node* ownerNode = panel->getChildByName("mOwnerNode");
    EXPECT_EQ(m_owner->mOwnerNode, ownerNode);
    EXPECT_TRUE(contains(popup->offered, "mPanel"));
    EXPECT_TRUE(contains(popup->offered, "mShade"));
    EXPECT_FALSE(contains(popup->offered, "mOwnerNode"));
    EXPECT_FALSE(contains(popup->offered, "mPrivate"));
    // Comparing the whole list also shows that nothing else was offered to the owner, neither the
    // names bound to the root nor the unbound mPrivate.
    EXPECT_EQ(m_owner->offered, std::vector<std::string>{"mOwnerNode"});
    EXPECT_NE(root->getChildByName("mPrivate"), nullptr) << "an unbound name still names the node";

    // Properties: percent position of the parent, size, anchor, tag, z; the common ones.
    EXPECT_EQ(panel->getPosition(), Point(240, 200));
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(panel->getTag(), 12001);
    EXPECT_EQ(panel->getZOrder(), 2);
    EXPECT_EQ(ownerNode->getPosition(), Point(10, 20));
    EXPECT_EQ(ownerNode->getScaleX(), 2);
    EXPECT_EQ(ownerNode->getScaleY(), 3);
    EXPECT_EQ(ownerNode->getRotation(), 45);
    EXPECT_EQ(ownerNode->getOpacity(), 128);
    EXPECT_EQ(ownerNode->getColor(), Color3B(10, 20, 30));
    EXPECT_FALSE(ownerNode->isVisible());
    ASSERT_NE(popup->mShade, nullptr);
    EXPECT_EQ(popup->mShade->getContentSize(), Size(240, 80));
    EXPECT_EQ(popup->mShade->getZOrder(), -1);
    EXPECT_EQ(popup->mShade->getOpacity(), 100);

    // A node of unknown type is skipped with its subtree; the rest of the file stands.
    EXPECT_EQ(root->findDescendantByName("mGhost"), nullptr);
    EXPECT_EQ(root->findDescendantByName("mGhostChild"), nullptr);
    EXPECT_TRUE(logs.contains("unknown node type \"NoSuchType\""));

    // Custom properties reach the node itself, with their types.
    ASSERT_EQ(popup->custom.size(), 4u);
    EXPECT_EQ(popup->custom["speed"].getType(), CCBValue::Type::kInt);
    EXPECT_EQ(popup->custom["speed"].getIntValue(), 3);
    EXPECT_EQ(popup->custom["ratio"].getType(), CCBValue::Type::kFloat);
    EXPECT_FLOAT_EQ(popup->custom["ratio"].getFloatValue(), 0.5f);
    EXPECT_EQ(popup->custom["label"].getStringValue(), "gold");
    EXPECT_TRUE(popup->custom["wide"].getBoolValue());

    // Loaded notifications: the custom root once, then the owner with the root.
    EXPECT_EQ(popup->loadedCount, 1);
    EXPECT_EQ(m_owner->loadedRoots, std::vector<Node*>{root});

    ASSERT_NE(manager, nullptr);
    // The root keeps its manager as its user object. Code that has nothing but the node can find
    // the manager from it, and the manager lives as long as the root does.
    EXPECT_EQ(root->getUserObject(), manager);
    EXPECT_EQ(manager->getRootNode(), root);
}

TEST_F(CcbReaderTest, WrongMemberTypeShowsAssertBoxAndLoadingGoesOn) {
    Node* root = read("lb_ccb/test_popup.ccbi");
    auto* popup = dynamic_cast<TestPopup*>(root);
    ASSERT_NE(popup, nullptr);
    // mWrongKind is a Node in the file but a Layer* member: one box, the member stays empty.
    const auto& boxes = messageBoxHistory();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Assert error");
    // The macro expands inside this file, so the box names this file and the method that holds the
    // macro. Renaming the method changes the text expected here.
    std::string prefix = std::string(__FILE__) + " function:onAssignCCBMemberVariable line:";
    EXPECT_EQ(boxes[0].message.compare(0, prefix.size(), prefix), 0) << boxes[0].message;
    // stoi reads the digits that follow the prefix and stops at the first other character. Any
    // positive number will do, so adding lines above the macro does not upset the test.
    EXPECT_GT(std::stoi(boxes[0].message.substr(prefix.size())), 0);
    EXPECT_EQ(popup->mWrongKind, nullptr);
    // Members after the bad one are still bound.
    EXPECT_NE(popup->mShade, nullptr);
    EXPECT_EQ(popup->mShade, root->getChildByName("mShade"));
}

TEST_F(CcbReaderTest, CustomClassComesFromItsRegisteredLoaderOnly) {
    // A library with the default loaders alone, which knows nothing of cTestPopup. The same file
    // can then be read without the custom class.
    NodeLoaderLibrary* plain = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    auto* reader = new CCBReader(plain);
    EXPECT_EQ(plain->getReferenceCount(), 2u) << "the reader retains its library";
    ScopedLogCapture logs;
    // The same file and owner as in the other tests. The unregistered name costs the root its own
    // class but not its type: it is built as a Layer and the line checked below is logged.
    Node* root = reader->readNodeGraphFromFile("lb_ccb/test_popup.ccbi", m_owner, Size(480, 800));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<TestPopup*>(root), nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr) << "an unregistered class is built as its type";
    EXPECT_TRUE(logs.contains("[missing] loader cTestPopup (in lb_ccb/test_popup.ccbi, built as Layer)"));
    reader->release();

    // Registering replaces and releases; unregistering forgets.
    NodeLoader* first = CustomLayerLoader<TestPopup>::loader();
    // Our own reference keeps the loader valid after the library lets go of it, so its count can
    // still be read. It is given back at the end of the test.
    first->retain();
    m_library->registerNodeLoader("cTestPopup", first);
    EXPECT_EQ(m_library->getNodeLoader("cTestPopup"), first);
    EXPECT_EQ(first->getReferenceCount(), 3u);   // ours, the pool's, the library's
    // Replacing drops the library's reference and leaves two, ours and the pool's. A count still
    // at 3 here would mean that every repeated registration leaks the loader it replaces.
    m_library->registerNodeLoader("cTestPopup", NodeLoader::loader());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    m_library->unregisterNodeLoader("cTestPopup");
    EXPECT_EQ(m_library->getNodeLoader("cTestPopup"), nullptr);
    // Unregistering one name must leave the others alone, here one of the default loaders.
    EXPECT_NE(m_library->getNodeLoader("LayerColor"), nullptr);
    first->release();
}

TEST_F(CcbReaderTest, ReadsFromBytesAsFromTheFile) {
    // Fetches the raw contents once. Both overloads below, one taking the vector and one a pointer
    // with a length, are then fed the same bytes.
    std::vector<unsigned char> bytes = m_reader->getBytesOfFile("game_ccb/timeline.ccbi");
    ASSERT_FALSE(bytes.empty());
    CCBAnimationManager* m1 = nullptr;
    CCBAnimationManager* m2 = nullptr;
    Node* a = m_reader->readNodeGraphFromData(bytes, m_owner, Size(480, 800), &m1);
    Node* b = m_reader->readNodeGraphFromData(bytes.data(), bytes.size(), m_owner, Size(480, 800), &m2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Parsing the same bytes twice must give two independent trees, each with a manager of its
    // own.
    EXPECT_NE(a, b);
    EXPECT_NE(m1, m2);
    EXPECT_EQ(m_owner->mBox, b->getChildByName("mBox")) << "the second read binds again";
    // The names come in file order, and the place in this list is the sequence id: "second" is 1
    // and "loop" is 3. The last name ends in a blank, which has to be kept.
    EXPECT_EQ(m1->getSequenceNames(),
              (std::vector<std::string>{"Default Timeline", "second", "third", "loop", "fall_hit03 "}));
    // The autoplay sequence is the first one, with id 0. Zero is a valid id, and an unknown name
    // is reported as -1.
    EXPECT_EQ(m2->getAutoPlaySequenceId(), 0);
}

TEST_F(CcbReaderTest, BadFilesGiveNullAndALogLine) {
    struct Case { const char* file; const char* log; };
    const Case cases[] = {
        {"game_ccb/nowhere.ccbi", "[missing] file game_ccb/nowhere.ccbi"},
        {"game_ccb/broken.ccbi", "bad JSON"},
        {"game_ccb/not_a_scene.ccbi", "no \"root\" node object"},
        {"", "no scene file name"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture logs;
        // Starts from a manager that is not null, so a reader that leaves the out parameter alone
        // on failure is caught. Callers may rely on null there and not just on the null root.
        CCBAnimationManager* manager = CCBAnimationManager::create();   // must be overwritten
        EXPECT_EQ(read(c.file, &manager), nullptr) << c.file;
        EXPECT_EQ(manager, nullptr) << c.file;
        EXPECT_TRUE(logs.contains(c.log)) << c.file;
    }
    // The length is passed as sizeof, so the zero byte in the middle does not end the data early.
    const unsigned char garbage[] = {0xff, 0x00, 0x7b};
    EXPECT_EQ(m_reader->readNodeGraphFromData(garbage, sizeof garbage, m_owner, Size(1, 1)), nullptr);
    EXPECT_EQ(m_reader->readNodeGraphFromData(nullptr, 0, m_owner, Size(1, 1)), nullptr);
    // A null name is refused like an empty one. The window size is left to its default argument
    // here.
    EXPECT_EQ(m_reader->readNodeGraphFromFile(nullptr, m_owner), nullptr);
    EXPECT_TRUE(m_reader->getBytesOfFile("game_ccb/nowhere.ccbi").empty());
    // Wrong property types inside a good file are logged and ignored.
    const std::string doc = R"({"root": {"type": "Node", "position": "left", "opacity": 999, "tag": 1.5,
                                          "children": [3, {"type": "Node", "name": "ok"}]},
                                 "timelines": {"name": "x"}})";
    ScopedLogCapture logs;
    // The document goes in without an owner, which is allowed. Each bad value is met on its own:
    // the number 3 among the children is passed over while the node after it is built.
    Node* root = m_reader->readNodeGraphFromData(reinterpret_cast<const unsigned char*>(doc.data()), doc.size(),
                                                 nullptr, Size(1, 1));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Point(0, 0));
    EXPECT_EQ(root->getOpacity(), 255);
    // -1 is the tag of a node that was given none, so the fractional 1.5 was dropped and not
    // rounded to 1 or 2.
    EXPECT_EQ(root->getTag(), -1);
    EXPECT_NE(root->getChildByName("ok"), nullptr);
    EXPECT_TRUE(logs.contains("\"position\" must be [x, y]"));
    EXPECT_TRUE(logs.contains("\"timelines\" must be an array"));
}

TEST_F(CcbReaderTest, NestedSceneFilesAreOwnDocuments) {
    ScopedLogCapture logs;
    Node* root = read("game_ccb/outer.ccbi");
    ASSERT_NE(root, nullptr);
    Node* inner = root->getChildByName("mInner");
    ASSERT_NE(inner, nullptr);
    // The including node places the nested root.
    EXPECT_EQ(inner->getPosition(), Point(100, 50));
    EXPECT_EQ(inner->getTag(), 5);
    EXPECT_EQ(inner->getZOrder(), 3);
    // The nested file is read with the same owner, so a name bound to the owner inside it reaches
    // the outer owner although it belongs to another document.
    EXPECT_EQ(m_owner->mInnerChild, inner->getChildByName("mInnerChild")) << "same owner";
    CCBAnimationManager* innerManager = CCBAnimationManager::fromNode(inner);
    ASSERT_NE(innerManager, nullptr);
    // Each document has its own manager. Sequence names and ids of the nested file therefore
    // cannot clash with those of the file around it.
    EXPECT_NE(innerManager, root->getUserObject());
    // A file that includes itself stops at the depth limit; a missing one is skipped.
    EXPECT_TRUE(logs.contains("nested deeper than"));
    EXPECT_EQ(root->getChildByName("mNowhere"), nullptr);
    EXPECT_NE(root->getChildByName("mSelf"), nullptr);

    // Adding the outer root makes the nested root enter the scene too. That starts the nested
    // autoplay, although nobody asked the inner manager for it.
    m_scene->addChild(root);
    test::stepFrames(6);
    EXPECT_EQ(m_owner->mInnerChild->getOpacity(), 200) << "the nested file's autoplay ran";
}

// A file read by name is read and parsed once while it stays the same on disk: a rewrite that
// keeps the size, the time and the file is not even looked at (the old tree comes back), a
// rewrite that changes the time is read afresh, a file that goes away builds nothing, and a
// nested file is kept as its own entry.
TEST_F(CcbReaderTest, AFileIsParsedOnceWhileItStaysTheSameOnDisk) {
    // mkdtemp writes the chosen name into the array, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ccb_kept_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = std::string(pattern) + "/";
    // The temporary folder comes first and the fixtures stay behind it, because the last part of
    // the test reads outer.ccbi from there.
    FileUtils::getInstance()->setSearchPaths({dir, std::string(ZUNK_SOURCE_DIR) + "/tests/engine_ccb/fixtures/"});
    const std::string file = dir + "kept.ccbi";
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // when the lambda returns and a stat made next sees its final size.
    auto write = [&](const std::string& name) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"root": {"type": "Node", "name": ")" << name
                                                                 << R"("}})";
    };
    auto nameRead = [&]() -> std::string {
        Node* root = read("kept.ccbi");
        return root ? root->getName() : "<none>";
    };
    // Kept documents belong to the class and not to a reader, so earlier tests may have left some.
    // Clearing them is what lets the counts below be exact.
    CCBReader::purgeDocuments();
    write("first");
    EXPECT_EQ(nameRead(), "first");
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), 1u);

    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // Both names have five letters, so the size does not change, and truncating an existing file
    // keeps the file itself. Only the times still differ, and the next lines put those back.
    write("other");   // same length, same file
    // utimensat expects the access time first and the modification time second.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(nameRead(), "first") << "read again although nothing told it apart";

    // Five whole seconds on top differ from the old time even on a file system that stores coarse
    // times.
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    // Changed behind the file utilities' back: the file is checked once a frame, so the frame
    // that took its stamp still builds what it built, and the next one reads it afresh.
    EXPECT_EQ(nameRead(), "first");
    // Starts a new frame and with it a new check of the file. Without this step the earlier result
    // would still stand.
    test::stepFrames(1);
    EXPECT_EQ(nameRead(), "other");
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), 1u);
    // A change the file utilities know of (a patch written through them) is seen at once.
    ASSERT_TRUE(FileUtils::getInstance()->writeFile(file, std::string(R"({"root": {"type": "Node", "name": "patched"}})")));
    EXPECT_EQ(nameRead(), "patched");

    ::unlink(file.c_str());
    // The unlink went past the file utilities, so they still remember the path. Purging their
    // entries makes the loss show at once, without waiting for a new frame.
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(nameRead(), "<none>") << "the kept tree outlived its file";

    CCBReader::purgeDocuments();
    Node* outer = read("game_ccb/outer.ccbi");
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(outer->getChildByName("mInner"), nullptr);
    // Each file counts once, however often it is included: the one that includes itself down to
    // the depth limit is a single entry.
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), 3u) << "outer, inner and self; the missing one is not kept";
    CCBReader::purgeDocuments();
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), 0u);
    ::rmdir(pattern);
}

// The timelines of a kept file are read once and shared by its builds: each build's tracks still
// drive its own nodes, and a file changed on disk brings its new keys.
TEST_F(CcbReaderTest, BuildsOfAKeptFileShareItsTimelinesButDriveTheirOwnNodes) {
    char pattern[] = "/tmp/ccb_plan_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = std::string(pattern) + "/";
    FileUtils::getInstance()->setSearchPaths({dir});
    const std::string file = dir + "slide.ccbi";
    // Writes a slide of one second from x = 0 to the given x. The timeline has no autoplay, so a
    // build stays at 0 until its own manager is told to run it.
    auto write = [&](int to) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "box", "bind": "none"}]},
                  "timelines": [{"name": "slide", "duration": 1, "tracks": [{"node": "box", "property": "position",
                  "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [)"
            << to << R"(, 0]}]}]}]})";
    };
    struct Build {
        Node* root = nullptr;
        CCBAnimationManager* manager = nullptr;
        // Looks the box up in this build's own tree. The root must not be null and must still be
        // alive, which adding it to the scene takes care of.
        float x() const { return root->getChildByName("box")->getPosition().x; }
    };
    auto build = [&]() {
        Build b;
        b.root = read("slide.ccbi", &b.manager);
        if (b.root) m_scene->addChild(b.root);
        return b;
    };
    CCBReader::purgeDocuments();
    write(100);
    // Both trees are built before either one moves. If the shared timeline data held on to nodes,
    // the second build would redirect the tracks of the first or the other way round.
    Build a = build(), b = build();
    ASSERT_TRUE(a.root && b.root && a.manager && b.manager);
    b.manager->runAnimationsForSequenceNamed("slide");
    // The slide takes 60 frames. The ten extra ones put the check well past the end, where the
    // last value is held.
    test::stepFrames(70);
    EXPECT_FLOAT_EQ(b.x(), 100);
    EXPECT_FLOAT_EQ(a.x(), 0) << "a track of one build moved the other's node";

    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    write(200);
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    // No extra frame is needed before this read. The file was last checked before the 70 frames
    // above, so this first read of a new frame looks at the disk again.
    Build c = build();
    ASSERT_TRUE(c.root && c.manager);
    c.manager->runAnimationsForSequenceNamed("slide");
    // The older build runs after the file has changed and the new keys have been read. It must
    // still end at 100, so the timeline data it shares has to live on after the kept document was
    // replaced.
    a.manager->runAnimationsForSequenceNamed("slide");
    test::stepFrames(70);
    EXPECT_FLOAT_EQ(c.x(), 200) << "the changed file's keys were not read";
    EXPECT_FLOAT_EQ(a.x(), 100) << "an earlier build lost the keys it was built with";
    CCBReader::purgeDocuments();
    ::unlink(file.c_str());
    ::rmdir(pattern);
}

// A kept file's node tree (each node's kind, names and keys) is read once and shared by its builds,
// which still make nodes of their own; a file changed on disk brings a tree of its own, and a build
// from a document nobody keeps reads its tree for that build alone.
TEST_F(CcbReaderTest, BuildsOfAKeptFileShareItsNodeTreeAndAChangedFileBringsItsOwn) {
    char pattern[] = "/tmp/ccb_tree_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = std::string(pattern) + "/";
    FileUtils::getInstance()->setSearchPaths({dir});
    const std::string file = dir + "card.ccbi";
    // The text goes into the JSON as it is, so it must not contain quotes or backslashes.
    auto write = [&](int x, const char* text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << R"({"root": {"type": "Node", "name": "card", "children": [
                  {"type": "LabelTTF", "name": "caption", "bind": "none", "position": [)"
            << x << R"(, 5], "text": ")" << text << R"(", "fontSize": 20, "z": 3}]}})";
    };
    // Gives null for a null root, for a missing child and for a child of another class, so one
    // check covers all three failures.
    auto caption = [](Node* root) { return root ? dynamic_cast<LabelTTF*>(root->getChildByName("caption")) : nullptr; };
    CCBReader::purgeDocuments();
    write(10, "one");
    // The counter tells how many node trees have been read in the process so far. Only its growth
    // means anything: two builds from one kept file add one.
    const size_t trees = CCBReader::getTreeCount();
    Node* a = read("card.ccbi");
    Node* b = read("card.ccbi");
    ASSERT_TRUE(caption(a) && caption(b));
    EXPECT_EQ(CCBReader::getTreeCount(), trees + 1) << "the second build read the tree again";
    // The shared tree is a description. Each build still makes its own label from it, so a change
    // to one node cannot show up in another build.
    EXPECT_NE(caption(a), caption(b));
    EXPECT_EQ(caption(b)->getString(), "one");
    EXPECT_FLOAT_EQ(caption(b)->getPosition().x, 10);
    EXPECT_EQ(caption(b)->getZOrder(), 3);
    // This root is not in the scene, and the frame stepped below would let the pool free it. It is
    // needed after the file has changed.
    a->retain();

    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    write(20, "two");
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    // Both reads above fell into the current frame, which already has its check of the file behind
    // it. The change is noticed from the next frame on.
    test::stepFrames(1);
    Node* c = read("card.ccbi");
    ASSERT_NE(caption(c), nullptr);
    EXPECT_EQ(caption(c)->getString(), "two") << "the changed file was built from the old tree";
    EXPECT_FLOAT_EQ(caption(c)->getPosition().x, 20);
    // The label built earlier keeps its text: new contents on disk affect later builds and do not
    // reach back into existing nodes.
    EXPECT_EQ(caption(a)->getString(), "one");
    a->release();

    Json::Value loose;
    loose["root"]["type"] = "Node";
    loose["root"]["name"] = "loose";
    const size_t beforeLoose = CCBReader::getTreeCount();
    Node* l1 = m_reader->readNodeGraphFromDocument(loose, "(loose)", m_owner, Size(480, 800));
    // The same object with the same label is changed between two builds. A tree remembered by
    // address or by label would give the name "loose" again.
    loose["root"]["name"] = "changed";
    Node* l2 = m_reader->readNodeGraphFromDocument(loose, "(loose)", m_owner, Size(480, 800));
    ASSERT_TRUE(l1 && l2);
    EXPECT_EQ(l2->getName(), "changed") << "a document the caller may change was built from an old tree";
    // Two builds from a loose document add two trees, where two builds from the kept file added
    // one.
    EXPECT_EQ(CCBReader::getTreeCount(), beforeLoose + 2);
    CCBReader::purgeDocuments();
    ::unlink(file.c_str());
    ::rmdir(pattern);
}

// A track names a node: the first of that name that the build made, a node skipped for its unknown
// type not counting, and nodes of a nested file not at all (they are that file's).
TEST_F(CcbReaderTest, ATrackDrivesTheFirstBuiltNodeOfItsName) {
    ScopedLogCapture logs;
    char pattern[] = "/tmp/ccb_names_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = std::string(pattern) + "/";
    FileUtils::getInstance()->setSearchPaths({dir});
    // Tag and name sit on a node that only the nested file has. The outer file has a track aimed
    // at "deep", which must find nothing.
    std::ofstream(dir + "inner.ccbi") << R"({"root": {"type": "Node", "children": [
        {"type": "Node", "name": "deep", "bind": "none", "tag": 7}]}})";
    // Three nodes are called "box". The first has a type no loader knows and is never built, so
    // the track has to settle on the one with tag 1.
    std::ofstream(dir + "names.ccbi") << R"({"root": {"type": "Node", "children": [
          {"type": "Nothing", "name": "box", "bind": "none"},
          {"type": "Node", "name": "box", "bind": "none", "tag": 1},
          {"type": "Node", "name": "box", "bind": "none", "tag": 2},
          {"type": "CCBFile", "file": "inner.ccbi", "name": "sub", "bind": "none"}]},
        "timelines": [{"name": "go", "duration": 1, "tracks": [
          {"node": "box", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [50, 0]}]},
          {"node": "sub", "property": "opacity", "keys": [{"t": 0, "v": 255}, {"t": 1, "v": 0}]},
          {"node": "deep", "property": "opacity", "keys": [{"t": 0, "v": 255}, {"t": 1, "v": 0}]}]}]})";
    CCBAnimationManager* manager = nullptr;
    Node* root = read("names.ccbi", &manager);
    ASSERT_TRUE(root && manager);
    m_scene->addChild(root);
    manager->runAnimationsForSequenceNamed("go");
    test::stepFrames(70);
    // The two boxes share a name, so a lookup by name could not tell them apart; the tags can.
    Node* first = root->getChildByTag(1);
    Node* second = root->getChildByTag(2);
    Node* sub = root->getChildByName("sub");
    ASSERT_TRUE(first && second && sub);
    EXPECT_FLOAT_EQ(first->getPosition().x, 50);
    EXPECT_FLOAT_EQ(second->getPosition().x, 0) << "the track drove a later node of the name";
    // The including node itself belongs to the outer file. A track may therefore drive "sub" from
    // outside although everything below it is out of reach.
    EXPECT_EQ(sub->getOpacity(), 0);
    EXPECT_TRUE(logs.contains("unknown node type \"Nothing\""));
    EXPECT_TRUE(logs.contains("no node named \"deep\"")) << "a nested file's node answered the outer track";
    CCBReader::purgeDocuments();
    ::unlink((dir + "inner.ccbi").c_str());
    ::unlink((dir + "names.ccbi").c_str());
    ::rmdir(pattern);
}

// --- timelines -----------------------------------------------------------------------------

TEST_F(CcbReaderTest, AutoplayStartsWhenTheRootEntersAndReportsItsEnd) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    ASSERT_NE(root, nullptr);
    // The recorder is not part of the tree, so it can tell about completions without affecting
    // what it watches.
    Recorder* recorder = Recorder::make();
    manager->setDelegate(recorder);
    manager->setAnimationCompletedCallback(m_owner, callfunc_selector(TestOwner::onAllDone));
    Node* box = m_owner->mBox;
    ASSERT_NE(box, nullptr);
    // The root stays off the scene for ten frames, and the pool would free it during that time.
    // The scene takes over further down.
    root->retain();

    // The first frame shows the start; off the scene the timeline waits.
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_STREQ(manager->getRunningSequenceName(), "Default Timeline");
    // These frames must not count towards the timeline. If they did, it would end ten frames
    // early, at start + 50.
    test::stepFrames(10);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_TRUE(recorder->names.empty());

    m_scene->addChild(root);
    root->release();
    // Taken right after the root entered, so this frame is time 0. One second then ends at start +
    // 60 and the key at 0.5 s falls on start + 30.
    unsigned int start = frameNow();
    // Stopping one frame short shows that the end is not reported early; the single step after it
    // must bring the report.
    test::stepFrames(59);
    EXPECT_TRUE(recorder->names.empty());
    test::stepFrames(1);
    ASSERT_EQ(recorder->names, std::vector<std::string>{"Default Timeline"});
    EXPECT_EQ(recorder->frames[0], start + 60);
    EXPECT_EQ(m_owner->allDone, 1);
    // End values are exact and held.
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getPosition(), Point(100, 50));
    EXPECT_EQ(box->getScaleX(), 2);
    EXPECT_EQ(box->getScaleY(), 3);
    EXPECT_EQ(box->getRotation(), 90);
    EXPECT_EQ(box->getColor(), Color3B(200, 100, 50));
    EXPECT_FALSE(manager->isRunningSequence());
    // The name stays after the end, so it says which timeline was started last. Whether it still
    // plays has to be asked separately.
    EXPECT_STREQ(manager->getRunningSequenceName(), "Default Timeline");
    EXPECT_STREQ(manager->getLastCompletedSequenceName(), "Default Timeline");

    // The callback keyframe at 0.5 s fired once, with the root; nothing fires afterwards.
    ASSERT_EQ(m_owner->halfFrames.size(), 1u);
    EXPECT_EQ(m_owner->halfFrames[0], start + 30);
    EXPECT_EQ(m_owner->halfRoot, root);
    // Two more seconds would show a timeline that started over or a callback that fired again.
    test::stepFrames(120);
    EXPECT_EQ(m_owner->halfFrames.size(), 1u);
    EXPECT_EQ(recorder->names.size(), 1u);
    // Takes the manager's reference to the recorder away first, so the release that follows is the
    // last one.
    manager->setDelegate(nullptr);
    recorder->release();
}

TEST_F(CcbReaderTest, KeyframedValuesAtChosenTimes) {
    Node* root = read("game_ccb/timeline.ccbi");
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    Node* box = m_owner->mBox;
    Node* flag = root->getChildByName("mFlag");
    // One row per checked frame. Opacity runs evenly over 60 frames and is rounded: frame 13 gives
    // 255 * 13 / 60 = 55.25, so 55, and frame 15 gives 63.75, so 64. A negative x means that the
    // position is worked out in the loop.
    struct Sample { int frame; int opacity; float x, y, rotation; bool flagVisible; };
    // position eases in (f^2) to 0.5 s; rotation waits for its first key at 0.5 s, then eases out.
    const Sample samples[] = {
        {0, 0, 0, 0, 0, false},
        {13, 55, -1, -1, 0, false},   // position: see below
        {15, 64, 25, 12.5f, 0, true},
        {30, 128, 100, 50, 0, true},
        {45, 191, 100, 50, 67.5f, false},
        {60, 255, 100, 50, 90, false},
    };
    int done = 0;
    for (const Sample& s : samples) {
        // Steps by the distance to the row before, so the rows have to be in rising order. The
        // first row steps nothing and sees the state right after entering.
        test::stepFrames(s.frame - done);
        done = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(box->getOpacity(), s.opacity);
        if (s.x < 0) {
            // Frame 13 lies 13/30 into the half second of the movement. The square of that is
            // about 0.188, which puts the box near (18.8, 9.4) where an even movement would have
            // it at (43.3, 21.7).
            double f = 13.0 / 30;
            EXPECT_NEAR(box->getPositionX(), 100 * f * f, 1e-3);
            EXPECT_NEAR(box->getPositionY(), 50 * f * f, 1e-3);
        } else {
            EXPECT_NEAR(box->getPositionX(), s.x, 1e-3);
            EXPECT_NEAR(box->getPositionY(), s.y, 1e-3);
        }
        // At frame 45 the turn is halfway through its own half second. Easing out gives 1 - 0.5 *
        // 0.5 = 0.75 of 90 degrees, which is 67.5.
        EXPECT_NEAR(box->getRotation(), s.rotation, 1e-3);
        EXPECT_EQ(flag->isVisible(), s.flagVisible);
    }
}

TEST_F(CcbReaderTest, AnEndedTrackLeavesItsNodeAloneAndAHiddenNodeCatchesUpWhenShown) {
    Node* root = read("game_ccb/timeline.ccbi");
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    Node* box = m_owner->mBox;
    // Position ends at 0.5 s while opacity runs to 1 s: a move made after that sticks.
    test::stepFrames(31);
    // Frame 31 is one past the last position key. A manager that kept writing the end value would
    // pull the box back to (100, 50) in the next frame.
    box->setPosition(Point(7, 8));
    test::stepFrames(2);
    EXPECT_NEAR(box->getPositionX(), 7, 1e-3);
    EXPECT_NEAR(box->getPositionY(), 8, 1e-3);
    // Hidden, its running opacity waits; shown again, the next frame has the run's value.
    box->setVisible(false);
    // Read right after hiding, at frame 33. The six frames that follow must leave it alone,
    // although the timeline's clock goes on.
    const int frozen = box->getOpacity();
    test::stepFrames(6);
    EXPECT_EQ(box->getOpacity(), frozen);
    box->setVisible(true);
    test::stepFrames(1);   // frame 40 of 60
    // 31 + 2 + 6 + 1 frames make 40, and 255 * 40 / 60 is 170. Resuming from the frozen value
    // would give about 145 instead.
    EXPECT_EQ(box->getOpacity(), 170);
}

TEST_F(CcbReaderTest, SequencesRunByNameOrIdCompleteAndChain) {
    ScopedLogCapture logs;
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    Recorder* recorder = Recorder::make();
    manager->setDelegate(recorder);

    EXPECT_EQ(manager->getSequenceId("second"), 1);
    EXPECT_EQ(manager->getSequenceId("third"), 2);
    EXPECT_EQ(manager->getSequenceId("fall_hit03 "), 4) << "names match exactly, blanks included";
    EXPECT_EQ(manager->getSequenceId("fall_hit03"), -1);
    EXPECT_EQ(manager->getSequenceId("nope"), -1);
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("second"), 0.5f);

    // Running another timeline stops the autoplay one without a completion.
    test::stepFrames(5);
    manager->runAnimationsForSequenceNamed("second");
    EXPECT_EQ(m_owner->mBox->getPosition(), Point(10, 10)) << "time 0 is shown at once";
    // The new timeline lasts 0.5 s, which is 30 frames. One frame before its end nothing is
    // reported, neither for it nor for the autoplay timeline it cut off.
    test::stepFrames(29);
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(m_owner->starts, 1) << "a key at 0 fires in the first frame";
    test::stepFrames(1);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"second"});
    // The position is the end value of "second", still in place after "third" has begun, because
    // "third" does not touch the box.
    EXPECT_EQ(m_owner->mBox->getPosition(), Point(20, 30));
    // "second" chains to "third", which animates the root (track with no node name).
    EXPECT_STREQ(manager->getRunningSequenceName(), "third");
    // "third" takes 15 frames. It chains to nothing, so the manager comes to rest after it.
    test::stepFrames(15);
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(root->getRotation(), 180);
    EXPECT_FALSE(manager->isRunningSequence());

    // By id, with no tween.
    manager->runAnimationsForSequenceIdTweenDuration(1, 0);
    // This run of "second" ends after 30 frames and hands on to "third" once more. That is why
    // "third" is the running name the failed calls below have to leave in place.
    test::stepFrames(30);
    EXPECT_EQ(recorder->names.back(), "second");
    EXPECT_EQ(m_owner->starts, 2);

    // Unknown names and ids are logged and change nothing.
    manager->runAnimationsForSequenceNamed("nope");
    manager->runAnimationsForSequenceIdTweenDuration(99, 0);
    EXPECT_STREQ(manager->getRunningSequenceName(), "third");
    EXPECT_TRUE(logs.contains("[missing] timeline nope"));
    EXPECT_TRUE(logs.contains("no timeline with id 99"));
    manager->setDelegate(nullptr);
    recorder->release();
}

TEST_F(CcbReaderTest, TimelineChainedToItselfLoopsWithCallbacksOncePerPass) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    m_scene->addChild(root);
    Recorder* recorder = Recorder::make();
    manager->setDelegate(recorder);
    manager->runAnimationsForSequenceNamed("loop");
    // Ten passes in 60 frames make six frames for each. A lost or doubled frame at the seam
    // between two passes would change the count.
    test::stepFrames(60);
    EXPECT_EQ(recorder->names.size(), 10u);
    // The tick at the seam must not fire for the ending pass and again for the starting one, so
    // ticks and completions stay equal.
    EXPECT_EQ(m_owner->ticks, 10);
    EXPECT_TRUE(manager->isRunningSequence());
    EXPECT_STREQ(manager->getRunningSequenceName(), "loop");
    manager->setDelegate(nullptr);
    recorder->release();
}

TEST_F(CcbReaderTest, AChainSetAtRunTimeTakesEffectFromTheNextRun) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    m_scene->addChild(root);
    // Both names have to exist. An unknown target is refused as well as an unknown source, and the
    // chain stays as it was.
    EXPECT_FALSE(manager->setChainedSequenceNamed("second", "nope"));
    EXPECT_FALSE(manager->setChainedSequenceNamed("nope", "second"));
    // "second" (0.5 s) chained to itself instead of "third": it keeps running.
    ASSERT_TRUE(manager->setChainedSequenceNamed("second", "second"));
    manager->runAnimationsForSequenceNamed("second");
    // 75 frames are two and a half passes of 30, so two hand-overs to itself have happened by now.
    // The old chain would have moved on to "third" at frame 30.
    test::stepFrames(75);
    EXPECT_STREQ(manager->getRunningSequenceName(), "second");
    EXPECT_TRUE(manager->isRunningSequence());
    // A change while it runs waits for the next run: this pass still loops, the next ends.
    ASSERT_TRUE(manager->setChainedSequenceNamed("second", "third"));
    // This brings the count to frame 105, past the end of the pass at frame 90. That pass began
    // before the change and so still followed the old chain.
    test::stepFrames(30);
    EXPECT_STREQ(manager->getRunningSequenceName(), "second");
    manager->runAnimationsForSequenceNamed("second");
    // A fresh run uses the new chain: it ends at frame 30, and one frame later "third" is playing.
    // It lasts 15 frames, so it is still the running one.
    test::stepFrames(31);
    EXPECT_STREQ(manager->getRunningSequenceName(), "third");
}

TEST_F(CcbReaderTest, TweenMovesToTheStartFirst) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    m_scene->addChild(root);
    Recorder* recorder = Recorder::make();
    manager->setDelegate(recorder);
    // Puts the box somewhere other than the first key of "second", which is (10, 10), so the tween
    // has a way to go.
    m_owner->mBox->setPosition(Point(110, 50));
    manager->runAnimationsForSequenceNamedTweenDuration("second", 0.5f);
    EXPECT_EQ(m_owner->mBox->getPosition(), Point(110, 50));
    // Half of the 30 tween frames. Halfway from (110, 50) to (10, 10) is (60, 30).
    test::stepFrames(15);
    EXPECT_NEAR(m_owner->mBox->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(m_owner->mBox->getPositionY(), 30, 1e-3);
    EXPECT_EQ(m_owner->starts, 0) << "callbacks move by the tween";
    test::stepFrames(15);
    EXPECT_EQ(m_owner->starts, 1);
    // The timeline itself starts when the tween is over, so it completes after 30 + 30 frames.
    // "third" would need 15 more, which is why only one name is expected.
    test::stepFrames(30);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"second"});
    manager->setDelegate(nullptr);
    recorder->release();
}

TEST_F(CcbReaderTest, CleanupStopsTimelinesAndPauseFreezesThem) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    m_scene->addChild(root);
    Recorder* recorder = Recorder::make();
    manager->setDelegate(recorder);

    test::stepFrames(15);
    root->pauseSchedulerAndActions();
    // A quarter of the way through. The pause must hold the opacity and also keep back the
    // callback at 0.5 s, which lies inside the 120 frames that follow.
    unsigned char frozen = m_owner->mBox->getOpacity();
    test::stepFrames(120);
    EXPECT_EQ(m_owner->mBox->getOpacity(), frozen);
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_TRUE(m_owner->halfFrames.empty());
    root->resumeSchedulerAndActions();
    // The 15 frames before the pause count, so 45 are enough to complete. Had the paused time been
    // counted, the timeline would have jumped to its end on resuming.
    test::stepFrames(45);
    EXPECT_EQ(recorder->names.size(), 1u);

    // A cleaned-up tree plays nothing until a timeline is run again.
    manager->runAnimationsForSequenceNamed("Default Timeline");
    test::stepFrames(10);
    // Cleaning up in the middle of a run ends it without a completion. The number of names stays
    // at 1 over the next two seconds.
    root->cleanup();
    test::stepFrames(120);
    EXPECT_EQ(recorder->names.size(), 1u);
    manager->runAnimationsForSequenceNamed("Default Timeline");
    test::stepFrames(60);
    EXPECT_EQ(recorder->names.size(), 2u);
    EXPECT_EQ(m_owner->mBox->getOpacity(), 255);

    // Stopping one node's actions frees that node only.
    manager->runAnimationsForSequenceNamed("Default Timeline");
    // Takes the box out of the run while the timeline's own clock goes on. The value set next is
    // not overwritten, and the completion still arrives after 60 frames.
    m_owner->mBox->stopAllActions();
    m_owner->mBox->setOpacity(7);
    test::stepFrames(60);
    EXPECT_EQ(m_owner->mBox->getOpacity(), 7);
    EXPECT_EQ(recorder->names.size(), 3u);
    manager->setDelegate(nullptr);
    recorder->release();
}

// --- references ------------------------------------------------------------------------------

TEST_F(CcbReaderTest, TheRootKeepsTheManagerAndTheCallerRetainsToKeepIt) {
    CCBAnimationManager* manager = nullptr;
    Node* root = read("game_ccb/timeline.ccbi", &manager);
    ASSERT_NE(manager, nullptr);
    // Keeps the tree alive over the clearing of the pool below. That clearing drops the references
    // the read left there, so the counts show who really holds what.
    root->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(manager->getReferenceCount(), 1u) << "only the root holds it";
    EXPECT_EQ(root->getUserObject(), manager);

    // The scene-file cache's rule: retain what the reader handed back, release it later.
    manager->retain();
    root->release();   // the tree goes; the manager stays with the caller
    EXPECT_EQ(manager->getReferenceCount(), 1u);
    // The manager still answers questions about its sequences after its tree has gone.
    EXPECT_EQ(manager->getSequenceId("loop"), 3);
    manager->release();

    // A Ref delegate is retained, and released when replaced.
    CCBAnimationManager* other = nullptr;
    Node* again = read("game_ccb/timeline.ccbi", &other);
    ASSERT_NE(again, nullptr);
    Recorder* a = Recorder::make();
    Recorder* b = Recorder::make();
    // The recorder was made with one reference, ours. The manager's own makes two, and replacing
    // the delegate takes it back to one.
    other->setDelegate(a);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    other->setDelegate(b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    other->setDelegate(nullptr);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
}

TEST_F(CcbReaderTest, PopupAsDelegateClosesItselfOnExitAndIsFreed) {
    // Other popups may still be waiting in a pool, so the number from before the read is what
    // counts.
    int aliveBefore = TestPopup::s_alive;
    CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<TestPopup*>(read("lb_ccb/test_popup.ccbi", &manager));
    ASSERT_NE(popup, nullptr);
    // The popup pattern: the popup is the delegate and keeps the manager retained.
    unsigned int before = popup->getReferenceCount();
    // The root already holds the manager. If the manager held the root in return, neither count
    // could reach zero and the popup would never be freed.
    manager->setDelegate(popup);
    EXPECT_EQ(popup->getReferenceCount(), before) << "the root is not retained by its own manager";
    // The manager would otherwise go together with the popup. Our reference lets its count be read
    // after the popup has closed itself.
    manager->retain();
    m_scene->addChild(popup);
    test::stepFrames(30);
    EXPECT_EQ(popup->completed, std::vector<std::string>{"Default Timeline"});
    EXPECT_EQ(popup->mPanel->getOpacity(), 255);

    manager->runAnimationsForSequenceNamed("exit");
    test::stepFrames(15);
    // It removed itself inside the delegate call; only our manager reference is left.
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    // The destructor has run, so neither the scene nor the manager nor the pool still holds the
    // popup.
    EXPECT_EQ(TestPopup::s_alive, aliveBefore);
    EXPECT_EQ(manager->getReferenceCount(), 1u);
    manager->release();
}

} // namespace

// --- stored files that shadow packaged ones ----------------------------------------------------

// A download or patch in the storage root wins over the packaged file of its name, but one that
// cannot be read, parsed or built gives way to the packaged file, logged once per name.
TEST_F(CcbReaderTest, AStoredFileThatCannotBeUsedGivesWayToThePackagedOne) {
    // Declared first, so it is destroyed last: the two folders are there for everything the test
    // does.
    const StoredOverPackaged folders;
    const std::string& stored = folders.stored;
    const std::string& packaged = folders.packaged;
    FileUtils* files = FileUtils::getInstance();
    auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    auto scene = [](const std::string& name) {
        return R"({"root": {"type": "Node", "bind": "none", "name": ")" + name + R"("}})";
    };
    // The brackets match, so the text is well formed and fails by its depth alone.
    std::string tooDeep(300, '[');
    tooDeep += std::string(300, ']');
    struct Case {
        const char* what;
        std::string storedText;   // "" : no stored file
        const char* expected;     // the root's name read
        bool fallback;
    };
    const Case cases[] = {
        {"a good stored file wins", scene("stored"), "stored", false},
        {"an empty object", "{}", "packaged", true},
        {"not JSON", "{\"root\": ", "packaged", true},
        {"nested past the parser's depth", tooDeep, "packaged", true},
        {"a root no loader builds", R"({"root": {"type": "NoSuchNodeType", "name": "stored"}})", "packaged", true},
        // Another screen's file under this name: it reads and builds, but not what the code
        // that opens the name casts its root to.
        {"a root of another class", R"({"root": {"type": "Node", "class": "cOtherScreen", "name": "stored"}})",
         "packaged", true},
        {"a root of another node type", R"({"root": {"type": "Layer", "name": "stored"}})", "packaged", true},
        {"no stored file", "", "packaged", false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a file name of its own. Kept documents and the note that a name was
        // logged already both go by name, so a shared one would carry a result into the next case.
        const std::string name = "shadow" + std::to_string(i++) + ".ccbi";
        write(packaged + name, scene("packaged"));
        if (!c.storedText.empty()) write(stored + name, c.storedText);
        ScopedLogCapture logs;
        // Reading ahead keeps what parses, as it is; the choice is made when the name is read.
        if (!c.storedText.empty()) CCBReader::keepFileAt(stored + name);
        // The second pass meets what the first one kept. It has to reach the same choice and must
        // not log again.
        for (int pass = 0; pass < 2; ++pass) {
            Node* root = read(name.c_str());
            ASSERT_NE(root, nullptr) << "pass " << pass;
            EXPECT_EQ(root->getName(), c.expected) << "pass " << pass;
        }
        int noted = 0;
        for (const std::string& line : logs.lines())
            if (line.find(name + ": the stored file cannot be used") != std::string::npos) ++noted;
        EXPECT_EQ(noted, c.fallback ? 1 : 0) << "logged once, however often the screen opens";
        // The bytes the scene-file cache keeps follow the same rule.
        const std::vector<unsigned char> bytes = CCBReader::getBytesOfFile(name.c_str());
        const std::string text(bytes.begin(), bytes.end());
        // The stored text of this case parses and has a root object. What is wrong with it shows
        // only when a loader is looked for, so its bytes and its kept document are not compared
        // here.
        if (std::string(c.what) != "a root no loader builds") {
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
            // And so does the kept document the cache asks for first.
            if (CCBReader::Document kept = CCBReader::keptDocumentOf(name)) {
                EXPECT_EQ((*kept)["root"]["name"].asString(), c.expected);
            }
        }
    }
    // For the name whose stored copy won, the packaged path can still be asked for, while the
    // ordinary lookup leads into the writable root.
    EXPECT_EQ(files->packagedPathFor("shadow0.ccbi"), packaged + "shadow0.ccbi");
    EXPECT_TRUE(files->isInWritableRoot(files->fullPathForFilename("shadow0.ccbi")));
    CCBReader::purgeDocuments();
}

// A stored file stands in for the packaged one only when it gives the code everything the
// packaged one binds: its members (to the owner or the root, of their kind), the selectors of its
// buttons and menu items, its timeline callbacks and its nested files. Looks may differ, and
// more may be there.
TEST_F(CcbReaderTest, AStoredFileThatLacksWhatThePackagedOneBindsGivesWayToIt) {
    const StoredOverPackaged folders;
    const std::string& stored = folders.stored;
    const std::string& packaged = folders.packaged;
    auto write = [](const std::string& path, const Json::Value& doc) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Json::writeString(Json::StreamWriterBuilder(), doc);
    };
    // The children by index: 0 is mTitle for the owner, 1 mIcon for the root, 2 the button mOk, 3
    // the menu with its one item and 4 the nested file. The changes below address them by these
    // numbers, so a new child belongs at the end.
    Json::Value screen;
    parseJson(R"({"root": {"type": "Layer", "class": "cScreen", "name": "screen", "bind": "none", "tag": 1,
        "children": [
          {"type": "LabelTTF", "name": "mTitle", "text": "Title", "position": [240, 700]},
          {"type": "Sprite", "name": "mIcon", "bind": "root"},
          {"type": "ControlButton", "name": "mOk", "bind": "none", "selector": "onOk", "selectorTarget": "root"},
          {"type": "Menu", "children": [{"type": "MenuItemImage", "name": "close", "bind": "none", "selector": "onClose"}]},
          {"type": "CCBFile", "name": "mBadge", "file": "badge.ccbi"}]},
        "timelines": [{"name": "Default Timeline", "duration": 0.1, "autoplay": true,
                       "callbacks": [{"t": 0.1, "target": "root", "selector": "onShown"}]}]})",
              screen);
    // Stops here if the text above does not parse. Otherwise each case would compare two empty
    // documents and fail for a confusing reason.
    ASSERT_TRUE(screen.isObject());
    // Each case changes a copy of the packaged document. The text in lacking must follow directly
    // after the fixed part of the log line, so it pins what is named first when several things are
    // absent, as with the emptied children.
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> change;
        bool usable;
        const char* lacking;   // what the refusal names first
    };
    const Case cases[] = {
        {"the same bindings, other looks and more", [](Json::Value& d) {
             // Position and text are looks, and the appended sprite is an extra. None of the
             // packaged bindings is touched, so the stored file stays usable.
             d["root"]["children"][0]["position"][0] = 100;
             d["root"]["children"][0]["text"] = "Another title";
             Json::Value extra;
             extra["type"] = "Sprite";
             extra["name"] = "mNewBadge";
             d["root"]["children"].append(extra);
         }, true, ""},
        {"the children emptied", [](Json::Value& d) { d["root"]["children"] = Json::Value(Json::arrayValue); },
         false, "file badge.ccbi"},
        {"a member bound to the root instead of the owner", [](Json::Value& d) { d["root"]["children"][0]["bind"] = "root"; },
         false, "owner member mTitle (LabelTTF)"},
        {"a member of another kind", [](Json::Value& d) { d["root"]["children"][0]["type"] = "LabelBMFont"; },
         false, "owner member mTitle (LabelTTF)"},
        {"a button without its selector", [](Json::Value& d) { d["root"]["children"][2].removeMember("selector"); },
         false, "root selector onOk (ControlButton)"},
        {"a selector for another target", [](Json::Value& d) { d["root"]["children"][2]["selectorTarget"] = "owner"; },
         false, "root selector onOk (ControlButton)"},
        {"a menu item of another name", [](Json::Value& d) { d["root"]["children"][3]["children"][0]["selector"] = "onShut"; },
         false, "owner selector onClose (MenuItemImage)"},
        {"a timeline callback dropped", [](Json::Value& d) { d["timelines"][0].removeMember("callbacks"); },
         false, "root callback onShown"},
        {"another nested file", [](Json::Value& d) { d["root"]["children"][4]["file"] = "other.ccbi"; },
         false, "file badge.ccbi"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "bound" + std::to_string(i++) + ".ccbi";
        write(packaged + name, screen);
        Json::Value changed = screen;
        // The tag tells the two files apart: 2 means the stored one was read and 1 the packaged
        // one. It plays no part in what is bound, so it does not influence the choice itself.
        changed["root"]["tag"] = 2;
        c.change(changed);
        write(stored + name, changed);
        ScopedLogCapture logs;
        const int expectedTag = c.usable ? 2 : 1;
        for (int pass = 0; pass < 2; ++pass) {
            // The document is asked for before the node tree, so the choice has to be right even
            // when nothing has been built yet.
            CCBReader::Document document = CCBReader::documentOfFile(name);
            ASSERT_NE(document, nullptr);
            EXPECT_EQ((*document)["root"]["tag"].asInt(), expectedTag) << "pass " << pass;
            Node* root = read(name.c_str());
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->getTag(), expectedTag) << "pass " << pass;
        }
        // The bytes the scene-file cache keeps, and the kept document it asks for first, the same.
        const std::vector<unsigned char> bytes = CCBReader::getBytesOfFile(name.c_str());
        Json::Value cached;
        ASSERT_TRUE(parseJson(std::string(bytes.begin(), bytes.end()), cached));
        EXPECT_EQ(cached["root"]["tag"].asInt(), expectedTag);
        // A null result is accepted, since the name need not be kept. If something is kept, it
        // must be the chosen file and not the refused one.
        if (CCBReader::Document kept = CCBReader::keptDocumentOf(name)) {
            EXPECT_EQ((*kept)["root"]["tag"].asInt(), expectedTag);
        }
        // Two lines go with each refusal, one with the reason and one with the result. Both must
        // come once in two passes, and a usable file causes neither.
        int told = 0, noted = 0;
        for (const std::string& line : logs.lines()) {
            if (line.find(name + ": the stored file lacks what the packaged one binds: " + c.lacking) != std::string::npos)
                ++told;
            if (line.find(name + ": the stored file cannot be used") != std::string::npos) ++noted;
        }
        EXPECT_EQ(told, c.usable ? 0 : 1) << "said once, however often the screen opens";
        EXPECT_EQ(noted, c.usable ? 0 : 1);
    }
    CCBReader::purgeDocuments();
}

// A stored file that binds everything may still take it from the player: a notice whose OK is
// hidden, off the window, of no size, covered, switched off or under a button laid over it stays
// up for good. It stands in only when every bound node keeps what the packaged one gives it once
// the screen's entry timelines have played (the intro and what it hands on to): shown, in the
// window, a box a finger can hit and no larger than the window, no opaque node over it, and for
// a button or menu item, a touch at its centre that the touch dispatcher hands to it. Labels are
// placed by their anchor only: their text is the code's.
TEST_F(CcbReaderTest, AStoredFileThatKeepsFromThePlayerWhatThePackagedOneOffersGivesWayToIt) {
    const StoredOverPackaged folders;
    auto write = [](const std::string& path, const Json::Value& doc) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Json::writeString(Json::StreamWriterBuilder(), doc);
    };
    // children: 0 the panel (1 mOk, 2 the menu with item 0 "later", 3 mCheck hidden by the file),
    // 1 the panel holder mRoot, 2 the text mText; the intro grows the panel from 0.8.
    Json::Value screen;
    // The panel is centred on (240, 420) and measures 440 by 640, so its lower left corner is at
    // (20, 100). A button at (220, 45) inside it is centred on (240, 145) in the window and spans
    // x from 160 to 320 and y from 115 to 175. The changes below move it relative to the panel.
    parseJson(R"({"root": {"type": "Layer", "class": "cNotice", "name": "notice", "bind": "none", "tag": 1,
        "size": [100, 100], "sizeType": "percent", "children": [
          {"type": "LayerColor", "name": "panel", "bind": "none", "position": [240, 420], "size": [440, 640],
           "anchor": [0.5, 0.5], "ignoreAnchor": false, "opacity": 255, "cascadeOpacity": true, "children": [
             {"type": "ControlButton", "name": "mOk", "bind": "none", "position": [220, 45], "anchor": [0.5, 0.5],
              "size": [160, 60], "selector": "onOk", "selectorTarget": "root"},
             {"type": "Menu", "name": "menu", "bind": "none", "children": [
                {"type": "MenuItemImage", "name": "later", "bind": "none", "position": [110, 40],
                 "anchor": [0.5, 0.5], "size": [200, 56], "selector": "onLater", "selectorTarget": "root"}]},
             {"type": "Sprite", "name": "mCheck", "bind": "root", "position": [24, 28], "anchor": [0.5, 0.5],
              "size": [32, 32], "visible": false}]},
          {"type": "Node", "name": "mRoot", "bind": "root", "position": [0, 90], "size": [480, 620]},
          {"type": "LabelTTF", "name": "mText", "bind": "root", "text": "", "position": [36, 250]}]},
        "timelines": [{"name": "Default Timeline", "duration": 0.2, "autoplay": true,
          "tracks": [{"node": "panel", "property": "scale", "keys": [{"t": 0, "v": 0.8}, {"t": 0.2, "v": 1}]}]}]})",
              screen);
    ASSERT_TRUE(screen.isObject());
    // The return type is spelled out as a reference. A plain auto would return a copy, and the
    // changes would be lost without any error.
    auto panel = [](Json::Value& d) -> Json::Value& { return d["root"]["children"][0]; };
    auto ok = [&](Json::Value& d) -> Json::Value& { return panel(d)["children"][0]; };
    auto holder = [](Json::Value& d) -> Json::Value& { return d["root"]["children"][1]; };
    // Adds a track to the intro with keys at 0 and 0.2 s, its first and last moment. The end value
    // is thus what the player is left with when the intro has no follow-up.
    auto introTrack = [](Json::Value& d, const char* node, const char* property, Json::Value from, Json::Value to) {
        Json::Value track;
        track["node"] = node;
        track["property"] = property;
        track["keys"][0]["t"] = 0;
        track["keys"][0]["v"] = from;
        track["keys"][1]["t"] = 0.2;
        track["keys"][1]["v"] = to;
        d["timelines"][0]["tracks"].append(track);
    };
    auto pair = [](double a, double b) {
        Json::Value v(Json::arrayValue);
        v.append(a);
        v.append(b);
        return v;
    };
    // A node laid over the whole screen, last among the root's children.
    auto onTop = [](Json::Value& d, const char* text) {
        Json::Value node;
        // A failed assertion returns from this lambda and not from the test. The test is marked as
        // failed, and the loop goes on with the document unchanged.
        ASSERT_TRUE(parseJson(text, node));
        d["root"]["children"].append(node);
    };
    // The intro hands on to this timeline.
    auto handOn = [](Json::Value& d, const char* text) {
        Json::Value timeline;
        ASSERT_TRUE(parseJson(text, timeline));
        // Links the intro to the new timeline by name, so the two always match.
        d["timelines"][0]["chain"] = timeline["name"];
        d["timelines"].append(timeline);
    };
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> change;
        const char* lost;   // what the refusal names; "" when the stored file stands in
    };
    // The height limit lies between two of the cases: 24 is accepted and 22 is too small. Position
    // is checked by the whole box and not by its centre: a button centred at x = -10 in the panel
    // has its centre at 10 in the window but spans -70 to 90, so it counts as outside.
    const Case cases[] = {
        {"moved and resized inside the window", [&](Json::Value& d) {
             // Relative to the panel this puts the centre at (320, 180) in the window, and the
             // smaller box stays inside. The long text further down may run over the edge, because
             // a label is judged by its anchor.
             ok(d)["position"] = pair(300, 80);
             ok(d)["size"] = pair(120, 44);
             holder(d)["size"] = pair(480, 560);
             d["root"]["children"][2]["text"] = "A long notice text that runs well past the right edge of the window";
         }, ""},
        {"what the packaged file hides, hidden too", [&](Json::Value& d) { panel(d)["children"][2]["position"] = pair(40, 28); },
         ""},
        {"an intro that fades the button in", [&](Json::Value& d) { introTrack(d, "mOk", "opacity", 0, 255); }, ""},
        {"the OK hidden", [&](Json::Value& d) { ok(d)["visible"] = false; }, "root selector onOk (ControlButton): hidden"},
        {"the panel around the OK hidden", [&](Json::Value& d) { panel(d)["visible"] = false; },
         "root selector onOk (ControlButton): hidden"},
        {"the OK transparent", [&](Json::Value& d) { ok(d)["opacity"] = 0; }, "root selector onOk (ControlButton): hidden"},
        {"the panel transparent, cascading to the OK", [&](Json::Value& d) { panel(d)["opacity"] = 0; },
         "root selector onOk (ControlButton): hidden"},
        {"the OK scaled to nothing", [&](Json::Value& d) { ok(d)["scale"] = 0; },
         "root selector onOk (ControlButton): hidden, too small to touch"},
        {"an intro that ends with the OK faded out", [&](Json::Value& d) { introTrack(d, "mOk", "opacity", 255, 0); },
         "root selector onOk (ControlButton): hidden"},
        {"an intro that shrinks the panel away", [&](Json::Value& d) { d["timelines"][0]["tracks"][0]["keys"][1]["v"] = 0; },
         "root selector onOk (ControlButton): hidden"},
        {"an intro that ends with the OK hidden", [&](Json::Value& d) { introTrack(d, "mOk", "visible", true, false); },
         "root selector onOk (ControlButton): hidden"},
        {"the OK far off the window", [&](Json::Value& d) { ok(d)["position"] = pair(-100000, -100000); },
         "root selector onOk (ControlButton): outside the window"},
        {"the OK half over the window's edge", [&](Json::Value& d) { ok(d)["position"] = pair(-10, 45); },
         "root selector onOk (ControlButton): outside the window"},
        {"an intro that ends with the panel moved off", [&](Json::Value& d) {
             // The panel starts in its place and ends far above the window. Checking the first
             // frame alone would accept this file.
             introTrack(d, "panel", "position", pair(240, 420), pair(240, 5000));
         }, "root selector onOk (ControlButton): outside the window"},
        {"the menu item of size 0", [&](Json::Value& d) { panel(d)["children"][1]["children"][0]["size"] = pair(0, 0); },
         "root selector onLater (MenuItemImage): too small to touch"},
        {"a button without a size, as large as its title", [&](Json::Value& d) {
             // With no size in the file, the button is measured by its title, so a missing size is
             // not taken for a size of zero.
             ok(d).removeMember("size");
             ok(d)["title"] = "OK";
             ok(d)["fontSize"] = 24;
         }, ""},
        {"the OK as small as the smallest packaged key", [&](Json::Value& d) { ok(d)["size"] = pair(60, 24); }, ""},
        {"the OK just under a fingertip high", [&](Json::Value& d) { ok(d)["size"] = pair(160, 22); },
         "root selector onOk (ControlButton): too small to touch"},
        {"the OK huge", [&](Json::Value& d) { ok(d)["size"] = pair(100000, 100000); },
         "root selector onOk (ControlButton): outside the window, larger than the window"},
        {"the menu item hidden", [&](Json::Value& d) { panel(d)["children"][1]["children"][0]["visible"] = false; },
         "root selector onLater (MenuItemImage): hidden"},
        {"the panel holder hidden", [&](Json::Value& d) { holder(d)["visible"] = false; },
         "root member mRoot (Node): hidden"},
        {"the panel holder of size 0", [&](Json::Value& d) { holder(d)["size"] = pair(0, 0); },
         "root member mRoot (Node): too small to touch"},
        {"the panel holder huge", [&](Json::Value& d) {
             // Starting at the corner, the holder covers the window and far more. Both complaints
             // are expected, as it reaches beyond the edges and is larger than the window.
             holder(d)["position"] = pair(0, 0);
             holder(d)["size"] = pair(4800, 6200);
         }, "root member mRoot (Node): outside the window, larger than the window"},
        {"the text moved off the window", [&](Json::Value& d) { d["root"]["children"][2]["position"] = pair(36, -400); },
         "root member mText (LabelTTF): outside the window"},
        {"the hidden tick moved off the window", [&](Json::Value& d) { panel(d)["children"][2]["position"] = pair(24, -9000); },
         "root member mCheck (Sprite): outside the window"},
        // What a touch meets on its way, through the dispatcher's order.
        {"a full-window menu item laid over everything", [&](Json::Value& d) {
             onTop(d, R"({"type": "Menu", "name": "coverMenu", "bind": "none", "z": 10000, "children": [
                 {"type": "MenuItemImage", "name": "cover", "bind": "none", "position": [240, 400],
                  "anchor": [0.5, 0.5], "size": [480, 800]}]})");
         }, "root selector onOk (ControlButton): not reached by a touch"},
        {"a full-window button laid over everything, handled before the menus", [&](Json::Value& d) {
             // A lower priority number is served first. At -200 this button takes touches ahead of
             // the menus and the other button, so both controls are lost and the refusal lists
             // them together.
             onTop(d, R"({"type": "ControlButton", "name": "cover", "bind": "none", "z": 10000, "touchPriority": -200,
                 "position": [240, 400], "anchor": [0.5, 0.5], "size": [480, 800]})");
         }, "root selector onLater (MenuItemImage): not reached by a touch, root selector onOk (ControlButton): not reached by a touch"},
        // Of equal priority the handler that registered first goes first: the OK, entered before it.
        {"a full-window button laid over everything at the OK's priority", [&](Json::Value& d) {
             onTop(d, R"({"type": "ControlButton", "name": "cover", "bind": "none", "z": 10000,
                 "position": [240, 400], "anchor": [0.5, 0.5], "size": [480, 800]})");
         }, ""},
        {"the OK switched off", [&](Json::Value& d) { ok(d)["enabled"] = false; },
         "root selector onOk (ControlButton): not reached by a touch"},
        {"the OK taking no touches", [&](Json::Value& d) { ok(d)["touchEnabled"] = false; },
         "root selector onOk (ControlButton): not reached by a touch"},
        {"the menu switched off", [&](Json::Value& d) { panel(d)["children"][1]["enabled"] = false; },
         "root selector onLater (MenuItemImage): not reached by a touch"},
        {"the menu item switched off", [&](Json::Value& d) { panel(d)["children"][1]["children"][0]["enabled"] = false; },
         "root selector onLater (MenuItemImage): not reached by a touch"},
        // What is drawn over it.
        {"a full-window black layer on top", [&](Json::Value& d) {
             onTop(d, R"({"type": "LayerColor", "name": "black", "bind": "none", "color": [0, 0, 0], "opacity": 255,
                 "size": [100, 100], "sizeType": "percent"})");
         }, "root selector onOk (ControlButton): covered"},
        {"a translucent shade on top", [&](Json::Value& d) {
             // With opacity 150 the button can still be seen through the shade, and a plain colour
             // layer takes no touches, so nothing is lost.
             onTop(d, R"({"type": "LayerColor", "name": "shade", "bind": "none", "color": [0, 0, 0], "opacity": 150,
                 "size": [100, 100], "sizeType": "percent"})");
         }, ""},
        {"a colour layer drawn under the OK, inside the panel", [&](Json::Value& d) {
             Json::Value under;
             ASSERT_TRUE(parseJson(R"({"type": "LayerColor", "name": "under", "bind": "none", "z": -1,
                 "color": [0, 0, 0], "opacity": 255, "size": [440, 640]})", under));
             // Being last in the list does not put it on top: z -1 draws it before its siblings of
             // z 0, and so beneath the button.
             panel(d)["children"].append(under);
         }, ""},
        {"the panel's children drawn under it", [&](Json::Value& d) { ok(d)["z"] = -1; },
         "root selector onOk (ControlButton): covered"},
        // The timelines the intro hands on to.
        {"an intro that hands on to a timeline hiding the OK", [&](Json::Value& d) {
             // The single key at 0 hides the button as soon as this timeline starts, and nothing
             // follows that would show it again.
             handOn(d, R"({"name": "idle", "duration": 0.1, "tracks": [
                 {"node": "mOk", "property": "visible", "keys": [{"t": 0, "v": false}]}]})");
         }, "root selector onOk (ControlButton): hidden"},
        {"an intro that hands on to a loop hiding the OK half the time", [&](Json::Value& d) {
             // The button is there for the first half of every second. One state of the loop
             // without it is enough for a refusal.
             handOn(d, R"({"name": "blink", "duration": 1, "chain": "blink", "tracks": [
                 {"node": "mOk", "property": "visible", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}, {"t": 1, "v": true}]}]})");
         }, "root selector onOk (ControlButton): hidden"},
        {"an intro that hands on to a loop pulsing the OK", [&](Json::Value& d) {
             // At its largest the button is 176 by 66, still inside the window and large enough,
             // so every state of the loop passes.
             handOn(d, R"({"name": "pulse", "duration": 1, "chain": "pulse", "tracks": [
                 {"node": "mOk", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 1.1}, {"t": 1, "v": 1}]}]})");
         }, ""},
        // A loop of more states than a check weighs (each a key's time, twice round): what the
        // player would live with in it is not known.
        {"an intro that hands on to a loop of more states than a check weighs", [&](Json::Value& d) {
             Json::Value loop;
             loop["name"] = "shimmer";
             loop["duration"] = 1.0;
             loop["chain"] = "shimmer";
             Json::Value track;
             track["node"] = "mOk";
             track["property"] = "opacity";
             // Every key holds full opacity, so no single state hides anything and the number of
             // keys alone decides. Half the limit in keys, each counted twice, reaches the limit.
             // The times stay below 0.5 s, inside the one second of the loop.
             for (size_t k = 0; k < CCBReader::kMaxReachStates / 2; ++k) {
                 // The cast picks one overload of operator[]; a plain size_t would be ambiguous
                 // among its integer versions.
                 track["keys"][static_cast<Json::ArrayIndex>(k)]["t"] = static_cast<double>(k) / CCBReader::kMaxReachStates;
                 track["keys"][static_cast<Json::ArrayIndex>(k)]["v"] = 255;
             }
             loop["tracks"].append(track);
             d["timelines"][0]["chain"] = "shimmer";
             d["timelines"].append(loop);
         }, "root member mRoot (Node): in an entry loop too long to weigh"},
        {"an intro that hands on to a timeline bringing a black layer over everything", [&](Json::Value& d) {
             onTop(d, R"({"type": "LayerColor", "name": "black", "bind": "none", "color": [0, 0, 0], "opacity": 0,
                 "size": [100, 100], "sizeType": "percent"})");
             // The layer is invisible at first and opaque after 0.5 s. It harms nothing during the
             // intro and covers everything once the follow-up has played.
             handOn(d, R"({"name": "dim", "duration": 0.5, "tracks": [
                 {"node": "black", "property": "opacity", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 255}]}]})");
         }, "root selector onOk (ControlButton): covered"},
        {"an intro that hands on to a timeline moving a full-window menu item over everything", [&](Json::Value& d) {
             onTop(d, R"({"type": "Menu", "name": "coverMenu", "bind": "none", "z": 10000, "children": [
                 {"type": "MenuItemImage", "name": "cover", "bind": "none", "position": [240, -1000],
                  "anchor": [0.5, 0.5], "size": [480, 800]}]})");
             // The item begins below the window and ends centred on (240, 400), where its 480 by
             // 800 fill the window exactly. The touch has to be tried against where things lie at
             // the end and not where the file puts them.
             handOn(d, R"({"name": "slide", "duration": 0.3, "tracks": [
                 {"node": "cover", "property": "position", "keys": [{"t": 0, "v": [240, -1000]}, {"t": 0.3, "v": [240, 400]}]}]})");
         }, "root selector onOk (ControlButton): not reached by a touch"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "reach" + std::to_string(i++) + ".ccbi";
        write(folders.packaged + name, screen);
        Json::Value changed = screen;
        changed["root"]["tag"] = 2;
        c.change(changed);
        write(folders.stored + name, changed);
        // An empty text in the case stands for a stored file that is accepted.
        const bool usable = !*c.lost;
        ScopedLogCapture logs;
        for (int pass = 0; pass < 2; ++pass) {
            Node* root = read(name.c_str());
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->getTag(), usable ? 2 : 1) << "pass " << pass;
        }
        const std::vector<unsigned char> bytes = CCBReader::getBytesOfFile(name.c_str());
        Json::Value cached;
        ASSERT_TRUE(parseJson(std::string(bytes.begin(), bytes.end()), cached));
        EXPECT_EQ(cached["root"]["tag"].asInt(), usable ? 2 : 1) << "the scene-file cache's bytes";
        int told = 0;
        for (const std::string& line : logs.lines())
            if (line.find(name + ": the stored file keeps from the player what the packaged one offers: ") != std::string::npos) {
                ++told;
                // Looks for the text anywhere in the line, as one change can cost several controls
                // and the expected one need not be named first.
                EXPECT_NE(line.find(c.lost), std::string::npos) << line;
            }
        EXPECT_EQ(told, usable ? 0 : 1) << "said once, however often the screen opens";
    }
    CCBReader::purgeDocuments();
}

// A patch's screen must write what the packaged one writes: a translation changes its captions,
// a file whose labels and buttons are blank where the packaged ones carry text leaves a menu the
// player cannot read. Captions are matched by node name, among nodes of one name by their place.
TEST_F(CcbReaderTest, AStoredFileThatLeavesBlankWhatThePackagedOneWritesGivesWayToIt) {
    const StoredOverPackaged folders;
    auto write = [](const std::string& path, const Json::Value& doc) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Json::writeString(Json::StreamWriterBuilder(), doc);
    };
    // children: 0 the title, 1 a note written by the code (empty here), 2 OK by its title,
    // 3 Later by its normal state's title, 4 and 5 two rows named alike.
    Json::Value screen;
    parseJson(R"({"root": {"type": "Layer", "class": "cMenu", "name": "menu", "bind": "none", "tag": 1, "children": [
          {"type": "LabelTTF", "name": "title", "bind": "none", "text": "Shop", "position": [240, 700]},
          {"type": "LabelTTF", "name": "mNote", "text": "", "position": [240, 600]},
          {"type": "ControlButton", "name": "ok", "bind": "none", "title": "OK", "position": [240, 100], "size": [160, 60]},
          {"type": "ControlButton", "name": "later", "bind": "none", "position": [240, 200], "size": [160, 60],
           "states": {"normal": {"title": "Later"}}},
          {"type": "LabelBMFont", "name": "row", "bind": "none", "text": "Coins", "position": [240, 400]},
          {"type": "LabelBMFont", "name": "row", "bind": "none", "text": "Rubies", "position": [240, 300]}]}})",
              screen);
    ASSERT_TRUE(screen.isObject());
    // Returns a reference into the document, so an assignment through it changes the case's own
    // copy.
    auto child = [](Json::Value& d, int i) -> Json::Value& { return d["root"]["children"][i]; };
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> change;
        const char* blank;   // what the refusal names; "" when the stored file stands in
    };
    const Case cases[] = {
        {"translated", [&](Json::Value& d) {
             // The new captions differ in text and length, and only their being there is compared.
             child(d, 0)["text"] = "상점";
             child(d, 2)["title"] = "확인";
             child(d, 3)["states"]["normal"]["title"] = "나중에";
             child(d, 4)["text"] = "코인";
             child(d, 5)["text"] = "루비";
         }, ""},
        {"the code's own text left empty", [&](Json::Value& d) { child(d, 1)["text"] = "   "; }, ""},
        {"a node renamed", [&](Json::Value& d) {
             // The empty node no longer shares a name with a packaged one, so there is no caption
             // to compare it with and the file is accepted.
             child(d, 0)["name"] = "heading";
             child(d, 0)["text"] = "";
         }, ""},
        {"the title emptied", [&](Json::Value& d) { child(d, 0)["text"] = ""; }, "title (LabelTTF)"},
        {"the title left as blanks", [&](Json::Value& d) { child(d, 0)["text"] = " \t\n \xC2\xA0\xE3\x80\x80"; },
         "title (LabelTTF)"},
        {"the title a blank and a letter", [&](Json::Value& d) { child(d, 0)["text"] = "\xE3\x80\x80" "A"; }, ""},
        {"the title's text dropped", [&](Json::Value& d) { child(d, 0).removeMember("text"); }, "title (LabelTTF)"},
        {"a button's title emptied", [&](Json::Value& d) { child(d, 2)["title"] = ""; }, "ok (ControlButton)"},
        {"a button's normal state's title emptied over its title", [&](Json::Value& d) {
             // The title of the normal state wins over the button's plain title. The empty one
             // hides the "OK" that is still written beside it, so the button counts as blank.
             child(d, 2)["states"]["normal"]["title"] = "";
         }, "ok (ControlButton)"},
        {"a button's title given by its title instead of its state", [&](Json::Value& d) {
             // The same caption reaches the button by its other way. What it shows is compared and
             // not where in the file it is written.
             child(d, 3).removeMember("states");
             child(d, 3)["title"] = "Later";
         }, ""},
        {"the second of two rows emptied", [&](Json::Value& d) { child(d, 5)["text"] = ""; }, "row (LabelBMFont)"},
        {"every caption emptied", [&](Json::Value& d) {
             // The refusal names the blank nodes in the order of the children, and the text
             // expected below has all of them in one line.
             child(d, 0)["text"] = "";
             child(d, 2)["title"] = "";
             child(d, 3)["states"]["normal"]["title"] = "";
             child(d, 4)["text"] = "";
         }, "title (LabelTTF), ok (ControlButton), later (ControlButton), row (LabelBMFont)"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "caption" + std::to_string(i++) + ".ccbi";
        write(folders.packaged + name, screen);
        Json::Value changed = screen;
        changed["root"]["tag"] = 2;
        c.change(changed);
        write(folders.stored + name, changed);
        const bool usable = !*c.blank;
        ScopedLogCapture logs;
        for (int pass = 0; pass < 2; ++pass) {
            Node* root = read(name.c_str());
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->getTag(), usable ? 2 : 1) << "pass " << pass;
        }
        int told = 0;
        for (const std::string& line : logs.lines())
            if (line.find(name + ": the stored file leaves blank what the packaged one writes: ") != std::string::npos) {
                ++told;
                EXPECT_NE(line.find(c.blank), std::string::npos) << line;
            }
        EXPECT_EQ(told, usable ? 0 : 1) << "said once, however often the screen opens";
    }
    CCBReader::purgeDocuments();
}

// A launch that found the stored files kept the last one from the lobby switches them off before
// its first screen: every name with a packaged file reads it, by every path (a read by name, the
// scene-file cache's bytes, a kept document), and a stored file of a new name still reads. The
// first time a stored file stands in for a packaged one the launch is told, once and beforehand.
TEST_F(CcbReaderTest, StoredFilesSwitchedOffForALaunchGiveWayAndTheFirstStoredUseIsToldOnce) {
    const StoredOverPackaged folders;
    auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    auto scene = [](const char* name) {
        return std::string(R"({"root": {"type": "Node", "bind": "none", "name": ")") + name + R"("}})";
    };
    write(folders.packaged + "switch.ccbi", scene("packaged"));
    write(folders.stored + "switch.ccbi", scene("stored"));
    write(folders.stored + "new.ccbi", scene("new"));
    // Static, so that the lambda given as the hook can count without capturing anything.
    static int told = 0;
    // The initialiser of a static runs once per process. Setting it to zero here lets the test be
    // repeated in the same process.
    told = 0;
    CCBReader::setFirstStoredUseHook([] { ++told; });
    // Both settings belong to the class and would carry over into later tests. A destructor puts
    // them back even when an ASSERT leaves the test early, and it runs before the folders go.
    struct Restore {
        ~Restore() {
            CCBReader::setStoredFilesAllowed(true);
            CCBReader::setFirstStoredUseHook(nullptr);
        }
    } restore;

    // Set before the first read of these names, so nothing decided earlier has to be undone.
    CCBReader::setStoredFilesAllowed(false);
    ScopedLogCapture logs;
    for (int pass = 0; pass < 2; ++pass) {
        Node* root = read("switch.ccbi");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), "packaged") << "pass " << pass;
        const std::vector<unsigned char> bytes = CCBReader::getBytesOfFile("switch.ccbi");
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("packaged"), std::string::npos);
        if (CCBReader::Document kept = CCBReader::keptDocumentOf("switch.ccbi")) {
            EXPECT_EQ((*kept)["root"]["name"].asString(), "packaged");
        }
    }
    // This name has no packaged copy. Refusing it would leave the screen without any file, so it
    // is still read, and the hook stays silent about it.
    Node* fresh = read("new.ccbi");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getName(), "new") << "nothing packaged to read instead";
    EXPECT_EQ(told, 0) << "no stored file stood in for a packaged one";
    // Passing over stored files because of the switch is no refusal of a bad file, so the usual
    // line must not appear.
    for (const std::string& line : logs.lines())
        EXPECT_EQ(line.find("the stored file cannot be used"), std::string::npos) << line;

    // The same name was read twice from the packaged copy just above. The switch has to take
    // effect at once, without being held back by what was kept for that name.
    CCBReader::setStoredFilesAllowed(true);
    for (int pass = 0; pass < 2; ++pass) {
        Node* root = read("switch.ccbi");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), "stored") << "pass " << pass;
        // Checked in both passes: the first use raises the count to 1 and the second leaves it
        // there.
        EXPECT_EQ(told, 1) << "told once, before the first stored file stood in";
    }
    // The kept documents would otherwise outlive the temporary folders they were read from.
    CCBReader::purgeDocuments();
}

// Reading ahead: the files a lookup would find are parsed off the frame thread, and the reads by
// name that follow parse nothing, still see a file changed since, and report what is broken.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A scene whose root's name marks which file was read (bound to nobody: not a member the code takes).
std::string sceneNamed(const std::string& name) {
    return R"({"root": {"type": "Node", "bind": "none", "name": ")" + name + R"("}})";
}

const char* kSheet = R"({"frames": {"dot.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})";

class ReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        CCBReader::purgeDocuments();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        FileUtils::getInstance()->setWritablePath(m_stored.path());
        FileUtils::getInstance()->setSearchPaths({m_stored.path(), m_packaged.path()});
    }
    void TearDown() override {
        ReadAhead::wait();
        g_CCBIDataManager.purge();
        test::resetEngine();
        FileUtils::destroyInstance();
    }
    // The name of the root the file builds, "<none>" when it builds nothing.
    std::string built(const char* file) {
        NodeLoaderLibrary* library = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        auto* reader = new CCBReader(library);
        Node* root = reader->readNodeGraphFromFile(file, nullptr, Size(480, 800));
        reader->release();
        return root ? root->getName() : "<none>";
    }
    void readAhead() {
        ReadAhead::start();
        ReadAhead::wait();
    }

    test::TempDir m_stored{"readahead_stored"};
    test::TempDir m_packaged{"readahead_packaged"};
};

TEST_F(ReadAheadTest, EveryFileALookupWouldFindIsParsedOnceAndBuildsParseNothing) {
    m_packaged.write("a.ccbi", sceneNamed("packaged a"));
    m_stored.write("a.ccbi", sceneNamed("patched a"));
    m_packaged.write("game_ccb/b.ccbi", sceneNamed("b"));
    m_packaged.write("game_ccb/cell.ccbi", sceneNamed("cell"));
    m_packaged.write("hd/c.ccbi", sceneNamed("hd c"));
    m_packaged.write("c.ccbi", sceneNamed("plain c"));
    m_packaged.write("game_tps/dots.plist", kSheet);
    m_packaged.write("notes.txt", "not a resource");
    FileUtils::getInstance()->setResourceDirectory("hd");

    const size_t scenes = CCBReader::getParsedCount();
    const size_t sheets = SpriteFrameCache::getParsedSheetCount();
    readAhead();
    // The patched a, b, cell and the resource folder's c: each file once, however many names
    // reach it ("hd/c.ccbi" too); the packaged a behind the patched one too (whether the patch
    // binds what it binds is asked at the first build), the plain c behind "hd/c.ccbi" not at all.
    EXPECT_EQ(CCBReader::getParsedCount() - scenes, 5u);
    EXPECT_EQ(SpriteFrameCache::getParsedSheetCount() - sheets, 1u);

    const size_t before = CCBReader::getParsedCount();
    const size_t trees = CCBReader::getTreeCount();
    EXPECT_EQ(built("a.ccbi"), "patched a") << "the stored file shadows the packaged one";
    EXPECT_EQ(built("c.ccbi"), "hd c") << "the resource folder comes first";
    EXPECT_EQ(built("game_ccb/b.ccbi"), "b");
    eng::Node* cell = g_CCBIDataManager.loadbyCache("game_ccb/cell.ccbi", nullptr, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getName(), "cell");
    EXPECT_EQ(CCBReader::getParsedCount(), before) << "every build used what was read ahead";
    EXPECT_EQ(built("a.ccbi"), "patched a");
    EXPECT_EQ(CCBReader::getParsedCount(), before) << "the packaged namesake is kept";
    EXPECT_EQ(CCBReader::getTreeCount(), trees) << "a build read a node tree that was read ahead";

    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/dots.plist"));
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("dot.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getParsedSheetCount() - sheets, 1u) << "the sheet was not parsed again";

    const size_t again = CCBReader::getParsedCount();
    readAhead();
    EXPECT_EQ(CCBReader::getParsedCount(), again) << "files kept in their current version are skipped";
}

// Timelines are planned ahead as well, except where reading them has something to report: that
// is told when the file is first built, at the same point of the session as without reading ahead.
// A stored scene file stands in only once judged beside its packaged file, which builds both:
// reading ahead leaves that to judgeSome, a part (one file's build) at a time in the quiet part of
// a frame, so that the screens that open the files later judge nothing in their frames.
TEST_F(ReadAheadTest, StoredScenesAreJudgedAPartAtATimeAheadOfTheirScreens) {
    const std::string withOk = R"({"root": {"type": "Node", "name": "ok file", "bind": "none", "children": [
        {"type": "Node", "name": "mOk", "position": [100, 100], "size": [60, 40]}]}})";
    const std::string withoutOk = R"({"root": {"type": "Node", "name": "stored b", "bind": "none"}})";
    m_packaged.write("a.ccbi", withOk);
    m_stored.write("a.ccbi", withOk);
    m_packaged.write("b.ccbi", withOk);
    m_stored.write("b.ccbi", withoutOk);
    m_stored.write("new.ccbi", sceneNamed("new"));
    readAhead();
    const size_t judged = CCBReader::getJudgedCount();
    ScopedLogCapture log;
    // No quiet time at all: one part every kBusyCallsAtMost calls. a: the packaged file's build,
    // then the verdict; b: the same. new.ccbi stands in for nothing.
    int calls = 1;
    while (ReadAhead::judgeSome(0)) ++calls;
    EXPECT_EQ(calls, 4 * ReadAhead::kBusyCallsAtMost);
    EXPECT_EQ(CCBReader::getJudgedCount(), judged + 2);
    EXPECT_TRUE(log.contains("b.ccbi: the stored file lacks what the packaged one binds"));
    // The screens find the verdicts made.
    EXPECT_EQ(built("a.ccbi"), "ok file");
    EXPECT_EQ(built("b.ccbi"), "ok file") << "the packaged file, the stored one refused";
    EXPECT_EQ(CCBReader::getJudgedCount(), judged + 2);
    EXPECT_FALSE(ReadAhead::judgeSome(0)) << "nothing is left to judge";

    // All the quiet time there is: every part in one call.
    m_stored.write("a.ccbi", withOk + " ");
    m_stored.write("b.ccbi", withOk + "  ");
    FileUtils::noteFilesChanged();
    readAhead();
    EXPECT_FALSE(ReadAhead::judgeSome(1000000000));
    EXPECT_EQ(CCBReader::getJudgedCount(), judged + 4) << "the two changed files judged again";
}

// Judged at the end of frames, from judgeInQuietFrames until stopJudging; a frame told to rest (one
// that opens a popup) judges nothing.
TEST_F(ReadAheadTest, FramesJudgeStoredScenesAtTheirEndButNotWhenResting) {
    const std::string withOk = R"({"root": {"type": "Node", "name": "ok file", "bind": "none", "children": [
        {"type": "Node", "name": "mOk", "position": [100, 100], "size": [60, 40]}]}})";
    m_packaged.write("a.ccbi", withOk);
    m_stored.write("a.ccbi", withOk);
    m_packaged.write("b.ccbi", withOk);
    m_stored.write("b.ccbi", withOk);
    readAhead();
    const size_t judged = CCBReader::getJudgedCount();
    Director* director = Director::getInstance();
    ReadAhead::judgeInQuietFrames(1000000000);
    ReadAhead::restThisFrame();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(CCBReader::getJudgedCount(), judged) << "the resting frame";
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(CCBReader::getJudgedCount(), judged + 2) << "the next one, with all the quiet time there is";

    m_stored.write("a.ccbi", withOk + " ");
    FileUtils::noteFilesChanged();
    readAhead();
    ReadAhead::judgeInQuietFrames(1000000000);
    ReadAhead::stopJudging();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(CCBReader::getJudgedCount(), judged + 2) << "stopped";
}

TEST_F(ReadAheadTest, TimelinesArePlannedAheadAndTheirWarningsComeAtTheFirstBuild) {
    const std::string timelines = R"("timelines": [{"name": "Default Timeline", "duration": 1,
        "tracks": [{"node": "", "property": "opacity", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 255}]}]}])";
    m_packaged.write("fine.ccbi", R"({"root": {"type": "Node", "name": "fine"}, )" + timelines + "}");
    m_packaged.write("odd.ccbi", R"({"root": {"type": "Node", "name": "odd"},
        "timelines": [{"name": "Default Timeline", "chain": "nowhere"}]})");
    ScopedLogCapture log;
    readAhead();
    const size_t planned = CCBReader::getPlannedCount();
    EXPECT_EQ(built("fine.ccbi"), "fine");
    EXPECT_EQ(CCBReader::getPlannedCount(), planned) << "the plan read ahead was used";
    EXPECT_FALSE(log.contains("nowhere"));
    EXPECT_EQ(built("odd.ccbi"), "odd");
    EXPECT_TRUE(log.contains("odd.ccbi: timeline \"Default Timeline\" chains to unknown \"nowhere\""));
}

TEST_F(ReadAheadTest, AFileChangedAfterReadingAheadIsReadAfreshByName) {
    m_packaged.write("a.ccbi", sceneNamed("first"));
    m_packaged.write("s.plist", kSheet);
    readAhead();

    m_packaged.write("a.ccbi", sceneNamed("second, longer"));
    m_packaged.write("s.plist", R"({"frames": {"other.png": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    // Make sure the stamps differ even on a file system with coarse times.
    for (const char* name : {"a.ccbi", "s.plist"}) {
        const std::string path = m_packaged.path() + name;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        const struct timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 5, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    }
    EXPECT_EQ(built("a.ccbi"), "second, longer");
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s.plist"));
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("other.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("dot.png"), nullptr);
}

// The tower's scene destructor purges the scene-file cache: what reading ahead parsed stays, so
// no later screen parses in its frame; what only a read by name parsed goes. A file the read by
// name kept first counts as read ahead once reading ahead has come by it.
TEST_F(ReadAheadTest, APurgeKeepsWhatWasReadAhead) {
    // Earlier cases' files read ahead stay kept as well.
    const size_t keptBefore = CCBReader::getKeptDocumentCount();
    const size_t aheadBefore = CCBReader::getReadAheadDocumentCount();
    m_packaged.write("early.ccbi", sceneNamed("early"));
    EXPECT_EQ(built("early.ccbi"), "early");   // before reading ahead: kept by the read by name
    m_packaged.write("a.ccbi", sceneNamed("a"));
    m_packaged.write("game_ccb/b.ccbi", sceneNamed("b"));
    readAhead();
    m_packaged.write("late.ccbi", sceneNamed("late"));
    EXPECT_EQ(built("late.ccbi"), "late");     // after it: only the read by name has it
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), keptBefore + 4);

    g_CCBIDataManager.purge();
    ReadAhead::wait();
    EXPECT_EQ(CCBReader::getKeptDocumentCount(), keptBefore + 3);
    EXPECT_EQ(CCBReader::getReadAheadDocumentCount(), aheadBefore + 3);
    const size_t before = CCBReader::getParsedCount();
    for (const char* file : {"a.ccbi", "game_ccb/b.ccbi", "early.ccbi"}) EXPECT_NE(built(file), "<none>") << file;
    EXPECT_EQ(CCBReader::getParsedCount(), before) << "the purge kept every file read ahead";
    EXPECT_EQ(built("late.ccbi"), "late");
    EXPECT_EQ(CCBReader::getParsedCount(), before + 1) << "what only a read by name kept went";
}

// The scene cache takes a file read ahead as it was kept, without reading its bytes again; a file
// not read ahead is read as before, and a missing one is reported once.
TEST_F(ReadAheadTest, TheSceneCacheTakesAFileReadAheadWithoutReadingItAgain) {
    m_packaged.write("game_ccb/cached.ccbi", sceneNamed("cached"));
    readAhead();
    m_packaged.write("game_ccb/unread.ccbi", sceneNamed("unread"));

    cCCBIData* ahead = g_CCBIDataManager.cacheData("game_ccb/cached.ccbi");
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(ahead->getBytes().empty()) << "the file was read again";
    EXPECT_EQ(ahead->getDocument("game_ccb/cached.ccbi"), CCBReader::keptDocumentOf("game_ccb/cached.ccbi"));
    cCCBIData* unread = g_CCBIDataManager.cacheData("game_ccb/unread.ccbi");
    ASSERT_NE(unread, nullptr);
    EXPECT_FALSE(unread->getBytes().empty());

    const size_t parsed = CCBReader::getParsedCount();
    for (const char* file : {"game_ccb/cached.ccbi", "game_ccb/unread.ccbi"}) {
        eng::Node* root = g_CCBIDataManager.loadbyCache(file, nullptr, nullptr);
        ASSERT_NE(root, nullptr) << file;
        EXPECT_EQ(root->getName(), std::string(file).substr(9, std::string(file).size() - 14));
    }
    EXPECT_EQ(CCBReader::getParsedCount(), parsed + 1) << "only the file not read ahead is parsed";

    ScopedLogCapture log;
    EXPECT_EQ(g_CCBIDataManager.cacheData("game_ccb/none.ccbi"), nullptr);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("[missing] file game_ccb/none.ccbi") != std::string::npos; }),
              1);
}

TEST_F(ReadAheadTest, BrokenFilesAreLeftToTheReadByNameWhichReportsThem) {
    m_packaged.write("bad.ccbi", "{not json");
    m_packaged.write("rootless.ccbi", R"({"nodes": []})");
    m_packaged.write("bad.plist", R"({"no": "frames"})");
    m_stored.write("patched.ccbi", "garbage");
    m_packaged.write("patched.ccbi", sceneNamed("packaged"));
    {
        ScopedLogCapture log;
        readAhead();
        EXPECT_TRUE(log.lines().empty()) << "reading ahead never logs";
    }
    ScopedLogCapture log;
    EXPECT_EQ(built("bad.ccbi"), "<none>");
    EXPECT_TRUE(log.contains("bad.ccbi: not a scene file"));
    EXPECT_EQ(built("rootless.ccbi"), "<none>");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_TRUE(log.contains("not a sprite sheet: bad.plist"));
    EXPECT_EQ(built("patched.ccbi"), "packaged") << "a stored file that is no scene file gives way";
}

} // namespace

namespace {
std::string mapWithTiles(const char* tiles) {
    return std::string(R"({"orientation": "orthogonal", "width": 3, "height": 1, "tilewidth": 8, "tileheight": 8,)"
                       R"( "tilesets": [{"name": "t", "firstgid": 1, "image": "t.png", "tilewidth": 8, "tileheight": 8,)"
                       R"( "imagewidth": 32, "imageheight": 8}],)"
                       R"( "layers": [{"type": "tilelayer", "name": "l", "data": )") +
           tiles + "}]}";
}
} // namespace

// A round's background maps are parsed ahead too: the first build parses nothing, and a map
// changed since (a patch) or broken is parsed and judged by the build itself.
TEST_F(ReadAheadTest, TileMapsAreParsedAheadAndAChangedMapIsReadAfresh) {
    m_packaged.write("bg/ahead_sky.tmx", mapWithTiles("[1, 2, 3]"));
    readAhead();
    const size_t parsed = TMXTiledMap::getParsedCount();
    TMXTiledMap* map = TMXTiledMap::create("bg/ahead_sky.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(TMXTiledMap::getParsedCount(), parsed) << "the build parsed the map again";
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers()[0]->getTiles(), (std::vector<uint32_t>{1, 2, 3}));

    m_packaged.write("bg/ahead_sky.tmx", mapWithTiles("[3, 3, 4]"));
    map = TMXTiledMap::create("bg/ahead_sky.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(TMXTiledMap::getParsedCount(), parsed + 1);
    EXPECT_EQ(map->getLayers()[0]->getTiles(), (std::vector<uint32_t>{3, 3, 4}));

    m_packaged.write("bg/ahead_sky.tmx", "{\"width\": ");
    readAhead();
    EXPECT_EQ(TMXTiledMap::create("bg/ahead_sky.tmx"), nullptr) << "a broken map builds nothing";
}

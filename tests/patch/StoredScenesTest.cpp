// The launches' record of the stored scene files: a launch that used them and did not reach the
// lobby makes the next one read the packaged files; they are tried again after a launch on the
// packaged ones reaches the lobby, and after a second failure only once the patch list changes.
// Each launch here is what the app's launch does (cStoredScenes::onLaunch, then screens read
// through the scene reader); the record is read back from the storage.
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cStoredScenes.h"
#include "Classes/data/cUpdateManager.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class StoredScenes : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        cFileUtil::SetStorePath(m_stored.path());
        eng::FileUtils::getInstance()->setWritablePath(m_stored.path());
        eng::FileUtils::getInstance()->setSearchPaths({m_stored.path(), m_packaged.path()});
        write(m_packaged.path() + "screen.ccbi", scene("packaged"));
        write(m_stored.path() + "screen.ccbi", scene("stored"));
        cStoredScenes::resetForTest();
    }
    void TearDown() override {
        eng::StorageWorker::get().flush();
        cStoredScenes::resetForTest();
        eng::CCBReader::purgeDocuments();
        eng::test::resetEngine();
    }
    static std::string scene(const char* name) {
        return std::string(R"({"root": {"type": "Node", "bind": "none", "name": ")") + name + R"("}})";
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // One launch: the record read, the screen read (which file it got), the lobby reached or not,
    // and the patch list seen when one is given; what the launch logged comes back in `said`.
    struct Launch {
        std::string screen;
        std::vector<std::string> said;
    };
    Launch launch(bool toLobby, const std::string& patchList = "") {
        Launch l;
        eng::ScopedLogCapture logs;
        cStoredScenes::onLaunch();
        eng::CCBReader::purgeDocuments();
        eng::CCBReader* reader = new eng::CCBReader(eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
        eng::Node* root = reader->readNodeGraphFromFile("screen.ccbi", nullptr);
        reader->release();
        l.screen = root ? root->getName() : "";
        if (!patchList.empty()) cStoredScenes::onPatchList(patchList.data(), patchList.size());
        if (toLobby) cStoredScenes::onLobbyReached();
        eng::StorageWorker::get().flush();
        for (const std::string& line : logs.lines())
            if (line.rfind("[scenes]", 0) == 0) l.said.push_back(line);
        return l;
    }
    std::string record() const {
        std::ifstream in(m_stored.path() + cStoredScenes::kFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    eng::test::TempDir m_stored{"zunk_stored_scenes"}, m_packaged{"zunk_packaged_scenes"};
};

TEST_F(StoredScenes, ALaunchTheStoredFilesKeepFromTheLobbyMakesTheNextReadThePackagedOnes) {
    // Stored files that take the launch to the lobby leave no record.
    Launch l = launch(true);
    EXPECT_EQ(l.screen, "stored");
    EXPECT_TRUE(l.said.empty());
    EXPECT_EQ(record(), "");

    // One that does not get there (killed on a screen that traps): recorded before the screen.
    l = launch(false);
    EXPECT_EQ(l.screen, "stored");
    EXPECT_EQ(record(), "trying 0 -\n");

    // The next launch reads the packaged files and says so, once.
    l = launch(false);
    EXPECT_EQ(l.screen, "packaged");
    ASSERT_EQ(l.said.size(), 1u);
    EXPECT_NE(l.said[0].find("the last launch used the stored scene files and did not reach the lobby"),
              std::string::npos);
    EXPECT_EQ(record(), "resting 1 -\n");
    // It failed too (no network, say): the stored files are not counted against again.
    l = launch(true);
    EXPECT_EQ(l.screen, "packaged");
    EXPECT_EQ(record(), "rested 1 -\n");

    // Tried again once a launch on the packaged files got there; a second failure...
    l = launch(false);
    EXPECT_EQ(l.screen, "stored");
    EXPECT_EQ(record(), "trying 1 -\n");
    l = launch(true);
    EXPECT_EQ(l.screen, "packaged");
    EXPECT_EQ(record(), "rested 2 -\n");
    // ...keeps them off, however many launches reach the lobby.
    for (int i = 0; i < 2; ++i) {
        l = launch(true);
        EXPECT_EQ(l.screen, "packaged");
        ASSERT_EQ(l.said.size(), 1u);
        EXPECT_NE(l.said[0].find("kept 2 launches from the lobby"), std::string::npos);
        EXPECT_EQ(record(), "rested 2 -\n");
    }
    // Until the patch list changes: the list seen is recorded, another one clears the count.
    l = launch(true, "list one");
    EXPECT_EQ(record().substr(0, 9), "rested 2 ");
    EXPECT_EQ(record().size(), 9u + 32u + 1u);
    l = launch(true, "list one");
    EXPECT_EQ(l.screen, "packaged");
    EXPECT_EQ(record().substr(0, 9), "rested 2 ");
    l = launch(true, "list two");
    EXPECT_EQ(l.screen, "packaged");
    EXPECT_EQ(record(), "");
    l = launch(true);
    EXPECT_EQ(l.screen, "stored");
    EXPECT_EQ(record(), "");
}

TEST_F(StoredScenes, ANewPatchListDuringALaunchWithStoredFilesStartsTheCountAfresh) {
    write(m_stored.path() + cStoredScenes::kFileName, "rested 1 -\n");
    Launch l = launch(false, "first list");
    EXPECT_EQ(l.screen, "stored");
    const std::string trying = record();
    ASSERT_EQ(trying.substr(0, 9), "trying 1 ");
    // The same list: the count stands; another: it starts again from nothing.
    cStoredScenes::onPatchList("first list", 10);
    eng::StorageWorker::get().flush();
    EXPECT_EQ(record(), trying);
    cStoredScenes::onPatchList("second list", 11);
    eng::StorageWorker::get().flush();
    EXPECT_EQ(record().substr(0, 9), "trying 0 ");
    EXPECT_NE(record(), "trying 0 " + trying.substr(9));
}

TEST_F(StoredScenes, ARecordOfAnyOtherShapeReadsThePackagedFilesOnce) {
    for (const char* text : {"", "trying", "trying x -", "trying 1 - extra", "sleeping 1 -", "trying -1 -",
                             "rested 1 abc", "\x01\x02\x03"}) {
        SCOPED_TRACE(text);
        write(m_stored.path() + cStoredScenes::kFileName, text);
        Launch l = launch(true);
        EXPECT_EQ(l.screen, "packaged");
        ASSERT_EQ(l.said.size(), 2u);
        EXPECT_NE(l.said[0].find("damaged"), std::string::npos);
        EXPECT_EQ(record(), "rested 1 -\n");
        l = launch(true);
        EXPECT_EQ(l.screen, "stored");
        EXPECT_EQ(record(), "") << "the stored files reached the lobby";
    }
}

TEST_F(StoredScenes, NoPatchWritesTheRecord) {
    EXPECT_TRUE(cUpdateManager::isOwnFile(cStoredScenes::kFileName));
    EXPECT_TRUE(cUpdateManager::isOwnFile("Stored_Scenes.TXT"));
}

} // namespace

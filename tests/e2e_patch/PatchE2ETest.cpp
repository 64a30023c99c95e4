// The patch step against the real local server: the connect layer fetches the English patch
// list packed from data/, the update manager fetches and stores the files over HTTP, and the
// server's fault scenarios (a wrong or upper-case digest, a broken zip, a zip with a climbing
// member, failed transfers) end where they must, with nothing written outside the storage root.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"
#include "tests/support/BoxProbe.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

const char* const kNotes = "_localizing_eng/patch/notes.txt";
const char* const kBanner = "_localizing_eng/patch/event banner.txt";
const char* const kExtra = "_localizing_eng/patch/extra.zip";

// The real connect layer, with every report also written down.
class WatchedConnectLayer : public cConnectLayer {
public:
    static WatchedConnectLayer* create() {
        auto* l = new WatchedConnectLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void onUpdateStart(int current, int total, unsigned bytes) override {
        events.push_back("start " + std::to_string(current) + "/" + std::to_string(total) + " (" +
                         std::to_string(bytes) + ")");
        cConnectLayer::onUpdateStart(current, total, bytes);
    }
    void onUpdateFinished(bool downloaded) override {
        events.push_back(std::string("finished ") + (downloaded ? "true" : "false"));
        cConnectLayer::onUpdateFinished(downloaded);
    }
    void onUpdateFailed(int code, const std::string& file) override {
        events.push_back("failed " + std::to_string(code) + " " + file);
        cConnectLayer::onUpdateFailed(code, file);
    }
    void onCancel() override { ++cancels; }
    bool ended() const {
        return !events.empty() && (events.back().rfind("finished", 0) == 0 || events.back().rfind("failed", 0) == 0);
    }
    Events events;
    int cancels = 0;
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> listTree(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        out.push_back(std::filesystem::relative(it->path(), dir).generic_string() + (it->is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

class PatchE2E : public eng::test::LocalServerSuite {
protected:

    void SetUp() override {
        ASSERT_NE(s_server, nullptr);
        ASSERT_TRUE(s_server->isRunning());
        ASSERT_TRUE(s_server->reset());
        eng::test::resetEngine();
        char pattern[] = "/tmp/zunk_e2e_patch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_outer = pattern;
        // Two levels below the scratch folder: a member climbing "../../" from the localized
        // folder would land in the scratch folder, where the test looks for it.
        m_root = m_outer + "/device/root/";
        std::filesystem::create_directories(m_root);
        cFileUtil::SetStorePath(m_root);
        eng::FileUtils::getInstance()->setWritablePath(m_root);
        eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_BINARY_DIR) + "/resources/", std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        g_Setting.SetPatchSwitch(0);
        VUMPString::ResetForTest();
        cUpdateManager::purgeSharedUpdateManager();
        m_logStart = s_server->requestLog().size();

        eng::Scene* scene = eng::Scene::create();
        m_layer = WatchedConnectLayer::create();
        scene->addChild(m_layer);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
    }
    void TearDown() override {
        cUpdateManager::purgeSharedUpdateManager();
        eng::HttpClient::destroyInstance();
        eng::test::resetEngine();
        VUMPString::ResetForTest();
        std::error_code ec;
        std::filesystem::remove_all(m_outer, ec);
    }

    // The client's configuration with its patch address on the server (below a fault
    // scenario's folder when one is named).
    void usePatchAddress(const std::string& scenario = "") {
        g_Config = cConfig();
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        std::string patch = s_server->baseUrl() + "/" + (scenario.empty() ? "" : "_patchfault/" + scenario + "/");
        g_Config.setBuiltinUrls(s_server->gameUrl(), patch, "", "");
    }
    // Fetches the list and steps frames until the step has ended (at most 20 s of waiting).
    void runPatchStep() {
        m_layer->events.clear();
        m_layer->checkUpdateFileList();
        pump();
    }
    void pump() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!m_layer->ended() && std::chrono::steady_clock::now() < deadline) {
            eng::HttpClient::getInstance()->waitForIdle(50);
            eng::test::stepFrames(1);
        }
        ASSERT_TRUE(m_layer->ended()) << "the patch step did not end";
    }
    // Paths of the requests the server saw since the test began.
    // The content paths fetched since the test began (the game server's "notification", which
    // the connect layer sends once the patches are in place, is not the patch step's).
    std::vector<std::string> requestedPaths() {
        std::vector<std::string> out;
        std::vector<Json::Value> log = s_server->requestLog();
        for (size_t i = m_logStart; i < log.size(); ++i)
            if (log[i]["path"].isString() && log[i]["path"].asString().rfind("/game", 0) != 0)
                out.push_back(log[i]["path"].asString());
        return out;
    }
    std::string local(const std::string& rel) const { return m_root + rel; }
    size_t packedSize(const std::string& rel) const {
        return static_cast<size_t>(std::filesystem::file_size(std::string(ZUNK_CONTENT_DIR) + "/1.0.8/" + rel));
    }

    WatchedConnectLayer* m_layer = nullptr;
    std::string m_outer;
    std::string m_root;
    size_t m_logStart = 0;
};


TEST_F(PatchE2E, ThreeChangedFilesAreFetchedInOrderAndTheNextCheckFetchesNothing) {
    usePatchAddress();
    runPatchStep();
    EXPECT_EQ(m_layer->events, Events({"start 1/3 (" + std::to_string(packedSize(kNotes)) + ")",
                                       "start 2/3 (" + std::to_string(packedSize(kBanner)) + ")",
                                       "start 3/3 (" + std::to_string(packedSize(kExtra)) + ")", "finished true"}));
    EXPECT_EQ(readText(local(kNotes)), readText(std::string(ZUNK_SOURCE_DIR) + "/data/patch/files/" + kNotes));
    EXPECT_EQ(readText(local("_localizing_eng/patch/extra/table.json")),
              readText(std::string(ZUNK_SOURCE_DIR) + "/data/patch/files/" + kExtra + "/extra/table.json"));
    EXPECT_EQ(listTree(m_root), std::vector<std::string>({"_localizing_eng/", "_localizing_eng/patch/",
                                                          "_localizing_eng/patch/event banner.txt",
                                                          "_localizing_eng/patch/extra/",
                                                          "_localizing_eng/patch/extra/readme.txt",
                                                          "_localizing_eng/patch/extra/table.json",
                                                          "_localizing_eng/patch/notes.txt", "sound_en/"}));
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(m_layer->getStatus(), "Downloading updates 3/3");

    // A patched file wins over the packaged lookup from now on.
    EXPECT_EQ(eng::FileUtils::getInstance()->fullPathForFilename("patch/notes.txt"), local(kNotes));

    m_logStart = s_server->requestLog().size();
    runPatchStep();
    EXPECT_EQ(m_layer->events, Events({"finished false"}));
    EXPECT_EQ(requestedPaths(), std::vector<std::string>({"/1.0.8/down_localizing_eng.json"}));
}

TEST_F(PatchE2E, AFileNameWithABlankIsRequestedEscapedAndStoredAsListed) {
    usePatchAddress();
    runPatchStep();
    std::vector<std::string> paths = requestedPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/1.0.8/_localizing_eng/patch/event%20banner.txt"), paths.end());
    EXPECT_EQ(readText(local(kBanner)), readText(std::string(ZUNK_SOURCE_DIR) + "/data/patch/files/" + kBanner));
}

TEST_F(PatchE2E, ADigestThatDoesNotMatchFailsWithCode5AndWritesNothing) {
    for (const char* scenario : {"upperhash", "badhash"}) {
        SCOPED_TRACE(scenario);
        usePatchAddress(scenario);
        runPatchStep();
        EXPECT_EQ(m_layer->events, Events({"start 1/3 (" + std::to_string(packedSize(kNotes)) + ")",
                                           std::string("failed 5 ") + kNotes}));
        EXPECT_EQ(listTree(m_root), std::vector<std::string>({"_localizing_eng/", "_localizing_eng/patch/", "sound_en/"}));
        EXPECT_EQ(eng::test::topBox(m_layer).text,
                  std::string("Could not update the game files.\nfile(") + kNotes + ")\nerrorCode(5)");
        EXPECT_FALSE(eng::test::topBox(m_layer).withCancel);
        EXPECT_TRUE(eng::test::pressBox(m_layer, true));
        EXPECT_EQ(m_layer->cancels, 1) << "its OK ends the app";
        m_layer->cancels = 0;
    }
}

TEST_F(PatchE2E, TheFourthTransferFailureIsReportedWithoutRetryAndOkFetchesTheListAgain) {
    usePatchAddress();
    ASSERT_TRUE(s_server->addFault(
        R"([{"kind": "status", "value": 500, "path": "/1.0.8/_localizing_eng/patch/notes.txt", "count": 2},
            {"kind": "status", "value": 503, "path": "/1.0.8/_localizing_eng/patch/event%20banner.txt", "count": 2}])"));
    runPatchStep();
    const std::string first = "start 1/3 (" + std::to_string(packedSize(kNotes)) + ")";
    const std::string second = "start 2/3 (" + std::to_string(packedSize(kBanner)) + ")";
    EXPECT_EQ(m_layer->events, Events({first, first, first, second, second, std::string("failed 1 ") + kBanner}));
    EXPECT_EQ(cUpdateManager::sharedUpdateManager()->getRetryCount(), 3);
    EXPECT_TRUE(eng::test::topBox(m_layer).withCancel);
    EXPECT_EQ(eng::test::topBox(m_layer).text, "Could not download the update files. Try again?");
    EXPECT_FALSE(std::filesystem::exists(local(kBanner)));

    // OK: the whole step again; the stored file now matches and is skipped.
    m_layer->events.clear();
    EXPECT_TRUE(eng::test::pressBox(m_layer, true));
    pump();
    EXPECT_EQ(m_layer->events, Events({"start 1/2 (" + std::to_string(packedSize(kBanner)) + ")", "start 2/2 (" + std::to_string(packedSize(kExtra)) + ")",
                                       "finished true"}));
    EXPECT_TRUE(std::filesystem::exists(local(kBanner)));
}

// A zip the client refuses (a climbing member, one that unpacks a thousand times its size, a
// broken archive) is left out with the reason logged: nothing of it is written, its files stay as
// they were and the step ends as done, no box, so the connect sequence goes on. A second check in
// the run does not fetch it again.
TEST_F(PatchE2E, AZipTheClientRefusesIsLeftOutWithTheReasonAndTheStepGoesOn) {
    const struct {
        const char* scenario;
        const char* file;
        const char* reason;   // the unpacking's own line
    } cases[] = {
        {"climbzip", "_localizing_eng/climb.zip", "FileUtils: unzip: refused member path: ../../escaped.txt"},
        {"bombzip", "_localizing_eng/bomb.zip", "FileUtils: unzip: member lb_ccb/bomb.ccbi unpacks too far"},
        {"brokenzip", "_localizing_eng/broken.zip", "FileUtils: unzip: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        cUpdateManager::purgeSharedUpdateManager();
        usePatchAddress(c.scenario);
        m_logStart = s_server->requestLog().size();
        eng::ScopedLogCapture logs;
        runPatchStep();
        EXPECT_EQ(m_layer->events.back(), "finished true");
        const std::vector<std::string> paths = requestedPaths();
        EXPECT_NE(std::find(paths.begin(), paths.end(), std::string("/_patchfault/") + c.scenario + "/1.0.8/" + c.file),
                  paths.end());
        // Not the climbing member, nor (the archive being refused whole) the harmless one.
        EXPECT_EQ(listTree(m_outer), std::vector<std::string>({"device/", "device/root/", "device/root/_localizing_eng/",
                                                               "device/root/_localizing_eng/patch/",
                                                               "device/root/sound_en/"}));
        EXPECT_FALSE(eng::test::topBox(m_layer).shown);
        EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
        EXPECT_TRUE(logs.contains(c.reason));
        EXPECT_TRUE(logs.contains(std::string("archive left out (it does not unpack safely, code 6): ") + c.file +
                                  "; its files stay as they were"));

        m_logStart = s_server->requestLog().size();
        logs.clear();
        runPatchStep();
        EXPECT_EQ(m_layer->events, Events({"finished false"})) << "left out for the rest of the run";
        EXPECT_EQ(requestedPaths(), std::vector<std::string>({std::string("/_patchfault/") + c.scenario +
                                                              "/1.0.8/down_localizing_eng.json"}));
        EXPECT_FALSE(logs.contains("archive left out")) << "said once";
    }
}

TEST_F(PatchE2E, AListThatCannotBeFetchedOffersTheRetry) {
    usePatchAddress();
    ASSERT_TRUE(s_server->addFault(R"({"kind": "status", "value": 404, "path": "/1.0.8/down_localizing_eng.json"})"));
    m_layer->checkUpdateFileList();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!eng::test::topBox(m_layer).shown && std::chrono::steady_clock::now() < deadline) {
        eng::HttpClient::getInstance()->waitForIdle(50);
        eng::test::stepFrames(1);
    }
    EXPECT_TRUE(eng::test::topBox(m_layer).shown);
    EXPECT_TRUE(eng::test::topBox(m_layer).withCancel);
    EXPECT_TRUE(m_layer->events.empty());
    EXPECT_TRUE(eng::test::pressBox(m_layer, false));
    EXPECT_EQ(m_layer->cancels, 1);
}

} // namespace

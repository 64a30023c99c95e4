// The connect scene's frames around the patch step and the login, as the JVM host finds them:
// the game-data archive's reply frame (the archive opened), the frame after it (its text table
// read), the patch step's frame (statuses, the waiting overlay built from its layout read ahead,
// the patch-list request), a relaunch's check of a patch list against the stored files (an English
// list of three files, or the Korean list the build packed, whose zip of every translated scene file
// is stored): the frame that takes the list, which applies what the network thread worked out, and
// that work itself (the list parsed, each stored file hashed), and the frame that takes the
// platform's friends list (the stored pictures deleted, "login" built, enciphered and sent).
// Requests are held in the process.
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/MD5.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"

#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"
#include "tests/support/HeldRequests.h"

#include <benchmark/benchmark.h>
#include <json/json.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const float kFrame = 1.0f / 60;
const uint32_t kWord = 0x5a3c9617u;

// The English game-data archive as the pack serves it: every shared table and the English
// texts, deflated and scrambled.
const std::vector<unsigned char>& servedArchive() {
    static std::vector<unsigned char> bytes = [] {
        std::map<std::string, std::string> members;
        for (const char* folder : {"common", "en"}) {
            const std::string dir = std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + folder;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                members["gamedata/" + entry.path().filename().string()] = eng::test::readSource(
                    std::string("data/gamedata/") + folder + "/" + entry.path().filename().string());
        }
        std::vector<unsigned char> zip = eng::test::zipOf(members);
        cGameDataFile::xorData(zip.data(), zip.size(), 0, kWord);
        return zip;
    }();
    return bytes;
}

// A connect layer on a running scene, the store under a scratch folder, the title's texts
// packaged, the archive not yet open: where the sequence stands when the archive arrives.
struct Connect {
    std::string root;
    cConnectLayer* layer = nullptr;
    eng::test::HeldRequests held;

    Connect() {
        char pattern[] = "/tmp/zunk_bench_connect_root_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root = made ? std::string(made) + "/" : "/tmp/";
        eng::Director* director = benchsupport::resetEngine();
        benchsupport::useStore(root);
        g_Config.setResourceDownloadCompleted(false);
        std::vector<unsigned char> key(512);
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        cGameDataFile::sharedGameDataFile()->setScrambleWord(kWord);
        servedArchive();
        held.install();
        eng::Scene* scene = eng::Scene::create();
        layer = cConnectLayer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->mainLoop(kFrame);
        eng::StorageWorker::reads().flush();
    }
    ~Connect() {
        held.uninstall();
        eng::Director::getInstance()->reset();
        std::filesystem::remove_all(root);
    }
    // The requests held so far go (untimed), so a long run holds no more than a few.
    void dropRequests() {
        held.uninstall();
        held.install();
    }
};

Connect& connect() {
    static Connect c;
    return c;
}

void BM_ConnectArchiveFrame(benchmark::State& state) {
    connect();
    const std::vector<unsigned char>& zip = servedArchive();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cGameDataFile::sharedGameDataFile()->openZipFromMemory(zip.data(), zip.size()));
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}
BENCHMARK(BM_ConnectArchiveFrame)->Unit(benchmark::kMicrosecond);

void BM_ConnectTextsFrame(benchmark::State& state) {
    connect();
    const std::vector<unsigned char>& zip = servedArchive();
    for (auto _ : state) {
        state.PauseTiming();
        VUMPString::ResetForTest();
        cGameDataFile::sharedGameDataFile()->openZipFromMemory(zip.data(), zip.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(VUMPString::Get(156));
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}
BENCHMARK(BM_ConnectTextsFrame)->Unit(benchmark::kMicrosecond);

void BM_ConnectPatchStepFrame(benchmark::State& state) {
    Connect& c = connect();
    const std::vector<unsigned char>& zip = servedArchive();
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(zip.data(), zip.size());
    VUMPString::Get(156);
    for (auto _ : state) {
        c.layer->startCheckUpdate();
        eng::Director::getInstance()->mainLoop(kFrame);
        state.PauseTiming();
        c.layer->removeChildByTag(cConnectLayer::kWaitingOverlayTag);
        eng::Director::getInstance()->mainLoop(kFrame);
        c.dropRequests();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConnectPatchStepFrame)->Unit(benchmark::kMicrosecond);

// A stored file's MD5 as the list gives it.
std::string md5Of(const std::string& bytes) {
    char digest[33];
    Wirz::MD5Hash(digest, bytes.data(), static_cast<int>(bytes.size()));
    return digest;
}

// A patch list whose files are all stored as listed (nothing to fetch): with `scenes`, the Korean
// list the build packed, its scene files unpacked from its zip into the localized folder as the
// client stores them; else three plain English files.
std::string storedPatchList(const std::string& root, bool scenes) {
    const auto store = [&root](const std::string& rel, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(root + rel).parent_path());
        std::ofstream(root + rel, std::ios::binary) << bytes;
        return md5Of(bytes);
    };
    if (!scenes) {
        std::string files;
        for (const char* name : {"notes.txt", "event banner.txt", "table.json"}) {
            const std::string rel = std::string("_localizing_eng/patch/") + name;
            const std::string hash = store(rel, std::string(600, 'x') + name);
            files += std::string(files.empty() ? "" : ",") + R"({"file": ")" + rel + R"(", "hash": ")" + hash +
                     R"(", "size": 600})";
        }
        return R"({"dir_root": "_localizing_eng", "dir_subcnt": 1, "dir_sub000": "patch", "file": [)" + files + "]}";
    }
    const std::string content = std::string(ZUNK_BINARY_DIR) + "/content/1.0.8/";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string zip = read(content + "_localizing_kor/scenes.zip");
    if (zip.empty() || !eng::FileUtils::getInstance()->unzipToDirectory(
                           reinterpret_cast<const unsigned char*>(zip.data()), zip.size(), root + "_localizing_kor/"))
        std::fprintf(stderr, "connect_frames: the build's Korean scene zip is missing or unreadable\n");
    return read(content + "down_localizing_kor.json");
}

// The frame that takes the list: the check worked out on the network thread as the reply came in
// (cUpdateManager::listReader), applied.
void BM_ConnectPatchListCheck(benchmark::State& state) {
    Connect& c = connect();
    const std::string list = storedPatchList(c.root, state.range(0) != 0);
    cUpdateManager* updates = cUpdateManager::sharedUpdateManager();
    const std::vector<char> body(list.begin(), list.end());
    const std::shared_ptr<eng::HttpReading> reading = cUpdateManager::listReader()(body);
    const auto& ahead = static_cast<const cUpdateManager::sPlanReading&>(*reading).plan;
    for (auto _ : state) benchmark::DoNotOptimize(updates->checkUpdate(list.data(), list.size(), nullptr, &ahead));
}
BENCHMARK(BM_ConnectPatchListCheck)->ArgName("scenes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The network thread's part: the list parsed and every stored file it names hashed.
void BM_ConnectPatchListPlan(benchmark::State& state) {
    Connect& c = connect();
    const std::string list = storedPatchList(c.root, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(cUpdateManager::planCheck(list.data(), list.size(), false, c.root).queue.size());
}
BENCHMARK(BM_ConnectPatchListPlan)->ArgName("scenes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ConnectFriendsFrame(benchmark::State& state) {
    Connect& c = connect();
    g_Kakao.onLocalUser(0, 200, 0,
                        R"({"user_id": "u-local", "nickname": "Player", "mid": "m-1",
                            "profile_image_url": "http://127.0.0.1/profile/u-local.png"})");
    const std::string friends = R"({"app_friends_info": [
        {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1/profile/u-mimi.jpg"},
        {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": "http://127.0.0.1/profile/u-bo.png"}],
        "friends_info": [
        {"user_id": "u-kai", "nickname": "Kai", "profile_image_url": "http://127.0.0.1/profile/u-kai.jpg"}]})";
    for (auto _ : state) {
        g_Kakao.onFriends(0, 200, 0, friends);
        eng::Director::getInstance()->mainLoop(kFrame);
        state.PauseTiming();
        c.dropRequests();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConnectFriendsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// Files in storage that stand in for packaged ones, as the library uses them: a scene file a
// screen is built from, or the text table the screens take their texts from. The first byte
// picks the file and its use (kFiles, in the order of the seeds) and how the rest of the input
// arrives there: written as it is (a file a damaged write or an older patch left), or fetched
// by the patch step, from a list that names the file with the bytes' digest, answered with
// the bytes, checked and stored as the connect screen's update does. Then the file is used the
// way the app uses it: the scene run by the director or the popup shown over the running
// layer for a few frames, or the texts of a launch read and filled. Nothing may crash or throw,
// whatever the file holds. The storage root is in memory where the machine allows (the patch
// step still flushes and renames), and fuzz/patched_files.options turns off libFuzzer's entropic
// schedule, whose bookkeeping over the tens of thousands of features a lobby scene covers took
// most of each input's time, and its leak check after an input (each input replaces the parsed
// files the lookup keeps, and a check reran the input and scanned the whole heap); a leak still
// fails the run, reported when it ends. So the target runs its thousand inputs in the test's slot.
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietConnectLayer.h"
#include "tests/support/LoginDetail.h"

#include "Classes/core/MD5.h"
#include "Classes/core/VUMPString.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"
#include "Classes/lobby/cConnectScene.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cPurchaseInductionLayer.h"
#include "Classes/popup/cTitleNoticeText.h"
#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const float kFrame = 1.0f / 60;

// A returning player's login, as the connect screen leaves it before the lobby's entry.
void logIn() {
    g_Account.clear();
    g_Account.onLogin(eng::test::loginDetail(false));
    cMainmenuLayer::s_OnceFlag = true;
}

// A plain scene with a layer for a popup to go on.
eng::Layer* runLayer(eng::Director* director) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    return layer;
}

void showPopup(eng::Layer* layer, eng::Node* popup) {
    if (popup && !popup->getParent()) layer->addChild(popup);
}

// The launch's texts: the connect screen's, the purchase and error boxes' (formats among them).
void readTexts() {
    VUMPString::ResetForTest();
    for (int n = 0; n < 400; ++n) (void)VUMPString::Get(n);
    (void)VUMPString::Format(207, 30, 1200);
    (void)VUMPString::Format(46, -1005);
    (void)VUMPString::Format(56, 7);
}

struct File {
    std::string (*name)();
    void (*use)(eng::Director* director);
};

// The order is the seeds' first byte: append, never reorder.
const File kFiles[] = {
    {[] { return std::string(cMainmenuLayer::kLayout); },
     [](eng::Director* director) {
         logIn();
         director->runWithScene(cMainmenuScene::create(0));
     }},
    {[] { return g_Config.getLocalizeTitle() + cConnectScene::kLayout; },
     [](eng::Director* director) { director->runWithScene(cConnectScene::create()); }},
    {[] { return g_Config.getLocalizeTitle() + "title_ccb/title_notice.ccbi"; },
     [](eng::Director* director) {
         eng::Layer* layer = runLayer(director);
         showPopup(layer, cTitleNoticeText::show(layer, "The servers are being looked after.\nBack soon."));
     }},
    {[] { return std::string(cPurchaseInductionLayer::kVariant.layout); },
     [](eng::Director* director) {
         eng::Layer* layer = runLayer(director);
         showPopup(layer, cPurchaseInductionLayer::show(layer));
     }},
    {[] { return std::string(cPayUserPurchaseInductionLayer::kVariant.layout); },
     [](eng::Director* director) {
         eng::Layer* layer = runLayer(director);
         showPopup(layer, cPayUserPurchaseInductionLayer::show(layer));
     }},
    {[] { return g_Config.getLocalizeString() + "string.csv"; }, [](eng::Director*) { readTexts(); }},
};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

// The patch step over a list naming the file with the bytes' digest; each request it makes is
// answered with the bytes.
void patch(const std::string& name, const std::string& bytes) {
    char digest[33];
    Wirz::MD5Hash(digest, bytes.data(), static_cast<int>(bytes.size()));
    Json::Value entry(Json::objectValue);
    entry["file"] = name;
    entry["hash"] = digest;
    entry["size"] = static_cast<Json::UInt>(bytes.size());
    // The folders the file goes in, as a list names them: a top folder and one below it.
    Json::Value list(Json::objectValue);
    const std::string folder = std::filesystem::path(name).parent_path().string();
    const size_t slash = folder.find('/');
    list["dir_root"] = folder.substr(0, slash);
    if (slash != std::string::npos) {
        list["dir_subcnt"] = 1;
        list["dir_sub000"] = folder.substr(slash + 1);
    }
    list["file"].append(entry);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string text = Json::writeString(writer, list);

    std::vector<eng::HttpRequest*> requests;
    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setRequestObserver(
        [&requests](const eng::HttpRequest& r) { requests.push_back(const_cast<eng::HttpRequest*>(&r)); });
    fuzzsupport::QuietConnectLayer* layer = fuzzsupport::QuietConnectLayer::create();
    cUpdateManager* manager = cUpdateManager::sharedUpdateManager();
    if (manager->checkUpdate(text.data(), text.size(), layer)) {
        for (size_t answered = 0; answered < requests.size() && answered < 4; ++answered) {
            auto* response = new eng::HttpResponse(requests[answered]);
            response->setSucceed(true);
            response->setResponseCode(200);
            response->setResponseData(std::vector<char>(bytes.begin(), bytes.end()));
            manager->onDownloadCompleted(nullptr, response);
            response->release();
            if (manager->isStoring()) manager->completeStore();
        }
    }
    cUpdateManager::purgeSharedUpdateManager();
    http->setRequestObserver(nullptr);
    layer->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = fuzzsupport::setUpScratchRoot("patched_files", fuzzsupport::Scratch::Memory);
    static bool ready = [] {
        eng::GLView::getInstance()->setFrameSize(480, 800);
        eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
        // The packaged folders: the resources, and the build's copies of the text tables.
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "http://127.0.0.1:9/cdn/", "", "");
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const File& file = kFiles[data[0] % kFileCount];
    const std::string name = file.name();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    eng::HttpClient::getInstance()->setWorkerPaused(true);
    if ((data[0] / kFileCount) % 2 == 0) {
        const std::string path = root + name;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    } else {
        patch(name, bytes);
    }

    eng::Director* director = eng::Director::getInstance();
    file.use(director);
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
    director->reset();
    eng::HttpClient::destroyInstance();
    fuzzsupport::endInput();
    // Each input starts from an empty storage root.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return 0;
}

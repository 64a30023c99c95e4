// The patch list as the content server could send it, and the files it names: the input is a
// list text, optionally followed by "\n--body--\n" and the bytes every requested file gets.
// The list is checked against an empty storage root, then each request the update manager
// makes is answered with the body until it finishes or fails. Nothing may crash or throw, and
// nothing may appear outside the storage root: neither folders from the list nor files from a
// downloaded zip. Everything happens inside one temporary folder; no transfer leaves the
// process (the HTTP worker is held and the test answers each request itself).
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietConnectLayer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/core/cFileUtil.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

const char kSeparator[] = "\n--body--\n";

std::string g_outer;
std::string g_root;

void setUp() {
    g_outer = fuzzsupport::makeScratchFolder("patch");
    g_outer.pop_back();
    g_root = g_outer + "/store/root/";
    cFileUtil::SetStorePath(g_root);
    eng::FileUtils::getInstance()->setWritablePath(g_root);
    eng::setLogToStderr(false);
    g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "http://127.0.0.1:9/cdn/", "", "");
}

// Everything under the scratch folder must be the storage root or below it.
void checkNothingOutside() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(g_outer, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string p = it->path().string() + (it->is_directory() ? "/" : "");
        bool above = (g_root.compare(0, p.size(), p) == 0);   // a parent of the root
        bool below = p.compare(0, g_root.size(), g_root) == 0;
        if (!above && !below) {
            fprintf(stderr, "written outside the storage root: %s\n", p.c_str());
            abort();
        }
        if (it->is_symlink()) abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (setUp(), true);
    (void)ready;
    std::error_code ec;
    std::filesystem::remove_all(g_outer + "/store", ec);
    std::filesystem::create_directories(g_root, ec);

    std::string input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find(kSeparator);
    bool haveBody = cut != std::string::npos;
    std::string list = haveBody ? input.substr(0, cut) : input;
    std::vector<char> body;
    if (haveBody) body.assign(input.begin() + static_cast<long>(cut + sizeof kSeparator - 1), input.end());

    std::vector<eng::HttpRequest*> requests;
    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setWorkerPaused(true);
    http->setRequestObserver([&requests](const eng::HttpRequest& r) { requests.push_back(const_cast<eng::HttpRequest*>(&r)); });
    g_Setting.SetPatchSwitch(!list.empty() && list[0] == ' ' ? cSetting::kPatchOff : 0);

    fuzzsupport::QuietConnectLayer* layer = fuzzsupport::QuietConnectLayer::create();
    cUpdateManager* manager = cUpdateManager::sharedUpdateManager();
    manager->checkUpdate(list.data(), list.size(), layer);
    size_t answered = 0;
    for (int round = 0; round < 32 && !layer->done && answered < requests.size(); ++round) {
        auto* response = new eng::HttpResponse(requests[answered++]);
        response->setSucceed(haveBody);
        response->setResponseData(body);
        manager->onDownloadCompleted(nullptr, response);
        response->release();
    }
    checkNothingOutside();

    cUpdateManager::purgeSharedUpdateManager();
    http->setRequestObserver(nullptr);
    eng::HttpClient::destroyInstance();
    layer->release();
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}

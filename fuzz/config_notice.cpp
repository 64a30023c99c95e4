// The two small files the connect step downloads first, as the content server could send them:
// the input is config.bin's text, optionally followed by "\n--notice--\n" and the notice file's
// text. Each is scrambled as served and handed to the connect layer's own reply handlers, so
// the mutations of the plain text reach the parsers and every rule that reads them. Nothing
// may crash or throw; no transfer leaves the process (the HTTP worker is held).
#include "fuzz/FuzzSupport.h"

#include "Classes/data/cConfig.h"
#include "Classes/lobby/cConnectLayer.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

#include <cstddef>
#include <cstdint>

namespace {

const uint32_t kWord = 0x5a3c9617u;

eng::HttpResponse* served(const std::string& plain) {
    std::string bytes = plain;
    cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, kWord);
    auto* request = new eng::HttpRequest();
    auto* response = new eng::HttpResponse(request);
    request->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(bytes.begin(), bytes.end()));
    return response;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzsupport::setUpScratchRoot("config");
        cGameDataFile::sharedGameDataFile()->setScrambleWord(kWord);
        eng::HttpClient::getInstance()->setWorkerPaused(true);
        return true;
    }();
    (void)ready;
    const auto parts = fuzzsupport::cut(data, size, "\n--notice--\n");
    g_Config = cConfig();
    g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "http://127.0.0.1:9/cdn/", "", "");
    cConnectLayer* layer = cConnectLayer::create();
    layer->retain();
    eng::HttpResponse* config = served(parts.first);
    layer->onRequesetConfigCompleted(nullptr, config);
    config->release();
    eng::HttpResponse* notice = served(parts.second);
    layer->onCdnNotiDownloadCompleted(nullptr, notice);
    notice->release();
    layer->release();
    eng::HttpClient::destroyInstance();
    eng::HttpClient::getInstance()->setWorkerPaused(true);
    fuzzsupport::endInput();
    return 0;
}

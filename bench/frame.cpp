// Event frames a player can feel: the frame that takes the "login" reply (decipher, parse, the
// account filled in, the settings written at the frame's end) and the build of a message popup
// from its scene file. Each iteration is one whole engine frame (Director::mainLoop).
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A scratch storage root and the packaged resources, a string table, the settings past launch,
// and a running scene: what the game has set up by the time either event comes.
struct World {
    std::string root;
    eng::Scene* scene = nullptr;
    eng::Layer* main = nullptr;

    World() {
        char pattern[] = "/tmp/zunk_bench_frame_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root = made ? std::string(made) + "/" : "/tmp/";
        std::system(("mkdir -p '" + root + "store/' '" + root + "string_en/'").c_str());
        std::string table;
        for (int i = 0; i < 700; ++i) table += "\"text " + std::to_string(i) + "\"\r\n";
        std::ofstream(root + "string_en/string.csv", std::ios::binary) << table;

        eng::setLogToStderr(false);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setSearchPaths({root, std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        benchsupport::useStore(root + "store/");

        eng::Director* director = eng::Director::getInstance();
        director->reset();
        eng::GLView::getInstance()->setFrameSize(480, 800);
        eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
        scene = eng::Scene::create();
        main = eng::Layer::create();
        scene->addChild(main);
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
    }
    ~World() {
        eng::Director::getInstance()->reset();
        cFileUtil::SetStorePath("");
        std::system(("rm -rf '" + root + "'").c_str());
    }
};

World& world() {
    static World w;
    return w;
}

// The reply the server sends a new player at login, enciphered as it travels.
std::string loginReplyBody() {
    Json::Value reply(Json::objectValue);
    reply["result"] = 0;
    reply["detail"] = benchsupport::loginDetail(true);
    const std::string plain = Json::FastWriter().write(reply);
    int length = 0;
    bool allocated = false;
    char* cipher = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), 123, &length,
                                                     &allocated);
    std::string body(cipher, static_cast<size_t>(length));
    if (allocated) delete[] cipher;
    return body;
}

} // namespace

// The frame in which the login reply arrives: decoded, handed to the account, settings saved.
static void BM_LoginReplyFrame(benchmark::State& state) {
    World& w = world();
    (void)w;
    const std::string body = loginReplyBody();
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setTag("login");
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        eng::HttpResponse* response = new eng::HttpResponse(request);
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        director->getScheduler()->performFunctionInMainThread([response] {
            cResponse reply(response);
            if (reply.getSuccess() == 0) g_Account.onLogin(reply.getValue());
            response->release();
        });
        director->mainLoop(1.0f / 60);
    }
    request->release();
}
BENCHMARK(BM_LoginReplyFrame)->Unit(benchmark::kMicrosecond);

// A message popup built and shown in a frame, then taken away (the next build starts afresh).
static void BM_PopupBuildFrame(benchmark::State& state) {
    World& w = world();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        cPopupOk* box = cPopupOk::show(w.main, "The server is busy");
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        if (box) box->removeFromParentAndCleanup(true);
        director->mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PopupBuildFrame)->Unit(benchmark::kMicrosecond);

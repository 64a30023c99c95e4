// Cost of a long list of unconfirmed store purchases: the frame that starts the lobby entry's
// resend of ten thousand records, a frame of the resend under way (the answers to the last batch
// taken, the list crossed off, the next batch sent), and, off the frames, the launch's read and
// tidy of the list on the storage worker, with a damaged list of some megabytes among the
// storage left after the records are answered. The requests are held in the process and
// answered as the game server answers them; the storage root is a scratch folder.
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cShopPending.h"

#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"


#include "bench/BenchSupport.h"
#include "tests/support/HeldRequests.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string orderRecord(int i) {
    return R"({"orderId":"bench-)" + std::to_string(i) + R"(","productId":"ruby_50","purchaseState":0})";
}

// The list file of n whole records as the library writes them.
std::string listOf(int n) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += ',';
        text += R"({"command":"linebalance","info":)" + Json::valueToQuotedString(orderRecord(i).c_str()) +
                R"(,"signature":"sig-)" + std::to_string(i) + R"(","sku":"ruby_50"})";
    }
    return text + "]";
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

long long sizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// The engine, a scratch storage root, a main layer on the running scene and the HTTP client's
// requests held in the process (its worker paused); made once per process.
struct Shop {
    std::string root;
    eng::Layer* main = nullptr;
    std::vector<eng::HttpRequest*> sent;
    size_t answered = 0;
    unsigned cash = 0;

    Shop() {
        char pattern[] = "/tmp/zunk_bench_pending_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root = made ? std::string(made) + "/" : "/tmp/";
        std::system(("mkdir -p '" + root + "store/'").c_str());
        benchsupport::resetEngine();
        benchsupport::useStore(root + "store/");
        cRequest::setSessionId("bench-session");
        eng::Scene* scene = eng::Scene::create();
        main = eng::Layer::create();
        scene->addChild(main);
        eng::Director::getInstance()->runWithScene(scene);
        setCurrentMainLayer(main);
        holdRequests();
    }
    // The HTTP client made anew with its worker paused, its requests seen here: what it had
    // queued goes, so a send costs what it costs behind a worker that keeps up.
    void holdRequests() {
        eng::HttpClient::getInstance()->setRequestObserver(nullptr);
        eng::HttpClient::destroyInstance();
        eng::HttpClient* http = eng::HttpClient::getInstance();
        http->setWorkerPaused(true);
        http->setRequestObserver([this](const eng::HttpRequest& r) {
            auto* request = const_cast<eng::HttpRequest*>(&r);
            request->retain();
            sent.push_back(request);
        });
    }
    ~Shop() {
        cShopPending::resetForTest();
        setCurrentMainLayer(nullptr);
        eng::HttpClient::getInstance()->setRequestObserver(nullptr);
        eng::HttpClient::destroyInstance();
        for (eng::HttpRequest* r : sent) r->release();
        eng::Director::getInstance()->reset();
        std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string store() const { return root + "store/"; }
    // The list of n records as an earlier run left it, read as at a launch.
    void leaveList(int n) {
        cShopPending::resetForTest();
        dropHeld();
        writeFile(store() + cShopPending::kFileName, listOf(n));
        cShopPending::load();
    }
    // The answers to the requests out, read as the HTTP client's worker reads them, handed
    // over as the frame does (the pass's next batch goes from there).
    std::vector<eng::HttpResponse*> readOpen() {
        std::vector<eng::HttpResponse*> out;
        for (; answered < sent.size(); ++answered) {
            Json::Value detail;
            cash += 50;
            detail["cash"] = cash;
            detail["coin"] = 0;
            detail["addcash"] = 50;
            detail["sku"] = "ruby_50";
            out.push_back(eng::test::readReply(sent[answered], eng::test::gameReplyBody(0, detail)));
        }
        return out;
    }
    void dropHeld() {
        for (; answered < sent.size(); ++answered) {}
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

// The lobby entry's frame share: the resend of ten thousand records started and its first
// batch sent.
void BM_ResendStartFrame(benchmark::State& state) {
    Shop& s = shop();
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        s.leaveList(records);
        s.holdRequests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cShopPending::resendAll(s.main));
    }
    state.counters["sent"] = static_cast<double>(cShopPending::kBatch);
}
BENCHMARK(BM_ResendStartFrame)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(20);

// A frame of the resend under way, the list at ten thousand records and less: the last batch's
// answers handed over (each crossed off, its balances taken), the next batch sent, the list's
// rewrite queued when a quarter of it is answered, and the frame's own step.
void BM_ResendBatchFrame(benchmark::State& state) {
    Shop& s = shop();
    const int records = static_cast<int>(state.range(0));
    eng::Director* director = eng::Director::getInstance();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!cShopPending::isResending()) {
            s.leaveList(records);
            cShopPending::resendAll(s.main);
        }
        eng::StorageWorker::get().flush();
        std::vector<eng::HttpResponse*> replies = s.readOpen();
        s.holdRequests();
        state.ResumeTiming();
        for (eng::HttpResponse* r : replies) eng::test::handOver(r);
        director->mainLoop(1.0f / 60);
        ++frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ResendBatchFrame)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(1250);

// Off the frames (wall time): the launch's read of a list of N records on the storage worker,
// the reserve sized from it, as the list is taken up at the first look.
void BM_LaunchRead(benchmark::State& state) {
    Shop& s = shop();
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        cShopPending::resetForTest();
        writeFile(s.store() + cShopPending::kFileName, listOf(records));
        state.ResumeTiming();
        cShopPending::open();
        eng::StorageWorker::get().flush();
        benchmark::DoNotOptimize(cShopPending::isPending(orderRecord(0)));
    }
    state.counters["list_bytes"] = static_cast<double>(sizeOf(s.store() + cShopPending::kFileName));
    state.counters["reserve_bytes"] = static_cast<double>(sizeOf(s.store() + cShopPending::kReserveName));
}
BENCHMARK(BM_LaunchRead)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Off the frames (wall time): a damaged list of MB megabytes with three whole records before the
// damage and a reserve twice its size (as an earlier version sized it), read and tidied at
// launch; then its records answered. Counters: what the shop keeps on the storage after the
// launch and after the answers (list, reserve and salvaged copy, bytes).
void BM_DamagedListLaunch(benchmark::State& state) {
    Shop& s = shop();
    const size_t megabytes = static_cast<size_t>(state.range(0));
    auto kept = [&s] {
        long long total = 0;
        for (const auto& e : std::filesystem::directory_iterator(s.store())) {
            const std::string name = e.path().filename().string();
            if (name.compare(0, std::strlen(cShopPending::kFileName), cShopPending::kFileName) == 0)
                total += sizeOf(e.path().string());
        }
        return total;
    };
    long long afterLaunch = 0, afterAnswers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cShopPending::resetForTest();
        s.dropHeld();
        std::filesystem::remove_all(s.store());
        std::filesystem::create_directories(s.store());
        std::string damaged = listOf(3);
        damaged.pop_back();
        damaged += R"(,{"command":"linebalance","info":")" + std::string(megabytes * 1024 * 1024, 'x');
        writeFile(s.store() + cShopPending::kFileName, damaged);
        {
            std::ofstream reserve(s.store() + cShopPending::kReserveName, std::ios::binary);
            const std::string chunk(1024 * 1024, ' ');
            for (size_t i = 0; i < 2 * megabytes; ++i) reserve << chunk;
        }
        state.ResumeTiming();
        cShopPending::open();
        eng::StorageWorker::get().flush();
        state.PauseTiming();
        afterLaunch = kept();
        cShopPending::resendAll(s.main);
        for (int frame = 0; frame < 10 && cShopPending::isResending(); ++frame) {
            for (eng::HttpResponse* r : s.readOpen()) eng::test::handOver(r);
            eng::StorageWorker::get().flush();
        }
        eng::StorageWorker::get().flush();
        afterAnswers = kept();
        state.ResumeTiming();
    }
    state.counters["kept_after_launch"] = static_cast<double>(afterLaunch);
    state.counters["kept_after_answers"] = static_cast<double>(afterAnswers);
}
BENCHMARK(BM_DamagedListLaunch)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

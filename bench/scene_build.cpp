// The two costs under every screen's build: a scene file built from its kept document (the shop's
// special layout, the item screen, a round's result layout), and the first use of a sprite sheet
// parsed ahead (its frames registered in the cache). Everything is read ahead first, as the app
// does before its lobby, and every sheet the files name is in the cache, so no build logs a
// missing frame. Beside them, whether stored scene files may stand in for the packaged ones: one
// file's first ask, and a translated patch's every file judged ahead a part at a time.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Control.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Takes every member and answers every selector, as a screen binding its nodes does (without a
// screen's own work), so no build logs an unbound name.
template <class Base>
class Binder : public Base, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node* node) override {
        last = node;
        return true;
    }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override {
        return static_cast<eng::SEL_MenuHandler>(&Binder::onTap);
    }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override {
        return static_cast<eng::SEL_CCControlHandler>(&Binder::onControl);
    }
    eng::SEL_CallFuncN onResolveCCBCCCallFuncSelector(eng::Ref*, const char*) override {
        return static_cast<eng::SEL_CallFuncN>(&Binder::onCall);
    }
    void onTap(eng::Ref*) {}
    void onControl(eng::Ref*, unsigned int) {}
    void onCall(eng::Node*) {}
    eng::Node* last = nullptr;
};

// The owner, and the root class of each file (selectors aimed at the root find it).
using Owner = Binder<eng::Ref>;
class Screen : public Binder<eng::Layer> {
public:
    static Screen* create() {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        return s;
    }
};

const std::string& resources() {
    static const std::string dir = std::string(ZUNK_SOURCE_DIR) + "/Resources/";
    return dir;
}

// Every sheet of the resources, by the name the game adds it under.
std::vector<std::string> everySheet() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources()))
        if (entry.is_regular_file() && entry.path().extension() == ".plist")
            names.push_back(entry.path().string().substr(resources().size()));
    return names;
}

void readEverythingAhead() {
    benchsupport::resetEngine();
    eng::ReadAhead::start();
    eng::ReadAhead::wait();
    for (const std::string& sheet : everySheet()) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

// Builds the file from its kept document on a fresh default library with the root class's loader,
// the way cCCBIDataManager::loadbyCache reads a screen.
void buildFromKeptDocument(benchmark::State& state, const char* file, const char* rootClass) {
    readEverythingAhead();
    eng::CCBReader::Document document = eng::CCBReader::keptDocumentOf(file);
    if (!document) {
        state.SkipWithError("the file was not read ahead");
        return;
    }
    Owner owner;
    eng::Director* director = eng::Director::getInstance();
    size_t nodes = 0;
    for (auto _ : state) {
        eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        library->registerNodeLoader(rootClass, eng::CustomLayerLoader<Screen>::loader());
        auto* reader = new eng::CCBReader(library);
        eng::CCBAnimationManager* manager = nullptr;
        eng::Node* root = reader->readNodeGraphFromDocument(document, file, &owner, director->getWinSize(), &manager);
        reader->release();
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        if (!root) {
            state.SkipWithError("the file built nothing");
            break;
        }
        if (nodes == 0) {
            std::vector<eng::Node*> open{root};
            while (!open.empty()) {
                eng::Node* n = open.back();
                open.pop_back();
                ++nodes;
                for (eng::Node* c : n->getChildren()) open.push_back(c);
            }
        }
        director->mainLoop(1.0f / 60);   // the pool drains: the tree goes
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

} // namespace

static void BM_BuildShopSpecial(benchmark::State& state) { buildFromKeptDocument(state, "lb_ccb/shop_ios.ccbi", "cShopLayer"); }
BENCHMARK(BM_BuildShopSpecial)->Unit(benchmark::kMicrosecond);

static void BM_BuildItemScreen(benchmark::State& state) {
    buildFromKeptDocument(state, "lb_ccb/readyforgame.ccbi", "cItemSelectLayer");
}
BENCHMARK(BM_BuildItemScreen)->Unit(benchmark::kMicrosecond);

static void BM_BuildRoundResult(benchmark::State& state) {
    buildFromKeptDocument(state, "result_ccb/score.ccbi", "cGameResultLayer");
}
BENCHMARK(BM_BuildRoundResult)->Unit(benchmark::kMicrosecond);

// The first use of a sheet parsed ahead: its frames made and registered; the sheet is taken away
// again untimed.
static void BM_SheetFirstUse(benchmark::State& state) {
    readEverythingAhead();
    const char* sheet = "lb_tps/lb_readyforgame.plist";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->removeSpriteFramesFromFile(sheet);
    for (auto _ : state) {
        if (!cache->addSpriteFramesWithFile(sheet)) {
            state.SkipWithError("the sheet was not added");
            break;
        }
        state.PauseTiming();
        cache->removeSpriteFramesFromFile(sheet);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetFirstUse)->Unit(benchmark::kMicrosecond);

// Whether a stored copy of the main menu's file (a patch in the storage root, read ahead with the
// packaged file behind it) may stand in for the packaged one: the first ask of a document compares
// what the two bind and write and builds it once, quietly, to compare what a player can reach and
// touch of it with what the packaged one offers (found at its first check and kept); every later
// ask of it finds the answer kept.
static void storedMainMenuCheck(benchmark::State& state, bool first) {
    const char* file = "lb_ccb/main.ccbi";
    const std::string root = std::filesystem::temp_directory_path().string() + "/zunk_bench_stored_" +
                             std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(root + "lb_ccb");
    std::filesystem::copy_file(resources() + file, root + file, std::filesystem::copy_options::overwrite_existing);
    benchsupport::resetEngine();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(root);
    files->setSearchPaths({root, resources()});
    eng::ReadAhead::start();
    eng::ReadAhead::wait();
    eng::CCBReader::Document stored = eng::CCBReader::keptDocumentOf(file);
    if (!stored) state.SkipWithError("the stored file was not read ahead or was refused");
    for (auto _ : state) {
        if (!stored) break;
        if (first) {
            // A document of its own each time (its node tree read, as reading ahead does).
            state.PauseTiming();
            std::vector<unsigned char> bytes = eng::FileUtils::getInstance()->getDataFromFile(root + file);
            stored = eng::CCBReader::parseDocument(bytes.data(), bytes.size(), file);
            benchmark::DoNotOptimize(eng::CCBReader::bindingsOf(stored));
            state.ResumeTiming();
        }
        if (!eng::CCBReader::buildsAsPackaged(stored, file)) {
            state.SkipWithError("the stored copy was refused");
            break;
        }
    }
    std::filesystem::remove_all(root);
    benchsupport::resetEngine();
}

static void BM_StoredFileFirstCheck(benchmark::State& state) { storedMainMenuCheck(state, true); }
BENCHMARK(BM_StoredFileFirstCheck)->Unit(benchmark::kMicrosecond);

static void BM_StoredFileKeptCheck(benchmark::State& state) { storedMainMenuCheck(state, false); }
BENCHMARK(BM_StoredFileKeptCheck)->Unit(benchmark::kMicrosecond);

// The Korean patch's translated scene files, unpacked into a storage root as the client stores them
// and read ahead with the packaged files behind them, then judged ahead of their screens as the
// connect scene's quiet frames judge them: a part (one file's build, the packaged one's first) at a
// time. Once a process, as a launch does it (one iteration: every verdict and every packaged file's
// reach worked out for the first time); run the process a few times and read the medians. The time
// is all the parts of the 239 files together; `parts` counts them and `largest_us` is the CPU of
// the costliest part, what one quiet frame may take on top of its own work.
static void BM_StoredScenesJudgedAhead(benchmark::State& state) {
    const std::string root = std::filesystem::temp_directory_path().string() + "/zunk_bench_judge_" +
                             std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(root);
    std::ifstream in(std::string(ZUNK_BINARY_DIR) + "/content/1.0.8/_localizing_kor/scenes.zip", std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchsupport::resetEngine();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (zip.empty() || !files->unzipToDirectory(reinterpret_cast<const unsigned char*>(zip.data()), zip.size(), root))
        state.SkipWithError("the build's Korean scene zip is missing or unreadable");
    files->setWritablePath(root);
    files->setSearchPaths({root, resources()});
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.push_back(std::filesystem::relative(e.path(), root).string());
    std::sort(names.begin(), names.end());
    eng::ReadAhead::start();
    eng::ReadAhead::wait();
    // A frame later, as the connect scene's frames judge.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    const auto cpuMicros = [] {
        timespec t;
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    double parts = 0, largest = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            for (bool more = true; more;) {
                const double before = cpuMicros();
                more = eng::CCBReader::judgeAheadPart(name);
                largest = std::max(largest, cpuMicros() - before);
                parts += 1;
            }
        }
    }
    state.counters["parts"] = parts;
    state.counters["largest_us"] = largest;
    std::filesystem::remove_all(root);
    benchsupport::resetEngine();
}
BENCHMARK(BM_StoredScenesJudgedAhead)->Iterations(1)->Unit(benchmark::kMillisecond);

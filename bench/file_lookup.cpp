// The first lookups of a round's entry: the sounds it preloads (none ship, so each is a miss
// along every search path) and the scene files it builds, asked for once each, as match-3's entry
// asks for them. The search paths are the app's: the storage root and its localized folder in
// front of the packaged Resources/. `listed:0` asks the disk for every candidate, as a lookup
// outside a frame does; `listed:1` is the app's frame: Resources/ answered from its listing and
// the storage root's folders looked at once a frame.
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* kSounds[] = {"BGM_Match", "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "Match_01",
                         "Match_02", "Match_03", "E_Match_Bomb_01", "E_Match_Bomb_02", "E_Match_Bomb_03",
                         "E_Match_Bomb_04", "E_Match_Bomb_05", "E_Hint", "V_BONUS", "E_Select", "Match_FEVER_01",
                         "Match_FEVER_02", "Match_FEVER_03", "E_Drop", "E_Drop-01", "E_Drop-02", "E_Move_01",
                         "E_Move_02", "E_SHUFFLE"};
const char* kSceneFiles[] = {"game_tps/gm_ui.plist", "game_ccb/puzzle2_bg.ccbi", "pc_ccb/pc_032.ccbi",
                             "game_ccb/puzzle2_cat_hint.ccbi", "game_ccb/puzzle2_cat_green.ccbi",
                             "game_ccb/puzzle2_cat_blue.ccbi", "game_ccb/puzzle2_cat_yellow.ccbi",
                             "game_ccb/puzzle2_cat_red.ccbi", "game_ccb/puzzle2_cat_white.ccbi",
                             "game_ccb/puzzle2_cat_purple.ccbi", "game_ccb/puzzle2_eff_rainbow.ccbi",
                             "game_ccb/puzzle2_eff_lineHbomb.ccbi", "game_ccb/puzzle2_eff_lineVbomb.ccbi",
                             "game_ccb/puzzle2_eff_match.ccbi"};

std::vector<std::string> entryNames() {
    std::vector<std::string> names;
    for (const char* s : kSounds) names.push_back(std::string("sound/") + s + ".ogg");
    for (const char* f : kSceneFiles) names.emplace_back(f);
    return names;
}

} // namespace

static void BM_FirstLookups(benchmark::State& state) {
    const bool listed = state.range(0) != 0;
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("zunk_bench_lookup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(storage / "_localizing_eng");
    const std::string root = storage.string() + "/";
    const std::string resources = std::string(ZUNK_SOURCE_DIR) + "/Resources/";

    eng::FileUtils::destroyInstance();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(root);
    files->setPopupNotify(false);
    files->setSearchPaths({root, root + "_localizing_eng/", resources});
    if (listed) {
        files->listReadOnlyFolders({resources});
        eng::StorageWorker::reads().flush();
    }
    const std::vector<std::string> names = entryNames();
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        files->purgeCachedEntries();
        if (listed) eng::FileUtils::beginFrame();
        else eng::FileUtils::endFrame();
        state.ResumeTiming();
        for (const std::string& name : names) found += files->fullPathForFilename(name).empty() ? 0 : 1;
    }
    eng::FileUtils::endFrame();
    if (listed && !files->hasFolderListing(resources)) state.SkipWithError("Resources/ was not listed");
    if (found != static_cast<size_t>(state.iterations()) * (sizeof kSceneFiles / sizeof *kSceneFiles))
        state.SkipWithError("a scene file was not found");
    eng::FileUtils::destroyInstance();
    std::filesystem::remove_all(storage);
}
BENCHMARK(BM_FirstLookups)->ArgName("listed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

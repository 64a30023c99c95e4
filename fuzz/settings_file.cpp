// Loads arbitrary bytes as "setting.json" the way a launch does (Load, then the game list),
// saves, then loads that saved file into a second settings object and saves again. Nothing may
// crash or throw, and the second file must equal the first: whatever the settings write, they
// read back unchanged. Everything is written inside one temporary folder, in memory where the
// machine allows (the save still writes beside the file, flushes and renames over it).
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Clock.h"

namespace {

std::string makeRoot() {
    const std::string root = fuzzsupport::setUpScratchRoot("settings", fuzzsupport::Scratch::Memory);
    eng::Clock::setFixed(1394877600); // a fixed day, so nothing depends on when the run happens
    return root;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string launchAndSave() {
    cSetting s;
    s.Load();
    s.LoadGamePlayData();
    if (!s.Save()) abort();
    return readAll(cFileUtil::GetStorePath() + cSetting::getSettingFileName());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = makeRoot();
    const std::string path = root + cSetting::getSettingFileName();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string first = launchAndSave();
    const std::string second = launchAndSave();
    if (first != second) {
        fprintf(stderr, "settings changed on the second load:\n--- first\n%s\n--- second\n%s\n", first.c_str(),
                second.c_str());
        abort();
    }
    fuzzsupport::endInput();
    return 0;
}

// Unpacking a zip held in memory into a folder, as a patch zip is: any bytes, any member
// names. Nothing may crash, and nothing may be written outside the folder: after each input
// every entry of the scratch folder must be the target folder or lie below it, and no symbolic
// link may appear.
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string g_outer;
std::string g_target;

void setUp() {
    g_outer = fuzzsupport::makeScratchFolder("unzip");
    g_outer.pop_back();
    // Deep enough that a member climbing a few levels would still land inside the scratch
    // folder, where the check sees it.
    g_target = g_outer + "/a/b/c/target/";
    eng::FileUtils::getInstance()->setWritablePath(g_outer + "/a/b/c/");
    eng::setLogToStderr(false);
}

void checkNothingOutside() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(g_outer, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string p = it->path().string() + (it->is_directory() ? "/" : "");
        bool above = g_target.compare(0, p.size(), p) == 0;
        bool below = p.compare(0, g_target.size(), g_target) == 0;
        if ((!above && !below) || it->is_symlink()) {
            fprintf(stderr, "written outside the target folder: %s\n", p.c_str());
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (setUp(), true);
    (void)ready;
    std::error_code ec;
    std::filesystem::remove_all(g_outer + "/a", ec);
    eng::FileUtils::getInstance()->createDirectory(g_outer + "/a/b/c");

    eng::FileUtils::getInstance()->unzipToDirectory(data, size, g_target);
    checkNothingOutside();
    // The relative form resolves under the writable root to the same folder.
    std::filesystem::remove_all(g_outer + "/a/b/c/target", ec);
    eng::FileUtils::getInstance()->unzipToDirectory(data, size, "target");
    checkNothingOutside();
    return 0;
}

// The library's list of Java methods against the compiled Java classes (javap), so that
// neither side can change a name or a signature alone; the phone's library exports every entry
// point of the app's classes, the host build those and the host's own.
#include "jni/VUMPJniFunHelper.h"

#include "engine/platform/jni/Renderer.h"
#include "host/native/engine/platform/jni/HostNatives.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The table of the app's methods, and with `host` the host's natives too.
std::string writeTable(const std::string& path, bool host, const std::string& corrupt = "") {
    std::ofstream out(path);
    for (const sJavaMethod& m : VUMPJniFunHelper::JavaMethods())
        out << "java " << m.name << " " << (corrupt == m.name ? "()V" : m.signature) << "\n";
    for (const sJavaMethod& m : VUMPJniFunHelper::NativeMethods()) out << "native " << m.name << " " << m.signature << "\n";
    for (const eng::RendererNative& m : eng::rendererNatives()) out << "renderer " << m.name << " " << m.signature << "\n";
    if (host)
        for (const eng::HostNative& m : eng::hostNatives()) out << "host " << m.name << " " << m.signature << "\n";
    return path;
}

int check(const std::string& table, const char* library) {
    std::string cmd = std::string("python3 ") + ZUNK_SOURCE_DIR + "/tools/check_jni_table.py --table " + table +
                      " --classes " + ZUNK_HOST_CLASSES + " --lib " + ZUNK_LIBGAME_DIR + "/" + library +
                      " --require-exports";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(JniTable, TheLibrariesAndTheJavaClassesAgree) {
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table_app.txt", false), "libgame.so"), 0);
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table_host.txt", true), "libgame_host.so"), 0);
}

TEST(JniTable, ADriftedSignatureOrAMissingExportIsCaught) {
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table_drifted.txt", false, "hasTocken"), "libgame.so"),
              1);
    // The phone's library has none of the host's entry points.
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table_phone_host.txt", true), "libgame.so"), 1);
}

TEST(JniTable, TheListHasEveryMethodOnce) {
    EXPECT_EQ(VUMPJniFunHelper::JavaMethods().size(), 34u);
    EXPECT_EQ(VUMPJniFunHelper::NativeMethods().size(), 17u);
    EXPECT_EQ(eng::rendererNatives().size(), 10u);
    EXPECT_EQ(eng::hostNatives().size(), 13u);
}

} // namespace

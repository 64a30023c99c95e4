// The library's list of Java methods against the compiled Java classes (javap), so that
// neither side can change a name or a signature alone.
#include "jni/VUMPJniFunHelper.h"

#include "engine/platform/jni/Renderer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string writeTable(const std::string& path, const std::string& corrupt = "") {
    std::ofstream out(path);
    for (const sJavaMethod& m : VUMPJniFunHelper::JavaMethods())
        out << "java " << m.name << " " << (corrupt == m.name ? "()V" : m.signature) << "\n";
    for (const sJavaMethod& m : VUMPJniFunHelper::NativeMethods()) out << "native " << m.name << " " << m.signature << "\n";
    for (const eng::RendererNative& m : eng::rendererNatives()) out << "renderer " << m.name << " " << m.signature << "\n";
    return path;
}

int check(const std::string& table) {
    std::string cmd = std::string("python3 ") + ZUNK_SOURCE_DIR + "/tools/check_jni_table.py --table " + table +
                      " --classes " + ZUNK_HOST_CLASSES + " --lib " + ZUNK_LIBGAME_DIR + "/libgame.so --require-exports";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(JniTable, TheLibraryAndTheJavaClassesAgree) {
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table.txt")), 0);
}

TEST(JniTable, ADriftedSignatureIsCaught) {
    EXPECT_EQ(check(writeTable(std::string(ZUNK_BINARY_DIR) + "/jni_table_drifted.txt", "hasTocken")), 1);
}

TEST(JniTable, TheListHasEveryMethodOnce) {
    EXPECT_EQ(VUMPJniFunHelper::JavaMethods().size(), 34u);
    EXPECT_EQ(VUMPJniFunHelper::NativeMethods().size(), 17u);
}

} // namespace

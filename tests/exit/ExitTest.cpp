// The library's end with the process: a user of the library (tests/exit/user/ExitUser.cpp) starts
// it as the app does, shows the first screens and returns from main; from then on nothing may
// start a thread or hand work to a worker while the library's static objects are destroyed.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// How the user ended, in words, and all it printed.
struct UserRun {
    std::string end;
    std::string output;
};

UserRun runUser(const std::string& root, const char* seconds) {
    UserRun r;
    const std::string cmd = std::string("exec '") + ZUNK_EXIT_USER + "' '" + root + "' " + seconds + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {"not started", ""};
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int rc = pclose(p);
    if (WIFEXITED(rc)) {
        r.end = "status " + std::to_string(WEXITSTATUS(rc));
    } else if (WIFSIGNALED(rc) && WTERMSIG(rc) == SIGSYS) {
        r.end = "a thread was started after main returned (SIGSYS)";
    } else {
        r.end = "killed by signal " + std::to_string(WIFSIGNALED(rc) ? WTERMSIG(rc) : -1);
    }
    return r;
}

} // namespace

TEST(ExitTest, NothingStartsAfterMainReturns) {
    // Right after the launch, and once the start-up screens have run their course.
    for (const char* seconds : {"0.1", "5"}) {
        eng::test::TempDir storage("exit");
        const UserRun r = runUser(storage.path(), seconds);
        EXPECT_EQ(r.end, "status 0") << "after " << seconds << " s:\n" << r.output;
        EXPECT_NE(r.output.find("shown after"), std::string::npos) << r.output;
    }
}

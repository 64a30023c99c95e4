// A user of the library that starts it as the app does (the storage root, the packaged folders,
// the renderer's first initialisation), shows the first screen for a while and then returns from
// main, as a process that ends does. From the moment main returns, the library's static objects
// are destroyed while the process goes away (and, when it is unloaded, its code with it): any
// thread started or work handed to a worker then would run against half-destroyed globals.
//
// Two watches cover that time. The kernel stops every thread or process start (a seccomp filter
// on clone and clone3, installed as main returns: the process ends on SIGSYS), and the hand-over
// of background work, which every job posted to a storage queue begins with
// (eng::beginBackgroundWork), is wrapped here: this program exports its own definition, which the
// library's calls reach first; it prints the stack and ends the process with status 3.
//
//     exit_user STORAGE_ROOT SECONDS
//
// Status 0: main returned and the process ended with nothing started. Killed by SIGSYS: a thread
// was started after main returned. 3: work was handed to a worker after main returned. 4: the
// watches could not be set up, or saw none of the library's work while it ran (the check would
// prove nothing). 2: bad arguments or no screen shown.
#include "Classes/core/AppDelegate.h"
#include "Classes/core/NativeEntries.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/base/BackgroundWork.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUNK_EXIT_USER_LSAN 1
#include <sanitizer/lsan_interface.h>
#endif
#endif

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::atomic<bool> g_mainReturned{false};
std::atomic<int> g_workSeen{0};

[[noreturn]] void reportStarted(const char* what) {
    std::fprintf(stderr, "exit_user: %s after main returned\n", what);
    std::fflush(stderr);
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    ::_exit(3);
}

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
#error "exit_user knows the system call numbers of x86_64 and aarch64 only"
#endif

// From here on clone and clone3, in any thread, end the process with SIGSYS. (A trap with a
// handler cannot report it: pthread_create blocks every signal around the call, and the kernel
// then kills the process all the same.) `catch syscall clone3` in gdb shows who asked.
bool trapThreadStarts() {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    sock_fprog filter{static_cast<unsigned short>(sizeof(program) / sizeof(program[0])), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    // Every thread of the process at once: the workers are running already.
    return ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &filter) == 0;
}

[[noreturn]] void cannotWatch(const char* why) {
    std::fprintf(stderr, "exit_user: %s\n", why);
    std::fflush(stderr);
    ::_exit(4);
}

} // namespace

// The library's calls to eng::beginBackgroundWork land here first (this program exports it).
namespace eng {
void beginBackgroundWork() {
    using Begin = void (*)();
    static const Begin library = reinterpret_cast<Begin>(::dlsym(RTLD_NEXT, "_ZN3eng19beginBackgroundWorkEv"));
    if (!library) cannotWatch("the library's eng::beginBackgroundWork is not found");
    if (g_mainReturned.load()) reportStarted("work was handed to a worker");
    g_workSeen.fetch_add(1);
    library();
}
} // namespace eng

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: exit_user STORAGE_ROOT SECONDS\n");
        return 2;
    }
    const std::string root = argv[1];
    const float seconds = static_cast<float>(std::atof(argv[2]));

    // What the Java side does before the first frame: the packaged folders (listed on the reads
    // worker), the storage root and language, then the renderer's initialisation.
    const std::vector<std::string> packaged = {std::string(ZUNK_SOURCE_DIR) + "/Resources/",
                                               std::string(ZUNK_BINARY_DIR) + "/resources/"};
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths(packaged);
    files->listReadOnlyFolders(packaged);
    const std::string language = "en";
    applyNativeInit(&root, nullptr, &language);
    onRendererInit(480, 800);
    eng::test::stepSeconds(seconds);

    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        std::fprintf(stderr, "exit_user: no scene is running\n");
        return 2;
    }
    std::printf("exit_user: %s shown after %g s; %d background jobs handed over\n", scene->getClassName(),
                seconds, g_workSeen.load());
    std::fflush(stdout);
    if (g_workSeen.load() == 0) cannotWatch("none of the library's background work was seen while it ran");

#ifdef ZUNK_EXIT_USER_LSAN
    // The leak check runs now, not at the end: its end-of-process run starts a thread of its own.
    __lsan_do_leak_check();
#endif
    if (!trapThreadStarts()) cannotWatch("the kernel refused the filter on thread starts");
    g_mainReturned.store(true);
    return 0;
}

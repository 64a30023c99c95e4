// The start-up as the app lives it: the real host in its own JVM (checked JNI on) loads the
// built library, passes the packaged folders, calls onInit and the renderer's init, and steps
// frames. Any JVM warning fails the case.
#include "tests/support/HostRun.h"
#include "Classes/popup/cShopPending.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;
using eng::test::HostSession;

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(HostStartup, EachScreenSizeLaunchesWithItsResourceFolder) {
    const struct {
        const char* size;
        const char* folder;   // nullptr: none
    } screens[] = {{"720x1280", "gallays3"}, {"1080x1920", "gallays3"}, {"540x960", "htc"},
                   {"480x800", "none"},      {"320x480", "iphone"},     {"240x320", nullptr}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.size);
        HostSession session;
        HostRun run = session.seconds(0.2).args(std::string("--size ") + s.size).run();
        ASSERT_EQ(run.status, 0) << run.output << run.logText;
        auto launch = run.events("launch");
        ASSERT_EQ(launch.size(), 1u) << run.logText;
        EXPECT_EQ(launch[0]["frame"].asString(), s.size);
        EXPECT_EQ(launch[0]["design"].asString(), "480x800");
        if (s.folder) {
            EXPECT_EQ(launch[0]["resourceFolder"].asString(), s.folder);
        } else {
            EXPECT_TRUE(launch[0]["resourceFolder"].isNull()) << launch[0];
        }
        EXPECT_NEAR(launch[0]["interval"].asDouble(), 1.0 / 60, 1e-9);
        auto scenes = run.events("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["class"].asString(), "cCiScene");
        // onInit created ".nomedia" and the pending purchases' reserve in the storage root before
        // the launch.
        EXPECT_EQ(listDir(session.dir() + "/storage"), std::vector<std::string>({".nomedia", cShopPending::kReserveName}));
    }
}

TEST(HostStartup, ANewGlContextRestoresStateWithoutASecondTitleScene) {
    HostSession session;
    session.scenario(R"({"hasToken": true})").seconds(3).script(R"([
        {"wait": "scene", "class": "cCiScene"},
        {"seconds": 0.5},
        {"background": true},
        {"seconds": 0.5},
        {"foreground": true, "newContext": true},
        {"wait": "java", "method": "resume", "timeout": 1},
        {"seconds": 0.2}
    ])");
    HostRun run = session.run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    EXPECT_EQ(run.events("native", "method", "nativeInit").size(), 2u);
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_EQ(run.events("glrestore").size(), 1u);
    // One title scene: the restore starts none (the title's own login may move on to the
    // connect scene meanwhile).
    EXPECT_EQ(run.events("scene", "class", "cCiScene").size(), 1u);
    // Order: the renderer restores first, then the activity resumes and the session node asks
    // the platform whether it holds a token and, as it does, to resume the session; the answer
    // comes while the title is up.
    std::vector<std::string> seq = run.sequence(), wanted = {"native nativeOnPause", "native nativeInit", "glrestore",
                                                              "native nativeOnResume", "java hasTocken",
                                                              "java resume", "native onResume"};
    size_t at = 0;
    for (const std::string& s : seq)
        if (at < wanted.size() && s == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << run.logText;
    // Nothing called the Java side while the app was in the background.
    bool background = false;
    for (const std::string& s : seq) {
        if (s == "native nativeOnPause") background = true;
        if (s == "native nativeOnResume") background = false;
        if (background) {
            EXPECT_NE(s.rfind("java ", 0), 0u) << s;
        }
    }
}

TEST(HostStartup, EveryEntryPointTakesNullStrings) {
    HostSession session;
    session.seconds(2).script(R"([
        {"wait": "scene", "class": "cCiScene"},
        {"call": "onLogin", "args": [1, 0, 0, null]},
        {"call": "onLocalUser", "args": [0, 200, 0, null]},
        {"call": "onFriends", "args": [0, 200, 0, null]},
        {"call": "onLogout", "args": [1, 0, 0, null]},
        {"call": "onUnregister", "args": [1, 0, 0, null]},
        {"call": "onMessage", "args": [1, 0, 0, null]},
        {"call": "onMessageCurPopup", "args": [1, 0, 0, null]},
        {"call": "onTimeline", "args": [1, 0, 0, null]},
        {"call": "onResume", "args": [1, 0, 12289, null]},
        {"call": "onSingeOuted", "args": [0, 12289]},
        {"call": "onBuy", "args": [1, 0, null, null]},
        {"call": "onConsume", "args": [1, 0, null, null]},
        {"call": "onRecvPacket", "args": [0, null, null]},
        {"call": "onInit", "args": [null, null, 0, 0, null]},
        {"call": "onWebviewPopup"},
        {"call": "getVersion"},
        {"seconds": 0.2},
        {"call": "exitGame"}
    ])");
    HostRun run = session.run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    EXPECT_TRUE(run.events("unbound").empty()) << run.logText;
    EXPECT_TRUE(run.events("box").empty()) << run.logText;
    auto version = run.events("version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]["text"].asString(), "1.0.8");
    // exitGame ended the director; the host stopped at once.
    EXPECT_EQ(run.events("end").size(), 1u);
    // The null onInit left the storage root where it was.
    EXPECT_EQ(listDir(session.dir() + "/storage"), std::vector<std::string>({".nomedia", cShopPending::kReserveName}));
}

TEST(HostStartup, ABadSceneFilePlantedInStorageDoesNotStopTheLaunchReachingTheTitle) {
    // What a hostile patch could leave under the storage root, which is searched before the
    // packaged resources: the title's own layout nested past the parser's depth, and the next
    // scene's layout cut off.
    HostSession session;
    const std::string storage = session.dir() + "/storage";
    ASSERT_EQ(std::system(("mkdir -p '" + storage + "/title_jpn/title_ccb' '" + storage + "/title_ccb'").c_str()), 0);
    std::ofstream(storage + "/title_jpn/title_ccb/ci.ccbi") << std::string(1200, '[') + std::string(1200, ']');
    std::ofstream(storage + "/title_ccb/connect.ccbi") << "{\"root\": {\"type\": \"Layer\", \"children\": [";
    HostRun run = session.seconds(1).run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_EQ(run.events("scene", "class", "cCiScene").size(), 1u) << run.logText;
    // The planted file gives way to the packaged title layout, said once.
    EXPECT_NE(run.output.find("title_jpn/title_ccb/ci.ccbi: the stored file cannot be used; the packaged one is read"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("a bare title layer stands in"), std::string::npos) << run.output;
}

TEST(HostStartup, AStoredTitleLayoutOfAnotherClassGivesWayToThePackagedOne) {
    // Another screen's readable layout stored under the title's name (a patch's mistake, or
    // worse): it builds, but not the title layer the title scene casts it to.
    HostSession session;
    const std::string storage = session.dir() + "/storage";
    ASSERT_EQ(std::system(("mkdir -p '" + storage + "/title_jpn/title_ccb'").c_str()), 0);
    std::ifstream okBox(std::string(ZUNK_SOURCE_DIR) + "/Resources/title_jpn/title_ccb/okpopup.ccbi");
    std::ofstream(storage + "/title_jpn/title_ccb/ci.ccbi") << okBox.rdbuf();
    HostRun run = session.seconds(1).run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    EXPECT_EQ(run.events("scene", "class", "cCiScene").size(), 1u) << run.logText;
    EXPECT_NE(run.output.find("title_jpn/title_ccb/ci.ccbi: the stored file builds cPopupOk, the packaged one cCiLayer"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("a bare title layer stands in"), std::string::npos) << run.output;
}

TEST(HostStartup, WithoutAStorageRootTheAppWritesNothing) {
    eng::test::TempDir cwd("zunk_e2e_cwd");
    HostSession session;
    session.noStorage().inFolder(cwd.path()).seconds(1).script(R"([
        {"wait": "scene", "class": "cCiScene"},
        {"background": true},
        {"seconds": 0.2},
        {"foreground": true},
        {"seconds": 0.2}
    ])");
    HostRun run = session.run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_TRUE(listDir(cwd.path()).empty());
}

} // namespace

// The exported entry points called as the VM calls them (a real JVM in this process, checked
// JNI on): onInit's steps, every platform answer with its numbers and text (emoji included,
// null strings tolerated), the resume answer while the title is up, the purchase results and
// the session node's overlay, the version, and the account's alarm reaching the Java side.
#include "Classes/core/NativeEntries.h"
#include "tests/support/Jvm.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/lobby/cCiLayer.h"
#include "jni/VUMPJniFunHelper.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/jni/JniHelper.h"
#include "Classes/popup/cShopPending.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace {

// Every entry in the answer table further down must have exactly this signature: three numbers,
// then the text. The entries for purchases, sign-out and packets take other parameters, so their
// cases call them directly.
typedef void (*AnswerEntry)(JNIEnv*, jclass, jint, jint, jint, jstring);

// mkdtemp writes the final name over the X's, so the pattern has to be a writable array. The
// result ends in "/", which lets callers append a file name directly.
std::string scratchDir() {
    char pattern[] = "/tmp/e2e_startup_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) + "/" : std::string("/tmp/");
}

// Returns bare names from one level only, hidden files included. readdir promises no order, so the
// names are sorted before they are compared with a fixed list. A folder that cannot be opened
// gives an empty list.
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

// A file that cannot be opened also reads as "", so an empty result alone does not show that the
// file exists; the folder listing does that.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Asks the Java host class for the arguments of the latest call to a method, given back as the
// text of a JSON array.
std::string lastArgs(const std::string& method) {
    return testjvm::callString("com/quill/host/Scenario", "lastArgs", "(Ljava/lang/String;)Ljava/lang/String;",
                               &method);
}

// Every answer an observer is given, as "what type http status json".
class Recorder : public cKakaoObserver, public cPurchaseObserver {
public:
    // In order of arrival. Cases compare the whole vector, so a lost, repeated or extra answer
    // fails as surely as a wrong one.
    std::vector<std::string> seen;
    // Sampled inside the latest purchase callback, not afterwards; it keeps its value until the
    // next purchase answer.
    bool overlayWasUp = false;

    // Type 1, HTTP status 503, Kakao status -7 and text "x" give "onLogin 1 503 -7 x". An empty
    // text leaves a trailing space, which the expected strings must keep.
    void note(const char* what, const sKakaoArg& a) {
        seen.push_back(std::string(what) + " " + std::to_string(a.type) + " " + std::to_string(a.httpStatus) + " " +
                       std::to_string(a.kakaoStatus) + " " + a.json);
    }
    // The overlay is looked up here because only the callback can tell whether it was removed
    // before or after the observer was told. The brackets keep an empty transaction id visible.
    void notePurchase(const char* what, const sPurchaseArg& a) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        overlayWasUp = scene && scene->getChildByTag(cResumeDelegate::kTagRequesting);
        seen.push_back(std::string(what) + " " + std::to_string(a.resultCode) + " " + std::to_string(a.statusCode) +
                       " " + a.purchaseData + " " + a.dataSignature + " [" + a.transactionId + "]");
    }
    void onLogin(const sKakaoArg& a) override { note("onLogin", a); }
    void onLocalUser(const sKakaoArg& a) override { note("onLocalUser", a); }
    void onFriends(const sKakaoArg& a) override { note("onFriends", a); }
    void onLogout(const sKakaoArg& a) override { note("onLogout", a); }
    void onUnregister(const sKakaoArg& a) override { note("onUnregister", a); }
    void onMessage(const sKakaoArg& a) override { note("onMessage", a); }
    void onTimeline(const sKakaoArg& a) override { note("onTimeline", a); }
    void onResume(const sKakaoArg& a) override { note("onResume", a); }
    void onBuy(const sPurchaseArg& a) override { notePurchase("onBuy", a); }
    void onConsume(const sPurchaseArg& a) override { notePurchase("onConsume", a); }
};

// Each case starts after one onInit on its own scratch folder, with an empty scene running and the
// recorder attached to both facades. The state touched is global to the process, so TearDown has
// to put it back for the next case.
class EntryPoints : public ::testing::Test {
protected:
    void SetUp() override {
        env = testjvm::env();
        ASSERT_NE(env, nullptr);
        // Reset before onInit, so that a working bridge is owed to this case's onInit and not to
        // an earlier case.
        VUMPJniFunHelper::Reset();
        testjvm::loadScenario("{}");
        testjvm::drainHostLog();
        eng::clearMessageBoxHistory();
        eng::test::resetEngine();
        m_root = scratchDir();
        // Read before any case can change the language; TearDown restores it, so "ja" or "tr" does
        // not leak into later tests.
        m_previousLanguage = g_Config.getLaugauge();
        Java_com_quill_kakao_Natives_onInit(env, nullptr, str(m_root), nullptr, 0, 0, nullptr);
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::test::stepFrames(1);
        g_Kakao.attachObserver(&recorder);
        g_Purchase.attachObserver(&recorder);
    }
    void TearDown() override {
        // The global facades were given a pointer to a member of this fixture, so it must be
        // detached before the fixture is destroyed.
        g_Kakao.dettachObserver(&recorder);
        g_Purchase.dettachObserver(&recorder);
        // The global is cleared first, so nothing that runs during the removal can reach the node
        // through it. Removal drops only the parent's reference; release() gives back the one that
        // came from new.
        if (cResumeDelegate* node = g_ResumeDelegate) {
            g_ResumeDelegate = nullptr;
            node->removeFromParentAndCleanup(true);
            node->release();
        }
        eng::test::resetEngine();
        cFileUtil::SetStorePath("");
        g_Config.setLaugauge(m_previousLanguage);
        g_Error.clear();
        // These references are made outside any Java native method, so no return to Java frees
        // them and they are deleted by hand.
        for (jstring s : m_strings) env->DeleteLocalRef(s);
        EXPECT_FALSE(env->ExceptionCheck());
        // Complaints from checked JNI do not fail a test by themselves, so each one is turned into
        // a failure here.
        for (const std::string& w : testjvm::vmWarnings()) ADD_FAILURE() << "JVM: " << w;
        std::string cmd = "rm -rf '" + m_root + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << m_root;
    }

    // A Java string that lives until the end of the case.
    jstring str(const std::string& utf8) {
        // JNI's own NewStringUTF expects modified UTF-8, which has no four-byte form, so text with
        // emoji goes through the engine's helper.
        jstring s = eng::JniHelper::newString(env, utf8);
        m_strings.push_back(s);
        return s;
    }
    // A session node with its waiting overlay up on the running scene.
    void overlayUp() {
        // The node is made once and reused, so a case may call this again after the overlay has
        // been taken away.
        if (!g_ResumeDelegate) g_ResumeDelegate = new cResumeDelegate();
        g_ResumeDelegate->addRequesting();
        // Without this check, a later test that the overlay is gone would also pass if it had
        // never been shown.
        ASSERT_NE(eng::Director::getInstance()->getRunningScene()->getChildByTag(cResumeDelegate::kTagRequesting),
                  nullptr);
    }
    bool overlayShown() const {
        return eng::Director::getInstance()->getRunningScene()->getChildByTag(cResumeDelegate::kTagRequesting) !=
               nullptr;
    }

    JNIEnv* env = nullptr;
    Recorder recorder;
    std::string m_root;
    std::string m_previousLanguage;
    std::vector<jstring> m_strings;
};

TEST_F(EntryPoints, OnInitKeepsTheBridgeTheStorageRootTheErrorAndTheLanguage) {
    const std::string root = scratchDir();
    // The second onInit of the case, after the one in SetUp; the new root must replace the earlier
    // one.
    Java_com_quill_kakao_Natives_onInit(env, nullptr, str(root), str("No SD card \xF0\x9F\x93\xB1"), 7, 9, str("ja"));
    EXPECT_EQ(cFileUtil::GetStorePath(), root);
    EXPECT_EQ(g_Error, "No SD card \xF0\x9F\x93\xB1");
    EXPECT_EQ(g_Config.getLaugauge(), "ja");
    // The pending purchases are read and their reserve is made behind the launch.
    eng::StorageWorker::get().flush();
    // The exact listing also shows that nothing else was written into the root.
    EXPECT_EQ(listDir(root), std::vector<std::string>({".nomedia", cShopPending::kReserveName}));
    EXPECT_EQ(readAll(root + ".nomedia"), "");
    // The bridge found its class: a Java call goes through.
    EXPECT_FALSE(VUMPJniFunHelper::CallReturnBool("isAlpha"));
    EXPECT_TRUE(eng::messageBoxHistory().empty());

    // A ".nomedia" already there is left as it is.
    { std::ofstream(root + ".nomedia") << "kept"; }
    Java_com_quill_kakao_Natives_onInit(env, nullptr, str(root), nullptr, 0, 0, nullptr);
    EXPECT_EQ(readAll(root + ".nomedia"), "kept");
    // Null error and language leave what was there.
    EXPECT_EQ(g_Error, "No SD card \xF0\x9F\x93\xB1");
    EXPECT_EQ(g_Config.getLaugauge(), "ja");
    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(EntryPoints, OnInitTakesTheRootAsAFolderAndRemovesWhatKilledWritesLeft) {
    const std::string root = scratchDir();
    // "/tmp/e2e_startup_abc123/" becomes "/tmp/e2e_startup_abc123".
    const std::string bare = root.substr(0, root.size() - 1);
    // Folders are made first because ofstream does not create them. One is a leftover staging
    // folder with content, the other only resembles a temporary name and must stay.
    std::system(("mkdir -p '" + root + "sub/.unzip-staging999999993_3/pack' '" + root + "keep.tmp_dir'").c_str());
    // With process id 1234 this is "mine.json.tmp1234_0", the same form as the leftovers but with
    // a live process's number.
    const std::string own = "mine.json.tmp" + std::to_string(getpid()) + "_0";
    // The rows that go have a name, then ".tmp" or ".part", a process number, "_" and a counter.
    // The near misses lack one piece: "data.tmp12" has no counter, "photo.part_1" no process
    // number and ".tmp1_1" no name in front.
    struct File {
        const char* name;
        bool stays;
    } files[] = {{"setting.json", true},
                 {"setting.json.tmp999999991_0", false},
                 {"setting.json.tmp999999991_17", false},
                 {"sub/pic.png.part999999992_1", false},
                 {"sub/.unzip-staging999999993_3/pack/a.png", false},
                 {"notes.tmp", true},
                 {"data.tmp12", true},
                 {"photo.part_1", true},
                 {".tmp1_1", true},
                 {"sub/kept.png", true},
                 // This process's own temporary file: a write of this run may be under way.
                 {own.c_str(), true}};
    // Each stream is a temporary that closes at the end of its statement, so all the files are on
    // disk before onInit runs.
    for (const File& f : files) std::ofstream(root + f.name) << "x";
    // The platform may hand the root without its final "/": everything still goes inside it.
    Java_com_quill_kakao_Natives_onInit(env, nullptr, str(bare), nullptr, 0, 0, nullptr);
    EXPECT_EQ(cFileUtil::GetStorePath(), root);
    // The leftovers go on the storage worker, ahead of every later write.
    eng::StorageWorker::get().flush();
    struct stat st;
    EXPECT_EQ(stat((root + ".nomedia").c_str(), &st), 0) << ".nomedia goes inside the folder";
    // Joining the bare root and the name without a "/" would give
    // "/tmp/e2e_startup_abc123.nomedia", next to the folder.
    EXPECT_NE(stat((bare + ".nomedia").c_str(), &st), 0) << "not beside it";
    // Checks both directions: a leftover that survives fails, and so does a kept file that was
    // removed.
    for (const File& f : files) EXPECT_EQ(stat((root + f.name).c_str(), &st) == 0, f.stays) << f.name;
    // The staging folder itself must go, not just the file inside it.
    EXPECT_NE(stat((root + "sub/.unzip-staging999999993_3").c_str(), &st), 0);
    EXPECT_EQ(stat((root + "keep.tmp_dir").c_str(), &st), 0);
    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(EntryPoints, OnInitWithoutAStorageRootWritesNothingAnywhere) {
    // With an empty root, a name such as ".nomedia" would be a relative path, so the case runs in
    // an empty working folder where any such write would show up.
    const std::string cwd = scratchDir();
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    // SetUp has already set a root, so it is cleared here; otherwise the null root could not be
    // told from the earlier one.
    cFileUtil::SetStorePath("");
    g_Config.setLaugauge("tr");
    Java_com_quill_kakao_Natives_onInit(env, nullptr, nullptr, nullptr, 0, 0, nullptr);
    EXPECT_EQ(cFileUtil::GetStorePath(), "");
    EXPECT_EQ(g_Config.getLaugauge(), "tr");
    EXPECT_EQ(g_Error, "");
    EXPECT_TRUE(listDir(cwd).empty());
    ASSERT_EQ(chdir(previous), 0);
    // rmdir removes only an empty folder, and the working directory has been moved back before it
    // is removed.
    rmdir(cwd.c_str());
    // The bridge is initialised all the same.
    VUMPJniFunHelper::Call("openNotice");
    EXPECT_TRUE(eng::messageBoxHistory().empty());
}

TEST_F(EntryPoints, PlatformAnswersCarryTheirNumbersAndTextToEveryObserver) {
    const struct {
        AnswerEntry entry;
        const char* observed;
    } answers[] = {
        {Java_com_quill_kakao_Natives_onLogin, "onLogin"},
        {Java_com_quill_kakao_Natives_onLocalUser, "onLocalUser"},
        {Java_com_quill_kakao_Natives_onFriends, "onFriends"},
        {Java_com_quill_kakao_Natives_onLogout, "onLogout"},
        {Java_com_quill_kakao_Natives_onUnregister, "onUnregister"},
        {Java_com_quill_kakao_Natives_onMessage, "onMessage"},
        {Java_com_quill_kakao_Natives_onMessageCurPopup, "onMessage"},   // the last observer only
        {Java_com_quill_kakao_Natives_onTimeline, "onTimeline"},
    };
    for (const auto& a : answers) {
        // Cleared for each entry, so the comparison below covers exactly the two calls made for
        // this one.
        recorder.seen.clear();
        // Not JSON the facade can read: the answer is delivered all the same.
        a.entry(env, nullptr, 1, 503, -7, str("Mimi \xF0\x9F\x90\xB1 \xED\x95\x9C"));
        // A null text must arrive as an empty string, with the numbers still delivered: "onLogin 2
        // 0 0 " with its trailing space.
        a.entry(env, nullptr, 2, 0, 0, nullptr);
        EXPECT_EQ(recorder.seen, (std::vector<std::string>{
                                     std::string(a.observed) + " 1 503 -7 Mimi \xF0\x9F\x90\xB1 \xED\x95\x9C",
                                     std::string(a.observed) + " 2 0 0 ",
                                 }));
    }
}

TEST_F(EntryPoints, AResumeAnswerWhileTheTitleIsUpIsALoginAnswer) {
    linkSessionNode();   // as the launch does
    // The scene change takes effect on the next frame, so a frame is stepped before asking whether
    // the title is up.
    eng::Director::getInstance()->replaceScene(cCiScene::create());
    eng::test::stepFrames(1);
    ASSERT_TRUE(cCiLayer::isIn());
    Java_com_quill_kakao_Natives_onResume(env, nullptr, 0, 200, 0, str("{}"));
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(1);
    ASSERT_FALSE(cCiLayer::isIn());
    // With the title gone, the same entry now reports onResume, and the null text becomes an empty
    // one.
    Java_com_quill_kakao_Natives_onResume(env, nullptr, 1, 401, 12289, nullptr);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"onLogin 0 200 0 {}", "onResume 1 401 12289 "}));
    // The links are static and were filled by linkSessionNode(), so they are emptied again for the
    // cases that follow.
    cResumeDelegate::links() = cResumeDelegate::Links();
}

TEST_F(EntryPoints, SignedOutIsAFailedResumeWithNoTextAndTheOverlayGone) {
    overlayUp();
    // The entry receives only the two status numbers; the type 1 and the empty text in the
    // expected answer are added on the native side.
    Java_com_quill_kakao_Natives_onSingeOuted(env, nullptr, 401, 12289);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"onResume 1 401 12289 "}));
    EXPECT_FALSE(overlayShown());
}

TEST_F(EntryPoints, ABuyResultRemovesTheOverlayBeforeTheObserverAndAConsumeResultDoesNot) {
    overlayUp();
    Java_com_quill_kakao_Natives_onBuy(env, nullptr, 0, 3, str("{\"orderId\":\"o-1\"}"), str("sig=="));
    // False here means the overlay was already gone inside onBuy; the next check alone would also
    // pass if it were removed just after the observer ran.
    EXPECT_FALSE(recorder.overlayWasUp);
    EXPECT_FALSE(overlayShown());

    // The buy result took the overlay away, so it is put up again. The recorder's flag is still
    // false, so the true below can only come from onConsume.
    overlayUp();
    Java_com_quill_kakao_Natives_onConsume(env, nullptr, 524296, 0, nullptr, nullptr);
    EXPECT_TRUE(recorder.overlayWasUp);
    EXPECT_TRUE(overlayShown());
    // Null purchase data and signature become empty strings, which leaves three spaces in a row
    // before the "[]" of the empty transaction id.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"onBuy 0 3 {\"orderId\":\"o-1\"} sig== []",
                                                        "onConsume 524296 0   []"}));
}

TEST_F(EntryPoints, TheVersionThePacketNoticeAndTheBackKeyOfTheWebView) {
    jstring version = Java_com_quill_kakao_Natives_getVersion(env, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(eng::JniHelper::jstringToString(env, version), "1.0.8");
    // This reference was made by the entry and not by str(), so TearDown does not know of it.
    env->DeleteLocalRef(version);

    // The null last argument must be tolerated, and a packet notice must reach no observer and
    // raise no message box.
    Java_com_quill_kakao_Natives_onRecvPacket(env, nullptr, 3, str("a"), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(eng::messageBoxHistory().empty());

    struct BackLayer : eng::Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    // autorelease() hands over the reference from new, and addChild() gives the scene its own, so
    // the layer must join the scene before the pool is next drained.
    auto* layer = new BackLayer();
    layer->init();
    layer->autorelease();
    eng::Director::getInstance()->getRunningScene()->addChild(layer);
    layer->setKeypadEnabled(true);
    Java_com_quill_kakao_Natives_onWebviewPopup(env, nullptr);
    // Exactly one: the key press must be neither lost nor delivered twice.
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(EntryPoints, TheAccountsAlarmReachesTheJavaSideAsDecimalText) {
    testjvm::drainHostLog();
    accountlinks::startAlarm(3600, "Pet", "Mimi \xF0\x9F\x90\xB1 is full", "1");
    // The number 3600 arrives as the text "3600", and the emoji passes through to Java and back
    // unchanged.
    EXPECT_EQ(lastArgs("startAlram"), "[\"3600\",\"Pet\",\"Mimi \xF0\x9F\x90\xB1 is full\",\"1\"]");
    EXPECT_TRUE(eng::messageBoxHistory().empty());
}

} // namespace

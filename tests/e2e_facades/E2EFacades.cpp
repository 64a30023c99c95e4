#include "Classes/core/NativeEntries.h"
#include "tests/e2e_facades/E2EFacades.h"

#include "engine/platform/jni/JniHelper.h"
#include "tests/support/EngineTestSupport.h"

#include <curl/curl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>


namespace e2efacades {

namespace {

JavaVM* g_vm = nullptr;

void registerNatives(JNIEnv* e) {
    jclass cls = e->FindClass("com/quill/kakao/Natives");
    if (!cls) throw std::runtime_error("no Natives class");
#define ANSWER(NAME) {const_cast<char*>(#NAME), const_cast<char*>("(IIILjava/lang/String;)V"), \
                      reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_##NAME)}
    JNINativeMethod methods[] = {
        ANSWER(onLogin), ANSWER(onLocalUser), ANSWER(onFriends), ANSWER(onLogout), ANSWER(onUnregister),
        ANSWER(onMessage), ANSWER(onMessageCurPopup), ANSWER(onTimeline), ANSWER(onResume),
        {const_cast<char*>("onSingeOuted"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_onSingeOuted)},
        {const_cast<char*>("onBuy"), const_cast<char*>("(IILjava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_onBuy)},
        {const_cast<char*>("onConsume"), const_cast<char*>("(IILjava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_onConsume)},
        {const_cast<char*>("onWebviewPopup"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_onWebviewPopup)},
        {const_cast<char*>("exitGame"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_quill_kakao_Natives_exitGame)},
    };
#undef ANSWER
    if (e->RegisterNatives(cls, methods, sizeof methods / sizeof methods[0]) != JNI_OK)
        throw std::runtime_error("RegisterNatives failed");
    e->DeleteLocalRef(cls);
}

void createVm() {
    std::string classPath = std::string("-Djava.class.path=") + ZUNK_HOST_CLASSES;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
        throw std::runtime_error("JNI_CreateJavaVM failed");
    eng::JniHelper::setJavaVM(g_vm);
    registerNatives(e);
}

jstring toJava(JNIEnv* e, const std::string& s) { return eng::JniHelper::newString(e, s); }

std::string callStatic(const char* cls, const char* method, const char* sig, const std::string* arg) {
    JNIEnv* e = env();
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, cls, method, sig)) throw std::runtime_error(method);
    jstring a = arg ? toJava(e, *arg) : nullptr;
    std::string out;
    const std::string s(sig);
    if (s.back() == 'V') {
        if (a) e->CallStaticVoidMethod(info.classID, info.methodID, a);
        else e->CallStaticVoidMethod(info.classID, info.methodID);
    } else if (s.back() == 'I') {
        jint n = e->CallStaticIntMethod(info.classID, info.methodID, a);
        out = std::to_string(n);
    } else {
        jobject r = a ? e->CallStaticObjectMethod(info.classID, info.methodID, a)
                      : e->CallStaticObjectMethod(info.classID, info.methodID);
        out = eng::JniHelper::jstringToString(e, static_cast<jstring>(r));
        if (r) e->DeleteLocalRef(r);
    }
    eng::JniHelper::checkException(e);
    if (a) e->DeleteLocalRef(a);
    return out;
}

size_t collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

std::string http(const std::string& url, const std::string* body) {
    CURL* c = curl_easy_init();
    if (!c) return "";
    std::string out;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);   // the VM owns the signal handlers
    curl_slist* headers = nullptr;
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->c_str());
    }
    CURLcode rc = curl_easy_perform(c);
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    return rc == CURLE_OK ? out : std::string();
}

} // namespace

JNIEnv* env() {
    static std::once_flag once;
    std::call_once(once, createVm);
    return eng::JniHelper::getEnv();
}

void loadScenario(const std::string& json) {
    callStatic("com/quill/host/Scenario", "loadText", "(Ljava/lang/String;)V", &json);
}

std::vector<std::string> drainHostLog() {
    std::string all = callStatic("com/quill/host/HostLog", "drain", "()Ljava/lang/String;", nullptr);
    std::vector<std::string> lines;
    std::istringstream in(all);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

int callCount(const std::string& method) {
    return std::atoi(callStatic("com/quill/host/Scenario", "callCount", "(Ljava/lang/String;)I", &method).c_str());
}

std::string lastArgs(const std::string& method) {
    return callStatic("com/quill/host/Scenario", "lastArgs", "(Ljava/lang/String;)Ljava/lang/String;", &method);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        callStatic("com/quill/host/Scenario", "tick", "()V", nullptr);
        eng::test::stepFrames(1);
    }
}

bool framesUntil(const std::function<bool()>& pred, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        frames(1);
        // Replies come from the server's own clock, not game time: give its worker a moment.
        if (i > 10) usleep(2000);
    }
    return pred();
}

// --- local server ---

LocalServer::LocalServer() {
    char pattern[] = "/tmp/zunk_e2efac_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return;
    m_dir = made;
    const std::string portFile = m_dir + "/port";
    const std::string server = std::string(ZUNK_SOURCE_DIR) + "/tools/server/server.py";
    m_pid = fork();
    if (m_pid == 0) {
        execlp("python3", "python3", server.c_str(), "--content", ZUNK_CONTENT_DIR, "--port", "0", "--port-file",
               portFile.c_str(), "--quiet", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Waits for the port file the server writes once it listens (start-up, not game time).
    for (int i = 0; i < 500 && m_port == 0; ++i) {
        std::ifstream in(portFile);
        int p = 0;
        if (in >> p) m_port = p;
        else usleep(20000);
    }
}

LocalServer::~LocalServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (!m_dir.empty()) std::system(("rm -rf '" + m_dir + "'").c_str());
}

std::string LocalServer::gameUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/game/"; }

std::string LocalServer::control(const std::string& name, const std::string& body) {
    return http("http://127.0.0.1:" + std::to_string(m_port) + "/_control/" + name, &body);
}

std::string LocalServer::get(const std::string& path) {
    return http("http://127.0.0.1:" + std::to_string(m_port) + "/_control/" + path, nullptr);
}

Json::Value LocalServer::account(const std::string& usn) {
    const std::string text = get("account?usn=" + usn);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &errors);
    return v.isObject() ? v["account"] : Json::Value();
}

} // namespace e2efacades

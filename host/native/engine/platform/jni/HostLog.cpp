#include "host/native/engine/platform/jni/HostLog.h"

#include "engine/platform/jni/JniHelper.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace eng {
namespace hostlog {

namespace {
const char* const kClass = "com/quill/host/HostLog";
const char* const kMethod = "event";
const char* const kSig = "(Ljava/lang/String;)V";

// The logger's class and method, looked up once per VM: every frame logs events, and a look-up
// per event (the class by name, the method by signature) would weigh on the frames the host
// measures. The class is held by a global reference of its own, so forgetting JniHelper's class
// cache leaves it valid; a missing class is remembered too, so a real app pays nothing per event.
struct Logger {
    JavaVM* vm = nullptr;
    jclass cls = nullptr;       // global reference
    jmethodID method = nullptr;
};
std::mutex g_loggerMutex;
Logger g_logger;

bool lookUp(JniMethodInfo& info) {
    JavaVM* vm = JniHelper::getJavaVM();
    if (!vm) return false;
    std::lock_guard<std::mutex> lock(g_loggerMutex);
    if (g_logger.vm != vm) {
        JniMethodInfo found;
        Logger next;
        next.vm = vm;
        if (JniHelper::getStaticMethodInfo(found, kClass, kMethod, kSig)) {
            next.cls = static_cast<jclass>(found.env->NewGlobalRef(found.classID));
            next.method = next.cls ? found.methodID : nullptr;
        }
        // The old VM's reference cannot be freed through the new VM; there is one VM a process.
        g_logger = next;
    }
    if (!g_logger.method) return false;
    info.env = JniHelper::getEnv();
    info.classID = g_logger.cls;
    info.methodID = g_logger.method;
    return info.env != nullptr;
}

bool secretName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const parts[] = {"token", "session", "secret", "passw", "signature", "auth"};
    for (const char* p : parts)
        if (name.find(p) != std::string::npos) return true;
    static const char* const exact[] = {"sid", "key", "sig", "pw", "pwd"};
    for (const char* e : exact)
        if (name == e) return true;
    return name.size() > 3 && (name.compare(name.size() - 3, 3, "key") == 0);
}
} // namespace

bool available() {
    JniMethodInfo info;
    return lookUp(info);
}

void event(const std::string& jsonObject) {
    JniMethodInfo info;
    if (!lookUp(info)) return;
    jstring text = JniHelper::newString(info.env, jsonObject);
    if (!text) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
    JniHelper::checkException(info.env);
    info.env->DeleteLocalRef(text);
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out += "\"";
    return out;
}

std::string redactUrl(const std::string& url) {
    size_t q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    size_t pos = q + 1;
    while (pos <= url.size()) {
        size_t amp = url.find('&', pos);
        if (amp == std::string::npos) amp = url.size();
        std::string pair = url.substr(pos, amp - pos);
        size_t eq = pair.find('=');
        if (eq != std::string::npos && secretName(pair.substr(0, eq)))
            pair = pair.substr(0, eq + 1) + "***";
        out += pair;
        if (amp < url.size()) out += '&';
        pos = amp + 1;
    }
    return out;
}

void popup(const std::string& className, int tag, const std::vector<std::string>& texts) {
    std::string json = "{\"ev\":\"popup\",\"class\":" + quote(className) + ",\"tag\":" + std::to_string(tag) +
                       ",\"texts\":[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) json += ",";
        json += quote(texts[i]);
    }
    json += "]}";
    event(json);
}

void http(const std::string& method, const std::string& url, const std::string& tag) {
    event("{\"ev\":\"http\",\"method\":" + quote(method) + ",\"url\":" + quote(redactUrl(url)) +
          ",\"tag\":" + quote(tag) + "}");
}

void sound(const std::string& kind, const std::string& path) {
    event("{\"ev\":\"sound\",\"kind\":" + quote(kind) + ",\"path\":" + quote(path) + "}");
}

} // namespace hostlog
} // namespace eng

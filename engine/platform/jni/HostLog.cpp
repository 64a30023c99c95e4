/*
 * Sends engine events to a static Java method as JSON text, one object per call. The popup, http
 * and sound helpers build their object with quote and pass it to event, which looks up the method,
 * converts the text and makes the call. Where the Java class or method is not found, the event is
 * dropped and the engine carries on.
 */
#include "engine/platform/jni/HostLog.h"

#include "engine/platform/jni/JniHelper.h"

#include <cctype>
#include <cstdio>

namespace eng {
namespace hostlog {

namespace {
const char* const kClass = "com/quill/host/HostLog";
const char* const kMethod = "event";
const char* const kSig = "(Ljava/lang/String;)V";

bool lookUp(JniMethodInfo& info) {
    // One look-up per VM: a missing class is remembered so a real app pays nothing per event.
    static JavaVM* checkedVm = nullptr;
    static bool present = false;
    JavaVM* vm = JniHelper::getJavaVM();
    if (!vm) return false;
    // Only a miss is answered from memory. A hit goes through getStaticMethodInfo each time,
    // because info.env must belong to the calling thread.
    if (checkedVm == vm && !present) return false;
    bool ok = JniHelper::getStaticMethodInfo(info, kClass, kMethod, kSig);
    checkedVm = vm;
    present = ok;
    return ok;
}

// Decides by name alone whether a query value is masked, ignoring case. Long fragments match
// anywhere ("access_token"), while short ones must be the whole name, so "sid" is masked and
// "side" is not. The last test catches names ending in "key", such as "api_key".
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
    // An exception thrown by the Java side is cleared here, as it must not be pending when the
    // next JNI call is made.
    JniHelper::checkException(info.env);
    // A native thread may never return to Java, which is what would free local references, so each
    // event frees its own.
    info.env->DeleteLocalRef(text);
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20; they are copied
    // unchanged.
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

// Masks values in the query and keeps the names: "p?sid=42&x=1" becomes "p?sid=***&x=1". A pair
// without "=" is copied as it is.
std::string redactUrl(const std::string& url) {
    size_t q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    size_t pos = q + 1;
    // With "<=", a URL ending in "?" or "&" gets one last empty pair, and pos then moves past the
    // end and stops the loop.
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

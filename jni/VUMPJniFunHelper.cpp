// Every call takes the same path (prepare, convert, call, check, clean up), so the failure
// rules live in one place: a missing VM, class or method shows the "Assert error" box and
// the call is skipped; a Java exception is described, cleared and counts as a failed call
// (a returning form then answers false or the empty text); the Java strings made for
// arguments are deleted right after the call, because a thread attached from native code
// never returns to Java to free them.
#include "jni/VUMPJniFunHelper.h"

#include "jni/VUMPJniValueHelper.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cKakao.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/jni/JniHelper.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>


// Turns C++ calls into calls of static Java methods, picking the JNI signature by the overload
// used, and puts the game's platform functions on top of them. Init must have found the Java class
// before a call can go through; the class, the VM and the observer are static state shared by all
// overloads. The platform functions at the end check or convert their arguments and hand them to
// an overload by method name. The ellipsis function goes its own way: it asks the engine's look-up
// directly, falls back to an engine measurement and keeps Java's answers in a map under a mutex.
JavaVM* VUMPJniFunHelper::mVm = nullptr;
jclass VUMPJniFunHelper::mCls = nullptr;
VUMPJniFunHelper::CallObserver VUMPJniFunHelper::mObserver = nullptr;

// Hands back the observer it replaces, so a caller can watch for a while and then put the earlier
// one back. Null switches the watching off.
VUMPJniFunHelper::CallObserver VUMPJniFunHelper::SetCallObserver(CallObserver observer) {
    CallObserver previous = mObserver;
    mObserver = observer;
    return previous;
}

namespace {

const char* const kSourceFile = "jni/VUMPJniFunHelper.cpp";

// The line comes from __LINE__ inside VUMP_PREPARE, which expands to the line where the macro is
// used. Since the overloads of one name pass the same function text, that number is what tells
// them apart in the box.
void assertBox(const char* function, int line) {
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", kSourceFile, function, line);
    eng::MessageBox(text, "Assert error");
}

// The Java strings of one call's text arguments; deleted when the call is over.
class LocalStrings {
public:
    // Takes pointers because an initializer_list cannot hold references, and this way no text is
    // copied. They are read only here, so the strings need not outlive the constructor.
    LocalStrings(JNIEnv* env, std::initializer_list<const std::string*> texts) : m_env(env) {
        for (const std::string* t : texts) {
            jstring s = eng::JniHelper::newString(env, *t);
            if (!s) m_ok = false;
            // A failed string is stored as null too, so index i stays the i-th argument and the
            // destructor can skip it.
            m_strings.push_back(s);
        }
    }
    ~LocalStrings() {
        for (jstring s : m_strings)
            if (s) m_env->DeleteLocalRef(s);
    }
    // A copy would delete the same local references a second time.
    LocalStrings(const LocalStrings&) = delete;
    LocalStrings& operator=(const LocalStrings&) = delete;
    bool ok() const { return m_ok; }
    jstring operator[](size_t i) const { return m_strings[i]; }

private:
    JNIEnv* m_env;
    std::vector<jstring> m_strings;
    bool m_ok = true;
};

// After the call: a pending exception is described and cleared; true when the call failed.
bool failedWithException(JNIEnv* env, const std::string& name) {
    // Has to come straight after the Java call: with an exception pending, most JNI functions must
    // not be called. The void forms ignore the answer and need only the clearing.
    if (!eng::JniHelper::checkException(env)) return false;
    eng::log("error call - %s (exception)", name.c_str());
    return true;
}

} // namespace

// Steps 1 to 4 of every call: the VM, the class, the thread's environment and the method.
// On failure the box is shown (the log line first when logMissing) and env is null.
#define VUMP_PREPARE(sig, logMissing, function)                                         \
    if (mObserver) mObserver(name);                                                     \
    mVm = eng::JniHelper::getJavaVM();                                                  \
    if (!mVm || !mCls) {                                                                \
        assertBox(function, __LINE__);                                                  \
        return VUMP_FAIL;                                                               \
    }                                                                                   \
    JNIEnv* env = Attach();                                                             \
    if (!env) {                                                                         \
        assertBox(function, __LINE__);                                                  \
        return VUMP_FAIL;                                                               \
    }                                                                                   \
    jmethodID mid = env->GetStaticMethodID(mCls, name.c_str(), sig);                    \
    if (!mid) {                                                                         \
        env->ExceptionClear();                                                          \
        if (logMissing) eng::log("error call - %s", name.c_str());                      \
        assertBox(function, __LINE__);                                                  \
        return VUMP_FAIL;                                                               \
    }

// May be called again: the VM is refreshed each time, while a class already found is kept. A
// failed look-up leaves mCls null, so a later Init tries once more.
void VUMPJniFunHelper::Init(JNIEnv* env) {
    if (!env) return;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) {
        // The engine keeps the first VM it was given. VUMP_PREPARE reloads mVm from the engine
        // before each call, so the engine's VM is the one that counts there.
        if (!eng::JniHelper::getJavaVM()) eng::JniHelper::setJavaVM(vm);
        SetVm(vm);
    }
    if (mCls) return;   // looked up once for the life of the process
    jclass local = env->FindClass(ClassName());
    if (!local) {
        // FindClass leaves an exception pending when it fails, and it must be gone before the next
        // look-up uses JNI.
        env->ExceptionClear();
        // The engine's look-up also tries the class loader kept at library load.
        jclass cached = eng::JniHelper::getClassID(ClassName());
        if (cached) mCls = static_cast<jclass>(env->NewGlobalRef(cached));
        return;
    }
    // A local reference ends with the current native call and belongs to one thread; the class is
    // used later and from other threads, so it needs a global one.
    mCls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

void VUMPJniFunHelper::SetVm(JavaVM* vm) { mVm = vm; }

JNIEnv* VUMPJniFunHelper::Attach() { return eng::JniHelper::getEnv(); }

namespace {
// The app's answers so far: a list of rows shortens the same few names over and over, and each
// call crosses into Java and measures there (about 50 µs, 28 of them were most of the inbox's
// opening frame). The app's font does not change while it runs, so an answer stays right. Only
// the app's own answers are kept; the stand-in cut is cheap and is asked again.
struct EllipsisKey {
    std::string text;
    float width;
    float fontSize;
    // The two numbers are compared first because that is cheap; the text is compared only when
    // both are equal. Sizes must match exactly, so the same name at width 100 and at width 100.5
    // makes two entries.
    bool operator<(const EllipsisKey& o) const {
        if (width != o.width) return width < o.width;
        if (fontSize != o.fontSize) return fontSize < o.fontSize;
        return text < o.text;
    }
};
constexpr size_t kEllipsisKept = 512;
// Guards g_ellipsis; hold it for each look-up, insertion and clearing.
std::mutex g_ellipsisMutex;
std::map<EllipsisKey, std::string> g_ellipsis;
} // namespace

void VUMPJniFunHelper::Reset() {
    if (mCls) {
        if (JNIEnv* env = eng::JniHelper::getEnv()) env->DeleteGlobalRef(mCls);
    }
    // With the class null, calls fail in VUMP_PREPARE until Init looks it up again. The VM and the
    // observer stay as they are.
    mCls = nullptr;
    // A new start may bring another app (the tests' VMs): its answers are asked afresh.
    std::lock_guard<std::mutex> lock(g_ellipsisMutex);
    g_ellipsis.clear();
}

#define VUMP_FAIL

// VUMP_PREPARE reads the parameter called name and declares env and mid in this scope, so those
// names are fixed in each function that uses it.
void VUMPJniFunHelper::Call(const std::string& name) {
    VUMP_PREPARE("()V", true, "Call");
    env->CallStaticVoidMethod(mCls, mid);
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, const std::string& text) {
    VUMP_PREPARE("(Ljava/lang/String;)V", true, "Call");
    LocalStrings s(env, {&text});
    // Leaves without calling Java; the strings that were made are still freed by the destructor of
    // s.
    if (!s.ok()) return;
    env->CallStaticVoidMethod(mCls, mid, s[0]);
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, const std::string& text1, const std::string& text2,
                            const std::string& text3, const std::string& text4) {
    // With false as the second argument a missing method shows only the box, without the log line
    // before it.
    VUMP_PREPARE("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", false, "Call");
    LocalStrings s(env, {&text1, &text2, &text3, &text4});
    if (!s.ok()) return;
    env->CallStaticVoidMethod(mCls, mid, s[0], s[1], s[2], s[3]);
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, const std::string& text, int int1, int int2, int int3,
                            int int4) {
    VUMP_PREPARE("(Ljava/lang/String;IIII)V", true, "Call");
    LocalStrings s(env, {&text});
    if (!s.ok()) return;
    // The arguments pass through a variadic call, where the compiler cannot check them against the
    // signature. Each cast gives the exact JNI type that its letter stands for.
    env->CallStaticVoidMethod(mCls, mid, s[0], jint(int1), jint(int2), jint(int3), jint(int4));
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                            int a8) {
    VUMP_PREPARE("(IIIIIIII)V", false, "Call");
    env->CallStaticVoidMethod(mCls, mid, jint(a1), jint(a2), jint(a3), jint(a4), jint(a5), jint(a6), jint(a7),
                              jint(a8));
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                            int a8, int a9, int a10, int a11, int a12) {
    VUMP_PREPARE("(IIIIIIIIIIII)V", false, "Call");
    env->CallStaticVoidMethod(mCls, mid, jint(a1), jint(a2), jint(a3), jint(a4), jint(a5), jint(a6), jint(a7),
                              jint(a8), jint(a9), jint(a10), jint(a11), jint(a12));
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, int64_t number, const std::string& text1,
                            const std::string& text2, const std::string& text3, const std::string& text4) {
    VUMP_PREPARE("(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", false, "Call");
    LocalStrings s(env, {&text1, &text2, &text3, &text4});
    if (!s.ok()) return;
    // J makes Java read a 64-bit value, so the number must go in as a jlong; a narrower type would
    // spoil the arguments after it.
    env->CallStaticVoidMethod(mCls, mid, jlong(number), s[0], s[1], s[2], s[3]);
    failedWithException(env, name);
}

void VUMPJniFunHelper::Call(const std::string& name, int value) {
    VUMP_PREPARE("(I)V", false, "Call");
    env->CallStaticVoidMethod(mCls, mid, jint(value));
    failedWithException(env, name);
}

#undef VUMP_FAIL
// VUMP_FAIL is expanded where VUMP_PREPARE is used, not where that macro is defined, so this value
// becomes the early return of the bool forms below.
#define VUMP_FAIL false

bool VUMPJniFunHelper::CallReturnBool(const std::string& name) {
    VUMP_PREPARE("()Z", false, "CallReturnBool");
    jboolean result = env->CallStaticBooleanMethod(mCls, mid);
    // After an exception the returned value means nothing, so this check comes before result is
    // read.
    if (failedWithException(env, name)) return false;
    return result == JNI_TRUE;
}

bool VUMPJniFunHelper::CallReturnBool(const std::string& name, const std::string& text) {
    VUMP_PREPARE("(Ljava/lang/String;)Z", false, "CallReturnBool");
    LocalStrings s(env, {&text});
    if (!s.ok()) return false;
    jboolean result = env->CallStaticBooleanMethod(mCls, mid, s[0]);
    if (failedWithException(env, name)) return false;
    return result == JNI_TRUE;
}

#undef VUMP_FAIL
#define VUMP_FAIL

void VUMPJniFunHelper::CallReturnString(const std::string& name, std::string& out) {
    // Comes before VUMP_PREPARE because the macro may return; otherwise a failed call would leave
    // the caller's old text in out.
    out.clear();
    VUMP_PREPARE("()Ljava/lang/String;", false, "CallReturnString");
    jobject result = env->CallStaticObjectMethod(mCls, mid);
    if (failedWithException(env, name)) return;
    if (!result) return;
    VUMPJniValueHelper::GetString(env, static_cast<jstring>(result), out);
    env->DeleteLocalRef(result);
}

#undef VUMP_FAIL
#undef VUMP_PREPARE

// --- the tables ---

#define S "Ljava/lang/String;"

// Neighbouring literals are joined by the compiler: "(" S "FF)" S becomes
// "(Ljava/lang/String;FF)Ljava/lang/String;". The calls do not read this table but carry their own
// signatures, so a change has to be made in both places. Methods are found by name, so the
// spelling must be exactly the one on the Java side.
const std::vector<sJavaMethod>& VUMPJniFunHelper::JavaMethods() {
    static const std::vector<sJavaMethod> table = {
        {"login", "()V"},
        {"logout", "()V"},
        {"localuser", "()V"},
        {"friends", "()V"},
        {"unregister", "()V"},
        {"resume", "()V"},
        {"hasTocken", "()Z"},
        {"isAlpha", "()Z"},
        {"getGameServerUrl", "()" S},
        {"messageCurPopup", "(" S S S S ")V"},
        {"registerTimeline", "(J" S S S S ")V"},
        {"oepnUrlFromLine", "(" S ")V"},
        {"openMarket", "()V"},
        {"openNotice", "()V"},
        {"openHelp", "()V"},
        {"openTerms", "(I)V"},
        {"buy", "(" S ")V"},
        {"consume", "(" S ")V"},
        {"addLoading", "(IIIIIIIIIIII)V"},
        {"removeLoading", "()V"},
        {"showWebView", "(" S "IIII)V"},
        {"showNoticeView", "(" S "IIII)V"},
        {"showWebViewKeyInput", "(" S "IIII)V"},
        {"visibleView", "()V"},
        {"invisibleView", "()V"},
        {"removeWebView", "()V"},
        {"openUrl", "(" S ")V"},
        {"excuteApp", "(" S ")V"},
        {"isInstalledApp", "(" S ")Z"},
        {"openAdpopcornIgaw", "(IIIIIIII)V"},
        {"startAlram", "(" S S S S ")V"},
        {"keepScreenOn", "()V"},
        {"keepScreenOff", "()V"},
        {"getStringWithEllipsis", "(" S "FF)" S},
    };
    return table;
}

// The opposite direction: methods that Java calls and native code implements. Most rows take three
// ints and a text, but onBuy and onConsume take two ints and two texts, and onSingeOuted two ints
// alone.
const std::vector<sJavaMethod>& VUMPJniFunHelper::NativeMethods() {
    static const std::vector<sJavaMethod> table = {
        {"onInit", "(" S S "II" S ")V"},
        {"onLogin", "(III" S ")V"},
        {"onLocalUser", "(III" S ")V"},
        {"onFriends", "(III" S ")V"},
        {"onLogout", "(III" S ")V"},
        {"onUnregister", "(III" S ")V"},
        {"onMessage", "(III" S ")V"},
        {"onMessageCurPopup", "(III" S ")V"},
        {"onTimeline", "(III" S ")V"},
        {"onResume", "(III" S ")V"},
        {"onSingeOuted", "(II)V"},
        {"onBuy", "(II" S S ")V"},
        {"onConsume", "(II" S S ")V"},
        {"onWebviewPopup", "()V"},
        {"exitGame", "()V"},
        {"onRecvPacket", "(I" S S ")V"},
        {"getVersion", "()" S},
    };
    return table;
}

#undef S

// --- platform call functions ---


bool isWebAddress(const std::string& url) {
    // The bytes are read as unsigned, so those of UTF-8 letters (0x80 and up) pass. As signed
    // values they would be negative and count as blanks.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    const size_t host = colon + 3;
    const size_t end = url.find_first_of("/?#", host);
    return (end == std::string::npos ? url.size() : end) > host;
}

void openUrl(const std::string& url) {
    if (url.empty()) return;
    if (!isWebAddress(url)) {
        // The message leaves the refused text out of the log.
        eng::log("[W] openUrl refused: not an http(s) address");
        return;
    }
    VUMPJniFunHelper::Call("openUrl", url);
}

void excuteApp(const std::string& packageName) {
    if (packageName.empty()) return;
    VUMPJniFunHelper::Call("excuteApp", packageName);
    // Runs whatever became of the call, since Call reports no result. The request to Java has to
    // go out first.
    g_Kakao.exitGame();
}

bool isInstalledApp(const std::string& packageName) {
    // An empty name is answered without crossing into Java. False can also mean that the call
    // itself failed.
    if (packageName.empty()) return false;
    return VUMPJniFunHelper::CallReturnBool("isInstalledApp", packageName);
}

void openAdpopcornIgaw() {
    // The second rectangle sits centred in the first with a margin of 12 on each side: 200 + 12 =
    // 212 and 80 - 2 * 12 = 56. Both are converted and passed as x, y, width, height, with
    // fractions cut off by int.
    const eng::Rect a = getOriginalCoord(eng::Rect(200, 360, 80, 80));
    const eng::Rect b = getOriginalCoord(eng::Rect(212, 372, 56, 56));
    VUMPJniFunHelper::Call("openAdpopcornIgaw", int(a.origin.x), int(a.origin.y), int(a.size.width),
                           int(a.size.height), int(b.origin.x), int(b.origin.y), int(b.size.width),
                           int(b.size.height));
}

void startAlram(unsigned int seconds, const std::string& title, const std::string& text, const std::string& id) {
    // The Java method takes four texts, so the delay travels as decimal digits. The largest 32-bit
    // value, 4294967295, needs 10 characters and the closing zero, which fits in 16.
    char delay[16];
    std::snprintf(delay, sizeof delay, "%u", seconds);
    VUMPJniFunHelper::Call("startAlram", std::string(delay), title, text, id);
}

void keepScreenOn() { VUMPJniFunHelper::Call("keepScreenOn"); }

void keepScreenOff() { VUMPJniFunHelper::Call("keepScreenOff"); }

// Does not use VUMP_PREPARE, so the call observer is not told of it.
std::string getStringWithEllipsisJni(const std::string& text, float width, float fontSize) {
    EllipsisKey key{text, width, fontSize};
    {
        // The lock ends with this block, so no thread waits while another one measures in Java.
        // Two threads may then measure the same text at once, which costs time but does no harm.
        std::lock_guard<std::mutex> lock(g_ellipsisMutex);
        auto it = g_ellipsis.find(key);
        if (it != g_ellipsis.end()) return it->second;
    }
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, VUMPJniFunHelper::ClassName(), "getStringWithEllipsis",
                                             "(Ljava/lang/String;FF)Ljava/lang/String;"))
        return eng::fitTextWithEllipsis(text, width, fontSize);
    JNIEnv* env = info.env;
    jstring jtext = eng::JniHelper::newString(env, text);
    if (!jtext) return eng::fitTextWithEllipsis(text, width, fontSize);
    auto* result = static_cast<jstring>(
        env->CallStaticObjectMethod(info.classID, info.methodID, jtext, static_cast<jfloat>(width), static_cast<jfloat>(fontSize)));
    // Allowed even while an exception is pending, so the argument is freed on the failure path as
    // well.
    env->DeleteLocalRef(jtext);
    // checkException stands first so that it runs even when result is null; the other way round, a
    // pending exception would be left for the next JNI call.
    if (eng::JniHelper::checkException(env) || !result) {
        eng::log("[W] getStringWithEllipsis gave no text: the fixed-advance fit stands in");
        return eng::fitTextWithEllipsis(text, width, fontSize);
    }
    std::string out = eng::JniHelper::jstringToString(env, result);
    env->DeleteLocalRef(result);
    std::lock_guard<std::mutex> lock(g_ellipsisMutex);
    // Empties the whole map instead of tracking the age of entries: with 512 kept, the next new
    // answer clears them and becomes the only one.
    if (g_ellipsis.size() >= kEllipsisKept) g_ellipsis.clear();
    // If another thread stored the same key meanwhile, emplace keeps that entry. out is copied
    // into the map, so it can still be returned.
    g_ellipsis.emplace(std::move(key), out);
    return out;
}

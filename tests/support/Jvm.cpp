/*
 * Starts the test process's JVM and offers plain C++ calls into the host's static Java methods.
 * The Java calls run through env(), which creates the VM on first use, and the text, int and void
 * variants share callStatic for lookup, argument and exception handling. The VM's printed output
 * takes a separate path: a hook appends it to one mutex-guarded string, which vmOutput() and
 * vmWarnings() read as a snapshot.
 */
#include "tests/support/Jvm.h"

#include "Classes/core/NativeEntries.h"
#include "engine/platform/jni/JniHelper.h"
#include "host/native/Classes/core/cHostSetup.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace testjvm {

namespace {
std::mutex g_outputMutex;
std::string g_output;
JavaVM* g_vm = nullptr;

// The VM may print from threads of its own, so the append is done under the lock. The text still
// goes on to the stream, so capturing does not hide it from the console. The arguments are
// formatted once into the buffer, and both the capture and the stream get that same text.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        g_output += buffer;
    }
    std::fputs(buffer, stream ? stream : stderr);
    return n;
}

void createVm() {
    // Must stay alive until JNI_CreateJavaVM returns, because the option holds a pointer into this
    // string and not a copy.
    std::string classPath = std::string("-Djava.class.path=") + ZUNK_HOST_CLASSES;
    JavaVMOption options[3];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    // For this option name the JNI invocation API takes the function from extraInfo and prints
    // through it in place of the C library's vfprintf.
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureVmOutput);
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option the VM does not know makes creation fail here, so a mistyped flag cannot silently
    // leave checked JNI switched off.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        throw std::runtime_error("JNI_CreateJavaVM failed");
    // Comes before setUpHost() and before the getEnv() in env(), so that the engine's helper
    // already holds the VM when either runs.
    eng::JniHelper::setJavaVM(g_vm);
    // What the host build's load hook does once the VM has loaded it: the host log's hooks and
    // the rest of the host's additions.
    setUpHost();
}
} // namespace

JNIEnv* env() {
    static std::once_flag once;
    // Threads that arrive during creation wait for it to finish. If createVm throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once, createVm);
    // Asked for on each call and not kept, since a JNIEnv belongs to one thread.
    return eng::JniHelper::getEnv();
}

std::string vmOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return g_output;
}

std::vector<std::string> vmWarnings() {
    std::vector<std::string> out;
    std::istringstream in(vmOutput());
    std::string line;
    // Works on the copy vmOutput() returned, so the lock is not held while the lines are split.
    // The match is anchored at position 0: "WARNING in native method" counts, "play WARNING.ogg"
    // does not.
    while (std::getline(in, line))
        if (line.rfind("WARNING", 0) == 0) out.push_back(line);
    return out;
}

namespace {
// Looks the static method up, passes the one text argument (or none), checks for an exception
// and drops the argument's reference; call(env, info, argument) makes the call itself.
template <class Call>
auto callStatic(const char* cls, const char* method, const char* sig, const std::string* arg, Call call) {
    JNIEnv* e = env();
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, cls, method, sig)) throw std::runtime_error(method);
    jstring a = arg ? eng::JniHelper::newString(e, *arg) : nullptr;
    // Kept in a variable so that the exception check and the release of the argument come after
    // the Java call but before the return. This is why each lambda has to return a value.
    auto result = call(e, info, a);
    eng::JniHelper::checkException(e);
    if (a) e->DeleteLocalRef(a);
    return result;
}
} // namespace

std::string callString(const char* cls, const char* method, const char* sig, const std::string* arg) {
    return callStatic(cls, method, sig, arg, [](JNIEnv* e, const eng::JniMethodInfo& info, jstring a) {
        jobject r = a ? e->CallStaticObjectMethod(info.classID, info.methodID, a)
                      : e->CallStaticObjectMethod(info.classID, info.methodID);
        // Reading a string while an exception is pending is not allowed in JNI, so a throwing
        // method gives "" here and the exception is left for callStatic to handle.
        std::string s = e->ExceptionCheck() ? std::string() : eng::JniHelper::jstringToString(e, static_cast<jstring>(r));
        if (r) e->DeleteLocalRef(r);
        return s;
    });
}

void callVoid(const char* cls, const char* method, const char* sig, const std::string* arg) {
    callStatic(cls, method, sig, arg, [](JNIEnv* e, const eng::JniMethodInfo& info, jstring a) {
        if (a) e->CallStaticVoidMethod(info.classID, info.methodID, a);
        else e->CallStaticVoidMethod(info.classID, info.methodID);
        // A dummy value: callStatic stores the lambda's result, and a variable cannot be void.
        return 0;
    });
}

int callInt(const char* cls, const char* method, const char* sig, const std::string* arg) {
    return callStatic(cls, method, sig, arg, [](JNIEnv* e, const eng::JniMethodInfo& info, jstring a) {
        return static_cast<int>(a ? e->CallStaticIntMethod(info.classID, info.methodID, a)
                                  : e->CallStaticIntMethod(info.classID, info.methodID));
    });
}

void bindGameNatives() {
    static std::once_flag once;
    // A throw inside the lambda leaves the flag unset, so a later call attempts the binding again.
    std::call_once(once, [] {
        JNIEnv* e = env();
        jclass cls = e->FindClass("com/quill/kakao/Natives");
        if (!cls) throw std::runtime_error("no Natives class");
// Builds one table row from a name: ANSWER(onLogin) gives the Java name "onLogin" and the function
// Java_com_quill_kakao_Natives_onLogin. It fits just the methods that take three ints and a String
// and return void; the others are written out below with their own signatures.
#define ANSWER(NAME)                                                                                      \
    {const_cast<char*>(#NAME), const_cast<char*>("(IIILjava/lang/String;)V"),                            \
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
        // A name or signature that does not match a native method declared in the Java class makes
        // this fail, so a changed declaration there needs the same change in the table.
        if (e->RegisterNatives(cls, methods, sizeof methods / sizeof methods[0]) != JNI_OK)
            throw std::runtime_error("RegisterNatives failed");
        e->DeleteLocalRef(cls);
    });
}

int callCount(const std::string& method) {
    // The method parameter is the text handed to Scenario.callCount, not the Java method that is
    // called.
    return callInt("com/quill/host/Scenario", "callCount", "(Ljava/lang/String;)I", &method);
}

std::string lastArgs(const std::string& method) {
    return callString("com/quill/host/Scenario", "lastArgs", "(Ljava/lang/String;)Ljava/lang/String;", &method);
}

std::vector<std::string> drainHostLog() {
    std::string all = callString("com/quill/host/HostLog", "drain", "()Ljava/lang/String;", nullptr);
    std::vector<std::string> lines;
    std::istringstream in(all);
    std::string line;
    // Blank lines are skipped, so an empty log gives an empty vector and not one empty entry.
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void loadScenario(const std::string& json) {
    callVoid("com/quill/host/Scenario", "loadText", "(Ljava/lang/String;)V", &json);
}

} // namespace testjvm

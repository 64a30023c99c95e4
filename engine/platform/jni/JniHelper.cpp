/*
 * Gives native code on any thread access to the Java VM: an environment, class and method
 * look-ups, and string conversion. setJavaVM comes first, since the look-ups return nothing
 * without a VM; it also captures a class loader for later use. getEnv attaches a thread on demand,
 * getClassID uses that environment and caches classes as global references, and the method look-up
 * builds on both. Strings cross as UTF-16, through the converters at the end.
 */
#include "engine/platform/jni/JniHelper.h"

#include <pthread.h>

#include <map>
#include <mutex>
#include <vector>

namespace eng {
namespace {
JavaVM* g_vm = nullptr;
jobject g_classLoader = nullptr;        // global reference
// Set before g_classLoader, which is stored only when this method was found.
jmethodID g_loadClass = nullptr;
std::mutex g_mutex;                      // guards the class cache
std::map<std::string, jclass> g_classes; // global references
pthread_key_t g_threadKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// A thread the engine attached is detached when it ends: an attached thread that exits
// without detaching leaves a dangling thread object in the VM.
void detachOnThreadExit(void*) {
    if (g_vm) g_vm->DetachCurrentThread();
}

void makeThreadKey() { pthread_key_create(&g_threadKey, detachOnThreadExit); }

// Keeps the context class loader of the thread that hands over the VM. FindClass on a thread
// attached from native code searches the system loader, which may not know the application's
// classes. Each failure is cleared and leaves the loader null, so only the fallback in
// findWithLoader is lost.
void captureClassLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass) { env->ExceptionClear(); return; }
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getLoader = current ? env->GetMethodID(threadClass, "getContextClassLoader",
                                                     "()Ljava/lang/ClassLoader;") : nullptr;
    if (!current || !getLoader) {
        env->ExceptionClear();
        env->DeleteLocalRef(threadClass);
        return;
    }
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    jobject loader = nullptr;
    if (!JniHelper::checkException(env) && thread) {
        loader = env->CallObjectMethod(thread, getLoader);
        if (JniHelper::checkException(env)) loader = nullptr;
    }
    if (loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass) {
            g_loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            if (!g_loadClass) env->ExceptionClear();
            env->DeleteLocalRef(loaderClass);
        } else {
            env->ExceptionClear();
        }
        // A local reference would die with this native call, and it is valid on this thread only.
        if (g_loadClass) g_classLoader = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loader);
    }
    if (thread) env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
}

jclass findWithLoader(JNIEnv* env, const char* className) {
    if (!g_classLoader || !g_loadClass) return nullptr;
    // loadClass wants dotted names where FindClass wants slashes: "java/lang/Thread" becomes
    // "java.lang.Thread".
    std::string dotted(className);
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = JniHelper::newString(env, dotted);
    if (!name) return nullptr;
    jobject cls = env->CallObjectMethod(g_classLoader, g_loadClass, name);
    bool failed = env->ExceptionCheck();
    if (failed) env->ExceptionClear();   // ClassNotFoundException: the caller reports it
    env->DeleteLocalRef(name);
    // The result is a local reference that the caller must delete.
    return failed ? nullptr : static_cast<jclass>(cls);
}

bool getMethodInfoImpl(JniMethodInfo& info, const char* className, const char* methodName,
                       const char* signature, bool isStatic) {
    // Reset first, so a failed look-up never leaves values from an earlier one.
    info = JniMethodInfo();
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    jclass cls = JniHelper::getClassID(className);
    if (!cls) return false;
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (!id) {
        env->ExceptionClear();            // NoSuchMethodError
        return false;
    }
    info.env = env;
    // This is the cached global reference, shared by later look-ups; callers must not delete it.
    info.classID = cls;
    info.methodID = id;
    return true;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    pthread_once(&g_keyOnce, makeThreadKey);
    g_vm = vm;
    if (!vm) return;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && env && !g_classLoader)
        captureClassLoader(env);
}

JavaVM* JniHelper::getJavaVM() { return g_vm; }

// The environment belongs to the calling thread and must not be handed to another. A thread that
// was already attached is returned as found and is not registered for detaching here.
JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    // Attached as a daemon so that a worker thread never holds the VM open at exit.
    if (g_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    pthread_once(&g_keyOnce, makeThreadKey);
    // The key's destructor runs at thread exit only for a non-null value; storing env is what
    // arranges the detach.
    pthread_setspecific(g_threadKey, env);
    return env;
}

jclass JniHelper::getClassID(const char* className) {
    if (!className) return nullptr;
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    // Held over the whole look-up, so two threads asking for a new class do not each create a
    // global reference. The mutex is not recursive: nothing called below may come back to
    // getClassID.
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_classes.find(className);
    if (it != g_classes.end()) return it->second;
    jclass local = env->FindClass(className);
    if (!local) {
        env->ExceptionClear();            // NoClassDefFoundError
        local = findWithLoader(env, className);
        // A miss is not cached, so the next call searches again.
        if (!local) return nullptr;
    }
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global) g_classes[className] = global;
    return global;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return getMethodInfoImpl(info, className, methodName, signature, true);
}

// Uses NewString rather than NewStringUTF, which expects modified UTF-8 and has another form for
// characters above U+FFFF and for embedded zeros. The caller owns the local reference; null means
// no environment or a failed allocation.
jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    std::u16string text = utf::utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!s) checkException(env);
    return s;
}

// Null, empty and failed reads all give an empty string. The region is copied into our own buffer,
// so there is nothing to release to the VM.
std::string JniHelper::jstringToString(JNIEnv* env, jstring str) {
    if (!env || !str) return std::string();
    jsize length = env->GetStringLength(str);
    if (length <= 0) return std::string();
    std::vector<jchar> buffer(static_cast<size_t>(length));
    env->GetStringRegion(str, 0, length, buffer.data());
    if (checkException(env)) return std::string();
    return utf::utf16ToUtf8(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size());
}

// Returns true when an exception was pending, after printing and clearing it. Most JNI functions
// may not be called while one is pending, so this follows calls that can throw.
bool JniHelper::checkException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

namespace utf {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600; its top ten bits are 0x3D and its low ten 0x200, giving the pair
        // D83D DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

// Well-formed UTF-8 only (no overlong forms, no encoded surrogates, nothing above U+10FFFF);
// each maximal ill-formed subsequence becomes one U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // Narrowed for four lead bytes: E0 and F0 would otherwise admit overlong forms, ED
        // surrogates, and F4 values above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;   // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2; cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3; cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a character; each is
            // replaced singly.
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            unsigned char c = j < n ? s[j] : 0;
            unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
            if (j >= n || c < min || c > max) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        appendUtf16(out, ok ? cp : kReplacement);
        // On failure j is at the offending byte, which is then read afresh: E2 82 41 gives U+FFFD
        // and "A". Since j starts at i + 1, the loop always advances.
        i = j;
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    // Only a starting size: one unit can take three bytes, and the string then grows.
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // Joins a pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
                // of i skips the second half.
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacement;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // A low surrogate reached here had no high one before it, as a proper pair was
            // consumed whole above.
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace utf

} // namespace eng

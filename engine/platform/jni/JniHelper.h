#pragma once
// The engine's Java support: the VM, per-thread environments, class and method look-up and
// text conversion across the bridge.
//
// Text crosses as UTF-16 (NewString / GetStringChars), never as the VM's modified UTF-8:
// modified UTF-8 writes characters outside the Basic Multilingual Plane as two encoded
// surrogates and NUL as two bytes, so standard UTF-8 from the game (emoji in nicknames)
// would be rejected or mangled by NewStringUTF. Invalid input becomes U+FFFD both ways.
//
// Classes are looked up with FindClass and, when that fails (a thread attached from native
// code only sees the system class loader), with the class loader captured when the VM was
// handed over. Found classes are kept as global references, so the class in a
// JniMethodInfo must not be deleted by the caller.
#include <jni.h>

#include <string>

namespace eng {
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;     // a global reference owned by JniHelper: do not delete
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // Keeps the VM. When the calling thread is attached (as in JNI_OnLoad), also captures its
    // context class loader for look-ups from other threads.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed; nullptr without a VM.
    static JNIEnv* getEnv();

    // The class by JNI name ("com/quill/kakao/Natives"), cached as a global reference;
    // nullptr when missing (the pending NoClassDefFoundError is cleared).
    static jclass getClassID(const char* className);

    // Fills info for a static method; false when there is no VM, class or method (the
    // pending exception of a failed look-up is cleared, nothing is printed).
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // UTF-8 text to a new local Java string (caller deletes it); nullptr only when the VM
    // could not allocate (the pending exception is then cleared).
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // A Java string to UTF-8; a null string gives the empty text.
    static std::string jstringToString(JNIEnv* env, jstring str);

    // When an exception is pending: describes it on stderr, clears it and returns true.
    static bool checkException(JNIEnv* env);

};

// The conversions behind newString and jstringToString, usable without a VM.
namespace utf {
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* text, size_t length);
inline std::string utf16ToUtf8(const std::u16string& s) { return utf16ToUtf8(s.data(), s.size()); }
} // namespace utf

} // namespace eng

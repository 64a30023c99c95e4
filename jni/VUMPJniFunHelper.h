#pragma once
// The one layer that calls the app's Java part: static methods of com/quill/kakao/Natives,
// by name and JNI signature. A call without a VM, class or method shows the "Assert error"
// box and is skipped; the game goes on. Any exception the Java method leaves pending is
// described and cleared, so the next call starts clean.
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

// One row of the list of Java methods the library uses.
struct sJavaMethod {
    const char* name;
    const char* signature;
};

class VUMPJniFunHelper {
public:
    // Finds com/quill/kakao/Natives with env and keeps it (global reference) and env's VM.
    static void Init(JNIEnv* env);
    static void SetVm(JavaVM* vm);
    static JavaVM* GetVm() { return mVm; }
    // The calling thread's environment, attaching the thread when needed (nullptr without a VM).
    static JNIEnv* Attach();

    static void Call(const std::string& name);                                          // ()V
    static void Call(const std::string& name, const std::string& text);                 // (String)V
    static void Call(const std::string& name, const std::string& text1, const std::string& text2,
                     const std::string& text3, const std::string& text4);               // (4 String)V
    static void Call(const std::string& name, const std::string& text, int int1, int int2, int int3,
                     int int4);                                                         // (String IIII)V
    static void Call(const std::string& name, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                     int a8);                                                           // (8 I)V
    static void Call(const std::string& name, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                     int a8, int a9, int a10, int a11, int a12);                        // (12 I)V
    static void Call(const std::string& name, int64_t number, const std::string& text1,
                     const std::string& text2, const std::string& text3,
                     const std::string& text4);                                         // (J 4 String)V
    static void Call(const std::string& name, int value);                               // (I)V
    static bool CallReturnBool(const std::string& name);                                // ()Z
    static bool CallReturnBool(const std::string& name, const std::string& text);       // (String)Z
    // out is cleared, then receives the returned string (stays empty for null or a failed call).
    static void CallReturnString(const std::string& name, std::string& out);            // ()String

    // Every static Java method of Natives the library calls, with its signature.
    static const std::vector<sJavaMethod>& JavaMethods();
    // Every native method Natives declares, with its signature.
    static const std::vector<sJavaMethod>& NativeMethods();
    // The bridge's class name.
    static const char* ClassName() { return "com/quill/kakao/Natives"; }

    // Forgets the class (tests exercise the state before Init).
    static void Reset();
    // Told the method name of every call before it is made (whether or not a VM is there);
    // tests of screens that talk to the platform watch it. Returns the previous observer.
    typedef void (*CallObserver)(const std::string& name);
    static CallObserver SetCallObserver(CallObserver observer);

private:
    static JavaVM* mVm;
    static jclass mCls;
    static CallObserver mObserver;
};

// --- platform call functions ---
// True for an http or https address with a host and no blanks or control characters: the only
// addresses that go to the Java side's browser and web views.
bool isWebAddress(const std::string& url);
// Opens an http(s) address in the device browser; anything else (empty included) does nothing.
void openUrl(const std::string& url);
void excuteApp(const std::string& packageName);
bool isInstalledApp(const std::string& packageName);
void openAdpopcornIgaw();
void startAlram(unsigned int seconds, const std::string& title, const std::string& text, const std::string& id);
void keepScreenOn();
void keepScreenOff();
// The text shortened with "..." to fit width points at fontSize, measured by the app's Java part
// with its real font. When the Java part cannot answer (no VM, no such method, an exception, a
// null answer) the engine's own fixed-advance fit stands in, without a box: names still show.
// The app's answers are kept: the same text, width and size are measured once a run.
std::string getStringWithEllipsisJni(const std::string& text, float width, float fontSize);

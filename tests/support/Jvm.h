#pragma once
// One real JVM inside the test process (created on first use, with -Xcheck:jni, the host's
// classes on its class path), its diagnostic output captured so a test can fail on any
// checked-JNI warning, plus helpers to call the host's Java classes. The library under test is
// linked into the test binary, not loaded by the VM: bindGameNatives() binds the Java
// stand-in's native methods (Natives.onLogin...) to this process's entry points.
//
//     JNIEnv* env = testjvm::env();
//     testjvm::bindGameNatives();
//     testjvm::loadScenario(R"({"hasToken": true})");
//     ... drive the library ...; testjvm::drainHostLog(); testjvm::callCount("login");
#include <jni.h>

#include <string>
#include <vector>

namespace testjvm {

// The process's VM with the host classes on its class path; the engine's Java support has it.
JNIEnv* env();
// Everything the VM printed through its own output (checked-JNI warnings among it).
std::string vmOutput();
// Lines of the VM output that begin with "WARNING" (how checked JNI reports; a logged file
// name that holds the word, such as a sound's, is no warning).
std::vector<std::string> vmWarnings();

// Static String method of a host class with one String argument (or none when arg is null).
std::string callString(const char* cls, const char* method, const char* sig, const std::string* arg);
void callVoid(const char* cls, const char* method, const char* sig, const std::string* arg);

// The same for a method returning int.
int callInt(const char* cls, const char* method, const char* sig, const std::string* arg);
// Registers the library's entry points for com.quill.kakao.Natives (once per process).
void bindGameNatives();

// Lines the host log recorded since the last call (HostLog.drain).
std::vector<std::string> drainHostLog();
// Loads a scenario into the Java stand-in.
void loadScenario(const std::string& json);
// How often the stand-in's method was called since the scenario was loaded.
int callCount(const std::string& method);
// The last call's arguments as JSON text ("" when never called).
std::string lastArgs(const std::string& method);

} // namespace testjvm

#pragma once
// One real JVM inside the test process (created on first use, with -Xcheck:jni), its
// diagnostic output captured so a test can fail on any checked-JNI warning, plus helpers
// to call the host's Java classes.
#include <jni.h>

#include <string>
#include <vector>

namespace testjvm {

// The process's VM with the host classes on its class path; the engine's Java support has it.
JNIEnv* env();
// Everything the VM printed through its own output (checked-JNI warnings among it).
std::string vmOutput();
// Lines of the VM output that contain "WARNING".
std::vector<std::string> vmWarnings();

// Static String method of a host class with one String argument (or none when arg is null).
std::string callString(const char* cls, const char* method, const char* sig, const std::string* arg);
void callVoid(const char* cls, const char* method, const char* sig, const std::string* arg);

// Lines the host log recorded since the last call (HostLog.drain).
std::vector<std::string> drainHostLog();
// Loads a scenario into the Java stand-in.
void loadScenario(const std::string& json);

} // namespace testjvm

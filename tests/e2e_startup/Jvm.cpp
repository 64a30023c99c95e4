// The in-process JVM of the host's end-to-end tests (checked JNI on, its output captured),
// shared rather than copied: this binary needs the same VM with the same class path.
#include "tests/e2e_host/Jvm.cpp"

// The in-process JVM of the host tests, built into this binary too (the helper lives with the
// host tests; tests/support is linked into every binary, and most of them want no VM).
#include "tests/e2e_host/Jvm.cpp"

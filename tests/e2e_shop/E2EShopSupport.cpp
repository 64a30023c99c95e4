// The facades' end-to-end support (the in-process JVM with the Java stand-in, frames, the local
// server child), built into this binary too.
#include "tests/e2e_facades/E2EFacades.cpp"

#include "tests/e2e_facades/E2EFacades.h"

#include "tests/support/EngineTestSupport.h"

#include <unistd.h>

namespace e2efacades {

JNIEnv* env() {
    JNIEnv* e = testjvm::env();
    testjvm::bindGameNatives();
    return e;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        testjvm::callVoid("com/quill/host/Scenario", "tick", "()V", nullptr);
        eng::test::stepFrames(1);
    }
}

bool framesUntil(const std::function<bool()>& pred, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        frames(1);
        // Replies come from the server's own clock, not game time: give its worker a moment.
        if (i > 10) usleep(2000);
    }
    return pred();
}

} // namespace e2efacades

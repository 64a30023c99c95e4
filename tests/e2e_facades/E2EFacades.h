#pragma once
// The facades end to end: the real library code in this process, the real JVM of
// tests/support/Jvm.h running the Java stand-in of the app (com.quill.kakao.Natives answering
// from a scenario, its native methods bound to this process's entry points), and the local
// game server of tests/support/LocalServer.h. A frame is the host's frame: the stand-in
// delivers the answers that fell due (Scenario.tick), then the engine runs one frame.
#include "tests/support/Jvm.h"
#include "tests/support/LocalServer.h"

#include <functional>

namespace e2efacades {

using eng::test::LocalServer;
using testjvm::callCount;
using testjvm::drainHostLog;
using testjvm::lastArgs;
using testjvm::loadScenario;

// The VM, with the game's entry points bound.
JNIEnv* env();
// n host frames: answers due, then Director::mainLoop(1/60).
void frames(int n);
// Frames until pred holds or the limit is reached (HTTP replies arrive on their own time).
bool framesUntil(const std::function<bool()>& pred, int limit = 600);

} // namespace e2efacades

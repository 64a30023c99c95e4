// No screen of the app makes the first match-3 version's scene (the lobby's game switch has no
// case for type 11), so tests build it here: the unit tests by the function, the host's scripted
// runs by the scene's class name through the engine's test scenes.
#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM3Scene.h"

#include "host/native/engine/director/TestScenes.h"

cM3Scene* createM3SceneForTests() { return m3Create<cM3Scene>(); }

namespace {
[[maybe_unused]] const bool kRegistered =
    eng::registerTestScene("cM3Scene", [] { return static_cast<eng::Scene*>(createM3SceneForTests()); });
}

#pragma once
// Scenes that no screen of the app starts, made by class name for the host's scripted tests
// (the host's "testScene" step): a game may register a factory for such a scene so an
// end-to-end run can play it in the real library.
#include <string>

namespace eng {

class Scene;
typedef Scene* (*TestSceneMaker)();

// Registers the factory under the name (a later one of the same name wins); returns true so a
// file can register from a static initialiser.
bool registerTestScene(const char* className, TestSceneMaker make);
// A new scene of that name (autoreleased), or null when none is registered or it fails.
Scene* makeTestScene(const std::string& className);
// Makes the scene and lets it replace the running one; false when none was made.
bool runTestScene(const std::string& className);

} // namespace eng

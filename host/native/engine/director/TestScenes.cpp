/*
 * Keeps one process-wide table of scene factories by class name, makes a scene from it on request
 * and hands that scene to the director; a name has to be registered before it can be run.
 */
#include "host/native/engine/director/TestScenes.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/Log.h"

#include <map>

namespace eng {

namespace {
// A function-local table, so registrations from other files' static initialisers find it made.
std::map<std::string, TestSceneMaker>& makers() {
    static std::map<std::string, TestSceneMaker> table;
    return table;
}
} // namespace

bool registerTestScene(const char* className, TestSceneMaker make) {
    if (!className || !make) return false;
    makers()[className] = make;
    return true;
}

Scene* makeTestScene(const std::string& className) {
    auto it = makers().find(className);
    // Looking up with find, not [], keeps an unknown name from adding an empty entry; a stored
    // factory is not null, since registerTestScene refuses one.
    return it == makers().end() ? nullptr : it->second();
}

bool runTestScene(const std::string& className) {
    Scene* scene = makeTestScene(className);
    if (!scene) {
        log("[W] no test scene \"%s\"", className.c_str());
        return false;
    }
    Director* director = Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    return true;
}

} // namespace eng

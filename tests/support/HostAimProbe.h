#pragma once
// What a round shows a scripted host, looked at from a unit test: the host's aims are worked out
// only when asked (eng::HostAim), never by the round's frames.
#include "host/native/Classes/core/cHostAims.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "host/native/engine/platform/HostAim.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
namespace test {

// The nodes at or under root named one of the names.
inline int namedNodes(const Node* root, std::initializer_list<const char*> names) {
    if (!root) return 0;
    int n = 0;
    for (const char* name : names) n += root->getName() == name ? 1 : 0;
    for (const Node* child : root->getChildren()) n += namedNodes(child, names);
    return n;
}

// The nodes at or under root of that name, depth first.
inline std::vector<Node*> nodesNamed(Node* root, const std::string& name) {
    std::vector<Node*> found;
    if (!root) return found;
    if (root->getName() == name) found.push_back(root);
    for (Node* child : root->getChildren()) {
        const std::vector<Node*> below = nodesNamed(child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Asks for the aims of the running scene as the host does; false when its class has none or
// they found no round.
// Each test starts with nothing remembered: the director's frame count starts over for every
// test, and a test's scene may stand where the one before stood.
inline bool askHostAim() {
    static const bool registered = (registerHostAims(), true);
    (void)registered;
    static const ::testing::TestInfo* asker = nullptr;
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    if (now != asker) {
        asker = now;
        HostAim::resetCalls();
    }
    return HostAim::run(Director::getInstance()->getRunningScene());
}

// Steps the running round a number of frames with no ask: none of the nodes may carry the
// names then; one ask of the host must run the scene's aim once and name some of them.
inline ::testing::AssertionResult onlyTheAskNames(std::initializer_list<const char*> names, int frames = 90) {
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) return ::testing::AssertionFailure() << "no running scene";
    HostAim::resetCalls();
    stepFrames(frames);
    if (const int named = namedNodes(scene, names))
        return ::testing::AssertionFailure() << named << " nodes named by " << frames << " frames of the round";
    if (HostAim::calls(scene->getClassName()) != 0) return ::testing::AssertionFailure() << "a frame ran the aim";
    if (!askHostAim()) return ::testing::AssertionFailure() << "the ask found no round in " << scene->getClassName();
    if (HostAim::calls(scene->getClassName()) != 1) return ::testing::AssertionFailure() << "one ask, not one run";
    if (namedNodes(scene, names) == 0) return ::testing::AssertionFailure() << "the ask named nothing";
    return ::testing::AssertionSuccess();
}

} // namespace test
} // namespace eng

#pragma once
// Helpers for tests that drive the engine: time is stepped here, never read from a clock.
#include <string>

namespace eng {
class Node;
namespace test {

// Runs n frames of Director::mainLoop(dt).
void stepFrames(int n, float dt = 1.0f / 60);
// Runs as many frames of dt as it takes to cover s seconds (at least one for s > 0).
void stepSeconds(float s, float dt = 1.0f / 60);
// Director reset (scenes gone, schedules, actions, queued functions, touch and keypad delegates
// dropped, touch lock released, dispatch on, multi-touch off), pool drained, and the GL view set
// to the game's 480x800 frame with a 480x800 SHOW_ALL design size.
void resetEngine();
// The node at the name path (Node::findByPath) from the running scene, or nullptr.
Node* findPath(const std::string& namePath);
// Taps the centre of the node at the name path. False when it is missing, hidden or off-scene.
bool tapPath(const std::string& namePath);

} // namespace test
} // namespace eng

#pragma once
// What a scripted host needs to aim in a round and that a player reads off the screen: where
// the catcher should stand, which bubbles are worth a shot, which log the cat can take. The
// round itself never works it out (the phone's library does not even hold it); each game's aim
// file registers, when the host build sets up, the code that does under the class name of its
// round's scene, and the host asks for it by that name before it looks at the scene or touches it.
//
// An aim says when what it works out changes: with the frame (a mark that follows the ball: it
// is worked out at the first ask after a frame step, before the frame's touches, and further
// asks in that frame keep it), or with every touch too (the front garbage, named anew once a
// touch has sorted it: worked out at every ask). Main thread only.
#include "engine/node/Node.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;

class HostAim {
public:
    // Works out the aims in the scene (marks placed, nodes named); false when the scene holds
    // no round to aim at.
    typedef std::function<bool(Node* scene)> Aim;

    enum class Follows { Frame, Touches };

    // Registers (or replaces) the aim of the scenes of that class.
    static void add(const std::string& sceneClass, Aim aim, Follows follows = Follows::Frame);
    // Runs the aim registered for the scene's class on it (an aim that follows the frame only
    // at the first ask of a frame; later asks answer as that one did); false for no scene, a
    // class with no aim, or an aim that found no round.
    static bool run(Node* scene);
    // How many times the aim of that scene class has run since the launch (or the last reset).
    static long calls(const std::string& sceneClass);
    static void resetCalls();
};

// The first node of class T at or under the root, depth first; nullptr when there is none.
Node* findFirstNode(Node* root, bool (*matches)(Node*));
template <class T> T* findFirst(Node* root) {
    return static_cast<T*>(findFirstNode(root, [](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// Registers, for the scenes of that class, the aim of the round's node of class T: the first one
// in the scene, its bool aimForHost() (false when the scene holds none).
template <class T> void addRoundAim(const std::string& sceneClass, HostAim::Follows follows = HostAim::Follows::Frame) {
    HostAim::add(sceneClass, [](Node* scene) {
        T* round = findFirst<T>(scene);
        return round && round->aimForHost();
    }, follows);
}

// Calls visit on every node at or under the root, depth first.
void forEachNode(Node* root, const std::function<void(Node*)>& visit);
// Calls aimForHost() on every node of class T at or under the root.
template <class T> void aimEvery(Node* root) {
    forEachNode(root, [](Node* n) {
        if (T* t = dynamic_cast<T*>(n)) t->aimForHost();
    });
}

// Names the bubbles of a shooter's line for a scripted player: those of the colour in hand that
// show `target`, the rest `plain` (held 0: none is a target). A bubble leaves the line between two
// asks (it bursts and plays its burst where it stood, or goes back to the pool and comes out as
// the next bullet) still named as it was: any other child of `layer` of the bubble's class still
// named `target` becomes `plain`, or the next shot goes to a bubble that is vanishing.
template <class Bubble, class Line>
void nameLineTargets(Node* layer, const Line& line, int held, const std::string& target, const std::string& plain) {
    std::vector<const Node*> targets;
    for (Bubble* b : line) {
        const bool isTarget = held != 0 && b->getType() == held && b->isShow();
        if (isTarget) targets.push_back(b);
        const std::string& name = isTarget ? target : plain;
        if (b->getName() != name) b->setName(name);
    }
    for (Node* child : layer->getChildren()) {
        Bubble* b = dynamic_cast<Bubble*>(child);
        if (b && b->getName() == target && std::find(targets.begin(), targets.end(), b) == targets.end())
            b->setName(plain);
    }
}

} // namespace eng

#pragma once
// Whether a node lies under a modal layer of the game that keeps touches from it, for the
// host's aimed touches, which leave covered nodes alone. The game's popups are modal by taking
// the touch handlers of what they cover, which the engine does not track, so the host build
// installs the game's test when it sets up (the round under an open offer to buy: a touch meant
// for the round must not land on the offer's buy button); without one nothing is covered. Main
// thread only.
#include <functional>

namespace eng {

class Node;

class AimCover {
public:
    typedef std::function<bool(const Node*)> Test;

    // Installs (or, with an empty test, removes) the game's test.
    static void set(Test test);
    // False for a null node and while no test is installed.
    static bool covered(const Node* node);
};

} // namespace eng

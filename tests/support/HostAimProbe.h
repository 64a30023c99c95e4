#pragma once
// What a round shows a scripted host, looked at from a unit test: the host's aims are worked out
// only when asked (eng::HostAim), never by the round's frames.
#include "Classes/core/cHostAims.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/HostAim.h"

#include <initializer_list>
#include <string>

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

// Asks for the aims of the running scene as the host does; false when its class has none or
// they found no round.
inline bool askHostAim() {
    static const bool registered = (registerHostAims(), true);
    (void)registered;
    return HostAim::run(Director::getInstance()->getRunningScene());
}

} // namespace test
} // namespace eng

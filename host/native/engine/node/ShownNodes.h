#pragma once
// The walk the host's looks at the screen share (the visible labels' texts, the sprites without a
// picture): every node of a running tree that is shown, its own and every ancestor's visibility
// on, in drawing order, with the chain of nodes from the root down to it.
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace eng {

// The chain's names joined with "/", a node without a name by its class. Built only for a node
// the caller keeps, since the looks almost always find nothing.
inline std::string shownNodePath(const std::vector<const Node*>& chain) {
    std::string path;
    for (const Node* n : chain) {
        if (!path.empty()) path += '/';
        path += n->getName().empty() ? std::string(n->getClassName()) : n->getName();
    }
    return path;
}

// Calls visit(node, chain) for every shown node under root (root included) whose displayed
// opacity is above 0; a hidden or not running node hides its whole subtree.
template <class Visit>
void forEachShownNode(const Node* root, Visit&& visit) {
    std::vector<const Node*> chain;
    struct Walk {
        std::vector<const Node*>& chain;
        Visit& visit;
        void operator()(const Node* node) {
            if (!node->isVisible() || !node->isRunning()) return;
            chain.push_back(node);
            if (node->getDisplayedOpacity() > 0) visit(node, chain);
            for (const Node* child : node->getChildren()) (*this)(child);
            chain.pop_back();
        }
    };
    if (root) Walk{chain, visit}(root);
}

} // namespace eng

#include "engine/sprites/FramelessSprites.h"

#include "engine/node/Node.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace eng {

namespace {

// True for a picture kind that should show one and shows none: a sprite or a 9-slice image without
// a frame or an image, a menu item without an image for its state (its images are sprites of
// their own, checked as such).
bool drawsNothing(const Node* node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return !sprite->showsPicture();
    if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) return !nine->showsPicture();
    if (const auto* item = dynamic_cast<const MenuItemSprite*>(node)) return !item->getCurrentImage();
    return false;
}

// The host asks after every frame and almost always finds nothing: the names are joined only for
// a node that is found.
std::string pathOf(const std::vector<const Node*>& chain) {
    std::string path;
    for (const Node* n : chain) {
        if (!path.empty()) path += '/';
        path += n->getName().empty() ? std::string(n->getClassName()) : n->getName();
    }
    return path;
}

void collect(const Node* node, std::vector<const Node*>& chain, std::vector<std::string>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    chain.push_back(node);
    if (node->getDisplayedOpacity() > 0 && drawsNothing(node)) out.push_back(pathOf(chain));
    for (const Node* child : node->getChildren()) collect(child, chain, out);
    chain.pop_back();
}

} // namespace

std::vector<std::string> framelessSprites(const Node* root) {
    std::vector<std::string> out;
    std::vector<const Node*> chain;
    if (root) collect(root, chain, out);
    return out;
}

} // namespace eng

#include "host/native/engine/sprites/FramelessSprites.h"

#include "host/native/engine/node/ShownNodes.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace eng {

// A sprite or a 9-slice image without a frame or an image, a menu item without an image for its
// state (its images are sprites of their own, checked as such).
bool drawsNoPicture(const Node* node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return !sprite->showsPicture();
    if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) return !nine->showsPicture();
    if (const auto* item = dynamic_cast<const MenuItemSprite*>(node)) return !item->getCurrentImage();
    return false;
}

std::vector<std::string> framelessSprites(const Node* root) {
    // The host asks after every frame and almost always finds nothing: a path is made only for a
    // node that is found.
    std::vector<std::string> out;
    forEachShownNode(root, [&out](const Node* node, const std::vector<const Node*>& chain) {
        if (drawsNoPicture(node)) out.push_back(shownNodePath(chain));
    });
    return out;
}

} // namespace eng

#include "engine/sprites/FramelessSprites.h"

#include "engine/node/Node.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace eng {

namespace {

// True for a sprite kind that should show a picture and shows none.
bool drawsNothing(const Node* node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return !sprite->showsPicture();
    if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) return !nine->showsPicture();
    return false;
}

void collect(const Node* node, std::string& path, std::vector<std::string>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    const size_t mark = path.size();
    if (!path.empty()) path += '/';
    path += node->getName().empty() ? std::string(node->getClassName()) : node->getName();
    if (node->getDisplayedOpacity() > 0 && drawsNothing(node)) out.push_back(path);
    for (const Node* child : node->getChildren()) collect(child, path, out);
    path.resize(mark);
}

} // namespace

std::vector<std::string> framelessSprites(const Node* root) {
    std::vector<std::string> out;
    std::string path;
    if (root) collect(root, path, out);
    return out;
}

} // namespace eng

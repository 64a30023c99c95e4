#pragma once
// Art that draws nothing: the sprites of a running tree that a player would look at and see no
// picture, because they hold neither a sprite frame nor an image. The host asks ten times a second
// (HostNatives.blankPlaces) so a session counts them beside what the resources lack.
#include <string>
#include <vector>

namespace eng {

class Node;

// The sprites, 9-slice images and image menu items under `root` (itself included) that are
// running, shown with every ancestor up to `root`, not fully transparent, and show no picture (a
// menu item: no image for its state); each as the path of
// names from `root` ("cMainScene/card/mMy"; a nameless node by its class). Depth first, a node
// before its children; a hidden node's subtree is not visited.
std::vector<std::string> framelessSprites(const Node* root);

// Whether the node is a picture kind that should show one and shows none (the test above).
bool drawsNoPicture(const Node* node);

} // namespace eng

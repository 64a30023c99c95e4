#pragma once
// Texts that draw blank: the bitmap-font labels of a running tree a player would look at whose text
// holds a character their font lacks (or that have no font), so part of it or all of it shows
// nothing. The host asks ten times a second (HostNatives.blankPlaces) so a session
// counts them beside the sprites without a picture.
#include <string>
#include <vector>

namespace eng {

class Node;

// The bitmap-font labels under `root` (itself included) that are running, shown with every
// ancestor up to `root`, not fully transparent and lack a glyph of their text; each as the path
// of names from `root` ("cMainScene/levelup/mPrevPercent"; a nameless node by its class). Depth
// first, a node before its children; a hidden node's subtree is not visited. The "[missing]
// glyph" lines name the characters.
std::vector<std::string> glyphlessLabels(const Node* root);

// Whether the node is a bitmap-font label whose text holds a character its font lacks.
bool lacksAGlyph(const Node* node);

} // namespace eng

#pragma once
// The texts a player reads: the labels of a running tree that are shown with every ancestor, not
// fully transparent and not empty. The host asks ten times a second
// (HostNatives.visibleTexts) so a session in another language than English can count the
// English texts it shows.
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Node;

// The labels under `root` (itself included) that are running, shown with every ancestor up to
// `root`, not fully transparent and hold a text; each as (the path of names from `root`, a
// nameless node by its class, the label's text). Depth first, a node before its children; a
// hidden node's subtree is not visited.
std::vector<std::pair<std::string, std::string>> visibleTexts(const Node* root);

// One line per label: the path, a tab, the text with '\\', tab and line end written "\\\\", "\\t"
// and "\\n", so the text's own line ends keep the lines apart.
std::string visibleTextLines(const Node* root);

} // namespace eng

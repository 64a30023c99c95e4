#pragma once
// Operations on node kinds that the timeline code needs without knowing the widget classes.
#include <string>

namespace eng {
class Node;
namespace ccb {

// Shows the named sprite frame on a sprite (logged and ignored for other nodes or an
// unknown frame).
void setNodeSpriteFrame(Node* node, const std::string& frameName);
// The frame name a sprite shows, "" when unknown.
std::string getNodeSpriteFrameName(Node* node);

} // namespace ccb
} // namespace eng

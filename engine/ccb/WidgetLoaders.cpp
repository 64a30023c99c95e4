#include "engine/ccb/WidgetLoaders.h"

#include "engine/ccb/CCBNodeKinds.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/platform/Log.h"

namespace eng {

void registerWidgetLoaders(NodeLoaderLibrary* library) { (void)library; }

namespace ccb {
void setNodeSpriteFrame(Node* node, const std::string& frameName) {
    (void)node;
    log("[ccb] frame \"%s\": sprites are not available", frameName.c_str());
}
std::string getNodeSpriteFrameName(Node* node) {
    (void)node;
    return "";
}
} // namespace ccb

} // namespace eng

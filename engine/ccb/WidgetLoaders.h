#pragma once
// Loaders of the widget kinds (sprites, labels, menus, controls, progress timers, scroll
// views, particle systems).
#include "engine/ccb/NodeLoader.h"

namespace eng {

class NodeLoaderLibrary;

// Registers every widget loader under its type name.
void registerWidgetLoaders(NodeLoaderLibrary* library);

} // namespace eng

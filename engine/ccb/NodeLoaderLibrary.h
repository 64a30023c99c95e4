#pragma once
// Loaders by class name. The game builds a fresh default library for every read and
// registers its own class's loader in it, so nothing registered by one read leaks into the
// next. The built-in loaders hold no state, so every default library looks them up in one
// shared set made once instead of making its own.
#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class NodeLoader;

class NodeLoaderLibrary : public Ref {
public:
    // An empty library, autoreleased.
    static NodeLoaderLibrary* library();
    // A library with a loader for every built-in type ("Node", "Layer", "LayerColor",
    // "Sprite", "Scale9Sprite", "LabelTTF", "LabelBMFont", "Menu", "MenuItemImage",
    // "ControlButton", "ProgressTimer", "ScrollView", "ParticleSystemQuad"), autoreleased:
    // the reader built on it retains it.
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();
    ~NodeLoaderLibrary() override;

    void registerDefaultNodeLoaders();
    // Retains the loader; a loader already registered under the name is released first.
    // Null names or loaders are ignored.
    void registerNodeLoader(const char* className, NodeLoader* loader);
    void unregisterNodeLoader(const char* className);
    // nullptr when nothing is registered under the name.
    NodeLoader* getNodeLoader(const char* className) const;
    // Releases every loader.
    void purge();

private:
    NodeLoaderLibrary() = default;
    // Looked up by a name's view: a build asks for a loader per node, and no name is copied for it.
    std::map<std::string, NodeLoader*, std::less<>> m_loaders;
    // The shared built-ins behind m_loaders (null for an empty library), less those unregistered.
    const NodeLoaderLibrary* m_builtIns = nullptr;
    std::set<std::string, std::less<>> m_hidden;
};

} // namespace eng

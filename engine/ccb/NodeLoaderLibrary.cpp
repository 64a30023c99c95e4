/*
 * Maps class names to retained loaders, in two levels. A lookup tries the library's own map first
 * and then the shared built-ins, unless the name was hidden by unregistering it. The shared set is
 * reached through a const pointer, so changes made to one default library do not show in another.
 */
#include "engine/ccb/NodeLoaderLibrary.h"

#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/WidgetLoaders.h"

namespace eng {

NodeLoaderLibrary* NodeLoaderLibrary::library() {
    auto* lib = new NodeLoaderLibrary();
    lib->autorelease();
    return lib;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    // Made on first use and never released: builds still running at exit find it.
    static const NodeLoaderLibrary* builtIns = [] {
        auto* shared = new NodeLoaderLibrary();
        shared->registerDefaultNodeLoaders();
        return shared;
    }();
    NodeLoaderLibrary* lib = library();
    // The new library's own map stays empty; only the pointer is set.
    lib->m_builtIns = builtIns;
    return lib;
}

NodeLoaderLibrary::~NodeLoaderLibrary() { purge(); }

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerWidgetLoaders(this);
}

void NodeLoaderLibrary::registerNodeLoader(const char* className, NodeLoader* loader) {
    if (!className || !loader) return;
    if (!m_hidden.empty()) m_hidden.erase(className);
    // Retaining before the release below matters when the same loader is registered again under
    // its name: releasing first could destroy it.
    loader->retain();
    auto it = m_loaders.find(className);
    if (it != m_loaders.end()) {
        it->second->release();
        it->second = loader;
    } else {
        m_loaders.emplace(className, loader);
    }
}

void NodeLoaderLibrary::unregisterNodeLoader(const char* className) {
    if (!className) return;
    // The shared set cannot be changed from here, so the name is hidden in this library only. A
    // loader of its own under that name is removed as well, and lookups then give null until the
    // name is registered again.
    if (m_builtIns && m_builtIns->getNodeLoader(className)) m_hidden.insert(className);
    auto it = m_loaders.find(className);
    if (it == m_loaders.end()) return;
    NodeLoader* loader = it->second;
    m_loaders.erase(it);
    loader->release();
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const char* className) const {
    if (!className) return nullptr;
    const std::string_view name(className);
    auto it = m_loaders.find(name);
    if (it != m_loaders.end()) return it->second;
    if (!m_builtIns || (!m_hidden.empty() && m_hidden.find(name) != m_hidden.end())) return nullptr;
    return m_builtIns->getNodeLoader(className);
}

void NodeLoaderLibrary::purge() {
    m_builtIns = nullptr;
    m_hidden.clear();
    std::map<std::string, NodeLoader*, std::less<>> loaders;
    // The map is emptied before any loader is released, so m_loaders never holds a pointer to a
    // destroyed one. Built-in names stop resolving too, as the link to them is cleared above.
    loaders.swap(m_loaders);
    for (auto& entry : loaders) entry.second->release();
}

} // namespace eng

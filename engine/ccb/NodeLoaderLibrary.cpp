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
    NodeLoaderLibrary* lib = library();
    lib->registerDefaultNodeLoaders();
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
    auto it = m_loaders.find(className);
    if (it == m_loaders.end()) return;
    NodeLoader* loader = it->second;
    m_loaders.erase(it);
    loader->release();
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const char* className) const {
    if (!className) return nullptr;
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second;
}

void NodeLoaderLibrary::purge() {
    std::map<std::string, NodeLoader*> loaders;
    loaders.swap(m_loaders);
    for (auto& entry : loaders) entry.second->release();
}

} // namespace eng

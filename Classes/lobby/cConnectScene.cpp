/*
 * Builds the connect layer on entry, not in create, and leaves the sequence to it. With the
 * layout, the layer is the animation manager's delegate and hears its timeline end; without it,
 * onEnter starts the chain itself.
 */
#include "Classes/lobby/cConnectScene.h"

#include "Classes/data/cConfig.h"
#include "Classes/lobby/cConnectLayer.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/platform/Log.h"

#include <string>

cConnectScene* cConnectScene::create() {
    auto* scene = new cConnectScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

void cConnectScene::onEnter() {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    // Must come before the read: the reader looks up this class name to build the layout's node.
    library->registerNodeLoader("cConnectLayer", cConnectBuilderLoader::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    const std::string path = g_Config.getLocalizeTitle() + kLayout;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = reader->readNodeGraphFromFile(path.c_str(), this, &manager);
    reader->release();

    // Null both when the read gives no node and when the root is of another class; either way the
    // else branch runs.
    cConnectLayer* layer = dynamic_cast<cConnectLayer*>(node);
    if (layer) {
        if (manager) manager->setDelegate(layer);
        layer->setAnimationManager(manager);
        addChild(layer);
    } else {
        // Without its layout the sequence still runs: a bare layer, whose chain starts at once
        // since no layout timeline will end to start it.
        eng::log("cConnectScene: %s does not give the connect layer; connecting without it", path.c_str());
        layer = cConnectLayer::create();
        if (layer) {
            addChild(layer);
            layer->startChain();
        }
    }
    eng::Scene::onEnter();
}

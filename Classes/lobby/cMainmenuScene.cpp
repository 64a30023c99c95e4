/*
 * Makes the lobby scene for a chosen panel mode and builds its contents only when the scene is
 * entered. onEnter reads the layout into nodes, gives the main layer its animation manager, adds
 * it and opens the panel of the stored mode. A layout whose root is not the main layer adds
 * nothing and is logged.
 */
#include "Classes/lobby/cMainmenuScene.h"

#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/platform/Log.h"

cMainmenuScene* cMainmenuScene::create(int mode) {
    auto* scene = new cMainmenuScene();
    if (scene->init(mode)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool cMainmenuScene::init(int mode) {
    if (!eng::Scene::init()) return false;
    m_mode = mode;
    return true;
}

void cMainmenuScene::onEnter() {
    cMainmenuLayer::addSheets();
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cMainmenuLayer", cMainmenuBuilderLoader::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = reader->readNodeGraphFromFile(cMainmenuLayer::kLayout, this, &manager);
    reader->release();
    if (cMainmenuLayer* layer = dynamic_cast<cMainmenuLayer*>(node)) {
        if (manager) manager->setDelegate(layer);
        layer->setAnimationManager(manager);
        addChild(layer);
        // Comes before setMode, so that the first panel change already finds the entry flags set.
        layer->beginEntry();
        layer->setMode(m_mode);
    } else {
        eng::log("cMainmenuScene: %s does not give the main layer", cMainmenuLayer::kLayout);
    }
    eng::Scene::onEnter();
}

#include "games/touch/cmGameScene.h"

#include "games/touch/cmGameData.h"
#include "games/touch/cmGameLayer.h"

cmGameScene* cmGameScene::create() {
    // The lobby makes the scene frames before it takes over: the round's two tables are parsed
    // on the reads worker meanwhile, not in the entry frame (where they were 40 % of its work).
    cmParseGameDataAhead("gamedata/pattern.json");
    cmParseGameDataAhead("gamedata/pattern_table.json");
    auto* scene = new cmGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void cmGameScene::onEnter() {
    eng::Scene::onEnter();
    if (m_layer) return;
    m_layer = cmGameLayer::create();
    if (m_layer) addChild(m_layer);
}

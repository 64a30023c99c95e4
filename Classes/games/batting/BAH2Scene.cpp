#include "games/batting/BAH2Scene.h"

#include "games/batting/BAH2Layer.h"
#include "games/batting/BAH2NoteMaker.h"
#include "games/batting/BAH2UILayer.h"

#include "engine/platform/Log.h"

BAH2Scene* BAH2Scene::create() {
    // The lobby makes the scene frames before it takes over: the round's pitch tables are parsed
    // on the reads worker meanwhile, not in the entry frame (where they were near half its work).
    BAH2NoteMaker::parseAhead();
    auto* scene = new BAH2Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void BAH2Scene::onEnter() {
    eng::Scene::onEnter();
    if (m_ui || m_game) return;
    m_ui = BAH2UILayer::create();
    m_game = BAH2Layer::create();
    if (!m_ui || !m_game) {
        eng::log("BAH2Scene: the round's layers cannot be made");
        m_ui = nullptr;
        m_game = nullptr;
        return;
    }
    m_ui->setGameLayer(m_game);
    addChild(m_ui, 1);
    addChild(m_game, 0);
}

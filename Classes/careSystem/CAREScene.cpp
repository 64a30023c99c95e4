#include "Classes/careSystem/CAREScene.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"

CAREScene* CAREScene::create() {
    auto* scene = new CAREScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CAREScene* CAREScene::create(const sCAREDATA& data) {
    CAREScene* scene = create();
    if (!scene) return nullptr;
    scene->m_data = data;
    // Before the care tutorial the cat starts from the tutorial's own values, whatever the
    // server said; the cool-downs stay.
    if (g_Account.getCareBonus().tutorial == 0) {
        scene->m_data.bonusValue = 0;
        scene->m_data.bonusTime = 0;
        scene->m_data.love = 99;
        scene->m_data.food = 50;
        scene->m_data.clean = 50;
    }
    return scene;
}

bool CAREScene::init() {
    m_tables = new cCareData();
    g_CareData = m_tables;
    m_tables->init();
    return true;
}

CAREScene::~CAREScene() {
    if (m_tables) {
        m_tables->destroy();
        // Another care scene made meanwhile (the one replacing this) keeps its own tables.
        if (g_CareData == m_tables) g_CareData = nullptr;
        delete m_tables;
    }
}

void CAREScene::onEnter() {
    eng::Scene::onEnter();
    if (m_uiLayer) return;   // entered again: already built
    // The tables are this scene's; a scene built meanwhile may have published its own.
    g_CareData = m_tables;
    // The care pictures: buttons, room, act objects and the cats' care frames.
    addOptSpriteFramesWithFile("care_tps/care_item.plist");
    eng::Node* root = g_CCBIDataManager.load("care_ccb/care_ui.ccbi", this, nullptr, "CAREUILayer",
                                             CAREUILayerBuilderLoader::loader());
    m_uiLayer = dynamic_cast<CAREUILayer*>(root);
    if (!m_uiLayer) m_uiLayer = CAREUILayer::create();
    m_uiLayer->setName("careui");
    m_playLayer = CARELayer::create();
    m_playLayer->setName("care");
    m_uiLayer->setMainLayer(m_playLayer);
    m_playLayer->setUILayer(m_uiLayer);
    addChild(m_uiLayer, 1);
    addChild(m_playLayer, 0);
    m_playLayer->saveInitialData(m_data);
    m_playLayer->setInitialData();
    m_uiLayer->setInitialInfo(m_data);
    g_Setting.setCarePlay();
    m_playLayer->playBGM();
    cAsynLoad::sharedAsynLoad()->hideLoadingImage();
    if (g_Account.getCareBonus().tutorial != 0) g_Account.getViewStuffe("catCare", false);
}

void CAREScene::goLobby() {
    if (m_uiLayer) m_uiLayer->goGameSelect();
}

#include "Classes/careSystem/CAREScene.h"

#include "Classes/core/cAsynLoad.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/director/Director.h"

namespace {

// The back key of the care scene.
class cCareBackLayer : public eng::Layer {
public:
    static cCareBackLayer* create(CAREScene* scene) {
        auto* layer = new cCareBackLayer();
        layer->m_scene = scene;
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override {
        if (m_scene) m_scene->goLobby();
    }
    const char* getClassName() const override { return "cCareBackLayer"; }

private:
    CAREScene* m_scene = nullptr;   // the parent
};

} // namespace

CAREScene* CAREScene::create(const sCAREDATA& data) {
    auto* scene = new CAREScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->m_data = data;
    scene->autorelease();
    return scene;
}

void CAREScene::onEnter() {
    if (getChildrenCount() == 0)
        if (cCareBackLayer* layer = cCareBackLayer::create(this)) addChild(layer);
    eng::Scene::onEnter();
    cMainmenuLayer::s_BeforeSceneCare = true;
    cAsynLoad::sharedAsynLoad()->hideLoadingImage();
}

void CAREScene::goLobby() {
    if (cMainmenuScene* lobby = cMainmenuScene::create(0)) eng::Director::getInstance()->replaceScene(lobby);
}

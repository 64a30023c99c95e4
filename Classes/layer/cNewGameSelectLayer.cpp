#include "Classes/layer/cNewGameSelectLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/platform/Log.h"

cNewGameSelectLayer* cNewGameSelectLayer::create() {
    auto* layer = new cNewGameSelectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cNewGameSelectLayerBuilderLoader* cNewGameSelectLayerBuilderLoader::loader() {
    auto* l = new cNewGameSelectLayerBuilderLoader();
    l->autorelease();
    return l;
}

cNewGameSelectLayer* cNewGameSelectLayer::load(cMainmenuLayer* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node =
        g_CCBIDataManager.load(kLayout, parent, &manager, "cGameSelectLayer", cNewGameSelectLayerBuilderLoader::loader());
    auto* panel = dynamic_cast<cNewGameSelectLayer*>(node);
    if (panel) {
        panel->setMainmenuLayer(parent);
        panel->setAnimation(manager);
    } else {
        eng::log("[W] cNewGameSelectLayer - %s does not give the panel", kLayout);
    }
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return panel;
}

cNewGameSelectLayer::~cNewGameSelectLayer() { removeAnimation(); }

void cNewGameSelectLayer::setAnimation(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cNewGameSelectLayer::removeAnimation() { eng::safeRelease(m_animationManager); }

void cNewGameSelectLayer::onSelectGame(eng::Ref* sender, unsigned int) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !m_menu) return;
    g_SoundLobby.playPopupImportant();
    cMainmenuLayer::setGameType(button->getTag());
    m_menu->setMode(2);
}

eng::SEL_MenuHandler cNewGameSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cNewGameSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                             const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSelectGame", cNewGameSelectLayer::onSelectGame);
    return nullptr;
}

bool cNewGameSelectLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

#include "Classes/layer/cWeekRankLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBuffBonusLayer.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/platform/Log.h"

cWeekRankLayer* cWeekRankLayer::create() {
    auto* layer = new cWeekRankLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cWeekRankLayerLoader* cWeekRankLayerLoader::loader() {
    auto* l = new cWeekRankLayerLoader();
    l->autorelease();
    return l;
}

cWeekRankLayer* cWeekRankLayer::load(cMainmenuLayer* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.load(kLayout, parent, &manager, "cWeekRankLayer", cWeekRankLayerLoader::loader());
    auto* panel = dynamic_cast<cWeekRankLayer*>(node);
    if (panel) {
        panel->setMainmenuLayer(parent);
        panel->setAnimationManager(manager);
    } else {
        eng::log("[W] cWeekRankLayer - %s does not give the panel", kLayout);
    }
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return panel;
}

cWeekRankLayer::~cWeekRankLayer() { eng::safeRelease(m_animationManager); }

void cWeekRankLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cWeekRankLayer::requestChallengeInfo() {
    if (m_menu) m_menu->setMode(1);
}

void cWeekRankLayer::onGameSelect(eng::Ref*, unsigned int) {
    // An open popup of the lobby keeps the panel where it is.
    if (m_menu && m_menu->getLastChildByTag(cPopupLayer::kTagPopup)) return;
    g_SoundLobby.playPopupImportant();
    requestChallengeInfo();
}

void cWeekRankLayer::onBuffBonus(eng::Ref*, unsigned int) {
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    if (cBuffBonusLayer* popup = cBuffBonusLayer::show(main)) main->addChild(popup);
}

eng::SEL_MenuHandler cWeekRankLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cWeekRankLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGameSelect", cWeekRankLayer::onGameSelect);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuffBonus", cWeekRankLayer::onBuffBonus);
    return nullptr;
}

bool cWeekRankLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

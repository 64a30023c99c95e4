/*
 * Loads the guide from its layout, takes touches while it is on stage and, when a finger lifts,
 * tells the main menu before closing itself. load() passes the animation manager's reference to
 * the overlay, and releaseManager() gives it back. The layout binds no members or handlers here,
 * as the three resolver methods turn every name down.
 */
#include "Classes/tutorial/cLobbyTutorialLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

cLobbyTutorialLayer* cLobbyTutorialLayer::create() {
    auto* p = new cLobbyTutorialLayer();
    // Only an overlay that initialised goes to the autorelease pool; a failed one has no other
    // owner and is deleted directly.
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cLobbyTutorialLayerBuilderLoader* cLobbyTutorialLayerBuilderLoader::loader() {
    auto* l = new cLobbyTutorialLayerBuilderLoader();
    l->autorelease();
    return l;
}

bool cLobbyTutorialLayer::init() { return cPopupLayer::init(); }

cLobbyTutorialLayer::~cLobbyTutorialLayer() { releaseManager(); }

// Called from both onExit and the destructor; clearing the pointer makes the second call do
// nothing. The delegate is reset only if it is still this overlay, so a manager that lives on
// keeps no pointer to a dead object and another delegate stays in place.
void cLobbyTutorialLayer::releaseManager() {
    if (!m_animationManager) return;
    if (m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    m_animationManager->release();
    m_animationManager = nullptr;
}

cLobbyTutorialLayer* cLobbyTutorialLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(kLayout, owner, &manager, "cLobbyTutorialLayer",
                                             cLobbyTutorialLayerBuilderLoader::loader());
    auto* overlay = dynamic_cast<cLobbyTutorialLayer*>(root);
    if (!overlay) {
        // No overlay exists to take over the load's reference, so it is given back here.
        if (manager) manager->release();
        eng::log("[W] cLobbyTutorialLayer - %s does not give the overlay", kLayout);
        return nullptr;
    }
    if (manager) manager->setDelegate(overlay);
    overlay->setAnimationManager(manager);
    return overlay;
}

void cLobbyTutorialLayer::onEnter() {
    cPopupLayer::onEnter();
    setTouchEnabled(true);
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void cLobbyTutorialLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void cLobbyTutorialLayer::onExit() {
    cPopupLayer::onExit();
    releaseManager();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

// Claiming the touch is what brings its end to ccTouchEnded, where the guide closes.
bool cLobbyTutorialLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return true; }

void cLobbyTutorialLayer::ccTouchMoved(eng::Touch*, eng::Event*) {}

void cLobbyTutorialLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (g_MainmenuLayer) g_MainmenuLayer->FinishTutoPopUp();
    close(this);
}

bool cLobbyTutorialLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cLobbyTutorialLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cLobbyTutorialLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

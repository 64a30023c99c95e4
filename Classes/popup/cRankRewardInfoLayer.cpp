/*
 * Shows a fixed information popup that holds no data of its own beyond its animation manager.
 * show() reads the layout and keeps the manager, which later reports finished sequences back to
 * the popup. OK starts "exit", and the end of that sequence closes it.
 */
#include "Classes/popup/cRankRewardInfoLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

#include <string>

cRankRewardInfoLayer* cRankRewardInfoLayer::create() {
    auto* p = new cRankRewardInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRankRewardInfoLayerLoader* cRankRewardInfoLayerLoader::loader() {
    auto* l = new cRankRewardInfoLayerLoader();
    l->autorelease();
    return l;
}

bool cRankRewardInfoLayer::init() { return cPopupLayer::init(); }

// Repeats the release in onExit() for a popup that was built but never entered a scene.
cRankRewardInfoLayer::~cRankRewardInfoLayer() { dropAnimationManager(m_animationManager, this); }

cRankRewardInfoLayer* cRankRewardInfoLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // A failed read and a root of the wrong class both give null here and end in the log line.
    auto* popup = dynamic_cast<cRankRewardInfoLayer*>(
        readLayout(kLayout, owner, "cRankRewardInfoLayer", cRankRewardInfoLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRankRewardInfoLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // Needed for closing: onOk() plays "exit" through this manager.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cRankRewardInfoLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cRankRewardInfoLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // A false result means "exit" is not playing and no end callback will follow, so the popup
    // closes at once.
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cRankRewardInfoLayer::completedAnimationSequenceNamed(const char* name) {
    // The null test must come first, since a std::string cannot be built from a null pointer.
    if (name && std::string(name) == "exit") close(this);
}

// The popup takes no members from the layout, so each name is reported as not handled.
bool cRankRewardInfoLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cRankRewardInfoLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRankRewardInfoLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                              const char* pSelectorName) {
    // OK is the only control bound; other names get nullptr.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRankRewardInfoLayer::onOk);
    return nullptr;
}

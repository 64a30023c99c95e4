/*
 * Takes the friend list panel from its layout file to its last frame in the scene. The caller gets
 * the panel from load and then calls insertChild, which adds the table hidden, or turns on
 * mNothing when there is no table. Once the opening timeline ends, completedAnimationSequenceNamed
 * makes the table visible, so insertChild has to run before the panel enters the scene, or the
 * table stays hidden. onExit gives back the animation manager, the table and the lobby's pointer
 * to the panel.
 */
#include "Classes/popup/cChallengeLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallengeTable.h"

#include "engine/platform/Log.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cChallengeLayer";
const int kMemberLine = 30;
} // namespace

cChallengeLayer* cChallengeLayer::create() {
    auto* p = new cChallengeLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChallengeLayerLoader* cChallengeLayerLoader::loader() {
    auto* l = new cChallengeLayerLoader();
    l->autorelease();
    return l;
}

cChallengeLayer* cChallengeLayer::load(eng::Ref* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* panel = dynamic_cast<cChallengeLayer*>(
        readLayout(kLayout, parent, "cChallengeLayer", cChallengeLayerLoader::loader(), &manager));
    if (!panel) {
        eng::log("[W] cChallengeLayer - %s does not give the panel", kLayout);
        return nullptr;
    }
    keepAnimationManager(panel->m_animationManager, manager, panel);
    if (!panel->mNothing) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
    return panel;
}

cChallengeLayer::~cChallengeLayer() {
    // A panel that was loaded but never entered a scene gets no onExit, so its manager is let go
    // here.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(m_table);
    eng::safeRelease(mNothing);
}

bool cChallengeLayer::init() { return cPopupLayer::init(); }

void cChallengeLayer::insertChild() {
    // A repeated call keeps the table that is already there.
    if (m_table) return;
    m_table = cChallengeTable::create();
    if (!m_table) {
        if (mNothing) mNothing->setVisible(true);
        return;
    }
    addChild(m_table);
    // This reference is on top of the one addChild takes, so m_table stays valid until onExit or
    // the destructor releases it.
    m_table->retain();
    m_table->setVisible(false);
    if (mNothing) mNothing->setVisible(false);
    // The table was added last with the default order 0 and would cover this node; order 1 lifts
    // the node over it.
    if (eng::Node* above = getChildByTag(kTagAboveTable)) above->setZOrder(1);
}

void cChallengeLayer::onEnter() {
    cPopupLayer::onEnter();
    if (m_table) m_table->setVisible(false);
    if (g_MainmenuLayer) g_MainmenuLayer->setChallengeLayer(this);
    // The opening plays from the load; without one to wait for, the table shows at once.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cChallengeLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    if (m_table) {
        m_table->removeFromParent();
        eng::safeRelease(m_table);
    }
    // Without this the lobby would go on holding a pointer to a panel that has left the scene.
    if (g_MainmenuLayer) g_MainmenuLayer->setChallengeLayer(nullptr);
    cPopupLayer::onExit();
}

void cChallengeLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    close(this);
}

void cChallengeLayer::completedAnimationSequenceNamed(const char* name) {
    // Other timelines end here too, so the name is compared, and with an empty list there is no
    // table to show.
    if (name && std::strcmp(name, "Default Timeline") == 0 && m_table) m_table->setVisible(true);
}

eng::SEL_MenuHandler cChallengeLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChallengeLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChallengeLayer::onOk);
    return nullptr;
}

bool cChallengeLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::strcmp(pMemberVariableName, "mNothing") == 0)
        return bindMember(mNothing, pNode, kSource, "onAssignCCBMemberVariable", kMemberLine);
    return false;
}

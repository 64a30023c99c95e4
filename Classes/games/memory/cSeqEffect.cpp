/*
 * Shows a loaded animation on request: Initccb() loads it hidden, SetAni() reveals it and starts a
 * timeline, and the completion callback may hide it again. Initccb() has to come before the effect
 * enters the stage, because onEnter() is where the effect becomes the manager's delegate.
 */
#include "games/memory/cSeqEffect.h"

#include "engine/ccb/CCBProtocols.h"

cSeqEffect* cSeqEffect::create() {
    auto* effect = new cSeqEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

cSeqEffect::~cSeqEffect() {
    m_ccb.ReleaseManager();
}

void cSeqEffect::Initccb(const char* file) {
    m_ccb.node = g_CCBIDataManager.loadbyCache(file, this, &m_ccb.animationManager);
    if (!m_ccb.node) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return;
    }
    m_ccb.node->setVisible(false);
    addChild(m_ccb.node);
}

void cSeqEffect::onEnter() {
    eng::Layer::onEnter();
    if (m_ccb.animationManager) m_ccb.animationManager->setDelegate(this);
}

void cSeqEffect::onExit() {
    eng::Layer::onExit();
    // The manager retains its delegate: clearing it here breaks the cycle with this effect.
    if (m_ccb.animationManager) m_ccb.animationManager->setDelegate(nullptr);
}

void cSeqEffect::SetAni(const char* timeline, float, bool hideAtEnd) {
    // Stored before the timeline starts, so that its completion reads this call's choice and not
    // the previous one's.
    m_hideAtEnd = hideAtEnd;
    m_ccb.SetVisible(true);
    m_ccb.SetAni(timeline, true);
}

void cSeqEffect::completedAnimationSequenceNamed(const char*) {
    if (!m_hideAtEnd || !m_ccb.node) return;
    m_ccb.node->setVisible(false);
    m_ccb.node->stopAllActions();
}

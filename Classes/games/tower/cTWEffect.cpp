/*
 * Shows a scene only while it is wanted: Initccb loads it hidden, SetAni stores a timeline name
 * and starts it now or later, and the animation callback may hide it again.
 */
#include "Classes/games/tower/cTWEffect.h"

cTWEffect* cTWEffect::create() {
    auto* effect = new cTWEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

cTWEffect::~cTWEffect() { m_node.ReleaseManager(); }

void cTWEffect::Initccb(const char* file) {
    m_node.node = g_CCBIDataManager.loadbyCache(file, this, &m_node.animationManager);
    setVisible(false);
    if (m_node.node) addChild(m_node.node);
}

void cTWEffect::onEnter() {
    eng::Layer::onEnter();
    // Initccb must have run before the node enters, or no end of a timeline is reported.
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void cTWEffect::onExit() {
    eng::Layer::onExit();
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
}

void cTWEffect::SetAni(const char* name, float delay, bool hideOnEnd) {
    m_aniName = name ? name : "";
    m_hideOnEnd = hideOnEnd;
    // The delayed call reads the stored name, so a second SetAni made meanwhile changes what it
    // plays.
    if (delay > 0) scheduleOnce(schedule_selector(cTWEffect::SetAnibyDelay), delay);
    else SetAnibyDelay(0);
}

void cTWEffect::SetAnibyDelay(float) {
    setVisible(true);
    m_node.SetAni(m_aniName.c_str(), false);
}

void cTWEffect::completedAnimationSequenceNamed(const char*) {
    if (!m_hideOnEnd) return;
    setVisible(false);
    if (m_node.node) m_node.node->stopAllActions();
}

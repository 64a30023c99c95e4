/*
 * Plays named timelines of one loaded layout and tracks whether one is running. Initccb loads the
 * layout hidden, SetAni shows and starts it, now or after a delay, and
 * completedAnimationSequenceNamed ends the run. The layer is the animation manager's delegate only
 * between onEnter and onExit.
 */
#include "games/connect/cSzechwanEffect.h"

cSzechwanEffect* cSzechwanEffect::create() {
    auto* effect = new cSzechwanEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

cSzechwanEffect::~cSzechwanEffect() {
    if (m_node.animationManager) {
        m_node.animationManager->setDelegate(nullptr);
        m_node.animationManager->release();
    }
}

void cSzechwanEffect::onEnter() {
    eng::Layer::onEnter();
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void cSzechwanEffect::onExit() {
    eng::Layer::onExit();
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
}

void cSzechwanEffect::Initccb(const char* file) {
    // One layout per effect: a second call keeps the first.
    if (m_node.node) return;
    m_node.node = g_CCBIDataManager.loadbyCache(file, this, &m_node.animationManager);
    if (!m_node.node) return;   // a missing effect file leaves a silent, empty effect
    m_node.node->setVisible(false);
    addChild(m_node.node);
    // If the layer is already on stage, onEnter has passed and can't set the delegate.
    if (m_node.animationManager && isRunning()) m_node.animationManager->setDelegate(this);
}

void cSzechwanEffect::SetAni(const char* name, float delay, bool hideAtEnd) {
    m_hideAtEnd = hideAtEnd;
    m_playing = true;
    // Copied because the delayed start reads the name after this call has returned; m_playing is
    // already true during that wait.
    m_aniName = name;
    if (delay > 0) {
        scheduleOnce(schedule_selector(cSzechwanEffect::SetAnibyDelay), delay);
        return;
    }
    m_node.SetVisible(true);
    m_node.SetAni(name, true);
}

void cSzechwanEffect::SetAnibyDelay(float) {
    m_node.SetVisible(true);
    m_node.SetAni(m_aniName.c_str(), false);
}

void cSzechwanEffect::completedAnimationSequenceNamed(const char* name) {
    m_playing = false;
    // From here on the name is that of the timeline that ended.
    m_aniName = name ? name : "";
    if (m_hideAtEnd && m_node.node) {
        m_node.node->setVisible(false);
        m_node.node->stopAllActions();
    }
}

void cSzechwanEffect::SetVisible(bool show) {
    if (show) {
        m_node.SetVisible(true);
        setVisible(true);
        return;
    }
    if (m_node.node) m_node.node->stopAllActions();
    m_node.SetVisible(false);
    setVisible(false);
}

/*
 * Plays timelines of one cached scene as a self-hiding effect. Initccb must succeed before SetAni
 * has anything to show; SetAni then starts a timeline at once or through a timer, and the end
 * callback hides the node. That callback arrives while the layer is entered, because onEnter and
 * onExit set and clear the delegate.
 */
#include "Classes/Flyzunk/FLYEffect.h"

#include "engine/platform/Log.h"

FLYEffect* FLYEffect::create() {
    auto* e = new FLYEffect();
    if (!e->init()) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

FLYEffect::~FLYEffect() { m_node.ReleaseManager(); }

bool FLYEffect::init() { return true; }

bool FLYEffect::Initccb(const char* name) {
    m_node.node = g_CCBIDataManager.loadbyCache(name, this, &m_node.animationManager);
    if (!m_node.node) {
        eng::log("[W] FLYEffect - %s gives no node", name);
        return false;
    }
    m_node.node->setVisible(false);
    addChild(m_node.node);
    return true;
}

void FLYEffect::onEnter() {
    eng::Layer::onEnter();
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void FLYEffect::onExit() {
    eng::Layer::onExit();
    // The manager retains its delegate: letting go here breaks the cycle.
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
}

void FLYEffect::SetAni(const char* name, float delay, bool hideOnEnd) {
    // Takes effect at once even for a delayed start, so a timeline ending during the delay already
    // follows the new setting.
    m_hideOnEnd = hideOnEnd;
    if (delay > 0) {
        // Copied because the caller's string may be gone when the timer fires.
        m_pendingAni = name ? name : "";
        scheduleOnce(schedule_selector(FLYEffect::SetAnibyDelay), delay);
        return;
    }
    m_node.SetVisible(true);
    m_node.SetAni(name, true);
}

void FLYEffect::SetAnibyDelay(float) {
    m_node.SetVisible(true);
    m_node.SetAni(m_pendingAni.c_str(), false);
}

void FLYEffect::completedAnimationSequenceNamed(const char*) {
    if (!m_hideOnEnd || !m_node.node) return;
    m_node.node->setVisible(false);
    m_node.node->stopAllActions();
}

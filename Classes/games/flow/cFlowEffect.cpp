/*
 * Wraps one loaded layout whose timelines are started by SetAni, at once or through a one-shot
 * timer. The animation manager reports a timeline's end to this object, which then hides the
 * layout if the last SetAni asked for it. That link is held only while the effect is on stage.
 */
#include "games/flow/cFlowEffect.h"

cFlowEffect* cFlowEffect::create() {
    auto* effect = new cFlowEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

cFlowEffect::~cFlowEffect() {
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
}

void cFlowEffect::onEnter() {
    eng::Layer::onEnter();
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void cFlowEffect::onExit() {
    eng::Layer::onExit();
    // The manager holds its delegate: let go while off the stage so the effect can be freed.
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
}

void cFlowEffect::Initccb(const char* file) {
    // A second call keeps the first layout, whatever file it names.
    if (m_node.node) return;
    m_node.node = g_CCBIDataManager.loadbyCache(file, this, &m_node.animationManager);
    if (!m_node.node) return;
    m_node.node->setVisible(false);
    addChild(m_node.node);
    // When the effect is already on stage, onEnter has passed without a manager, so the delegate
    // is set here.
    if (m_node.animationManager && isRunning()) m_node.animationManager->setDelegate(this);
}

void cFlowEffect::SetAni(const char* name, float delay, bool hideOnEnd) {
    m_hideOnEnd = hideOnEnd;
    if (delay > 0) {
        // The name is copied because the caller's string may be gone when the timer fires.
        m_pendingAni = name ? name : "";
        scheduleOnce(schedule_selector(cFlowEffect::SetAnibyDelay), delay);
        return;
    }
    m_node.SetVisible(true);
    m_node.SetAni(name, true);
}

void cFlowEffect::SetAnibyDelay(float) {
    m_node.SetVisible(true);
    m_node.SetAni(m_pendingAni.c_str(), false);
}

void cFlowEffect::completedAnimationSequenceNamed(const char*) {
    if (!m_hideOnEnd || !m_node.node) return;
    m_node.node->setVisible(false);
    m_node.node->stopAllActions();
}

// Hides the layer as well as the layout, while SetAni shows just the layout: after a false here,
// call this with true before expecting to see a timeline.
void cFlowEffect::SetVisible(bool visible) {
    if (!visible && m_node.node) m_node.node->stopAllActions();
    m_node.SetVisible(visible);
    setVisible(visible);
}

/*
 * Plays one timeline animation at a given point and reports back to its parent when it ends.
 * load() builds the node and its timeline manager once, and reset() places and restarts them for
 * each use. The end of a timeline arrives through the delegate set in onEnter(), so the effect
 * must be on stage to be collected.
 */
#include "Classes/games/bubblepit/PDEffect.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/bubblepit/PDEffectManager.h"

namespace {
const char* const kFiles[PDEffect::kTypeCount] = {
    "game_ccb/zunkdang_eff_bule.ccbi",   "game_ccb/zunkdang_eff_yellow.ccbi", "game_ccb/zunkdang_eff_red.ccbi",
    "game_ccb/zunkdang_eff_green.ccbi",  "game_ccb/zunkdang_eff_purple.ccbi", "game_ccb/zunkdang_eff_white.ccbi",
    "game_ccb/zunkdang_bubblebubble.ccbi"};
} // namespace

const char* PDEffect::getFile(int type) { return type >= 0 && type < kTypeCount ? kFiles[type] : nullptr; }

PDEffect::PDEffect() { eng::Layer::init(); }

PDEffect::~PDEffect() {
    eng::safeRelease(m_node);
    releaseAni();
}

void PDEffect::load(int type) {
    m_type = type;
    const char* file = getFile(type);
    if (!file || m_node) return;
    m_node = g_CCBIDataManager.loadbyCache(file, this, &m_animationManager);
    if (!m_node) return;
    m_node->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(m_node);
    // A reference of its own beside the parent's; the destructor gives it back.
    m_node->retain();
    m_node->stopAllActions();
}

void PDEffect::onEnter() {
    eng::Layer::onEnter();
    if (m_animationManager) m_animationManager->setDelegate(this);
}

void PDEffect::onExit() {
    if (m_animationManager) m_animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

void PDEffect::reset(const eng::Point& point, const char* animation) {
    setPosition(point);
    setAni(animation);
}

void PDEffect::setAni(const char* name) {
    if (!m_animationManager) return;
    if (name) m_animationManager->runAnimationsForSequenceNamed(name);
    else m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
}

void PDEffect::completedAnimationSequenceNamed(const char*) {
    // Removal takes the effect off the stage, so onExit() clears the delegate during this call.
    // Under any other parent the effect just stays.
    if (auto* manager = dynamic_cast<PDEffectManager*>(getParent())) manager->remove(this);
}

void PDEffect::releaseAni() {
    // Cleared before the release, because the manager may outlive this object if something else
    // still holds it.
    if (m_animationManager) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
}

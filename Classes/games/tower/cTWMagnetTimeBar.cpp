/*
 * Shows the magnet's remaining time as a bar that shrinks towards the left. The bar is built on
 * first entering the scene, so until then the setters have no picture to change. SetTotalTime()
 * has to come before SetRemainTime(), which divides by the stored total.
 */
#include "Classes/games/tower/cTWMagnetTimeBar.h"

#include "engine/sprites/Sprite.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>

cTWMagnetTimeBar* cTWMagnetTimeBar::create() {
    auto* bar = new cTWMagnetTimeBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

cTWMagnetTimeBar::~cTWMagnetTimeBar() { m_node.ReleaseManager(); }

void cTWMagnetTimeBar::onEnter() {
    eng::Layer::onEnter();
    // Entering again keeps the loaded node instead of adding a second one.
    if (m_node.node) return;
    m_node.node = g_CCBIDataManager.loadbyCache("game_ccb/tower_timebar.ccbi", this, &m_node.animationManager);
    if (!m_node.node) return;
    addChild(m_node.node);
    m_holder = m_node.node->findDescendantByTag(1000);
    if (!m_holder) m_holder = m_node.node;
    m_progress = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("tower_timebar.png"));
    if (!m_progress) return;
    m_progress->setType(eng::kProgressTimerTypeBar);
    m_progress->setMidpoint(eng::Point(0, 0));
    // Only the width follows the percentage; the height stays full.
    m_progress->setBarChangeRate(eng::Point(1, 0));
    m_progress->setPercentage(0);
    m_holder->addChild(m_progress);
}

void cTWMagnetTimeBar::onExit() {
    eng::Layer::onExit();
    m_node.ReleaseManager();
}

void cTWMagnetTimeBar::SetTotalTime(float seconds) {
    m_totalTime = seconds;
    if (m_progress) m_progress->setPercentage(100);
}

// With a total of 4 seconds, 3 remaining show 75 percent; more than the total stays at 100.
void cTWMagnetTimeBar::SetRemainTime(float seconds) {
    // A magnet of no length (a balance row without times) shows an empty bar instead of dividing by 0.
    const float percent = m_totalTime > 0 ? std::min(100.0f, seconds * 100 / m_totalTime) : 0;
    if (m_progress) m_progress->setPercentage(percent);
}

float cTWMagnetTimeBar::getPercentage() const { return m_progress ? m_progress->getPercentage() : 0; }

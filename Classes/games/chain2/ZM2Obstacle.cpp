/*
 * Takes an obstacle through appearing, blocking and leaving, driven by the ends of its timelines
 * and by the time passed to frame(). setAppear sets the time and starts the first timeline, whose
 * end makes the obstacle valid; the countdown runs only while it is valid. Leaving clears validity
 * at once, but the art stays visible until the leaving timeline ends.
 */
#include "Classes/games/chain2/ZM2Obstacle.h"

#include "Classes/core/cCCBIDataManager.h"

#include <cstring>

ZM2Obstacle* ZM2Obstacle::create() {
    auto* obstacle = new ZM2Obstacle();
    if (!obstacle->init()) {
        delete obstacle;
        return nullptr;
    }
    obstacle->autorelease();
    return obstacle;
}

ZM2Obstacle::~ZM2Obstacle() { releaseManager(); }

void ZM2Obstacle::releaseManager() {
    if (!m_manager) return;
    // Another object may have become the delegate meanwhile; its registration is left alone.
    if (m_manager->getDelegate() == this) m_manager->setDelegate(nullptr);
    m_manager->release();
    m_manager = nullptr;
}

bool ZM2Obstacle::init() {
    if (!eng::Layer::init()) return false;
    setPosition(eng::Point(0, 0));
    m_art = g_CCBIDataManager.load("game_ccb/line2_obt_.ccbi", this, &m_manager);
    if (m_art) {
        m_art->setPosition(eng::Point(0, 0));
        addChild(m_art);
        m_art->setVisible(false);
    }
    m_timeLeft = 0;
    m_valid = false;
    return true;
}

void ZM2Obstacle::onEnter() {
    eng::Layer::onEnter();
    if (!m_manager) return;
    m_manager->setDelegate(this);
    setAni(kIdle);
}

void ZM2Obstacle::onExit() {
    // The reference is given up for good, so after a later entry setAni does nothing.
    releaseManager();
    eng::Layer::onExit();
}

void ZM2Obstacle::setAni(int n) {
    static const char* const kNames[] = {"obt_idle", "obt_appear", "obt_disappear", "obt_hide"};
    if (!m_manager || n < kIdle || n > kHide) return;
    m_manager->runAnimationsForSequenceNamed(kNames[n]);
}

void ZM2Obstacle::setAppear() {
    m_timeLeft = kBlockTime;
    if (m_art) m_art->setVisible(true);
    setAni(kAppear);
}

void ZM2Obstacle::setDisappear() {
    // Validity drops now, not at the timeline's end, so frame() stops counting during the
    // animation.
    setAni(kDisappear);
    m_valid = false;
}

void ZM2Obstacle::setHide() {
    setAni(kHide);
    m_valid = false;
}

void ZM2Obstacle::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "obt_appear") == 0) {
        m_valid = true;
        setAni(kIdle);
    } else if (std::strcmp(name, "obt_disappear") == 0 || std::strcmp(name, "obt_hide") == 0) {
        if (m_art) m_art->setVisible(false);
    }
}

void ZM2Obstacle::frame(float dt) {
    if (!m_valid) return;
    // Clamping lands on exactly 0, which the equality test below relies on: 0.01 left with a step
    // of 0.016 becomes 0, not -0.006.
    if (m_timeLeft != 0) m_timeLeft = m_timeLeft - dt > 0 ? m_timeLeft - dt : 0;
    // setHide clears m_valid, so this runs once per appearance.
    if (m_timeLeft == 0) setHide();
}

/*
 * Runs an obstacle's life as a cycle driven by its animations. setAppear shows the art, but the
 * end of that animation makes the obstacle valid; only then does frame count down and finally hide
 * it. Hits and hiding clear validity at once, while the art stays until their animation ends.
 */
#include "games/chain/ZMObstacle.h"

#include "Classes/core/cCCBIDataManager.h"

#include <cstring>

ZMObstacle* ZMObstacle::create() {
    auto* obstacle = new ZMObstacle();
    if (!obstacle->init()) {
        delete obstacle;
        return nullptr;
    }
    obstacle->autorelease();
    return obstacle;
}

ZMObstacle::~ZMObstacle() { releaseManager(); }

void ZMObstacle::releaseManager() {
    if (!m_manager) return;
    // The manager may outlive this object, so it must not keep a pointer to it.
    if (m_manager->getDelegate() == this) m_manager->setDelegate(nullptr);
    m_manager->release();
    m_manager = nullptr;
}

bool ZMObstacle::init() {
    if (!eng::Layer::init()) return false;
    setPosition(eng::Point(0, 0));
    m_art = g_CCBIDataManager.load(kFile, this, &m_manager);
    if (m_art) {
        m_art->setPosition(eng::Point(0, 0));
        addChild(m_art);
        m_art->setVisible(false);
    }
    m_life = 0;
    m_valid = false;
    return true;
}

void ZMObstacle::onEnter() {
    eng::Layer::onEnter();
    if (m_manager) {
        m_manager->setDelegate(this);
        setAni(kIdle);
    }
}

void ZMObstacle::onExit() {
    releaseManager();
    eng::Layer::onExit();
}

void ZMObstacle::setAni(int n) {
    // The order follows the enum, since n is the index.
    static const char* const kNames[] = {"obt_idle", "obt_appear", "obt_disappear", "obt_hide"};
    if (!m_manager || n < kIdle || n > kHide) return;
    m_manager->runAnimationsForSequenceNamed(kNames[n]);
}

void ZMObstacle::setAppear() {
    // The time is filled here but does not run yet, because frame ignores an obstacle that is not
    // valid.
    m_life = kLife;
    if (m_art) m_art->setVisible(true);
    setAni(kAppear);
}

void ZMObstacle::setDisappear() {
    setAni(kDisappear);
    m_valid = false;
}

void ZMObstacle::setHide() {
    setAni(kHide);
    m_valid = false;
}

void ZMObstacle::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "obt_appear") == 0) {
        m_valid = true;
        setAni(kIdle);
    } else if (std::strcmp(name, "obt_disappear") == 0 || std::strcmp(name, "obt_hide") == 0) {
        if (m_art) m_art->setVisible(false);
    }
}

void ZMObstacle::frame(float dt) {
    if (!m_valid) return;
    // Clamped to 0 so that the exact comparison below ends the obstacle's time.
    if (m_life != 0) m_life = (m_life - dt > 0) ? m_life - dt : 0;
    if (m_life == 0) setHide();
}

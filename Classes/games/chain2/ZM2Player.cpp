/*
 * Hangs the current character's layout and a muzzle layout on one node, so turning or moving that
 * node carries both, and plays the character's timelines by number. When a passing timeline such
 * as a shot ends, the completion callback schedules the return to idle, and m_fever decides which
 * idle is played. Leaving the stage drops both managers; animation requests after that do nothing.
 */
#include "Classes/games/chain2/ZM2Player.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include <cstdio>
#include <cstring>

ZM2Player* ZM2Player::create() {
    auto* player = new ZM2Player();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

ZM2Player::~ZM2Player() { releaseManagers(); }

void ZM2Player::releaseManagers() {
    // Looping over the addresses of the fields lets the loop null the fields themselves. The
    // destructor's call after onExit then finds nothing left to release.
    for (eng::CCBAnimationManager** m : {&m_characterManager, &m_muzzleManager}) {
        if (!*m) continue;
        if ((*m)->getDelegate() == this) (*m)->setDelegate(nullptr);
        (*m)->release();
        *m = nullptr;
    }
}

bool ZM2Player::init() {
    if (!eng::Layer::init()) return false;
    m_characterNode = eng::Node::create();
    addChild(m_characterNode);
    char file[32];
    // The remainder keeps the number to three digits: an id of 1007 loads pc_007.ccbi.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true) % 1000u);
    m_character = g_CCBIDataManager.loadbyCache(file, this, &m_characterManager);
    if (m_character) m_characterNode->addChild(m_character, 0);
    m_muzzle = g_CCBIDataManager.loadbyCache("game_ccb/toss_mom.ccbi", this, &m_muzzleManager);
    if (m_muzzle) {
        m_characterNode->addChild(m_muzzle, 1);
        m_muzzle->setPositionY(kMuzzleY);
        m_muzzle->setVisible(false);
    }
    return true;
}

void ZM2Player::onEnter() {
    eng::Layer::onEnter();
    m_fever = false;
    if (m_characterManager) m_characterManager->setDelegate(this);
}

void ZM2Player::onExit() {
    releaseManagers();
    eng::Layer::onExit();
}

void ZM2Player::setAnimation(int n) {
    if (!m_characterManager) return;
    const char* name = nullptr;
    switch (n) {
    // Only idle depends on the fever flag, so a shot during a fever still returns to the fever
    // idle.
    case kIdle: name = m_fever ? "line_default_fever" : "line_default"; break;
    case kShoot: name = "line_shoot"; break;
    case kMiss: name = "line_miss"; break;
    case kReload: name = "line_reload"; break;
    case kFever: name = "line_fever"; break;
    default: return;
    }
    m_characterManager->runAnimationsForSequenceNamed(name);
}

void ZM2Player::completedAnimationSequenceNamed(const char* name) {
    // These two timelines do not lead back to idle. line_default_fever is not among them, so its
    // end schedules idle again, which replays it while the fever lasts.
    if (std::strcmp(name, "line_fever") == 0 || std::strcmp(name, "line_default") == 0) return;
    // The change goes through the scheduler with no delay, so the next timeline is not started
    // inside the manager's own callback.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&ZM2Player::idleAnimation), 0);
}

void ZM2Player::setFeverAnimation(bool on) {
    // Repeating the current state must not restart its timeline.
    if (on == m_fever) return;
    m_fever = on;
    setAnimation(on ? kFever : kIdle);
}

void ZM2Player::setAngle(float degrees) {
    if (m_characterNode) m_characterNode->setRotation(degrees);
}

void ZM2Player::setCharacterPosition(const eng::Point& p) {
    if (m_characterNode) m_characterNode->setPosition(p);
}

eng::Point ZM2Player::getBulletPosition() const {
    // Without a muzzle layout the same offset is applied to the character node's own position.
    if (!m_muzzle) return m_characterNode ? m_characterNode->getPosition() + eng::Point(0, kMuzzleY) : eng::Point(0, 0);
    eng::Point p = m_muzzle->getPosition();
    // With the muzzle at (0, -35), the character node at (200, 300) and the other ancestors at the
    // origin, the sum is (200, 265).
    for (const eng::Node* n = m_muzzle->getParent(); n; n = n->getParent()) p = p + n->getPosition();
    return p;
}

void ZM2Player::showEffect() {
    if (!m_muzzle) return;
    m_muzzle->setVisible(true);
    if (m_muzzleManager) m_muzzleManager->runAnimationsForSequenceNamed("Default Timeline");
}

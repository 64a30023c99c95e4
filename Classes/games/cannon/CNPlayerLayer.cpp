/*
 * Seats the player's character in the cannon and turns touches into shots. A press is taken only
 * while m_shotReady is set; it clears that flag, fires through shoot() and starts the timer that
 * re-arms the cannon. m_fired limits an accepted press to one ball, even though the release and
 * the timer may call shoot() again. The ball itself is made by the game layer, reached through
 * g_cnGameLayer.
 */
#include "games/cannon/CNPlayerLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "games/cannon/CNGameLayer.h"
#include "games/cannon/CNSound.h"

#include "engine/platform/Log.h"

#include <cstdio>

CNPlayerLayer* CNPlayerLayer::create() {
    auto* p = new CNPlayerLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

CNPlayerLayer::~CNPlayerLayer() {
    releaseManagers();
    if (m_cannon) m_cannon->release();
    if (m_character) m_character->release();
}

void CNPlayerLayer::releaseManagers() {
    // Going through the members' addresses lets each be nulled, so the destructor's call after
    // onExit() finds nothing left to release.
    for (eng::CCBAnimationManager** m : {&m_cannonManager, &m_characterManager})
        if (*m) {
            (*m)->setDelegate(nullptr);
            (*m)->release();
            *m = nullptr;
        }
}

bool CNPlayerLayer::init() {
    if (!eng::Layer::init()) return false;
    char file[64];
    // The number is padded to three digits: character 7 loads pc_ccb/pc_007.ccbi.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true));
    m_character = g_CCBIDataManager.load(file, this, &m_characterManager);
    if (!m_character) {
        eng::log("CNPlayerLayer: %s cannot be read; the cannon rides empty", file);
        m_character = eng::Node::create();
    }
    m_character->retain();
    m_cannon = g_CCBIDataManager.load("game_ccb/cannon.ccbi", this, &m_cannonManager);
    if (!m_cannon) {
        eng::log("CNPlayerLayer: game_ccb/cannon.ccbi cannot be read; a bare cannon stands in");
        m_cannon = eng::Node::create();
    }
    m_cannon->retain();
    m_cannon->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(m_cannon);
    eng::Node* seat = m_cannon->getChildByTag(0);
    (seat ? seat : m_cannon)->addChild(m_character);
    for (eng::CCBAnimationManager* m : {m_cannonManager, m_characterManager})
        if (m) m->setDelegate(this);
    if (m_characterManager) m_characterManager->runAnimationsForSequenceNamed("cannon_default");
    setScale(SCALE);
    m_shotReady = true;
    m_released = true;
    return true;
}

void CNPlayerLayer::onExit() {
    releaseManagers();
    eng::Layer::onExit();
}

bool CNPlayerLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    if (!m_shotReady) return true;   // the press is lost
    m_released = false;
    m_shotReady = false;
    // Must be cleared before shoot(), which otherwise returns without firing.
    m_fired = false;
    shoot();
    scheduleOnce(schedule_selector(CNPlayerLayer::onShotEnable), SHOOT_DELAY);
    return true;
}

void CNPlayerLayer::onTouchEnded(eng::Touch*, eng::Event*) {
    m_released = true;
    if (m_shotReady) shoot();
}

void CNPlayerLayer::onShotEnable(float) {
    // The press has already set m_fired, so this call does not fire a second ball.
    if (m_released) shoot();
    onShotEnable();
}

void CNPlayerLayer::shoot() {
    if (m_fired) return;
    if (m_cannonManager) m_cannonManager->runAnimationsForSequenceNamed("shot");
    if (m_characterManager) m_characterManager->runAnimationsForSequenceNamed("cannon_shoot");
    if (g_cnGameLayer) {
        g_cnGameLayer->playEffect(CNSound::kCannon, 1);
        g_cnGameLayer->shoot();
    }
    m_fired = true;
}

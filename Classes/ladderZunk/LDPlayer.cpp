/*
 * Loads the current character's animated scene as a child node and runs its named sequences on
 * request. SetAni records the state and, for a miss, raises a flag that the end-of-sequence
 * callback lowers. That callback reaches the cat only while it is the timeline manager's delegate,
 * which onEnter and onExit switch on and off.
 */
#include "Classes/ladderZunk/LDPlayer.h"

#include "Classes/data/cAccount.h"

#include "engine/platform/Log.h"

#include <cstdio>

LDPlayer* LDPlayer::create() {
    auto* node = new LDPlayer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LDPlayer::~LDPlayer() {
    if (m_playerNode.animationManager && m_playerNode.animationManager->getDelegate() == this)
        m_playerNode.animationManager->setDelegate(nullptr);
    eng::safeRelease(m_playerNode.animationManager);
}

std::string LDPlayer::fileOf(unsigned character) {
    char name[48];
    // Pads to three digits, so 7 gives pc_ccb/pc_sky_007.ccbi; even the largest unsigned number
    // fits the 48 bytes.
    std::snprintf(name, sizeof name, "pc_ccb/pc_sky_%03u.ccbi", character);
    return name;
}

bool LDPlayer::init() {
    if (!eng::Layer::init()) return false;
    const std::string file = fileOf(g_Account.getCurrentCharacter(true));
    m_playerNode.node = g_CCBIDataManager.loadbyCache(file.c_str(), this, &m_playerNode.animationManager);
    if (m_playerNode.node) addChild(m_playerNode.node);
    else eng::log("[W] LDPlayer - %s cannot be read; the cat climbs unseen", file.c_str());
    if (m_playerNode.animationManager) m_playerNode.animationManager->setDelegate(this);
    m_isDelay = false;
    m_aniState = 0;
    return true;
}

// The timeline manager keeps its delegate alive, so the cat is its delegate only while on stage:
// a cat that stayed its delegate after leaving would keep itself and the manager forever.
void LDPlayer::onEnter() {
    eng::Layer::onEnter();
    if (m_playerNode.animationManager) m_playerNode.animationManager->setDelegate(this);
}

void LDPlayer::onExit() {
    // Only the cat's own registration is removed; a delegate set by someone else stays.
    if (m_playerNode.animationManager && m_playerNode.animationManager->getDelegate() == this)
        m_playerNode.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

void LDPlayer::SetAni(int n) {
    const char* name = nullptr;
    switch (n) {
    case kNor: name = "nor"; break;
    case kJumpUp: name = "jump_up"; break;
    case kMiss: name = "miss"; break;
    case kJumpDown: name = "jump_down"; break;
    case kFly: name = "fly"; break;
    // A number without a sequence, such as 3, leaves the recorded state and the hold flag as they
    // were.
    default: return;
    }
    m_aniState = n;
    // Raised before the sequence starts, so that its end finds the flag set; a later SetAni does
    // not lower it.
    if (n == kMiss) m_isDelay = true;
    m_playerNode.SetAni(name, false);
}

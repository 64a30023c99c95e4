/*
 * Builds the thrower from the current character's scene file and plays one of four named timelines
 * on it. The timeline manager that comes with the node is released in the destructor, while the
 * delegate link is made on entering the stage and cut on leaving.
 */
#include "Classes/games/basket/BKPlayer.h"

#include "Classes/data/cAccount.h"

#include "engine/platform/Log.h"

#include <cstdio>

BKPlayer* BKPlayer::create() {
    auto* node = new BKPlayer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

BKPlayer::~BKPlayer() {
    // The link is cut only while it still points here, so a delegate set by someone else stays.
    if (m_playerNode.animationManager && m_playerNode.animationManager->getDelegate() == this)
        m_playerNode.animationManager->setDelegate(nullptr);
    eng::safeRelease(m_playerNode.animationManager);
}

std::string BKPlayer::fileOf(unsigned character) {
    char name[48];
    // Pads to three digits: character 7 gives pc_ccb/pc_basket_007.ccbi.
    std::snprintf(name, sizeof name, "pc_ccb/pc_basket_%03u.ccbi", character);
    return name;
}

bool BKPlayer::init() {
    if (!eng::Layer::init()) return false;
    const std::string file = fileOf(g_Account.getCurrentCharacter(true));
    m_playerNode.node = g_CCBIDataManager.loadbyCache(file.c_str(), this, &m_playerNode.animationManager);
    if (m_playerNode.node) addChild(m_playerNode.node);
    else eng::log("[W] BKPlayer - %s cannot be read; the thrower throws unseen", file.c_str());
    // A missing scene file still counts as success, so create returns a thrower without a picture.
    return true;
}

// The timeline manager keeps its delegate alive: a thrower that stayed its delegate after leaving
// would keep itself and the manager forever.
void BKPlayer::onEnter() {
    eng::Layer::onEnter();
    if (m_playerNode.animationManager) m_playerNode.animationManager->setDelegate(this);
}

void BKPlayer::onExit() {
    if (m_playerNode.animationManager && m_playerNode.animationManager->getDelegate() == this)
        m_playerNode.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

void BKPlayer::SetAni(int n) {
    static const char* const kNames[] = {"basket_idle", "basket_ready", "basket_right", "basket_fail"};
    if (n < 0 || n > kFail) return;
    // Remembers the last valid request; it is -1 until the first one.
    m_aniState = n;
    m_playerNode.SetAni(kNames[n], false);
}

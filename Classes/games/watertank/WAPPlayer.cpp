#include "Classes/games/watertank/WAPPlayer.h"

#include "Classes/data/cAccount.h"

#include <cstdio>

WAPPlayer* WAPPlayer::create() {
    auto* player = new WAPPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

WAPPlayer::~WAPPlayer() { m_node.ReleaseManager(); }

bool WAPPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[64];
    std::snprintf(file, sizeof(file), "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    // The character is not made its manager's delegate: its timeline end does nothing, and a
    // retained delegate would keep the character alive through its own manager.
    m_node.node = g_CCBIDataManager.loadbyCache(file, this, &m_node.animationManager);
    if (m_node.node) addChild(m_node.node);
    return true;
}

void WAPPlayer::onExit() {
    eng::Layer::onExit();
    m_node.ReleaseManager();
}

void WAPPlayer::SetAni(int n) {
    if (n == 0) m_node.SetAni("water_default", false);
    else if (n == 1) m_node.SetAni("water_good", false);
}

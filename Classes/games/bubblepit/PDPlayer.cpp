/*
 * Shows the art of the account's current character and switches its timelines. init loads the node
 * and its animation manager together, setAnimation plays on that manager, and onExit gives it up,
 * so animations belong between the two.
 */
#include "Classes/games/bubblepit/PDPlayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/ccb/AnimationManager.h"

#include <cstdio>

PDPlayer* PDPlayer::create() {
    auto* player = new PDPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

PDPlayer::~PDPlayer() { removeAniMgr(); }

bool PDPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[64];
    // Padded to three digits: character 7 loads pc_ccb/pc_007.ccbi.
    std::snprintf(file, sizeof(file), "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_node = g_CCBIDataManager.load(file, this, &m_animationManager);
    // Missing art does not fail init: the player exists with a null m_node, which onExit tests
    // for.
    if (m_node) {
        m_node->setPosition(eng::Point(-107, -72));
        addChild(m_node);
    }
    return true;
}

void PDPlayer::onExit() {
    if (m_node) m_node->cleanup();
    removeAniMgr();
    eng::Layer::onExit();
}

void PDPlayer::setAnimation(int kind) {
    // Without a manager the call does nothing, and a kind other than the two below leaves the
    // running timeline alone.
    if (!m_animationManager) return;
    if (kind == kAniDefault) m_animationManager->runAnimationsForSequenceNamed("rhythm_default");
    else if (kind == kAniGood) m_animationManager->runAnimationsForSequenceNamed("rhythm_good");
}

void PDPlayer::removeAniMgr() { eng::safeRelease(m_animationManager); }

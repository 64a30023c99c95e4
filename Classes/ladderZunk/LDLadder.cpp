/*
 * Creates the cloud ladder node and plays its named sequences through an animation manager that it
 * retains until it leaves the scene or is destroyed.
 */
#include "Classes/ladderZunk/LDLadder.h"

LDLadder* LDLadder::create() {
    auto* node = new LDLadder();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LDLadder::~LDLadder() { eng::safeRelease(m_aniMgr); }

void LDLadder::onExit() {
    eng::Node::onExit();
    eng::safeRelease(m_aniMgr);
}

void LDLadder::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void LDLadder::SetAni(int n) {
    static const char* const kNames[] = {"idle_nor", "jump_nor", "idle_black", "jump_black", "idle_rainbow", "jump_rainbow"};
    // Checked before recording, so an unknown n leaves the last sequence as it was.
    if (n < 0 || n > kJumpRainbow) return;
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(kNames[n]);
}

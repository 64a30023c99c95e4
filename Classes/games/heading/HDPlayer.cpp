/*
 * Shows the heading character and tells whether a circle touches its head. init loads the layout
 * of the account's current character, and SetAni plays its timelines by number.
 * IsColCircleToCircle leaves the measured distance in m_hypo, so GetHypo tells about the latest
 * test only.
 */
#include "Classes/games/heading/HDPlayer.h"

#include "Classes/data/cAccount.h"

#include "engine/platform/Log.h"

#include <cmath>
#include <cstdio>

HDPlayer* HDPlayer::create() {
    auto* node = new HDPlayer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

HDPlayer::~HDPlayer() {
    // Only its own registration is undone, and before the release, which may free the manager.
    if (m_ccbiNode.animationManager && m_ccbiNode.animationManager->getDelegate() == this)
        m_ccbiNode.animationManager->setDelegate(nullptr);
    eng::safeRelease(m_ccbiNode.animationManager);
}

std::string HDPlayer::fileOf(unsigned character) {
    char name[48];
    // Character 7 gives "pc_ccb/pc_heading_007.ccbi".
    std::snprintf(name, sizeof name, "pc_ccb/pc_heading_%03u.ccbi", character);
    return name;
}

bool HDPlayer::init() {
    if (!eng::Layer::init()) return false;
    const std::string file = fileOf(g_Account.getCurrentCharacter(true));
    m_ccbiNode.node = g_CCBIDataManager.loadbyCache(file.c_str(), this, &m_ccbiNode.animationManager);
    if (m_ccbiNode.node) addChild(m_ccbiNode.node);
    else eng::log("[W] HDPlayer - %s cannot be read; the character heads unseen", file.c_str());
    return true;
}

// The timeline manager keeps its delegate alive: a character that stayed its delegate after
// leaving would keep itself and the manager forever.
void HDPlayer::onEnter() {
    eng::Layer::onEnter();
    if (m_ccbiNode.animationManager) m_ccbiNode.animationManager->setDelegate(this);
}

void HDPlayer::onExit() {
    if (m_ccbiNode.animationManager && m_ccbiNode.animationManager->getDelegate() == this)
        m_ccbiNode.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

void HDPlayer::SetAni(int n) {
    static const char* const kNames[] = {"idle",       "good",       "nice", "fever_idle",
                                         "fever_good", "fever_nice", "miss", "obstacle_miss"};
    // Guards the index into kNames, whose order must follow the enum; a refused n leaves m_ani as
    // it was.
    if (n < kIdle || n > kObstacleMiss) return;
    m_ani = n;
    m_ccbiNode.SetAni(kNames[n], false);
}

bool HDPlayer::IsColCircleToCircle(const eng::Point& p, float r) {
    const eng::Point at = getPosition();
    const float dx = p.x - at.x;
    // At (100, 40) the head's centre is (100, 90). A ball at (130, 130) is 30 and 40 away, so the
    // distance is 50; with radius 15 that equals 35 + 15 and still counts as a touch.
    const float dy = p.y - (at.y + kHeadRise);
    m_hypo = std::sqrt(dx * dx + dy * dy);
    return m_hypo <= kHeadRadius + r;
}

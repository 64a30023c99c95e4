/*
 * Plays a bubble's timelines by number: the number picks a name from a fixed table, and the name
 * goes to the retained animation manager. SetAniMgr has to come before SetAni for anything to
 * play. Once the bubble leaves the scene the manager is let go, so SetAni still notes the number
 * but runs nothing.
 */
#include "Classes/ladderZunk/LDBubble.h"

namespace {
// The index is the sequence number; the null gaps put the appear names at 8 to 10, so 8 plus
// colour 2 gives red.
const char* const kNames[] = {"yellow_bubble",        "blue_bubble",         "red_bubble",         "bonus_bubble",
                              "item_bubble",          "trap_bubble",         "trap_bubble_pushed", nullptr,
                              "yellow_bubble_appear", "blue_bubble_appear",  "red_bubble_appear",  nullptr,
                              "bonus_bubble_eff",     "wing item"};
} // namespace

const char* LDBubble::sequenceName(int n) {
    return n >= 0 && n < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[n] : nullptr;
}

LDBubble* LDBubble::create() {
    auto* node = new LDBubble();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LDBubble::~LDBubble() {
    if (m_aniMgr && m_aniMgr->getDelegate() == this) m_aniMgr->setDelegate(nullptr);
    eng::safeRelease(m_aniMgr);
}

void LDBubble::onExit() {
    eng::Node::onExit();
    // A delegate that another object has set since is left in place.
    if (m_aniMgr && m_aniMgr->getDelegate() == this) m_aniMgr->setDelegate(nullptr);
    eng::safeRelease(m_aniMgr);
}

void LDBubble::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void LDBubble::SetDelegate() {
    if (m_aniMgr) m_aniMgr->setDelegate(this);
}

void LDBubble::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}

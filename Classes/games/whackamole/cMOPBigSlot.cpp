/*
 * Shows one large animated hole and keeps its tap count, success flag and two clocks. Reset must
 * come before each use; ChangeVisible and SetAni then bring the hole up, and CheckClickCount takes
 * the taps until it reports completion. The clocks are only stored here: the round advances them
 * and hides the hole.
 */
#include "games/whackamole/cMOPBigSlot.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

cMOPBigSlot* cMOPBigSlot::create() {
    auto* slot = new cMOPBigSlot();
    if (!slot->init()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

cMOPBigSlot::~cMOPBigSlot() { releaseAnimation(); }

bool cMOPBigSlot::init() {
    if (!eng::Layer::init()) return false;
    m_node.node = g_CCBIDataManager.loadbyCache("game_ccb/mouse_big.ccbi", this, &m_node.animationManager);
    if (!m_node.node) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return true;
    }
    m_node.node->setPosition(eng::Point(-10, 150));
    m_node.node->setVisible(false);
    addChild(m_node.node);
    return true;
}

void cMOPBigSlot::onExit() {
    eng::Layer::onExit();
    releaseAnimation();
}

// Runs from both onExit and the destructor; clearing the pointer keeps the manager from being
// released twice.
void cMOPBigSlot::releaseAnimation() {
    if (m_node.animationManager) m_node.animationManager->release();
    m_node.animationManager = nullptr;
}

void cMOPBigSlot::SetAni(int n) {
    const char* name = n == kAppear ? "big_appear" : n == kDisappear ? "big_disappear" : n == kHit ? "big_hit" : nullptr;
    if (name) m_node.SetAni(name, false);
}

void cMOPBigSlot::Reset() {
    m_success = false;
    m_show = false;
    m_tapCount = 0;
    m_checkTime = 0;
    m_hideTime = 0;
    if (m_node.node) m_node.node->setVisible(false);
}

void cMOPBigSlot::ChangeVisible(bool visible) {
    if (m_node.node) m_node.node->setVisible(visible);
    m_show = visible;
}

bool cMOPBigSlot::CheckClickCount() {
    ++m_tapCount;
    // Tested for equality, so a further tap without Reset returns false.
    if (m_tapCount == kTaps) {
        m_success = true;
        return true;
    }
    SetAni(kHit);
    return false;
}

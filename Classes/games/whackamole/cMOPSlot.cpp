/*
 * Runs one hole as a small state machine over a single animation node, where each change plays a
 * clip named from the current note's prefix. Reset puts the hole in its empty state, ShowNote
 * raises a note, and HideNote, Success or Fail takes it down again. Without the node, the flags
 * and counts still change.
 */
#include "games/whackamole/cMOPSlot.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace {
const char* const kPrefixes[] = {"nor", "hat", "green", "red"};
const char* const kFile = "game_ccb/mouse_ob.ccbi";
} // namespace

cMOPSlot* cMOPSlot::create() {
    auto* slot = new cMOPSlot();
    if (!slot->init()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

cMOPSlot::~cMOPSlot() { releaseAnimation(); }

bool cMOPSlot::init() {
    if (!eng::Layer::init()) return false;
    m_node.node = g_CCBIDataManager.loadbyCache(kFile, this, &m_node.animationManager);
    if (!m_node.node) {
        // The hole still counts its notes and taps; it just shows nothing.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return true;
    }
    m_node.node->setVisible(false);
    addChild(m_node.node);
    return true;
}

void cMOPSlot::onExit() {
    eng::Layer::onExit();
    releaseAnimation();
}

void cMOPSlot::releaseAnimation() {
    // Both onExit and the destructor come here; the null left behind keeps the manager from being
    // released twice.
    if (m_node.animationManager) m_node.animationManager->release();
    m_node.animationManager = nullptr;
}

std::string cMOPSlot::aniName(int n) const {
    switch (n) {
    case kAppear: return m_prefix + "_appear";
    case kDisappear: return m_prefix + "_disappear";
    // A hat tapped once hides with nor_hide, an untapped one with hat_hide.
    case kHide: return (m_type == kHat && m_clickCount == 1 ? std::string("nor") : m_prefix) + "_hide";
    case kBroken: return m_prefix + "_broken";
    case kHole: return "hole";
    default: return "";
    }
}

void cMOPSlot::SetAni(int n) {
    const std::string name = aniName(n);
    if (!name.empty()) m_node.SetAni(name.c_str(), false);
}

void cMOPSlot::ShowNote(int, int type) {
    m_type = (type >= kNor && type <= kRed) ? type : kNor;
    // Must precede SetAni, which builds the clip name from the prefix.
    m_prefix = kPrefixes[m_type];
    SetAni(kAppear);
    m_show = true;
}

void cMOPSlot::HideNote() {
    SetAni(kHide);
    // The first call after Reset only sets the ready check time and leaves m_show and m_hide
    // alone; later calls time a note out.
    if (m_first) {
        m_first = false;
        m_checkTime = kReadyCheckTime;
    } else {
        m_checkTime = kTimedOutCheckTime;
        // A hat never tapped leaves at once; every other note hides through its phase.
        if (m_type == kHat && m_clickCount != 1) m_show = false;
        else m_hide = true;
    }
    m_hideTime = 0;
    m_touchTime = 0;
}

void cMOPSlot::Reset(int type) {
    m_hide = false;
    m_first = true;
    m_type = type;
    m_clickCount = 0;
    m_prefix = "nor";
    m_checkTime = m_hideTime = m_touchTime = 0;
    m_show = false;
    SetAni(kHole);
    if (m_node.node) m_node.node->setVisible(true);
}

bool cMOPSlot::IsIn(const eng::Point& point) const {
    const eng::Point at = getPosition();
    const eng::Size size = getContentSize();
    // The point must be in the parent's space, like the position. A hole of 80 by 60 centred at
    // (100, 100) takes x from 61 to 139 and y from 85 to 143.
    const eng::Rect hit(at.x - size.width / 2 + 1, at.y - size.height / 2 + 15, size.width - 2, size.height - 2);
    return hit.containsPoint(point);
}

// Counts a tap on any type, but returns true only for a hat's second tap.
bool cMOPSlot::CheckClickCount() {
    ++m_clickCount;
    if (m_clickCount == 1) SetAni(kBroken);
    return m_type == kHat && m_clickCount == 2;
}

void cMOPSlot::Success() {
    m_checkTime = m_hideTime = m_touchTime = 0;
    m_show = false;
    m_hide = false;
    m_clickCount = 0;
    SetAni(kDisappear);
}

void cMOPSlot::Fail() {
    m_checkTime = m_hideTime = m_touchTime = 0;
    m_show = false;
    SetAni(kDisappear);
}

void cMOPSlot::ChangeVisible(bool visible) {
    if (m_node.node) m_node.node->setVisible(visible);
}

/*
 * Keeps the flags and scene nodes of one cell and turns each change of state into timelines on
 * them. The nodes come in through loadNodes, which also resets the flags, so layout state has to
 * be set after it. A toggle goes through setSuccessAni, which shows the new colour and starts a
 * lock that a one-shot timer ends; the miss debounce runs on a second timer in the same way.
 */
#include "Classes/tfoZunk/TFOBubbleLayer.h"

#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>

namespace {
// Indexed by colour number. The name alone is a paint effect timeline, and with a suffix a cat
// timeline: 4 and "appear" give "blue_appear".
const char* const kColourNames[TFOBubbleLayer::kColours] = {"red", "orange", "yellow", "green", "blue", "white"};
// The cat's size when the frame that sets the hit radius is missing.
constexpr float kDefaultRadiusBase = 80;
} // namespace

TFOBubbleLayer* TFOBubbleLayer::create() {
    auto* cell = new TFOBubbleLayer();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

const char* TFOBubbleLayer::colourName(int colour) {
    return colour >= 0 && colour < kColours ? kColourNames[colour] : "none";
}

void TFOBubbleLayer::loadNodes() {
    if (m_loaded) return;
    m_loaded = true;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/change.plist");
    frames->addSpriteFramesWithFile("game_tps/cut.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/cut_opt_x.plist");
    m_cat.Load("game_ccb/change_cat.ccbi", this, this);
    m_paintEffect.Load("game_ccb/change_paint_eff.ccbi", this, this);
    m_clearEffect.Load("game_ccb/change_eff_clear01.ccbi", this, this);
    m_item.Load("game_ccb/change_item.ccbi", this, this);
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetAni("Default Timeline", false);
    m_clearEffect.SetVisible(false);
    m_item.SetVisible(false);
    eng::SpriteFrame* frame = frames->getSpriteFrameByName("cut_bigbubble_blue01.png");
    m_radiusBase = frame ? frame->getOriginalSize().width / 2 : kDefaultRadiusBase;
    // The flags go down first, because a set paint flag would keep the cat hidden in the next
    // call. That call replays the colour chosen before the nodes existed.
    m_success = m_ice = m_miss = m_paintItem = m_locked = m_missDebounce = false;
    setShowBubbleColor(m_shownColour, kNoTouchTag);
}

void TFOBubbleLayer::onExit() {
    unscheduleAllSelectors();
    if (!m_keepNodesOnExit) unloadNodes();
    eng::Layer::onExit();
}

void TFOBubbleLayer::unloadNodes() {
    m_cat.Unload();
    m_paintEffect.Unload();
    m_clearEffect.Unload();
    m_item.Unload();
    m_loaded = false;
}

// Consumes one reference held by the caller. The nodes are unloaded here because an exit with
// m_keepNodesOnExit set skips that.
void TFOBubbleLayer::unloadThenRelease(eng::Node* cell) {
    auto* c = static_cast<TFOBubbleLayer*>(cell);
    c->unloadNodes();
    c->release();
}

// The point is in the parent's space, like the cell's position. The limit is half of m_radiusBase
// and exclusive: with the default 80, a point 39 away hits and one 40 away does not.
bool TFOBubbleLayer::isTouchedIn(const eng::Point& point) const {
    const float dx = point.x - getPosition().x, dy = point.y - getPosition().y;
    return std::sqrt(dx * dx + dy * dy) < m_radiusBase / 2;
}

void TFOBubbleLayer::runCat(const char* kind, int colour) {
    const std::string timeline = std::string(colourName(colour)) + "_" + kind;
    m_cat.SetAni(timeline.c_str(), false);
}

// While the cell holds a paint item the colour is only recorded and the cat stays hidden. A
// pending miss is dropped either way.
void TFOBubbleLayer::setShowBubbleColor(int colour, int) {
    m_shownColour = colour;
    if (!m_paintItem) {
        m_cat.SetVisible(true);
        runCat("appear", colour);
    }
    m_clearEffect.SetVisible(false);
    m_miss = false;
}

void TFOBubbleLayer::setSuccessAni(int colour, int tag) {
    m_shownColour = colour;
    m_paintEffect.SetVisible(false);
    if (tag != kNoTouchTag) {
        m_paintEffect.SetVisible(true);
        m_paintEffect.SetAni(colourName(colour), false);
    }
    setShowBubbleColor(colour, tag);
    m_locked = true;
    // Dropping the earlier timer makes the lock count from the latest toggle.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchPressTimer));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchPressTimer), kLockTime);
}

bool TFOBubbleLayer::getIsTouchPress(int) const { return !m_locked; }

void TFOBubbleLayer::isTouchPressTimer(float) { m_locked = false; }

void TFOBubbleLayer::setIsIceBubble(bool ice) {
    m_ice = ice;
    if (ice) runCat("ice_idle", m_shownColour);
}

void TFOBubbleLayer::setPaintBlock() {
    m_cat.SetVisible(false);
    m_item.SetVisible(true);
    m_paintItem = true;
    m_item.SetAni("item", false);
}

// Masks getIsMissBubble for kLockTime without clearing m_miss, so a miss still set when the timer
// ends is reported again.
void TFOBubbleLayer::setMissAct(bool flag) {
    m_missDebounce = flag;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchMissTimer));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchMissTimer), kLockTime);
}

void TFOBubbleLayer::isTouchMissTimer(float) { m_missDebounce = false; }

void TFOBubbleLayer::turnClearedEffect() {
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetVisible(false);
    m_clearEffect.SetVisible(true);
    m_clearEffect.SetAni("Default Timeline", false);
    // A cat hidden by a paint item stays hidden here, until the next setShowBubbleColor.
    m_success = m_paintItem = m_ice = m_locked = m_missDebounce = false;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchPressTimer));
    m_item.SetVisible(false);
}

// The timers are cancelled along with the flags, since one left from the last board would end a
// new lock early.
void TFOBubbleLayer::resetForLayout() {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchPressTimer));
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOBubbleLayer::isTouchMissTimer));
    m_success = m_paintItem = m_ice = m_locked = m_missDebounce = m_miss = false;
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetVisible(false);
    m_item.SetVisible(false);
}

void TFOBubbleLayer::setAni(int kind, int colour) {
    if (colour == kColours) {
        m_item.SetAni("item", false);
        return;
    }
    if (kind == 1) runCat("idle02", colour);
    else if (kind == 2) runCat("appear", colour);
    else if (kind == 3) runCat("ice_idle", colour);
}

std::string TFOBubbleLayer::describe() const {
    std::string s = eng::Layer::describe() + " colour=" + colourName(m_shownColour) + " index=" +
                    std::to_string(m_colourIndex);
    if (m_ice) s += " ice";
    if (m_paintItem) s += " paint";
    return s;
}

/*
 * Shows one card and keeps the state the board asks about: shown colour, black or paint role,
 * press overlay and recent-swap marker. The board creates it, has loadNodes build its scenes, then
 * colours it through setBubbleColor, which ends in setAni just as the paint cycle does. Two timers
 * run here, one clearing the marker and one stepping the paint cycle, whose last step reports to
 * the board. onExit undoes loadNodes, so a card that has left the scene needs loading again.
 */
#include "Classes/games/cardslide/COPBubbleLayer.h"

#include "Classes/games/cardslide/COPBubbleParentLayer.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// Indexed by Colour. Each entry is also the timeline name setAni plays, so the order must follow
// the enum.
const char* const kColourNames[COPBubbleLayer::kColours] = {"blue", "green", "purple", "red", "yellow", "black", "rainbow"};
// The card's half width when the frame that sets it is missing.
constexpr float kDefaultHalfWidth = 44;
} // namespace

COPBubbleLayer* COPBubbleLayer::create(COPBubbleParentLayer* board) {
    auto* card = new COPBubbleLayer();
    card->m_board = board;
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

const char* COPBubbleLayer::colourName(int colour) {
    return colour >= 0 && colour < kColours ? kColourNames[colour] : "none";
}

void COPBubbleLayer::loadNodes() {
    if (m_loaded) return;
    m_loaded = true;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/change.plist");
    frames->addSpriteFramesWithFile("game_tps/cut.plist");
    frames->addSpriteFramesWithFile("game_tps/moa.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/cut_opt_x.plist");
    m_card.Load("game_ccb/moa_card.ccbi", this, this);
    m_paintEffect.Load("game_ccb/change_paint_eff.ccbi", this, this);
    m_clearEffect.Load("game_ccb/change_eff_clear01.ccbi", this, this);
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetAni("Default Timeline", false);
    m_clearEffect.SetVisible(false);
    // The green frame gives the half width for every colour; the board's touch test uses it both
    // across and up.
    eng::SpriteFrame* frame = frames->getSpriteFrameByName("moa_green.png");
    m_halfWidth = frame ? frame->getOriginalSize().width / 2 : kDefaultHalfWidth;
    m_overlay = eng::Sprite::createWithSpriteFrameName("moa_white.png");
    if (m_overlay) {
        m_overlay->setOpacity(90);
        m_overlay->setVisible(false);
        addChild(m_overlay, 1);
    }
    m_overlayShown = false;
    // Starts the timeline of the remembered colour, so a rebuilt card comes back as it last
    // looked.
    setAni(1, m_shown);
}

void COPBubbleLayer::onExit() {
    unscheduleAllSelectors();
    m_card.Unload();
    m_paintEffect.Unload();
    m_clearEffect.Unload();
    if (m_overlay) m_overlay->removeFromParentAndCleanup(true);
    m_overlay = nullptr;
    // Without this the next loadNodes would return at its guard and leave the card empty.
    m_loaded = false;
    eng::Layer::onExit();
}

// Takes a colour from 0 to 4 or one of two codes: 50 shows colour 5 (black) and 51 shows colour 6
// (rainbow). m_value keeps the number as given, m_shown the colour on view.
void COPBubbleLayer::setBubbleColor(int value) {
    m_black = m_paintItem = m_overlayShown = false;
    if (m_overlay) m_overlay->setVisible(false);
    m_value = value;
    int colour = value;
    if (value == kBlackValue) {
        m_black = true;
        colour = kBlack;
    } else if (value == kPaintValue) {
        m_paintItem = true;
        colour = kRainbow;
    }
    setAni(1, colour);
}

void COPBubbleLayer::setAni(int kind, int colour) {
    if (kind == 0) {
        if (m_overlayShown) return;
        m_overlayShown = true;
        if (m_overlay) m_overlay->setVisible(true);
        return;
    }
    // A colour outside 0 to 6 is ignored, and the card keeps its last look.
    if (kind != 1 || colour < 0 || colour >= kColours) return;
    m_shown = colour;
    m_card.SetAni(kColourNames[colour], false);
}

void COPBubbleLayer::animationReChange() {
    m_overlayShown = false;
    if (m_overlay) m_overlay->setVisible(false);
}

void COPBubbleLayer::setMovingDelay(int slot) {
    m_marker = slot;
    // Restarts the wait, so the timer of an earlier swap can't clear the new marker too soon.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::movingDelay));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::movingDelay), kMarkerTime);
}

void COPBubbleLayer::movingDelay(float) { m_marker = kNoMarker; }

void COPBubbleLayer::paintColorSet() {
    m_cycle = {0, 1, 2, 3, 4};
    eng::randomShuffle(m_cycle);
    m_cyclePos = 0;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::changePaintColor));
    schedule(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::changePaintColor), kPaintStep);
}

// Shows one shuffled colour per tick. The fifth tick also stops the timer and tells the board,
// once per cycle, because the board counts finished cards.
void COPBubbleLayer::changePaintColor(float) {
    if (m_cyclePos < static_cast<int>(m_cycle.size())) setAni(1, m_cycle[static_cast<size_t>(m_cyclePos)]);
    if (++m_cyclePos < static_cast<int>(m_cycle.size())) return;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::changePaintColor));
    if (m_board) m_board->PaintSideOut();
}

void COPBubbleLayer::turnClearedEffect() {
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetVisible(false);
    m_clearEffect.SetVisible(true);
    m_clearEffect.SetAni("Default Timeline", false);
    // The marker's timer was just stopped, so the marker has to be cleared by hand or it would
    // stay set.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPBubbleLayer::movingDelay));
    m_marker = kNoMarker;
}

void COPBubbleLayer::hideEffects() {
    m_paintEffect.SetVisible(false);
    m_clearEffect.SetVisible(false);
}

std::string COPBubbleLayer::describe() const {
    std::string s = eng::Layer::describe() + " slot=" + std::to_string(m_slot) + " colour=" + colourName(m_shown);
    if (m_black) s += " black";
    if (m_paintItem) s += " paint";
    return s;
}

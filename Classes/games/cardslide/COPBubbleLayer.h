#pragma once
// One card of the card-sliding board ("game_ccb/moa_card.ccbi", one timeline per colour: blue,
// green, purple, red, yellow, black and the paint item's rainbow), its paint and clear effects
// and the press overlay shown while a finger holds it. A card just swapped carries the slot it
// came from for 0.2 s, so a quick drag back onto that slot moves nothing.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <string>
#include <vector>

class COPBubbleParentLayer;

namespace eng {
class Sprite;
}

class COPBubbleLayer : public eng::Layer {
public:
    enum Colour { kBlue = 0, kGreen, kPurple, kRed, kYellow, kBlack, kRainbow, kColours };
    static constexpr int kBlackValue = 50;
    static constexpr int kPaintValue = 51;
    static constexpr int kNoMarker = 100;
    static constexpr float kMarkerTime = 0.2f;
    static constexpr float kPaintStep = 0.03f;

    static COPBubbleLayer* create(COPBubbleParentLayer* board);
    static const char* colourName(int colour);

    void onExit() override;
    // Builds the card, its effects and its overlay; the board calls it once per card over the
    // frames behind the ready screen (or at once when play starts first).
    void loadNodes();
    bool isLoaded() const { return m_loaded; }

    void setBubbleColor(int value);
    // Kind 0 the press overlay, kind 1 the colour's timeline on the card.
    void setAni(int kind, int colour);
    void animationReChange();
    void setMovingDelay(int slot);
    bool getMovingDelay(int slot) const { return m_marker == slot; }
    void paintColorSet();
    void turnClearedEffect();
    // A new layout starts without the last board's clear or paint effect on show.
    void hideEffects();

    float getBBWidthSize() const { return m_halfWidth; }
    void setTbIndex(int slot) { m_slot = slot; }
    int getTbIdX() const { return m_slot; }
    bool getIsPaintBlock() const { return m_paintItem; }
    bool getIsMissBlock() const { return m_black; }
    bool isOverlayShown() const { return m_overlayShown; }
    int getColorValue() const { return m_value; }
    int getShownColor() const { return m_shown; }
    int getMarker() const { return m_marker; }
    const sCCBINode& card() const { return m_card; }

    std::string describe() const override;
    const char* getClassName() const override { return "COPBubbleLayer"; }

private:
    void movingDelay(float dt);
    void changePaintColor(float dt);

    COPBubbleParentLayer* m_board = nullptr;   // the parent
    sCCBINode m_card;
    sCCBINode m_paintEffect;
    sCCBINode m_clearEffect;
    eng::Sprite* m_overlay = nullptr;          // a child
    float m_halfWidth = 0;
    int m_slot = 0;
    int m_marker = kNoMarker;
    int m_value = 0;
    int m_shown = 0;
    bool m_paintItem = false;
    bool m_black = false;
    bool m_overlayShown = false;
    bool m_loaded = false;
    std::vector<int> m_cycle;
    int m_cyclePos = 0;
};

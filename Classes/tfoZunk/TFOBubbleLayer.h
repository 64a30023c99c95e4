#pragma once
// One cell of the colour-toggle board: a cat in one of six colours ("game_ccb/change_cat.ccbi",
// timelines named colour_appear, colour_idle02 and colour_ice_idle), its paint effect, its
// clear effect and the paint item that may stand in for it. A toggled cell is locked for 0.5 s,
// and a miss on an iced cell is counted at most once in 0.5 s. The scene dump shows the colour
// and the colour index of every cell.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <string>

class TFOBubbleLayer : public eng::Layer {
public:
    static constexpr int kColours = 6;
    static constexpr int kNoTouchTag = 100;   // a change without a touch
    static constexpr float kLockTime = 0.5f;

    static TFOBubbleLayer* create();
    static const char* colourName(int colour);

    void onExit() override;
    // Builds the cat and its three effect files; the board calls it once per cell over the
    // frames behind the ready screen (or at once when play starts first).
    void loadNodes();
    bool isLoaded() const { return m_loaded; }
    // The board's exit: this cell's exit leaves its scene files in place, and they go with it
    // when it is let go (unloadThenRelease, a few cells a frame after the exit, cPoolRelease).
    void keepNodesOnExit() { m_keepNodesOnExit = true; }
    static void unloadThenRelease(eng::Node* cell);

    bool isTouchedIn(const eng::Point& point) const;
    void setShowBubbleColor(int colour, int tag);
    void setSuccessAni(int colour, int tag);
    bool getIsTouchPress(int tag) const;
    void setIsIceBubble(bool ice);
    void setPaintBlock();
    void setIsMissBubble(bool flag) { m_miss = flag; }
    bool getIsMissBubble() const { return m_miss && !m_missDebounce; }
    void setMissAct(bool flag);
    void turnClearedEffect();
    // Back to a plain cat before a layout: a board replaced unfinished (after a miss) leaves no
    // paint item, ice, lock or miss behind in the next one.
    void resetForLayout();
    void setBubbleVisible(bool flag) { m_clearEffect.SetVisible(flag); }
    // Kind 1 idle02, 2 appear, 3 ice_idle of the colour; colour 6 the item's "item".
    void setAni(int kind, int colour);

    void setColorIdx(int idx) { m_colourIndex = idx; }
    int getColorIdx() const { return m_colourIndex; }
    void setBubbleIdx(int idx) { m_cellIndex = idx; }
    int getBubbleIdx() const { return m_cellIndex; }
    void setIsSuccess(bool on) { m_success = on; }
    bool getIsSuccess() const { return m_success; }
    bool getisIceBubble() const { return m_ice; }
    bool getIsPaintBlock() const { return m_paintItem; }
    bool isLocked() const { return m_locked; }
    int getShownColor() const { return m_shownColour; }
    float getRadiusBase() const { return m_radiusBase; }
    const sCCBINode& cat() const { return m_cat; }
    const sCCBINode& paintEffect() const { return m_paintEffect; }
    const sCCBINode& item() const { return m_item; }

    std::string describe() const override;
    const char* getClassName() const override { return "TFOBubbleLayer"; }

private:
    void isTouchPressTimer(float dt);
    void isTouchMissTimer(float dt);
    void runCat(const char* kind, int colour);

    sCCBINode m_cat;
    sCCBINode m_paintEffect;
    sCCBINode m_clearEffect;
    sCCBINode m_item;
    float m_radiusBase = 0;
    int m_shownColour = 0;
    int m_colourIndex = 0;
    int m_cellIndex = 0;
    bool m_success = false;
    bool m_ice = false;
    bool m_miss = false;
    bool m_paintItem = false;
    bool m_locked = false;
    bool m_missDebounce = false;
    bool m_loaded = false;
    bool m_keepNodesOnExit = false;
    void unloadNodes();
};

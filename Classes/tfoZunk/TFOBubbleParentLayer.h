#pragma once
// The colour-toggle board: 25 cells, of which a turn lays out a square of 2x2 to 5x5 in two
// colours drawn from six. A touch toggles the cat it lands on; the turn is cleared when every
// counted cat shares one colour. Fixed cats are iced from fever level 2 and may not be toggled;
// one cat may be replaced by the paint item, which takes no part in the counts.
//
// When the host asks (TFOBubbleParentLayerHostAim.cpp; the round never does) every laid-out
// cell is named for a scripted player by what a player reads off the board: "tfo_flip" a cat
// to toggle (the colour to get rid of: the one the iced cats do not have, else the one with
// fewer cats), "tfo_cat" a cat to leave, "tfo_paint" the paint item.
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"

#include "engine/node/Layer.h"

class TFOBubbleLayer;
class TFOUILayer;

class TFOBubbleParentLayer : public eng::Layer {
public:
    static constexpr int kCells = 25;
    static constexpr float kRowSlack = 40;

    static TFOBubbleParentLayer* create(TFOUILayer* controller);
    ~TFOBubbleParentLayer() override;

    void onEnter() override;
    void onExit() override;

    // Builds the scene files of every cell still waiting for them (the ready screen spreads them
    // over its frames; the start of play or a board laid out finishes what is left).
    void finishLoading();
    void setTbSpan(const turn_pattern& pattern, bool withPaintItem);
    // The cell hit and toggled (or marked missed) by a touch in world points; null for none.
    TFOBubbleLayer* checkTouch(const eng::Point& point, int tag);
    bool getTurnCleared() const { return m_count[0] == 0 || m_count[1] == 0; }
    TFOBubbleLayer* getPaintSuccessBubble(int i, int target);
    void turnClearedEffectCall();
    void initBubble();
    int getIdxColor(int i) const;
    bool getIsPatinBlock(int i) const;
    int getFirstBubbleColor() const { return m_colour[0]; }
    int getSecondBubbleColor() const { return m_colour[1]; }
    int getIceBlockColor() const { return m_iceColour; }

    TFOBubbleLayer* cell(int i) const { return i >= 0 && i < kCells ? m_cells[i] : nullptr; }
    int count(int idx) const { return idx == 0 || idx == 1 ? m_count[idx] : 0; }
    int getRows() const { return m_rows; }
    int getColumns() const { return m_columns; }
    int rowY(int r) const { return r >= 0 && r < 5 ? m_rowY[r] : 0; }
    static int cellX(int i, int columns) { return (i % columns) * 95 + 241 - 48 * columns + 47; }
    static int cellY(int i, int rows) { return (i / rows) * 95 + 406 - 48 * rows; }
    const char* getClassName() const override { return "TFOBubbleParentLayer"; }
    // Names the cells for the host (see above).
    bool aimForHost();

private:
    void toggle(TFOBubbleLayer* c, int tag);

    TFOUILayer* m_controller = nullptr;   // the parent
    TFOBubbleLayer* m_cells[kCells] = {};  // retained
    int m_count[2] = {0, 0};
    int m_colour[2] = {0, 1};
    int m_rowY[5] = {};
    int m_rows = 0;
    int m_columns = 0;
    int m_iceColour = 0;
    bool m_built = false;
    int m_loadedCells = 0;
};

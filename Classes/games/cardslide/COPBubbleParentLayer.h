#pragma once
// The card-sliding board: 25 card slots, of which a turn lays out a square of 2x2 to 5x5 cards
// in up to five colours, black cards that never move and, on some turns, the rainbow paint item.
// A card swaps with its horizontal or vertical neighbour (never across a row's end); the turn
// is cleared when the cards of every colour form one connected group. The grid keeps colour
// indices; the palette, shuffled at every layout, decides the colour each index shows.
//
// When the host asks (COPBubbleParentLayerHostAim.cpp; the round never does) the board names
// for a scripted player the cards of a swap a player would see: "cop_from" and "cop_to" the two
// cards of the next swap towards the solved board (one that solves it, else on boards up to 4x4
// the first of two that do, else the one that gathers most), the other cards "cop_card" and the
// paint item "cop_paint".
#include "Classes/games/cardslide/COPPatternLoadLayer.h"

#include "engine/node/Layer.h"

#include <utility>
#include <vector>

class COPBubbleLayer;
class COPUILayer;

class COPBubbleParentLayer : public eng::Layer {
public:
    static constexpr int kSlots = 25;
    static constexpr int kNoCard = 100;     // the grid's empty cell, and the touch test's miss
    static constexpr int kBlackHit = 101;
    static constexpr int kPaintHit = 102;
    static constexpr float kRowSlack = 40;
    static constexpr float kSwapTime = 0.05f;

    static COPBubbleParentLayer* create(COPUILayer* controller);
    ~COPBubbleParentLayer() override;

    void onEnter() override;
    void onExit() override;
    // Builds the scene files of every card still waiting for them (the ready screen spreads them
    // over its frames; the start of play or a board laid out finishes what is left).
    void finishLoading();

    void setTbSpan(const cop_turn_pattern& pattern, int colours, int special);
    // The slot under a touch in world points, 101 a black card, 102 the paint item, 100 none.
    int checkTouch(const eng::Point& world) const;
    bool isMovingCheck(int a, int b);
    bool movingNode(int a, int b);
    bool movingNode(int a, const eng::Point& world);
    bool getTurnCleared();
    bool isCleared() const { return m_cleared; }
    void PaintMovingBubble();
    void PaintSideOut();
    void turnClearedEffectCall();
    void initBubble();
    void setBBPosition(int i);
    void setBubbleTouchPressState(int i);
    void setTouchEnded(int i);
    bool getIsMissBlock(int i) const;
    float getBBSize(int i) const;
    eng::Point getBBPosition(int i) const;
    int getTbSize() const { return m_rows * m_columns; }
    int getColSize() const { return m_columns; }

    // Every colour index below `colours` has all its cards (counts[c] of them) in one group
    // of side-by-side cells; a colour with no card counts as gathered.
    static bool gathered(const int grid[5][5], int rows, int columns, int colours, const int counts[5]);
    // The next swap towards a solved board, or (-1, -1) when no swap is open.
    std::pair<int, int> hintSwap() const;
    // Names the cards for the host (see above).
    bool aimForHost();

    COPBubbleLayer* card(int slot) const { return slot >= 0 && slot < kSlots ? m_cards[slot] : nullptr; }
    int gridValue(int slot) const;
    int palette(int idx) const;
    int count(int idx) const { return idx >= 0 && idx < 5 ? m_counts[idx] : 0; }
    int getColours() const { return m_colours; }
    int getRows() const { return m_rows; }
    int blackLeft() const { return m_blackLeft; }
    const char* getClassName() const override { return "COPBubbleParentLayer"; }

private:
    void swapSlots(int a, int b);

    COPUILayer* m_controller = nullptr;       // the parent
    COPBubbleLayer* m_cards[kSlots] = {};     // retained
    int m_rowY[5] = {};
    int m_rows = 0;
    int m_columns = 0;
    int m_colours = 0;
    int m_counts[5] = {};
    int m_blackLeft = 0;
    int m_paintDone = 0;
    int m_lastSwap[2] = {0, 0};
    bool m_cleared = false;
    int m_grid[5][5] = {};
    eng::Point m_centres[kSlots];
    std::vector<int> m_palette;
    bool m_built = false;
    int m_loadedCards = 0;
};

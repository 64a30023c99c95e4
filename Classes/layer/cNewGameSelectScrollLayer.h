#pragma once
// The content of the game grid's scroll view, laid out from the top: the top image, then for
// each of the game list's five categories its games in rows of two cells (75 points a row),
// then the header of the next category; after the first category the more button, which folds
// and unfolds the grid. A category with no game adds nothing, so the header made after it
// carries the next category's title. Built once per grid screen: the headers and the cells in
// view at once, the other cells as they scroll into view (and, between, one a frame), so opening
// the grid does not build every cell in one frame.
//
// Coordinates are the engine's (origin bottom left, y up) inside a content H high; the layout
// walks a cursor down from the top.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class ControlButton;
class Sprite;
} // namespace eng

class cGameSelectCell;
class cNewGameSelectLayer;

class cNewGameSelectScrollLayer : public eng::Layer {
public:
    static constexpr const char* kTopImage = "lb_ccb/game_select_image.ccbi";
    static constexpr const char* kMoreButton = "lb_ccb/game_select_button.ccbi";
    static constexpr const char* kSheet = "lb_tps/lb_main_01.plist";
    static constexpr float kRowHeight = 75;

    static cNewGameSelectScrollLayer* create();
    ~cNewGameSelectScrollLayer() override;
    void onEnter() override;
    void onExit() override;

    void setScrollViewHeight(float height) { m_height = height; }
    // The height of the scroll view's window onto the content.
    void setViewHeight(float height) { m_viewHeight = height; }
    void setTopLayer(cNewGameSelectLayer* screen) { m_topLayer = screen; }
    // Lays the whole content out, once: builds the headers and the cells in view, and keeps the
    // others' places for later.
    void createCell();
    // Builds the laid-out cells that are in view now, and one more of the others.
    void buildCellsInView(float dt = 0);
    // With this set before createCell, the cells in view are laid out but left for
    // buildCellsInViewUpTo too (a grid built ahead, a few cells a frame).
    void setDeferCellsInView(bool defer) { m_deferInView = defer; }
    // Builds at most `most` of the laid-out cells in view, top first; the number of cells in view
    // still to build.
    size_t buildCellsInViewUpTo(size_t most);
    size_t getPendingCellCount() const { return m_pending.size(); }
    float getMoreButtonPosition() const { return m_moreButtonPosition; }
    // The more button's look and its toggle state (tag 0 folded, 1 unfolded).
    void setMoreButton(bool folded);
    void onMorePressed(eng::Ref* sender, unsigned int event);
    // Touch on or off for every cell and the more button.
    void setIsLockGameMode(bool touchable);
    // Lets go of the content.
    void Release();

    void createTopImage();
    float createCellNode(int category, int position, float y);
    cGameSelectCell* createCellNode();
    void updateCellNode(int type, int category, int position, cGameSelectCell* cell);
    float createSpecialCellNode(int category, float y);

    const std::vector<cGameSelectCell*>& getCells() const { return m_cells; }
    eng::ControlButton* getMoreButton() const { return m_moreButton; }
    eng::Sprite* getMoreLabel() const { return m_moreLabel; }
    const sCCBINode& getNode(int i) const { return m_nodes[i]; }

    const char* getClassName() const override { return "cNewGameSelectScrollLayer"; }

private:
    cNewGameSelectScrollLayer() = default;

    // A cell laid out whose node is built once it scrolls into view.
    struct PendingCell {
        int category, position;
        eng::Point at;
        size_t order;   // its place among the cells, top to bottom
    };
    bool inView(float y) const;
    bool isEntryFrame() const;
    void buildCell(const PendingCell& pending);

    std::vector<cGameSelectCell*> m_cells;        // children of this layer, top to bottom
    std::vector<size_t> m_cellOrder;              // each built cell's place
    std::vector<PendingCell> m_pending;           // top to bottom
    bool m_touchable = true;
    bool m_deferInView = false;
    float m_viewHeight = 0;
    eng::ControlButton* m_moreButton = nullptr;   // not retained
    eng::Sprite* m_moreLabel = nullptr;           // not retained
    sCCBINode m_nodes[6];                         // 0 top image, 1-4 headers, 5 more button
    float m_cursor = 0;
    float m_height = 0;
    cNewGameSelectLayer* m_topLayer = nullptr;    // not retained
    float m_moreButtonPosition = 0;
    unsigned m_enteredFrame = 0;                  // the director's frame count at the last entry
};

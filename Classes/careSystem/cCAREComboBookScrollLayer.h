#pragma once
// The content of the combo book's scroll view: a title per category (its size in the player's language,
// "%d COMBO" in English, and "(%d/%d)"), the
// slots of every combo four to a row, and a stitched line between categories. The layout of every
// row is computed once; only seven rows of four cells exist, and as the list scrolls the row that
// has left the view at one end is moved to the row entering at the other and refilled.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <vector>

class cCAREComboBookLayer;
class cCAREComboBookCell;

class cCAREComboBookScrollLayer : public eng::Layer {
public:
    static constexpr int kCategories = 4;
    static constexpr int kColumns = 4;
    static constexpr int kCellRows = 7;
    static constexpr int kRowHeight = 100;
    static constexpr int kTitleHeight = 80;

    struct sLineInfo {
        int category = 0;
        int index = 0;        // in its category
        int combo = 0;        // the combo table's number, from 1; 0 for an empty slot
        eng::Point position;  // (0, 0) for an empty slot
    };
    struct sLine {
        sLineInfo slot[kColumns];
    };
    struct sCell {
        cCAREComboBookCell* cell[kColumns] = {};
    };
    struct sCellData {
        int category = 0;
        int index = 0;
        int distance = 0;   // from the top of the content
        int x = 51;         // of column 0
    };

    static cCAREComboBookScrollLayer* create();
    ~cCAREComboBookScrollLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setRows(int rows);
    void setTopLayer(cCAREComboBookLayer* book) { m_book = book; }
    void setScrollSize(int height) { m_scrollSize = static_cast<float>(height); }
    float createCategoryName(int category, float cursor);
    int createCellNodePos(int line, int combo, sCellData& data);
    void createStichLine(int distance);
    void setModifyCellData(int combo, int row, int column);
    void setCellData(int combo, cCAREComboBookCell* cell);
    void setCellPosition(int line, int row);
    bool isMoving(int line, float y, int direction);
    int getPosSize();
    int getCellSize();
    // Every cell and title goes, with the managers they hold.
    void Release();

    const std::vector<sLine>& getLines() const { return m_lines; }
    const std::vector<sCell>& getCellRows() const { return m_cells; }
    eng::Node* getTitle(int category) const { return m_titles[category].node; }
    float getScrollSize() const { return m_scrollSize; }
    const char* getClassName() const override { return "cCAREComboBookScrollLayer"; }

private:
    cCAREComboBookScrollLayer() = default;
    void layout();

    cCAREComboBookLayer* m_book = nullptr;   // not owned: the book holds the scroll view
    std::vector<sLine> m_lines;
    std::vector<sCell> m_cells;
    sCCBINode m_titles[kCategories];
    float m_cursor = 53;
    float m_scrollSize = 0;
    float m_moveMargin = 50;
    int m_lineCount = -1;
    int m_cellRowCount = -1;
    bool m_laidOut = false;
};

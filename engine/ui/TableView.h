#pragma once
// A scroll view of rows (cells) fed by a data source. Only the cells that meet the view exist:
// on every scroll the table recycles the cells that left the view into a queue (dequeueCell
// hands them back to the data source) and asks the data source for the rows that came in.
// Row 0 is at the bottom of the content by default (bottom-up); top-down puts it at the top.
// The table is its own scroll-view delegate and passes the scroll, zoom and inset notices on
// to its table delegate (unless that delegate is the table itself).
#include "engine/ui/ScrollView.h"

#include <climits>
#include <set>
#include <vector>

namespace eng {
class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    static constexpr unsigned int kInvalidIndex = UINT_MAX;
    unsigned int getIdx() const { return m_idx; }
    void setIdx(unsigned int idx) { m_idx = idx; }
    // Forgets the row (the cell is waiting for reuse).
    void reset() { m_idx = kInvalidIndex; }
    unsigned int getObjectID() const { return m_idx; }
    void setObjectID(unsigned int id) { m_idx = id; }

    std::string describe() const override;
    const char* getClassName() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;
    unsigned int m_idx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every row, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView* table) { (void)table; return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) { (void)idx; return cellSizeForTable(table); }
    // A cell for the row: a recycled one (table->dequeueCell()) or a new, autoreleased one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on a cell (the touch began on it and ended without a drag, inside the view).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    // The cell leaves the view and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
};

enum TableViewVerticalFillOrder { kTableViewFillTopDown = 0, kTableViewFillBottomUp = 1 };

class TableView : public ScrollView, public ScrollViewDelegate {
public:
    // Vertical, bottom-up; the content size is taken from the data source at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }   // not retained
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; } // not retained
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Drops every cell into the reuse queue, measures the rows again and shows the cells of
    // the current offset (notifying scrollViewDidScroll once when there is a row).
    void reloadData();
    // Content size from the rows; the first time (and after a direction change) the offset goes
    // to the start of the list.
    void updateContentSize();
    // A cell waiting for reuse, or nullptr.
    TableViewCell* dequeueCell();
    // The cell shown for the row, or nullptr when the row is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source for the row again (a cell showing it is recycled first).
    void updateCellAtIndex(unsigned int idx);
    // Scrolls so that row `index` starts at the view's start (the top for a top-down vertical
    // table), rows being `rowSize` long; the offset is clamped into the limits.
    void scrollToRow(int index, float rowSize, int rowCount, bool animated);
    // The cells in view, by row.
    std::vector<TableViewCell*> getVisibleCells() const;
    size_t getReusableCellCount() const { return m_cellsFreed.size(); }

    // --- the table's own scroll handling ---
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    void scrollMinInset(ScrollView* view) override;
    void scrollMaxInset(ScrollView* view) override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    std::string describe() const override;
    const char* getClassName() const override { return "TableView"; }

protected:
    TableView() = default;
    unsigned int cellCount();
    void updateCellPositions();
    // Row under a point of the container, or kInvalidIndex.
    unsigned int indexFromOffset(const Point& containerPoint) const;
    // The row whose span holds the distance from the start of row 0 (clamped to the rows).
    unsigned int indexAtDistance(float d) const;
    // Bottom-left of the row in the container.
    Point offsetFromIndex(unsigned int idx) const;
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(TableViewCell* cell, unsigned int idx);
    bool delegateIsSelf() const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableViewVerticalFillOrder m_fillOrder = kTableViewFillBottomUp;
    ScrollViewDirection m_oldDirection = kScrollViewDirectionNone;
    std::vector<float> m_positions;           // start of each row, and the total at the end
    std::vector<TableViewCell*> m_cellsUsed;  // retained, in view, by row
    std::vector<TableViewCell*> m_cellsFreed; // retained, waiting for reuse
    std::set<unsigned int> m_indices;         // rows in view
    TableViewCell* m_touchedCell = nullptr;
};

} // namespace eng

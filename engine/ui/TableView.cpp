/*
 * Shows a long list through a scrolling window by keeping cells only for the rows in view.
 * updateCellPositions turns row sizes into cumulative starts in m_positions, and hit testing,
 * placement and the visible range all read that table, so it must match the data source's row
 * count before cells are laid out. Scrolling passes through scrollViewDidScroll, which recycles
 * cells with moveCellOutOfSight and fills gaps with updateCellAtIndex. Those two keep m_cellsUsed,
 * m_cellsFreed and m_indices in step, each listed cell carrying one reference. Touches follow a
 * single m_touchedCell from highlight to tap, drag or cancel.
 */
#include "engine/ui/TableView.h"

#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cstdio>

namespace eng {
// --- TableViewCell ---

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    c->autorelease();
    return c;
}

std::string TableViewCell::describe() const {
    std::string base = Node::describe();
    std::string mine = m_idx == kInvalidIndex ? "idx=none" : "idx=" + std::to_string(m_idx);
    return base.empty() ? mine : base + " " + mine;
}

// --- TableView ---

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* t = new TableView();
    if (!t->initWithViewSize(viewSize, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    // The source has to be set before measuring: without one cellCount gives 0 and the content
    // would come out empty.
    t->setDataSource(dataSource);
    t->updateContentSize();
    return t;
}

// Each cell in either list holds one reference owned by the table, given back here.
TableView::~TableView() {
    for (TableViewCell* c : m_cellsUsed) c->release();
    for (TableViewCell* c : m_cellsFreed) c->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    m_fillOrder = kTableViewFillBottomUp;
    m_oldDirection = kScrollViewDirectionNone;
    setDirection(kScrollViewDirectionVertical);
    // The qualified call is needed because the table's own setDelegate hides the base one and
    // fills m_tableDelegate instead. This one makes the table receive its own scroll notices.
    ScrollView::setDelegate(this);
    return true;
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (m_fillOrder == order) return;
    m_fillOrder = order;
    // Row starts are distances from row 0 and do not depend on the order, so with no cell shown
    // there is nothing to redo.
    if (!m_cellsUsed.empty()) reloadData();
}

// The delegate may be another base subobject of the same table, with a different address. Casting
// to const void* gives the start of the complete object on both sides, so the comparison holds.
// Without this test the forwarding methods would call themselves endlessly.
bool TableView::delegateIsSelf() const {
    return m_tableDelegate && dynamic_cast<const void*>(m_tableDelegate) == dynamic_cast<const void*>(this);
}

unsigned int TableView::cellCount() { return m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0; }

void TableView::updateCellPositions() {
    const unsigned int n = cellCount();
    // One entry more than there are rows: sizes 40, 60 and 50 give 0, 40, 100, 150. The extra
    // entry lets row i end at entry i + 1, the last row included.
    m_positions.assign(size_t(n) + 1, 0.0f);
    float total = 0;
    for (unsigned int i = 0; i < n; ++i) {
        m_positions[i] = total;
        Size s = m_dataSource->tableCellSizeForIndex(this, i);
        total += m_direction == kScrollViewDirectionHorizontal ? s.width : s.height;
    }
    m_positions[n] = total;
}

void TableView::updateContentSize() {
    updateCellPositions();
    const float total = m_positions.empty() ? 0.0f : m_positions.back();
    Size size = m_direction == kScrollViewDirectionHorizontal ? Size(total, m_viewSize.height)
                                                              : Size(m_viewSize.width, total);
    setContentSize(size);
    // m_oldDirection starts as none, so the first measuring also lands here; later ones in the
    // same direction leave the offset alone.
    if (m_oldDirection != m_direction) {
        // A new list shows its start: the left end, or the top of a vertical content.
        if (m_direction == kScrollViewDirectionHorizontal)
            setContentOffset(Point(0, 0));
        else
            setContentOffset(Point(0, minContainerOffset().y));
        m_oldDirection = m_direction;
    }
}

// Distances outside the content clamp to the first or last row, so callers that care must test the
// range themselves. The search leaves out the final total. With starts 0, 40, 100 and total 150, d
// = 40 finds the entry 100 and steps back to row 1, while d = 500 gives row 2.
unsigned int TableView::indexAtDistance(float d) const {
    const size_t n = m_positions.empty() ? 0 : m_positions.size() - 1;
    if (n == 0) return TableViewCell::kInvalidIndex;
    if (d < 0) return 0;
    // The last row start at or before d.
    auto it = std::upper_bound(m_positions.begin(), m_positions.begin() + long(n), d);
    size_t idx = size_t(it - m_positions.begin());
    idx = idx == 0 ? 0 : idx - 1;
    return unsigned(std::min(idx, n - 1));
}

unsigned int TableView::indexFromOffset(const Point& p) const {
    const float total = m_positions.empty() ? 0.0f : m_positions.back();
    float d;
    if (m_direction == kScrollViewDirectionHorizontal)
        d = p.x;
    else
        d = m_fillOrder == kTableViewFillTopDown ? total - p.y : p.y;
    // The span is half-open: the start belongs to row 0, the total to no row. Top-down with total
    // 150, p.y = 120 becomes d = 30, in a first row 40 long.
    if (d < 0 || d >= total) return TableViewCell::kInvalidIndex;
    return indexAtDistance(d);
}

Point TableView::offsetFromIndex(unsigned int idx) const {
    if (idx + 1 >= m_positions.size()) return Point();
    if (m_direction == kScrollViewDirectionHorizontal) return Point(m_positions[idx], 0);
    // Top-down rows hang from the top, so the bottom edge comes from where the row ends: with
    // total 150 and row 0 ending at 40, it sits at y = 110.
    if (m_fillOrder == kTableViewFillTopDown) return Point(0, m_positions.back() - m_positions[idx + 1]);
    return Point(0, m_positions[idx]);
}

void TableView::placeCell(TableViewCell* cell, unsigned int idx) {
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// The order matters. The delegate hears first, while the cell still knows its row, and the index
// leaves m_indices before reset forgets it. The cell is queued before it leaves the container, so
// the table's reference keeps it alive through the removal.
void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_touchedCell) m_touchedCell = nullptr;
    m_indices.erase(cell->getIdx());
    auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell);
    if (it != m_cellsUsed.end()) m_cellsUsed.erase(it);
    m_cellsFreed.push_back(cell);   // the reference moves from the used list to the queue
    cell->reset();
    if (cell->getParent() == m_container) m_container->removeChild(cell, true);
}

// Oldest first. The caller must retain the cell or hand it back through tableCellAtIndex if it is
// to outlive the autorelease pool's next clearing.
TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = m_cellsFreed.front();
    m_cellsFreed.erase(m_cellsFreed.begin());
    cell->autorelease();   // the queue's reference goes to the caller's frame
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    // The set answers for rows not shown without walking the cells.
    if (!m_indices.count(idx)) return nullptr;
    for (TableViewCell* c : m_cellsUsed)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (idx == TableViewCell::kInvalidIndex || !m_dataSource || idx >= cellCount()) return;
    // Recycling comes before the request, so the data source can already dequeue this very cell.
    // If it then returns null, the row stays empty.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log("[TableView] no cell for row %u", idx);
        return;
    }
    placeCell(cell, idx);
    if (cell->getParent() != m_container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(true);
        m_container->addChild(cell);
    }
    // A data source may hand back a cell still listed as shown (for another row): move it.
    auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell);
    // A cell already in the used list keeps the reference it has; retaining it again would leak
    // it.
    if (it == m_cellsUsed.end()) {
        auto queued = std::find(m_cellsFreed.begin(), m_cellsFreed.end(), cell);
        if (queued != m_cellsFreed.end())
            m_cellsFreed.erase(queued);   // its queue reference moves to the used list
        else
            cell->retain();
        m_cellsUsed.push_back(cell);
    }
    std::sort(m_cellsUsed.begin(), m_cellsUsed.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    // Rebuilt rather than added to, since a reused cell may have changed rows: one shown for row 3
    // and returned for row 5 must take 3 out of the set.
    m_indices.clear();
    for (TableViewCell* c : m_cellsUsed) m_indices.insert(c->getIdx());
}

void TableView::reloadData() {
    // Works on a copy because moveCellOutOfSight erases from m_cellsUsed.
    std::vector<TableViewCell*> used = m_cellsUsed;
    for (TableViewCell* c : used) moveCellOutOfSight(c);
    m_indices.clear();
    m_cellsUsed.clear();
    m_touchedCell = nullptr;
    updateContentSize();
    if (cellCount() > 0) scrollViewDidScroll(this);
}

void TableView::scrollToRow(int index, float rowSize, int rowCount, bool animated) {
    // A negative rowCount means no upper limit on the index.
    if (rowCount >= 0) index = std::min(index, rowCount);
    // At lo.y a vertical content shows its top, so top-down rows count up from there: with lo.y =
    // -50 and rows of 40, row 1 gives -10.
    const Point lo = minContainerOffset();
    Point target = getContentOffset();
    const float along = float(index) * rowSize;
    if (m_direction == kScrollViewDirectionHorizontal)
        target.x = -along;
    else if (m_fillOrder == kTableViewFillTopDown)
        target.y = lo.y + along;
    else
        target.y = -along;
    target = clampOffset(target);
    setContentOffset(target, animated);
}

std::vector<TableViewCell*> TableView::getVisibleCells() const { return m_cellsUsed; }

void TableView::scrollViewDidScroll(ScrollView* view) {
    (void)view;
    const unsigned int n = cellCount();
    // If the row count has changed since the last measuring, the starts are stale and no cell is
    // touched until the table is measured again; the delegate is still told.
    if (n > 0 && m_positions.size() == size_t(n) + 1) {
        const float total = m_positions.back();
        const Point offset = getContentOffset();
        const bool horizontal = m_direction == kScrollViewDirectionHorizontal;
        const float scale = horizontal ? m_container->getScaleX() : m_container->getScaleY();
        const float viewLen = (horizontal ? m_viewSize.width : m_viewSize.height) / (scale > 0 ? scale : 1);
        // The view's span in the container, then as distances from the start of row 0.
        const float lo = -(horizontal ? offset.x : offset.y);
        const float hi = lo + viewLen;
        // Top-down with total 150, a view of 100 and offset -50: lo = 50 and hi = 150 turn into
        // distances 0 to 100. If rows start at 0, 40 and 100, taking kEdge off the end yields rows
        // 0 and 1, not row 2, which only touches the edge.
        float dStart = lo, dEnd = hi;
        if (!horizontal && m_fillOrder == kTableViewFillTopDown) {
            dStart = total - hi;
            dEnd = total - lo;
        }
        // A row that only touches the view's edge is not in view.
        const float kEdge = 1e-3f;
        unsigned int startIdx = indexAtDistance(dStart);
        unsigned int endIdx = indexAtDistance(dEnd - kEdge);
        // Needed because indexAtDistance clamps: with the view pulled wholly past the content, the
        // first or last row would otherwise count as visible.
        const bool outside = dEnd <= kEdge || dStart >= total - kEdge;
        std::vector<TableViewCell*> used = m_cellsUsed;
        // Leaving cells are recycled before new rows are requested, so the data source can reuse
        // them in the same pass.
        for (TableViewCell* c : used)
            if (outside || c->getIdx() < startIdx || c->getIdx() > endIdx || c->getIdx() >= n) moveCellOutOfSight(c);
        // Rows already in m_indices keep their cells. A row whose request gave no cell is not in
        // the set, so the next scroll asks again.
        if (!outside)
            for (unsigned int i = startIdx; i <= endIdx && i < n; ++i)
                if (!m_indices.count(i)) updateCellAtIndex(i);
    }
    if (m_tableDelegate && !delegateIsSelf()) m_tableDelegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView* view) {
    (void)view;
    if (m_tableDelegate && !delegateIsSelf()) m_tableDelegate->scrollViewDidZoom(this);
}

void TableView::scrollMinInset(ScrollView* view) {
    (void)view;
    if (m_tableDelegate && !delegateIsSelf()) m_tableDelegate->scrollMinInset(this);
}

void TableView::scrollMaxInset(ScrollView* view) {
    (void)view;
    if (m_tableDelegate && !delegateIsSelf()) m_tableDelegate->scrollMaxInset(this);
}

// --- touch ---

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    if (!isVisibleInHierarchy()) return false;
    const bool claimed = ScrollView::ccTouchBegan(touch, event);
    // Only a lone touch can pick a cell; a further finger, or an unclaimed touch, drops the
    // current highlight.
    if (claimed && m_touches.size() == 1) {
        const unsigned int idx = indexFromOffset(m_container->convertToNodeSpace(touch->getLocation()));
        m_touchedCell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
        if (m_touchedCell && m_tableDelegate) m_tableDelegate->tableCellHighlight(this, m_touchedCell);
    } else if (m_touchedCell) {
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
        m_touchedCell = nullptr;
    }
    return claimed;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    ScrollView::ccTouchMoved(touch, event);
    // Once the touch counts as a drag the cell is forgotten, so its end cannot become a tap.
    if (m_touchedCell && isTouchMoved()) {
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
        m_touchedCell = nullptr;
    }
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    TableViewCell* cell = m_touchedCell;
    m_touchedCell = nullptr;
    // Decided before the delegate runs, since its callbacks may change the touches, the view or
    // the visibility.
    const bool tap = cell && hasTouch(touch) && m_touches.size() == 1 && !m_touchMoved &&
                     getViewRect().containsPoint(touch->getLocation()) && isVisibleInHierarchy();
    // The delegate may remove the table or reload it; keep both alive through the calls.
    retain();
    if (cell) cell->retain();
    if (cell && m_tableDelegate) {
        m_tableDelegate->tableCellUnhighlight(this, cell);
        if (tap) m_tableDelegate->tableCellTouched(this, cell);
    }
    ScrollView::ccTouchEnded(touch, event);
    if (cell) cell->release();
    // Must stay last: this may free the table, so no member can be used after it.
    release();
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    if (m_touchedCell && m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
    m_touchedCell = nullptr;
    ScrollView::ccTouchCancelled(touch, event);
}

std::string TableView::describe() const {
    std::string base = ScrollView::describe();
    std::string mine = std::string(m_fillOrder == kTableViewFillTopDown ? "topdown" : "bottomup") +
                       " cells=" + std::to_string(m_cellsUsed.size());
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng

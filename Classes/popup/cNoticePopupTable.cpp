/*
 * Builds a vertical scroll table whose single cell carries one wrapped label with the whole text.
 * The label is made first, since its height gives the cell height that the table later reports as
 * its own data source. The table keeps its own reference to the label, so the label outlives
 * whichever cell holds it.
 */
#include "Classes/popup/cNoticePopupTable.h"

#include "engine/label/LabelTTF.h"

#include <algorithm>

cNoticePopupTable* cNoticePopupTable::create(const std::string& text) {
    if (text.empty()) return nullptr;
    cNoticePopupTable* table = new cNoticePopupTable();
    // The text goes first, so a failed label skips the view setup; release then frees the
    // half-built table, and its destructor drops the label.
    if (!table->initWithText(text) || !table->initWithViewSize(eng::Size(422, 468))) {
        table->release();
        return nullptr;
    }
    table->setDirection(eng::kScrollViewDirectionVertical);
    table->setVerticalFillOrder(eng::kTableViewFillBottomUp);
    table->setDataSource(table);
    table->setDelegate(table);
    table->setBounceable(false);
    table->updateContentSize();
    table->setPosition(eng::Point(30, 166));
    table->autorelease();
    return table;
}

cNoticePopupTable::~cNoticePopupTable() { eng::safeRelease(m_label); }

bool cNoticePopupTable::initWithText(const std::string& text) {
    m_text = text;
    m_label = eng::LabelTTF::create(text, "font/nanumgothic.ttf", 18, eng::Size(420, 0), eng::kTextAlignmentLeft,
                                    eng::kVerticalTextAlignmentTop);
    if (!m_label) return false;
    m_label->retain();
    m_label->setColor(eng::Color3B(131, 55, 35));
    // A label 600 high gives a cell of 600; one 3000 high gives 2048.
    m_cellHeight = std::min(kMaxCellHeight, static_cast<int>(m_label->getContentSize().height));
    m_label->setAnchorPoint(eng::Point(0, 1));
    // With the top-left anchor, the text hangs down from the cell's top edge.
    m_label->setPosition(eng::Point(0, static_cast<float>(m_cellHeight)));
    return true;
}

void cNoticePopupTable::scrollViewDidScroll(eng::ScrollView* view) { eng::TableView::scrollViewDidScroll(view); }

void cNoticePopupTable::scrollViewDidZoom(eng::ScrollView*) {}

void cNoticePopupTable::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

eng::Size cNoticePopupTable::tableCellSizeForIndex(eng::TableView*, unsigned int) {
    return eng::Size(420, static_cast<float>(m_cellHeight));
}

eng::TableViewCell* cNoticePopupTable::tableCellAtIndex(eng::TableView*, unsigned int idx) {
    if (idx != 0) return eng::TableViewCell::create();
    // A reused cell already carries the label, as only index 0 is ever filled.
    if (eng::TableViewCell* reused = dequeueCell()) return reused;
    eng::TableViewCell* cell = eng::TableViewCell::create();
    // A node has one parent at a time, so the label leaves its earlier cell first.
    if (m_label->getParent()) m_label->removeFromParentAndCleanup(false);
    cell->addChild(m_label);
    return cell;
}

unsigned int cNoticePopupTable::numberOfCellsInTableView(eng::TableView*) { return 1; }

#include "Classes/careSystem/cCAREComboBookScrollLayer.h"

#include "Classes/careSystem/cCAREComboBookCell.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {
// The book's three combo files: the card, the title and the cell.
const char* const nbuf[] = {"care_ccb/care_combo.ccbi", "care_ccb/care_combo_cell.ccbi", "care_ccb/care_combo_list.ccbi"};
// A category's title, the number of acts of its combos in the player's language ("%d COMBO").
const int kTextComboSize = 706;
} // namespace

cCAREComboBookScrollLayer* cCAREComboBookScrollLayer::create() {
    auto* p = new cCAREComboBookScrollLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCAREComboBookScrollLayer::init() {
    return eng::Layer::init();
}

cCAREComboBookScrollLayer::~cCAREComboBookScrollLayer() {
    Release();
}

void cCAREComboBookScrollLayer::setRows(int rows) {
    m_lines.assign(static_cast<size_t>(rows > 0 ? rows : 0), sLine());
}

void cCAREComboBookScrollLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_laidOut) return;
    m_laidOut = true;
    layout();
}

void cCAREComboBookScrollLayer::onExit() {
    // Cells and titles hold their managers, which hold them: they go with the book.
    Release();
    eng::Layer::onExit();
}

void cCAREComboBookScrollLayer::layout() {
    m_moveMargin = 50;
    m_cursor = 53;
    int n = 1;
    int line = 0;
    for (int c = 0; c < kCategories; ++c) {
        createCategoryName(c, m_cursor);
        sCellData data;
        data.category = c;
        data.distance = static_cast<int>(m_cursor + kTitleHeight);
        int k = 0;
        for (const sCombo* combo = g_CareData ? g_CareData->getCombo(n) : nullptr; combo && combo->actCount == c + 2;
             combo = g_CareData->getCombo(n)) {
            if (k > 0 && k % kColumns == 0) ++line;
            data.index = k;
            data.distance = createCellNodePos(line, n, data);
            ++n;
            ++k;
        }
        if (!g_CareData || !g_CareData->getCombo(n)) break;
        if (k > 0) ++line;
        createStichLine(data.distance);
        m_cursor += static_cast<float>((k + kColumns - 1) / kColumns * kRowHeight + kTitleHeight + 45);
    }
    setModifyCellData(0, 0, 0);
}

float cCAREComboBookScrollLayer::createCategoryName(int category, float cursor) {
    if (category < 0 || category >= kCategories) return kTitleHeight;
    const float y = m_scrollSize - cursor;
    sCCBINode& title = m_titles[category];
    if (title.node) return kTitleHeight;
    title.node = g_CCBIDataManager.load(nbuf[1], this, &title.animationManager);
    if (!title.node) return kTitleHeight;
    title.node->retain();
    title.node->setPosition(eng::Point(220, y + 20));
    addChild(title.node);
    const int total = g_CareData ? g_CareData->getComboMaxSize(category) : 0;
    if (auto* size = dynamic_cast<eng::LabelTTF*>(title.node->findDescendantByTag(10001)))
        size->setString(VUMPString::Format(kTextComboSize, category + 2));
    // The login's lists may hold 0 entries (a list ending with a comma): they are no combo, so
    // the progress counts only the real ones, as the care data marks only those completed.
    int succeeded = 0;
    for (int j = 0; j < g_Account.getSuccComboSize(category); ++j)
        if (g_Account.getSuccComboIndex(category, j) != 0) ++succeeded;
    if (auto* progress = dynamic_cast<eng::LabelTTF*>(title.node->findDescendantByTag(10002)))
        progress->setString(cTextFormat::formatText("(%d/%d)", succeeded, total));
    return kTitleHeight;
}

int cCAREComboBookScrollLayer::createCellNodePos(int line, int combo, sCellData& data) {
    if (data.index >= 1 && data.index % kColumns == 0) data.distance += kRowHeight;
    if (line < 0 || line >= static_cast<int>(m_lines.size())) {
        // A table whose combos are not in act-count order would run past the rows counted.
        eng::log("[W] cCAREComboBookScrollLayer - combo %d falls outside the %d rows", combo, static_cast<int>(m_lines.size()));
        return data.distance;
    }
    const int column = data.index % kColumns;
    sLineInfo& slot = m_lines[static_cast<size_t>(line)].slot[column];
    slot.category = data.category;
    slot.index = data.index;
    slot.combo = combo;
    slot.position = eng::Point(static_cast<float>(column * 103 + data.x),
                               static_cast<float>(static_cast<int>(m_scrollSize - static_cast<float>(data.distance))));
    return data.distance;
}

void cCAREComboBookScrollLayer::createStichLine(int distance) {
    // The stitch comes with the lobby's sheet, which a scene opened straight may not have yet (a
    // sheet added is not read again).
    addOptSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    eng::Sprite* stitch = eng::Sprite::createWithSpriteFrameName("lb_stitch.png");
    if (!stitch) return;
    stitch->setName("stitch");
    stitch->setPosition(eng::Point(210, static_cast<float>(static_cast<int>(m_scrollSize - distance - 100) + 35)));
    addChild(stitch);
}

void cCAREComboBookScrollLayer::setModifyCellData(int combo, int row, int column) {
    if (combo >= 1) {
        if (row >= 0 && row < static_cast<int>(m_cells.size()) && column >= 0 && column < kColumns)
            setCellData(combo, m_cells[static_cast<size_t>(row)].cell[column]);
        return;
    }
    if (!m_cells.empty()) return;
    // Fewer lines than cell rows: only the lines that exist get cells.
    const int rows = std::min(kCellRows, static_cast<int>(m_lines.size()));
    for (int r = 0; r < rows; ++r) {
        sCell cells;
        for (int j = 0; j < kColumns; ++j) {
            const int number = r * kColumns + j + 1;
            const sCombo* combo = g_CareData ? g_CareData->getCombo(number) : nullptr;
            cCAREComboBookCell* cell = cCAREComboBookCell::load(this, number, combo && combo->completed);
            if (!cell) continue;
            cell->retain();
            const sLineInfo& slot = m_lines[static_cast<size_t>(r)].slot[j];
            cell->setPosition(slot.position);
            cell->setBookLayer(m_book);
            addChild(cell);
            setCellData(slot.combo, cell);
            // A slot without a combo (the end of a category) shows no cell.
            cell->setVisible(slot.combo >= 1);
            cells.cell[j] = cell;
        }
        m_cells.push_back(cells);
    }
}

void cCAREComboBookScrollLayer::setCellData(int combo, cCAREComboBookCell* cell) {
    if (cell) cell->fill(combo);
}

void cCAREComboBookScrollLayer::setCellPosition(int line, int row) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()) || row < 0 || row >= static_cast<int>(m_cells.size())) return;
    const sLine& l = m_lines[static_cast<size_t>(line)];
    sCell& cells = m_cells[static_cast<size_t>(row)];
    for (int j = 0; j < kColumns; ++j) {
        cCAREComboBookCell* cell = cells.cell[j];
        if (!cell) continue;
        if (l.slot[j].position.y > 0) {
            cell->setPosition(l.slot[j].position);
            setCellData(l.slot[j].combo, cell);
            cell->setVisible(true);
        } else {
            // Left where it was, but not showing a combo of a line it no longer stands for.
            cell->setVisible(false);
        }
    }
}

bool cCAREComboBookScrollLayer::isMoving(int line, float y, int direction) {
    const int a = direction == 1 ? line + 1 : line;
    if (a < 1 || a > getPosSize() - 1 || a >= static_cast<int>(m_lines.size())) return false;
    const float p = m_lines[static_cast<size_t>(a)].slot[0].position.y;
    if (direction == 1) return y > -m_moveMargin - p;
    if (direction == 2) return y < -m_moveMargin - p;
    return false;
}

int cCAREComboBookScrollLayer::getPosSize() {
    if (m_lineCount < 0) m_lineCount = static_cast<int>(m_lines.size());
    return m_lineCount;
}

int cCAREComboBookScrollLayer::getCellSize() {
    if (m_cellRowCount < 0) m_cellRowCount = static_cast<int>(m_cells.size());
    return m_cellRowCount;
}

void cCAREComboBookScrollLayer::Release() {
    for (sCell& row : m_cells)
        for (cCAREComboBookCell*& cell : row.cell)
            if (cell) {
                cell->Release();
                cell->release();
                cell = nullptr;
            }
    m_cells.clear();
    for (sCCBINode& title : m_titles) {
        if (!title.node) continue;
        title.node->removeFromParentAndCleanup(true);
        title.ReleaseManager();
        title.node->release();
        title.node = nullptr;
    }
    m_lines.clear();
}

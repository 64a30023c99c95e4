/*
 * Keeps a sorted snapshot of the registered machines and feeds it to a scrolling table. init takes
 * the snapshot, onEnter builds the table over it, and the table then calls back for the row count,
 * the size and the cells. A cash change only marks the popup; onActive later takes a new snapshot
 * and reloads the table. The two steps belong together, because the table's rows are indexes into
 * m_list.
 */
#include "Classes/gacha-shop/cGachaListLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/gacha-shop/cGachaListCell.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/notification/NotificationCenter.h"

#include <algorithm>
#include <cstring>

// --- construction ---------------------------------------------------------------------

cGachaListLayer* cGachaListLayer::create() {
    auto* p = new cGachaListLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGachaListLayerLoader* cGachaListLayerLoader::loader() {
    auto* l = new cGachaListLayerLoader();
    l->autorelease();
    return l;
}

cGachaListLayer* cGachaListLayer::show(eng::Node* parent) {
    return build<cGachaListLayer, cGachaListLayerLoader>(parent, kLayout, "cGachaListLayer");
}

// The table points back to this popup as data source and delegate. Both are cleared before the
// release, in case something else still holds the table after the popup is gone.
cGachaListLayer::~cGachaListLayer() {
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        m_tableView->release();
    }
}

// The rows must exist before onEnter, which creates a table only for a list that is not empty.
bool cGachaListLayer::init() {
    if (!cPopupLayer::init()) return false;
    getGachaList();
    return true;
}

void cGachaListLayer::getGachaList() {
    m_list.clear();
    for (const std::string& name : g_gacha.getGachaNames()) {
        const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(name);
        if (!info || !info->isRegistered()) continue;
        m_list.push_back(sData{name, info->isOpen(), info->sequence});
    }
    // Closed/1, open/5, open/2 becomes open/2, open/5, closed/1. The stable sort leaves machines
    // with equal state and sequence in the order getGachaNames gave them.
    std::stable_sort(m_list.begin(), m_list.end());
}

// --- entering and leaving -------------------------------------------------------------

void cGachaListLayer::onEnter() {
    cPopupLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cGachaListLayer::refreshLayer),
                                                        "changecash", nullptr);
    // Built once and kept if the popup enters again. An empty list gets no table, so the other
    // methods check m_tableView first.
    if (!m_list.empty() && !m_tableView) {
        m_tableView = eng::TableView::create(this, eng::Size(kTableWidth, kTableHeight));
        m_tableView->setPosition(eng::Point(kTableX, kTableY));
        m_tableView->setDirection(eng::kScrollViewDirectionVertical);
        m_tableView->setDelegate(this);
        m_tableView->setVerticalFillOrder(eng::kTableViewFillTopDown);
        addChild(m_tableView);
        m_tableView->reloadData();
        // This reference belongs to m_tableView itself, apart from the one the node tree holds,
        // and the destructor gives it back.
        m_tableView->retain();
        // Stays hidden until completedAnimationSequenceNamed reports the end of "Default
        // Timeline".
        m_tableView->setVisible(false);
        m_tableView->setBounceable(true);
    }
    g_SoundLobby.playPopupOpen();
}

void cGachaListLayer::onExit() {
    // Pairs with the addObserver in onEnter, so that a cash change does not call a popup that has
    // left the scene.
    eng::NotificationCenter::getInstance()->removeObserver(this, "changecash");
    cPopupLayer::onExit();
    leave();
}

void cGachaListLayer::onClose(eng::Ref*, unsigned int) {
    // The rows disappear as soon as the button is pressed, without waiting for the "exit" timeline
    // to end.
    if (m_tableView) m_tableView->setVisible(false);
    closeByButton();
}

void cGachaListLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "exit") == 0) {
        if (m_tableView) m_tableView->setVisible(false);
        close(this);
    } else if (std::strcmp(name, "Default Timeline") == 0) {
        if (m_tableView) m_tableView->setVisible(true);
    }
}

// --- refresh --------------------------------------------------------------------------

void cGachaListLayer::refreshLayer(eng::Ref*) { setCallbackActive(true); }

// Several cash changes before this call cost one rebuild, since each of them only sets the same
// flag; clearing it ends the cycle until the next change.
void cGachaListLayer::onActive() {
    getGachaList();
    if (m_tableView) m_tableView->reloadData();
    setCallbackActive(false);
}

// --- table ----------------------------------------------------------------------------

eng::Size cGachaListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int cGachaListLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_list.size());
}

// Takes a used cell from the table when there is one and builds a new one otherwise. Both then go
// through the same fill step, so nothing of the previous row's name remains.
eng::TableViewCell* cGachaListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cGachaListCell* machine = cGachaListCell::create()) {
            // The fixed tag is how the fill step below finds the machine cell again inside a
            // reused table cell.
            machine->setTag(kCellTag);
            machine->setTableLayer(this);
            // Half of 410 by 200 puts the machine cell at (205, 100), the middle of the row.
            machine->setPosition(eng::Point(kCellWidth / 2, kCellHeight / 2));
            cell->addChild(machine);
        }
    }
    cell->setTag(static_cast<int>(idx));
    if (auto* machine = dynamic_cast<cGachaListCell*>(cell->getChildByTag(kCellTag))) {
        // An index beyond the list hides the machine cell instead of reading past the end of
        // m_list.
        machine->setVisible(idx < m_list.size());
        if (idx < m_list.size()) machine->onUpdate(m_list[idx]);
    }
    return cell;
}

// --- scene-file bindings --------------------------------------------------------------

bool cGachaListLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cGachaListLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGachaListLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cGachaListLayer::onClose);
    return nullptr;
}

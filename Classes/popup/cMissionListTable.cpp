/*
 * Turns the mission keys of the game data and the account's current state into a sorted, scrolling
 * list of rows. The JSON gives the filtered keys, a key gives a record of texts and state, and the
 * records give an order of indices sorted by state and kind. The view asks by display position;
 * the order maps that to a record index, which finds both the key and the record. So keys, records
 * and order have to be rebuilt in that sequence, and the view reloaded last. Cells can be built
 * ahead of the first fill, and the row nodes are listed separately for the cleanup on exit.
 */
#include "Classes/popup/cMissionListTable.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cMissionListCell.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

// Kind ranks by kind 0..9; bingo shares rank 0 with the seven-day attendance.
const int kKindRank[10] = {6, 8, 7, 5, 4, 2, 1, 0, 3, 0};

// Compares five characters only, however long the model is: "everyrank_score" tests for "every"
// and "quelbo_" for "quelb". A key shorter than five characters does not match.
bool samePrefix5(const std::string& key, const char* model) { return key.compare(0, 5, model, 5) == 0; }

// Negative values become 0 before the unsigned cast, which would otherwise turn them into huge
// counts. Callers rely on this when a counter has run past its goal: 6 - 8 = -2 is shown as 0.
std::string asText(long long value) {
    return cStringUtil::getStringFromUInt(static_cast<unsigned>(std::max(0LL, value)));
}

// A UI text shown without values. Some of the packaged titles carry one "%s" for a suffix that
// the mission list leaves empty.
std::string plainText(int n) {
    return cTextFormat::matchesArgs(VUMPString::Get(n)) ? VUMPString::Format(n) : VUMPString::Format(n, "");
}

std::string missionText(int n) { return VUMPString::FormatMission(n); }

// The pet mission index of a pet row's key: 0 buy, 1 level 10, 2 get coin; -1 for other keys.
int petMissionOf(const std::string& key) {
    if (key == "pet_gotcha_cnt") return 0;
    if (key == "pet_maxLevel_cnt") return 1;
    if (key == "pet_coin_cnt") return 2;
    return -1;
}

} // namespace

// State 1 (claimable) ranks 0 and comes first, state 0 (in progress) ranks 1, state 2 (received)
// ranks 2 and comes last. Any other value ranks with the claimable rows.
int cMissionListTable::stateRank(int state) {
    if (state == 0) return 1;
    if (state == 2) return 2;
    return 0;
}

// A kind outside the table gets rank 0, the front of its state group. Within the table, kind 3
// gives 5 and kind 7 gives 0.
int cMissionListTable::kindRank(int kind) { return kind >= 0 && kind < 10 ? kKindRank[kind] : 0; }

cMissionListTable* cMissionListTable::create(bool cellsLater) {
    auto* table = new cMissionListTable();
    table->m_holdCells = cellsLater;
    // The rows are ready before the table becomes its own data source, so the first count or cell
    // request finds a filled order. The hold flag is set earlier still, for the same reason.
    table->initMission();
    if (!table->initWithViewSize(eng::Size(440, static_cast<float>(getTableHeight())))) {
        delete table;
        return nullptr;
    }
    // The pool takes over only after a successful init, which is why the failure path above can
    // delete the table directly.
    table->autorelease();
    table->setDirection(eng::kScrollViewDirectionVertical);
    table->setVerticalFillOrder(eng::kTableViewFillTopDown);
    table->setDataSource(table);
    // The content size is worked out from the data source's count and cell size, so this has to
    // follow setDataSource.
    table->updateContentSize();
    table->setPosition(eng::Point(30, static_cast<float>(getTableY())));
    table->setDelegate(table);
    return table;
}

cMissionListTable::~cMissionListTable() {
    // Gives back the retain of prebuildCells for cells the view never took. Cells that were handed
    // over have left this list, so they are not released twice.
    for (eng::TableViewCell* cell : m_spare) cell->release();
}

void cMissionListTable::initMission() {
    getMissionListData();
    initMissionData();
    ReorderTableCell();
}

// --- the key list ---

void cMissionListTable::getMissionListData() {
    // Cleared before the file is looked up, so that a missing file leaves an empty list and not
    // the keys of an earlier read.
    m_keys.clear();
    std::string name;
    cConfig::getFilenameFromGamedata(kDataFile, name);
    unsigned long size = 0;
    // The buffer is owned here and freed on return. Parsing is finished by then, and the keys are
    // copies that do not point into it.
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) {
        eng::log("[W] cMissionListTable - %s is missing; the list is empty", kDataFile);
        return;
    }
    readMissionList(reinterpret_cast<const char*>(data.get()), size);
}

// Keys keep the file's order, duplicates included. A key without a condition below is kept even if
// fillRow does not know it; it then shows as a row with empty texts.
void cMissionListTable::readMissionList(const char* data, size_t size) {
    m_keys.clear();
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kDataFile)) return;
    if (!root.isObject() || !jr::field(root, "line_list").isArray()) {
        eng::log("[W] cMissionListTable - %s has no \"line_list\" array; the list is empty", kDataFile);
        return;
    }
    for (const Json::Value& entry : jr::field(root, "line_list")) {
        if (!entry.isString()) {
            eng::log("[W] cMissionListTable - a key of \"line_list\" is not a text; skipped");
            continue;
        }
        const std::string key = jr::textOf(entry);
        // The prefix test covers any key starting with "every", while the exact comparisons below
        // concern a single key each.
        if (samePrefix5(key, "everyrank_score") && !g_Account.getEveryRankMission().isExist()) continue;
        if (key == "event_attendance" && !g_Account.isWXAttendanceService()) continue;
        if (key == "event_wakecat" && !g_Account.isNewWakeup()) continue;
        if (key == "event_recomment" && !g_Account.isMissionRecommend()) continue;
        if (samePrefix5(key, "quelbo_") && !g_Account.isActiveQuelboMission()) continue;
        if (key == "event_Regular" && !g_Account.isRegularEvent()) continue;
        // The seven-day attendance closes the list: without it due, nothing after it shows.
        if (key == "event_Attendance7" && !g_Account.isAttendancePopup()) break;
        m_keys.push_back(key);
    }
}

// --- the rows ---

void cMissionListTable::initMissionData() {
    // A signed copy of the key list's size. Cell requests and the first view's row count are
    // bounded by it, so it has to be renewed whenever the keys change.
    m_keyCount = static_cast<int>(m_keys.size());
    m_cells.clear();
    m_cells.reserve(m_keys.size());
    for (int i = 0; i < m_keyCount; ++i) m_cells.push_back(makeRow(i));
}

// Builds a record from scratch out of the key and the account. The index is the position in the
// key list, not on screen, and is not checked here: it has to be within m_keys.
cMissionListTable::cell_info cMissionListTable::makeRow(int index) const {
    cell_info row;
    row.index = index;
    row.key = m_keys[static_cast<size_t>(index)];
    fillRow(row);
    // Overwrites whatever progress fillRow wrote. Only state 0 keeps its "how much is left" text,
    // so fillRow may fill it in without looking at the state.
    if (row.state == 1) row.progress = VUMPString::Format(281);
    else if (row.state == 2) row.progress = VUMPString::Format(282);
    return row;
}

// Matches the key against the known missions. An unknown key leaves the defaults: kind 0, state 0
// and empty texts. The local buffer is only scratch room for the two care titles, which end up in
// the row's own string.
void cMissionListTable::fillRow(cell_info& row) const {
    const cAccount::sMission& m = g_Account.GetMission();
    const std::string& key = row.key;
    char buf[256];
    if (key == "event_wakecat") {
        row.kind = 0;
        // The state is 0 or 2 and never 1, so this row does not reach the claimable group. With
        // 140 wake-ups the state is 0 and 10 are left.
        row.state = m.wakeupCount >= 150 ? 2 : 0;
        row.title = plainText(459);
        if (row.state == 0) row.progress = VUMPString::Format(272, asText(150LL - m.wakeupCount));
    } else if (key == "event_invite") {
        const unsigned invites = g_Account.getInvites();
        const unsigned max = static_cast<unsigned>(getMissionInviteMax());
        row.kind = 0;
        row.state = invites >= max ? 2 : 0;
        row.title = plainText(271);
        // The subtraction is unsigned and would wrap if invites exceeded max; state 0 guarantees
        // it does not. With 47 invites of 50 it gives 3.
        if (row.state == 0) row.progress = VUMPString::Format(272, asText(static_cast<long long>(max - invites)));
        row.reward = plainText(537);
    } else if (key == "event_recomment") {
        // The count comes from the server: compared unsigned, a negative one counts as reached.
        const unsigned count = static_cast<unsigned>(g_Account.getRecom().newCount);
        row.kind = 0;
        row.state = count >= 30u ? 2 : 0;
        row.title = plainText(273);
        // Reached only with a count below 30, so the rest is between 1 and 30: a count of 12
        // leaves 18.
        if (row.state == 0) row.progress = VUMPString::Format(274, asText(30LL - count));
    } else if (key == "today_score") {
        row.kind = 2;
        row.state = m.todayState;
        row.title = VUMPString::Format(267, cMainmenuLayer::getGameName(m.todayGame));
        // The target is shown in units of 10000 with the remainder dropped: 259999 gives 25.
        row.progress = VUMPString::Format(656, asText(m.todayTarget / 10000));
        row.reward = plainText(538);
    } else if (key == "today_gm_cnt") {
        row.kind = 2;
        row.state = m.playState;
        row.title = VUMPString::Format(269, cMainmenuLayer::getGameName(m.playGame), 3);
        // The inner max treats a negative count as 0 and the outer one stops at 0 left: a count of
        // -1 gives 3, 2 gives 1 and 5 gives 0.
        row.progress = VUMPString::Format(270, std::max(3 - std::max(m.playCount, 0), 0));
        row.reward = plainText(538);
    } else if (key == "week_all_game") {
        row.kind = 1;
        row.state = m.allGameState;
        row.title = plainText(275);
        row.progress = VUMPString::Format(276, asText(cGameType::sizeFromMissionAllgamePlay() - m.gamesPlayed));
        row.reward = plainText(539);
    } else if (key == "week_attend") {
        row.kind = 1;
        row.state = m.attendState;
        row.title = plainText(277);
        row.progress = VUMPString::Format(278, asText(7LL - m.attendDays));
        row.reward = plainText(540);
    } else if (key == "week_sixgame") {
        row.kind = 1;
        row.state = m.sixGameState;
        row.title = plainText(279);
        // Uses the same gamesPlayed counter as week_all_game, measured against 6. The counter can
        // pass 6 while the longer mission goes on; asText then shows 0.
        row.progress = VUMPString::Format(280, asText(6LL - m.gamesPlayed));
        row.reward = plainText(539);
    } else if (key == "today_care") {
        row.kind = 2;
        row.state = m.careDayState;
        row.title = g_Account.getCareTodayTitleString(buf, sizeof buf);
        // Subtracted in long long so that extreme values cannot overflow an int, then clamped to
        // 0..INT_MAX for the int argument. A target of 5 with a count of 7 gives 0.
        row.progress = VUMPString::Format(320, static_cast<int>(std::min<long long>(std::max(static_cast<long long>(m.careDayTarget) - m.careDayCount, 0LL), INT_MAX)));
        row.reward = plainText(538);
    } else if (key == "week_care") {
        row.kind = 1;
        row.state = m.careWeekState;
        row.title = g_Account.getCareWeekTitleString(buf, sizeof buf);
        row.progress = plainText(657);
        row.reward = plainText(541);
    } else if (petMissionOf(key) >= 0) {
        const int which = petMissionOf(key);
        const cAccount::sPetMission pet = g_Account.getPetMissionState(which);
        row.kind = 3;
        // The text numbers do not follow the mission index: 0 takes 470, 1 takes 472 and 2 takes
        // 471.
        row.title = plainText(which == 0 ? 470 : which == 2 ? 471 : 472);
        // With next 10 and current 4 the state is 0 and 6 are left; with next 10 and current 10 it
        // is 1, claimable. A next of 0 stands for no further step and gives 2.
        if (pet.next > pet.current) {
            row.state = 0;
            row.progress = VUMPString::Format(320, pet.next - pet.current);
        } else {
            row.state = pet.next == 0 ? 2 : 1;
        }
        // The coin reward goes first; the cash text is used whenever the coin reward is 0.
        row.reward = pet.nextCoinReward != 0 ? VUMPString::Format(654, pet.nextCoinReward)
                                             : VUMPString::Format(655, pet.nextCashReward);
    } else if (samePrefix5(key, "quelbo_")) {
        row.kind = 4;
        // Only the exact key "quelbo_clear_5" takes the second state and title; any other key with
        // this prefix reads the one-play state.
        const bool five = key == "quelbo_clear_5";
        row.state = five ? m.quelboPlay5State : m.quelboPlay1State;
        row.title = missionText(five ? 0 : 1);
    } else if (key == "event_Regular") {
        row.kind = 5;
        // As with the wake-up row, only 0 and 2 occur. Neither progress nor reward is set, so in
        // state 0 both stay empty.
        row.state = g_Account.isRegularEventAllClear() ? 2 : 0;
        row.title = missionText(33);
    } else if (key == "everyrank_score") {
        const cAccount::sEveryRankMission& every = g_Account.getEveryRankMission();
        row.kind = 8;
        row.state = every.getState();
        row.title = every.getTitleText();
        row.progress = every.getDescText();
        row.reward = every.getRewardText();
    } else if (key == "event_attendance") {
        // The WeChat attendance runs only in another edition; here it has no record.
        row.kind = 6;
        row.state = 0;
        row.title = missionText(38);
        row.progress = VUMPString::FormatMission(40, "");
    } else if (key == "event_Attendance7") {
        row.kind = 7;
        row.state = g_Account.getAttendState();
        row.title = missionText(46);
    } else if (key == "event_bingo") {
        row.kind = 9;
        row.state = cMissionListCell::bingoState();
        row.title = missionText(47);
    }
}

void cMissionListTable::ReorderTableCell() {
    m_order.clear();
    m_order.reserve(m_cells.size());
    // State outweighs kind: state 1 with kind 8 gives {0, 3} and sorts ahead of state 0 with kind
    // 7, which gives {1, 0}. The index takes no part in the comparison; it only leads back to the
    // record.
    for (const cell_info& row : m_cells) m_order.push_back({stateRank(row.state), kindRank(row.kind), row.index});
    std::sort(m_order.begin(), m_order.end());
}

// Works on the keys already read. A mission whose filter condition has changed since then appears
// or disappears only after initMission.
void cMissionListTable::refreshAll() {
    initMissionData();
    ReorderTableCell();
    reloadData();
}

// Goes from display position to record through the order; a position past the end gives nullptr.
// The pointer is good only until initMissionData rebuilds the records.
const cMissionListTable::cell_info* cMissionListTable::getCellAtRow(unsigned int row) const {
    if (row >= m_order.size()) return nullptr;
    const size_t i = static_cast<size_t>(m_order[row].index);
    return i < m_cells.size() ? &m_cells[i] : nullptr;
}

// --- the view ---

eng::Size cMissionListTable::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

// Reports no rows while the hold lasts, which keeps a reload from building cells, although the
// records are already there.
unsigned int cMissionListTable::numberOfCellsInTableView(eng::TableView*) {
    return m_holdCells ? 0u : static_cast<unsigned int>(m_cells.size());
}

void cMissionListTable::showCells() {
    // A table that is not held keeps its scroll position: a second call must not reset the
    // direction below.
    if (!m_holdCells) return;
    m_holdCells = false;
    // The held view was laid out empty: its next layout places the list's top again.
    m_oldDirection = eng::kScrollViewDirectionNone;
}

// Takes a cell from the view's recycled ones, then from the spare list, and builds one only if
// both are empty. An index out of range gets a blank cell, since the view needs a cell in return.
eng::TableViewCell* cMissionListTable::tableCellAtIndex(eng::TableView*, unsigned int idx) {
    if (idx >= m_order.size() || static_cast<int>(idx) >= m_keyCount) return eng::TableViewCell::create();
    m_filled = true;
    eng::TableViewCell* cell = dequeueCell();
    if (!cell && !m_spare.empty()) {
        cell = m_spare.back();
        // Leaves the list before its retain is given up, so the destructor cannot release it
        // again.
        m_spare.pop_back();
        cell->autorelease();   // handed over as a new cell would be
    }
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cMissionListCell* node = createCellNode()) {
            // Tag 0 is how the row node is found again below when the cell is reused. If the
            // layout gave no node, the cell stays blank.
            node->setTag(0);
            cell->addChild(node);
        }
    }
    const int i = m_order[idx].index;
    // Z-order and tag carry the record index, not the display position, and are set anew each time
    // because a recycled cell still has those of its former row.
    cell->setZOrder(i);
    cell->setTag(i);
    updateCellNode(i, dynamic_cast<cMissionListCell*>(cell->getChildByTag(0)));
    return cell;
}

size_t cMissionListTable::getFirstViewRowCount() const {
    // 528 / 82 is about 6.4, so 7 rows are at least partly in view. With only 4 keys the result is
    // 4.
    const size_t inView = static_cast<size_t>(std::ceil(getTableHeight() / kCellHeight));
    return std::min(inView, static_cast<size_t>(std::max(m_keyCount, 0)));
}

// Meant to be called repeatedly in small portions: with 7 rows wanted and most = 2, the calls
// return 5, 3, 1 and 0. A cell counts even if its node could not be loaded, so the loop still
// ends.
size_t cMissionListTable::prebuildCells(size_t most) {
    const size_t wanted = getFirstViewRowCount();
    // Once the view has cells it recycles its own.
    if (m_filled) return 0;
    while (m_spare.size() < wanted && most > 0) {
        --most;
        auto* cell = eng::TableViewCell::create();
        if (cMissionListCell* node = createCellNode()) {
            node->setTag(0);
            cell->addChild(node);
        }
        // A cell from create is autoreleased and would be gone before the first fill without this
        // retain.
        cell->retain();
        m_spare.push_back(cell);
    }
    return wanted - m_spare.size();
}

cMissionListCell* cMissionListTable::createCellNode() {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(kCellLayout, this, &manager, "cWeekRankCell",
                                             cMissionListCellBuilderLoader::loader());
    auto* node = dynamic_cast<cMissionListCell*>(root);
    // Covers both a layout that could not be read and one whose root is of another type. The
    // manager's reference is given back here as well, or it would leak.
    if (!node) {
        eng::log("[W] cMissionListTable - %s does not give a row", kCellLayout);
        eng::safeRelease(manager);
        return nullptr;
    }
    node->setAni(manager);
    eng::safeRelease(manager);   // the row keeps its own reference
    // The middle of the 420 by 82 cell.
    node->setPosition(eng::Point(210, 41));
    node->setTable(this);
    m_rowNodes.push_back(node);
    return node;
}

// The index is the record index, as stored in the cell's tag. A null node or an index outside the
// records or keys is ignored, so a blank cell does no harm.
void cMissionListTable::updateCellNode(int index, cMissionListCell* node) {
    if (!node) return;
    if (index < 0 || static_cast<size_t>(index) >= m_cells.size() || static_cast<size_t>(index) >= m_keys.size())
        return;
    // A row shown again after a scroll reads the account as it is now; only its own row is
    // rebuilt, since rebuilding every row for each one shown made the table's first fill
    // quadratic in the list's length.
    m_cells[static_cast<size_t>(index)] = makeRow(index);
    // Only the record and its texts are renewed. The row keeps its place even if its state has
    // changed, until refreshAll sorts again.
    const cell_info& row = m_cells[static_cast<size_t>(index)];
    node->onRefresh(row.kind, row.index, row.state, row.title, row.progress, row.reward, row.key);
}

void cMissionListTable::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

// The base table recycles its cells in this handler, so the override has to pass the call on.
void cMissionListTable::scrollViewDidScroll(eng::ScrollView* view) { eng::TableView::scrollViewDidScroll(view); }

void cMissionListTable::scrollViewDidZoom(eng::ScrollView*) {}

void cMissionListTable::onExit() {
    // Covers the nodes of spare cells too, as createCellNode lists every node it makes. This runs
    // before the base class exits, while the cells still hold the nodes; emptying the list keeps a
    // second exit from handling them again.
    for (cMissionListCell* node : m_rowNodes) {
        node->cleanup();
        node->Release();
    }
    m_rowNodes.clear();
    eng::TableView::onExit();
}

/*
 * Fills a scrolling list with ranking rows, either the player with friends and event friends, or
 * one page of the all-player ranking held by g_everyrank. Rows are plain records in m_rows; the
 * table view asks for cells by index, and a row node hung in the cell draws the record. Row nodes
 * can be built ahead into a pool shared by all tables. Reaching an end of the all-player list
 * requests a neighbouring page, whose reply updates g_everyrank and posts "everyrank", on which
 * the table rebuilds its rows. Pictures are requested in batches and matched to visible rows by
 * file name when they arrive.
 */
#include "Classes/layer/cWeekRankTable.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/layer/cWeekRankCell.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <algorithm>

// Orders the higher score first; on equal scores a sleeper comes first, then a player who accepts
// messages. With scores 900, 700 and 700 (sleeper), the sleeping 700 lands second. Rows equal in
// all three have no fixed order among themselves, as std::sort is not stable.
bool sWeekRank::operator<(const sWeekRank& other) const {
    if (score != other.score) return score > other.score;
    if (sleeper != other.sleeper) return sleeper;
    return !blockMessage && other.blockMessage;
}

// The table's type is 0 for the friend list and anything else for the all-player list, the reverse
// of the tab numbers in the panel's header.
cWeekRankTable* cWeekRankTable::create(int rankType) {
    auto* table = new cWeekRankTable();
    table->m_rankType = rankType;
    // The rows are gathered first because the content size, the focus and the bounce setting below
    // all depend on how many there are.
    table->initUsers();
    if (!table->initWithViewSize(eng::Size(kRowWidth, kViewHeight))) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDirection(eng::kScrollViewDirectionVertical);
    table->setVerticalFillOrder(eng::kTableViewFillTopDown);
    table->setDataSource(table);
    table->updateContentSize();
    table->setPosition(eng::Point(30, 255));
    table->setDelegate(table);
    table->myFocus();
    const int rowsInView = static_cast<int>(kViewHeight / kRowHeight);
    // A friend list too short to fill the view does not bounce; the all-player list does at any
    // length.
    table->setBounceable(rankType != 0 || table->getRankListSize() >= rowsInView);
    return table;
}

// Gives back the reference addAnimation took on each row's manager.
cWeekRankTable::~cWeekRankTable() {
    for (eng::CCBAnimationManager* manager : m_animations) manager->release();
    m_animations.clear();
    m_menu = nullptr;
}

// --- rows ---

void cWeekRankTable::updateMy(sWeekRank& row) const {
    const sLocalUser& me = g_Kakao.getLocalUser();
    row.userId = me.userId;
    row.profileUrl = me.profileImageUrl;
    row.nickname = me.nickname;
    row.imageFile = me.imageFile;
    // An all-player row keeps the score that came with its page; other rows take the player's
    // current one.
    if (!row.every) row.score = me.score;
    row.scoreLastWeek = me.scoreLastWeek;
    row.scoreBest = me.scoreBest;
    row.spareCount = 0;
    row.character = me.character;
    row.state = me.isblocksave() ? sWeekRank::kMeBlocked : sWeekRank::kMe;
    row.blockGift = false;
    row.blockMessage = me.isblockmessage();
    row.blockLife = me.isblocksave();
    row.lifeSentTime = 0;
    row.beggedTime = 0;
    row.sleeper = false;
    row.wakeupSended = false;
    row.pet = g_Account.getCurrentPetId();
}

void cWeekRankTable::update(const sAppFriend& player, sWeekRank& row) const {
    row.userId = player.userId;
    row.nickname = player.nickname;
    row.profileUrl = player.profileImageUrl;
    row.imageFile = player.imageFile;
    row.scoreLastWeek = player.scoreLastWeek;
    row.scoreBest = player.scoreBest;
    row.score = player.score;
    row.spareCount = 0;
    row.character = player.character;
    row.beggedTime = player.beggedTime;
    row.blockLife = player.isblocksave();
    row.blockGift = false;
    row.blockMessage = player.isblockmessage();
    row.sleeper = player.isSleeper();
    row.wakeupSended = player.isWakeupSended();
    row.pet = player.petItemCode;
    // A player who blocks lives is settled here, before the cool time is looked at, so a recent
    // gift never shows as cooling on such a row.
    if (row.blockLife) {
        row.lifeSentTime = 0;
        row.state = sWeekRank::kBlocked;
        return;
    }
    row.lifeSentTime = player.lifeSentTime;
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    // The cool time ends exactly at its last second: sent at 1000 with a cool time of 600, the row
    // is kCoolTime up to 1599 and kSendable from 1600.
    row.state = now < row.lifeSentTime + cWeekRankCell::getCoolTime() ? sWeekRank::kCoolTime : sWeekRank::kSendable;
}

void cWeekRankTable::updateEventFriend(const sEventFriend& event, sWeekRank& row) const {
    row.nickname = event.name;
    row.profileUrl = event.pictureUrl;
    row.imageFile = event.pictureFile;
    row.coverUrl = event.coverUrl;
    row.coverFile = event.coverFile;
    row.score = event.score;
    row.character = event.character;
    row.pet = event.petCode;
    // A life can go to an event friend once, and only while the player's score is strictly higher:
    // against an event score of 5000, 5000 is still blocked and 5001 is open.
    row.blockLife = event.lifeSent || event.score >= g_Kakao.getLocalUser().score;
    row.blockGift = true;
    row.blockMessage = true;
    row.sleeper = false;
    row.wakeupSended = false;
    row.lifeSentTime = 0;
    // Event friends stand outside the ranking; updateRank skips them by their kCeleb state, so
    // this zero stays.
    row.rank = 0;
    row.state = sWeekRank::kCeleb;
}

void cWeekRankTable::initUsers() {
    if (m_rankType == 0) initUsersFriend();
    else initUsersEvery();
}

void cWeekRankTable::initUsersFriend() {
    m_rows.clear();
    m_rows.reserve(g_Kakao.getAppFriends().size() + g_Kakao.getEventFriends().size() + 2);
    // One record is reused for the whole list, so a field that an update function does not write
    // carries over from the row before. The cover fields of the last event friend therefore remain
    // in the later rows, and code that uses covers has to check for kCeleb.
    sWeekRank row;
    for (const sEventFriend* event : g_Kakao.getEventFriends()) {
        if (!event) continue;
        updateEventFriend(*event, row);
        m_rows.push_back(row);
    }
    const size_t events = m_rows.size();
    updateMy(row);
    m_rows.push_back(row);
    for (const sAppFriend* player : g_Kakao.getAppFriends()) {
        if (!player) continue;
        update(*player, row);
        m_rows.push_back(row);
    }
    // Sorting starts behind the event friends, which stay on top in the order they were given.
    // With 2 of them, the sort covers index 2 onwards.
    std::sort(m_rows.begin() + static_cast<long>(events), m_rows.end());
    updateRank();
}

// Takes order, rank and percentage as the page gives them; nothing is sorted or numbered here,
// since a page is just a slice of the whole ranking.
void cWeekRankTable::initUsersEvery() {
    m_rows.clear();
    for (const cEveryRanking::sUser& user : g_everyrank.getUsers()) {
        sWeekRank row;
        row.nickname = user.name;
        row.profileUrl = user.pictureUrl;
        row.imageFile = user.pictureFile;
        row.userId = user.userId;
        row.score = user.score;
        row.character = static_cast<uint32_t>(user.character);
        row.pet = user.pet;
        row.rank = static_cast<uint32_t>(user.rank);
        row.percentage = user.percentage;
        row.every = true;
        row.state = sWeekRank::kStateEvery;
        m_rows.push_back(row);
    }
}

// Numbers the rows in list order, so it has to run after the sort. Equal scores still get
// different ranks: 900, 900, 500 become 1, 2, 3.
void cWeekRankTable::updateRank() {
    uint32_t rank = 1;
    for (sWeekRank& row : m_rows)
        if (row.state != sWeekRank::kCeleb) row.rank = rank++;
}

// The pointer leads into m_rows and is good only until the rows are next rebuilt; an index outside
// the list gives nullptr.
sWeekRank* cWeekRankTable::getRow(int index) {
    if (index < 0 || index >= getRankListSize()) return nullptr;
    return &m_rows[static_cast<size_t>(index)];
}

int cWeekRankTable::get(const std::string& userId) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].userId == userId) return static_cast<int>(i);
    return -1;
}

// --- cells ---

eng::Size cWeekRankTable::cellSizeForTable(eng::TableView*) { return eng::Size(kRowWidth, kRowHeight); }

unsigned int cWeekRankTable::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_rows.size());
}

// Recycled cells keep their row node as the child with tag 0, so a node is made just for a cell
// that lacks one. If the layout fails, the cell stays blank and the next use of it tries again.
eng::TableViewCell* cWeekRankTable::tableCellAtIndex(eng::TableView*, unsigned int idx) {
    if (idx >= m_rows.size()) return eng::TableViewCell::create();
    eng::TableViewCell* cell = dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* node = dynamic_cast<cWeekRankCell*>(cell->getChildByTag(0));
    if (!node) {
        node = createCellNode();
        if (node) {
            node->setTag(0);
            cell->addChild(node);
        }
    }
    cell->setTag(static_cast<int>(idx));
    updateCellNode(static_cast<int>(idx), node);
    return cell;
}

namespace {
// A row node made ahead with its timeline manager, each holding a reference of its own.
struct SpareCell {
    cWeekRankCell* node;
    eng::CCBAnimationManager* manager;
};
// The pool belongs to no table: whichever table needs a row next takes from it.
std::vector<SpareCell>& spareCells() {
    static std::vector<SpareCell> spares;
    return spares;
}
// The rows a view shows at once, and the one scrolling in.
const size_t kSpareCells = static_cast<size_t>(cWeekRankTable::kViewHeight / cWeekRankTable::kRowHeight) + 2;

// The row's layout, read with no table as its owner: the rows bind their members and buttons to
// themselves, never to the table. The manager comes with a reference of its own.
cWeekRankCell* readCell(eng::CCBAnimationManager*& manager) {
    manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(cWeekRankTable::kCellLayout, nullptr, &manager, "cWeekRankCell",
                                             cWeekRankCellBuilderLoader::loader());
    auto* node = dynamic_cast<cWeekRankCell*>(root);
    // On failure the manager's reference is dropped here, so a caller that gets nullptr has
    // nothing to release.
    if (!node) {
        eng::log("[W] cWeekRankTable - %s does not give a row", cWeekRankTable::kCellLayout);
        eng::safeRelease(manager);
    }
    return node;
}
} // namespace

// Builds at most one row per call, so the caller can spread the work over frames. False means
// stop: the pool is full or the layout gave no row.
bool cWeekRankTable::prepareSpareCell() {
    if (spareCells().size() >= kSpareCells) return false;
    eng::CCBAnimationManager* manager = nullptr;
    cWeekRankCell* node = readCell(manager);
    if (!node) return false;
    // A waiting node has no parent to keep it alive, so the pool holds its own reference until
    // createCellNode or dropSpareCells gives it up.
    node->retain();
    spareCells().push_back(SpareCell{node, manager});
    return true;
}

size_t cWeekRankTable::getSpareCellCount() { return spareCells().size(); }

void cWeekRankTable::dropSpareCells() {
    std::vector<SpareCell> spares;
    // The shared pool is emptied before the releases begin, so nothing run by them can find a node
    // that is going away.
    spares.swap(spareCells());
    for (SpareCell& spare : spares) {
        spare.node->release();
        eng::safeRelease(spare.manager);
    }
}

cWeekRankCell* cWeekRankTable::createCellNode() {
    eng::CCBAnimationManager* manager = nullptr;
    cWeekRankCell* node = nullptr;
    if (!spareCells().empty()) {
        const SpareCell spare = spareCells().back();
        spareCells().pop_back();
        node = spare.node;
        manager = spare.manager;
        node->autorelease();   // as a node just read would be: the cell it joins keeps it
    } else {
        node = readCell(manager);
    }
    if (!node) return nullptr;
    node->setPosition(eng::Point(210, 40));
    node->setWeekRankTable(this);
    node->setAnimation(manager);
    addAnimation(manager);
    // Has to follow addAnimation. The manager arrives with 1 reference, addAnimation makes it at
    // least 2, and this drops the first one, leaving the table's own for the destructor.
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return node;
}

void cWeekRankTable::addAnimation(eng::CCBAnimationManager* manager) {
    if (!manager) return;
    manager->retain();
    m_animations.push_back(manager);
}

void cWeekRankTable::updateCellNode(int index, cWeekRankCell* node) {
    if (node && index >= 0 && index < getRankListSize()) node->onRefresh(&m_rows[static_cast<size_t>(index)], index);
}

// Gives nullptr for a row that has no cell at the moment, so callers must test the result.
cWeekRankCell* cWeekRankTable::getNode(int index) const {
    if (index < 0) return nullptr;
    eng::TableViewCell* cell = cellAtIndex(static_cast<unsigned int>(index));
    return cell ? dynamic_cast<cWeekRankCell*>(cell->getChildByTag(0)) : nullptr;
}

void cWeekRankTable::scrollViewDidScroll(eng::ScrollView* view) { eng::TableView::scrollViewDidScroll(view); }

void cWeekRankTable::scrollViewDidZoom(eng::ScrollView*) {}

// The two inset callbacks turn pages: the far end asks for the next one, the near end for the
// previous one. The friend list is complete from the start and ignores both.
void cWeekRankTable::scrollMaxInset(eng::ScrollView*) {
    if (m_rankType != 0) requestNextPage();
}

void cWeekRankTable::scrollMinInset(eng::ScrollView*) {
    if (m_rankType != 0) requestPrevPage();
}

// --- pictures ---

void cWeekRankTable::downloadImage(int index, bool cover) {
    const sWeekRank* row = getRow(index);
    if (!row) return;
    const std::string& file = cover ? row->coverFile : row->imageFile;
    const std::string& address = cover ? row->coverUrl : row->profileUrl;
    // The insert doubles as the test for a repeat: a file name passes once per table, even if
    // several rows share the picture or a row is drawn again.
    if (file.empty() || !m_handledFiles.insert(file).second) return;
    if (cProfileImageStore::has(file)) return;
    // Sent in the next frame: the rows that ask are built in a frame that already carries the
    // panel's build (the main menu's entry, a page of the ranking), and the picture comes no
    // sooner for being asked a frame earlier.
    m_pendingPictures.push_back({address, file});
    // Only the first picture of a batch sets the timer; those added before it fires go out with
    // it.
    if (m_pendingPictures.size() == 1)
        scheduleOnce(schedule_selector(cWeekRankTable::sendPictureRequests), 0.0f);
}

void cWeekRankTable::sendPictureRequests(float /*dt*/) {
    std::vector<PendingPicture> pending;
    // The swap leaves the member list empty, so the next picture asked for counts as the first
    // again and sets a new timer.
    pending.swap(m_pendingPictures);
    for (const PendingPicture& p : pending)
        cProfileImageStore::request(p.address, p.file, this, httpresponse_selector(cWeekRankTable::onHttpRequestCompleted));
}

void cWeekRankTable::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    if (file.empty() || !cProfileImageStore::storeReply(response)) return;
    const std::string path = cProfileImageStore::getFullPath(file);
    // The rows that show this file now, wherever the list has moved since the request left.
    for (eng::TableViewCell* cell : getVisibleCells()) {
        auto* node = dynamic_cast<cWeekRankCell*>(cell->getChildByTag(0));
        const sWeekRank* row = getRow(static_cast<int>(cell->getIdx()));
        if (!node || !row) continue;
        if (row->imageFile == file) node->updateProfile(path);
        // One file can serve several rows, or both pictures of one row, so the search goes on
        // after a match.
        if (row->state == sWeekRank::kCeleb && row->coverFile == file) node->updateCover(path);
    }
}

// --- refreshes ---

void cWeekRankTable::updateTime(float) {
    for (int i = 0; i < getRankListSize(); ++i)
        if (m_rows[static_cast<size_t>(i)].state == sWeekRank::kCoolTime)
            if (cWeekRankCell* node = getNode(i)) updateCellNode(i, node);
}

void cWeekRankTable::refreshMy() {
    const std::string& me = g_Kakao.getLocalUser().userId;
    for (int i = 0; i < getRankListSize(); ++i) {
        sWeekRank& row = m_rows[static_cast<size_t>(i)];
        if (row.userId != me) continue;
        // The record is updated even when the row has no cell, so the right character and pet
        // appear once it scrolls into view.
        row.character = g_Account.getCurrentCharacter(false);
        row.pet = g_Account.getCurrentPetId();
        if (cWeekRankCell* node = getNode(i)) node->onRefresh();
    }
}

// Scrolls to the player only when the rows are taller than the view; a list that just fits stays
// put.
void cWeekRankTable::myFocus() {
    if (static_cast<float>(getRankListSize()) * kRowHeight > kViewHeight) setFocus(get(g_Kakao.getLocalUser().userId));
}

void cWeekRankTable::setFocus(int index) {
    // A player who is not on the page (-1) leaves the list at its start.
    scrollToRow(std::max(index, 0), kRowHeight, getRankListSize(), false);
}

// --- all-player pages ---

void cWeekRankTable::requestPrevPage() {
    const int page = g_everyrank.getCurrentPage();
    if (page <= 1) return;
    // Remembers which way the page was turned until onRefreshEveryRank places the new one: 1 for
    // next, 2 for previous, 0 for a page that was not reached by scrolling.
    m_direction = 2;
    cRequest request("every/paging");
    request.put("page_num", page - 1);
    request.put("my_rank", 0);
    request.send(this, callfuncND_selector(cWeekRankTable::requestPageN), true, getCurrentMainLayer());
}

void cWeekRankTable::requestNextPage() {
    if (!g_everyrank.getHasNextPage()) return;
    m_direction = 1;
    cRequest request("every/paging");
    request.put("page_num", g_everyrank.getCurrentPage() + 1);
    request.put("my_rank", 0);
    request.send(this, callfuncND_selector(cWeekRankTable::requestPageN), true, getCurrentMainLayer());
}

void cWeekRankTable::requestPageN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // Cleared so that a later "everyrank" from elsewhere is not placed as if this page turn
        // had worked.
        m_direction = 0;
        cWeekRankCell::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    g_everyrank.onEveryRank(response.getValue());
    // The table does not rebuild itself directly: its own observer, registered in onEnter,
    // receives this and calls onRefreshEveryRank.
    eng::NotificationCenter::getInstance()->postNotification("everyrank");
}

void cWeekRankTable::onRefreshEveryRank(eng::Ref*) {
    if (g_everyrank.isContainerEmpty()) return;
    // Replacing the rows invalidates the record pointers given to the row nodes, so reloadData has
    // to follow within this call.
    initUsersEvery();
    stopScroll();
    setScrollDistance(eng::Point(0, 0));
    reloadData();
    // Scrolling goes on from the edge that was crossed: a next page opens at its top, a previous
    // page at its end.
    if (m_direction == 1) setFocus(0);
    else if (m_direction == 2) setFocus(getRankListSize());
    m_direction = 0;
    beginScrolling();
}

void cWeekRankTable::onEnter() {
    eng::TableView::onEnter();
    schedule(schedule_selector(cWeekRankTable::updateTime), 1.0f);
    // Observing is tied to being on stage, and onExit removes it under the same test, so
    // m_rankType must not change in between.
    if (m_rankType != 0)
        eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cWeekRankTable::onRefreshEveryRank),
                                                             "everyrank", nullptr);
}

void cWeekRankTable::onExit() {
    if (m_rankType != 0) eng::NotificationCenter::getInstance()->removeObserver(this, "everyrank");
    unschedule(schedule_selector(cWeekRankTable::updateTime));
    // A panel that leaves before its next frame still asks for what its rows showed.
    unschedule(schedule_selector(cWeekRankTable::sendPictureRequests));
    sendPictureRequests(0);
    eng::TableView::onExit();
}

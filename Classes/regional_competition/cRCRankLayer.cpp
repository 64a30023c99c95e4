/*
 * Turns the shared competition data into a sorted, ranked list and shows it in a table whose row
 * nodes are reused while scrolling. The popup copies and ranks the competitors at init, creates
 * the table on first entry and keeps it hidden until the opening timeline has finished. Rows look
 * the rest up in g_rcdata by user id, ask the popup for missing pictures, and are refilled when
 * one arrives. A row's detail reply goes into g_rcdata first; a changed score then flags the popup
 * to rebuild its rows in onActive.
 */
#include "Classes/regional_competition/cRCRankLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/regional_competition/cRCInfoLayer.h"
#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRCRewardInfoLayer.h"
#include "Classes/regional_competition/cRCScoreLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/regional_competition/cRCRankLayer";
const char* const kCellSource = "Classes/regional_competition/cRCRankCell";
const int kMemberLine = 300;
const int kRowTag = 0;
const char* const kRewardFrames[] = {"lb_drop3.png", "lb_coin3.png", "lb_footprint3.png", "lb_petcoupon.png"};

// When true, rows are 430 by 87 in a 430-wide table; otherwise they are 410 by 82 in a 410-wide
// one.
bool wide() { return cKakao::getSocialTarget() == 4; }

// The first row's picture scale, kept for every later row.
float s_pictureScale = 0.0f;

// Attaches the new popup to the main layer rather than to the caller. Without a main layer the
// builder is not run at all, and a builder that returns null adds nothing.
template <class Build>
void openOnMain(Build build) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (eng::Node* popup = build(main)) main->addChild(popup);
}
} // namespace

bool cRCRankRow::operator<(const cRCRankRow& other) const {
    // Two rows with the same score and the same name compare as equal, so their order is left to
    // the sort, which is why rankRows uses a stable one.
    if (score != other.score) return score > other.score;
    return std::strcmp(name.c_str(), other.name.c_str()) < 0;
}

// --- the row ---

cRCRankCell* cRCRankCell::create() {
    auto* c = new cRCRankCell();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

cRCRankCellLoader* cRCRankCellLoader::loader() {
    auto* l = new cRCRankCellLoader();
    l->autorelease();
    return l;
}

bool cRCRankCell::init() { return eng::Layer::init(); }

// This list mirrors the names bound in onAssignCCBMemberVariable; a member added there needs its
// entry here too.
cRCRankCell::~cRCRankCell() {
    eng::Node* members[] = {mBg, mProfile, mNick, mRank, mRankUnder, mScore, mScoreUnder, mIcon, mIconpet};
    for (eng::Node* node : members) eng::safeRelease(node);
}

void cRCRankCell::onUpdate(const cRCRankRow* row, int index) {
    if (!row) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", row->rank);
    erui::setText(mRank, text);
    erui::setText(mRankUnder, text);
    const std::string score = cStringUtil::getStringFromUInt(row->score);
    erui::setText(mScore, score);
    erui::setText(mScoreUnder, score);
    erui::setName(mNick, row->name);
    // Set on every refill, because onDetail acts on whichever competitor the row shows at the
    // moment of the press.
    m_userId = row->userId;

    const cRegionalCompetition::sCompetitor* c = g_rcdata.getCompetitor(row->userId);
    if (!c) return;
    cPetData::setUIPetMinipc(static_cast<int>(c->pet), mIconpet);
    // The empty check matters while the local user has no id: two empty ids would compare equal
    // and mark a stranger's row as the player's own.
    const bool own = !row->userId.empty() && row->userId == g_Kakao.getLocalUser().userId;
    // Without a character code the row keeps the scene file's picture.
    if (mIcon && c->character != 0)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(c->character, own)) mIcon->setDisplayFrame(icon);
    if (mBg) {
        const char* frame = own ? "lb_ranking_list02.png" : "lb_ranking_list01.png";
        // The frame is looked up in the cache first, so a missing one leaves the background and
        // its size as they were.
        if (eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
            mBg->setSpriteFrameName(frame);
            mBg->setPreferredSize(wide() ? eng::Size(430, 85) : eng::Size(406, 62));
        }
    }
    if (!mProfile) return;
    // Zero means the scale has not been read yet. A reused row may already carry an earlier
    // picture, so the scale is taken once, before the first picture is shown.
    if (s_pictureScale == 0.0f) s_pictureScale = mProfile->getScale();
    // When the file cannot be shown, the popup is asked to fetch it and calls onUpdate again once
    // it is stored. If it still cannot be shown then, downloadImage ignores the row's second
    // request, so the two do not call each other endlessly.
    if (!erui::showPicture(mProfile, c->pictureFile, s_pictureScale) && m_layer) m_layer->downloadImage(index);
}

void cRCRankCell::onDetail(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // A competitor already asked about opens straight from the data held in g_rcdata; otherwise
    // the popup waits for the reply in requestScoreN.
    if (g_rcdata.getScoreRequested(m_userId)) openScore();
    else requestScore();
}

void cRCRankCell::requestScore() {
    m_requestedUserId = m_userId;
    cRequest request("friendinfo");
    request.put("fusn", m_userId);
    request.send(this, callfuncND_selector(cRCRankCell::requestScoreN), true, getCurrentMainLayer());
}

void cRCRankCell::requestScoreN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failed reply shows its hint and returns before onFriendInfo, so it leaves the stored
    // competitor data untouched.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // The row may have been reused for another competitor, or its popup closed, meanwhile:
    // the answer belongs to whom it was asked of, and opens nothing once the popup is gone.
    const std::string& asked = m_requestedUserId.empty() ? m_userId : m_requestedUserId;
    // The reply is stored before the checks on the row and the popup, so its data is kept even
    // when nothing will be opened.
    const bool changed = g_rcdata.onFriendInfo(asked, response.getValue());
    if (!isRunning() || !m_layer) return;
    // Comes before the comparison of ids: a changed score can reorder the list even when this row
    // now shows someone else.
    if (changed) m_layer->setCallbackActive(true);
    if (asked != m_userId) return;
    openScore();
}

void cRCRankCell::openScore() {
    // The builder captures this copy by reference, which is sound because openOnMain runs it
    // before returning.
    const std::string id = m_userId;
    openOnMain([&id](eng::Layer* main) -> eng::Node* { return cRCScoreLayer::show(main, id); });
}

eng::SEL_MenuHandler cRCRankCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRCRankCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetail", cRCRankCell::onDetail);
    return nullptr;
}

bool cRCRankCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Takes only names addressed to this row. The popup is passed as owner when the row's layout
    // is loaded, so the target tells the two apart.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mBg") return cPopupLayer::bindMember(mBg, pNode, kCellSource, fn, kMemberLine);
    if (name == "mProfile") return cPopupLayer::bindMember(mProfile, pNode, kCellSource, fn, kMemberLine);
    if (name == "mNick") return cPopupLayer::bindMember(mNick, pNode, kCellSource, fn, kMemberLine);
    if (name == "mRank") return cPopupLayer::bindMember(mRank, pNode, kCellSource, fn, kMemberLine);
    if (name == "mRankUnder") return cPopupLayer::bindMember(mRankUnder, pNode, kCellSource, fn, kMemberLine);
    if (name == "mScore") return cPopupLayer::bindMember(mScore, pNode, kCellSource, fn, kMemberLine);
    if (name == "mScoreUnder") return cPopupLayer::bindMember(mScoreUnder, pNode, kCellSource, fn, kMemberLine);
    if (name == "mIcon") return cPopupLayer::bindMember(mIcon, pNode, kCellSource, fn, kMemberLine);
    if (name == "mIconpet") return cPopupLayer::bindMember(mIconpet, pNode, kCellSource, fn, kMemberLine);
    return false;
}

// --- construction ---

cRCRankLayer* cRCRankLayer::create() {
    auto* p = new cRCRankLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCRankLayerLoader* cRCRankLayerLoader::loader() {
    auto* l = new cRCRankLayerLoader();
    l->autorelease();
    return l;
}

bool cRCRankLayer::init() {
    if (!cPopupLayer::init()) return false;
    // The rows must exist before onEnter, which creates the table only when there are some.
    getUserList();
    return true;
}

cRCRankLayer* cRCRankLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast folds two failures into one: a layout that cannot be read and a root node of
    // another type both end as null.
    auto* popup = dynamic_cast<cRCRankLayer*>(readLayout(kLayout, owner, "cRCRankLayer", cRCRankLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRCRankLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The manager is kept only once the popup is known to be valid; onEnter and onClose both
    // depend on it.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cRCRankLayer::~cRCRankLayer() {
    // onExit drops the manager as well, but a popup that was built and never entered does not pass
    // through there.
    dropAnimationManager(m_animationManager, this);
    // The table is still a child of the popup here and can outlive this body, so its pointers back
    // to the popup are cleared before the reference is given up.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    eng::safeRelease(m_table);
    eng::safeRelease(mTitle);
    eng::safeRelease(mRewardIcon);
    eng::safeRelease(mRewardText);
}

// --- rows ---

void cRCRankLayer::rankRows(std::vector<sData>& rows) {
    std::stable_sort(rows.begin(), rows.end());
    uint32_t previous = 0;
    int run = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // run counts how many rows directly above share this score. The test on i stops a first
        // row with score 0 from matching the initial previous, which would give it rank 0.
        if (i > 0 && rows[i].score == previous) ++run;
        else run = 0;
        // With 900, 700, 700, 500 the third row has i = 2 and run = 1, giving 2 + 1 - 1 = 2; the
        // fourth has run = 0 and gets 4.
        rows[i].rank = static_cast<int>(i) + 1 - run;
        previous = rows[i].score;
    }
}

void cRCRankLayer::getUserList() {
    // Cleared first because onActive calls this again. The 0 given to each new row is a
    // placeholder that rankRows overwrites.
    m_rows.clear();
    for (const cRegionalCompetition::sCompetitor& c : g_rcdata.getCompetitors())
        m_rows.push_back(sData{c.userId, c.score, 0, c.name});
    rankRows(m_rows);
}

void cRCRankLayer::checkReward(int rank) {
    const cRegionalCompetition::sReward* band = g_rcdata.getRewardBand(rank);
    // A rank without a reward band leaves the text and icon as the scene file has them.
    if (!band) return;
    // The type picks both the text and the icon: type 2 reads text kTextReward + 2 and shows
    // lb_footprint3.png.
    erui::setText(mRewardText, VUMPString::Format(cRegionalCompetition::kTextReward + band->type, band->amount));
    // The bound 4 is the length of kRewardFrames; lengthening the array means changing it here
    // too. A type outside the range still gets its text but keeps the icon.
    if (band->type >= 0 && band->type < 4) erui::setFrame(mRewardIcon, kRewardFrames[band->type]);
}

// --- geometry and focus ---

float cRCRankLayer::getCellPosX() { return wide() ? 25.0f : 35.0f; }
float cRCRankLayer::getCellWidth() { return wide() ? 430.0f : 410.0f; }
float cRCRankLayer::getCellHeight() { return wide() ? 87.0f : 82.0f; }
float cRCRankLayer::getTableWidth() { return wide() ? 430.0f : 410.0f; }
// Holds four whole rows in both sizes, 4 x 82 = 328 or 4 x 87 = 348, so scrolling starts with the
// fifth.
float cRCRankLayer::getTableHeight() { return 352.0f; }

int cRCRankLayer::focusOffset(int row, int rows, int h, int H) {
    // Offset 0 shows the end of the list and the lowest offset shows its top, because rows fill
    // downwards while y grows upwards. With 10 rows of 82 in a view of 352, lowest is 352 - 820 =
    // -468.
    const int lowest = H - h * (rows - 1) - h;
    // With those numbers row 5 gives 352 - 328 - 82 - 135 = -193, which centres it. Row 0 gives
    // -603 and is clamped to -468; row 9 gives 135 and is clamped to 0.
    const int centred = H - h * (rows - row - 1) - h - (H - h) / 2;
    return std::min(std::max(lowest, centred), 0);
}

void cRCRankLayer::setFocusCell(int row) {
    if (!m_table) return;
    const int y = focusOffset(row, static_cast<int>(m_rows.size()), static_cast<int>(getCellHeight()),
                              static_cast<int>(getTableHeight()));
    m_table->setContentOffset(eng::Point(0, static_cast<float>(y)), false);
}

void cRCRankLayer::setFocusMyCell() {
    const int n = static_cast<int>(m_rows.size());
    // A list that fits is left at the top position set in onEnter. focusOffset would return 0 for
    // it and drop a short list to the bottom of the view.
    if (static_cast<int>(getTableHeight()) >= n * static_cast<int>(getCellHeight())) return;
    const std::string& me = g_Kakao.getLocalUser().userId;
    for (int i = 0; i < n; ++i)
        if (m_rows[static_cast<size_t>(i)].userId == me) {
            setFocusCell(i);
            return;
        }
}

// --- pictures ---

void cRCRankLayer::downloadImage(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return;
    const cRegionalCompetition::sCompetitor* c = g_rcdata.getCompetitor(m_rows[static_cast<size_t>(row)].userId);
    // Returns before the row is recorded, so a row with no picture yet can still be fetched if its
    // competitor gains one later.
    if (!c || c->pictureFile.empty()) return;
    // Each row is recorded on its first attempt, whatever comes of it, so scrolling past a picture
    // that failed does not request it again.
    if (!m_requestedRows.insert(row).second) return;
    if (cProfileImageStore::has(c->pictureFile)) return;
    cProfileImageStore::request(c->pictureUrl, c->pictureFile, this, httpresponse_selector(cRCRankLayer::onHttpRequestCompleted));
}

void cRCRankLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    // The checks run left to right, so a valid picture is stored for later use even when there is
    // no table to refresh.
    if (file.empty() || !cProfileImageStore::storeReply(response) || !m_table) return;
    // The visible rows that show this file take it at once.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const cRegionalCompetition::sCompetitor* c = g_rcdata.getCompetitor(m_rows[i].userId);
        // The loop goes on after a match, since several competitors may share one picture file.
        if (!c || c->pictureFile != file) continue;
        // cellAtIndex gives null for rows that are scrolled out; those pick up the stored file
        // when tableCellAtIndex next fills them.
        if (eng::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned int>(i)))
            if (auto* node = dynamic_cast<cRCRankCell*>(cell->getChildByTag(kRowTag))) node->onUpdate(&m_rows[i], static_cast<int>(i));
    }
}

// --- the table ---

cRCRankCell* cRCRankLayer::createCellNode() {
    // Null when the layout gives no row node. The table cell then stays empty, and updateCellNode
    // ignores the null.
    return dynamic_cast<cRCRankCell*>(
        g_CCBIDataManager.loadbyCache(kCellLayout, this, nullptr, "cRCRankCell", cRCRankCellLoader::loader()));
}

void cRCRankLayer::updateCellNode(int row, cRCRankCell* cell) {
    if (!cell) return;
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) {
        cell->setVisible(false);
        return;
    }
    // Undoes the hiding above, since a reused node may last have stood for a row outside the list.
    cell->setVisible(true);
    cell->onUpdate(&m_rows[static_cast<size_t>(row)], row);
}

eng::Size cRCRankLayer::cellSizeForTable(eng::TableView*) { return eng::Size(getCellWidth(), getCellHeight()); }

unsigned int cRCRankLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned int>(m_rows.size()); }

eng::TableViewCell* cRCRankLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // A cell that scrolled out is taken back with its row node still attached, so only a new cell
    // needs a node built.
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cRCRankCell* node = createCellNode()) {
            node->setTag(kRowTag);
            // Puts the node at the cell's centre, halved as integers to stay on whole units: 410
            // by 82 gives (205, 41), and 87 gives 43.
            node->setPosition(eng::Point(static_cast<float>(static_cast<int>(getCellWidth()) / 2),
                                         static_cast<float>(static_cast<int>(getCellHeight()) / 2)));
            // Must be set before the first refill below, where onUpdate may ask this popup for a
            // picture.
            node->setTableLayer(this);
            cell->addChild(node);
        }
    }
    // The index goes on the cell itself and kRowTag on its child, so the lookup below finds the
    // node whatever the index is.
    cell->setTag(static_cast<int>(idx));
    updateCellNode(static_cast<int>(idx), dynamic_cast<cRCRankCell*>(cell->getChildByTag(kRowTag)));
    return cell;
}

// --- buttons ---

void cRCRankLayer::onInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    openOnMain([](eng::Layer* main) -> eng::Node* { return cRCInfoLayer::show(main); });
}

void cRCRankLayer::onRewardInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    openOnMain([](eng::Layer* main) -> eng::Node* { return cRCRewardInfoLayer::show(main); });
}

void cRCRankLayer::onRegion(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    openOnMain([](eng::Layer* main) -> eng::Node* { return cRCRegionSelectLayer::show(main, nullptr); });
}

void cRCRankLayer::onClose(eng::Ref*, unsigned int) {
    // Further presses are ignored once closing has begun, so the exit timeline is not started
    // twice.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // The table is created in code and is not a node of the scene file, so it is hidden by hand
    // before the exit timeline starts.
    erui::show(m_table, false);
    closeThroughExit(m_animationManager, m_closing);
}

// --- entering and leaving ---

void cRCRankLayer::onEnter() {
    cPopupLayer::onEnter();
    // Created once and reused on a later entry. With no rows there is no table, which is why its
    // other users check m_table.
    if (!m_rows.empty() && !m_table) {
        m_table = eng::TableView::create(nullptr, eng::Size(getTableWidth(), getTableHeight()));
        m_table->setDirection(eng::kScrollViewDirectionVertical);
        m_table->setPosition(eng::Point(getCellPosX(), 300.0f));
        m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
        // The source and the fill order must be in place before reloadData, which asks this popup
        // for the row count, sizes and cells.
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        addChild(m_table);
        m_table->reloadData();
        // The list starts at its top row, however few rows it has.
        m_table->setContentOffset(eng::Point(0, m_table->minContainerOffset().y), false);
        // The popup's own reference, besides the one held as a child; the destructor releases it.
        m_table->retain();
        m_table->setVisible(false);
        m_table->setBounceable(true);
        // Runs after the list was placed at its top, so it moves the view only when the list
        // overflows and holds the player.
        setFocusMyCell();
    }
    erui::setText(mTitle, g_rcdata.getCurrentRegionName());
    checkReward(g_rcdata.getMyRank());
    g_SoundLobby.playPopupOpen();
    g_Account.getViewStuffe("areaRank", false);
    // The table normally appears when the opening timeline completes. Without a manager or that
    // timeline no such call would come and the list would stay hidden, so it is shown at once.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0) erui::show(m_table, true);
}

void cRCRankLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cRCRankLayer::onActive() {
    if (m_table) {
        // The rows are sorted and ranked afresh before the reload, because one changed score can
        // move a row and shift the ranks of others.
        getUserList();
        m_table->reloadData();
    }
    // Switched off again until another reply reports a changed score, so closing other popups does
    // not rebuild the list.
    setCallbackActive(false);
}

void cRCRankLayer::completedAnimationSequenceNamed(const char* name) {
    // strcmp needs a real string, so a null name is dropped first.
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        erui::show(m_table, true);
    } else if (std::strcmp(name, "exit") == 0) {
        erui::show(m_table, false);
        // Closing waits for the exit timeline to end, so the popup stays alive while it plays.
        close(this);
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cRCRankLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRCRankLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // Each macro returns the handler from this function when target and name match, so reaching
    // the end means the name is unknown.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onInfo", cRCRankLayer::onInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRewardInfo", cRCRankLayer::onRewardInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRegion", cRCRankLayer::onRegion);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRCRankLayer::onClose);
    return nullptr;
}

bool cRCRankLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Only names meant for the popup itself are bound; each of them is released in the destructor.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mTitle") return bindMember(mTitle, pNode, kSource, fn, kMemberLine);
    if (name == "mRewardIcon") return bindMember(mRewardIcon, pNode, kSource, fn, kMemberLine);
    if (name == "mRewardText") return bindMember(mRewardText, pNode, kSource, fn, kMemberLine);
    return false;
}

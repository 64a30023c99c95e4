/*
 * Shows ranking pages in a popup with two tabs, one for all players and one for friends. Server
 * replies are parsed into m_everyRows or m_friendRows, and setTab copies the chosen list into
 * m_rows, the list that the table, the scrolling and the picture downloads index. Each visible row
 * is drawn by a reusable cell, which asks the popup for a picture it can't show; the finished
 * download redraws the rows using that file. The game type must be set before a page is parsed, as
 * it decides the commands, the texts and whether rows are kept. Row building can wait for the
 * opening animation, tracked by m_rowsLater and m_opened.
 */
#include "Classes/every-ranking/cERRankLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace jr = eng::jsonread;

namespace {
const char* const kSource = "Classes/every-ranking/cERRankLayer";
const int kMemberLine = 200;
// The view is 500 high and a row 82, so six whole rows fit (492) and a seventh just begins.
const float kViewW = 410.0f, kViewH = 500.0f, kViewX = 35.0f, kViewY = 125.0f;
const float kRowW = 410.0f, kRowH = 82.0f;
const int kCellTag = 0;
const int kTextNameless = 511;
const int kTextNoLastWeek = 596;
const int kTextNoGameScore = 597;
const int kSoundLastWeek = 0;

// The first row cell's picture scale, kept for every later row.
float s_pictureScale = 0.0f;

// A text id under either key is tried before a number, and a number is turned into text, so
// {"usn": 42} gives "42". An entry with neither gives an empty id, which callers must rule out
// before they compare it with the local user or look up a friend.
std::string idOf(const Json::Value& e) {
    std::string id;
    if (jr::getS(e, "userid", id) || jr::getS(e, "usn", id)) return id;
    uint32_t n = 0;
    if (jr::getU(e, "userid", n) || jr::getU(e, "usn", n)) return std::to_string(n);
    return std::string();
}
} // namespace

// --- the row cell ---

cERRankCell* cERRankCell::create() {
    auto* c = new cERRankCell();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

bool cERRankCell::init() {
    if (!eng::Layer::init()) return false;
    // A layout that can't be loaded does not fail the cell: init still returns true, with no
    // children to draw.
    m_root = g_CCBIDataManager.loadbyCache(kLayout, this, nullptr);
    if (m_root) addChild(m_root);
    // Has to come after addChild, because the search by tag covers only what already hangs below
    // this cell.
    tagging();
    return true;
}

// Looks the parts up by the tag numbers set in the layout, so the two must change together. A cast
// gives null when the tag is absent or belongs to another kind of node. The pointers are not
// retained; the nodes live as long as the cell's own tree holds them.
void cERRankCell::tagging() {
    auto find = [this](int tag) { return findDescendantByTag(tag); };
    m_picture = dynamic_cast<eng::Sprite*>(find(2002));
    m_score = find(2004);
    m_rank = find(2005);
    m_rank2 = find(2055);
    m_character = dynamic_cast<eng::Sprite*>(find(2006));
    m_background = dynamic_cast<eng::Scale9Sprite*>(find(2008));
    m_pet = dynamic_cast<eng::Sprite*>(find(2009));
    m_name = dynamic_cast<eng::LabelTTF*>(find(2033));
    m_myName = dynamic_cast<eng::LabelTTF*>(find(2133));
    m_friendGroup = find(3001);
    m_rankedGroup = find(3002);
    m_myRankGroup = find(3100);
    m_myRank = dynamic_cast<eng::LabelTTF*>(find(3101));
    m_myPercent = dynamic_cast<eng::LabelTTF*>(find(3102));
    m_myNoRank = find(3103);
    m_otherRankGroup = find(3200);
    m_otherRank = dynamic_cast<eng::LabelTTF*>(find(3201));
}

// Fills the cell from one row. Cells are reused for other rows as the table scrolls, so the code
// sets what is hidden as well as what is shown; setting only one side would leave parts of the
// previous row visible.
void cERRankCell::onUpdate(const cERRankRow* row, int index) {
    if (!row) return;
    erui::setText(m_score, cStringUtil::getStringFromUInt(row->score));
    char text[32];
    std::snprintf(text, sizeof text, "%d", row->rank);
    erui::setText(m_rank, text);
    erui::setText(m_rank2, text);

    // The empty test keeps a row without an id from counting as mine when the local user has no id
    // either.
    const bool isMe = !row->userId.empty() && row->userId == g_Kakao.getLocalUser().userId;
    if (m_character)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(static_cast<uint32_t>(row->character), isMe))
            m_character->setDisplayFrame(icon);
    if (m_pet && cPetData::IsService())
        if (const char* pet = cPetData::getMiniPetImage(row->pet)) erui::setFrame(m_pet, pet);
    erui::setName(m_name, row->name);
    erui::setName(m_myName, row->name);

    if (m_picture) {
        // Zero means not measured yet. The scale is read before showPicture is first called, so it
        // is the layout's own scale and not one left by an earlier picture.
        if (s_pictureScale == 0.0f) s_pictureScale = m_picture->getScale();
        const bool stored = !row->pictureUrl.empty() && erui::showPicture(m_picture, row->pictureFile, s_pictureScale);
        if (!stored) {
            // An empty file name replaces the picture left by the cell's last row while the right
            // one is fetched. downloadImage asks once per file, so running this for every redraw
            // does not repeat the request.
            erui::showPicture(m_picture, std::string(), s_pictureScale);
            if (m_layer) m_layer->downloadImage(index);
        }
    }

    erui::show(m_name, !isMe);
    erui::show(m_myName, isMe);
    if (m_background) {
        m_background->setSpriteFrameName(isMe ? "lb_ranking_list02.png" : "lb_ranking_list01.png");
        // Set after the frame name, so both backgrounds end up at the same 400 by 64 size.
        m_background->setPreferredSize(eng::Size(400, 64));
    }
    // Friend rows never set ranked. They use the plain rank number written above and need none of
    // the groups below.
    if (!row->ranked) {
        erui::show(m_friendGroup, true);
        erui::show(m_rankedGroup, false);
        return;
    }
    erui::show(m_friendGroup, false);
    erui::show(m_rankedGroup, true);
    if (!isMe) {
        erui::show(m_myRankGroup, false);
        erui::show(m_otherRankGroup, true);
        erui::setText(m_otherRank, cEveryRanking::getRankText(row->rank, false));
        return;
    }
    erui::show(m_myRankGroup, true);
    erui::show(m_otherRankGroup, false);
    const int gameType = m_layer ? m_layer->getGameType() : 0;
    // My row may carry an older score than the account. With 1200 in the row and 1500 in the
    // account, the rank belongs to the lower score, so the no-rank node is shown instead; with
    // 1500 in both, rank and percentage appear. Last week's ranking, game type 0, skips this test.
    if (gameType != 0 && row->score < g_Account.getScore(gameType)) {
        erui::show(m_myRank, false);
        erui::show(m_myPercent, false);
        erui::show(m_myNoRank, true);
        return;
    }
    erui::show(m_myRank, true);
    erui::show(m_myPercent, true);
    erui::show(m_myNoRank, false);
    erui::setText(m_myRank, cEveryRanking::getRankText(row->rank, false));
    erui::setText(m_myPercent, cLocaleFormat::percent(row->percentage, 1));
}

// --- construction ---

cERRankLayer* cERRankLayer::create() {
    auto* p = new cERRankLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERRankLayerLoader* cERRankLayerLoader::loader() {
    auto* l = new cERRankLayerLoader();
    l->autorelease();
    return l;
}

bool cERRankLayer::init() { return cPopupLayer::init(); }

cERRankLayer* cERRankLayer::show(eng::Node* owner, const Json::Value& page, int gameType) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERRankLayer*>(
        readLayout(kLayout, owner, "cLastWeekRankLayer", cERRankLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERRankLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // The type goes in before the page because onEveryRank reads it. The table is not made here:
    // setData only fills m_everyRows, and onEnter turns them into rows.
    popup->setGameType(gameType);
    popup->setData(page);
    return popup;
}

cERRankLayer::~cERRankLayer() {
    dropAnimationManager(m_animationManager, this);
    // The table holds plain pointers to this popup as data source and delegate. They are cleared
    // first, in case something else still holds the table after the release below.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    eng::safeRelease(m_table);
    eng::Node* members[] = {mEveryTab,       mFriendTab,        mTabText[0], mTabText[1], mTabTextUnder[0],
                            mTabTextUnder[1], mTitle,           mEveryButtonNode, mFriendButtonNode, mNoScore,
                            mNoScoreText};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// --- rows ---

void cERRankLayer::onEveryRank(const Json::Value& page) {
    m_everyRows.clear();
    // With no score last week there is no row of mine to focus on, so the list stays empty and
    // setTab shows the message instead. The page number and next-page flag keep their earlier
    // values.
    if (m_focusMe && m_gameType == 0 && g_everyrank.getLastweekScore() == 0) return;
    m_currentPage = static_cast<int>(jr::U(page, "currentPage", 1));
    m_hasNextPage = jr::B(page, "hasNextPage", false);
    const sLocalUser& me = g_Kakao.getLocalUser();
    bool found = false;
    int nameless = 0;
    if (const Json::Value* list = jr::array(page, "everyRankScoreList")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sData r;
            r.ranked = true;
            r.userId = idOf(e);
            r.score = jr::U(e, "score");
            r.character = static_cast<int>(jr::U(e, "character"));
            r.pet = static_cast<int>(jr::U(e, "pet_itemcode"));
            r.percentage = jr::F(e, "percentage");
            r.rank = static_cast<int>(jr::U(e, "rank"));
            r.name = jr::S(e, "katalk_name");
            r.pictureUrl = jr::S(e, "katalk_picture");
            r.pictureFile = cKakao::getFile(r.pictureUrl, r.userId);
            // A character or pet of 0, sent or missing, gets a default here. My own row replaces
            // its character again below.
            if (r.character == 0) r.character = 9;
            if (r.pet == 0) r.pet = 1;
            const sAppFriend* f = r.userId.empty() ? nullptr : g_Kakao.getAppFriend(r.userId);
            // Names and pictures are chosen in order: my own data, then the friend list, then a
            // numbered placeholder, then the server's name shortened. My row must be tested first,
            // since found decides below whether the page is kept.
            if (!r.userId.empty() && r.userId == me.userId) {
                r.name = me.nickname;
                r.pictureUrl = me.profileImageUrl;
                r.pictureFile = me.imageFile;
                r.character = static_cast<int>(me.character);
                found = true;
            } else if (f) {
                r.name = f->nickname;
                r.pictureUrl = f->profileImageUrl;
                r.pictureFile = f->imageFile;
            } else if (r.name.empty()) {
                // The counter starts over with each page, so the first nameless player on any page
                // gets 1 and the next 2. The picture fields are cleared, and downloadImage ignores
                // a row with an empty file name.
                r.name = VUMPString::Format(kTextNameless, ++nameless).substr(0, 31);
                r.pictureUrl.clear();
                r.pictureFile.clear();
            } else {
                r.name = cStringUtil::getReduceString(r.name.c_str(), 0, true);
            }
            m_everyRows.push_back(r);
        }
    }
    // While a focus on me is pending, a page without my row is dropped as a whole. Pages reached
    // by scrolling come after setTab has cleared the flag, so they may lack me.
    if (m_focusMe && !found) m_everyRows.clear();
}

void cERRankLayer::onFriendRank(const Json::Value& reply) {
    m_friendRows.clear();
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (const Json::Value* list = jr::array(reply, "ranking")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sData r;
            r.userId = idOf(e);
            r.score = jr::U(e, "score");
            r.character = static_cast<int>(jr::U(e, "character", 1));
            r.pet = static_cast<int>(jr::U(e, "pet_itemcode", 1));
            if (const sAppFriend* f = r.userId.empty() ? nullptr : g_Kakao.getAppFriend(r.userId)) {
                r.name = f->nickname;
                r.pictureUrl = f->profileImageUrl;
                r.pictureFile = f->imageFile;
            } else if (!r.userId.empty() && r.userId == me.userId) {
                r.name = me.nickname;
                r.pictureUrl = me.profileImageUrl;
                r.pictureFile = me.imageFile;
                r.character = static_cast<int>(me.character);
            }
            m_friendRows.push_back(r);
        }
    }
    // Names must be filled in by now because they settle equal scores. Ranks then follow the
    // position: Bo 500, Al 900 and Cy 500 become Al 1, Bo 2 and Cy 3, so a tie still gets two
    // different ranks.
    std::sort(m_friendRows.begin(), m_friendRows.end());
    for (size_t i = 0; i < m_friendRows.size(); ++i) m_friendRows[i].rank = static_cast<int>(i) + 1;
}

// --- tabs ---

void cERRankLayer::setTab(int tab) {
    m_tab = tab;
    eng::MenuItemImage* buttons[] = {mEveryTab, mFriendTab};
    for (int i = 0; i < 2; ++i) {
        const bool selected = i == tab;
        // The selected tab's button is disabled, so pressing it again does nothing.
        if (buttons[i]) buttons[i]->setEnabled(!selected);
        erui::show(mTabText[i], !selected);
        erui::show(mTabTextUnder[i], selected);
    }
    erui::show(mEveryButtonNode, tab == 0);
    erui::show(mFriendButtonNode, tab != 0);
    // A copy, so both source lists stay intact and switching tabs needs no new request. After
    // either list changes, setTab has to run again before the table sees it.
    m_rows = tab == 0 ? m_everyRows : m_friendRows;
    if (m_rows.empty()) {
        // Only the all-player tab explains an empty list; an empty friend tab shows neither rows
        // nor message.
        if (tab != 0) {
            erui::show(mNoScore, false);
        } else {
            erui::show(mNoScore, true);
            erui::setText(mNoScoreText, m_gameType != 0
                                            ? VUMPString::Format(kTextNoGameScore, cMainmenuLayer::getGameName(m_gameType))
                                            : std::string(VUMPString::Get(kTextNoLastWeek)));
        }
        if (m_table) {
            m_table->stoppedAnimatedScroll();
            m_table->setVisible(false);
        }
        return;
    }
    // During the opening only the tabs and m_rows are set. Returning before the focus step leaves
    // m_focusMe set, so the later call from buildRowsLater can still scroll to my row.
    if (m_rowsLater) {
        erui::show(mNoScore, false);
        return;
    }
    if (m_table) {
        m_table->setVisible(true);
        m_table->reloadData();
    } else {
        m_table = eng::TableView::create(nullptr, eng::Size(kViewW, kViewH));
        m_table->setDirection(eng::kScrollViewDirectionVertical);
        m_table->setPosition(eng::Point(kViewX, kViewY));
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
        // The data source has to be in place before the content size is worked out, since the size
        // comes from its row count and row size.
        m_table->setDataSource(this);
        m_table->updateContentSize();
        addChild(m_table);
        m_table->reloadData();
        // This reference belongs to m_table, besides the one addChild takes; the destructor gives
        // it back.
        m_table->retain();
        m_table->setBounceable(true);
        m_table->setVisible(true);
    }
    int focus = 0;
    if (m_focusMe) {
        // The focus is used once. If my row is at index 7 the list opens there; the next page
        // loaded by scrolling finds the flag cleared and starts at row 0.
        m_focusMe = false;
        const std::string& me = g_Kakao.getLocalUser().userId;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].userId == me) focus = static_cast<int>(i);
    }
    scrollTo(focus);
    erui::show(mNoScore, false);
}

void cERRankLayer::scrollTo(int index) {
    if (!m_table) return;
    // A scroll still in motion would carry on after the jump, so it is stopped and its remaining
    // distance zeroed first.
    m_table->stoppedAnimatedScroll();
    m_table->setScrollDistance(eng::Point(0, 0));
    m_table->scrollToRow(index, kRowH, static_cast<int>(m_rows.size()), false);
}

void cERRankLayer::refreshTitle() {
    std::string frame;
    if (m_gameType == 0) {
        frame = "lb_last_rank_title.png";
        g_SoundLobby.playLobbyEffectSound(kSoundLastWeek);
    } else {
        frame = cGameType::getTitleImage(m_gameType);
        if (!frame.empty()) g_SoundLobby.playPopupOpen();
    }
    erui::setFrame(mTitle, frame);
}

// --- requests ---

const char* cERRankLayer::pagingCommand() const { return m_gameType == 0 ? "every/yearweek/paging" : "every/game/paging"; }

void cERRankLayer::sendPage(int page, int myRank) {
    cRequest request(pagingCommand());
    request.put("page_num", page);
    if (m_gameType != 0) request.put("game", m_gameType);
    // 1 asks for the page that holds me and 0 for the page named by page_num. The page shown
    // afterwards is numbered by the reply's "currentPage", not by what was asked.
    request.put("my_rank", myRank);
    request.send(this, callfuncND_selector(cERRankLayer::onPageN), true, getCurrentMainLayer());
}

void cERRankLayer::onMyRank(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_tab != 0) return;
    sendPage(1, 1);
    // Makes onEveryRank insist on my row in the reply and setTab scroll to it.
    m_focusMe = true;
}

void cERRankLayer::onTopRank(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_tab != 0) return;
    // The first page is already loaded, so scrolling is enough. An emptied list fails this test
    // even on page 1, and the page is then requested again.
    if (m_currentPage == 1 && !m_rows.empty()) {
        scrollTo(0);
        return;
    }
    sendPage(1, 0);
    m_focusMe = false;
}

void cERRankLayer::requestPrevPage() {
    // Also covers 0, the value before any page has been read. From page 3 the request goes out for
    // page 2.
    if (m_currentPage <= 1) return;
    sendPage(m_currentPage - 1, 0);
}

void cERRankLayer::requestNextPage() {
    // The flag comes from the last page read and starts as false, so nothing is asked for past the
    // last page.
    if (!m_hasNextPage) return;
    sendPage(m_currentPage + 1, 0);
}

void cERRankLayer::onPageN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failed reply only shows a hint; the rows, the page number and the tab stay as they were.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    onEveryRank(response.getValue());
    setTab(0);
}

void cERRankLayer::onSelectEvery(eng::Ref*) { setTab(0); }

void cERRankLayer::onSelectFriend(eng::Ref*) {
    // Friend rows come from the nearest source: this popup's list, then the account's stored reply
    // for this game type, then the server. Only the last one waits, and there the tab changes when
    // onFriendN gets a good reply.
    if (!m_friendRows.empty()) {
        setTab(1);
        return;
    }
    if (g_Account.isRankList(m_gameType)) {
        onFriendRank(g_Account.getRankList(m_gameType));
        setTab(1);
        return;
    }
    cRequest request(m_gameType == 0 ? "lastweek" : "weeklygame");
    if (m_gameType != 0) request.put("game", m_gameType);
    request.put("usn", g_Kakao.getLocalUser().userId);
    // The same key is put once for each friend, so the request grows with the friend list.
    for (const sAppFriend* f : g_Kakao.getAppFriends())
        if (f) request.put("fusn", f->userId);
    request.send(this, callfuncND_selector(cERRankLayer::onFriendN), true, getCurrentMainLayer());
}

void cERRankLayer::onFriendN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer ? g_MainmenuLayer : getCurrentMainLayer());
        return;
    }
    // Stored under the game type, so a popup opened later for the same ranking can fill its friend
    // tab without a request.
    g_Account.setRankList(m_gameType, response.getValue());
    onFriendRank(response.getValue());
    setTab(1);
}

// --- pictures ---

void cERRankLayer::downloadImage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) return;
    const sData& row = m_rows[static_cast<size_t>(index)];
    if (row.pictureFile.empty() || m_requestedPictures.count(row.pictureFile)) return;
    // Noted before the store is checked and never removed, so a file is handled once per popup.
    // Otherwise a cell that can't show its picture would ask again at each redraw, and a failed
    // download would be repeated without end.
    m_requestedPictures.insert(row.pictureFile);
    if (cProfileImageStore::has(row.pictureFile)) return;
    cProfileImageStore::request(row.pictureUrl, row.pictureFile, this, httpresponse_selector(cERRankLayer::downloadImageN));
}

// Works from the file name in the reply and not from a row index, which may be out of date.
// Several rows can match, so the loop does not stop at the first. A row without a cell at the
// moment is passed over and takes the stored picture when it is next filled.
void cERRankLayer::downloadImageN(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    if (file.empty() || !cProfileImageStore::storeReply(response) || !m_table) return;
    // Whatever rows show the file now take it; the page may have changed since the request.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].pictureFile == file)
            if (eng::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned int>(i)))
                if (auto* node = dynamic_cast<cERRankCell*>(cell->getChildByTag(kCellTag))) node->onUpdate(&m_rows[i], static_cast<int>(i));
}

// --- the table ---

eng::Size cERRankLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kRowW, kRowH); }

unsigned int cERRankLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned int>(m_rows.size()); }

eng::TableViewCell* cERRankLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cERRankCell* node = cERRankCell::create()) {
            node->setTag(kCellTag);
            // The middle of the 410 by 82 row, that is 205 and 41.
            node->setPosition(eng::Point(kRowW / 2, kRowH / 2));
            // Needed before the first onUpdate, which uses the popup to read the game type and to
            // request pictures.
            node->setTableLayer(this);
            cell->addChild(node);
        }
    }
    cell->setTag(static_cast<int>(idx));
    eng::Node* node = cell->getChildByTag(kCellTag);
    // An index past the current rows hides the reused content instead of reading beyond the list.
    // The branch below makes it visible again when the cell gets a real row.
    if (idx >= m_rows.size()) {
        erui::show(node, false);
    } else if (auto* rowCell = dynamic_cast<cERRankCell*>(node)) {
        rowCell->setVisible(true);
        rowCell->onUpdate(&m_rows[idx], static_cast<int>(idx));
    }
    return cell;
}

// Both scroll ends may call freely; the request methods themselves stop at the first and last
// page.
void cERRankLayer::scrollMaxInset(eng::ScrollView*) { requestNextPage(); }

void cERRankLayer::scrollMinInset(eng::ScrollView*) { requestPrevPage(); }

// --- entering and leaving ---

void cERRankLayer::onEnter() {
    cPopupLayer::onEnter();
    // A negative sequence id means there is no opening to wait for. With id 0, m_opened is false
    // and the rows are put off; with -1 it is true, setTab builds them at once and the last lines
    // show them.
    m_opened = !m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0;
    m_rowsLater = !m_opened && !m_table;
    setTab(0);
    if (m_rowsLater) scheduleOnce(schedule_selector(cERRankLayer::buildRowsLater), 0.0f);
    // setTab makes the table visible whenever it builds or reloads it, so it is hidden again here
    // until the opening is over.
    erui::show(m_table, false);
    refreshTitle();
    g_SoundLobby.playPopupOpen();
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        erui::show(m_table, !m_rows.empty());
}

void cERRankLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cERRankLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // Takes the rows off the screen before the exit animation starts.
    erui::show(m_table, false);
    closeThroughExit(m_animationManager, m_closing);
}

void cERRankLayer::buildRowsLater(float) {
    // Called by the timer and again when the opening ends. Whichever comes first clears the flag,
    // and the other call returns here without building the rows twice.
    if (!m_rowsLater) return;
    m_rowsLater = false;
    // Uses m_tab and not 0, since the player may have changed tabs while the rows were waiting.
    setTab(m_tab);
    erui::show(m_table, m_opened && !m_rows.empty());
}

void cERRankLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        // Set before buildRowsLater, which reads it to decide whether the table may be seen. The
        // show call after it covers rows that the timer has already built.
        m_opened = true;
        buildRowsLater(0);
        erui::show(m_table, !m_rows.empty());
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cERRankLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The macros are not passed pTarget and pSelectorName but pick them up from the parameters, so
    // those names must stay. The quoted names must match the scene file, or the button finds no
    // handler.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectEvery", cERRankLayer::onSelectEvery);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectFriend", cERRankLayer::onSelectFriend);
    return nullptr;
}

eng::SEL_CCControlHandler cERRankLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMyRank", cERRankLayer::onMyRank);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTopRank", cERRankLayer::onTopRank);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERRankLayer::onClose);
    return nullptr;
}

bool cERRankLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mEveryTab") return bindMember(mEveryTab, pNode, kSource, fn, kMemberLine);
    if (name == "mFriendTab") return bindMember(mFriendTab, pNode, kSource, fn, kMemberLine);
    // The scene file counts these from 1 and the arrays from 0. Index 0 is the all-player tab and
    // 1 the friend tab, as setTab expects.
    if (name == "mTabText1") return bindMember(mTabText[0], pNode, kSource, fn, kMemberLine);
    if (name == "mTabText2") return bindMember(mTabText[1], pNode, kSource, fn, kMemberLine);
    if (name == "mTabTextUnder1") return bindMember(mTabTextUnder[0], pNode, kSource, fn, kMemberLine);
    if (name == "mTabTextUnder2") return bindMember(mTabTextUnder[1], pNode, kSource, fn, kMemberLine);
    if (name == "mTitle") return bindMember(mTitle, pNode, kSource, fn, kMemberLine);
    if (name == "mEveryButtonNode") return bindMember(mEveryButtonNode, pNode, kSource, fn, kMemberLine);
    if (name == "mFriendButtonNode") return bindMember(mFriendButtonNode, pNode, kSource, fn, kMemberLine);
    if (name == "mNoScore") return bindMember(mNoScore, pNode, kSource, fn, kMemberLine);
    if (name == "mNoScoreText") return bindMember(mNoScoreText, pNode, kSource, fn, kMemberLine);
    return false;
}

#pragma once
// One scrolling list of the weekly ranking panel: the player's friends (rank type 0) or one page
// of the all-player ranking (any other rank type). The table owns its rows, builds them from the
// social facade and the account (friends) or from g_everyrank (all players), sorts and numbers
// the friends' rows, hands each visible row to a recycled row node (cWeekRankCell), fetches the
// players' pictures into the picture store, redraws rows whose life cool-down runs, and pages
// the all-player list when it is pulled past either end.
//
// Pictures are asked for by file name, never by row index: a reply stores the file it was
// asked for and redraws whichever visible rows show that file now, so a page change or a
// recycled cell never puts one player's picture on another.
#include "engine/ccb/AnimationManager.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class cMainmenuLayer;
class cWeekRankCell;
struct sAppFriend;
struct sEventFriend;

struct sWeekRank {
    // The states of a friend-list row; all-player rows carry kStateEvery.
    enum State { kMe = 0, kMeBlocked = 1, kSendable = 2, kBlocked = 3, kCoolTime = 4, kCeleb = 5, kStateEvery = -1 };

    std::string nickname;
    std::string profileUrl;
    std::string imageFile;
    std::string coverUrl;
    std::string coverFile;
    std::string userId;
    uint32_t score = 99999999;
    uint32_t scoreLastWeek = 0;
    uint32_t scoreBest = 0;
    uint32_t lifeSentTime = 0;
    int state = kSendable;
    bool blockLife = false;
    bool blockGift = false;
    bool blockMessage = false;
    bool sleeper = false;
    bool wakeupSended = false;
    int spareCount = 0;
    uint32_t character = 1;
    uint32_t beggedTime = 0;
    uint32_t rank = 0;
    int pet = 0;
    float percentage = 0.0f;
    bool every = false;

    bool isProfile() const { return !imageFile.empty(); }
    // Score descending; on equal scores a sleeping row first, then one that accepts messages.
    bool operator<(const sWeekRank& other) const;
};

class cWeekRankTable : public eng::TableView, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float kRowWidth = 420.0f;
    static constexpr float kRowHeight = 80.0f;
    static constexpr float kViewHeight = 300.0f;
    static constexpr const char* kCellLayout = "lb_ccb/week_rank_cell.ccbi";

    // The table of that rank type with its rows, autoreleased.
    static cWeekRankTable* create(int rankType);
    ~cWeekRankTable() override;

    int getRankType() const { return m_rankType; }
    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    cMainmenuLayer* getMainmenuLayer() const { return m_menu; }

    // Row fills (the node's per-frame update stays visible beside them).
    using eng::TableView::update;
    void updateMy(sWeekRank& row) const;
    void update(const sAppFriend& player, sWeekRank& row) const;
    void updateEventFriend(const sEventFriend& event, sWeekRank& row) const;

    void initUsers();
    void initUsersFriend();
    void initUsersEvery();
    void updateRank();

    // Picture of the row (its cover when cover is set), asked for in the next frame (or when the
    // table leaves the screen first); nothing for an empty or already handled file name, or one
    // already in the store.
    void downloadImage(int index, bool cover);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void refreshMy();
    void myFocus();
    void setFocus(int index);
    int get(const std::string& userId) const;
    cWeekRankCell* getNode(int index) const;
    int getRankListSize() const { return static_cast<int>(m_rows.size()); }
    const std::vector<sWeekRank>& getRows() const { return m_rows; }
    sWeekRank* getRow(int index);
    void updateCellNode(int index, cWeekRankCell* node);
    void addAnimation(eng::CCBAnimationManager* manager);

    void updateTime(float dt);
    void requestPrevPage();
    void requestNextPage();
    void requestPageN(eng::Node* node, void* data);
    void onRefreshEveryRank(eng::Ref* object);
    int getDirection() const { return m_direction; }

    // Table data source and delegate.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;
    void scrollMaxInset(eng::ScrollView* view) override;
    void scrollMinInset(eng::ScrollView* view) override;

    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "cWeekRankTable"; }
    // The picture downloads the rows asked for since the last frame (sent at the next one).
    size_t getPendingPictureCount() const { return m_pendingPictures.size(); }

    // Row nodes made ahead, one a call, in the lobby's quiet frames: the all-player table is built
    // when its first page arrives, and its first rows' builds were most of that frame. The next
    // table made takes them before building any. False once enough rows for a view are waiting.
    static bool prepareSpareCell();
    static size_t getSpareCellCount();
    // Frees the waiting rows (the lobby that made them leaves).
    static void dropSpareCells();

private:
    cWeekRankTable() = default;
    cWeekRankCell* createCellNode();
    void sendPictureRequests(float dt);

    struct PendingPicture {
        std::string address;
        std::string file;
    };

    int m_rankType = 0;
    int m_direction = 0;   // 1 next page asked, 2 previous page asked
    cMainmenuLayer* m_menu = nullptr;
    std::vector<sWeekRank> m_rows;
    std::set<std::string> m_handledFiles;
    std::vector<PendingPicture> m_pendingPictures;
    std::vector<eng::CCBAnimationManager*> m_animations;   // retained
};

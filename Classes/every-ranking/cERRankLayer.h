#pragma once
// A page of the all-player ranking with a second tab for my friends. Game type 0 is last
// week's ranking (the lobby's entry queue opens it with the "beforeYearweek" page; paging
// "every/yearweek/paging", friends "lastweek"); a game type 1 to 40 is this week's ranking of
// that game (item selection opens it; "every/game/paging", friends "weeklygame").
//
// The popup keeps its own row lists. The first page must hold me, and the table then scrolls
// to my row ("my rank" asks for that again, "top rank" does not). Dragging past either end asks
// for the page before or after. Pictures missing from the picture store are fetched once per
// file name while the popup lives; a download is tied to its file, so a page that changed
// meanwhile gets the picture for whichever row now shows that file.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <json/json.h>
#include <set>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class MenuItemImage;
class Scale9Sprite;
class Sprite;
}

class cERRankLayer;

struct cERRankRow {
    std::string userId;
    uint32_t score = 0;
    float percentage = 0.0f;
    int rank = 0;
    int character = 0;
    int pet = 0;
    std::string name;
    std::string pictureFile;
    std::string pictureUrl;
    bool ranked = false;
    // Higher score first, equal scores by name.
    bool operator<(const cERRankRow& other) const {
        if (score != other.score) return score > other.score;
        return name < other.name;
    }
};


class cERRankCell : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/rankcell.ccbi";
    static cERRankCell* create();
    bool init() override;
    void tagging();
    void onUpdate(const cERRankRow* row, int index);
    void setTableLayer(cERRankLayer* layer) { m_layer = layer; }
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override { eng::Layer::onExit(); }
    const char* getClassName() const override { return "cERRankCell"; }

private:
    cERRankLayer* m_layer = nullptr;   // the popup owns the table that owns this cell
    eng::Node* m_root = nullptr;
    eng::Sprite* m_picture = nullptr;
    eng::Node* m_score = nullptr;
    eng::Node* m_rank = nullptr;
    eng::Node* m_rank2 = nullptr;
    eng::Sprite* m_character = nullptr;
    eng::Scale9Sprite* m_background = nullptr;
    eng::Sprite* m_pet = nullptr;
    eng::LabelTTF* m_name = nullptr;
    eng::LabelTTF* m_myName = nullptr;
    eng::Node* m_friendGroup = nullptr;
    eng::Node* m_rankedGroup = nullptr;
    eng::Node* m_myRankGroup = nullptr;
    eng::LabelTTF* m_myRank = nullptr;
    eng::LabelTTF* m_myPercent = nullptr;
    eng::Node* m_myNoRank = nullptr;
    eng::Node* m_otherRankGroup = nullptr;
    eng::LabelTTF* m_otherRank = nullptr;
};


class cERRankLayer : public cPopupLayer,
                     public eng::CCBMemberVariableAssigner,
                     public eng::CCBSelectorResolver,
                     public eng::CCBAnimationManagerDelegate,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/rank.ccbi";
    using sData = cERRankRow;

    static cERRankLayer* create();
    // Built unattached with the page; null when the layout does not give it.
    static cERRankLayer* show(eng::Node* owner, const Json::Value& page, int gameType);
    ~cERRankLayer() override;
    bool init() override;

    void setData(const Json::Value& page) { onEveryRank(page); }
    int getGameType() const { return m_gameType; }
    void setGameType(int gameType) { m_gameType = gameType; }
    void onEveryRank(const Json::Value& page);
    void onFriendRank(const Json::Value& reply);
    void setTab(int tab);
    void refreshTitle();
    void requestPrevPage();
    void requestNextPage();
    // Fetches the row's picture unless its file was asked for already or is stored.
    void downloadImage(int index);
    void downloadImageN(eng::HttpClient* client, eng::HttpResponse* response);

    // Buttons.
    void onSelectEvery(eng::Ref* sender);
    void onSelectFriend(eng::Ref* sender);
    void onMyRank(eng::Ref* sender, unsigned int event);
    void onTopRank(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void onPageN(eng::Node* node, void* data);
    void onFriendN(eng::Node* node, void* data);

    int getTab() const { return m_tab; }
    int getCurrentPage() const { return m_currentPage; }
    bool getHasNextPage() const { return m_hasNextPage; }
    bool isFocusMe() const { return m_focusMe; }
    const std::vector<sData>& getRows() const { return m_rows; }
    const std::vector<sData>& getEveryRows() const { return m_everyRows; }
    const std::vector<sData>& getFriendRows() const { return m_friendRows; }
    eng::TableView* getTable() const { return m_table; }
    eng::Node* getNoScore() const { return mNoScore; }
    eng::LabelTTF* getNoScoreText() const { return mNoScoreText; }
    const std::set<std::string>& getRequestedPictures() const { return m_requestedPictures; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void scrollMaxInset(eng::ScrollView* view) override;
    void scrollMinInset(eng::ScrollView* view) override;

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERRankLayer"; }

private:
    // Behind the opening the table is hidden: its rows are built in the frame after the one that
    // reads the popup's scene file, and shown once the opening has played.
    void buildRowsLater(float dt);
    void sendPage(int page, int myRank);
    void scrollTo(int index);
    const char* pagingCommand() const;

    std::set<std::string> m_requestedPictures;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::TableView* m_table = nullptr;
    eng::MenuItemImage* mEveryTab = nullptr;
    eng::MenuItemImage* mFriendTab = nullptr;
    eng::Node* mTabText[2] = {nullptr, nullptr};
    eng::Node* mTabTextUnder[2] = {nullptr, nullptr};
    eng::Sprite* mTitle = nullptr;
    eng::Node* mEveryButtonNode = nullptr;
    eng::Node* mFriendButtonNode = nullptr;
    eng::Node* mNoScore = nullptr;
    eng::LabelTTF* mNoScoreText = nullptr;
    int m_tab = 0;
    int m_gameType = 0;
    std::vector<sData> m_rows;
    std::vector<sData> m_everyRows;
    std::vector<sData> m_friendRows;
    int m_currentPage = 0;
    bool m_hasNextPage = false;
    bool m_focusMe = true;
    bool m_closing = false;
    bool m_rowsLater = false;
    bool m_opened = false;
};

class cERRankLayerLoader : public eng::CustomLayerLoader<cERRankLayer> {
public:
    static cERRankLayerLoader* loader();
};

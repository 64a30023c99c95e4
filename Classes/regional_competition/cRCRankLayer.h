#pragma once
// The ranking of the player's region: the competitors of g_rcdata best first with shared ranks
// for equal scores, the region's name, the reward of my rank band, scrolled to my row. A row's
// score button opens that competitor's best games, fetched with "friendinfo" once per list;
// when that reply changed the competitor's weekly score, the rows are rebuilt as the score
// popup closes. Missing pictures are fetched once per row while the popup lives.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Scale9Sprite;
class Sprite;
}

class cRCRankLayer;
struct cRCRankRow;

class cRCRankCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static cRCRankCell* create();
    ~cRCRankCell() override;
    bool init() override;
    void setTableLayer(cRCRankLayer* layer) { m_layer = layer; }
    void onUpdate(const cRCRankRow* row, int index);
    void onDetail(eng::Ref* sender, unsigned int event);
    void requestScore();
    void requestScoreN(eng::Node* node, void* data);
    void openScore();
    const std::string& getUserId() const { return m_userId; }

    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override { eng::Layer::onExit(); }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cRCRankCell"; }

private:
    eng::Scale9Sprite* mBg = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::LabelTTF* mNick = nullptr;
    eng::LabelBMFont* mRank = nullptr;
    eng::LabelBMFont* mRankUnder = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mScoreUnder = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::Sprite* mIconpet = nullptr;
    cRCRankLayer* m_layer = nullptr;   // the popup owns the table that owns this row
    std::string m_userId;
    std::string m_requestedUserId;     // the row shown when "friendinfo" went out
};

struct cRCRankRow {
    std::string userId;
    uint32_t score = 0;
    int rank = 0;
    std::string name;
    // Higher score first; equal scores by name in byte order.
    bool operator<(const cRCRankRow& other) const;
};

class cRCRankLayer : public cPopupLayer,
                     public eng::CCBMemberVariableAssigner,
                     public eng::CCBSelectorResolver,
                     public eng::CCBAnimationManagerDelegate,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_rank.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/town_rank_cell.ccbi";
    using sData = cRCRankRow;

    static cRCRankLayer* create();
    // Built unattached with its rows; null when the layout does not give it.
    static cRCRankLayer* show(eng::Node* owner);
    ~cRCRankLayer() override;
    bool init() override;

    void getUserList();
    // Shared ranks in standard competition order (900, 700, 700, 500: 1, 2, 2, 4).
    static void rankRows(std::vector<sData>& rows);
    void checkReward(int rank);
    void downloadImage(int row);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // The content offset that puts the row in view (the list's ends clamp it).
    static int focusOffset(int row, int rows, int rowHeight, int viewHeight);
    void setFocusCell(int row);
    void setFocusMyCell();
    static float getCellPosX();
    static float getCellWidth();
    static float getCellHeight();
    static float getTableWidth();
    static float getTableHeight();
    cRCRankCell* createCellNode();
    void updateCellNode(int row, cRCRankCell* cell);

    const std::vector<sData>& getRows() const { return m_rows; }
    eng::TableView* getTable() const { return m_table; }
    const std::set<int>& getRequestedRows() const { return m_requestedRows; }
    eng::LabelTTF* getTitle() const { return mTitle; }
    eng::LabelTTF* getRewardText() const { return mRewardText; }

    void onInfo(eng::Ref* sender, unsigned int event);
    void onRewardInfo(eng::Ref* sender, unsigned int event);
    void onRegion(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);

    void onActive() override;
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    const char* getClassName() const override { return "cRCRankLayer"; }

private:
    std::set<int> m_requestedRows;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::TableView* m_table = nullptr;
    eng::LabelTTF* mTitle = nullptr;
    eng::Sprite* mRewardIcon = nullptr;
    eng::LabelTTF* mRewardText = nullptr;
    std::vector<sData> m_rows;
    bool m_closing = false;
};

class cRCRankLayerLoader : public eng::CustomLayerLoader<cRCRankLayer> {
public:
    static cRCRankLayerLoader* loader();
};

class cRCRankCellLoader : public eng::CustomLayerLoader<cRCRankCell> {
public:
    static cRCRankCellLoader* loader();
};

#pragma once
// What the tournament's two player tables share (the award list of the tournament that ended
// and the hall of fame): a table of friends and me under the scene file's frame, hidden until
// the opening timeline has run, rows filled from a cell scene file by tags, the players'
// pictures from the picture store (fetched once per row while the popup lives), and OK, which
// blocks touches until the popup has left the stage.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <set>
#include <string>

namespace eng {
class Sprite;
}

class cChampionTableLayer : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate,
                            public eng::TableViewDataSource,
                            public eng::TableViewDelegate {
public:
    static constexpr float kTableWidth = 420.0f;
    static constexpr float kTableHeight = 500.0f;
    static constexpr int kCellHeight = 68;
    static constexpr int kFrameTag = 20000;
    static constexpr int kCellNodeTag = 2000;
    // Cell tags both tables use.
    static constexpr int kTagName = 2001;
    static constexpr int kTagPicture = 2002;
    static constexpr int kTagRank = 2003;
    static constexpr int kTagRankUnder = 2004;
    static constexpr int kTagBackground = 2005;

    ~cChampionTableLayer() override;

    static int getCellHeight() { return kCellHeight; }
    void onOk(eng::Ref* sender, unsigned int event);
    void downloadImage(int row);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    eng::TableView* getTable() const { return m_table; }
    const std::set<int>& getRequestedRows() const { return m_requestedRows; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

protected:
    struct Picture {
        std::string file;
        std::string url;
    };
    cChampionTableLayer(const char* source, int memberLine) : m_source(source), m_memberLine(memberLine) {}
    // Shared cell fields: picture, name, rank (both labels) and my row's background.
    void fillCommon(eng::Node* node, int row, const std::string& userId, const std::string& name, int rank,
                    const Picture& picture, float& scale);

    virtual int rowCount() const = 0;
    virtual const char* cellLayout() const = 0;
    virtual void updateCellNode(int row, eng::Node* node) = 0;
    virtual Picture pictureOf(int row) const = 0;
    // After the table is made (before its bounce and the frame's order are set).
    virtual void afterTable() {}
    // The popup has left the stage.
    virtual void left() {}

    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::TableView* m_table = nullptr;
    eng::Sprite* mTitle = nullptr;
    std::set<int> m_requestedRows;
    bool m_closing = false;

private:
    eng::Node* createCellNode();

    const char* m_source;
    int m_memberLine;
};

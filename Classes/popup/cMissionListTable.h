#pragma once
// The mission table of the mission list popup: which missions the game data lists (the
// "line_list" of "s_missionList.json", filtered by what the account has running), one row of
// texts and state per mission from the account, and the display order (claimable first,
// received last). The table is its own data source and delegate; its rows are cMissionListCell
// nodes read from "lb_ccb/dailymission_cell.ccbi" and recycled by the view.
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

class cMainmenuLayer;
class cMissionListCell;

class cMissionListTable : public eng::TableView, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr const char* kDataFile = "s_missionList.json";
    static constexpr const char* kCellLayout = "lb_ccb/dailymission_cell.ccbi";
    static constexpr float kCellWidth = 420.0f;
    static constexpr float kCellHeight = 82.0f;

    // One mission row. Titles and keys are kept whole: a longer text is never cut.
    struct cell_info {
        int index = 0;
        int kind = 0;
        int state = 0;
        std::string title;
        std::string progress;
        std::string reward;
        std::string key;
    };

    // Sort key of one row: the state rank, then the kind rank; the index is carried along.
    struct sOrder {
        int stateRank = 0;
        int kindRank = 0;
        int index = 0;
        bool operator<(const sOrder& other) const {
            if (stateRank != other.stateRank) return stateRank < other.stateRank;
            return kindRank < other.kindRank;
        }
    };

    // With cellsLater the view builds no cell until showCells (the first view's cells can be
    // built ahead with prebuildCells meanwhile).
    static cMissionListTable* create(bool cellsLater = false);
    // Ends the hold of create(true): the next reloadData fills the view from its top.
    void showCells();
    ~cMissionListTable() override;

    static int getTableHeight() { return 528; }
    static int getTableY() { return 93; }
    static int getMissionInviteMax() { return 50; }
    static int stateRank(int state);
    static int kindRank(int kind);

    void initMission();
    // Reads the key list from the game data; an unreadable file leaves it empty.
    void getMissionListData();
    // The same from a JSON text (the file's bytes).
    void readMissionList(const char* data, size_t size);
    void initMissionData();
    void ReorderTableCell();
    // Rebuilds, re-sorts and reloads the view (after a claim and on "updateMission").
    void refreshAll();

    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    const std::vector<std::string>& getKeys() const { return m_keys; }
    const std::vector<cell_info>& getCells() const { return m_cells; }
    const std::vector<sOrder>& getOrder() const { return m_order; }
    // The record of the row shown at display position row, or nullptr.
    const cell_info* getCellAtRow(unsigned int row) const;
    const std::vector<cMissionListCell*>& getRowNodes() const { return m_rowNodes; }

    cMissionListCell* createCellNode();
    void updateCellNode(int index, cMissionListCell* node);
    // Builds up to `most` row cells ahead of the first fill, while the popup's opening plays;
    // the first fill takes them before building any. The number of the first view's rows still
    // without a cell.
    size_t prebuildCells(size_t most);
    size_t getSpareCellCount() const { return m_spare.size(); }
    // The rows the view shows at once (a partly shown row counted).
    size_t getFirstViewRowCount() const;

    // Data source and delegate.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    void onExit() override;
    const char* getClassName() const override { return "cMissionListTable"; }

private:
    cMissionListTable() = default;
    void fillRow(cell_info& row) const;
    cell_info makeRow(int index) const;

    std::vector<sOrder> m_order;
    std::vector<std::string> m_keys;
    int m_keyCount = 0;
    std::vector<cell_info> m_cells;
    std::vector<cMissionListCell*> m_rowNodes;   // not owned: the view's cells hold them
    std::vector<eng::TableViewCell*> m_spare;    // retained: built ahead, not yet in the view
    bool m_filled = false;                       // the view has asked for a cell
    bool m_holdCells = false;                    // create(true) until showCells
    cMainmenuLayer* m_menu = nullptr;
};

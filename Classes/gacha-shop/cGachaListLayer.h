#pragma once
// The capsule gacha shop's machine list: every machine the last "gachaInfo" reply registered,
// open machines first, then by the server's sequence, one cGachaListCell per row in a table
// that shows once the popup's opening timeline has played. The rows are taken when the popup
// is built; a ruby or coin change ("changecash") marks the popup, and it rebuilds them when a
// popup above it closes.
//
// The service is off (cGachaData::IsService), so in the game no reply registers a machine and
// its callers end in the closed-gacha box; the list is reached through the table seam only.
#include "Classes/gacha-shop/cGachaPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class cGachaListLayer : public cGachaPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_select_machine.ccbi";
    static constexpr float kTableWidth = 410.0f, kTableHeight = 430.0f;
    static constexpr float kTableX = 36.0f, kTableY = 190.0f;
    static constexpr float kCellWidth = 410.0f, kCellHeight = 200.0f;
    static constexpr int kCellTag = 0;

    // One row: the machine and what it was when the list was built.
    struct sData {
        std::string name;
        bool isOpen = false;
        uint32_t sequence = 0;
        // Open rows first, then the smaller sequence.
        bool operator<(const sData& other) const {
            if (isOpen != other.isOpen) return isOpen;
            return sequence < other.sequence;
        }
    };

    static cGachaListLayer* create();
    // Built unattached from the layout with parent as the file's owner, rows filled; the caller
    // adds it to the current main layer. Null when the layout does not give the popup.
    static cGachaListLayer* show(eng::Node* parent);
    ~cGachaListLayer() override;
    bool init() override;

    // Rebuilds the rows from g_gacha's registered machines.
    void getGachaList();
    const std::vector<sData>& getList() const { return m_list; }
    eng::TableView* getTable() const { return m_tableView; }

    void onClose(eng::Ref* sender, unsigned int event);
    void refreshLayer(eng::Ref* object);
    void onActive() override;

    // The same hook list as cGiftTableLayer's, kept apart: another popup with other bases and rows.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGachaListLayer"; }

private:
    eng::TableView* m_tableView = nullptr;   // retained
    std::vector<sData> m_list;
};

class cGachaListLayerLoader : public eng::CustomLayerLoader<cGachaListLayer> {
public:
    static cGachaListLayerLoader* loader();
};

#pragma once
// The all-player ranking's rewards under three tabs (rank: the percentage rewards, then the
// rank bands; play count; event), each row a cERRewardInfoCell with the reward's title, its
// text in one of three colours and a trophy for medal rewards. The lists are copies taken when
// the popup is built; it sends nothing.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class MenuItemImage;
class Sprite;
}

struct cERRewardInfoRow {
    std::string title;
    std::string text;
    int colour = 0;
    int medal = 4;
};

class cERRewardInfoCell : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/total_reward_info_cell.ccbi";
    static cERRewardInfoCell* create();
    bool init() override;
    void tagging();
    // Fills the row's parts; the marker shows on the rank tab's first row for locale 1 and the
    // play-count tab's first row for locale 3 (tab -1 for every other row).
    void onUpdate(const cERRewardInfoRow* row, bool firstRow, int tab);
    const char* getClassName() const override { return "cERRewardInfoCell"; }

private:
    eng::Node* m_title = nullptr;
    eng::LabelTTF* m_texts[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* m_trophy = nullptr;
    eng::Node* m_marker = nullptr;
};

class cERRewardInfoLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/total_reward_info.ccbi";
    using sData = cERRewardInfoRow;

    static cERRewardInfoLayer* create();
    // Built unattached with its lists; null when the layout does not give it.
    static cERRewardInfoLayer* show(eng::Node* owner);
    ~cERRewardInfoLayer() override;
    bool init() override;

    void setTab(int tab);
    void getDataList();
    float getTableY() const { return 157.0f; }
    float getTableH() const { return 438.0f; }
    cERRewardInfoCell* createCellNode();
    void updateCellNode(unsigned int index, eng::Node* cell);

    int getTab() const { return m_tab; }
    const std::vector<sData>& getShown() const { return m_shown; }
    eng::TableView* getTable() const { return m_table; }

    void onSelectRank(eng::Ref* sender);
    void onSelectPlaycount(eng::Ref* sender);
    void onSelectEvent(eng::Ref* sender);
    void onClose(eng::Ref* sender, unsigned int event);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERRewardInfoLayer"; }

private:
    void fillLists();

    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::TableView* m_table = nullptr;
    std::vector<sData> m_shown;
    std::vector<sData> m_lists[3];
    int m_tab = 0;
    eng::MenuItemImage* mTabs[3] = {nullptr, nullptr, nullptr};
    eng::Node* mTabText[3] = {nullptr, nullptr, nullptr};
    eng::Node* mTabTextUnder[3] = {nullptr, nullptr, nullptr};
    bool m_closing = false;
};

class cERRewardInfoLayerLoader : public eng::CustomLayerLoader<cERRewardInfoLayer> {
public:
    static cERRewardInfoLayerLoader* loader();
};

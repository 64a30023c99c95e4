#pragma once
// The character choice popup ("lb_ccb/characterchoice.ccbi"): every character the player owns
// or may buy, one card (cCharacterChoiceCell) per row of a vertical table. The list is built and
// sorted once, when the popup is made, and never re-sorted while it is open: a character bought
// or worn from a card keeps its row, only the cards' contents change.
//
// The popup hosts the table (hidden until the opening timeline has ended and again from the
// close button), runs the costume change animation over the cards (touches off until its
// sequence ends) and opens the level-up purchase for the worn character. Its cards put their
// boxes, toasts, waiting overlays and the shop on the root node given to show().
//
// Reuse: show(parent, careMode) is the one way in; the caller adds the returned popup to
// parent. sortItems() is the list order, usable on any list of entries.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/layer/cTableViewEx.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>
#include <vector>

class cCharacterChoiceCell;

class cCharacterChoiceLayer : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate,
                              public cTableViewExDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/characterchoice.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/characterchoicecell.ccbi";
    static constexpr int kTagAboveTable = 20000;
    static constexpr int kCostumeZOrder = 1000;

    // One entry of the character list; copied by value, every field zero when built.
    struct sItem {
        uint32_t order = 0;   // the catalogue's "order" (its position in the list without one)
        uint32_t code = 0;    // character code
        bool isNew = false;
        bool isOwned = false;
        bool isRecommend = false;
    };

    // Built unattached with parent as the file's owner and as the root node of the cards' popups;
    // nullptr when the layout does not give the popup.
    static cCharacterChoiceLayer* show(eng::Node* parent, bool careMode);
    static cCharacterChoiceLayer* create();

    // Recommended first, then owned, then new, then the smaller order (as signed numbers).
    static void sortItems(std::vector<sItem>& items);
    // The costume sequence of the current character ("change%02d" with the costume worn), or
    // empty when it has no costumes.
    static std::string costumeSequenceName();

    cCharacterChoiceLayer();
    ~cCharacterChoiceLayer() override;
    bool init() override;

    void setCareMode(bool on) { mCareMode = on; }
    bool getCareMode() const { return mCareMode; }
    void setRootNode(eng::Node* node) { mRootNode = node; }
    eng::Node* getRootNode() const { return mRootNode; }
    void setAnimationManager(eng::CCBAnimationManager* manager);

    // Fixed geometry of the table and its rows.
    static float getCellWidth() { return 412; }
    static float getCellHeight() { return 125; }
    static float getTableX() { return 34; }
    static float getTableY() { return 142; }
    static float getTableWidth() { return 412; }
    static float getTableHeight() { return 493; }

    // --- what the cards call ---
    void reloadData();
    void buyLevelUpPress(uint32_t code);
    void ChangeCostumeAni();

    // --- rows ---
    cCharacterChoiceCell* createCellNode(uint32_t code);
    void addCell(cCharacterChoiceCell* card);
    void ReleaseCharacter();

    void onOk(eng::Ref* sender, unsigned int event);

    const std::vector<sItem>& getItems() const { return mItems; }
    cTableViewEx* getTableView() const { return mTableView; }
    const sCCBINode& getCostumeNode() const { return mCostumeNode; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void onScrollPercent(float) override {}
    const char* getClassName() const override { return "cCharacterChoiceLayer"; }

    // True until the table's rows are built (the frame after the opening's).
    bool areRowsPending() const { return mRowsPending; }

private:
    void dropCostumeNode();
    // Builds the table's rows once, a frame after the opening (see onEnter).
    void buildRows(float dt);
    void fillRows();

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    cTableViewEx* mTableView = nullptr;                      // retained
    std::vector<sItem> mItems;
    std::vector<cCharacterChoiceCell*> mCells;               // not owned: the table's cells hold them
    bool mCareMode = false;
    eng::Node* mRootNode = nullptr;                          // not owned
    sCCBINode mCostumeNode;                                  // the manager retained
    bool mRowsPending = false;
    bool mRowsWaitDone = false;
};

class cCharacterChoiceLayerLoader : public eng::CustomLayerLoader<cCharacterChoiceLayer> {
public:
    static cCharacterChoiceLayerLoader* loader();
};

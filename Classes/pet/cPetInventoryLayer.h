#pragma once
// My pets ("lb_ccb/pet_mypet.ccbi"): every owned pet, one row each (cPetInventoryCell), new pets
// first, then the pet in use, then by level, grade and name. A row opens the pet info popup
// (after "pet/info" when the catalogue asks for it); the buttons lead to the draws and the pet
// book. The new-pet list is cleared on entry before the rows are read, so only pets that arrive
// while the popup is open carry the mark; "changepet" rebuilds the rows. Touches are off until
// the entry timeline has ended.
//
// Reuse: show(parent) or show(parent, target, callback) gives it unattached; the opener adds it
// (the lobby's current main layer, the item screen's main menu, the profile) and the callback
// runs once after it has closed.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "Classes/layer/cTableViewEx.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class cPetInventoryCell;

class cPetInventoryLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_mypet.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/pet_mypetcell.ccbi";
    static constexpr int kTagAboveList = 20000;

    struct sItem {
        uint32_t serial = 0;
        int petIndex = 0;
        int level = 0;
        int grade = 0;
        bool isNew = false;
        bool inUse = false;
        std::string name;
        // New first, then in use, higher level, higher grade, name in byte order.
        bool operator<(const sItem& o) const;
    };

    static cPetInventoryLayer* show(eng::Node* parent);
    static cPetInventoryLayer* show(eng::Node* parent, eng::Ref* target, eng::SEL_CallFunc callback);
    static cPetInventoryLayer* create();
    cPetInventoryLayer();
    ~cPetInventoryLayer() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setRootNode(eng::Node* node) { mRootNode = node; }
    eng::Node* getRootNode() const { return mRootNode; }
    void setCallback(eng::Ref* target, eng::SEL_CallFunc callback) { mCallback = sPopupCallback(target, callback); }

    void refreshPetList();
    void reloadData();
    static float getCellHeight() { return 138.0f; }
    cPetInventoryCell* createCellNode();
    void openPetInfo(uint32_t serial);
    void requestPetInfo(uint32_t serial);
    void requestPetInfoN(eng::Node* node, void* data);
    void onRefresh(eng::Ref* sender);

    const std::vector<sItem>& getList() const { return mList; }
    eng::TableView* getTableView() const { return mTableView; }
    // The table's place: smaller while the pick-up event shows its banner.
    static eng::Rect tableRect(bool rareEvent);

    void onClose(eng::Ref* sender, unsigned int event);
    void onCompose(eng::Ref* sender, unsigned int event);
    void onCoin(eng::Ref* sender, unsigned int event);
    void onMilk(eng::Ref* sender, unsigned int event);
    void onPetBook(eng::Ref* sender, unsigned int event);
    void onPetDesc(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(416, getCellHeight()); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override { return static_cast<unsigned>(mList.size()); }
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    const char* getClassName() const override { return "cPetInventoryLayer"; }

private:
    void openGacha(int kind);

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    cTableViewEx* mTableView = nullptr;                      // retained
    std::vector<sItem> mList;
    eng::Node* mRareNode = nullptr;
    eng::Node* mNormalNode = nullptr;
    eng::Node* mRootNode = nullptr;   // not owned
    sPopupCallback mCallback;
    bool mClosing = false;
};

class cPetInventoryLayerLoader : public eng::CustomLayerLoader<cPetInventoryLayer> {
public:
    static cPetInventoryLayerLoader* loader();
};

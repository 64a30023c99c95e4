#pragma once
// The draw from two pets ("lb_ccb/pet_gotcha.ccbi"): the owned pets but the one in use, three to a
// row (cPetGachaFromPetCell), ordered by level, grade, then name; two slots that the player fills
// by tapping pets; the best grade the pair can give; and the draw, "pet/buy" with method "pet" and
// the two serials, for the catalogue's "sacrifice-price" in coins. The server picks the new pet and
// takes the two. The table is made once the list has pets (on entry, or on a later "changepet").
//
// Reuse: show(owner) gives it unattached; add it to the lobby's current main layer.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class cPetGachaFromPetCell;

namespace eng {
class ControlButton;
class Sprite;
} // namespace eng

class cPetGachaFromPetLayer : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_gotcha.ccbi";
    static constexpr int kPerRow = 3;

    struct sData {
        uint32_t serial = 0;
        int petIndex = 0;
        bool selected = false;
        int level = 0;
        int grade = 1;
        std::string name;
        // Higher level first, then higher grade, then the name in byte order.
        bool operator<(const sData& o) const;
    };

    static cPetGachaFromPetLayer* show(eng::Node* owner);
    static cPetGachaFromPetLayer* create();
    cPetGachaFromPetLayer();
    ~cPetGachaFromPetLayer() override;
    bool init() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void getGachapetList();
    void selectPet(uint32_t serial);
    void clearSelect();
    bool isSelectedSerial(uint32_t serial) const;
    void refreshSelect();
    void refreshLayer(eng::Ref* sender = nullptr);

    const std::vector<sData>& getList() const { return mList; }
    uint32_t getSlotSerial(int slot) const { return (slot == 0 || slot == 1) ? mSlots[slot].serial : 0; }
    eng::TableView* getTableView() const { return mTableView; }
    eng::LabelTTF* getSummary() const { return mText; }
    // Table geometry.
    static eng::Size tableSize() { return eng::Size(420, 289); }
    static eng::Point tablePosition() { return eng::Point(30, 63); }
    static eng::Size rowSize() { return eng::Size(410, 138); }

    cPetGachaFromPetCell* createCellNode();
    void updateCellNode(unsigned int index, cPetGachaFromPetCell* cell);

    void onClose(eng::Ref* sender, unsigned int event);
    void onUnselect1(eng::Ref* sender, unsigned int event);
    void onUnselect2(eng::Ref* sender, unsigned int event);
    void onGacha(eng::Ref* sender, unsigned int event);
    void onGachaN(eng::Node* node, void* data);
    void onShop();

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView*) override { return rowSize(); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    const char* getClassName() const override { return "cPetGachaFromPetLayer"; }

private:
    struct Slot {
        eng::Node* petNode = nullptr;
        eng::LabelTTF* name = nullptr;
        eng::Sprite* grade = nullptr;
        eng::Sprite* gradeBg = nullptr;
        eng::ControlButton* unselect = nullptr;
        eng::LabelTTF* emptyText = nullptr;
        eng::Node* descNode = nullptr;
        eng::LabelTTF* desc = nullptr;
        uint32_t serial = 0;
    };

    void makeTable();
    void refreshSelect_slot();
    void refreshSelect_list();
    void unselect(int slot);
    int slotGrade(int slot) const;

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    eng::TableView* mTableView = nullptr;                    // retained
    std::vector<sData> mList;
    Slot mSlots[2];   // members retained
    eng::LabelTTF* mText = nullptr;
    bool mClosing = false;
    bool mOpened = false;   // the opening sequence has ended
};

class cPetGachaFromPetLayerLoader : public eng::CustomLayerLoader<cPetGachaFromPetLayer> {
public:
    static cPetGachaFromPetLayerLoader* loader();
};

#pragma once
// One owned pet in the draw-from-two list: "lb_ccb/pet_cell.ccbi" through the scene cache, its
// nodes found by tag (button 2000, picture 1000, selected mark 1001, grade star 1003, name 1004,
// level 1006, grade background 1008; 1002 and 1007 stay hidden). A tap hands the serial to the
// table's popup (cPetGachaFromPetLayer::selectPet).
#include "engine/node/Layer.h"
#include "engine/ui/Control.h"

#include <cstdint>

class cPetGachaFromPetLayer;

class cPetGachaFromPetCell : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_cell.ccbi";
    enum Tag {
        kTagPicture = 1000,
        kTagSelected = 1001,
        kTagHidden1 = 1002,
        kTagStar = 1003,
        kTagName = 1004,
        kTagLevel = 1006,
        kTagHidden2 = 1007,
        kTagGradeBg = 1008,
        kTagButton = 2000,
    };

    // A cell with its layout loaded; nullptr when it cannot be made.
    static cPetGachaFromPetCell* create();
    bool init() override;

    void setTableLayer(cPetGachaFromPetLayer* layer) { mTableLayer = layer; }
    // serial, selected: the list entry to show.
    void onUpdate(uint32_t serial, bool selected);
    void onSelect(eng::Ref* sender, unsigned int event);
    uint32_t getSerial() const { return mSerial; }
    eng::Node* tagged(int tag) const;
    const char* getClassName() const override { return "cPetGachaFromPetCell"; }

private:
    eng::Node* mContent = nullptr;                  // child: the layout
    cPetGachaFromPetLayer* mTableLayer = nullptr;   // not owned
    uint32_t mSerial = 0;
};

#pragma once
// One pet of the book ("lb_ccb/pet_cell.ccbi", its nodes found by tag): name, grade, the cover of
// a pet not yet registered, and the animated pet only while the cell is near the window.
#include "Classes/pet/cPetBookPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Layer.h"

class cPetBookPopupListCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_cell.ccbi";
    enum Tag {
        kTagButton = 2000, kTagPet = 1000, kTagHidden1 = 1001, kTagCover = 1002, kTagStar = 1003, kTagName = 1004,
        kTagHidden2 = 1005, kTagHidden3 = 1006, kTagCover2 = 1007, kTagGradeBg = 1008
    };

    static cPetBookPopupListCell* create();
    bool init() override;

    void setData(const cPetBookPopupLayer::sData* entry);
    void onVisible();
    void onInvisible();
    void onDetail(eng::Ref* sender, unsigned int event);
    int getPetIndex() const { return mPetIndex; }
    eng::Node* tagged(int tag) const;

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    const char* getClassName() const override { return "cPetBookPopupListCell"; }

private:
    int mPetIndex = 0;
    eng::Node* mContent = nullptr;   // a child
};

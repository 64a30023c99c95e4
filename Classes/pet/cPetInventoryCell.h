/*
 * Declares the row as a passive view: cPetInventoryLayer creates it, hands it its surroundings and
 * fills it through onUpdate(). The row only remembers which pet it shows.
 */
#pragma once
// One row of my pets ("lb_ccb/pet_mypetcell.ccbi"): the pet's figure, name, level, grade,
// effect text, the new mark and the in-use mark.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <cstdint>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
} // namespace eng

class cPetInventoryLayer;

class cPetInventoryCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static cPetInventoryCell* create();
    ~cPetInventoryCell() override;

    void onUpdate(uint32_t serial, int petIndex, bool isNew);
    uint32_t getSerial() const { return mSerial; }
    int getPetIndex() const { return mPetIndex; }
    // This and the root layer are set when a row is built, not when it is reused. Neither is
    // retained, so both must outlive any use the row makes of them.
    void setTableLayer(cPetInventoryLayer* layer) { mTableLayer = layer; }
    void setRootLayer(eng::Node* node) { mRootLayer = node; }
    eng::Sprite* getNewMark() const { return mPetNew; }
    // The in-use mark is mSelected, not mPetUse.
    eng::Sprite* getInUseMark() const { return mSelected; }
    eng::LabelTTF* getNameLabel() const { return mName; }

    void onExit() override { eng::Layer::onExit(); }
    // The row resolves no menu or control handlers of its own. Taps are taken by the table, whose
    // owner reads getSerial() from the touched row.
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cPetInventoryCell"; }

private:
    // Stays 0 until the first onUpdate(); the list opens no info popup for serial 0.
    uint32_t mSerial = 0;
    int mPetIndex = 0;
    cPetInventoryLayer* mTableLayer = nullptr;   // not owned
    eng::Node* mRootLayer = nullptr;             // not owned
    eng::Sprite* mSelected = nullptr;
    eng::Sprite* mPetUse = nullptr;
    eng::Sprite* mPetGrade = nullptr;
    eng::Sprite* mPetGradeBg = nullptr;
    eng::Sprite* mPetNew = nullptr;
    eng::LabelTTF* mName = nullptr;
    eng::LabelTTF* mNameShadow = nullptr;
    eng::LabelTTF* mDesc = nullptr;
    eng::LabelTTF* mPetMaxLevel = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::LabelBMFont* mLevel = nullptr;
};

class cPetInventoryCellLoader : public eng::CustomLayerLoader<cPetInventoryCell> {
public:
    static cPetInventoryCellLoader* loader();
};

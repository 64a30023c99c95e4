/*
 * Fills one reusable row of the pet list. The table's owner creates the row once and calls
 * onUpdate() each time the row is given another pet, so everything pet-specific has to be set
 * again there.
 */
#include "Classes/pet/cPetInventoryCell.h"

#include "Classes/data/cAccount.h"
#include "Classes/pet/cPetData.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

cPetInventoryCell* cPetInventoryCell::create() {
    auto* p = new cPetInventoryCell();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetInventoryCellLoader* cPetInventoryCellLoader::loader() {
    auto* l = new cPetInventoryCellLoader();
    l->autorelease();
    return l;
}

// Gives back the references held for the bound layout nodes; a node the layout lacked is null and
// is skipped.
cPetInventoryCell::~cPetInventoryCell() {
    eng::Ref* held[] = {mSelected, mPetUse, mPetGrade, mPetGradeBg, mPetNew, mName,
                        mNameShadow, mDesc, mPetMaxLevel, mPetNode, mLevel};
    for (eng::Ref* r : held)
        if (r) r->release();
}

// Stores the serial first, because the list reads it back when the row is touched.
void cPetInventoryCell::onUpdate(uint32_t serial, int petIndex, bool isNew) {
    mSerial = serial;
    mPetIndex = petIndex;
    // Set on every call, both on and off; a reused row would otherwise keep the mark of the pet it
    // showed before.
    if (mPetNew) mPetNew->setVisible(isNew);
    g_petdata.setUIData(serial, mName, mLevel, mPetGrade, mPetNode, mDesc, mPetGradeBg, true, mNameShadow);
    // The serial is compared with the account at this moment, so a change of the pet in use shows
    // only after the table reloads.
    if (mSelected) mSelected->setVisible(serial == g_Account.getCurrentPetSerial());
}

bool cPetInventoryCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSelected", eng::Sprite*, mSelected);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetUse", eng::Sprite*, mPetUse);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGrade", eng::Sprite*, mPetGrade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg", eng::Sprite*, mPetGradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNew", eng::Sprite*, mPetNew);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mName", eng::LabelTTF*, mName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNameShadow", eng::LabelTTF*, mNameShadow);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDesc", eng::LabelTTF*, mDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetMaxLevel", eng::LabelTTF*, mPetMaxLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevel", eng::LabelBMFont*, mLevel);
    return false;
}

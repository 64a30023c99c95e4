/*
 * Shows one pet of the list and turns a tap on it into a choice. init loads the layout and hooks
 * up its button; onUpdate can then refill the same nodes for another pet as often as the table
 * asks. The serial that onUpdate stores is the one onSelect passes on, so the cell needs both
 * onUpdate and setTableLayer before a tap can select its pet.
 */
#include "Classes/pet/cPetGachaFromPetCell.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetGachaFromPetLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

cPetGachaFromPetCell* cPetGachaFromPetCell::create() {
    auto* p = new cPetGachaFromPetCell();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cPetGachaFromPetCell::init() {
    if (!eng::Layer::init()) return false;
    eng::CCBAnimationManager* manager = nullptr;
    mContent = g_CCBIDataManager.loadbyCache(kLayout, this, &manager);
    eng::safeRelease(manager);   // the layout's root keeps its own
    if (!mContent) return true;   // an empty cell still fills its place in the row
    addChild(mContent);
    if (auto* button = dynamic_cast<eng::ControlButton*>(tagged(kTagButton))) {
        // Clearing first leaves onSelect as the button's one target, so a tap toggles the pet
        // once.
        button->removeAllTargets();
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cPetGachaFromPetCell::onSelect),
                                                    eng::kControlEventTouchUpInside);
    }
    return true;
}

// Without a layout each lookup gives null, so the visibility changes in onUpdate are skipped for
// an empty cell.
eng::Node* cPetGachaFromPetCell::tagged(int tag) const { return mContent ? mContent->findDescendantByTag(tag) : nullptr; }

void cPetGachaFromPetCell::onUpdate(uint32_t serial, bool selected) {
    mSerial = serial;
    for (int tag : {kTagHidden1, kTagHidden2})
        if (eng::Node* n = tagged(tag)) n->setVisible(false);
    if (eng::Node* mark = tagged(kTagSelected)) mark->setVisible(selected);
    g_petdata.setUIData(serial, dynamic_cast<eng::LabelTTF*>(tagged(kTagName)), dynamic_cast<eng::LabelBMFont*>(tagged(kTagLevel)),
                        dynamic_cast<eng::Sprite*>(tagged(kTagStar)), tagged(kTagPicture), nullptr,
                        dynamic_cast<eng::Sprite*>(tagged(kTagGradeBg)), true, nullptr);
}

void cPetGachaFromPetCell::onSelect(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mTableLayer) mTableLayer->selectPet(mSerial);
}

/*
 * Shows one pet of the book and creates its animated figure as late as possible. setData fills in
 * the name, stars, grade background and cover but passes no pet node, and leaves the cell hidden;
 * onVisible then adds the figure and onInvisible removes it, as the page's culling decides. The
 * cell's own visible flag records whether the figure is there, so setData has to run before the
 * first onVisible.
 */
#include "Classes/pet/cPetBookPopupListCell.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInfoLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

cPetBookPopupListCell* cPetBookPopupListCell::create() {
    auto* p = new cPetBookPopupListCell();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cPetBookPopupListCell::init() {
    if (!eng::Layer::init()) return false;
    eng::CCBAnimationManager* manager = nullptr;
    mContent = g_CCBIDataManager.loadbyCache(kLayout, this, &manager);
    eng::safeRelease(manager);
    if (!mContent) return true;
    addChild(mContent);
    if (auto* button = dynamic_cast<eng::ControlButton*>(tagged(kTagButton))) {
        // Targets the button already has are cleared first, so that a tap leads to onDetail alone.
        button->removeAllTargets();
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cPetBookPopupListCell::onDetail),
                                                    eng::kControlEventTouchUpInside);
    }
    return true;
}

eng::Node* cPetBookPopupListCell::tagged(int tag) const { return mContent ? mContent->findDescendantByTag(tag) : nullptr; }

void cPetBookPopupListCell::setData(const cPetBookPopupLayer::sData* entry) {
    if (!entry) return;
    mPetIndex = entry->petIndex;
    for (int tag : {kTagHidden3, kTagHidden1, kTagHidden2})
        if (eng::Node* n = tagged(tag)) n->setVisible(false);
    // Both covers follow the same flag and are set either way, so a cell given new data loses a
    // cover it no longer needs.
    for (int tag : {kTagCover, kTagCover2})
        if (eng::Node* n = tagged(tag)) n->setVisible(!entry->registered);
    g_petdata.setUIData(mPetIndex, dynamic_cast<eng::LabelTTF*>(tagged(kTagName)), dynamic_cast<eng::Sprite*>(tagged(kTagStar)),
                        nullptr, nullptr, dynamic_cast<eng::Sprite*>(tagged(kTagGradeBg)), false, nullptr);
    setVisible(false);
}

void cPetBookPopupListCell::onVisible() {
    // Culling may call this repeatedly while the cell stays near the window; without the check
    // each call would ask for the figure again.
    if (isVisible()) return;
    setVisible(true);
    g_petdata.setUIData(mPetIndex, nullptr, nullptr, tagged(kTagPet), nullptr, nullptr, false, nullptr);
}

void cPetBookPopupListCell::onInvisible() {
    if (!isVisible()) return;
    setVisible(false);
    cPetData::removePetFromPetNode(tagged(kTagPet));
}

void cPetBookPopupListCell::onDetail(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* main = getCurrentMainLayer();
    // With no main layer to carry it, the info popup is not created at all.
    if (!main) return;
    if (cPetInfoLayer* popup = cPetInfoLayer::show(this, cPetInfoLayer::kModeBook, mPetIndex, 0)) main->addChild(popup);
}

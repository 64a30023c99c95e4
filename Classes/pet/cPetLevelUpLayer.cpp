/*
 * Fills and runs the result popup for a pet that has gained a level. show() only builds it and
 * stores the serial; the labels are filled in onEnter(), so the account must already hold the new
 * exp by then. The base class reports the end of the opening sequence through onOpened(), which
 * gives touches back and adds the burst.
 */
#include "Classes/pet/cPetLevelUpLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/pet/cPetData.h"

#include "engine/label/LabelBMFont.h"

#include <algorithm>
#include <string>

cPetLevelUpLayer* cPetLevelUpLayer::create() {
    auto* p = new cPetLevelUpLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetLevelUpLayerLoader* cPetLevelUpLayerLoader::loader() {
    auto* l = new cPetLevelUpLayerLoader();
    l->autorelease();
    return l;
}

cPetLevelUpLayer::~cPetLevelUpLayer() {
    // Only the labels bound in assignOwnMember(); the base destructor runs after this one and
    // releases the members it bound itself.
    eng::Ref* members[] = {mLevelPre, mLevelCur, mMaxCoinPre, mMaxCoinCur};
    for (eng::Ref* m : members)
        if (m) m->release();
}

cPetLevelUpLayer* cPetLevelUpLayer::show(eng::Node* owner, uint32_t serial) {
    return build<cPetLevelUpLayer, cPetLevelUpLayerLoader>(kLayout, "cPetLevelUpLayer", owner, serial);
}

void cPetLevelUpLayer::onEnter() {
    setTouchDispatch(false);
    cPetResultPopup::onEnter();
    g_petdata.setUIData(mSerial, mName, mLevel, mPetGrade, mPetNode, nullptr, mPetGradeBg, true, nullptr);
    fillLevels();
    g_SoundLobby.playLobbyEffectSound(3);
    // A layout without an opening would leave touches off for good.
    if (!mAnimationManager || mAnimationManager->getSequenceId("Default Timeline") < 0) onOpened();
}

void cPetLevelUpLayer::fillLevels() {
    const cAccount::sPet* pet = g_Account.getPet(mSerial);
    if (!pet) return;
    const int level = cPetData::getLevel(static_cast<unsigned>(pet->exp));
    // The level before is derived, not stored: one below the present level, but at least 1. A pet
    // at level 5 shows 4 and 5, one at level 1 shows 1 twice.
    const int before = std::max(level - 1, 1);
    if (mLevelPre) mLevelPre->setString(std::to_string(before));
    if (mLevelCur) mLevelCur->setString(std::to_string(level));
    const cPetData::sChargeCoin* pre = g_petdata.getChargeCoin(pet->itemCode, before);
    const cPetData::sChargeCoin* cur = g_petdata.getChargeCoin(pet->itemCode, level);
    if (pre && mMaxCoinPre) mMaxCoinPre->setString(std::to_string(pre->coin));
    if (cur && mMaxCoinCur) mMaxCoinCur->setString(std::to_string(cur->coin));
}

void cPetLevelUpLayer::onOpened() {
    setTouchDispatch(true);
    if (eng::Node* burst = g_CCBIDataManager.load(kBurst, nullptr)) addChild(burst);
}

void cPetLevelUpLayer::onExit() {
    cPetResultPopup::onExit();
    // Needed for a popup removed before its opening has ended: onOpened() has not run then, and
    // the touches switched off in onEnter() would stay off.
    setTouchDispatch(true);
}

// The base asks here after its own names and only for this popup as target; false means that
// neither class knows the name.
bool cPetLevelUpLayer::assignOwnMember(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelPre", eng::LabelBMFont*, mLevelPre);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelCur", eng::LabelBMFont*, mLevelCur);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxCoinPre", eng::LabelBMFont*, mMaxCoinPre);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxCoinCur", eng::LabelBMFont*, mMaxCoinCur);
    return false;
}

/*
 * Presents the newly drawn pet and lets the player put it to use at once. onEnter fills the nodes
 * from the account and catalogue, plays the sound and stores the grade; onOpened later uses that
 * grade to pick the burst. onUse sends the request, and onUseN closes the popup when the server
 * accepts. Closing posts the notification that makes the pet list behind rebuild itself.
 */
#include "Classes/pet/cPetGochaResultLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"

#include <cstdio>

cPetGochaResultLayer* cPetGochaResultLayer::create() {
    auto* p = new cPetGochaResultLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetGochaResultLayerLoader* cPetGochaResultLayerLoader::loader() {
    auto* l = new cPetGochaResultLayerLoader();
    l->autorelease();
    return l;
}

// Releases the four nodes bound in assignOwnMember. The other nodes used here, such as mName and
// mLevel, are not bound by this class and so are not released here.
cPetGochaResultLayer::~cPetGochaResultLayer() {
    eng::Ref* members[] = {mNameShadow, mName2, mDesc, mPetMaxDesc};
    for (eng::Ref* m : members)
        if (m) m->release();
}

cPetGochaResultLayer* cPetGochaResultLayer::show(eng::Node* owner, uint32_t serial) {
    return build<cPetGochaResultLayer, cPetGochaResultLayerLoader>(kLayout, "cPetGochaResultLayer", owner, serial);
}

// Grades outside the usual range still get a valid number: 0 gives 1, and 5 gives 3.
int cPetGochaResultLayer::soundNumberForGrade(int grade) { return grade >= 3 ? 3 : (grade == 2 ? 2 : 1); }

char cPetGochaResultLayer::burstLetterForGrade(int grade) { return grade >= 3 ? 'C' : (grade == 2 ? 'B' : 'A'); }

void cPetGochaResultLayer::onEnter() {
    cPetResultPopup::onEnter();
    const cPetData::sData* record =
        g_petdata.setUIData(mSerial, mName, mLevel, mPetGrade, mPetNode, mDesc, mPetGradeBg, true, mNameShadow);
    // This runs after setUIData because the fallback copies the text of mName, which that call is
    // given to fill. The buffer handed to getGotchString stays in scope until setString has
    // returned.
    if (mName2) {
        if (const cAccount::sPet* pet = g_Account.getPet(mSerial)) {
            char line[petText::kBufferSize] = {};
            mName2->setString(g_petdata.getGotchString(pet->itemCode, line));
        } else if (mName) {
            mName2->setString(mName->getString());
        }
    }
    // Kept for onOpened, where 0 means no burst.
    mGrade = record ? record->grade : 0;
    if (record)
        playSound_Result(record->grade);
    else
        g_SoundLobby.playLobbyEffectSound(3);
}

void cPetGochaResultLayer::playSound_Result(int grade) {
    if (!g_Setting.IsEffect()) return;
    char name[32];
    std::snprintf(name, sizeof name, "E_PET_%d_STAR", soundNumberForGrade(grade));
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePathLocal(name).c_str(), false, 1);
}

void cPetGochaResultLayer::onOpened() {
    if (mGrade <= 0) return;   // nothing known to burst for
    char file[48];
    // Grade 3 gives "result_ccb/squib_pet_C.ccbi", 27 characters plus the terminator, which fits
    // the buffer of 48.
    std::snprintf(file, sizeof file, "result_ccb/squib_pet_%c.ccbi", burstLetterForGrade(mGrade));
    eng::CCBAnimationManager* manager = nullptr;
    if (eng::Node* burst = g_CCBIDataManager.loadbyCache(file, this, &manager)) addChild(burst);
    eng::safeRelease(manager);   // the burst's root keeps its own
}

void cPetGochaResultLayer::onUse(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mSerial == 0) return;
    cRequest request("pet/select");
    request.put("serial", static_cast<int>(mSerial));
    request.send(this, callfuncND_selector(cPetGochaResultLayer::onUseN), true, getCurrentMainLayer());
}

void cPetGochaResultLayer::onUseN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // The account has to learn of the new pet in use before the popup closes: the close posts
    // "changepet", and the list rebuilt then leaves out whichever pet the account names as
    // current. A failed reply returns earlier and keeps the popup open.
    g_Account.onPet_Select(response.getValue());
    closeWithExit();
}

void cPetGochaResultLayer::onClosed() { eng::NotificationCenter::getInstance()->postNotification("changepet"); }

eng::SEL_CCControlHandler cPetGochaResultLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUse", cPetGochaResultLayer::onUse);
    // Names other than "onUse" go to the base class, so its own buttons keep working.
    return cPetResultPopup::onResolveCCBCCControlSelector(pTarget, pSelectorName);
}

bool cPetGochaResultLayer::assignOwnMember(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNameShadow", eng::LabelTTF*, mNameShadow);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mName2", eng::LabelTTF*, mName2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDesc", eng::LabelTTF*, mDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetMaxDesc", eng::LabelTTF*, mPetMaxDesc);
    return false;
}

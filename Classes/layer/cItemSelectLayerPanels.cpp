// The item screen's side panels: the current character (name, description, level, animation)
// and pet, and the buttons around them that lead into the rest of the lobby — character choice
// and level-up, the pet list and details ("pet/info"), the care scene ("catcare/info"), the
// chosen game's all-player ranking ("every/game/paging") and the running buffs.
#include "Classes/every-ranking/cERRankLayer.h"
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/careSystem/cCareInfoReply.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/popup/cBuffBonusLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/ProgressTimer.h"

#include <string>

namespace {

void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string percentText(int p) { return cLocaleFormat::percent(p); }

} // namespace

// --- the character ---

void cItemSelectLayer::onRefreshCharacter() {
    // Level and progress are refreshed first, since the code below can return early when there is
    // no animation to replace.
    SetcharacterInfo();
    // The trial character, while one is set, names the panel even when the account lacks it.
    const uint32_t current = g_Account.getCurrentCharacter(false);
    if (g_itemdata.get(current)) {
        const std::string name = g_itemdata.getName(current);
        if (mCharacterName) mCharacterName->setString(name);
        if (mCharacterNameUnder) mCharacterNameUnder->setString(name);
        if (mCharacterText) mCharacterText->setString(g_itemdata.getText(current));
    }
    // Without an owned record the animation stays as it was.
    if (!g_Account.getCharacter() || !mCharacterNode) return;
    if (mCharacterAni) {
        // Detaches the old node before giving up the extra reference taken by retain at the end of
        // this method. The two must stay paired, or each refresh would leak an animation.
        mCharacterAni->removeFromParentAndCleanup(true);
        eng::safeRelease(mCharacterAni);
    }
    // The load below writes a new manager into this same pointer, so the old one has to be
    // released beforehand.
    eng::safeRelease(mCharacterAniManager);
    // The animation asks for the current character with the opposite flag to the one used for the
    // name and text above, so the two lookups need not give the same code.
    const std::string file = g_itemdata.getCharacterCCBI(g_Account.getCurrentCharacter(true));
    eng::Node* node = g_CCBIDataManager.loadbyCache(file.c_str(), this, &mCharacterAniManager);
    // The previous animation is already gone at this point, so a failed load leaves the
    // character's place empty.
    if (!node) return;
    mCharacterAni = node;
    // The count is stored together with the choice of sequence, so mBuffCount tells which buff
    // animation was last started.
    mBuffCount = g_Account.getBuffBonusCount();
    if (mCharacterAniManager) mCharacterAniManager->runAnimationsForSequenceNamed(buffAnimation(mBuffCount));
    mCharacterNode->addChild(mCharacterAni);
    mCharacterNode->setScale(0.5f);
    // Our own reference, beside the one the parent holds. It keeps mCharacterAni valid until the
    // next refresh releases it.
    mCharacterAni->retain();
}

void cItemSelectLayer::onCharacterChanged(eng::Ref*) { onRefreshCharacter(); }

// Fills the level part of the panel from the account's character record. Without a record it
// changes nothing, so earlier values stay on screen.
void cItemSelectLayer::SetcharacterInfo() {
    const cAccount::sCharacter* c = g_Account.getCharacter();
    if (!c) return;
    // Clears both states first, so that going from a top-level character to a lower one does not
    // leave the maximum mark showing.
    show(mMaxLevel, false);
    show(mCharacterLevelPercent, false);
    show(mCharacterLevelPercentSide, false);
    // Stays at 100 for a character at its top level, which has no percentage text but a full bar.
    // Otherwise a progress of 40 gives both the text and a bar at 40.
    int percent = 100;
    if (c->isMaxLevel()) {
        show(mMaxLevel, true);
    } else {
        percent = c->getPercent();
        if (mCharacterLevelPercent) {
            mCharacterLevelPercent->setString(percentText(percent));
            mCharacterLevelPercent->setVisible(true);
        }
        if (mCharacterLevelPercentSide) mCharacterLevelPercentSide->setString(percentText(percent));
    }
    if (mCharacterLevel) mCharacterLevel->setString(std::to_string(c->level));
    if (mLevelProgress) mLevelProgress->setPercentage(static_cast<float>(percent));
}

void cItemSelectLayer::onLevelupBtnPress(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const cAccount::sCharacter* c = g_Account.getCharacter();
    // The offer opens up to its own limit, the level cap included: there it shows the top level
    // and sells nothing, as it does from the profile.
    if (!c || c->level > cBuyLevelUpPopup::kOpenLevelLimit) return;
    if (!mMainmenuLayer) return;
    // show only hands the popup back; attaching it is left to the caller, and null means there is
    // nothing to attach. The other popups of this file are opened the same way.
    cBuyLevelUpPopup* offer = cBuyLevelUpPopup::show(mMainmenuLayer, c->code);
    if (!offer) return;
    mMainmenuLayer->addChild(offer);
    offer->setRoot(mMainmenuLayer);
}

void cItemSelectLayer::onCharacterChange(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The screen's own menu pointer may be unset, in which case the global menu layer hosts the
    // popup.
    cMainmenuLayer* menu = mMainmenuLayer ? mMainmenuLayer : g_MainmenuLayer;
    if (!menu) return;
    if (cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(menu, false)) menu->addChild(popup);
}

void cItemSelectLayer::onCharacterSelect(eng::Ref*, unsigned int) {}

// --- the pet ---

void cItemSelectLayer::onRefreshPet(eng::Ref*) {
    // With the pet service off the pet panel is not filled at all and keeps what it had.
    if (cPetData::IsService()) mPet.setPet(g_Account.getCurrentPetSerial());
}

void cItemSelectLayer::sPet::setPet(uint32_t serial) {
    // Runs before the checks below, so name, picture and grade are passed on for any serial, even
    // one the account has no pet for. Only the level progress needs the record.
    g_petdata.setUIData(serial, mPetName, mPetLevel, mPetGrade, mPetNode, mDesc, mPetGradeBg, true, mPetNameUnder);
    const cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet || !g_petdata.getData(pet->itemCode)) return;
    // Both labels are hidden first and exactly one is shown again at the end, the maximum mark or
    // the percentage.
    show(mPetMaxLevel, false);
    show(mPetLevelPercent, false);
    // Clamped before the conversion: an experience of -5 would otherwise turn into 4294967291 and
    // count as an enormous value.
    const auto exp = static_cast<unsigned>(pet->exp < 0 ? 0 : pet->exp);
    if (mPetLevelPercent) mPetLevelPercent->setString(percentText(cPetData::getPercent(exp)));
    // The top level is recognised from the experience alone, as the level is computed from it and
    // not read from the record.
    if (cPetData::getLevel(exp) == cPetData::getMaxLevel())
        show(mPetMaxLevel, true);
    else
        show(mPetLevelPercent, true);
}

void cItemSelectLayer::onChangePet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* main = menuParent();
    cPetInventoryLayer* popup = main ? cPetInventoryLayer::show(main) : nullptr;
    if (!popup) return;
    main->addChild(popup);
}

void cItemSelectLayer::onPetInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Depending on the pet data's setting, the details are either fetched from the server first or
    // opened straight from the account. Both ways end in openPetInfo.
    if (g_petdata.IsRequestInfoOnView())
        requestPetInfo();
    else
        openPetInfo();
}

void cItemSelectLayer::requestPetInfo() {
    const uint32_t serial = g_Account.getCurrentPetSerial();
    // Serial 0 means that no pet is current, so there is nothing to ask for. openPetInfo applies
    // the same rule.
    if (serial == 0) return;
    cRequest request("pet/info");
    request.put("serial", static_cast<int>(serial));
    request.send(this, callfuncND_selector(cItemSelectLayer::requestPetInfoN), true, menuParent());
}

void cItemSelectLayer::requestPetInfoN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response)) return;
    // The reply has to be stored before the popup opens, because openPetInfo passes on only the
    // serial and none of the reply.
    g_Account.onPetBasicInfo(response.getValue());
    openPetInfo();
}

void cItemSelectLayer::openPetInfo() {
    // Read again and not carried over from the request, so after a slow reply the popup opens for
    // whichever pet is current by then.
    const uint32_t serial = g_Account.getCurrentPetSerial();
    eng::Node* parent = menuParent();
    if (serial == 0 || !parent) return;
    if (cPetInfoLayer* info = cPetInfoLayer::show(parent, cPetInfoLayer::kModeOwned, 0, serial)) parent->addChild(info);
}

// --- care, ranking, buffs ---

void cItemSelectLayer::onCareInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("catcare/info");
    request.send(this, callfuncND_selector(cItemSelectLayer::onCareInfoN), true, this);
}

void cItemSelectLayer::onCareInfoN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response)) return;
    // The whole reply is handed over, and entering the care scene is left to cCareInfoReply. A
    // failed request stops above, so the player stays on this screen.
    cCareInfoReply::enterCare(response.getValue());
}

void cItemSelectLayer::onShowRank(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    requestEveryRanking();
}

void cItemSelectLayer::requestEveryRanking() {
    cRequest request("every/game/paging");
    // Asks for the first page of the chosen game and sets the my_rank flag along with it.
    request.put("page_num", 1);
    request.put("game", cMainmenuLayer::getGameType());
    request.put("my_rank", 1);
    request.send(this, callfuncND_selector(cItemSelectLayer::requestEveryRankingN), true, getCurrentMainLayer());
}

void cItemSelectLayer::requestEveryRankingN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response, getCurrentMainLayer())) return;
    // Looked up anew, since the main layer may have changed while the request was running. Without
    // one the reply is dropped.
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    if (cERRankLayer* popup = cERRankLayer::show(main, response.getValue(), cMainmenuLayer::getGameType()))
        main->addChild(popup);
}

void cItemSelectLayer::onBuffBonus(eng::Ref*, unsigned int) {
    // With no buff running the tap is ignored, and the method plays no button sound in either
    // case.
    if (g_Account.getBuffBonusCount() == 0) return;
    eng::Node* parent = getCurrentMainLayer();
    if (!parent) return;
    if (cBuffBonusLayer* popup = cBuffBonusLayer::show(parent)) parent->addChild(popup);
}

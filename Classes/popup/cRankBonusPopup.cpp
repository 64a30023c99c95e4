/*
 * Shows a won coin bonus and raises the account's coins once the opening animation has run. show()
 * reads the layout, and during that read the binding callbacks connect the bonus label and the OK
 * button; only then are the amounts filled in and the animation manager kept. After that, control
 * comes from finished sequences: the end of the opening applies the balance, the end of "Exit"
 * closes the popup.
 */
#include "Classes/popup/cRankBonusPopup.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <string>

namespace {
const char* const kSource = "Classes/popup/cRankBonusPopup";
// The root class name the layout declares.
const char* const kRootClass = "cGiftTableLayer";
} // namespace

cRankBonusPopup* cRankBonusPopup::create() {
    auto* p = new cRankBonusPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRankBonusPopupLayerLoader* cRankBonusPopupLayerLoader::loader() {
    auto* l = new cRankBonusPopupLayerLoader();
    l->autorelease();
    return l;
}

bool cRankBonusPopup::init() { return cPopupLayer::init(); }

cRankBonusPopup::~cRankBonusPopup() {
    // Covers a popup destroyed without ever entering a scene, for which onExit does not run.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mbonus);
}

cRankBonusPopup* cRankBonusPopup::show(eng::Node* owner, unsigned bonus, unsigned coin) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for a null result and for a root of another class, so one check
    // covers both.
    auto* popup = dynamic_cast<cRankBonusPopup*>(
        readLayout(kLayout, owner, kRootClass, cRankBonusPopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRankBonusPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setData(bonus, coin);
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cRankBonusPopup::setData(unsigned bonus, unsigned coin) {
    m_bonus = bonus;
    m_coin = coin;
    if (mbonus) mbonus->setString(VUMPString::Format(kTextBonus, bonus));
}

void cRankBonusPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Undoes the block set by onOk, whichever way the popup leaves; without it the block would
    // outlast the popup.
    setTouchDispatch(true);
}

void cRankBonusPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // With no "Exit" to play, no end callback would come, so the popup closes here and touches are
    // never blocked.
    if (!runSequence(m_animationManager, "Exit")) return close(this);
    setTouchDispatch(false);
}

void cRankBonusPopup::completedAnimationSequenceNamed(const char* name) {
    // A null name becomes an empty string and matches neither sequence.
    const std::string sequence = name ? name : "";
    if (sequence == "Exit") {
        close(this);
    } else if (sequence == "Default Timeline") {
        // With m_coin 500 and an account at 300, the account becomes 500 and "changecash" is
        // posted. With the account at 650 nothing is written or posted.
        if (m_coin >= g_Account.getCoin()) {
            g_Account.setCoin(m_coin);
            eng::NotificationCenter::getInstance()->postNotification("changecash");
        }
    }
}

bool cRankBonusPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::string(pMemberVariableName) == "mbonus")
        return bindMember(mbonus, pNode, kSource, "onAssignCCBMemberVariable", __LINE__);
    return false;
}

eng::SEL_MenuHandler cRankBonusPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRankBonusPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRankBonusPopup::onOk);
    return nullptr;
}

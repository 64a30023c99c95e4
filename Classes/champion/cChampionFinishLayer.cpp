/*
 * Builds the finished-tournament popup from its scene file and answers its buttons. show reads the
 * layout, hands over the animation manager and sets the message and the variant, which decides the
 * title, the hide key and the address page; the caption and the hide mark wait for onEnter. show
 * does not consult isTodayView, so that check is left to the caller. The ok button plays the exit
 * timeline, whose end closes the popup.
 */
#include "Classes/champion/cChampionFinishLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/champion/cChampionFinishLayer";
const int kMemberLine = 150;
} // namespace

cChampionFinishLayer* cChampionFinishLayer::create() {
    auto* p = new cChampionFinishLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // A popup whose init failed was never handed to the autorelease pool, so it is deleted
    // directly.
    delete p;
    return nullptr;
}

cChampionFinishLayerBuilderLoader* cChampionFinishLayerBuilderLoader::loader() {
    auto* l = new cChampionFinishLayerBuilderLoader();
    l->autorelease();
    return l;
}

bool cChampionFinishLayer::init() { return cPopupLayer::init(); }

cChampionFinishLayer* cChampionFinishLayer::show(eng::Node* owner, const std::string& message, bool tamblor) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionFinishLayer*>(
        readLayout(kLayout, owner, "cChampionFinishLayer", cChampionFinishLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionFinishLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setMsg(message);
    popup->setTamblor(tamblor);
    return popup;
}

bool cChampionFinishLayer::isTodayView(bool tamblor) { return isTodayView(tamblor, cKakao::getSocialTarget()); }

// Takes the social target as an argument, so the rule depends on nothing but that value and the
// saved setting. The two variants have separate keys: hiding 777 for today leaves the one under
// 778 visible.
bool cChampionFinishLayer::isTodayView(bool tamblor, int socialTarget) {
    if (socialTarget != 0) return false;
    return !g_Setting.isTodayHide(tamblor ? kHideTamblor : kHideChampion);
}

// The manager is dropped here as well as in onExit, because a popup that never reached the stage
// gets no onExit. The nodes listed are those bound in onAssignCCBMemberVariable; a newly bound
// member needs an entry in both places.
cChampionFinishLayer::~cChampionFinishLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::Node* members[] = {mAgree, mAgreeText, mAgreeTextUnder, mMsg, mChampionTitle, mTamblorTitle};
    for (eng::Node* node : members) eng::safeRelease(node);
}

void cChampionFinishLayer::setMsg(const std::string& text) {
    if (mMsg) mMsg->setString(text);
}

// Key and address change together, so the hide switch and the address button act for the same
// variant. The address is copied into m_url here; a later change in the account does not reach an
// open popup.
void cChampionFinishLayer::setTamblor(bool tamblor) {
    m_tamblor = tamblor;
    if (tamblor) {
        m_key = kHideTamblor;
        m_url = g_Account.getTamblorUrl();
        if (mTamblorTitle) mTamblorTitle->setVisible(true);
        if (mChampionTitle) mChampionTitle->setVisible(false);
    } else {
        m_key = kHideChampion;
        m_url = g_Account.getChampionUrl();
    }
}

void cChampionFinishLayer::onEnter() {
    cPopupLayer::onEnter();
    // The mark starts hidden and is turned on by onNonToday.
    if (mAgree) mAgree->setVisible(false);
    // The hide-today caption in the player's language.
    for (eng::LabelTTF* caption : {mAgreeText, mAgreeTextUnder})
        if (caption) caption->setString(VUMPString::Get(165));
}

void cChampionFinishLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cChampionFinishLayer::onNonToday(eng::Ref*) {
    // A toggle: the value saved is the opposite of the current state, so a second press takes the
    // hiding back. The mark is then set from the setting read again, not from the value just
    // passed.
    g_Setting.saveTodayHideTime(m_key, !g_Setting.isTodayHide(m_key));
    if (mAgree) mAgree->setVisible(g_Setting.isTodayHide(m_key));
    g_SoundLobby.playBtn();
}

void cChampionFinishLayer::onInputAdress(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // With an empty address the button still clicks but opens nothing. The popup stays open either
    // way.
    if (!m_url.empty()) g_Kakao.openUrl(m_url);
}

void cChampionFinishLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // A second press during the exit timeline must not start it again or close the popup twice.
    // The sound comes before this test, so repeated presses are still heard.
    if (m_closing) return;
    m_closing = true;
    // When the timeline does not run, no end of it will be reported, so the popup closes here.
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cChampionFinishLayer::completedAnimationSequenceNamed(const char* name) {
    // Only the end of "exit" closes the popup; other timelines may end without effect. The null
    // test must come first, since strcmp needs a valid string.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cChampionFinishLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNonToday", cChampionFinishLayer::onNonToday);
    // Reached when no name above matched, because the macro returns the handler itself on a match.
    return nullptr;
}

eng::SEL_CCControlHandler cChampionFinishLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onInputAdress", cChampionFinishLayer::onInputAdress);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionFinishLayer::onOk);
    return nullptr;
}

bool cChampionFinishLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // The null test also protects the next line, as a std::string cannot be built from a null
    // pointer.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mAgree") return bindMember(mAgree, pNode, kSource, fn, kMemberLine);
    if (name == "mAgreeText") return bindMember(mAgreeText, pNode, kSource, fn, kMemberLine);
    if (name == "mAgreeTextUnder") return bindMember(mAgreeTextUnder, pNode, kSource, fn, kMemberLine);
    if (name == "mMsg") return bindMember(mMsg, pNode, kSource, fn, kMemberLine);
    if (name == "mChampionTitle") return bindMember(mChampionTitle, pNode, kSource, fn, kMemberLine);
    if (name == "mTamblorTitle") return bindMember(mTamblorTitle, pNode, kSource, fn, kMemberLine);
    return false;
}

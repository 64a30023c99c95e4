/*
 * Asks the player for consent, sends the answer and closes once the server has accepted it. Both
 * buttons lead to requestShowInfo, whose reply arrives in requestShowInfoN. From there the popup
 * closes either directly, when a reward is to be announced, or through its exit animation, whose
 * end is reported to completedAnimationSequenceNamed.
 */
#include "Classes/every-ranking/cERAgreeLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace jr = eng::jsonread;

namespace {
const int kTextThanks = 582;
}

cERAgreeLayer* cERAgreeLayer::create() {
    auto* p = new cERAgreeLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERAgreeLayerLoader* cERAgreeLayerLoader::loader() {
    auto* l = new cERAgreeLayerLoader();
    l->autorelease();
    return l;
}

bool cERAgreeLayer::init() { return cPopupLayer::init(); }

cERAgreeLayer* cERAgreeLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERAgreeLayer*>(
        readLayout(kLayout, owner, "cERAgreeLayer", cERAgreeLayerLoader::loader(), &manager));
    // The cast also gives null when the layout's root is of another class.
    if (!popup) {
        eng::log("[W] cERAgreeLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// Repeats the drop made in onExit, for a popup that was built but never entered a scene.
cERAgreeLayer::~cERAgreeLayer() { dropAnimationManager(m_animationManager, this); }

void cERAgreeLayer::onEnter() { cPopupLayer::onEnter(); }

void cERAgreeLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cERAgreeLayer::onAgree(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    requestShowInfo(1);
}

void cERAgreeLayer::onDisagree(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    requestShowInfo(0);
}

void cERAgreeLayer::requestShowInfo(int on) {
    cRequest request("every/showInfo");
    request.put("on", on);
    request.send(this, callfuncND_selector(cERAgreeLayer::requestShowInfoN), true, getCurrentMainLayer());
}

void cERAgreeLayer::requestShowInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Returns before the setting is written, so a failed request leaves the device's choice as it
    // was.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    const Json::Value& detail = response.getValue();
    // The stored value is the one in the reply, not the one sent; true is the fallback passed for
    // a reply without it.
    g_Setting.setPublicProfile(jr::B(detail, "on?", true));
    const uint32_t cash = jr::U(detail, "addCash");
    if (cash != 0) {
        // Closing may give up the last reference to the popup, so it holds one of its own until
        // the message box is up.
        retain();
        close(this);
        if (eng::Node* main = getCurrentMainLayer()) cPopupOk::show(main, VUMPString::Format(kTextThanks, static_cast<int>(cash)));
        release();
        return;
    }
    closeThroughExit(m_animationManager, m_closing);
}

void cERAgreeLayer::completedAnimationSequenceNamed(const char* name) {
    // Other sequences of the layout end here too; only the end of "exit" may close the popup.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cERAgreeLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cERAgreeLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAgree", cERAgreeLayer::onAgree);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDisagree", cERAgreeLayer::onDisagree);
    return nullptr;
}

// The code needs no node of the layout, so no member is bound.
bool cERAgreeLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

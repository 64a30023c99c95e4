/*
 * Carries an in-round offer from the buy press to its removal. buyOrShortfall() either sends the
 * subclass's request or shows what is missing; the reply reaches onPurchaseN(), which applies the
 * payload of a success. That path and the close button both end in finish(), which removes the
 * popup and tells the subclass the outcome. m_closed guards both entries, so the ending runs once.
 */
#include "Classes/GameUI/cRoundOfferLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

namespace {
eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
} // namespace

// Also covers an offer destroyed before it was on the scene, when onExit() has not run.
cRoundOfferLayer::~cRoundOfferLayer() { dropAnimationManager(m_animationManager, this); }

void cRoundOfferLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cRoundOfferLayer::setGameLayer(eng::Layer* first, eng::Layer* second) {
    m_gameLayer1 = first;
    m_gameLayer2 = second;
}

void cRoundOfferLayer::logMissing(const char* file) {
    eng::log("[W] cRoundOfferLayer - %s gives no offer; the round goes on without it", file);
}

std::string cRoundOfferLayer::shortfallText(uint32_t balance) {
    // Unsigned, so the test comes first: a balance of 3 gives 2 missing, one of 7 gives 0 instead
    // of wrapping round.
    const uint32_t missing = balance < kPrice ? kPrice - balance : 0;
    return VUMPString::Format(kShortfallText, kPrice, missing);
}

void cRoundOfferLayer::buyOrShortfall(uint32_t balance) {
    if (balance >= kPrice) {
        onPurchase();
        return;
    }
    cPopupOkCancel::show(this, this, callfunc_selector(cRoundOfferLayer::onMilkShopOk), nullptr, nullptr,
                         shortfallText(balance));
}

void cRoundOfferLayer::onMilkShopOk() {
    cShopLayer* shop = cShopLayer::show(this, cShopLayer::kTabMilk, this);
    if (shop) addChild(shop);
}

void cRoundOfferLayer::onPurchaseN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // m_closed stays false here, so the player can try again or decline.
        cHintLayer::replyFailed(result, response.getError(), this);
        return;
    }
    if (m_closed) return;   // a late second reply changes nothing
    applyPurchase(response.getValue());
    finish(true);
}

void cRoundOfferLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closed) return;
    g_SoundLobby.playBtn();
    finish(false);
}

void cRoundOfferLayer::finish(bool bought) {
    // Set first, so a close press or a successful reply that arrives during the removal returns
    // early.
    m_closed = true;
    retain();   // closing drops the scene's reference
    close(this);
    onClosed(bought);
    // The object may be gone after this, so no member may be touched below.
    release();
}

void cRoundOfferLayer::onEnter() {
    cPopupLayer::onEnter();
    touches()->setMultiTouchEnabled(false);
}

void cRoundOfferLayer::onExit() {
    touches()->setMultiTouchEnabled(true);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

eng::SEL_MenuHandler cRoundOfferLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

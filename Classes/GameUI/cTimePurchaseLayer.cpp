/*
 * Sells extra time to a round whose clock has run out, on top of the shared offer layer. The
 * extend button leads through the price check to the "moretime" request, whose answer the base
 * class receives. At the end onClosed tells the HUD either to resume the round or to end it.
 */
#include "Classes/GameUI/cTimePurchaseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cTimePurchaseLayer";
} // namespace

cTimePurchaseLayerBuilderLoader* cTimePurchaseLayerBuilderLoader::loader() {
    auto* l = new cTimePurchaseLayerBuilderLoader();
    l->autorelease();
    return l;
}

cTimePurchaseLayer* cTimePurchaseLayer::create() {
    auto* p = new cTimePurchaseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Not yet autoreleased at this point, so a failed layer is deleted directly.
    delete p;
    return nullptr;
}

cTimePurchaseLayer* cTimePurchaseLayer::show(eng::Node* owner, eng::Layer* gameLayer1, eng::Layer* gameLayer2) {
    cTimePurchaseLayer* p = loadOffer<cTimePurchaseLayer>(kLayout, "cTimePurchaseLayer",
                                                          cTimePurchaseLayerBuilderLoader::loader(), owner,
                                                          gameLayer1, gameLayer2);
    if (p) p->setName("timepurchase");
    return p;
}

cTimePurchaseLayer::~cTimePurchaseLayer() {
    eng::safeRelease(mRubySprite);
    eng::safeRelease(mCoinSprite);
}

void cTimePurchaseLayer::onExtend(eng::Ref*, unsigned int) {
    // Once the offer is closing, a further press neither clicks nor buys again.
    if (GetClose()) return;
    g_SoundLobby.playPopupSpecial();
    buyOrShortfall(g_Account.getMilk());
}

void cTimePurchaseLayer::onPurchase() {
    cRequest request("moretime");
    request.put("game", cMainmenuLayer::getGameType());
    // The answer goes to the base class's onPurchaseN, not to a method of this class.
    request.send(this, callfuncND_selector(cRoundOfferLayer::onPurchaseN), true, this);
}

void cTimePurchaseLayer::applyPurchase(Json::Value& detail) { g_Account.onCoinBuy(detail); }

void cTimePurchaseLayer::onClosed(bool bought) {
    // Without a HUD there is nobody to resume or end the round, so the result is dropped.
    if (!g_GameUILayer) return;
    if (bought) g_GameUILayer->timePurchased();
    else g_GameUILayer->requestGameOver();
}

bool cTimePurchaseLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Only names meant for this layer are matched, and a null name must be turned away before
    // strcmp, which cannot take one.
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::strcmp(pMemberVariableName, "mRubySprite") == 0)
        return bindMember(mRubySprite, pNode, kSource, "onAssignCCBMemberVariable", __LINE__);
    if (std::strcmp(pMemberVariableName, "mCoinSprite") == 0)
        return bindMember(mCoinSprite, pNode, kSource, "onAssignCCBMemberVariable", __LINE__);
    return false;
}

eng::SEL_CCControlHandler cTimePurchaseLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // A matching name returns from inside the macro, so null is reached only when neither button
    // fits.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRoundOfferLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onExtend", cTimePurchaseLayer::onExtend);
    return nullptr;
}

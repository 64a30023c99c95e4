#pragma once
// What the two in-round offers share: a popup on the running scene, read from its scene file,
// that sells one thing for 5 rubies through one game-server request and closes once, after
// which the HUD goes on (the round starts, goes on or ends). The subclass names the request
// and what a success and a close lead to; the price check, the shortfall box with its way to
// the shop, the failed reply and the close are here.
//
// The popup does not pause the scene under it (the game's end animations go on) and switches
// multi-touch off while it is on the scene.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <cstdint>

class cRoundOfferLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr uint32_t kPrice = 5;   // rubies, fixed in this edition
    static constexpr int kShortfallText = 352;
    static constexpr int kHintZ = 1;

    ~cRoundOfferLayer() override;

    // True once the offer has closed (declined or bought).
    bool GetClose() const { return m_closed; }
    // Retained; the offer is its delegate. Released when the offer leaves the scene.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    // The HUD's two game layers; kept, not used.
    void setGameLayer(eng::Layer* first, eng::Layer* second);
    // The close button ("onClose"): closes the offer once; the HUD goes on.
    void onClose(eng::Ref* sender, unsigned int event);
    // The same; the name the game fixtures and scripts know the decline by.
    void onDecline(eng::Ref* sender, unsigned int event) { onClose(sender, event); }
    // OK of the shortfall box: the shop on its ruby tab above the offer.
    void onMilkShopOk();
    // The request, sent with the offer as target under the waiting overlay.
    virtual void onPurchase() = 0;
    // Its reply: success applies the payload and closes; 99/98 the session node; any other
    // code a hint over the offer (z 1) that carries the code, and the offer stays.
    void onPurchaseN(eng::Node* node, void* data);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char*) override {}

    // The shortfall text for a balance below the price: UI text 352 with the price and what
    // is missing, through the checked formatter.
    static std::string shortfallText(uint32_t balance);

protected:
    // Reads the offer's scene file with loader under className and the HUD as owner, keeps its
    // animation manager and the layers. Null (logged) when the file gives no offer of kind T.
    template <class T>
    static T* loadOffer(const char* file, const char* className, eng::NodeLoader* loader, eng::Node* owner,
                        eng::Layer* first, eng::Layer* second) {
        eng::CCBAnimationManager* manager = nullptr;
        T* offer = dynamic_cast<T*>(readLayout(file, owner, className, loader, &manager));
        if (!offer) {
            logMissing(file);
            return nullptr;
        }
        offer->setAnimationManager(manager);
        offer->setGameLayer(first, second);
        return offer;
    }
    // The buy button after its sound: the request when the balance holds the price, else the
    // shortfall box over the offer (OK opens the shop; Cancel just closes the box).
    void buyOrShortfall(uint32_t balance);
    // Applies a successful reply's payload to the account.
    virtual void applyPurchase(Json::Value& detail) = 0;
    // What follows the offer's removal: bought true after a successful purchase.
    virtual void onClosed(bool bought) = 0;

private:
    static void logMissing(const char* file);
    void finish(bool bought);

    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::Layer* m_gameLayer1 = nullptr;   // not owned
    eng::Layer* m_gameLayer2 = nullptr;   // not owned
    bool m_closed = false;
};

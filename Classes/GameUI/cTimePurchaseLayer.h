#pragma once
// The offer to buy ten more seconds when the clock has run out, from
// "gm_etc_ccb/timeplus_popup.ccbi" (root class "cTimePurchaseLayer"; price marks mRubySprite
// and mCoinSprite, the file decides which shows; buttons "onClose" and "onExtend"). Extending
// sends "moretime"; its success resumes the round through the HUD's timePurchased. Closing
// ends the round through requestGameOver.
#include "Classes/GameUI/cRoundOfferLayer.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class Sprite;
}

class cTimePurchaseLayer : public cRoundOfferLayer {
public:
    static constexpr const char* kLayout = "gm_etc_ccb/timeplus_popup.ccbi";

    static cTimePurchaseLayer* create();
    // Unattached and autoreleased, or null when the scene file gives none.
    static cTimePurchaseLayer* show(eng::Node* owner, eng::Layer* gameLayer1, eng::Layer* gameLayer2);
    ~cTimePurchaseLayer() override;

    // The extend button: the special click, then "moretime" or the shortfall box.
    void onExtend(eng::Ref* sender, unsigned int event);
    void onPurchase() override;

    eng::Sprite* getRubySprite() const { return mRubySprite; }
    eng::Sprite* getCoinSprite() const { return mCoinSprite; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cTimePurchaseLayer"; }

private:
    void applyPurchase(Json::Value& detail) override;
    void onClosed(bool bought) override;

    eng::Sprite* mRubySprite = nullptr;
    eng::Sprite* mCoinSprite = nullptr;
};

class cTimePurchaseLayerBuilderLoader : public eng::CustomLayerLoader<cTimePurchaseLayer> {
public:
    static cTimePurchaseLayerBuilderLoader* loader();
};

#pragma once
// The offer to buy ten more seconds when the clock has run out. Buying resumes the round
// through the HUD's timePurchased; declining ends it through requestGameOver.
#include "Classes/GameUI/cRoundOfferLayer.h"

class cTimePurchaseLayer : public cRoundOfferLayer {
public:
    static cTimePurchaseLayer* create();
    // Unattached, or null; the game layers are those the HUD was given.
    static cTimePurchaseLayer* show(eng::Node* parent, eng::Layer* gameLayer1, eng::Layer* gameLayer2);

    const char* getClassName() const override { return "cTimePurchaseLayer"; }

private:
    void onClosed() override;
};

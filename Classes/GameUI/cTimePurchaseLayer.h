#pragma once
// The offer to buy ten more seconds when the clock has run out. Buying resumes the round
// through the HUD's timePurchased; declining ends it through requestGameOver. So far only
// declining is built (the purchase grows with the shop); its look is the bare one.
#include "Classes/popup/cPopupLayer.h"

class cTimePurchaseLayer : public cPopupLayer {
public:
    static cTimePurchaseLayer* create();
    // Unattached, or null; the game layers are those the HUD was given.
    static cTimePurchaseLayer* show(eng::Node* parent, eng::Layer* gameLayer1, eng::Layer* gameLayer2);

    void onCancel(eng::Ref* sender, unsigned int event);
    const char* getClassName() const override { return "cTimePurchaseLayer"; }

private:
    bool m_closed = false;
};

#pragma once
// What the in-round offers share: a popup on the running scene that closes once, after which
// the HUD goes on (the round starts, or ends). So far only declining is built; buying grows
// with the shop. Their look is the bare one.
#include "Classes/popup/cPopupLayer.h"

class cRoundOfferLayer : public cPopupLayer {
public:
    // True once the offer has closed.
    bool GetClose() const { return m_closed; }
    // The decline button: closes the offer (once), then tells the HUD.
    void onDecline(eng::Ref* sender, unsigned int event);

protected:
    // Names the popup and adds its decline button.
    void buildBare(const char* name);
    // The HUD's step once the offer is off the scene.
    virtual void onClosed() = 0;

private:
    bool m_closed = false;
};

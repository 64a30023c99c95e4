#pragma once
// The offer of a super item before the round. It knows the item it offers (SetAni picks the
// animation, setAddItem the code a purchase adds). Whenever it closes, with or without a
// purchase, the HUD goes on with CloseItemPopup.
#include "Classes/GameUI/cRoundOfferLayer.h"

#include <cstdint>

class cItemUseLayer : public cRoundOfferLayer {
public:
    static cItemUseLayer* create();
    // Unattached, or null; the game layers are those the HUD was given.
    static cItemUseLayer* show(eng::Node* parent, eng::Layer* gameLayer1, eng::Layer* gameLayer2);

    void SetAni(uint32_t code) { m_aniCode = code; }
    uint32_t getAniCode() const { return m_aniCode; }
    void setAddItem(uint32_t code) { m_addItem = code; }
    uint32_t getAddItem() const { return m_addItem; }

    const char* getClassName() const override { return "cItemUseLayer"; }

private:
    void onClosed() override;

    uint32_t m_aniCode = 0;
    uint32_t m_addItem = 0;
};

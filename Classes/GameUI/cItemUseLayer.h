#pragma once
// The offer of a super item before the round. It knows the item it offers (SetAni picks the
// animation, setAddItem the code a purchase adds). Whenever it closes, with or without a
// purchase, the HUD goes on with CloseItemPopup. So far only declining is built (the purchase
// grows with the shop); its look is the bare one.
#include "Classes/popup/cPopupLayer.h"

#include <cstdint>

class cItemUseLayer : public cPopupLayer {
public:
    static cItemUseLayer* create();
    // Unattached, or null; the game layers are those the HUD was given.
    static cItemUseLayer* show(eng::Node* parent, eng::Layer* gameLayer1, eng::Layer* gameLayer2);

    void SetAni(uint32_t code) { m_aniCode = code; }
    uint32_t getAniCode() const { return m_aniCode; }
    void setAddItem(uint32_t code) { m_addItem = code; }
    uint32_t getAddItem() const { return m_addItem; }
    bool GetClose() const { return m_closed; }

    void onClose(eng::Ref* sender, unsigned int event);
    const char* getClassName() const override { return "cItemUseLayer"; }

private:
    uint32_t m_aniCode = 0;
    uint32_t m_addItem = 0;
    bool m_closed = false;
};

#pragma once
// The offer of one super item before the round, from "gm_etc_ccb/itemuse_popup.ccbi" (root
// class "cItemUseLayer"; buttons "onClose" and "onPurchase"; timelines "useitem_time",
// "useitem_300bonus" and "useitem_shield" for 201, 204 and 202). Buying sends "startgame2";
// its success adds the item to the items in use. Whenever it closes, with or without a
// purchase, the HUD goes on with CloseItemPopup.
#include "Classes/GameUI/cRoundOfferLayer.h"

#include "engine/ccb/NodeLoader.h"

#include <cstdint>
#include <list>
#include <vector>

class cItemUseLayer : public cRoundOfferLayer {
public:
    static constexpr const char* kLayout = "gm_etc_ccb/itemuse_popup.ccbi";
    static constexpr const char* kEnterSound = "sound/E_LINE_SPECIAL_ITEM_03";

    static cItemUseLayer* create();
    // Unattached and autoreleased, or null when the scene file gives none.
    static cItemUseLayer* show(eng::Node* owner, eng::Layer* gameLayer1, eng::Layer* gameLayer2);

    // Runs the item's timeline (201, 202, 204); any other code runs nothing.
    void SetAni(uint32_t code);
    uint32_t getAniCode() const { return m_aniCode; }
    void setAddItem(uint32_t code) { m_addItem = code; }
    uint32_t getAddItem() const { return m_addItem; }

    // The buy button: the click, then "startgame2" or the shortfall box.
    void onPurchaseButton(eng::Ref* sender, unsigned int event);
    void onPurchase() override;

    // The items in use after buying code: the union of checked and code, ascending, only the
    // codes the game type can use.
    static std::vector<uint32_t> mergedItems(const std::list<uint32_t>& checked, uint32_t code, int gameType);

    void onEnter() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cItemUseLayer"; }

private:
    void applyPurchase(Json::Value& detail) override;
    void onClosed(bool bought) override;

    uint32_t m_aniCode = 0;
    uint32_t m_addItem = 0;
};

class cItemUseLayerLoader : public eng::CustomLayerLoader<cItemUseLayer> {
public:
    static cItemUseLayerLoader* loader();
};

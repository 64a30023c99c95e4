#pragma once
// The purchase page of one character ("lb_ccb/shop_character_%03d.ccbi"), opened from a card
// of the character choice list. The character is paid in coins or rubies with "buy"; a short
// balance leads to the shop instead and sends nothing. After a purchase the page lays the card
// out again (onUpdate), wears the character through the card (onUse) and closes.
//
// The card is retained while the page is bound to it, so a list that goes away under the page
// never leaves it calling a freed card.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

class cCharacterChoiceCell;

class cCharacterChoicePurchaseLayer : public cPopupLayer,
                                      public eng::CCBMemberVariableAssigner,
                                      public eng::CCBSelectorResolver,
                                      public eng::CCBAnimationManagerDelegate {
public:
    static cCharacterChoicePurchaseLayer* create();
    // The page's scene file for the character code (three digits, zero-padded).
    static std::string layoutFor(uint32_t characterCode);
    // Built unattached and bound to the card; nullptr when the character has no page.
    static cCharacterChoicePurchaseLayer* show(eng::Node* parent, cCharacterChoiceCell* card, uint32_t characterCode);

    cCharacterChoicePurchaseLayer() = default;
    ~cCharacterChoicePurchaseLayer() override;

    void SetItem(cCharacterChoiceCell* card, uint32_t characterCode);
    uint32_t getCharacterCode() const { return m_code; }

    void onBuyItem(eng::Ref* sender, unsigned int event);
    void onHelp(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onClose();
    void onBuyOk();
    void onCoinShopOk();
    void onMilkShopOk();
    void onBuyN(eng::Node* node, void* data);

    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cCharacterChoicePurchaseLayer"; }

private:
    void forgetCard();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    uint32_t m_code = 0;
    cCharacterChoiceCell* m_card = nullptr;                    // retained while bound
    bool m_closing = false;
};

class cCharacterChoicePurchaseLayerLoader : public eng::CustomLayerLoader<cCharacterChoicePurchaseLayer> {
public:
    static cCharacterChoicePurchaseLayerLoader* loader();
};

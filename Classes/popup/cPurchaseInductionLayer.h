#pragma once
// The cash invitations: two popups that invite the player to buy one of two ruby packs at the
// store, a smaller pack behind a bubble that offers the larger one as its other choice, and a
// larger pack bought at once. A bought pack is confirmed with "purchase" (special, no gift
// receiver) through cPurchaseConfirm, credited to the account and consumed at the store.
//
// cPurchaseInductionLayer and cPayUserPurchaseInductionLayer differ only in their layout,
// products, button selectors and bubble; cCashInductionLayer holds everything else and each
// class gives its sVariant. The layouts and bubbles are their own, not the purchase offer's: a
// layout carries only the selectors its popup resolves, and every button (the bubble's too)
// names the pack it buys, the bubble's OK the small one and its other button the large one.
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPurchaseConfirm.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cCashInductionLayer : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate,
                            public cPurchaseObserver {
public:
    struct sVariant {
        const char* layout;
        const char* skus[2];          // small pack first
        const char* smallSelector;    // opens the bubble
        const char* largeSelector;    // buys the second product
        const char* bubbleLayout;     // the small pack's bubble: OK buys it, the other button the large one
        bool touchOnAfterClose;       // also switch touch delivery on once "exit" has closed it
    };
    ~cCashInductionLayer() override;
    bool init() override;

    const std::string& getSku() const { return m_sku; }
    const sVariant& getVariant() const { return m_variant; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onClose();
    void onSmallPack(eng::Ref* sender, unsigned int event);
    void onLargePack(eng::Ref* sender, unsigned int event);
    void onBubbleFirst();
    void onBubbleSecond();
    // Starts the store purchase of the product.
    void buy(const std::string& productId);
    void onBuyN(eng::Node* node, void* data);

    void onBuy(const sPurchaseArg& arg) override;
    void onConsume(const sPurchaseArg&) override {}

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

protected:
    explicit cCashInductionLayer(const sVariant& variant) : m_variant(variant) {}
    // Reads the variant's layout with the loader registered under the declared class name;
    // the popup unattached, or null.
    static cCashInductionLayer* build(eng::Ref* parent, const sVariant& variant, eng::NodeLoader* loader,
                                      const char* className);

private:
    const sVariant& m_variant;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    std::string m_sku;
    cPurchaseConfirm m_confirm;
    bool m_closing = false;
};

class cPurchaseInductionLayer : public cCashInductionLayer {
public:
    static const sVariant kVariant;
    static cPurchaseInductionLayer* create();
    static cPurchaseInductionLayer* show(eng::Ref* parent);
    const char* getClassName() const override { return "cPurchaseInductionLayer"; }

protected:
    cPurchaseInductionLayer() : cCashInductionLayer(kVariant) {}
};

class cPayUserPurchaseInductionLayer : public cCashInductionLayer {
public:
    static const sVariant kVariant;
    static cPayUserPurchaseInductionLayer* create();
    static cPayUserPurchaseInductionLayer* show(eng::Ref* parent);
    const char* getClassName() const override { return "cPayUserPurchaseInductionLayer"; }

protected:
    cPayUserPurchaseInductionLayer() : cCashInductionLayer(kVariant) {}
};

class cPurchaseInductionLayerLoader : public eng::CustomLayerLoader<cPurchaseInductionLayer> {
public:
    static cPurchaseInductionLayerLoader* loader();
};

class cPayUserPurchaseInductionLayerLoader : public eng::CustomLayerLoader<cPayUserPurchaseInductionLayer> {
public:
    static cPayUserPurchaseInductionLayerLoader* loader();
};

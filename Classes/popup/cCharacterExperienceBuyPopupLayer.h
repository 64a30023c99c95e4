#pragma once
// The offer to buy the trial character at its sale price after a round was played with it
// ("gm_etc_ccb/cats_free02.ccbi"), shown once per trial. The purchase is "buy" with the trial's
// serial from the round's "startgame" as "experience", then "selectchar" for the bought
// character; a short balance leads to the shop instead and sends nothing.
#include "Classes/data/cAccount.h"
#include "Classes/popup/cCharacterTrialPopup.h"

#include <string>

class cCharacterExperienceBuyPopupLayer : public cCharacterTrialPopup {
public:
    static constexpr const char* kLayout = "gm_etc_ccb/cats_free02.ccbi";
    enum { kTagCoinPrices = 10001, kTagRubyPrices = 10002 };

    static cCharacterExperienceBuyPopupLayer* create();
    static cCharacterExperienceBuyPopupLayer* show(eng::Node* parent);

    // Whether the lobby offers it at this entry: the free service is on, a round has ended with
    // the trial character and the offer was not shown yet, unless the current server offer
    // (offer, or null) holds the trial character or lists none, and is neither hidden today nor
    // hidden for good.
    static bool isDueAtEntry(const cAccount::sSpecialPurchase* offer);
    // The tags of the original and sale price labels of a currency (0 coins, 1 rubies).
    static int priceTag(int currency, bool sale) { return 100 * (currency + 1) + (sale ? 2 : 1); }

    void onExtend(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onShopOpen();
    void BuyClose() { runExit(); }
    void onBuyN(eng::Node* node, void* data);
    void onUseN(eng::Node* node, void* data);

    void onEnter() override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cCharacterExperienceBuyPopupLayer"; }

protected:
    const char* sourceFile() const override { return "jni/../../Classes/popup/cCharacterExperienceBuyPopupLayer.cpp"; }
};

class cCharacterExperienceBuyPopupLayerLoader : public eng::CustomLayerLoader<cCharacterExperienceBuyPopupLayer> {
public:
    static cCharacterExperienceBuyPopupLayerLoader* loader();
};

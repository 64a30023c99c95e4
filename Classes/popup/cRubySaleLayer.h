#pragma once
// The ruby sale of lobby entry: the first two ruby packs at their sale counts for players who
// have not bought rubies yet, shown at most once a day (the mark is set as it enters). A pack
// is bought at the store and confirmed with "linebalance" like the shop's: the confirmation is
// written to cShopPending before it goes out and crossed off when the server has answered, so
// a purchase the network loses is sent again at the next lobby entry. A confirmed purchase
// ends the sale and closes the popup; a failed one leaves it open.
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopPending.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace Json {
class Value;
}
namespace eng {
class LabelBMFont;
}
class cRubySale;

class cRubySaleLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate,
                       public cPurchaseObserver {
public:
    static constexpr const char* kLayout = "event_ccb/event_sale.ccbi";
    static constexpr const char* kChoiceLayout = "event_ccb/event_sale_popup.ccbi";
    // The settings' once-a-day mark of this popup.
    static constexpr int kTodayHideId = 4;

    static cRubySaleLayer* create();
    // Built unattached with owner as the file's owner; nullptr when the file gives no popup.
    static cRubySaleLayer* show(eng::Node* owner);

    cRubySaleLayer() = default;
    ~cRubySaleLayer() override;

    void onClose(eng::Ref* sender, unsigned int event);
    void onPurchase1(eng::Ref* sender, unsigned int event);
    void onPurchase2(eng::Ref* sender, unsigned int event);
    // The choice box's two buttons: slot 0 and slot 1.
    void onPurchase34() { onBuyCash(0); }
    void onPurchase110() { onBuyCash(1); }
    void onBuyCash(int slot);
    void onBuyCashOk();
    void chargeCash(unsigned amount, const Json::Value& detail);
    void onBalanceCashN(eng::Node* node, void* data);
    int getSelectedIndex() const { return m_selectedIndex; }

    void onBuy(const sPurchaseArg& result) override;
    void onConsume(const sPurchaseArg&) override {}

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRubySaleLayer"; }

private:
    void hint(const std::string& text);

    eng::LabelBMFont* mSale1 = nullptr;   // bound, retained
    eng::LabelBMFont* mSale2 = nullptr;
    int m_selectedIndex = 0;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cRubySale* m_rubySale = nullptr;                           // the account's, taken on entry
    cShopPending::sRecord m_balance;                           // the confirmation in flight
    bool m_closing = false;
};

class cRubySaleLayerBuilderLoader : public eng::CustomLayerLoader<cRubySaleLayer> {
public:
    static cRubySaleLayerBuilderLoader* loader();
};

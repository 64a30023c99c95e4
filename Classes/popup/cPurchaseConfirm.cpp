/*
 * Turns a store result into either a request to the game server or a toast. send copies the
 * purchase into m_pending, and settle uses the same purchase data to find the record when the
 * answer comes. m_out tells whether an answer is still due.
 */
#include "Classes/popup/cPurchaseConfirm.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cShopLayer.h"

std::string cPurchaseConfirm::failureText(const sPurchaseArg& arg) {
    if (isCancel(arg.resultCode)) return VUMPString::Get(49);
    return cPurchase::failureText(arg);
}

eng::Node* cPurchaseConfirm::boxParent() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}

bool cPurchaseConfirm::onStoreResult(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND method,
                                     const std::string& giftReceiver, bool special) {
    if (arg.resultCode == 0) {
        send(arg, target, method, giftReceiver, special);
        return true;
    }
    const std::string text = failureText(arg);
    if (eng::Node* parent = boxParent(); parent && !text.empty()) cHintLayer::show(parent, text, 1);
    return false;
}

void cPurchaseConfirm::send(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND method,
                            const std::string& giftReceiver, bool special) {
    m_pending.command = cShopPending::kOfferCommand;
    m_pending.sku = cShopLayer::purchasedProduct(arg);
    m_pending.purchaseData = arg.purchaseData;
    m_pending.signature = arg.dataSignature;
    m_pending.giftReceiver = giftReceiver;
    // markSent finds the record by its purchase data, so the record has to be added first.
    cShopPending::add(m_pending);
    cShopPending::markSent(m_pending.purchaseData);
    // Set before the request, so that an answer arriving within the call would still be settled.
    m_out = true;
    g_Purchase.requestBuyResult(arg, target, method, giftReceiver, special);
}

void cPurchaseConfirm::settle(int result) {
    // A repeated answer stops here and leaves the record as the first one left it.
    if (!m_out) return;
    m_out = false;
    cShopPending::settle(m_pending.purchaseData, result);
}

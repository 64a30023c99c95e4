#pragma once
// The purchase facade: the game's one door to the store, which the app's Java part owns. A
// shop or offer popup starts a purchase through it; the store's answer comes back through the
// native entry points and goes to the purchase observer attached last (the popup on top).
//
// A paid purchase must reach the game server, or the player pays and gets nothing. So a
// successful purchase result that arrives while no observer is attached (the popup closed
// while the store was busy, the app was in the background) is not dropped: it is held, in
// order of arrival, and handed to the next purchase observer that attaches, on the frame after
// it attached (never from inside its attach call, which popups make while they are still being
// set up). Failed results and consumption results are passed on only to an observer present.
#include "engine/base/Selectors.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {
class Node;
}

// One store result, copied by value.
struct sPurchaseArg {
    int resultCode = 0;          // 0 success; else the store's error code (524296: cancelled)
    int statusCode = 0;          // the store's secondary status
    std::string purchaseData;    // the store's purchase record, passed to the server unchanged
    std::string dataSignature;   // the store's signature of purchaseData
    std::string transactionId;   // empty in every result the Java part delivers

    sPurchaseArg() = default;
    sPurchaseArg(int result, int status, const std::string& data, const std::string& signature)
        : resultCode(result), statusCode(status), purchaseData(data), dataSignature(signature) {}
};

class cPurchaseObserver {
public:
    virtual void onBuy(const sPurchaseArg&) {}
    virtual void onConsume(const sPurchaseArg&) {}
};

typedef void (cPurchaseObserver::*PurchaseObserverMethod)(const sPurchaseArg&);

class cPurchase {
public:
    static constexpr int kCancelCode = 524296;   // 0x80008: the user cancelled

    cPurchase() = default;
    cPurchase(const cPurchase&) = delete;
    cPurchase& operator=(const cPurchase&) = delete;

    // Appends the observer unless it is attached already. Held purchase results go to the last
    // attached observer on the next frame.
    void attachObserver(cPurchaseObserver* observer);
    void dettachObserver(cPurchaseObserver* observer);
    bool IsObserver(cPurchaseObserver* observer) const;

    // Records the product as the one being bought, then buy(productId); node and text are not used.
    void buy(const std::string& productId, eng::Node* node, const std::string& text);
    // Asks the store to buy, then covers the screen with the session node's waiting overlay.
    void buy(const std::string& productId);
    void consume(const std::string& purchase);
    const std::string& getSku() const { return m_sku; }
    // True when the store result code means the user cancelled.
    static bool isCancel(bool, int code) { return code == kCancelCode; }
    // What a failed store result tells the player: UI text 49 for a cancel, else 46 (status 0)
    // or 56 (status 1) with the result code; empty (nothing to show) for any other status.
    static std::string failureText(const sPurchaseArg& arg);

    // Delivers a result to the most recently attached observer. A successful onBuy result with
    // nobody attached is held (see the file comment); anything else with nobody attached is
    // dropped.
    void Notify(PurchaseObserverMethod method, const sPurchaseArg& arg);
    void onConsume(const sPurchaseArg& arg) { Notify(&cPurchaseObserver::onConsume, arg); }

    // Sends "purchase" with "info" and "signature" (and "fusn", "special" when given) to the
    // game server; the reply goes to target's replyMethod, the waiting overlay covers target.
    void requestBuyResult(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND replyMethod,
                          const std::string& fusn, bool special);

    // Results held for the next observer.
    size_t getHeldCount() const { return m_held.size(); }
    // Drops a held result of that order (its confirmation goes another way).
    void forgetHeld(const std::string& purchaseData);
    // Hands the held results to the last attached observer now (the frame after an attach).
    void deliverHeld();
    // Observers, held results and the product back to the start state (tests).
    void resetForTest();

private:
    void scheduleHeldDelivery();

    std::vector<cPurchaseObserver*> m_observers;
    std::string m_sku;
    std::deque<sPurchaseArg> m_held;
    bool m_deliveryScheduled = false;
    unsigned m_generation = 0;   // drops a scheduled delivery after resetForTest
};

extern cPurchase g_Purchase;

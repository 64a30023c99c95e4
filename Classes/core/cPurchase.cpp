/*
 * Passes purchase requests to the Java side and routes store results to the observer attached
 * last. Successful purchases that find no observer wait in m_held; attaching one schedules a
 * main-thread call that empties the queue through deliverHeld. The observer then has the server
 * confirm a result through requestBuyResult, or shows failureText.
 */
#include "Classes/core/cPurchase.h"

#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/VUMPString.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>


// --- observers ---

void cPurchase::attachObserver(cPurchaseObserver* observer) {
    if (!observer || IsObserver(observer)) return;
    m_observers.push_back(observer);
    if (!m_held.empty()) scheduleHeldDelivery();
}

void cPurchase::dettachObserver(cPurchaseObserver* observer) {
    // The list holds plain pointers and owns nothing, so an observer must detach before it is
    // destroyed. Detaching one that is not attached changes nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool cPurchase::IsObserver(cPurchaseObserver* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

// --- the store ---

void cPurchase::buy(const std::string& productId, eng::Node*, const std::string&) {
    // Only this overload records the product; calling buy(productId) directly leaves getSku at its
    // earlier value.
    m_sku = productId;
    buy(productId);
}

void cPurchase::buy(const std::string& productId) {
    VUMPJniFunHelper::Call("buy", productId);
    if (g_ResumeDelegate) g_ResumeDelegate->addRequesting();
}

void cPurchase::consume(const std::string& purchase) { VUMPJniFunHelper::Call("consume", purchase); }

// --- results ---

void cPurchase::Notify(PurchaseObserverMethod method, const sPurchaseArg& arg) {
    if (!method) return;
    if (m_observers.empty()) {
        if (method == &cPurchaseObserver::onBuy && arg.resultCode == 0) {
            // Paid for: keep it until a purchase screen can confirm it with the server.
            eng::log("[W] cPurchase - a purchase result arrived with no observer; held for the next one");
            m_held.push_back(arg);
        }
        return;
    }
    // The callback gets a copy, which stays valid even if it destroys the object arg refers to.
    const sPurchaseArg copy = arg;
    (m_observers.back()->*method)(copy);
}

void cPurchase::scheduleHeldDelivery() {
    // Several attaches before the call runs share one delivery.
    if (m_deliveryScheduled) return;
    m_deliveryScheduled = true;
    const unsigned generation = m_generation;
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, generation]() {
        // A call queued before resetForTest carries the old number and stops here, before it can
        // clear the flag of a delivery scheduled since.
        if (generation != m_generation) return;
        m_deliveryScheduled = false;
        deliverHeld();
    });
}

void cPurchase::deliverHeld() {
    // Each result goes to whoever is last at that moment: an observer may detach (a popup
    // closes) in its callback, and the rest wait for the next one.
    while (!m_held.empty() && !m_observers.empty()) {
        // Copied and removed before the callback, so a nested deliverHeld cannot deliver the same
        // result again.
        const sPurchaseArg arg = m_held.front();
        m_held.pop_front();
        m_observers.back()->onBuy(arg);
    }
}

void cPurchase::forgetHeld(const std::string& purchaseData) {
    // Matches on the whole purchase record, so every held copy of it goes; no match leaves the
    // queue as it is.
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                [&](const sPurchaseArg& a) { return a.purchaseData == purchaseData; }),
                 m_held.end());
}

void cPurchase::resetForTest() {
    m_observers.clear();
    m_held.clear();
    m_sku.clear();
    m_deliveryScheduled = false;
    ++m_generation;
}

// --- confirming with the game server ---

void cPurchase::requestBuyResult(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND replyMethod,
                                 const std::string& fusn, bool special) {
    cRequest request("purchase");
    request.put("info", arg.purchaseData);
    request.put("signature", arg.dataSignature);
    if (!fusn.empty()) request.put("fusn", fusn);
    if (special) request.put("special", 1);
    request.send(target, replyMethod, true, target);
}

std::string cPurchase::failureText(const sPurchaseArg& arg) {
    // Tested before the status, so a cancel with status 0 gives text 49 and not 46.
    if (isCancel(true, arg.resultCode)) return VUMPString::Get(49);
    if (arg.statusCode == 0) return VUMPString::Format(46, arg.resultCode);
    if (arg.statusCode == 1) return VUMPString::Format(56, arg.resultCode);
    // Any other status is how the store reports the player's own cancel: nothing to tell.
    return std::string();
}

#pragma once
// A store purchase that a popup confirms with the game server's "purchase" (the cash
// invitations, the friend gift list). The store has charged once its result arrives, so the
// record is written to cShopPending before "purchase" goes out and crossed off by the answer
// unless the server may not have seen it; what stays is sent again at the next lobby entry.
// The popup consumes the store product once the server has credited the order (0, or 10 for
// an order credited before).
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cShopPending.h"

#include "engine/base/Selectors.h"

#include <string>

namespace eng {
class Node;
}

class cPurchaseConfirm {
public:
    // What a failed store result tells the player: UI text 49 for a cancel (1 or -1005, and
    // the store's own cancel code), else cPurchase::failureText (46 for status 0, 56 for
    // status 1, with the code; empty, nothing shown, for any other status).
    static std::string failureText(const sPurchaseArg& arg);
    static bool isCancel(int resultCode) { return resultCode == 1 || resultCode == -1005; }
    // The answers after which the store product is consumed.
    static bool consumes(int result) { return result == 0 || result == 10; }

    // The parent of these popups' boxes and toasts: the main menu, else the current main layer
    // (null outside the lobby).
    static eng::Node* boxParent();

    // A store result: a paid one is written down, then confirmed with "purchase" (gift receiver
    // and special flag as given; the reply goes to target's method, the waiting overlay covers
    // target); any other is told in a toast over boxParent(). True when "purchase" went out.
    bool onStoreResult(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND method,
                       const std::string& giftReceiver, bool special);
    // Writes the record down, then sends "purchase".
    void send(const sPurchaseArg& arg, eng::Node* target, eng::SEL_CallFuncND method, const std::string& giftReceiver,
              bool special);
    // The answer to the last send: crosses the record off unless the server may not have seen
    // it. Nothing when no send is out.
    void settle(int result);
    bool isOut() const { return m_out; }

private:
    cShopPending::sRecord m_pending;
    bool m_out = false;
};

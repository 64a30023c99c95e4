#pragma once
// Store purchases that the game server has not confirmed yet. The store has taken the player's
// money once its result arrives; the rubies exist only after "linebalance" succeeds. So the
// purchase is written down before the request goes out and crossed off when the server answers
// 0; whatever stays written (the network failed, the app was killed on the way) is sent again at
// the next lobby entry. The server credits one store order once and answers 0 to a resend of an
// order it has credited already, so sending twice never pays twice.
//
// The records live in one JSON file in the storage root, rewritten whole through a temp file
// and a rename, so a crash mid-write leaves the old list or the new one, never half of either.
#include "engine/base/Selectors.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}

class cShopPending {
public:
    static constexpr const char* kFileName = "shop_pending.json";
    // The two confirming requests: the shop's, and the offer popups' (sent special, without a
    // gift receiver; the server answers 10 to an order it has credited already, and the store
    // product is consumed once the answer is 0 or 10).
    static constexpr const char* kShopCommand = "linebalance";
    static constexpr const char* kOfferCommand = "purchase";

    struct sRecord {
        std::string command;        // the confirming request (kShopCommand or kOfferCommand)
        std::string sku;            // the store product bought
        std::string purchaseData;   // the store's purchase record, unchanged
        std::string signature;      // the store's signature of it
        // "purchase" of a gift: the friend who gets it (sent as "fusn", not special); empty
        // otherwise. Initialised so the records written as {command, sku, data, signature} stay so.
        std::string giftReceiver = std::string();
        bool operator==(const sRecord& o) const {
            return command == o.command && sku == o.sku && purchaseData == o.purchaseData &&
                   signature == o.signature && giftReceiver == o.giftReceiver;
        }
    };

    // What a confirmation reply means for its record.
    enum Outcome { kConfirmed, kRetry, kRefused };
    // 0 confirmed; no reply, an undecodable one, 99, 98 and 5xx retry later (the server may not
    // have seen it); any other result is the server's final refusal of that record.
    static Outcome outcome(int result);

    // The records written so far, oldest first. A file that is not a list of records is logged
    // and read as empty (it is left in place for inspection until the next write).
    static std::vector<sRecord> load();
    // Appends the record unless it is there already; false when it could not be written.
    static bool add(const sRecord& record);
    // Removes every record with that purchase data; false when the file could not be written.
    static bool remove(const std::string& purchaseData);

    // Sends the record's confirming request: the store's "info" and "signature" so the server
    // can check that the store really sold it, with "sku" for the shop's, "fusn" for a gift and
    // "special" = 1 for the offers'. Waiting overlay over overlayParent when set.
    static void send(const sRecord& record, eng::Node* target, eng::SEL_CallFuncND method,
                     eng::Node* overlayParent);
    // The lobby-entry resend: every record left over is sent again, without overlay; a confirmed
    // one updates the balances, posts "changecash" and shows the credit as a hint on parent.
    // Returns the number of records sent.
    static int resendAll(eng::Node* parent);
};

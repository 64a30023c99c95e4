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
// When the file cannot be written (a full or read-only storage), the list as it should be is
// kept in memory and stands in for the file for the rest of the run: every later change tries
// the file again, and the first write that succeeds puts the whole list back on disk. Such a
// purchase is sent until the server answers (the lobby entry and the lobby's retry), and the
// player is told the storage is full.
//
// Where a kill cannot lose a purchase: the native entry point writes the record as soon as the
// store's success arrives, before it returns to the app and before any popup sees it (a popup
// writing the same record again changes nothing). Until that entry point has returned the app's
// store still holds the purchase as undelivered and hands it over again at the next start, as a
// real store re-delivers what the app has not taken; after it has returned the record is on disk
// and goes out at the next lobby entry. One record per store order: a later one replaces it.
#include "engine/base/Selectors.h"

#include <string>
#include <vector>

struct sPurchaseArg;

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
    // The box telling the player that a purchase could not be written down.
    static constexpr int kTextStorageFull = 717;

    struct sRecord {
        std::string command;        // the confirming request (kShopCommand, kOfferCommand, "" not chosen yet)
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

    // The records written so far, oldest first: the list kept in memory while the file cannot
    // be written, else the file's. A file that is not a list of records is logged and read as
    // empty (it is left in place for inspection until the next write).
    static std::vector<sRecord> load();
    // Writes the record, replacing one of the same store order (purchase data); nothing is
    // written when that exact record is there already. False when the list could not be
    // written: the record is then kept in memory.
    static bool add(const sRecord& record);
    // Removes every record with that purchase data; false when the file could not be written
    // (the record is gone from the list kept in memory all the same).
    static bool remove(const std::string& purchaseData);
    // Whether records are held in memory only (the file could not be written).
    static bool hasUnwritten();
    // Tries to write the list kept in memory to the file; true when nothing is left unwritten.
    static bool flush();

    // The confirmation a purchase about to start will need (the popup starting it says how it
    // confirms), kept for its store result: a popup may be gone when that arrives.
    static void expect(const char* command, const std::string& sku,
                       const std::string& giftReceiver = std::string());
    // The store product a result is for: the purchase record's "productId", else the product
    // the facade is buying.
    static std::string productOf(const sPurchaseArg& result);
    // A successful store result, written down the moment it arrives (from the native entry
    // point): with the confirmation the buying popup expected, else with none ("" as command),
    // which commandFor picks when the record is sent. Anything but a success with purchase data
    // is ignored. False when it could not be written (it is then kept in memory).
    static bool recordArrival(const sPurchaseArg& result);
    // Tells the player, in a box on the current main layer, that a purchase could not be
    // written down because the storage is full (logged only when there is no main layer).
    static void showStorageFull();
    // The confirmation a product takes when no popup said: the shop's "linebalance" for ruby
    // packs, the ruby sale's products and the shop's own packages, else the offers' "purchase".
    static std::string commandFor(const std::string& sku);
    // A confirmation reply for that order has arrived: it is no longer in flight, and it is
    // crossed off unless the outcome says to retry. Returns the outcome.
    static Outcome settle(const std::string& purchaseData, int result);
    // Whether a confirmation of that order is out and unanswered.
    static bool isInFlight(const std::string& purchaseData);
    // Expectations, the in-flight set and the list kept in memory back to empty (tests).
    static void resetForTest();

    // Sends the record's confirming request: the store's "info" and "signature" so the server
    // can check that the store really sold it, with "sku" for the shop's, "fusn" for a gift and
    // "special" = 1 for the offers'. Waiting overlay over overlayParent when set.
    static void send(const sRecord& record, eng::Node* target, eng::SEL_CallFuncND method,
                     eng::Node* overlayParent);
    // The lobby-entry resend: the list kept in memory is tried on the file first, then every
    // record left over is sent again, without overlay, unless its confirmation is out already;
    // a held store result of the same order is dropped from the facade, so the order goes one
    // way only. A confirmed one updates the balances, posts "changecash" and shows the credit as
    // a hint on parent (not for an order the server had credited already). Returns the number
    // of records sent.
    static int resendAll(eng::Node* parent);
};

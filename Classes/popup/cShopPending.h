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
//
// A full storage: beside the list lies a reserve file, written while there is room and kept at
// least as large as the list. When the list cannot be written for want of space (ENOSPC and
// kin), the list is written over the reserve's own bytes, which takes no new space, and the
// reserve is renamed to the list; the next write with room makes a new reserve. The player is
// told the storage is full and the purchase is saved.
// A storage that takes no write at all (read-only, blocked, or full with the reserve used up):
// the list as it should be is kept in memory and stands in for the file for the rest of the run:
// every later change tries the file again, and the first write that succeeds puts the whole list
// back on disk. Such a purchase is sent at once when the player answers the box that tells of it
// or the shop's retry box, and every 30 s while it is held, whatever is open, until the server
// has answered it; the box says why it could not be saved (full, or not writable).
//
// A list file that cannot be read or is not wholly a list of records is never written over: it
// is renamed aside ("shop_pending.json.kept-N") and the new list starts on its own. A file set
// aside is read again at every look at the list; once it can be read, the whole records found in
// it join the list and go out, and the file is removed (a damaged one is renamed
// "shop_pending.json.salvaged-N" instead and never read again).
//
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
    static constexpr const char* kReserveName = "shop_pending.json.reserve";
    static constexpr const char* kKeptPrefix = "shop_pending.json.kept-";
    static constexpr const char* kSalvagedPrefix = "shop_pending.json.salvaged-";
    // The reserve's least size: some thirty records.
    static constexpr size_t kReserveBytes = 32 * 1024;
    // Seconds between the resends of records held in memory.
    static constexpr float kHeldResendSeconds = 30.0f;
    // The two confirming requests: the shop's, and the offer popups' (sent special, without a
    // gift receiver; the server answers 10 to an order it has credited already, and the store
    // product is consumed once the answer is 0 or 10).
    static constexpr const char* kShopCommand = "linebalance";
    static constexpr const char* kOfferCommand = "purchase";
    // The boxes telling the player what became of a purchase the storage could not take as usual:
    // full and held in memory; full but saved over the reserve; not writable and held in memory.
    static constexpr int kTextStorageFull = 717;
    static constexpr int kTextSavedOnFullStorage = 719;
    static constexpr int kTextStorageBlocked = 720;

    // How the last write of the list went.
    enum Saved { kSaved, kSavedInReserve, kHeldFull, kHeldBlocked };
    // A write failure's errno that means the storage is out of space.
    static bool isFullError(int error);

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
    // be written, else the file's. A list file that cannot be read or parsed is set aside first
    // (while it cannot be renamed the list is taken as empty and the file is never written over),
    // and the records of set-aside files that can be read now join the list (see the file comment).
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
    // How the last write of the list went (kSaved before any).
    static Saved lastSave();
    // Makes the reserve when it is missing or smaller than it should be (at launch, on the storage
    // worker, and after every write of the list that had room). Nothing without a storage root.
    static void keepReserve();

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
    // Tells the player, in a box on the current main layer, what the last write of the list
    // did with a purchase the storage could not take as usual: nothing for kSaved (logged only
    // when there is no main layer). Answering the box sends what is held in memory at once.
    static void showStorageBox();
    // Sends again, over the current main layer (else the running scene), the records held in
    // memory; nothing when none is held. Returns the number sent.
    static int resendHeld();
    // The confirmation a product takes when no popup said: the shop's "linebalance" for ruby
    // packs, the ruby sale's products and the shop's own packages, else the offers' "purchase".
    static std::string commandFor(const std::string& sku);
    // A confirmation reply for that order has arrived: it is no longer in flight, and it is
    // crossed off unless the outcome says to retry. Returns the outcome.
    static Outcome settle(const std::string& purchaseData, int result);
    // Whether a confirmation of that order is out and unanswered.
    static bool isInFlight(const std::string& purchaseData);
    // Whether that order is still written down (on disk or held in memory).
    static bool isPending(const std::string& purchaseData);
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

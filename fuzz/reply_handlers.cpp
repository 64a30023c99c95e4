// Game replies through the handlers that read them: every command the client sends has its
// reply method here (the connect layer's "notification" and "login", the session's "refresh",
// the shop's purchases, the ranking rows' lives, events and scores, the all-player ranking's
// pages, agreement and missions, the regional ranking, choice and scores, the inbox, the challenge
// and round replies, the invitations, the attendance, roulette, pet, gacha and mission
// rewards, the item and character purchases, the offers' "purchase", the cash invitations'
// purchase and character choice (and a pack bought from either cash invitation, from the
// store's result to the "purchase" it sends), the regular event's reward claim, and the
// lobby-entry resend of an unconfirmed store purchase, in both of its confirmations). The input is a
// handler byte (kHandlers, in the order fuzz/make_reply_corpus.py writes its seeds), a form
// byte and the reply's plain JSON; the harness enciphers it (deflated behind a "z" header when
// the form byte says so), so mutations land on the JSON, not on cipher noise. The custom
// mutator changes the JSON's structure (types, members, nesting, numbers at their limits) and
// falls back to byte mutations when the text does not parse.
#include "fuzz/FuzzSupport.h"

#include "Classes/GameUI/cDailygatcharPopupLayer.h"
#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/GameUI/cGameTotalBestResultLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cPauseLayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/careSystem/CARELayer.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/NativeEntries.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/champion/cChampionLayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/every-ranking/cERAgreeLayer.h"
#include "Classes/every-ranking/cERRankLayer.h"
#include "Classes/every-ranking/cERRankupEffect.h"
#include "Classes/every-ranking/cERRankupLayer.h"
#include "Classes/gacha-shop/cGachaOpenLayer.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cConnectLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetGachaFromPetLayer.h"
#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cCharacterChoiceCell.h"
#include "Classes/popup/cCharacterExperienceBuyPopupLayer.h"
#include "Classes/popup/cChallengeCell.h"
#include "Classes/popup/cChallengeingLayer.h"
#include "Classes/popup/cFriendInviteLayer.h"
#include "Classes/popup/cMessageLayer.h"
#include "Classes/popup/cMileageLayer.h"
#include "Classes/popup/cMissionLayer.h"
#include "Classes/popup/cMissionListCell.h"
#include "Classes/popup/cMissionListInvitePopupNew.h"
#include "Classes/popup/cNewAttendenceEventScrollLayer.h"
#include "Classes/popup/cRankChangeLayer.h"
#include "Classes/popup/cRecommenderLayer.h"
#include "Classes/popup/cSettingLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cShopMagicLayer.h"
#include "Classes/regional_competition/cRCRankLayer.h"
#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/popup/cSleepAwake.h"
#include "Classes/popup/cWXAttendanceLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cCharacterChoicePurchaseLayer.h"
#include "Classes/popup/cCongratulationLayer.h"
#include "Classes/popup/cCustomPopupLayer.h"
#include "Classes/popup/cEventMonthlyPopup.h"
#include "Classes/popup/cEventPurchaseInductionLayer.h"
#include "Classes/popup/cGiftLayer.h"
#include "Classes/popup/cGiftTableLayer.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cMissionInvitePopup.h"
#include "Classes/popup/cRegularSpecialGuidePopupLayer.h"
#include "Classes/popup/cPurchaseInductionLayer.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/popup/cRubySaleLayer.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/popup/cUserInfoLayer.h"
#include "Classes/rouletteGacha/cRouletteGachaPopupLayer.h"
#include "engine/base/Json.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/notification/NotificationCenter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

// Two libFuzzer hooks share one input layout: a handler byte, a form byte, then JSON text. The
// mutator rewrites the JSON as a tree and hands anything it cannot treat that way to
// LLVMFuzzerMutate. The test entry turns the text into an enciphered reply, picks a table entry by
// the first byte and lets it call one reply method directly, with no network and usually no
// running scene. The key table, friend list, pending purchases, competitors, HTTP client and
// director are process-wide, so setup runs once and the per-input state is put back before the
// next input.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Fills the key table from a formula, so that each run enciphers alike and a saved input replays
// the same way. Only the low byte of each term is kept: i = 4 gives 607 ^ 1 = 606, stored as 94.
// It has to run before the first bodyOf(), because the harness enciphers with the same table that
// the reply is later deciphered with.
void fuzzKey() {
    unsigned char key[512];
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 151 + 3) ^ (i >> 2));
    cCustomEncrypt::setKeyTable(key, sizeof key);
}

// The body as the game server sends it: enciphered, optionally deflated behind "z" + 8 hex digits.
std::string bodyOf(const std::string& plain, bool deflated, int offset) {
    // The text starts out as the plain JSON and is swapped for the packed bytes only together with
    // the header being set. If compression fails, both stay as they were and the reply goes out
    // undeflated, so header and content cannot disagree.
    std::string text = plain;
    std::string header;
    if (deflated) {
        // compress2 reads this as the room available and overwrites it with the bytes it really
        // wrote. compressBound gives zlib's worst case, so even JSON that does not shrink fits in
        // the buffer.
        uLongf length = compressBound(static_cast<uLong>(plain.size()));
        std::string packed(length, '\0');
        if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &length, reinterpret_cast<const Bytef*>(plain.data()),
                      static_cast<uLong>(plain.size()), Z_BEST_SPEED) == Z_OK) {
            // Cuts the buffer from the worst-case size to what was written; without this the
            // unused zero bytes at the end would be enciphered and sent as part of the body.
            packed.resize(length);
            text = packed;
            char digits[16];
            // The digits give the length before packing, not after: 300 bytes of JSON give
            // "z0000012c" however small the packed form is. The header stays outside the
            // enciphered part and is put in front of it below. Nine characters and the terminator
            // fit in the 16 bytes.
            std::snprintf(digits, sizeof digits, "z%08x", static_cast<unsigned>(plain.size()));
            header = digits;
        }
    }
    // Both are filled in by the call below: the number of cipher bytes, which cannot be found by
    // looking for a terminator since cipher text may contain zeros, and whether the returned
    // buffer is the caller's to free.
    int length = 0;
    bool allocated = false;
    char* cipher = cCustomEncrypt::encryptWithOffset(text.data(), static_cast<int>(text.size()), offset, &length,
                                                     &allocated);
    // The count is passed explicitly so that zero bytes inside the cipher survive, and a null
    // result adds no bytes after the header. The string takes its own copy, which is why the
    // buffer may be freed on the next line but not before this one.
    std::string out = header + std::string(cipher ? cipher : "", cipher ? static_cast<size_t>(length) : 0);
    // Only a buffer reported as allocated is deleted. Deleting in the other case would free memory
    // this function does not own.
    if (allocated) delete[] cipher;
    return out;
}

// Wraps the body as a transfer that succeeded with status 200, so a handler is not turned away by
// the transport state and goes on to the body. The caller holds the reference made by new and must
// release it once the handler has returned.
eng::HttpResponse* replyTo(eng::HttpRequest* request, const std::string& body) {
    auto* response = new eng::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    return response;
}

// --- the structure-aware mutator -------------------------------------------------------------

// Keys the handlers read, for members the mutator adds.
const char* const kKeys[] = {"result", "errormessage", "detail", "notifications", "type", "url", "text",
                             "client-game-script", "client-item-script", "withdraw-account", "now", "coin",
                             "cash", "ball", "milk", "weekly-ranking", "usn", "session", "regularEvent"};

// Lists the value itself and then everything below it, parents before children: {"a":[1,2]} gives
// four entries, the object, the array, 1 and 2. The list is never empty, as the root goes in
// first. The pointers lead into the tree itself, so they hold only until its structure is changed.
void collect(Json::Value& v, std::vector<Json::Value*>& out) {
    out.push_back(&v);
    if (v.isObject() || v.isArray())
        for (Json::Value& child : v) collect(child, out);
}

// Supplies a replacement chosen to clash with what a handler expects: another type, an empty
// container, or a number at or past a limit. A handler that assumes a member's type or range
// without checking it meets the wrong one here.
Json::Value someValue(std::mt19937& rng) {
    switch (rng() % 12) {
    case 0: return Json::Value();
    case 1: return Json::Value(rng() % 2 == 0);
    case 2: return Json::Value(0);
    case 3: return Json::Value(-1);
    // This and the next value lie outside the 32-bit range, so isInt() is false for them and a
    // plain asInt() fails instead of wrapping. Handlers have to check before they convert.
    case 4: return Json::Value(static_cast<Json::Int64>(INT64_MIN));
    case 5: return Json::Value(static_cast<Json::UInt64>(UINT64_MAX));
    case 6: return Json::Value(1e308);
    case 7: return Json::Value(0.5);
    case 8: return Json::Value("");
    // One more than the largest 32-bit signed integer, 2147483647, given as text, for code that
    // takes numbers out of strings.
    case 9: return Json::Value("2147483648");
    case 10: return Json::Value(Json::arrayValue);
    default: return Json::Value(Json::objectValue);
    }
}

// Makes one change at one randomly picked value of the tree. The root can be picked too, so a
// reply may stop being an object altogether. All choices come from the caller's generator, which
// makes the result repeatable for a given seed and input.
void mutateJson(Json::Value& root, std::mt19937& rng) {
    std::vector<Json::Value*> nodes;
    collect(root, nodes);
    // The modulo is sound because collect() returns at least the root. The other pointers in the
    // list may dangle once this value has been changed, so a second change in the same call would
    // need a fresh collect().
    Json::Value& v = *nodes[rng() % nodes.size()];
    switch (rng() % 6) {
    case 0: v = someValue(rng); break;
    case 1:
        // Takes away a random member, to show what a handler does when a key it reads is absent.
        // An array loses its last element instead, and an empty container or a scalar is replaced.
        // The size checks also keep the modulo from dividing by zero.
        if (v.isObject() && v.size()) v.removeMember(v.getMemberNames()[rng() % v.size()]);
        else if (v.isArray() && v.size()) v.resize(v.size() - 1);
        else v = someValue(rng);
        break;
    case 2:
        // A value that is no object loses its content here, since a member can only be set on an
        // object. If the chosen key is already there, its value is replaced, so the member count
        // may stay the same.
        if (!v.isObject()) v = Json::Value(Json::objectValue);
        v[kKeys[rng() % (sizeof kKeys / sizeof kKeys[0])]] = someValue(rng);
        break;
    case 3: {
        // The copy has to be taken before the value is turned into an array, which wipes it. A
        // scalar 5 becomes [5], while [1,2] becomes [1,2,[1,2]], so an array grows by a nested
        // copy of itself.
        Json::Value copy = v;
        if (!v.isArray()) v = Json::Value(Json::arrayValue);
        v.append(copy);
        break;
    }
    case 4: {   // wrap deeply: the reader's depth cap must hold
        Json::Value inner = v;
        // Between 1 and 300 levels. With a depth of 2 the value 7 becomes [7] and then [[7]].
        int depth = 1 + static_cast<int>(rng() % 300);
        for (int i = 0; i < depth; ++i) {
            Json::Value outer(Json::arrayValue);
            outer.append(inner);
            // The swap makes the new outer array the value that the next round wraps, without
            // another deep copy. The append above does copy what it is given, so the work grows
            // with each level.
            inner.swap(outer);
        }
        // Puts the wrapped value back in the place it came from; until here the tree still held
        // the original.
        v.swap(inner);
        break;
    }
    default:
        // Unlike the first case, this keeps a member's name and changes only what it holds, so a
        // handler finds the key it looks for with an unexpected value behind it. The name comes
        // from the object's own list, so the lookup does not insert a new member. Anything without
        // members is replaced whole.
        if (v.isObject() && v.size()) {
            Json::Value& child = v[v.getMemberNames()[rng() % v.size()]];
            child = someValue(rng);
        } else {
            v = someValue(rng);
        }
        break;
    }
}

// --- the handlers -------------------------------------------------------------------------

// The friend the ranking rows' replies are tagged with (the request's tag names the row).
const char* const kFriend = "f-1";

// The notifications a node and everything under it observe. In the game a screen leaves its
// scene (onExit) before it goes, and that is where most stop observing; the nodes here never
// enter one, so what they started observing (a failed round's "hintclose") is stopped here, or
// the list would keep growing by the dead nodes of past inputs.
void stopObserving(eng::Node* node) {
    // Observers are removed node by node, so the walk has to visit the children as well as the
    // top. It must run while the tree is still alive, which is why the callers do it just before
    // their release().
    eng::NotificationCenter::getInstance()->removeAllObservers(node);
    for (eng::Node* child : node->getChildren()) stopObserving(child);
}

// Makes the node, delivers the reply to its reply method and lets the node go.
template <class T, class Owner>
void deliver(T* node, void (Owner::*method)(eng::Node*, void*), eng::HttpResponse* response) {
    // A create() that yields null ends the delivery here, so the table's entries need no check of
    // their own unless they touch the node first. Owner is deduced apart from T because a pointer
    // to an inherited method has the base class's type, which would not match if both had to be
    // the same.
    if (!node) return;
    // Holds the node across the call, so that a reply method which closes or detaches its own
    // screen cannot destroy it before the observers are removed below.
    node->retain();
    (node->*method)(nullptr, response);
    // This has to follow the reply, since the reply itself may start the observing, and come
    // before the release, after which the node may be gone.
    stopObserving(node);
    node->release();
}

// The lobby-entry resend of an unconfirmed store purchase: the record written, sent again by
// the resend (its request held in the paused queue) and the reply handed to what it was sent
// with, as the frame loop would.
void resend(const char* command, eng::HttpResponse* response) {
    // Begins with a clean pending store, so the resend below concerns this record and nothing an
    // earlier input left.
    cShopPending::resetForTest();
    cShopPending::sRecord record;
    record.command = command;
    record.sku = "ruby_1";
    // This text also identifies the record: the same string is passed to remove() at the end, so
    // the two must stay equal.
    record.purchaseData = "{\"orderId\":\"fuzz-resend\",\"productId\":\"ruby_1\"}";
    record.signature = "s";
    // Without a stored record there would be nothing to send again, and so no target to give the
    // reply to.
    if (!cShopPending::add(record)) return;
    eng::HttpClient* http = eng::HttpClient::getInstance();
    eng::HttpRequest* sent = nullptr;
    // The observer notes the request as it is sent; if several go out, the last one counts. It
    // borrows the pointer, which relies on the paused client keeping the request queued until
    // after the reply is delivered. It also refers to a local variable, so it must be taken off
    // before this function returns.
    auto previous = http->setRequestObserver(
        [&sent](const eng::HttpRequest& request) { sent = const_cast<eng::HttpRequest*>(&request); });
    eng::Node* lobby = eng::Node::create();
    lobby->retain();
    cShopPending::resendAll(lobby);
    // Restored before the reply is delivered, so that a request sent by the reply method does not
    // replace the one being answered.
    http->setRequestObserver(previous);
    // Only the target and the selector come from the captured request. The response still carries
    // the request built by the entry point, with its kFriend tag. If nothing was sent, or it went
    // out without a target or selector, the reply is dropped.
    if (sent && sent->getTarget() && sent->getSelector()) (sent->getTarget()->*sent->getSelector())(http, response);
    stopObserving(lobby);
    lobby->release();
    // Removes the record whichever way the reply went: a mutated reply may leave it unconfirmed,
    // and it would then still be pending for the next input.
    cShopPending::remove(record.purchaseData);
    cShopPending::resetForTest();
}

// A cash invitation's pack bought at the store and confirmed with "purchase": the popup opened
// from its layout over the running layer, its larger pack bought, the store's paid result
// handed over through the native entry point (written down, then passed to the popup, which
// sends "purchase"), and the reply delivered to what that was sent with, as the frame loop would.
template <class Popup>
void buyThroughInvitation(eng::HttpResponse* response) {
    // As in resend(), leftovers are cleared first, so that the only purchase waiting is the one
    // made below.
    cShopPending::resetForTest();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    // Runs one frame with the new scene before the popup is opened on its layer, and a second one
    // follows once the popup is attached, so the purchase is made on a popup that has been through
    // the frame loop.
    director->mainLoop(1.0f / 60);
    Popup* popup = Popup::show(layer);
    if (popup) {
        // show() may return a popup that already has a parent. Adding it a second time would break
        // the rule that a node has one parent, so it is attached only when it has none.
        if (!popup->getParent()) layer->addChild(popup);
        director->mainLoop(1.0f / 60);
        // The same pack name goes into the purchase and into the store's result below, so that the
        // result belongs to what the popup asked for. It is pasted into JSON without escaping,
        // which is fine as long as pack names contain no quotes or backslashes.
        const std::string sku = popup->getVariant().skus[1];
        // The purchase has to be started before the store's result arrives. The observer is set
        // only after this call, so a request made by buy() itself is not mistaken for the
        // confirmation.
        popup->buy(sku);
        const sPurchaseArg paid(0, 0, "{\"orderId\":\"fuzz-invitation\",\"productId\":\"" + sku + "\"}", "s");
        eng::HttpClient* http = eng::HttpClient::getInstance();
        eng::HttpRequest* sent = nullptr;
        auto previous = http->setRequestObserver(
            [&sent](const eng::HttpRequest& request) { sent = const_cast<eng::HttpRequest*>(&request); });
        applyNativeBuy(paid);
        // Taken off before the reply is delivered, for the same two reasons as in resend(): the
        // captured pointer must not change, and the observer must not outlive the local it writes
        // to.
        http->setRequestObserver(previous);
        if (sent && sent->getTarget() && sent->getSelector()) (sent->getTarget()->*sent->getSelector())(http, response);
        cShopPending::remove(paid.purchaseData);
    }
    // Stands outside the popup's block, so the scene is torn down even when no popup could be
    // opened. Otherwise this input's scene would still be running when the next one starts.
    director->reset();
    cShopPending::resetForTest();
}

// One way to deliver a reply. Inputs choose an entry by its position, not by its command, so the
// command is a label, and a word is added where several screens answer the same one ("pet/getcoin
// rank"). The function is a plain pointer, so the lambdas in the table cannot capture anything:
// they have only the response and the global state to work with.
struct Handler {
    const char* command;
    bool needsRow;   // tagged with kFriend, whom the platform list must hold
    void (*reply)(eng::HttpResponse* response);
};

using R = eng::HttpResponse*;
// The order is the seeds' handler byte: append, never reorder.
const Handler kHandlers[] = {
    {"notification", false, [](R r) { deliver(cConnectLayer::create(), &cConnectLayer::onNotifiy, r); }},
    {"login", false, [](R r) { deliver(cConnectLayer::create(), &cConnectLayer::onLogin, r); }},
    {"refresh", false, [](R r) {
         // The session object does not go through deliver(). It is made with new, so the one
         // reference it starts with is given back right here after the reply.
         auto* session = new cResumeDelegate();
         session->onResumeGameServer(nullptr, r);
         session->release();
     }},
    {"linebalance", false, [](R r) { deliver(cShopLayer::create(), &cShopLayer::onBalanceCashN, r); }},
    {"buy coin", false, [](R r) { deliver(cShopLayer::create(), &cShopLayer::onBuyCoinN, r); }},
    {"buy lives", false, [](R r) { deliver(cShopLayer::create(), &cShopLayer::onBuyBallN, r); }},
    {"buy lives period", false, [](R r) { deliver(cShopLayer::create(), &cShopLayer::onBuyBallNTime, r); }},
    {"message", true, [](R r) { deliver(cWeekRankCell::create(), &cWeekRankCell::onSendLife, r); }},
    {"event", true, [](R r) { deliver(cWeekRankCell::create(), &cWeekRankCell::onEventSend, r); }},
    {"friendinfo", true, [](R r) { deliver(cWeekRankCell::create(), &cWeekRankCell::onRequestScoreN, r); }},
    {"pet/getcoin", true, [](R r) { deliver(cWeekRankCell::create(), &cWeekRankCell::onGetCoinN, r); }},
    {"viewmessage", false, [](R r) { deliver(cMainmenuLayer::create(), &cMainmenuLayer::onMessageN, r); }},
    {"invitees", false, [](R r) { deliver(cMainmenuLayer::create(), &cMainmenuLayer::onFriendN, r); }},
    {"lastweek", false, [](R r) { deliver(cMainmenuLayer::create(), &cMainmenuLayer::onLastWeek, r); }},
    {"checkmessage", false, [](R r) { deliver(cMessageLayer::create(), &cMessageLayer::onGetN, r); }},
    {"challengestatus", false, [](R r) { deliver(cMessageLayer::create(), &cMessageLayer::onChallengeInfoN, r); }},
    {"startgame", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onGameStartN, r); }},
    {"experienceValidation", false,
     [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::experienceCharacterCheckN, r); }},
    {"cancelchallenge", false,
     [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onTogetherByRecvRefuseN, r); }},
    {"buyitem", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onMagicN, r); }},
    {"pet/info", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::requestPetInfoN, r); }},
    {"catcare/info", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onCareInfoN, r); }},
    {"every/game/paging", false,
     [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::requestEveryRankingN, r); }},
    {"moretime", false, [](R r) { deliver(cTimePurchaseLayer::create(), &cTimePurchaseLayer::onPurchaseN, r); }},
    {"startgame2", false, [](R r) { deliver(cItemUseLayer::create(), &cItemUseLayer::onPurchaseN, r); }},
    {"gameover", false, [](R r) { deliver(cGameUILayer::create(), &cGameUILayer::onGameOverN, r); }},
    {"hiddengameover", false, [](R r) { deliver(cGameUILayer::create(), &cGameUILayer::BonusGameOverResultN, r); }},
    {"cancelchallenge pause", false, [](R r) { deliver(cPauseLayer::create(), &cPauseLayer::onTogetherCancelN, r); }},
    {"cancelchallenge rank", false,
     [](R r) { deliver(cGameTogetherRank::create(), &cGameTogetherRank::onTogetherCancelN, r); }},
    {"timeline", false,
     [](R r) { deliver(cGameTotalBestResultLayer::create(), &cGameTotalBestResultLayer::onRequestTimelineN, r); }},
    {"pick", false, [](R r) { deliver(cDailygatcharPopupLayer::create(), &cDailygatcharPopupLayer::ResponceGotchaN, r); }},
    {"recom", false, [](R r) { deliver(cRecommenderLayer::create(), &cRecommenderLayer::onRecommN, r); }},
    {"invite", false, [](R r) { deliver(cFriendInviteLayer::create(), &cFriendInviteLayer::onInviteN, r); }},
    {"invitees mission", false,
     [](R r) { deliver(cMissionListInvitePopupNew::create(), &cMissionListInvitePopupNew::onInviteesN, r); }},
    {"every/paging", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::requestMyPageN, r); }},
    {"every/paging top", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::requestTopPageN, r); }},
    {"gachaInfo", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::requestGachaInfoN, r); }},
    {"every/paging table", false, [](R r) { deliver(cWeekRankTable::create(0), &cWeekRankTable::requestPageN, r); }},
    {"boast", false, [](R r) { deliver(cBoastLayer::create(), &cBoastLayer::onSendBoastN, r); }},
    {"boast-check", false, [](R r) { deliver(cRankChangeLayer::create(), &cRankChangeLayer::onSendBoastFriendStateN, r); }},
    {"attend7", false, [](R r) { deliver(cAttendenceEventScrollLayer::create(), &cAttendenceEventScrollLayer::onGetN, r); }},
    {"attend7 new", false,
     [](R r) { deliver(cNewAttendenceEventScrollLayer::create(), &cNewAttendenceEventScrollLayer::onGetN, r); }},
    {"roulette spin", false, [](R r) { deliver(cRouletteGachaPopupLayer::create(), &cRouletteGachaPopupLayer::onSpinN, r); }},
    {"roulette ok", false, [](R r) { deliver(cRouletteGachaPopupLayer::create(), &cRouletteGachaPopupLayer::onOkN, r); }},
    {"pet/buy", false, [](R r) { deliver(cPetgatcharPopupLayer::create(), &cPetgatcharPopupLayer::onBuyN, r); }},
    {"pet/buy from pet", false, [](R r) { deliver(cPetGachaFromPetLayer::create(), &cPetGachaFromPetLayer::onGachaN, r); }},
    {"pet/select", false, [](R r) { deliver(cPetGochaResultLayer::create(), &cPetGochaResultLayer::onUseN, r); }},
    {"pet/sell", false, [](R r) { deliver(cPetInfoLayer::create(), &cPetInfoLayer::onSellOkN, r); }},
    {"pet/levelup", false, [](R r) { deliver(cPetInfoLayer::create(), &cPetInfoLayer::onLevelupOkN, r); }},
    {"gacha", false, [](R r) { deliver(cGachaOpenLayer::create(), &cGachaOpenLayer::requestGachaN, r); }},
    {"getreward", false, [](R r) { deliver(cMissionLayer::create(), &cMissionLayer::onRewardN, r); }},
    {"mission event", false, [](R r) { deliver(cMissionListCell::create(), &cMissionListCell::onRewardN, r); }},
    {"selectchar", false, [](R r) { deliver(cCharacterChoiceCell::create(), &cCharacterChoiceCell::onUseN, r); }},
    {"buy character", false, [](R r) { deliver(cCharacterChoiceCell::create(), &cCharacterChoiceCell::onBuyN, r); }},
    {"selectchar experience", false, [](R r) {
         deliver(cCharacterExperienceBuyPopupLayer::create(), &cCharacterExperienceBuyPopupLayer::onUseN, r);
     }},
    {"startgame challenge", false, [](R r) { deliver(cChallengeCell::create(), &cChallengeCell::onChallengeToUserN, r); }},
    {"cancelchallenge sent", false,
     [](R r) { deliver(cChallengeingLayer::create(), &cChallengeingLayer::onTogetherCancelBySendN, r); }},
    {"buyitem package", false, [](R r) { deliver(cShopMagicLayer::create(), &cShopMagicLayer::onBuyPackageN, r); }},
    {"every/showInfo", false, [](R r) { deliver(cSettingLayer::create(), &cSettingLayer::onShowInfoN, r); }},
    {"wxAttendance", false, [](R r) { deliver(cWXAttendanceLayer::create(), &cWXAttendanceLayer::onSendRewardN, r); }},
    {"event wakeup", false, [](R r) { deliver(cSleepAwake::create(), &cSleepAwake::onRewardN, r); }},
    {"event mileage", false, [](R r) { deliver(cMileageLayer::create(), &cMileageLayer::onRewardN, r); }},
    {"event custom", false, [](R r) { deliver(cCustomPopupLayer::create(), &cCustomPopupLayer::onEventBingoGameN, r); }},
    {"zadive-banner", false, [](R r) { deliver(cCustomPopupLayer::create(), &cCustomPopupLayer::onExternalGameN, r); }},
    {"event guide", false, [](R r) { deliver(cRegularSpecialGuidePopupLayer::create(), &cRegularSpecialGuidePopupLayer::rewardStuffN, r); }},
    {"levelup", false, [](R r) { deliver(cBuyLevelUpPopup::create(), &cBuyLevelUpPopup::onBuyN, r); }},
    {"buy event", false, [](R r) { deliver(cEventPurchaseInductionLayer::create(), &cEventPurchaseInductionLayer::onBuyN, r); }},
    {"selectchar event", false, [](R r) { deliver(cEventPurchaseInductionLayer::create(), &cEventPurchaseInductionLayer::onUseN, r); }},
    {"gachaInfo event", false, [](R r) { deliver(cEventPurchaseInductionLayer::create(), &cEventPurchaseInductionLayer::requestGachaInfoN, r); }},
    {"catcare/info user", false, [](R r) { deliver(cUserInfoLayer::create(), &cUserInfoLayer::onCareN, r); }},
    {"pet/levelup user", false, [](R r) { deliver(cUserInfoLayer::create(), &cUserInfoLayer::onPetLevelUpN, r); }},
    {"catcare/info select", false, [](R r) { deliver(cNewGameSelectLayer::create(), &cNewGameSelectLayer::onCareInfoN, r); }},
    {"timeline congratulation", false, [](R r) { deliver(cCongratulationLayer::create(), &cCongratulationLayer::onRequestTimelineN, r); }},
    {"timeline levelup", false, [](R r) { deliver(cLevelUpLayer::create(), &cLevelUpLayer::onRequestTimeline, r); }},
    {"purchase gift", false, [](R r) { deliver(cGiftLayer::create(), &cGiftLayer::onBuyCashN, r); }},
    {"purchase gift table", false, [](R r) { deliver(cGiftTableLayer::create(), &cGiftTableLayer::onBuyCashN, r); }},
    {"purchase monthly", false, [](R r) { deliver(cEventMonthlyPopup::create(), &cEventMonthlyPopup::onBuyN, r); }},
    {"linebalance ruby sale", false, [](R r) { deliver(cRubySaleLayer::create(), &cRubySaleLayer::onBalanceCashN, r); }},
    {"invite mission", false, [](R r) { deliver(cMissionInvitePopup::create(), &cMissionInvitePopup::onInviteN, r); }},
    {"buy character purchase", false, [](R r) { deliver(cCharacterChoicePurchaseLayer::create(), &cCharacterChoicePurchaseLayer::onBuyN, r); }},
    {"buy character experience", false, [](R r) { deliver(cCharacterExperienceBuyPopupLayer::create(), &cCharacterExperienceBuyPopupLayer::onBuyN, r); }},
    {"catcare/info character", false, [](R r) { deliver(cCharacterChoiceCell::create(), &cCharacterChoiceCell::onCareN, r); }},
    {"selectchar care", false, [](R r) { deliver(cCharacterChoiceCell::create(), &cCharacterChoiceCell::onUseCareN, r); }},
    {"pet/info inventory", false, [](R r) { deliver(cPetInventoryLayer::create(), &cPetInventoryLayer::requestPetInfoN, r); }},
    {"pet/getcoin info", false, [](R r) { deliver(cPetInfoLayer::create(), &cPetInfoLayer::onGetCoinN, r); }},
    {"pet/select info", false, [](R r) { deliver(cPetInfoLayer::create(), &cPetInfoLayer::onUseN, r); }},
    {"every/friend/paging", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::requestFriendPageN, r); }},
    {"pet/getcoin rank", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::onGetCoinN, r); }},
    {"friendinfo menu", false, [](R r) { deliver(cMainmenuLayer::create(), &cMainmenuLayer::onMyInfoN, r); }},
    {"event review", false, [](R r) { deliver(cMainmenuLayer::create(), &cMainmenuLayer::onReviewN, r); }},
    {"event bingo mission", false, [](R r) { deliver(cMissionListCell::create(), &cMissionListCell::onEventBingoGameN, r); }},
    {"startgame check", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onItemgameStartCheckN, r); }},
    {"buyitem package start", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onBuyPackageN, r); }},
    {"buyitem magic", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onBuyMagicN, r); }},
    {"challengestatus start", false, [](R r) { deliver(cItemSelectLayer::create(), &cItemSelectLayer::onChallengeInfoN, r); }},
    {"gameover send challenge", false, [](R r) { deliver(cGameUILayer::create(), &cGameUILayer::onGameOverSendChallengeN, r); }},
    {"gameover recv challenge", false, [](R r) { deliver(cGameUILayer::create(), &cGameUILayer::onGameOverRecvChallengeN, r); }},
    {"event challenge", false, [](R r) { deliver(cChallengeCell::create(), &cChallengeCell::onExternalGameN, r); }},
    {"blocksave", false, [](R r) { deliver(cSettingLayer::create(), &cSettingLayer::onByeN, r); }},
    {"linecredit", false, [](R r) { deliver(cSettingLayer::create(), &cSettingLayer::onCreditsN, r); }},
    {"blockmessage", false, [](R r) { deliver(cSettingLayer::create(), &cSettingLayer::onKakaoN, r); }},
    {"delaccount", false, [](R r) { deliver(cSettingLayer::create(), &cSettingLayer::onBeggingN, r); }},
    {"boast rank", false, [](R r) { deliver(cRankChangeLayer::create(), &cRankChangeLayer::onSendBoastN, r); }},
    {"catcare/act", false, [](R r) { deliver(CARELayer::create(), &CARELayer::onActN, r); }},
    {"catcare/getbonus", false, [](R r) { deliver(CARELayer::create(), &CARELayer::onBonusN, r); }},
    {"catcare/cancelbonus", false, [](R r) { deliver(CARELayer::create(), &CARELayer::onCancelBonusN, r); }},
    {"catcare/change", false, [](R r) { deliver(CARELayer::create(), &CARELayer::onChangeCharacterN, r); }},
    {"every/showInfo agree", false, [](R r) { deliver(cERAgreeLayer::create(), &cERAgreeLayer::requestShowInfoN, r); }},
    {"every/mission effect", false, [](R r) { deliver(cERRankupEffect::create(), &cERRankupEffect::requestMissionN, r); }},
    {"every/mission rankup", false, [](R r) { deliver(cERRankupLayer::create(), &cERRankupLayer::requestMissionN, r); }},
    {"every/yearweek/paging", false, [](R r) { deliver(cERRankLayer::create(), &cERRankLayer::onPageN, r); }},
    {"every/game/paging rank", false, [](R r) {
         // The same reply method as in the entry before, but with the game type set first, so the
         // reply is read by a layer in a different state. The null check is needed here because
         // setGameType() is called before deliver() makes its own.
         cERRankLayer* layer = cERRankLayer::create();
         if (layer) layer->setGameType(13);
         deliver(layer, &cERRankLayer::onPageN, r);
     }},
    {"lastweek rank", false, [](R r) { deliver(cERRankLayer::create(), &cERRankLayer::onFriendN, r); }},
    {"weeklygame", false, [](R r) {
         // Pairs with "lastweek rank" in the same way: onFriendN again, this time on a layer whose
         // game type has been set beforehand.
         cERRankLayer* layer = cERRankLayer::create();
         if (layer) layer->setGameType(13);
         deliver(layer, &cERRankLayer::onFriendN, r);
     }},
    {"area/ranking", false, [](R r) { deliver(cWeekRankLayer::create(), &cWeekRankLayer::requestRCRankN, r); }},
    {"area/change", false, [](R r) { deliver(cRCRegionSelectLayer::create(), &cRCRegionSelectLayer::requestDataN, r); }},
    {"friendinfo area", false, [](R r) {
         // The competitor, the row and the request's tag (kFriend) all use the same id, so the
         // reply can be matched to a known competitor and to the cell showing it. Change one and
         // the others have to follow.
         cRegionalCompetition::sCompetitor c;
         c.userId = "f-1";
         // The competitor list is global and outlives the input, so it is emptied first; otherwise
         // each run of this entry would add the same player again.
         g_rcdata.clearCompetitors();
         g_rcdata.addCompetitor(c);
         cRCRankCell* cell = cRCRankCell::create();
         // The cell is given its row before the reply comes, as an empty cell would not stand for
         // any player. A null cell skips this step and is then turned away by deliver().
         if (cell) {
             cRCRankRow row;
             row.userId = "f-1";
             cell->onUpdate(&row, 0);
         }
         deliver(cell, &cRCRankCell::requestScoreN, r);
     }},
    {"halloffame", false, [](R r) { deliver(cChampionLayer::create(), &cChampionLayer::onHallofFameN, r); }},
    {"tournament/signup", false, [](R r) {
         cChampionRegisterLayer* popup = cChampionRegisterLayer::create();
         // The popup gets its values before the reply is delivered, so the reply method runs on
         // one that has been set up rather than on a bare one.
         if (popup) popup->set(900, 3);
         deliver(popup, &cChampionRegisterLayer::onRegisterN, r);
     }},
    {"linebalance induction", false,
     [](R r) { deliver(cPurchaseInductionLayer::create(), &cPurchaseInductionLayer::onBuyN, r); }},
    {"selectchar invite", false, [](R r) { deliver(cFriendInviteLayer::create(), &cFriendInviteLayer::onUseN, r); }},
    {"regularEvent-confirm", false, [](R r) {
         // Built by hand in the usual order of a create() method: new, init(), autorelease().
         auto* layer = new cRegularSpecialEventLayer();
         if (!layer->init()) {
             // Nothing else holds the layer yet when init() fails, so it is deleted directly and
             // the reply is not delivered.
             delete layer;
             return;
         }
         // Hands the reference from new to the autorelease pool. deliver() only balances its own
         // retain, so without this line the layer would leak.
         layer->autorelease();
         deliver(layer, &cRegularSpecialEventLayer::getMaxStuffReward, r);
     }},
    {"linebalance resend", false, [](R r) { resend(cShopPending::kShopCommand, r); }},
    {"purchase resend", false, [](R r) { resend(cShopPending::kOfferCommand, r); }},
    {"purchase invitation", false, [](R r) { buyThroughInvitation<cPurchaseInductionLayer>(r); }},
    {"purchase invitation pay user", false, [](R r) { buyThroughInvitation<cPayUserPurchaseInductionLayer>(r); }},
};

} // namespace

// Changes an input in place and returns its new length, which must not exceed maxSize. The
// generator is seeded from the argument alone, so the tree mutation for a given input and seed can
// be repeated.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 rng(seed);
    Json::Value root;
    // The order of the tests matters: the size check comes first because size - 2 would wrap
    // around for shorter inputs, and parsing, the costly part, comes last. One time in four, valid
    // JSON goes to the byte mutator as well, which keeps broken text in the mix and may also alter
    // the two leading bytes.
    if (size < 2 || rng() % 4 == 0 ||
        !eng::parseJson(reinterpret_cast<const char*>(data) + 2, size - 2, root))
        return LLVMFuzzerMutate(data, size, maxSize);
    mutateJson(root, rng);
    // The handler byte and the form byte are each redrawn one time in eight, independently. Mostly
    // they stay, so a mutated reply usually reaches the handler its parent reached, while now and
    // then it is tried on another.
    if (rng() % 8 == 0) data[0] = static_cast<uint8_t>(rng());
    if (rng() % 8 == 0) data[1] = static_cast<uint8_t>(rng());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string text = Json::writeString(writer, root);
    // The two leading bytes count towards the limit: with a maxSize of 100 the text may have 98
    // bytes. The old JSON is still in the buffer at this point, so a tree that grew too large is
    // dropped and the bytes are mutated instead, with any redrawn leading byte kept.
    if (text.size() + 2 > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data + 2, text.data(), text.size());
    return text.size() + 2;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initializer, so this setup runs once for the process, at the first input. Anything
    // a handler changes in it carries over to later inputs unless it is put back.
    static bool ready = [] {
        fuzzsupport::setUpScratchRoot("replies");
        // The key has to be in place before bodyOf() is called further down.
        fuzzKey();
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "http://127.0.0.1:9/cdn/", "", "");
        eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        // Puts kFriend into the app friends, which the entries with needsRow depend on. The id is
        // inserted from the constant, so the list and the request's tag cannot drift apart.
        g_Kakao.parserFriends(std::string(R"({"friends_info": [], "app_friends_info": [{"user_id": ")") + kFriend +
                              R"(", "nickname": "F", "profile_image_url": ""}]})");
        return true;
    }();
    (void)ready;
    // Both leading bytes are required, and size - 2 below would wrap around without them. An input
    // of exactly two bytes goes on, with an empty text as its reply.
    if (size < 2) return 0;
    const std::string plain(reinterpret_cast<const char*>(data) + 2, size - 2);
    // The lowest bit of the form byte asks for deflating and the other seven are the cipher
    // offset, 0 to 127. A form byte of 11 means deflated with offset 5.
    const std::string body = bodyOf(plain, (data[1] & 1) != 0, data[1] >> 1);

    eng::HttpClient* http = eng::HttpClient::getInstance();
    // Set for each input, since the client is destroyed at the end of every full run and
    // getInstance() then makes a new one. While the worker is paused, requests sent by the
    // handlers stay queued, which resend() and buyThroughInvitation() need in order to read them.
    http->setWorkerPaused(true);
    auto* request = new eng::HttpRequest();
    // Every reply gets this tag, whichever entry is chosen. The ranking rows use it to find their
    // friend.
    request->setTag(kFriend);
    eng::HttpResponse* response = replyTo(request, body);
    request->release();
    // The modulo lets every byte value choose an entry: 2 is "refresh", and values past the end
    // start again from the front. Appending an entry leaves the bytes below the old count where
    // they were, whereas inserting one would shift the seeds that follow it.
    const Handler& handler = kHandlers[data[0] % (sizeof kHandlers / sizeof kHandlers[0])];
    // The friend is looked up anew for each input because the list is global and was filled only
    // once. If the friend is gone, a row's reply has nobody to belong to and is not delivered.
    if (!handler.needsRow || g_Kakao.getAppFriend(kFriend)) handler.reply(response);
    response->release();
    // Drops the client along with whatever is still queued, so no request reaches the next input.
    // It has to come after the handler, which may still be using a request held in that queue.
    eng::HttpClient::destroyInstance();
    fuzzsupport::endInput();
    return 0;
}

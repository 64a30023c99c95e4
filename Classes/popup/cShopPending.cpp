#include "Classes/popup/cShopPending.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/base/Json.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

#include <map>
#include <set>

namespace {

struct sExpected {
    std::string command;
    std::string giftReceiver;
};
// By store product: how the popup that started its purchase confirms it.
std::map<std::string, sExpected> s_expected;
// Orders whose confirmation is out and unanswered.
std::set<std::string> s_inFlight;
// The list as it should be, while the file could not be written: it stands in for the file
// until a write succeeds.
bool s_unwritten = false;
std::vector<cShopPending::sRecord> s_memory;

std::string fullPath() { return eng::FileUtils::getInstance()->getWritablePath() + cShopPending::kFileName; }

bool textMember(const Json::Value& v, const char* key, std::string& out) {
    if (!jr::has(v, key) || !jr::field(v, key).isString()) return false;
    out = jr::textOf(jr::field(v, key));
    return true;
}

bool writeList(const std::vector<cShopPending::sRecord>& records) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (records.empty()) {
        if (files->isFileExist(fullPath())) files->removeFile(cShopPending::kFileName);
        return !files->isFileExist(fullPath());
    }
    Json::Value list(Json::arrayValue);
    for (const cShopPending::sRecord& r : records) {
        Json::Value e(Json::objectValue);
        e["command"] = r.command;
        e["sku"] = r.sku;
        e["info"] = r.purchaseData;
        e["signature"] = r.signature;
        if (!r.giftReceiver.empty()) e["fusn"] = r.giftReceiver;
        list.append(e);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return files->writeFile(cShopPending::kFileName, Json::writeString(writer, list));
}

// Writes the list; when that fails it is kept in memory in the file's place.
bool save(const std::vector<cShopPending::sRecord>& records) {
    if (writeList(records)) {
        if (s_unwritten) eng::log("[I] cShopPending - the pending purchase list is written again");
        s_unwritten = false;
        s_memory.clear();
        return true;
    }
    eng::log("[W] cShopPending - the pending purchase list could not be written; %zu kept in memory",
             records.size());
    s_unwritten = true;
    s_memory = records;
    return false;
}

// Carries one resent record to the server and applies the answer; gone after the reply.
class Courier : public eng::Node {
public:
    static Courier* create(const cShopPending::sRecord& record) {
        auto* c = new Courier();
        c->init();
        c->autorelease();
        c->m_record = record;
        return c;
    }
    void onReply(eng::Node*, void* data) {
        cResponse response(data);
        const int result = response.getSuccess();
        const cShopPending::Outcome outcome = cShopPending::settle(m_record.purchaseData, result);
        if (m_record.command == cShopPending::kOfferCommand) {
            onOfferReply(result, response.getValue());
        } else if (outcome == cShopPending::kConfirmed) {
            const Json::Value& detail = response.getValue();
            g_Account.onMilkBuy(detail);
            eng::NotificationCenter::getInstance()->postNotification("changecash", this);
            unsigned amount = 0;
            if (const cItemData::sItem* pack = g_itemdata.getItemMilk(m_record.sku)) amount = pack->getValue();
            else amount = static_cast<unsigned>(g_Account.getRubySale().getCount(m_record.sku));
            // An order credited before (the reply lost, the app killed) answers 0 with nothing
            // added: the balances still come, the credit hint does not.
            const bool before = jr::has(detail, "addcash") && jr::field(detail, "addcash").isNumeric() &&
                                jr::doubleOf(jr::field(detail, "addcash"), -1) == 0;
            // The lobby may have gone while the request was out; the courier then has no parent.
            eng::Node* parent = getParent();
            if (parent && !before) cHintLayer::show(parent, VUMPString::Format(45, amount), 1);
        } else {
            eng::log("[W] cShopPending - a resent purchase was answered %d", result);
        }
        removeFromParentAndCleanup(true);
    }

private:
    // An offer's package: a granted character joins the account, rubies are credited; the
    // store product is consumed once the server has credited the order (0, or 10 for one
    // credited before).
    void onOfferReply(int result, const Json::Value& detail) {
        if (result == 0) {
            uint32_t code = acctjson::U(detail, "newcharacter");
            if (code == 0) code = acctjson::U(detail, "itemcode");
            if (code != 0) {
                Json::Value granted = detail;
                granted["itemcode"] = code;
                g_Account.onCharacterBuy(granted);
            } else {
                g_Account.onMilkBuy(detail);
            }
            eng::NotificationCenter::getInstance()->postNotification("changecash", this);
        } else if (result != 10) {
            eng::log("[W] cShopPending - a resent offer purchase was answered %d", result);
        }
        if ((result == 0 || result == 10) && !m_record.sku.empty()) g_Purchase.consume(m_record.sku);
    }

    cShopPending::sRecord m_record;
};

} // namespace

cShopPending::Outcome cShopPending::outcome(int result) {
    if (result == 0) return kConfirmed;
    if (cResponse::isLost(result) || result == 99 || result == 98 || result >= 500) return kRetry;
    return kRefused;
}

std::vector<cShopPending::sRecord> cShopPending::load() {
    if (s_unwritten) return s_memory;
    std::vector<sRecord> records;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string path = fullPath();
    if (!files->isFileExist(path)) return records;
    Json::Value list;
    if (!eng::parseJsonLogged(files->getStringFromFile(path), list, kFileName) || !list.isArray()) {
        eng::log("[W] cShopPending - %s is not a list of purchases; ignored", kFileName);
        return records;
    }
    for (const Json::Value& e : list) {
        sRecord r;
        if (!e.isObject() || !textMember(e, "command", r.command) || !textMember(e, "sku", r.sku) ||
            !textMember(e, "info", r.purchaseData) || !textMember(e, "signature", r.signature)) {
            eng::log("[W] cShopPending - a malformed pending purchase is skipped");
            continue;
        }
        if (jr::has(e, "fusn") && !textMember(e, "fusn", r.giftReceiver)) {
            eng::log("[W] cShopPending - a pending gift without a readable receiver is skipped");
            continue;
        }
        records.push_back(r);
    }
    return records;
}

bool cShopPending::add(const sRecord& record) {
    std::vector<sRecord> records = load();
    std::vector<sRecord> kept;
    for (const sRecord& r : records) {
        if (r == record) return !s_unwritten;
        if (r.purchaseData != record.purchaseData) kept.push_back(r);
    }
    kept.push_back(record);
    return save(kept);
}

bool cShopPending::hasUnwritten() { return s_unwritten && !s_memory.empty(); }

bool cShopPending::flush() { return !s_unwritten || save(s_memory); }

void cShopPending::expect(const char* command, const std::string& sku, const std::string& giftReceiver) {
    if (!command || sku.empty()) return;
    s_expected[sku] = sExpected{command, giftReceiver};
}

std::string cShopPending::productOf(const sPurchaseArg& result) {
    Json::Value record;
    if (eng::parseJson(result.purchaseData, record) && jr::field(record, "productId").isString() &&
        !jr::textOf(jr::field(record, "productId")).empty())
        return jr::textOf(jr::field(record, "productId"));
    return g_Purchase.getSku();
}

bool cShopPending::recordArrival(const sPurchaseArg& result) {
    if (result.resultCode != 0 || result.purchaseData.empty()) return true;
    sRecord record;
    record.sku = productOf(result);
    record.purchaseData = result.purchaseData;
    record.signature = result.dataSignature;
    const auto expected = s_expected.find(record.sku);
    if (expected != s_expected.end()) {
        record.command = expected->second.command;
        record.giftReceiver = expected->second.giftReceiver;
    }
    // Else a purchase the store hands over again after a restart, which no popup of this run
    // asked for: its confirmation is chosen when it is sent (the catalogue that tells a ruby pack
    // from an offer may not be there yet, the store answers right after the launch).
    if (add(record)) return true;
    eng::log("[E] cShopPending - a store purchase of %s could not be written down", record.sku.c_str());
    return false;
}

cShopPending::Outcome cShopPending::settle(const std::string& purchaseData, int result) {
    s_inFlight.erase(purchaseData);
    const Outcome o = outcome(result);
    if (o != kRetry) remove(purchaseData);
    return o;
}

bool cShopPending::isInFlight(const std::string& purchaseData) { return s_inFlight.count(purchaseData) != 0; }

void cShopPending::showStorageFull() {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) {
        eng::log("[W] cShopPending - a purchase is kept in memory only; no screen to say so");
        return;
    }
    cPopupOk::show(main, VUMPString::Get(kTextStorageFull));
}

void cShopPending::resetForTest() {
    s_expected.clear();
    s_inFlight.clear();
    s_unwritten = false;
    s_memory.clear();
}

bool cShopPending::remove(const std::string& purchaseData) {
    std::vector<sRecord> records = load();
    std::vector<sRecord> kept;
    for (const sRecord& r : records)
        if (r.purchaseData != purchaseData) kept.push_back(r);
    if (kept.size() == records.size()) return true;
    return save(kept);
}

void cShopPending::send(const sRecord& record, eng::Node* target, eng::SEL_CallFuncND method,
                        eng::Node* overlayParent) {
    cRequest request(record.command);
    const bool offer = record.command == kOfferCommand;
    if (!offer) request.put("sku", record.sku);
    request.put("info", record.purchaseData);
    request.put("signature", record.signature);
    if (offer && !record.giftReceiver.empty()) request.put("fusn", record.giftReceiver);
    else if (offer) request.put("special", 1);
    s_inFlight.insert(record.purchaseData);
    request.send(target, method, overlayParent != nullptr, overlayParent);
}

std::string cShopPending::commandFor(const std::string& sku) {
    const bool rubies = g_itemdata.getItemMilk(sku) != nullptr || g_Account.getRubySale().getCount(sku) > 0 ||
                        cShopLayer::isStorePackage(sku);
    return rubies ? kShopCommand : kOfferCommand;
}

int cShopPending::resendAll(eng::Node* parent) {
    if (!parent) return 0;
    flush();
    int sent = 0;
    for (sRecord r : load()) {
        if (r.purchaseData.empty() || isInFlight(r.purchaseData)) continue;
        if (r.command.empty()) r.command = commandFor(r.sku);
        g_Purchase.forgetHeld(r.purchaseData);
        Courier* courier = Courier::create(r);
        parent->addChild(courier);
        send(r, courier, callfuncND_selector(Courier::onReply), nullptr);
        ++sent;
    }
    if (sent > 0) eng::log("[I] cShopPending - %d unconfirmed store purchase(s) sent again", sent);
    return sent;
}

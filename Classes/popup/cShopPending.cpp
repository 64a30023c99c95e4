#include "Classes/popup/cShopPending.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/base/Json.h"
#include "engine/node/Node.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

std::string fullPath() { return eng::FileUtils::getInstance()->getWritablePath() + cShopPending::kFileName; }

bool textMember(const Json::Value& v, const char* key, std::string& out) {
    if (!jr::has(v, key) || !jr::field(v, key).isString()) return false;
    out = jr::textOf(jr::field(v, key));
    return true;
}

bool save(const std::vector<cShopPending::sRecord>& records) {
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
    if (files->writeFile(cShopPending::kFileName, Json::writeString(writer, list))) return true;
    eng::log("[W] cShopPending - the pending purchase list could not be written");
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
        const cShopPending::Outcome outcome = cShopPending::outcome(result);
        if (outcome != cShopPending::kRetry) cShopPending::remove(m_record.purchaseData);
        if (m_record.command == cShopPending::kOfferCommand) {
            onOfferReply(result, response.getValue());
        } else if (outcome == cShopPending::kConfirmed) {
            const Json::Value& detail = response.getValue();
            g_Account.onMilkBuy(detail);
            eng::NotificationCenter::getInstance()->postNotification("changecash", this);
            unsigned amount = 0;
            if (const cItemData::sItem* pack = g_itemdata.getItemMilk(m_record.sku)) amount = pack->getValue();
            else amount = static_cast<unsigned>(g_Account.getRubySale().getCount(m_record.sku));
            // The lobby may have gone while the request was out; the courier then has no parent.
            if (eng::Node* parent = getParent()) cHintLayer::show(parent, VUMPString::Format(45, amount), 1);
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
    if (result < 0 || result == 99 || result == 98 || result >= 500) return kRetry;
    return kRefused;
}

std::vector<cShopPending::sRecord> cShopPending::load() {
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
    for (const sRecord& r : records)
        if (r == record) return true;
    records.push_back(record);
    return save(records);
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
    request.send(target, method, overlayParent != nullptr, overlayParent);
}

int cShopPending::resendAll(eng::Node* parent) {
    if (!parent) return 0;
    const std::vector<sRecord> records = load();
    for (const sRecord& r : records) {
        Courier* courier = Courier::create(r);
        parent->addChild(courier);
        send(r, courier, callfuncND_selector(Courier::onReply), nullptr);
    }
    return static_cast<int>(records.size());
}

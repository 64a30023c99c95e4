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
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/node/Node.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
cShopPending::Saved s_lastSave = cShopPending::kSaved;
// The list file is damaged and could not be set aside: it must not be written over.
bool s_mainBlocked = false;
bool s_timerOn = false;
float s_sinceHeldSend = 0;   // seconds since records held in memory last went out
constexpr const char* kTimerKey = "shop-pending-held";

std::string rootPath() { return eng::FileUtils::getInstance()->getWritablePath(); }
std::string fullPath() { return rootPath() + cShopPending::kFileName; }
std::string reservePath() { return rootPath() + cShopPending::kReserveName; }

bool isRegular(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool textMember(const Json::Value& v, const char* key, std::string& out) {
    if (!jr::has(v, key) || !jr::field(v, key).isString()) return false;
    out = jr::textOf(jr::field(v, key));
    return true;
}

// One stored record; false (logged) when it lacks a text it needs.
bool readRecord(const Json::Value& e, cShopPending::sRecord& r) {
    if (!e.isObject() || !textMember(e, "command", r.command) || !textMember(e, "sku", r.sku) ||
        !textMember(e, "info", r.purchaseData) || !textMember(e, "signature", r.signature)) {
        eng::log("[W] cShopPending - a malformed pending purchase is skipped");
        return false;
    }
    if (jr::has(e, "fusn") && !textMember(e, "fusn", r.giftReceiver)) {
        eng::log("[W] cShopPending - a pending gift without a readable receiver is skipped");
        return false;
    }
    return true;
}

// The whole records of a list that does not parse: every complete object at the list's top
// level (a file cut short keeps the records before the cut).
std::vector<cShopPending::sRecord> salvage(const std::string& text) {
    std::vector<cShopPending::sRecord> out;
    size_t i = text.find('[');
    if (i == std::string::npos) return out;
    int depth = 0;
    bool inText = false, escaped = false;
    size_t start = 0;
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (depth == 0) start = i;
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) break;   // the list's own end
            if (--depth == 0 && c == '}') {
                Json::Value e;
                cShopPending::sRecord r;
                if (eng::parseJson(text.substr(start, i - start + 1), e) && readRecord(e, r)) out.push_back(r);
            }
        }
    }
    return out;
}

enum FileState { kAbsent, kUnreadable, kWhole, kDamaged };

// Reads a list file into out: kWhole when every byte made sense, kDamaged (out: the whole records
// found) when not, kUnreadable when its bytes cannot be had.
FileState readListFile(const std::string& path, std::vector<cShopPending::sRecord>& out) {
    out.clear();
    if (!isRegular(path)) return kAbsent;
    std::vector<unsigned char> bytes;
    if (!eng::FileUtils::readFileAt(path, bytes)) return kUnreadable;
    const std::string text(bytes.begin(), bytes.end());
    Json::Value list;
    if (!eng::parseJson(text, list) || !list.isArray()) {
        out = salvage(text);
        return kDamaged;
    }
    FileState state = kWhole;
    for (const Json::Value& e : list) {
        cShopPending::sRecord r;
        if (readRecord(e, r)) out.push_back(r);
        else state = kDamaged;
    }
    return state;
}

// The names in the storage root that begin with the prefix, in order.
std::vector<std::string> namesWith(const std::string& prefix) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(rootPath().c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size()) names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The first "<prefix>N" not taken yet.
std::string freeName(const char* prefix) {
    for (unsigned n = 1;; ++n) {
        const std::string name = std::string(prefix) + std::to_string(n);
        struct stat st;
        if (::lstat((rootPath() + name).c_str(), &st) != 0) return name;
    }
}

bool renameInRoot(const std::string& from, const std::string& toName) {
    if (::rename(from.c_str(), (rootPath() + toName).c_str()) != 0) return false;
    eng::FileUtils::noteFilesChanged();
    return true;
}

std::string listText(const std::vector<cShopPending::sRecord>& records) {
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
    return Json::writeString(writer, list);
}

// Writes the list as usual; on failure error gets the errno.
bool writeList(const std::vector<cShopPending::sRecord>& records, int& error) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (s_mainBlocked) {
        error = EACCES;
        return false;
    }
    if (records.empty()) {
        if (!isRegular(fullPath())) return true;
        if (files->removeFile(cShopPending::kFileName)) return true;
        error = errno != 0 ? errno : EIO;
        return false;
    }
    if (files->writeFile(cShopPending::kFileName, listText(records))) return true;
    error = files->getLastWriteError();
    return false;
}

// Writes the text over the reserve's own bytes and renames the reserve to the list: no new
// space is taken. False when there is no reserve large enough or a step fails (the reserve then
// keeps its name; its bytes are only a reserve's).
bool writeIntoReserve(const std::string& text) {
    // The launch makes the reserve on the storage worker: that is done before it is used.
    eng::StorageWorker::get().flush();
    const std::string reserve = reservePath();
    const int fd = ::open(reserve.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= text.size();
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    ok = ok && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && renameInRoot(reserve, cShopPending::kFileName);
}

void startHeldTimer();

// Writes the list; when the storage is full, over the reserve; when that fails too it is kept
// in memory in the file's place.
bool save(const std::vector<cShopPending::sRecord>& records) {
    int error = 0;
    if (writeList(records, error)) {
        if (s_unwritten) eng::log("[I] cShopPending - the pending purchase list is written again");
        s_unwritten = false;
        s_memory.clear();
        s_lastSave = cShopPending::kSaved;
        cShopPending::keepReserve();
        return true;
    }
    const bool full = cShopPending::isFullError(error);
    if (full && !s_mainBlocked && !records.empty() && writeIntoReserve(listText(records))) {
        eng::log("[W] cShopPending - the storage is full; the pending purchase list is written over its reserve");
        s_unwritten = false;
        s_memory.clear();
        s_lastSave = cShopPending::kSavedInReserve;
        return true;
    }
    eng::log("[W] cShopPending - the pending purchase list could not be written (%s); %zu kept in memory",
             std::strerror(error), records.size());
    s_unwritten = true;
    s_memory = records;
    s_lastSave = full ? cShopPending::kHeldFull : cShopPending::kHeldBlocked;
    startHeldTimer();
    return false;
}

// A list file that cannot be read or parsed goes aside under a name of its own; set-aside files
// that can be read now give their whole records to the list.
void tidyFiles() {
    if (rootPath().empty()) return;
    std::vector<cShopPending::sRecord> records;
    const FileState state = readListFile(fullPath(), records);
    s_mainBlocked = false;
    if (state == kUnreadable || state == kDamaged) {
        const std::string aside = freeName(cShopPending::kKeptPrefix);
        if (renameInRoot(fullPath(), aside)) {
            eng::log("[W] cShopPending - %s could not be %s; set aside as %s", cShopPending::kFileName,
                     state == kUnreadable ? "read" : "parsed", aside.c_str());
            records.clear();
        } else {
            eng::log("[E] cShopPending - %s could not be read and cannot be set aside; it is left as it is",
                     cShopPending::kFileName);
            s_mainBlocked = true;
            return;
        }
    }
    for (const std::string& name : namesWith(cShopPending::kKeptPrefix)) {
        std::vector<cShopPending::sRecord> found;
        const FileState kept = readListFile(rootPath() + name, found);
        if (kept == kUnreadable || kept == kAbsent) continue;
        std::vector<cShopPending::sRecord> merged = found;
        for (const cShopPending::sRecord& r : records) {
            merged.erase(std::remove_if(merged.begin(), merged.end(),
                                        [&](const cShopPending::sRecord& m) { return m.purchaseData == r.purchaseData; }),
                         merged.end());
        }
        merged.insert(merged.end(), records.begin(), records.end());
        if (!found.empty() && !save(merged)) return;   // held in memory; the file stays for later
        if (!found.empty()) records = merged;
        eng::log("[I] cShopPending - %zu purchase(s) taken from %s", found.size(), name.c_str());
        if (kept == kWhole) eng::FileUtils::getInstance()->removeFile(name);
        else renameInRoot(rootPath() + name, freeName(cShopPending::kSalvagedPrefix));
    }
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

// While records are held in memory: the 30 s resend, and the resend when a box about them is
// answered. One for the process.
class HeldKeeper : public eng::Node {
public:
    void onBoxAnswered() { cShopPending::resendHeld(); }
    void tick(float dt) {
        if (!cShopPending::hasUnwritten()) {
            eng::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
            s_timerOn = false;
            return;
        }
        s_sinceHeldSend += dt;
        if (s_sinceHeldSend >= cShopPending::kHeldResendSeconds) cShopPending::resendHeld();
    }
};

HeldKeeper* heldKeeper() {
    static HeldKeeper* keeper = [] {
        auto* k = new HeldKeeper();
        k->init();
        return k;   // never released: it lives for the process
    }();
    return keeper;
}

// Ticks once a second; the resend is due kHeldResendSeconds after the last one went.
void startHeldTimer() {
    if (s_timerOn) return;
    s_timerOn = true;
    s_sinceHeldSend = 0;
    HeldKeeper* keeper = heldKeeper();
    eng::Director::getInstance()->getScheduler()->schedule([keeper](float dt) { keeper->tick(dt); }, keeper, 1.0f,
                                                           eng::Node::kRepeatForever, 1.0f, false, kTimerKey);
}

} // namespace

cShopPending::Outcome cShopPending::outcome(int result) {
    if (result == 0) return kConfirmed;
    if (cResponse::isLost(result) || result == 99 || result == 98 || result >= 500) return kRetry;
    return kRefused;
}

std::vector<cShopPending::sRecord> cShopPending::load() {
    if (s_unwritten) return s_memory;
    tidyFiles();
    if (s_unwritten) return s_memory;
    std::vector<sRecord> records;
    if (readListFile(fullPath(), records) != kWhole) records.clear();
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

bool cShopPending::flush() {
    if (!s_unwritten) return true;
    const std::vector<sRecord> held = s_memory;
    // A list file of another run's making may have come in the meantime: never written over.
    s_unwritten = false;
    tidyFiles();
    if (s_unwritten) return false;
    std::vector<sRecord> records;
    if (readListFile(fullPath(), records) != kWhole) records.clear();
    for (const sRecord& r : held) {
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const sRecord& m) { return m.purchaseData == r.purchaseData; }),
                      records.end());
    }
    records.insert(records.end(), held.begin(), held.end());
    return save(records);
}

cShopPending::Saved cShopPending::lastSave() { return s_lastSave; }

bool cShopPending::isFullError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

void cShopPending::keepReserve() {
    if (rootPath().empty()) return;
    struct stat st;
    size_t list = 0;
    if (::stat(fullPath().c_str(), &st) == 0 && S_ISREG(st.st_mode)) list = static_cast<size_t>(st.st_size);
    const size_t want = std::max(kReserveBytes, 2 * list);
    if (::stat(reservePath().c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= want)
        return;
    if (!eng::FileUtils::getInstance()->writeFile(kReserveName, std::string(want, ' ')))
        eng::log("[W] cShopPending - no room for the pending purchases' reserve");
}

bool cShopPending::isPending(const std::string& purchaseData) {
    for (const sRecord& r : load())
        if (r.purchaseData == purchaseData) return true;
    return false;
}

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

void cShopPending::showStorageBox() {
    int text = 0;
    switch (s_lastSave) {
    case kSaved: return;
    case kSavedInReserve: text = kTextSavedOnFullStorage; break;
    case kHeldFull: text = kTextStorageFull; break;
    case kHeldBlocked: text = kTextStorageBlocked; break;
    }
    eng::Layer* main = getCurrentMainLayer();
    if (!main) {
        eng::log("[W] cShopPending - a purchase the storage could not take as usual; no screen to say so");
        return;
    }
    cPopupOk::show(main, VUMPString::Get(text), heldKeeper(), callfunc_selector(HeldKeeper::onBoxAnswered));
}

int cShopPending::resendHeld() {
    if (!hasUnwritten()) return 0;
    eng::Node* parent = getCurrentMainLayer();
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    s_sinceHeldSend = 0;
    return resendAll(parent);
}

void cShopPending::resetForTest() {
    s_expected.clear();
    s_inFlight.clear();
    s_unwritten = false;
    s_memory.clear();
    s_lastSave = kSaved;
    s_mainBlocked = false;
    if (s_timerOn) eng::Director::getInstance()->getScheduler()->unschedule(kTimerKey, heldKeeper());
    s_timerOn = false;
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

/*
 * Turns the text of a patch list into a queue of files and works through it. planCheck decides
 * from local digests what to fetch, checkUpdate applies that plan, and dispatchNext requests the
 * front entry. A successful reply is stored by a worker job running storeFile; a frame-end hook
 * then calls completeStore, which pops the entry and moves on, or passes the code to updateFailed.
 * An entry stays at the front until it is stored or left out, so a retry just dispatches again.
 * m_pending and m_generation tell current replies and stores from those of an earlier queue.
 */
#include "Classes/data/cUpdateManager.h"

#include "Classes/core/MD5.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cStoredScenes.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cConnectLayer.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/core/TransferLimits.h"

#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Number.h"

namespace jr = eng::jsonread;

namespace {

// Null before the first use and again after a purge, so the static functions that may run at such
// times test it first.
cUpdateManager* s_instance = nullptr;

// Atomic because storeFile can run on the storage worker as well as on a calling thread, and two
// writes must not share a temporary name.
std::atomic<unsigned> s_tempCounter{0};

// A member of another type counts as absent: a numeric "hash", for example, gives the fallback.
std::string textOr(const Json::Value& obj, const char* key, const char* fallback) {
    const Json::Value& v = jr::field(obj, key);
    return v.isString() ? jr::textOf(v) : std::string(fallback);
}

// "dir_sub%03d" of i for 0 <= i < count, in order. The member names are scanned rather than
// every number formatted, so a huge count costs no more than the members the list holds.
std::vector<std::string> subFolderKeys(const Json::Value& list, long long count) {
    std::vector<std::pair<long long, std::string>> keys;
    if (count <= 0) return {};
    for (const std::string& name : jr::keys(list)) {
        // "dir_sub" is 7 characters, so these bounds admit 3 to 10 digits after it.
        if (name.compare(0, 7, "dir_sub") != 0 || name.size() < 10 || name.size() > 17) continue;
        const std::string digits = name.substr(7);
        // Digits only, so that a signed form such as "dir_sub-01" is not taken for a number.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        int64_t i = 0;
        if (!eng::number::parseInt64(digits, i)) continue;
        char expected[32];
        // Formatting the number back admits one spelling for each: "dir_sub0007" parses as 7,
        // which formats as "dir_sub007", so the longer name is skipped.
        std::snprintf(expected, sizeof expected, "dir_sub%03lld", static_cast<long long>(i));
        if (name != expected || i >= count) continue;
        keys.emplace_back(i, name);
    }
    // Sorted by number, since text order would put "dir_sub1000" before "dir_sub999".
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> out;
    for (auto& k : keys) out.push_back(k.second);
    return out;
}

} // namespace

// --- construction ----------------------------------------------------------------------

cUpdateManager* cUpdateManager::sharedUpdateManager() {
    if (!s_instance) s_instance = new cUpdateManager();
    return s_instance;
}

void cUpdateManager::purgeSharedUpdateManager() {
    if (!s_instance) return;
    cUpdateManager* old = s_instance;
    // Cleared before the rest, so that the static functions no longer reach the old object while
    // it is being wound up.
    s_instance = nullptr;
    old->m_layer = nullptr;
    old->abandonStore();
    old->release();   // an outstanding request still holds its own reference
}

// A store job writes through a plain pointer into the Store, so it must have finished before that
// memory goes.
cUpdateManager::~cUpdateManager() { abandonStore(); }

// Only a matching layer is cleared: when a newer layer has already started a check, the older one
// going away must not silence its reports.
void cUpdateManager::forgetLayer(cConnectLayer* layer) {
    if (s_instance && s_instance->m_layer == layer) s_instance->m_layer = nullptr;
}

// --- the check --------------------------------------------------------------------------

cUpdateManager::sCheckPlan cUpdateManager::planCheck(const char* data, size_t size, bool patchOff,
                                                     const std::string& root) {
    sCheckPlan plan;
    // The switch and the root are kept in the plan so that checkUpdate can tell whether they have
    // changed since.
    plan.patchOff = patchOff;
    plan.root = root;
    Json::Value list;
    std::string error;
    if (!data || !eng::parseJson(data, size, list, &error)) {
        // Null data leaves no note. For a parse error only the first line of the message is kept,
        // so the note stays on one log line.
        if (data) plan.notes.push_back("the patch list: not valid JSON (" + std::to_string(size) + " bytes): " +
                                       error.substr(0, error.find('\n')));
        return plan;
    }
    // Valid JSON that is not an object, such as an array, ends here with isList still false.
    if (!list.isObject()) return plan;
    plan.isList = true;

    // Folders first: the files below may need them.
    const Json::Value& rootFolder = jr::field(list, "dir_root");
    // Subfolder names are joined to this one: "img" and "a" give "img/a". The root folder is
    // therefore listed ahead of them, as it has to exist first.
    std::string rootName = rootFolder.isString() ? jr::textOf(rootFolder) : std::string();
    if (rootFolder.isString()) plan.folders.push_back(rootName);
    if (jr::has(list, "dir_sound") && jr::field(list, "dir_sound").isString())
        plan.folders.push_back(jr::textOf(jr::field(list, "dir_sound")));
    const Json::Value& subCount = jr::field(list, "dir_subcnt");
    long long count = subCount.isInt64() ? jr::int64Of(subCount) : 0;
    for (const std::string& key : subFolderKeys(list, count)) {
        if (jr::field(list, key).isString()) plan.folders.push_back(rootName + "/" + jr::textOf(jr::field(list, key)));
    }

    // With patching switched off the folders are still planned but the queue stays empty, so
    // checkUpdate finishes at once with false.
    if (!patchOff) {
        const Json::Value& files = jr::field(list, "file");
        if (files.isArray()) {
            for (Json::ArrayIndex i = 0; i < files.size(); ++i) planEntry(jr::at(files, i), plan);
        }
    }
    return plan;
}

eng::HttpRequest::Reader cUpdateManager::listReader() {
    // Both are read here, on the requesting thread, and captured by value, so the reader does not
    // touch the settings from the network thread.
    const bool patchOff = g_Setting.IsPatchoff();
    const std::string root = cFileUtil::GetStorePath();
    return [patchOff, root](const std::vector<char>& body) -> std::shared_ptr<eng::HttpReading> {
        auto reading = std::make_shared<sPlanReading>();
        // An empty body may give a null pointer, which planCheck answers with a plan that is not a
        // list.
        reading->plan = planCheck(body.data(), body.size(), patchOff, root);
        return reading;
    };
}

// The plan in ahead must come from this same text: the freshness test compares the switch and the
// root, not the text.
bool cUpdateManager::checkUpdate(const char* data, unsigned long size, cConnectLayer* layer, const sCheckPlan* ahead) {
    // A plan worked out ahead holds while what it was worked out under holds.
    const bool fresh = ahead && ahead->patchOff == g_Setting.IsPatchoff() && ahead->root == cFileUtil::GetStorePath();
    // Declared outside the branch because the reference below may bind to it for the rest of the
    // method.
    sCheckPlan planned;
    if (!fresh) planned = planCheck(data, size, g_Setting.IsPatchoff(), cFileUtil::GetStorePath());
    const sCheckPlan& plan = fresh ? *ahead : planned;
    // Left before the queue, the layer or the generation is touched, so a bad reply does not
    // disturb a step already under way.
    if (!plan.isList) {
        for (const std::string& note : plan.notes) eng::log("%s", note.c_str());
        eng::log("checkUpdate : the patch list is not JSON");
        return false;
    }
    // This needs the raw text, so data must be valid even when a ready plan is given.
    cStoredScenes::onPatchList(data, size);
    for (const std::string& folder : plan.folders) createDir(folder);

    // A store may still be running for the old queue. Its job holds a copy of its entry, so
    // clearing is harmless to it, and its result is dropped later by generation. The retry count
    // and the left-out archives are not reset here: they span checks.
    m_queue.clear();
    m_pending = nullptr;   // a reply still on its way belongs to the old queue
    ++m_generation;        // and so does a file being stored
    for (const std::string& note : plan.notes) eng::log("%s", note.c_str());
    // An archive refused earlier in the run is not fetched again: it was said once.
    for (const sUpdateData& entry : plan.queue)
        if (!isZipFile(entry.file) || !m_leftOut.count(entry.file + "\n" + entry.hash)) m_queue.push_back(entry);
    // Set before dispatchNext, which may report to the layer straight away. The total is fixed
    // here too, while the queue shrinks as entries are done.
    m_layer = layer;
    m_total = static_cast<int>(m_queue.size());
    eng::log("startCheckUpdate : patch count : %d", m_total);
    if (m_queue.empty()) {
        // False means there was nothing to do. A queue that held entries ends with true from
        // dispatchNext, even if all of them were archives left out.
        if (m_layer) m_layer->onUpdateFinished(false);
    } else {
        dispatchNext();
    }
    return true;
}

// The order of the tests matters: the name is checked before any digest is taken, since hashing
// already opens a path built from it.
void cUpdateManager::planEntry(const Json::Value& entry, sCheckPlan& plan) {
    if (!entry.isObject()) {
        plan.notes.push_back("checkUpdate : a file entry is not an object");
        return;
    }
    sUpdateData data;
    data.file = textOr(entry, "file", "");
    data.hash = textOr(entry, "hash", "");
    const Json::Value& size = jr::field(entry, "size");
    // A negative, fractional or over-32-bit size becomes 0, which affects nothing but the progress
    // report.
    data.size = size.isUInt() ? jr::uintOf(size) : 0;
    const bool zip = isZipFile(data.file);

    if (!isSafePatchPath(data.file)) {
        plan.notes.push_back("checkUpdate : refused file name : " + data.file);
        // Queued with its code rather than dropped, so the failure comes out at this entry's turn
        // in list order.
        data.refusedCode = zip ? kUnzipFailed : kCannotOpen;
        plan.queue.push_back(data);
        return;
    }
    if (isOwnFile(data.file)) {
        plan.notes.push_back("checkUpdate : refused app file : " + data.file);
        // Not queued, so it does not count towards the total the layer is shown.
        return;
    }
    // An archive is unpacked from memory and not kept as a file, so the digests of its members,
    // not its own, show whether it is up to date.
    if (jr::has(entry, "sub")) {
        const Json::Value& sub = jr::field(entry, "sub");
        // A member the list names outside the zip's folder refuses the whole zip.
        std::string folder = data.file.substr(0, data.file.rfind('/') + 1);
        if (sub.isArray()) {
            for (Json::ArrayIndex i = 0; i < sub.size(); ++i) {
                const Json::Value& m = jr::at(sub, i);
                // Malformed members are passed over here because isZipUpdateAt counts them as
                // differing, which gets the archive fetched.
                if (!m.isObject() || !jr::field(m, "file").isString()) continue;
                const std::string member = folder + jr::textOf(jr::field(m, "file"));
                if (!isSafePatchPath(member)) {
                    plan.notes.push_back("checkUpdate : refused zip member : " + jr::textOf(jr::field(m, "file")));
                    data.refusedCode = kUnzipFailed;
                    plan.queue.push_back(data);
                    return;
                }
                // Logged but no reason to refuse the archive: storeFile skips this member when
                // unpacking.
                if (isOwnFile(member)) plan.notes.push_back("checkUpdate : refused app file : " + member);
            }
        }
        if (isZipUpdateAt(plan.root, data.file, sub)) plan.queue.push_back(data);
        return;
    }
    // Room for 32 hex digits and the terminating zero.
    char local[33];
    // A missing file is settled by the first test, so local is not read unfilled. An entry without
    // a hash has an empty one, which equals no digest, so it is queued.
    if (!getMd5HashAt(plan.root, local, data.file) || data.hash != local) plan.queue.push_back(data);
}

bool cUpdateManager::isZipUpdate(const std::string& file, const Json::Value& sub) {
    return isZipUpdateAt(cFileUtil::GetStorePath(), file, sub);
}

// Stops at the first member that differs or cannot be compared. An empty array has no such member,
// so the answer is false and the archive is not fetched.
bool cUpdateManager::isZipUpdateAt(const std::string& root, const std::string& file, const Json::Value& sub) {
    if (!sub.isArray()) return true;   // members that cannot be checked count as differing
    // "img/pack.zip" gives "img/". Without a slash, npos + 1 wraps to 0 and the folder is empty,
    // meaning the root.
    std::string folder = file.substr(0, file.rfind('/') + 1);
    for (Json::ArrayIndex i = 0; i < sub.size(); ++i) {
        const Json::Value& m = jr::at(sub, i);
        if (!m.isObject() || !jr::field(m, "file").isString() || !jr::field(m, "hash").isString()) return true;
        std::string name = folder + jr::textOf(jr::field(m, "file"));
        if (!isSafePatchPath(name)) return true;
        if (isOwnFile(name)) continue;   // never unpacked, so never to be compared
        char local[33];
        if (!getMd5HashAt(root, local, name) || jr::textOf(jr::field(m, "hash")) != local) return true;
    }
    return false;
}

// --- fetching ---------------------------------------------------------------------------

void cUpdateManager::dispatchNext() {
    // A loop, since several refused archives may follow one another. leaveOut reads the front
    // entry, so it has to run before the pop.
    while (!m_queue.empty() && m_queue.front().refusedCode != 0 && isZipFile(m_queue.front().file)) {
        leaveOut(m_queue.front(), m_queue.front().refusedCode);
        m_queue.pop_front();
    }
    if (m_queue.empty()) {
        m_pending = nullptr;
        // The report comes last because the layer's answer may purge this instance.
        if (m_layer) m_layer->onUpdateFinished(true);
        return;
    }
    const sUpdateData& front = m_queue.front();
    // A refused plain file stays at the front after the report, so dispatching again fails on the
    // same entry.
    if (front.refusedCode != 0) {
        m_pending = nullptr;
        updateFailed(front.refusedCode, front.file);
        return;
    }
    // Only the file name is escaped: the folders of a listed path are plain segments.
    std::string url = g_Config.getDownloadUrl() + front.file;
    size_t slash = url.rfind('/');
    std::string head = slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    url = head + eng::HttpClient::urlEscape(name);

    auto* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag("patch");
    // The reply is held whole in memory until it is stored, so its size is capped.
    request->setMaxResponseSize(transferlimits::kMaxPatchFile);
    request->setResponseCallback(this, httpresponse_selector(cUpdateManager::onDownloadCompleted));
    // Recorded before sending, so that the reply finds its request however soon it comes.
    m_pending = request;
    eng::HttpClient::getInstance()->send(request);
    // Gives up the reference from new; m_pending does not count as one.
    request->release();

    // Counts from 1: with 5 in total and 3 still queued, the front entry is number 5 - 3 + 1 = 3.
    // A retry reports the same number again, as nothing was popped.
    int index = m_total - static_cast<int>(m_queue.size()) + 1;
    if (m_layer) m_layer->onUpdateStart(index, m_total, front.size);
}

// Returns the code without popping the entry, reporting it or comparing the request with
// m_pending; those steps are left to the caller.
int cUpdateManager::onDownloadCompleted(eng::HttpResponse* response) {
    if (!response || !response->isSucceed()) return kTransferFailed;
    if (m_queue.empty()) return kTransferFailed;
    return storeFile(m_queue.front(), *response->getResponseData());
}

int cUpdateManager::storeFile(const sUpdateData& front, const std::vector<char>& body) {
    // The digest function takes an int length, so a longer body could not be passed whole; it
    // counts as a mismatch.
    if (body.size() > static_cast<size_t>(INT_MAX)) return kHashMismatch;

    char digest[33];
    // An empty vector may have a null data pointer, so an empty string stands in for it.
    Wirz::MD5Hash(digest, body.empty() ? "" : body.data(), static_cast<int>(body.size()));
    if (front.hash != digest) {
        eng::log("onDownloadCompleted hash error : %s", front.file.c_str());
        return kHashMismatch;
    }
    // Tested again because this method can be called with an entry that did not come through
    // planEntry.
    if (!isSafePatchPath(front.file)) return isZipFile(front.file) ? kUnzipFailed : kCannotOpen;

    std::string target;
    cFileUtil::AppendStorePath(front.file, target);
    if (isZipFile(front.file)) {
        size_t cut = target.rfind('/');
        if (cut == std::string::npos) cut = target.rfind('\\');
        // The backslash is tried only when there is no slash; with neither there is no folder to
        // unpack into.
        if (cut == std::string::npos) return kNoFolder;
        std::string folder = target.substr(0, cut + 1);
        // The engine refuses the whole archive, writing nothing, when any member would
        // leave the folder. Members that would be the app's own files are left out.
        const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
        // Archive members are named relative to the archive's folder, but isOwnFile expects paths
        // from the storage root. Member "a.png" of "img/pack.zip" is therefore tested as
        // "img/a.png".
        const std::string listedFolder = front.file.substr(0, front.file.rfind('/') + 1);
        const auto ownMember = [&listedFolder](const std::string& member) {
            if (!isOwnFile(listedFolder + member)) return false;
            eng::log("onDownloadCompleted : refused app file : %s", (listedFolder + member).c_str());
            return true;
        };
        if (!eng::FileUtils::getInstance()->unzipToDirectory(bytes, body.size(), folder, ownMember))
            return kUnzipFailed;
        return kStored;
    }
    return writePatchFile(target, body.data(), body.size());
}

void cUpdateManager::onDownloadCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    if (!response || response->getHttpRequest() != m_pending || m_queue.empty()) return;   // stale
    m_pending = nullptr;
    abandonStore();   // one of an older queue (a new check started meanwhile)
    // A failed transfer has nothing to store, so it is reported or retried here without the
    // worker.
    if (!response->isSucceed()) {
        updateFailed(kTransferFailed, m_queue.front().file);
        return;
    }
    auto store = std::make_unique<Store>();
    store->response = response;
    // The job reads the body after this callback has returned, so the reply needs a reference of
    // its own until the store is collected or abandoned.
    response->retain();
    store->generation = m_generation;
    Store* s = store.get();
    // The entry is copied because the queue may be replaced while the job runs. The pointer stays
    // good: moving the unique_ptr leaves the Store where it is, and it is freed only after
    // waitForStore.
    eng::StorageWorker::get().post([s, entry = m_queue.front()] {
        s->result = storeFile(entry, *s->response->getResponseData());
        // Set after the result, with release order, so a thread that sees done through an acquire
        // load also sees the result.
        s->done.store(true, std::memory_order_release);
    });
    m_store = std::move(store);
    eng::Director::getInstance()->addFrameEndHook(&cUpdateManager::collectFinishedStore);
}

// Static, so the hook keeps no pointer to an instance that a purge may destroy. A job still
// running is left for a later frame.
void cUpdateManager::collectFinishedStore() {
    if (s_instance && s_instance->m_store && s_instance->m_store->done.load(std::memory_order_acquire))
        s_instance->completeStore();
}

// Does nothing without a store, so repeated calls are fine. The file may already be on storage by
// then; it is the report that is dropped.
void cUpdateManager::abandonStore() {
    if (!m_store) return;
    std::unique_ptr<Store> store = std::move(m_store);
    waitForStore(*store);
    store->response->release();
}

// After this returns the job no longer uses the Store, so its result can be read and its memory
// freed.
void cUpdateManager::waitForStore(const Store& store) {
    if (!store.done.load(std::memory_order_acquire)) eng::StorageWorker::get().flush();
}

void cUpdateManager::completeStore() {
    if (!m_store) return;
    // Taken out of m_store first, so that isStoring is false and the member is free for the next
    // file when the reports go out.
    std::unique_ptr<Store> store = std::move(m_store);
    waitForStore(*store);
    store->response->release();
    // The front entry now belongs to a newer queue; popping it for an old result would skip a file
    // not yet fetched.
    if (store->generation != m_generation || m_queue.empty()) return;
    // Kept alive through the reports: a layer's answer may purge the instance.
    retain();
    if (store->result == kStored) {
        m_queue.pop_front();
        dispatchNext();
    } else {
        updateFailed(store->result, m_queue.front().file);
    }
    // This may delete the object, so nothing may follow it.
    release();
}

// file may refer to the front entry itself, as it does when completeStore calls, so it must not be
// read after pop_front.
void cUpdateManager::updateFailed(int code, const std::string& file) {
    // The code is tested first, so failures other than a transfer do not use up a retry.
    if (code == kTransferFailed && retry()) {
        eng::log("retry download");
        dispatchNext();
        return;
    }
    // An archive whose transfer failed with no retries remaining is not left out; it goes to the
    // layer like a plain file.
    if (code != kTransferFailed && isZipFile(file) && !m_queue.empty() && m_queue.front().file == file) {
        leaveOut(m_queue.front(), code);
        m_queue.pop_front();
        dispatchNext();
        return;
    }
    if (m_layer) m_layer->onUpdateFailed(code, file);
}

void cUpdateManager::leaveOut(const sUpdateData& entry, int code) {
    const char* why = code == kHashMismatch ? "its digest is not the listed one"
                      : code == kNoFolder   ? "it has no folder to unpack into"
                                            : "it does not unpack safely";
    eng::log("onDownloadCompleted : archive left out (%s, code %d): %s; its files stay as they were", why, code,
             entry.file.c_str());
    // The hash is part of the key, so the same archive listed with a new digest is fetched again.
    m_leftOut.insert(entry.file + "\n" + entry.hash);
}

bool cUpdateManager::retry() {
    // Counts of 0, 1 and 2 allow a retry; the fourth call finds 3 and refuses. A successful
    // download does not reset the count.
    if (m_retryCount > 2) return false;
    ++m_retryCount;
    return true;
}

// --- helpers ----------------------------------------------------------------------------

bool cUpdateManager::isZipFile(const std::string& file) { return file.find(".zip") != std::string::npos; }

bool cUpdateManager::getMd5Hash(char* out, const std::string& file) {
    return getMd5HashAt(cFileUtil::GetStorePath(), out, file);
}

bool cUpdateManager::getMd5HashAt(const std::string& root, char* out, const std::string& file) {
    // Plain joining, so root must end in a slash.
    const std::string path = root + file;
    // Only regular files: a folder opens for reading too, and its "size" is not one.
    std::error_code ec;
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return Wirz::MD5Hash_File(out, path.c_str());
}

void cUpdateManager::createDir(const std::string& folder) {
    // A refused folder is skipped and the check goes on with the next one.
    if (!isSafePatchPath(folder) || isOwnFile(folder)) {
        eng::log("checkUpdate : refused folder name : %s", folder.c_str());
        return;
    }
    std::string path;
    cFileUtil::AppendStorePath(folder, path);
    eng::FileUtils::getInstance()->createDirectory(path);
}

bool cUpdateManager::isSafePatchPath(const std::string& name) {
    return eng::FileUtils::isSafeZipMemberPath(name);
}

// Only the first real segment is compared, so anything beneath an own folder matches too. Segments
// of ".." are not resolved here, which is why planEntry and createDir call isSafePatchPath first.
bool cUpdateManager::isOwnFile(const std::string& name) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Whether the segment is `own`, or (dotted) `own` followed by a dot and more, case ignored.
    const auto namedAs = [&lower](const char* segment, size_t size, const char* own, bool dotted) {
        const size_t n = std::strlen(own);
        // With own "a.json" and dotted set, "a.json" and "a.json.tmp" pass this test but "a.jsonx"
        // does not.
        if (size < n || (size > n && (!dotted || segment[n] != '.'))) return false;
        for (size_t i = 0; i < n; ++i)
            if (lower(segment[i]) != lower(own[i])) return false;
        return true;
    };
    // The first segment that names something: the app's files and folders all sit in the root.
    size_t start = 0, end = 0;
    // For ".//a/b" this skips "." and then the empty segment, and stops with start 3 and end 4 on
    // "a".
    for (; start <= name.size(); start = end + 1) {
        end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (end > start && !(end - start == 1 && name[start] == '.')) break;
    }
    // An empty name, or one made only of dots and slashes like "./", names nothing to protect.
    if (start >= name.size()) return false;
    const char* first = name.data() + start;
    const size_t size = end - start;
    for (const char* own : {cSetting::getSettingFileName(), cShopPending::kFileName, cFileUtil::kNoMediaName,
                            cStoredScenes::kFileName})
        if (namedAs(first, size, own, true)) return true;
    const std::string pictures = cProfileImageStore::kFolder;
    // A segment holds no slash, so a trailing one is cut from the folder's name before comparing.
    const size_t n = !pictures.empty() && pictures.back() == '/' ? pictures.size() - 1 : pictures.size();
    return n > 0 && namedAs(first, size, pictures.substr(0, n).c_str(), false);
}

// The target's folder must exist already, or opening the temporary file fails with kCannotOpen.
// For "a.png" in process 123 the first temporary name is "a.png.part123_0".
int cUpdateManager::writePatchFile(const std::string& path, const char* data, size_t size) {
    // Named for this process and this write, beside the target (same file system for the rename).
    const std::string temp = path + ".part" + std::to_string(::getpid()) + "_" + std::to_string(s_tempCounter++);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return kCannotOpen;
    // With size 0 nothing is written and data is not read; the result is an empty file.
    size_t written = size ? std::fwrite(data, 1, size, f) : 0;
    if (written != size) {
        std::fclose(f);
        std::remove(temp.c_str());
        return kShortWrite;
    }
    // On storage before the rename, so a crash never leaves the target name on empty bytes.
    bool synced = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    // fclose stands first in the condition so that the file is closed even when the sync failed.
    if (std::fclose(f) != 0 || !synced) {
        std::remove(temp.c_str());
        return kCloseFailed;
    }
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // complete new one.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return kCannotOpen;
    }
    // The lookups remember missing names and stamps; a patch may be one of them.
    eng::FileUtils::noteFilesChanged();
    return kStored;
}

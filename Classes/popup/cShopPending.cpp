// The list lives twice: as the truth in memory on the frame thread (a table by store order, so
// crossing a record off costs the same for ten records as for ten thousand) and as the file.
// Each write is a snapshot of the truth (records shared, never copied, each with its text for
// the file made once). Crossings-off are written by the storage worker, in order; a snapshot
// that a newer one has overtaken before it ran is skipped, and the frame thread learns how the
// newest went at its next tick. What the frame thread must know before it goes on (a new record
// is on disk, the check before a purchase, a read of the list when the launch's is not there)
// it does itself once the worker has nothing queued (StorageWorker::flush), so the order of the
// writes holds. The alternative, an append-only log of answered orders beside the list, would
// have kept every crossing-off on disk at once, but brought a second file and its compaction
// for what a resend of an answered order already makes harmless.
//
// --- index ---
// the files (storage worker), the list in memory, writes and results, the launch's read and the
// set-aside files, the resend (courier, keeper), the entry points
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
#include "engine/base/StorageWorker.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

using Record = cShopPending::sRecord;

// --- the files (storage worker) -------------------------------------------------------------

// A record as the list keeps it, with its text in the file.
struct Stored {
    Record record;
    std::string text;
};
using StoredPtr = std::shared_ptr<const Stored>;
using Snapshot = std::vector<StoredPtr>;

std::string recordText(const Record& r) {
    Json::Value e(Json::objectValue);
    e["command"] = r.command;
    e["sku"] = r.sku;
    e["info"] = r.purchaseData;
    e["signature"] = r.signature;
    if (!r.giftReceiver.empty()) e["fusn"] = r.giftReceiver;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, e);
}

StoredPtr stored(Record r) {
    auto s = std::make_shared<Stored>();
    s->text = recordText(r);
    s->record = std::move(r);
    return s;
}

// The file's text: the records' texts in a list, as the JSON writer would put them.
std::string listText(const Snapshot& records) {
    size_t size = 2;
    for (const StoredPtr& r : records) size += r->text.size() + 1;
    std::string text;
    text.reserve(size);
    text += '[';
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += ',';
        text += records[i]->text;
    }
    text += ']';
    return text;
}

std::string listPath(const std::string& root) { return root + cShopPending::kFileName; }
std::string reservePath(const std::string& root) { return root + cShopPending::kReserveName; }

bool isRegular(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool textMember(const Json::Value& v, const char* key, std::string& out) {
    if (!jr::has(v, key) || !jr::field(v, key).isString()) return false;
    out = jr::textOf(jr::field(v, key));
    return true;
}

// One stored record; false when it lacks a text it needs (the reason goes to notes).
bool readRecord(const Json::Value& e, Record& r, std::vector<std::string>& notes) {
    if (!e.isObject() || !textMember(e, "command", r.command) || !textMember(e, "sku", r.sku) ||
        !textMember(e, "info", r.purchaseData) || !textMember(e, "signature", r.signature)) {
        notes.push_back("[W] cShopPending - a malformed pending purchase is skipped");
        return false;
    }
    if (jr::has(e, "fusn") && !textMember(e, "fusn", r.giftReceiver)) {
        notes.push_back("[W] cShopPending - a pending gift without a readable receiver is skipped");
        return false;
    }
    return true;
}

// The whole records of a list that does not parse: every complete object at the list's top
// level (a file cut short keeps the records before the cut).
std::vector<Record> salvage(const std::string& text, std::vector<std::string>& notes) {
    std::vector<Record> out;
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
                Record r;
                if (eng::parseJson(text.substr(start, i - start + 1), e) && readRecord(e, r, notes)) out.push_back(r);
            }
        }
    }
    return out;
}

enum FileState { kAbsent, kUnreadable, kWhole, kDamaged };

// Reads a list file into out: kWhole when every byte made sense, kDamaged (out: the whole records
// found) when not, kUnreadable when its bytes cannot be had.
FileState readListFile(const std::string& path, std::vector<Record>& out, std::vector<std::string>& notes) {
    out.clear();
    if (!isRegular(path)) return kAbsent;
    std::vector<unsigned char> bytes;
    if (!eng::FileUtils::readFileAt(path, bytes)) return kUnreadable;
    const std::string text(bytes.begin(), bytes.end());
    std::vector<unsigned char>().swap(bytes);
    Json::Value list;
    if (!eng::parseJson(text, list) || !list.isArray()) {
        out = salvage(text, notes);
        return kDamaged;
    }
    FileState state = kWhole;
    for (const Json::Value& e : list) {
        Record r;
        if (readRecord(e, r, notes)) out.push_back(r);
        else state = kDamaged;
    }
    return state;
}

// The names in the storage root that begin with the prefix, in order.
std::vector<std::string> namesWith(const std::string& root, const std::string& prefix) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(root.c_str())) {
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
std::string freeName(const std::string& root, const char* prefix) {
    for (unsigned n = 1;; ++n) {
        const std::string name = std::string(prefix) + std::to_string(n);
        struct stat st;
        if (::lstat((root + name).c_str(), &st) != 0) return name;
    }
}

bool renameInRoot(const std::string& root, const std::string& from, const std::string& toName) {
    if (::rename(from.c_str(), (root + toName).c_str()) != 0) return false;
    eng::FileUtils::noteFilesChanged();
    return true;
}

// A temporary file's name beside the target, as the engine's atomic writes name theirs, so
// what a kill leaves is removed at the next launch.
std::string tempBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

// Spaces from byte `from` to byte `to` of the descriptor's file.
bool fillSpaces(int fd, size_t from, size_t to) {
    static const std::string chunk(64 * 1024, ' ');
    while (from < to) {
        const size_t n = std::min(chunk.size(), to - from);
        const ssize_t done = ::pwrite(fd, chunk.data(), n, static_cast<off_t>(from));
        if (done <= 0) return false;
        from += static_cast<size_t>(done);
    }
    return true;
}

// The reserve for a list of listBytes: made (a file of spaces, through a temporary file) when
// it is missing or cannot be written, grown in place when the list has eaten into the second
// half of its room, cut back when it holds more than twice the room beyond the list. A name
// taken by anything but a file is left alone. Problems go to notes.
void keepReserveFor(const std::string& root, size_t listBytes, std::vector<std::string>& notes) {
    if (root.empty()) return;
    const size_t want = listBytes + cShopPending::kReserveBytes;
    const std::string path = reservePath(root);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            notes.push_back("[W] cShopPending - the reserve's name is taken by something else than a file");
            return;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            const size_t size = static_cast<size_t>(st.st_size);
            bool ok = true;
            if (size > want + cShopPending::kReserveBytes)
                ok = ::ftruncate(fd, static_cast<off_t>(want)) == 0;
            else if (size < listBytes + cShopPending::kReserveBytes / 2)
                ok = fillSpaces(fd, size, want) && ::fsync(fd) == 0;
            ::close(fd);
            if (!ok) notes.push_back("[W] cShopPending - the pending purchases' reserve could not be resized");
            return;
        }
        // A reserve that takes no write is none: a new one replaces it.
    }
    const std::string temp = tempBeside(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && fillSpaces(fd, 0, want) && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (fd >= 0 && !ok) ::unlink(temp.c_str());
    if (ok) eng::FileUtils::noteFilesChanged();
    else notes.push_back("[W] cShopPending - no room for the pending purchases' reserve");
}

size_t listFileSize(const std::string& root) {
    struct stat st;
    return ::stat(listPath(root).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
}

// Writes the text over the reserve's own bytes and renames the reserve to the list: no new
// space is taken. False when there is no reserve large enough or a step fails (the reserve then
// keeps its name; its bytes are only a reserve's).
bool writeIntoReserve(const std::string& root, const std::string& text) {
    const std::string reserve = reservePath(root);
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
    return ok && renameInRoot(root, reserve, cShopPending::kFileName);
}

// Whether the reserve takes a write over its own bytes and holds at least need bytes.
bool reserveTakesWrite(const std::string& root, size_t need) {
    const int fd = ::open(reservePath(root).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= need &&
                    ::pwrite(fd, " ", 1, 0) == 1;
    ::close(fd);
    return ok;
}

// How a write of the list went.
struct WriteOutcome {
    bool ok = true;
    cShopPending::Saved saved = cShopPending::kSaved;
    int error = 0;
    std::vector<std::string> notes;
};

// The salvaged copies of damaged lists: once the list is empty, every record taken from them
// has been answered.
void removeSalvaged(const std::string& root) {
    for (const std::string& name : namesWith(root, cShopPending::kSalvagedPrefix))
        if (::unlink((root + name).c_str()) == 0) eng::FileUtils::noteFilesChanged();
}

// Writes the list as usual; when the storage is full, over the reserve. An empty list removes
// the file (and the salvaged copies). Blocked: the file is a damaged one that could not be set
// aside, never written over.
WriteOutcome writeList(const std::string& root, const Snapshot& records, bool blocked) {
    WriteOutcome w;
    int error = 0;
    if (root.empty() || blocked) {
        error = EACCES;
    } else if (records.empty()) {
        const std::string path = listPath(root);
        if (!isRegular(path) || ::unlink(path.c_str()) == 0) {
            eng::FileUtils::noteFilesChanged();
            removeSalvaged(root);
            keepReserveFor(root, 0, w.notes);
            return w;
        }
        error = errno != 0 ? errno : EIO;
    } else {
        const std::string text = listText(records);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        if (files->writeFile(listPath(root), text)) {
            keepReserveFor(root, text.size(), w.notes);
            return w;
        }
        error = files->getLastWriteError();
        if (cShopPending::isFullError(error) && writeIntoReserve(root, text)) {
            w.saved = cShopPending::kSavedInReserve;
            return w;
        }
    }
    w.ok = false;
    w.error = error;
    w.saved = cShopPending::isFullError(error) ? cShopPending::kHeldFull : cShopPending::kHeldBlocked;
    return w;
}

// Whether a record written now would be kept (see cShopPending::keeping).
cShopPending::Keeping checkKeeping(const std::string& root, bool blocked, std::vector<std::string>& notes) {
    if (root.empty() || blocked) return cShopPending::kNotWritable;
    struct stat st;
    size_t list = 0;
    if (::stat(listPath(root).c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return cShopPending::kNotWritable;
        list = static_cast<size_t>(st.st_size);
    }
    const size_t need = list + cShopPending::kRecordRoom;
    keepReserveFor(root, list, notes);
    if (reserveTakesWrite(root, need)) return cShopPending::kKeepable;
    // No reserve to write over: room for the list written anew, tried with a file of its size.
    const std::string probe = tempBeside(root + cShopPending::kFileName + ".probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return cShopPending::isFullError(errno) ? cShopPending::kNoRoom : cShopPending::kNotWritable;
    const int r = ::posix_fallocate(fd, 0, static_cast<off_t>(need));
    ::close(fd);
    ::unlink(probe.c_str());
    if (r == 0) return cShopPending::kKeepable;
    return cShopPending::isFullError(r) ? cShopPending::kNoRoom : cShopPending::kNotWritable;
}

// --- the list in memory (frame thread) ------------------------------------------------------

// The records by store order, oldest first. Crossing off leaves an empty slot (cleared when the
// list is empty, packed when a new record finds the slots more than half empty). While held, the
// slots stay where they are (neither cleared nor packed), so a resend can walk them by index.
class PendingList {
public:
    PendingList() = default;
    explicit PendingList(const Snapshot& records) {
        for (const StoredPtr& r : records) put(r);
    }
    size_t size() const { return m_at.size(); }
    bool empty() const { return m_at.empty(); }
    StoredPtr find(const std::string& purchaseData) const {
        const auto it = m_at.find(purchaseData);
        return it == m_at.end() ? nullptr : m_slots[it->second];
    }
    // Replaces the record of the same order, if any, and puts this one last.
    void put(StoredPtr r) {
        erase(r->record.purchaseData);
        if (!m_held && m_slots.size() > 2 * m_at.size() + 64) pack();
        m_at[r->record.purchaseData] = m_slots.size();
        m_slots.push_back(std::move(r));
    }
    bool erase(const std::string& purchaseData) {
        const auto it = m_at.find(purchaseData);
        if (it == m_at.end()) return false;
        m_slots[it->second].reset();
        m_at.erase(it);
        if (m_at.empty() && !m_held) m_slots.clear();
        return true;
    }
    // The slots, by index (an empty one for a record crossed off, and past the end).
    size_t slotCount() const { return m_slots.size(); }
    const StoredPtr& slot(size_t i) const {
        static const StoredPtr none;
        return i < m_slots.size() ? m_slots[i] : none;
    }
    void hold(bool on) {
        m_held = on;
        if (!on && m_at.empty()) m_slots.clear();
    }
    Snapshot snapshot() const {
        Snapshot out;
        out.reserve(m_at.size());
        for (const StoredPtr& r : m_slots)
            if (r) out.push_back(r);
        return out;
    }
    std::vector<Record> records() const {
        std::vector<Record> out;
        out.reserve(m_at.size());
        for (const StoredPtr& r : m_slots)
            if (r) out.push_back(r->record);
        return out;
    }

private:
    void pack() {
        std::vector<StoredPtr> live;
        live.reserve(m_at.size());
        for (StoredPtr& r : m_slots)
            if (r) {
                m_at[r->record.purchaseData] = live.size();
                live.push_back(std::move(r));
            }
        m_slots.swap(live);
    }

    std::vector<StoredPtr> m_slots;
    std::unordered_map<std::string, size_t> m_at;
    bool m_held = false;
};

// Older records first, then the newer ones; an order in both keeps its newer record.
Snapshot merged(const Snapshot& older, const Snapshot& newer) {
    std::unordered_set<std::string> later;
    for (const StoredPtr& r : newer) later.insert(r->record.purchaseData);
    Snapshot out;
    out.reserve(older.size() + newer.size());
    for (const StoredPtr& r : older)
        if (!later.count(r->record.purchaseData)) out.push_back(r);
    out.insert(out.end(), newer.begin(), newer.end());
    return out;
}

Snapshot storedAll(std::vector<Record> records) {
    Snapshot out;
    out.reserve(records.size());
    for (Record& r : records) out.push_back(stored(std::move(r)));
    return out;
}

// What a look at the files found (the launch's read, or a look at the set-aside files).
struct Tidied {
    PendingList list;
    bool blocked = false;   // the list file is damaged and could not be set aside
    bool wrote = false;     // the list was written (records taken from set-aside files)
    WriteOutcome write;
    std::vector<std::string> notes;
};

// With readMain, the list file is read first (a damaged one set aside); current are the
// records known before. Every set-aside file that can be read now gives its whole records to
// the list, which is then written, and the file goes (a damaged one under a salvaged name).
// The reserve is sized from the list as it ends.
Tidied tidy(const std::string& root, const Snapshot& current, bool readMain) {
    Tidied t;
    Snapshot records = current;
    if (root.empty()) {
        t.list = PendingList(records);
        return t;
    }
    if (readMain) {
        std::vector<Record> fromFile;
        const FileState state = readListFile(listPath(root), fromFile, t.notes);
        if (state == kUnreadable || state == kDamaged) {
            const std::string aside = freeName(root, cShopPending::kKeptPrefix);
            if (renameInRoot(root, listPath(root), aside)) {
                t.notes.push_back(std::string("[W] cShopPending - ") + cShopPending::kFileName + " could not be " +
                                  (state == kUnreadable ? "read" : "parsed") + "; set aside as " + aside);
            } else {
                t.notes.push_back(std::string("[E] cShopPending - ") + cShopPending::kFileName +
                                  " could not be read and cannot be set aside; it is left as it is");
                t.blocked = true;
                t.list = PendingList(records);
                return t;
            }
        } else if (!fromFile.empty()) {
            records = merged(storedAll(std::move(fromFile)), records);
        }
    }
    for (const std::string& name : namesWith(root, cShopPending::kKeptPrefix)) {
        std::vector<Record> found;
        const FileState kept = readListFile(root + name, found, t.notes);
        if (kept == kUnreadable || kept == kAbsent) continue;
        if (!found.empty()) {
            Snapshot joined = merged(storedAll(std::move(found)), records);
            t.write = writeList(root, joined, false);
            t.wrote = true;
            records.swap(joined);
            if (!t.write.ok) break;   // held in memory; the file stays for later
        }
        t.notes.push_back("[I] cShopPending - " + std::to_string(records.size()) + " purchase(s) pending after " +
                          name + " was read");
        if (kept == kWhole) {
            if (::unlink((root + name).c_str()) == 0) eng::FileUtils::noteFilesChanged();
        } else {
            renameInRoot(root, root + name, freeName(root, cShopPending::kSalvagedPrefix));
        }
    }
    if (readMain && !t.wrote) keepReserveFor(root, listFileSize(root), t.notes);
    t.list = PendingList(records);
    return t;
}

// --- the state (frame thread) ---------------------------------------------------------------

enum LoadState { kUnloaded, kLoading, kLoaded };

struct LoadJob {
    std::atomic<bool> done{false};
    Tidied result;
};

struct sExpected {
    std::string command;
    std::string giftReceiver;
};

LoadState s_state = kUnloaded;
std::string s_root;                       // the storage root the list was read from
std::shared_ptr<LoadJob> s_loading;
PendingList s_list;
bool s_mainBlocked = false;
// By store product: how the popup that started its purchase confirms it.
std::map<std::string, sExpected> s_expected;
// Orders whose confirmation is out and unanswered.
std::unordered_set<std::string> s_inFlight;

// Writes: the newest snapshot posted, the worker's last result, the one taken.
unsigned s_generation = 0;
std::atomic<unsigned> s_newestPosted{0};
// What the worker hands back; never destroyed, as a job may still run while the process ends.
struct Published {
    std::mutex mutex;
    unsigned generation = 0;
    WriteOutcome outcome;
};
Published& published() {
    static Published* p = new Published();
    return *p;
}
unsigned s_applied = 0;
size_t s_writtenCount = 0;            // records in the newest snapshot
size_t s_settledSinceWrite = 0;       // crossed off since then
bool s_unwritten = false;             // the newest write failed: the list stands in memory only
cShopPending::Saved s_lastSave = cShopPending::kSaved;

// Records held in memory: a resend is due at once, then every kHeldResendSeconds.
bool s_heldDue = false;
float s_sinceHeldSend = 0;

// The resend under way.
struct Pass {
    bool active = false;
    bool wanted = false;           // asked for before the launch's read was done
    size_t next = 0;               // the list's next slot to go
    size_t end = 0;                // the slots it takes up: those there when it began
    int out = 0;                   // its requests not answered yet
    unsigned credited = 0;         // rubies of the orders it credited
    bool anyCredited = false;
    bool balancesChanged = false;  // since the last "changecash"
    eng::Node* anchor = nullptr;   // retained; a child of the node the hint goes on
};
Pass s_pass;
unsigned s_passEpoch = 0;

bool s_keeperOn = false;
constexpr const char* kKeeperKey = "shop-pending-keeper";

std::string rootPath() { return eng::FileUtils::getInstance()->getWritablePath(); }

void logNotes(const std::vector<std::string>& notes) {
    for (const std::string& n : notes) eng::log("%s", n.c_str());
}

void startKeeper();
void pumpPass();
void endPass();

// --- writes and results ---------------------------------------------------------------------

void publish(unsigned generation, WriteOutcome outcome) {
    Published& p = published();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (generation <= p.generation) return;
    p.generation = generation;
    p.outcome = std::move(outcome);
}

void applyOutcome(const WriteOutcome& w) {
    logNotes(w.notes);
    const bool was = s_unwritten;
    s_lastSave = w.saved;
    s_unwritten = !w.ok;
    if (w.saved == cShopPending::kSavedInReserve)
        eng::log("[W] cShopPending - the storage is full; the pending purchase list is written over its reserve");
    if (w.ok) {
        if (was) eng::log("[I] cShopPending - the pending purchase list is written again");
        return;
    }
    eng::log("[W] cShopPending - the pending purchase list could not be written (%s); %zu kept in memory",
             std::strerror(w.error), s_list.size());
    // What is held now goes at once (a record just added among it), then every 30 s.
    s_heldDue = true;
    if (!was) s_sinceHeldSend = 0;
    startKeeper();
}

// The worker's result of the newest write, once it is in.
void takeResults() {
    if (s_applied == s_generation) return;
    WriteOutcome w;
    {
        Published& p = published();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.generation != s_generation) return;
        w = p.outcome;
    }
    s_applied = s_generation;
    applyOutcome(w);
}

// Queues a write of the list as it is now.
void postWrite() {
    const unsigned generation = ++s_generation;
    s_newestPosted.store(generation);
    auto snapshot = std::make_shared<const Snapshot>(s_list.snapshot());
    s_writtenCount = snapshot->size();
    s_settledSinceWrite = 0;
    eng::StorageWorker::get().post([generation, snapshot, root = s_root, blocked = s_mainBlocked] {
        if (generation != s_newestPosted.load()) return;   // a newer snapshot follows
        publish(generation, writeList(root, *snapshot, blocked));
    });
    startKeeper();
}

void waitForWrites() {
    eng::StorageWorker::get().flush();
    takeResults();
}

// Writes the list as it is now on this thread, once the worker's queue is done, and takes the
// outcome as the newest.
void writeNow() {
    waitForWrites();
    const unsigned generation = ++s_generation;
    s_newestPosted.store(generation);
    s_applied = generation;
    const Snapshot snapshot = s_list.snapshot();
    s_writtenCount = snapshot.size();
    s_settledSinceWrite = 0;
    applyOutcome(writeList(s_root, snapshot, s_mainBlocked));
}

// --- the launch's read and the set-aside files ----------------------------------------------

void takeTidied(Tidied& t) {
    logNotes(t.notes);
    s_list = std::move(t.list);
    s_mainBlocked = t.blocked;
    if (t.wrote) {
        // The newest write is the look's own: whatever came before it is overtaken.
        takeResults();
        s_applied = s_generation;
        s_writtenCount = s_list.size();
        s_settledSinceWrite = 0;
        applyOutcome(t.write);
    }
}

void startLoad(const std::string& root) {
    s_state = kLoading;
    s_root = root;
    s_loading = std::make_shared<LoadJob>();
    std::shared_ptr<LoadJob> job = s_loading;
    eng::StorageWorker::get().post([job, root] {
        job->result = tidy(root, Snapshot(), true);
        job->done.store(true, std::memory_order_release);
    });
    startKeeper();
}

// Takes the launch's read when it is done.
void finishLoad() {
    if (s_state != kLoading || !s_loading || !s_loading->done.load(std::memory_order_acquire)) return;
    std::shared_ptr<LoadJob> job = std::move(s_loading);
    s_state = kLoaded;
    takeTidied(job->result);
    s_writtenCount = s_list.size();
}

// Everything of the list read from a root: forgotten (its jobs done first; crossings-off not
// written yet are dropped with it, as a kill drops them).
void dropState() {
    s_settledSinceWrite = 0;
    endPass();
    eng::StorageWorker::get().flush();
    s_pass.wanted = false;
    s_state = kUnloaded;
    s_root.clear();
    s_loading.reset();
    s_list = PendingList();
    s_mainBlocked = false;
    s_inFlight.clear();
    s_unwritten = false;
    s_lastSave = cShopPending::kSaved;
    s_applied = ++s_generation;
    s_newestPosted.store(s_generation);
    s_writtenCount = 0;
    s_settledSinceWrite = 0;
    s_heldDue = false;
    s_sinceHeldSend = 0;
    ++s_passEpoch;
}

// The list, read now when no read is done (waiting for the launch's read when it is going).
void ensureLoaded() {
    const std::string root = rootPath();
    if (s_state != kUnloaded && root != s_root) dropState();
    if (s_state == kLoaded) return;
    eng::StorageWorker::get().flush();
    if (s_state == kLoading) {
        finishLoad();
        return;
    }
    s_state = kLoaded;
    s_root = root;
    Tidied t = tidy(root, Snapshot(), true);
    takeTidied(t);
    s_writtenCount = s_list.size();
}

// Set-aside files that may be readable now (and a damaged list file that may now be set aside):
// looked at and taken in.
void lookAtKept() {
    if (s_state != kLoaded || s_root.empty()) return;
    if (!s_mainBlocked && namesWith(s_root, cShopPending::kKeptPrefix).empty()) return;
    waitForWrites();
    Tidied t = tidy(s_root, s_list.snapshot(), s_mainBlocked);
    takeTidied(t);
}

// --- the resend -----------------------------------------------------------------------------

// Carries one resent record to the server and applies the answer; gone after the reply.
class Courier : public eng::Node {
public:
    static Courier* create(const Record& record, unsigned epoch) {
        auto* c = new Courier();
        c->init();
        c->autorelease();
        c->m_record = record;
        c->m_epoch = epoch;
        return c;
    }
    void onReply(eng::Node*, void* data) {
        cResponse response(data);
        const int result = response.getSuccess();
        const cShopPending::Outcome outcome = cShopPending::settle(m_record.purchaseData, result);
        const bool ofPass = m_epoch == s_passEpoch && s_pass.active;
        bool changed = false;
        if (m_record.command == cShopPending::kOfferCommand) {
            changed = onOfferReply(result, response.getValue());
        } else if (outcome == cShopPending::kConfirmed) {
            const Json::Value& detail = response.getValue();
            g_Account.onMilkBuy(detail);
            changed = true;
            unsigned amount = 0;
            if (const cItemData::sItem* pack = g_itemdata.getItemMilk(m_record.sku)) amount = pack->getValue();
            else amount = static_cast<unsigned>(g_Account.getRubySale().getCount(m_record.sku));
            // An order credited before (the reply lost, the app killed) answers 0 with nothing
            // added: the balances still come, the credit hint does not.
            const bool before = jr::has(detail, "addcash") && jr::field(detail, "addcash").isNumeric() &&
                                jr::doubleOf(jr::field(detail, "addcash"), -1) == 0;
            if (ofPass && !before) {
                s_pass.credited += amount;
                s_pass.anyCredited = true;
            }
        } else {
            eng::log("[W] cShopPending - a resent purchase was answered %d", result);
        }
        if (!ofPass) {
            if (changed) eng::NotificationCenter::getInstance()->postNotification("changecash", this);
            return;
        }
        s_pass.balancesChanged = s_pass.balancesChanged || changed;
        if (--s_pass.out > 0) return;
        // The batch is answered: one "changecash" for it, the list written when a quarter of it
        // is crossed off (or all of it), and the next batch.
        if (s_pass.balancesChanged) {
            s_pass.balancesChanged = false;
            eng::NotificationCenter::getInstance()->postNotification("changecash", this);
        }
        if (s_settledSinceWrite > 0 && (s_list.empty() || s_settledSinceWrite * 4 >= s_writtenCount)) postWrite();
        pumpPass();
    }

private:
    // An offer's package: a granted character joins the account, rubies are credited; the
    // store product is consumed once the server has credited the order (0, or 10 for one
    // credited before). True when the balances changed.
    bool onOfferReply(int result, const Json::Value& detail) {
        bool changed = false;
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
            changed = true;
        } else if (result != 10) {
            eng::log("[W] cShopPending - a resent offer purchase was answered %d", result);
        }
        if ((result == 0 || result == 10) && !m_record.sku.empty()) g_Purchase.consume(m_record.sku);
        return changed;
    }

    Record m_record;
    unsigned m_epoch = 0;
};

// The hint's place: a child of parent, so it is known whether parent is still there.
void anchorOn(eng::Node* parent) {
    if (!parent) return;
    if (!s_pass.anchor) {
        s_pass.anchor = eng::Node::create();
        s_pass.anchor->retain();
    }
    if (s_pass.anchor->getParent() == parent) return;
    s_pass.anchor->removeFromParentAndCleanup(true);
    parent->addChild(s_pass.anchor);
}

void sendInBackground(const Record& record, Courier* courier) {
    cRequest request(record.command);
    const bool offer = record.command == cShopPending::kOfferCommand;
    if (!offer) request.put("sku", record.sku);
    request.put("info", record.purchaseData);
    request.put("signature", record.signature);
    if (offer && !record.giftReceiver.empty()) request.put("fusn", record.giftReceiver);
    else if (offer) request.put("special", 1);
    request.setBackground(true);
    s_inFlight.insert(record.purchaseData);
    request.send(courier, callfuncND_selector(Courier::onReply), false, nullptr);
}

// The next batch, when the last one is answered; the end of the resend when nothing is left.
void pumpPass() {
    if (!s_pass.active || s_pass.out > 0) return;
    int sent = 0;
    while (sent < cShopPending::kBatch && s_pass.next < s_pass.end) {
        // Answered meanwhile, or out another way: not again.
        const StoredPtr& now = s_list.slot(s_pass.next++);
        if (!now || now->record.purchaseData.empty() || cShopPending::isInFlight(now->record.purchaseData)) continue;
        const std::string& purchaseData = now->record.purchaseData;
        Record r = now->record;
        if (r.command.empty()) r.command = cShopPending::commandFor(r.sku);
        g_Purchase.forgetHeld(purchaseData);
        sendInBackground(r, Courier::create(r, s_passEpoch));
        ++s_pass.out;
        ++sent;
    }
    if (s_pass.out == 0) endPass();
}

// A resend of every record not out, over the anchor's parent. Returns the number taken up.
int startPass() {
    s_pass.active = true;
    ++s_passEpoch;
    s_list.hold(true);
    s_pass.next = 0;
    s_pass.end = s_list.slotCount();
    s_pass.out = 0;
    s_pass.credited = 0;
    s_pass.anyCredited = false;
    s_pass.balancesChanged = false;
    // The records it takes up: every one but those whose confirmation is out (these are among
    // the list's slots, the rest of the slots being empty).
    size_t skipped = s_list.find(std::string()) && !cShopPending::isInFlight(std::string()) ? 1 : 0;
    for (const std::string& purchaseData : s_inFlight)
        if (s_list.find(purchaseData)) ++skipped;
    const int n = static_cast<int>(s_list.size() - skipped);
    if (n > 0) eng::log("[I] cShopPending - %d unconfirmed store purchase(s) going out again", n);
    pumpPass();
    return n;
}

void endPass() {
    if (!s_pass.active && !s_pass.anchor) return;
    const bool wasActive = s_pass.active;
    s_pass.active = false;
    s_pass.next = s_pass.end = 0;
    s_pass.out = 0;
    s_list.hold(false);
    if (wasActive && s_settledSinceWrite > 0) postWrite();
    if (eng::Node* anchor = s_pass.anchor) {
        s_pass.anchor = nullptr;
        eng::Node* parent = anchor->getParent();
        if (wasActive && parent && s_pass.anyCredited)
            cHintLayer::show(parent, VUMPString::Format(45, s_pass.credited), 1);
        anchor->removeFromParentAndCleanup(true);
        anchor->release();
    }
}

// Every frame while there is something to take or to send: the launch's read, the worker's
// results, a resend asked for before the read was done, and the resends of records held in
// memory (at once, then every kHeldResendSeconds; once there is a session to send them with).
class Keeper : public eng::Node {
public:
    void onBoxAnswered() { cShopPending::resendHeld(); }
    void tick(float dt) {
        finishLoad();
        takeResults();
        if (s_pass.wanted && s_state == kLoaded) {
            s_pass.wanted = false;
            eng::Node* parent = s_pass.anchor ? s_pass.anchor->getParent() : nullptr;
            if (parent) cShopPending::resendAll(parent);
        }
        const bool held = cShopPending::hasUnwritten();
        if (held) {
            s_sinceHeldSend += dt;
            const bool due = s_heldDue || s_sinceHeldSend >= cShopPending::kHeldResendSeconds;
            // Only when some record is not out: a record whose confirmation is out waits for its
            // answer, and goes the frame after a failed one.
            const bool sendable = s_inFlight.size() < s_list.size();
            if (due && sendable && !s_pass.active && !cRequest::getSessionId().empty() &&
                cShopPending::resendHeld() > 0) {
                s_heldDue = false;
                s_sinceHeldSend = 0;
            }
        }
        if (!held && !s_pass.wanted && s_state != kLoading && s_applied == s_generation) {
            eng::Director::getInstance()->getScheduler()->unschedule(kKeeperKey, this);
            s_keeperOn = false;
        }
    }
};

Keeper* keeper() {
    static Keeper* k = [] {
        auto* n = new Keeper();
        n->init();
        return n;   // never released: it lives for the process
    }();
    return k;
}

void startKeeper() {
    if (s_keeperOn) return;
    s_keeperOn = true;
    Keeper* k = keeper();
    eng::Director::getInstance()->getScheduler()->schedule([k](float dt) { k->tick(dt); }, k, 0.0f,
                                                           eng::Node::kRepeatForever, 0.0f, false, kKeeperKey);
}

} // namespace

// --- the entry points -----------------------------------------------------------------------

cShopPending::Outcome cShopPending::outcome(int result) {
    if (result == 0) return kConfirmed;
    if (cResponse::isLost(result) || result == 99 || result == 98 || result >= 500) return kRetry;
    return kRefused;
}

bool cShopPending::isFullError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

void cShopPending::open() {
    const std::string root = rootPath();
    if (root.empty()) return;
    if (s_state != kUnloaded && s_root == root) return;
    if (s_state != kUnloaded) dropState();
    startLoad(root);
}

std::vector<cShopPending::sRecord> cShopPending::load() {
    ensureLoaded();
    lookAtKept();
    waitForWrites();
    return s_list.records();
}

bool cShopPending::add(const sRecord& record) {
    ensureLoaded();
    lookAtKept();
    const StoredPtr there = s_list.find(record.purchaseData);
    if (there && there->record == record) {
        waitForWrites();
        return !s_unwritten;
    }
    s_list.put(stored(record));
    writeNow();
    return !s_unwritten;
}

bool cShopPending::remove(const std::string& purchaseData) {
    ensureLoaded();
    if (s_list.erase(purchaseData)) writeNow();
    return !s_unwritten;
}

bool cShopPending::hasUnwritten() {
    takeResults();
    return s_unwritten && !s_list.empty();
}

bool cShopPending::flush() {
    ensureLoaded();
    lookAtKept();
    waitForWrites();
    if (s_unwritten) writeNow();
    return !hasUnwritten();
}

cShopPending::Saved cShopPending::lastSave() {
    takeResults();
    return s_lastSave;
}

void cShopPending::keepReserve() {
    const std::string root = rootPath();
    if (root.empty()) return;
    eng::StorageWorker::get().flush();
    std::vector<std::string> notes;
    keepReserveFor(root, listFileSize(root), notes);
    logNotes(notes);
}

cShopPending::Keeping cShopPending::keeping() {
    ensureLoaded();
    waitForWrites();
    // The list held in memory goes first: the check then sees what a write would find.
    if (s_unwritten) writeNow();
    std::vector<std::string> notes;
    const Keeping k = checkKeeping(s_root, s_mainBlocked, notes);
    logNotes(notes);
    return k;
}

bool cShopPending::beginPurchase(const char* command, const std::string& sku, const std::string& giftReceiver) {
    const Keeping k = keeping();
    if (k == kKeepable) {
        expect(command, sku, giftReceiver);
        return true;
    }
    eng::log("[W] cShopPending - no store purchase of %s: its record could not be kept (%s)", sku.c_str(),
             k == kNoRoom ? "the storage is full" : "the storage takes no write");
    eng::Node* parent = getCurrentMainLayer();
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    cPopupOk::show(parent, VUMPString::Get(k == kNoRoom ? kTextNoRoomToBuy : kTextNotWritableToBuy));
    return false;
}

bool cShopPending::isPending(const std::string& purchaseData) {
    ensureLoaded();
    return s_list.find(purchaseData) != nullptr;
}

bool cShopPending::isResending() { return s_pass.active; }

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
    if (o == kRetry) return o;
    ensureLoaded();
    if (s_list.erase(purchaseData)) {
        ++s_settledSinceWrite;
        // A resend under way writes the list after its batches.
        if (!s_pass.active) postWrite();
    }
    return o;
}

void cShopPending::markSent(const std::string& purchaseData) { s_inFlight.insert(purchaseData); }

bool cShopPending::isInFlight(const std::string& purchaseData) { return s_inFlight.count(purchaseData) != 0; }

void cShopPending::showStorageBox() {
    int text = 0;
    switch (lastSave()) {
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
    cPopupOk::show(main, VUMPString::Get(text), keeper(), callfunc_selector(Keeper::onBoxAnswered));
}

int cShopPending::resendHeld() {
    if (!hasUnwritten() || s_pass.active) return 0;
    eng::Node* parent = getCurrentMainLayer();
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    if (!parent) return 0;
    s_sinceHeldSend = 0;
    s_heldDue = false;
    return resendAll(parent);
}

void cShopPending::resetForTest() {
    dropState();
    s_expected.clear();
    if (s_keeperOn) eng::Director::getInstance()->getScheduler()->unschedule(kKeeperKey, keeper());
    s_keeperOn = false;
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
    const std::string root = rootPath();
    if (s_state != kUnloaded && root != s_root) dropState();
    if (s_state == kUnloaded) ensureLoaded();
    finishLoad();
    anchorOn(parent);
    if (s_state == kLoading) {
        // The launch's read is still going: the resend starts when it is done.
        s_pass.wanted = true;
        startKeeper();
        return 0;
    }
    lookAtKept();
    takeResults();
    // The list held in memory is tried on the file first (a rare path, done now).
    if (s_unwritten) writeNow();
    if (s_pass.active) return 0;
    return startPass();
}

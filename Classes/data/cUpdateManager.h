#pragma once
// Brings the downloadable files up to date from the per-language patch list: creates the
// folders it names, compares every listed file with the local copy by MD5, and fetches the
// ones that differ, one at a time and in list order, reporting to the connect layer.
//
// Every name in the list (folders, files, zip members) and every member inside a fetched zip
// is outside input that becomes a path under the storage root. Each is checked to be a
// relative path of safe segments before anything is hashed, requested or written; a refused
// name fails its file with the code of the step that would have written it (2 for a plain
// file, 6 for a zip) and nothing is fetched or written for it. A plain file is written under
// a temporary name beside its target and renamed over it only once it is complete (and its
// digest already checked), so the file lookup never finds a half-written patch.
//
// The files the app itself keeps in the storage root (the settings, the pending store
// purchases, the media-scanner marker, the record of the stored scene files, the profile
// pictures) are never a patch's: a listed file, folder or zip member of such a name is logged and
// left out, and the rest of the patch goes on as if the list had not named it.
//
// A zip the client refuses (a name or member that would leave its folder, a member that unpacks
// too far, a broken archive, a digest that is not the listed one) is left out the same way, with
// the reason logged: its files stay as they were (the packaged ones, or an earlier patch's), the
// rest of the patch goes on and the connect sequence with it. It is not fetched again in the run;
// a later launch tries it again (the server may have mended it). A plain file that fails still
// stops the step with the connect layer's box.
//
// The list's check (its parse, the folders' names, the digests of every stored file it names and
// which entries must be fetched) depends on nothing but the list's text, the patch switch and the
// files in storage, so it is worked out apart (planCheck) and then applied: the folders made, the
// queue set, the step reported. The connect scene's request for the list has it worked out on the
// network thread as the reply arrives (listReader), so the frame that takes the reply only applies
// it: a translated language's list names every translated scene file, and hashing hundreds of
// stored files was several milliseconds of that frame. A list checked from its text alone is
// worked out on the calling thread, as a check always was.
//
// A received file is checked and stored (its durable write, an fsync per file) by the storage
// worker (engine/base/StorageWorker.h), so no frame waits for storage; the result is taken up on
// the frame thread at the end of a frame after it is ready, and only then does the next fetch
// start or the failure go out: the order of fetches and reports is the same as if it were
// stored at once.
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

class cConnectLayer;

class cUpdateManager : public eng::Ref {
public:
    struct sUpdateData {
        std::string hash;   // expected MD5 of the file, 32 lower-case hex digits
        std::string file;   // path relative to the storage root and to the download base
        uint32_t size = 0;  // as the list gives it; only reported
        // Not 0: the code this entry fails with before any transfer (a refused name).
        int refusedCode = 0;
    };

    // Result codes of one download.
    enum {
        kStored = 0,
        kTransferFailed = 1,
        kCannotOpen = 2,
        kNoFolder = 3,
        kHashMismatch = 5,
        kUnzipFailed = 6,
        kShortWrite = 7,
        kCloseFailed = 8,
    };

    static cUpdateManager* sharedUpdateManager();
    // Releases the instance (at exit; tests start a fresh run with it). The retry count goes
    // with it.
    static void purgeSharedUpdateManager();
    // The connect layer is not owned: it calls this when it goes away, and reports stop.
    static void forgetLayer(cConnectLayer* layer);

    // What a check finds in a list's text over the stored files under `root` (ending in "/"),
    // with the patch switch as given: the folders the list names, in the order they are made; the
    // entries to fetch, in list order; and what walking the entries has to log, in order. Touches
    // no state and logs nothing, so it runs on any thread.
    struct sCheckPlan {
        bool isList = false;   // the text is a JSON object; nothing else is set when it is not
        bool patchOff = false;
        std::string root;
        std::vector<std::string> folders;
        std::vector<sUpdateData> queue;
        std::vector<std::string> notes;
    };
    static sCheckPlan planCheck(const char* data, size_t size, bool patchOff, const std::string& root);
    // A plan worked out on the network thread, on the list's reply (HttpResponse::takeReading).
    struct sPlanReading : eng::HttpReading {
        sCheckPlan plan;
    };
    // The reader for the list's request: the plan of the reply's body, worked out over the storage
    // root and the patch switch as they are when the request is made.
    static eng::HttpRequest::Reader listReader();

    // Takes the list's text (not zero-terminated) and the layer to report to. False when the
    // text is not a JSON object (nothing else happens); true once the step has started. A plan
    // worked out ahead of the same text is taken instead of checking again, unless the storage
    // root or the patch switch have changed since.
    bool checkUpdate(const char* data, unsigned long size, cConnectLayer* layer, const sCheckPlan* ahead = nullptr);
    // Whether a zip entry must be fetched: some member of sub is missing or differs.
    bool isZipUpdate(const std::string& file, const Json::Value& sub);
    static bool isZipUpdateAt(const std::string& root, const std::string& file, const Json::Value& sub);
    // Fetches the front file, or reports completion when the queue is empty.
    void dispatchNext();
    // Checks and stores one received file at once, on the calling thread; the result code.
    int onDownloadCompleted(eng::HttpResponse* response);
    // The HTTP reply method: the check and the store go to the worker.
    void onDownloadCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // Whether a received file is being checked and stored, or waits to be reported.
    bool isStoring() const { return m_store != nullptr; }
    // Waits for the file being stored and reports it now (tests; frames do it without waiting).
    void completeStore();
    // Checks one received file against its entry and stores it; the result code. Touches
    // nothing of the manager, so the worker can run it.
    static int storeFile(const sUpdateData& entry, const std::vector<char>& body);
    void updateFailed(int code, const std::string& file);
    // At most three automatic retries in a whole run.
    bool retry();
    static bool isZipFile(const std::string& file);
    // MD5 of storage root + file into out (33 bytes); false when it cannot be read or is empty.
    bool getMd5Hash(char* out, const std::string& file);
    static bool getMd5HashAt(const std::string& root, char* out, const std::string& file);
    void createDir(const std::string& folder);

    // A name from the list or a zip that may become a path under the storage root.
    static bool isSafePatchPath(const std::string& name);
    // Whether a path relative to the storage root is one of the app's own files or lies in one
    // of its folders, or is such a file's temporary sibling ("setting.json.tmp..."). "." and
    // empty segments are dropped and case is ignored, so no spelling of the name gets through
    // (a storage that folds case would find the same file).
    static bool isOwnFile(const std::string& name);
    // Writes the bytes to path through a temporary file renamed over it: 0, or 2 (cannot be
    // opened or replaced), 7 (short write) or 8 (close failed). On failure the old file, if
    // any, is untouched and no temporary file stays.
    static int writePatchFile(const std::string& path, const char* data, size_t size);

    // --- queries ---
    int getTotal() const { return m_total; }
    const std::deque<sUpdateData>& getQueue() const { return m_queue; }
    int getRetryCount() const { return m_retryCount; }
    cConnectLayer* getLayer() const { return m_layer; }

private:
    cUpdateManager() = default;
    ~cUpdateManager() override;
    // One entry of the list into the plan: fetched, refused (fetched as a failure) or passed over.
    static void planEntry(const Json::Value& entry, sCheckPlan& plan);
    // Logs why the archive is left out and remembers it for the run.
    void leaveOut(const sUpdateData& entry, int code);
    // The frame-end hook: reports a finished store of the shared instance.
    static void collectFinishedStore();
    // Waits for the store's job and gives back the reply it read; the result is dropped.
    void abandonStore();

    struct Store {
        std::atomic<bool> done{false};   // set by the storage worker when the job has run
        int result = 0;
        eng::HttpResponse* response = nullptr;   // retained on the frame thread
        unsigned generation = 0;
    };
    std::unique_ptr<Store> m_store;
    static void waitForStore(const Store& store);
    // Counts the checks: a store begun for an older queue is not reported.
    unsigned m_generation = 0;

    cConnectLayer* m_layer = nullptr;   // not owned
    int m_total = 0;
    std::deque<sUpdateData> m_queue;
    int m_retryCount = 0;
    // The archives left out this run, as "file\nhash".
    std::set<std::string> m_leftOut;
    // The one outstanding request; only compared with replies (a reply to an older request,
    // from before the list was checked again, is dropped), never dereferenced.
    const eng::HttpRequest* m_pending = nullptr;
};

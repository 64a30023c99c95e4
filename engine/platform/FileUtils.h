#pragma once
// File access for the whole library: the writable storage root, resource lookup over
// search paths and the screen-size resource folder, whole-file reads, atomic writes,
// zip archives held in memory (minizip over in-memory file functions) and zlib inflate.
//
// Lookup: a relative name is tried under each search path in order, first inside the
// resource folder of that path, then in the path itself; the first file that exists
// wins and is remembered for the rest of the run (purgeCachedEntries() forgets). A
// name that is not found is remembered as missing until a file it could be is written or removed
// through this class, or until every name is forgotten: an unzip, noteFilesChanged() from code
// that writes files itself (the patch download), a change of the lookup. So a file downloaded
// later is found by the next lookup, while a scene that asks for a missing file many times (a
// sound along every search path) looks for it once. Read operations resolve relative names this way; write operations
// (writeFile, createDirectory, removeFile, unzipToDirectory) take a relative path as
// relative to the writable root. Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {
// Where a zip member lives: its central-directory file number and entry offset (the
// two halves of minizip's unz_file_pos), its uncompressed size, and the path of the
// zip file that holds it (empty for an archive held in memory).
struct VUMPFileTreeNode {
    uint32_t fileNumber = 0;
    uint32_t dirOffset = 0;
    uint32_t size = 0;
    std::string zipPath;
};

class FileUtils {
public:
    static FileUtils* getInstance();
    // Deletes the instance; the next getInstance() starts from a clean state.
    static void destroyInstance();
    virtual ~FileUtils();

    // --- storage root ---
    // Stored with a trailing "/" (added when missing; an empty path stays empty).
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const;

    // --- lookup ---
    // Each path is stored with a trailing "/". Changing paths forgets cached lookups.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends (or, with front, prepends) a path; a path already listed is moved there.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;
    // The resource folder ("ipad", "htc"...) tried inside every search path first;
    // empty for none. Changing it forgets cached lookups.
    void setResourceDirectory(const std::string& folder);
    const std::string& getResourceDirectory() const;
    // Absolute paths come back unchanged. Relative names: the first existing file along
    // the lookup order, or "" (logged when popup notify is on). Empty name -> "".
    std::string fullPathForFilename(const std::string& name);
    // Forgets the cached hits, misses and stamps (the read-only folders' listings stay).
    void purgeCachedEntries();
    // Folders whose files never change while the process runs (the app's packaged assets):
    // each is listed once on the reads queue (StorageWorker::reads()), and once a listing has
    // come a first lookup under that folder asks it instead of the disk, so a scene's first
    // entry does not stat every sound it preloads along every search path, and a kept file's
    // stamp there is taken once. Until then, and for every other folder, lookups stat as
    // before; a folder that cannot be listed whole is never listed. Returns at once.
    void listReadOnlyFolders(const std::vector<std::string>& folders);
    // Whether a listing of that folder (with its trailing "/") is in use.
    bool hasFolderListing(const std::string& folder) const;
    // Files were written, replaced or removed outside this class (a patch landed): every missing
    // name and stamp is looked at again. Any thread.
    static void noteFilesChanged();
    // Called by the director at the start of every frame: a stamp taken by frameStampOf holds
    // until the next one.
    static void beginFrame();
    // Called by the director when the frame is over: until the next beginFrame every lookup
    // in the storage root asks the disk.
    static void endFrame();
    // Missing-file diagnostics in the log (on by default).
    void setPopupNotify(bool notify);
    bool isPopupNotify() const;
    static bool isAbsolutePath(const std::string& path);
    // Whether a full path lies in the writable storage root (a downloaded or patched file that
    // shadows a packaged one of the same name).
    bool isInWritableRoot(const std::string& fullPath) const;
    // The name found as fullPathForFilename finds it, but only along the search paths outside
    // the storage root: the file the app was packaged with. "" when there is none. Not cached.
    std::string packagedPathFor(const std::string& name) const;

    // What tells one version of a file from another: its size, modification time and file id.
    // A file replaced (a patch renamed over it) or rewritten gets a new stamp.
    struct FileStamp {
        long long size = 0;
        long long modifiedSec = 0;
        long modifiedNsec = 0;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        bool operator==(const FileStamp& o) const {
            return size == o.size && modifiedSec == o.modifiedSec && modifiedNsec == o.modifiedNsec &&
                   device == o.device && inode == o.inode;
        }
        bool operator!=(const FileStamp& o) const { return !(*this == o); }
    };
    // The stamp of a regular file at a full path; false for anything else. Any thread.
    static bool stampOf(const std::string& fullPath, FileStamp* out);
    // The same, taken once a frame per path (and again after noteFilesChanged): a screen that
    // builds a kept file many times in one frame checks it once. Main thread.
    bool frameStampOf(const std::string& fullPath, FileStamp* out);
    // A whole regular file at a full path; false (out emptied) when it cannot be read. Touches no
    // lookup state and never logs, so any thread may call it.
    static bool readFileAt(const std::string& fullPath, std::vector<unsigned char>& out);

    // --- reading ---
    // Whole file as a new[] buffer the caller delete[]s; *size gets its length. On
    // failure nullptr and *size = 0. An empty file gives a non-null buffer of size 0.
    // The buffer is not zero-terminated. The mode is accepted for compatibility
    // ("rb", "r"); files are always read as bytes.
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);
    // The same as a vector / text; empty on failure.
    std::vector<unsigned char> getDataFromFile(const std::string& path);
    std::string getStringFromFile(const std::string& path);
    // Regular file at the path (absolute) or along the lookup (relative). Never logs.
    bool isFileExist(const std::string& path);
    // A folder at the path (absolute) or under the writable root (relative).
    bool isDirectoryExist(const std::string& path);

    // --- writing (relative paths are under the writable root) ---
    // Removes a file; false when there was none or it cannot be removed.
    bool removeFile(const std::string& path);
    // Creates the folder and every missing parent; true when it exists afterwards.
    bool createDirectory(const std::string& path);
    // Writes the bytes to a temporary file beside the target and renames it over the
    // target, so readers see the old or the new file, never a part. The folder must
    // exist. False on any failure (the old file is then untouched).
    bool writeFile(const std::string& path, const void* data, size_t size);
    bool writeFile(const std::string& path, const std::string& data);
    // The errno of the last writeFile that failed (ENOSPC for a full storage, EROFS, EACCES...),
    // taken where it failed; 0 after one that succeeded.
    int getLastWriteError() const { return m_lastWriteError; }

    // --- zip in memory and inflate ---
    // One member (exact path inside the archive) as a new[] buffer the caller delete[]s;
    // nullptr and *outSize = 0 when the bytes are not a zip, the member is missing or
    // does not inflate (checksum included).
    unsigned char* getFileDataFromZipMemory(const unsigned char* zip, size_t size,
                                            const std::string& member, unsigned long* outSize);
    // Unpacks every member below dir (created as needed, with the members' folders).
    // Refuses the whole archive, writing nothing, when any member path is unsafe (see
    // isSafeZipMemberPath), a limit below is passed or the bytes are not a readable zip.
    // The members are unpacked into a staging folder inside the storage root and moved into
    // place once every one is whole; on any failure the staging folder goes and dir keeps
    // what it had. A member for which skip (given its path inside the archive, called on the
    // calling thread) answers true is left out, the rest unpacked. False on any failure.
    bool unzipToDirectory(const unsigned char* zip, size_t size, const std::string& dir,
                          const std::function<bool(const std::string& member)>& skip = nullptr);
    // Limits of one unpacked archive, checked against the central directory before anything
    // is written. Patch archives carry a set of pictures and sounds: a few hundred members and
    // tens of megabytes unpacked. Each cap is far above that and far below what would fill a
    // phone's storage or hold a frame for seconds.
    static constexpr uint64_t kMaxUnzipTotal = 256ull * 1024u * 1024u;
    static constexpr uint64_t kMaxUnzipMembers = 4096;
    // Declared unpacked size over packed size, per member (see plausibleRatio in the source).
    static constexpr uint64_t kMaxUnzipRatio = 200;
    // True for the name of an unfinished temporary file of an atomic write or a patch file,
    // or of an unzip staging folder, of another process: what a process killed mid-write leaves.
    static bool isAtomicWriteLeftover(const std::string& name);
    // Removes every such file and folder below the folder (relative names are under the
    // writable root). Run at launch, before anything writes. Returns how many went.
    size_t removeAtomicWriteLeftovers(const std::string& folder);
    // A member path that stays below the folder: relative, no ".." component, no
    // backslash, no drive prefix, no NUL, not empty.
    static bool isSafeZipMemberPath(const std::string& name);

    static constexpr size_t kDefaultMaxInflateSize = 16u * 1024u * 1024u;
    // Inflates zlib or gzip data. The output buffer starts at the hint (or a guess
    // from inLen when 0), grows by doubling and never exceeds maxOut. On success
    // returns Z_OK (0), *out is a new[] buffer the caller delete[]s and *outLen its used
    // length. On failure returns the zlib error (Z_DATA_ERROR for corrupt or truncated
    // data, Z_BUF_ERROR when the output would exceed maxOut, Z_MEM_ERROR), with *out =
    // nullptr and *outLen = 0.
    static int inflateMemoryWithHint(const unsigned char* in, size_t inLen, unsigned char** out,
                                     size_t* outLen, size_t hint,
                                     size_t maxOut = kDefaultMaxInflateSize);

protected:
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

private:
    std::string underWritableRoot(const std::string& path) const;
    static bool isRegularFile(const std::string& path);
    std::string searchFor(const std::string& name, bool packagedOnly = false) const;
    // A regular file at base + rel, from the base's listing when it has one.
    bool existsUnder(const std::string& base, const std::string& rel) const;
    // Takes the listings the reads queue finished since the last call.
    void takeFolderListings();
    const std::unordered_set<std::string>* listingOf(const std::string& folder) const;
    bool isInListedFolder(const std::string& fullPath) const;
    // Whether the folder (a full path) is there, looked at once a frame and again after a change
    // of files.
    bool folderThereThisFrame(const std::string& folder) const;

    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    std::string m_resourceDirectory;
    // The file generation a cache was filled under; a change of files empties it.
    void forgetIfFilesChanged();
    struct FrameStamp {
        FileStamp stamp;
        bool found = false;
        unsigned frame = 0;
    };

    std::unordered_map<std::string, std::string> m_fullPathCache;
    std::unordered_set<std::string> m_missing;
    int m_lastWriteError = 0;
    std::unordered_map<std::string, FrameStamp> m_frameStamps;
    // Read-only folder -> every regular file below it, by name relative to it.
    std::unordered_map<std::string, std::unordered_set<std::string>> m_listings;
    struct FolderSeen {
        unsigned frame = 0;
        unsigned generation = 0;
        bool there = false;
    };
    mutable std::unordered_map<std::string, FolderSeen> m_foldersSeen;
    unsigned m_filesGeneration = 0;
    bool m_popupNotify = true;
};

} // namespace eng

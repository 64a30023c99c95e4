#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include <unzip.h>
#include <zlib.h>

#include "engine/base/Number.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"

namespace eng {
// --- instance ---------------------------------------------------------------

namespace {
FileUtils*& instanceSlot() {
    static FileUtils* instance = nullptr;
    return instance;
}

std::string withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// Read chunk for whole files and zip members.
constexpr size_t kChunk = 64 * 1024;

// Files changed since the lookup last looked: the full paths written or removed here, or all of
// them (an unzip, a patch written by other code). Filled on any thread, taken on the main one;
// the generation tells the main thread, without the lock, that there is something to take.
std::atomic<unsigned> g_filesGeneration{0};
std::mutex g_changedMutex;
std::vector<std::string> g_changedPaths;
bool g_changedAll = false;

void noteFileChanged(const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(g_changedMutex);
        if (!g_changedAll) g_changedPaths.push_back(fullPath);
    }
    g_filesGeneration.fetch_add(1, std::memory_order_release);
}
// The frame number frame stamps are taken under; 0 never matches a taken one.
std::atomic<unsigned> g_frame{1};
// Whether the director is inside a frame (between beginFrame and endFrame).
std::atomic<bool> g_inFrame{false};

// Read-only folders listed on the reads queue, waiting for the main thread to take them.
struct FolderListing {
    std::string folder;
    std::unordered_set<std::string> files;
};
std::mutex g_listingsMutex;
std::vector<FolderListing> g_offeredListings;
std::atomic<bool> g_listingsOffered{false};

// Resource trees are a few folders deep; one deeper than this (a link loop) is not listed.
constexpr int kMaxListingDepth = 24;

// Every regular file below folder + rel (links followed, as a lookup's stat follows them) into
// out; false when some folder of it cannot be read, so the listing would not be whole.
bool listBelow(const std::string& folder, const std::string& rel, int depth, std::unordered_set<std::string>& out) {
    if (depth > kMaxListingDepth) return false;
    DIR* dir = ::opendir((folder + rel).c_str());
    if (!dir) return false;
    bool whole = true;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        const std::string relative = rel + entry->d_name;
        struct stat st;
        // A dangling link is no file, for the listing as for a lookup.
        if (::stat((folder + relative).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (!listBelow(folder, relative + "/", depth + 1, out)) {
                whole = false;
                break;
            }
        } else if (S_ISREG(st.st_mode)) {
            out.insert(relative);
        }
    }
    ::closedir(dir);
    return whole;
}

// A name a listing can answer for: relative, its parts neither empty, "." nor "..", no NUL.
// Anything else ("a/../b", "./a", "a//b") is left to the disk.
bool plainRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        const size_t length = (end == std::string::npos ? name.size() : end) - start;
        if (length == 0) return false;
        if (name[start] == '.' && (length == 1 || (length == 2 && name[start + 1] == '.'))) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}
} // namespace

FileUtils* FileUtils::getInstance() {
    FileUtils*& instance = instanceSlot();
    if (!instance) instance = new FileUtils();
    return instance;
}

void FileUtils::destroyInstance() {
    FileUtils*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

// --- storage root and lookup --------------------------------------------------

void FileUtils::setWritablePath(const std::string& path) { m_writablePath = withTrailingSlash(path); }

const std::string& FileUtils::getWritablePath() const { return m_writablePath; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) {
        std::string normal = withTrailingSlash(p);
        bool seen = false;
        for (const std::string& q : m_searchPaths) seen = seen || q == normal;
        if (!seen) m_searchPaths.push_back(normal);
    }
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string normal = withTrailingSlash(path);
    for (auto it = m_searchPaths.begin(); it != m_searchPaths.end(); ++it) {
        if (*it == normal) {
            m_searchPaths.erase(it);
            break;
        }
    }
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), normal);
    else
        m_searchPaths.push_back(normal);
    purgeCachedEntries();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return m_searchPaths; }

void FileUtils::setResourceDirectory(const std::string& folder) {
    std::string normal = folder;
    while (!normal.empty() && normal.back() == '/') normal.pop_back();
    if (normal == m_resourceDirectory) return;
    m_resourceDirectory = normal;
    purgeCachedEntries();
}

const std::string& FileUtils::getResourceDirectory() const { return m_resourceDirectory; }

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::searchFor(const std::string& name, bool packagedOnly) const {
    static const std::vector<std::string> kCurrentFolder{""};
    const std::vector<std::string>& paths = m_searchPaths.empty() ? kCurrentFolder : m_searchPaths;
    for (const std::string& base : paths) {
        if (packagedOnly && isInWritableRoot(base)) continue;
        if (!m_resourceDirectory.empty()) {
            const std::string inFolder = m_resourceDirectory + "/" + name;
            if (existsUnder(base, inFolder)) return base + inFolder;
        }
        if (existsUnder(base, name)) return base + name;
    }
    return "";
}

// --- read-only folders ---------------------------------------------------------

void FileUtils::listReadOnlyFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> wanted;
    for (const std::string& folder : folders) {
        const std::string normal = withTrailingSlash(folder);
        if (normal.empty() || isInWritableRoot(normal) || m_listings.count(normal) != 0) continue;
        if (std::find(wanted.begin(), wanted.end(), normal) == wanted.end()) wanted.push_back(normal);
    }
    if (wanted.empty()) return;
    StorageWorker::reads().post([wanted] {
        std::vector<FolderListing> listed;
        for (const std::string& folder : wanted) {
            FolderListing listing{folder, {}};
            if (listBelow(folder, "", 0, listing.files)) listed.push_back(std::move(listing));
        }
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        for (FolderListing& listing : listed) g_offeredListings.push_back(std::move(listing));
        g_listingsOffered.store(true, std::memory_order_release);
    });
}

void FileUtils::takeFolderListings() {
    if (!g_listingsOffered.load(std::memory_order_acquire)) return;
    std::vector<FolderListing> offered;
    {
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        offered.swap(g_offeredListings);
        g_listingsOffered.store(false, std::memory_order_relaxed);
    }
    for (FolderListing& listing : offered) m_listings[listing.folder] = std::move(listing.files);
}

bool FileUtils::hasFolderListing(const std::string& folder) const {
    return listingOf(withTrailingSlash(folder)) != nullptr;
}

const std::unordered_set<std::string>* FileUtils::listingOf(const std::string& folder) const {
    if (m_listings.empty()) return nullptr;
    auto it = m_listings.find(folder);
    return it == m_listings.end() ? nullptr : &it->second;
}

bool FileUtils::existsUnder(const std::string& base, const std::string& rel) const {
    if (const std::unordered_set<std::string>* files = listingOf(base))
        if (plainRelativeName(rel)) return files->count(rel) != 0;
    // In the storage root most names a scene asks for lie in folders it does not have (every
    // sound along it, every scene file): within a frame their first folder is looked at once.
    // Outside the director's frames (a test's set-up, the launch) every lookup asks the disk.
    const size_t slash = rel.find('/');
    if (slash != std::string::npos && slash > 0 && g_inFrame.load(std::memory_order_relaxed) &&
        isInWritableRoot(base) && plainRelativeName(rel) && !folderThereThisFrame(base + rel.substr(0, slash)))
        return false;
    return isRegularFile(base + rel);
}

bool FileUtils::folderThereThisFrame(const std::string& folder) const {
    const unsigned frame = g_frame.load(std::memory_order_relaxed);
    const unsigned generation = g_filesGeneration.load(std::memory_order_acquire);
    FolderSeen& seen = m_foldersSeen[folder];
    if (seen.frame != frame || seen.generation != generation) {
        struct stat st;
        seen.there = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        seen.frame = frame;
        seen.generation = generation;
    }
    return seen.there;
}

bool FileUtils::isInListedFolder(const std::string& fullPath) const {
    for (const auto& listing : m_listings) {
        const std::string& folder = listing.first;
        if (fullPath.size() > folder.size() && fullPath.compare(0, folder.size(), folder) == 0 &&
            plainRelativeName(fullPath.substr(folder.size())))
            return true;
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return name;
    auto cached = m_fullPathCache.find(name);
    if (cached != m_fullPathCache.end()) return cached->second;
    forgetIfFilesChanged();
    takeFolderListings();
    // A name asked for again (a sound in every search path, a frame's missing picture) logs
    // again but looks at the disk once.
    const bool known = m_missing.count(name) != 0;
    std::string found = known ? std::string() : searchFor(name);
    if (found.empty()) {
        if (!known) m_missing.insert(name);
        if (m_popupNotify) logMissing("file", name);
        return "";
    }
    m_fullPathCache.emplace(name, found);
    return found;
}

void FileUtils::purgeCachedEntries() {
    m_fullPathCache.clear();
    m_missing.clear();
    m_frameStamps.clear();
    m_foldersSeen.clear();
}

void FileUtils::noteFilesChanged() {
    {
        std::lock_guard<std::mutex> lock(g_changedMutex);
        g_changedAll = true;
        g_changedPaths.clear();
    }
    g_filesGeneration.fetch_add(1, std::memory_order_release);
}

void FileUtils::beginFrame() {
    g_frame.fetch_add(1, std::memory_order_relaxed);
    g_inFrame.store(true, std::memory_order_relaxed);
}

void FileUtils::endFrame() { g_inFrame.store(false, std::memory_order_relaxed); }

void FileUtils::forgetIfFilesChanged() {
    const unsigned generation = g_filesGeneration.load(std::memory_order_acquire);
    if (generation == m_filesGeneration) return;
    m_filesGeneration = generation;
    std::vector<std::string> paths;
    bool all = false;
    {
        std::lock_guard<std::mutex> lock(g_changedMutex);
        paths.swap(g_changedPaths);
        all = g_changedAll;
        g_changedAll = false;
    }
    if (all) {
        m_missing.clear();
        m_frameStamps.clear();
        return;
    }
    // A file written or removed is forgotten under the names that reach it: the settings file
    // written at every pause does not make every missing sound be looked for again.
    for (const std::string& path : paths) {
        m_frameStamps.erase(path);
        for (const std::string& base : m_searchPaths) {
            if (path.compare(0, base.size(), base) != 0) continue;
            const std::string name = path.substr(base.size());
            m_missing.erase(name);
            const std::string folder = m_resourceDirectory + "/";
            if (!m_resourceDirectory.empty() && name.compare(0, folder.size(), folder) == 0)
                m_missing.erase(name.substr(folder.size()));
        }
        // A name looked up without search paths is relative to the working folder.
        if (m_searchPaths.empty()) m_missing.erase(path);
    }
}

bool FileUtils::frameStampOf(const std::string& fullPath, FileStamp* out) {
    if (fullPath.empty()) return false;
    forgetIfFilesChanged();
    const unsigned frame = g_frame.load(std::memory_order_relaxed);
    takeFolderListings();
    FrameStamp& kept = m_frameStamps[fullPath];
    // A file in a read-only folder keeps the stamp it was first taken with.
    if (kept.frame != frame && (kept.frame == 0 || !isInListedFolder(fullPath))) {
        kept.found = stampOf(fullPath, &kept.stamp);
        kept.frame = frame;
    }
    if (kept.found && out) *out = kept.stamp;
    return kept.found;
}

bool FileUtils::isInWritableRoot(const std::string& fullPath) const {
    return !m_writablePath.empty() && fullPath.compare(0, m_writablePath.size(), m_writablePath) == 0;
}

std::string FileUtils::packagedPathFor(const std::string& name) const {
    if (name.empty() || isAbsolutePath(name)) return "";
    return searchFor(name, true);
}

void FileUtils::setPopupNotify(bool notify) { m_popupNotify = notify; }

bool FileUtils::isPopupNotify() const { return m_popupNotify; }

// --- reading -----------------------------------------------------------------

namespace {
// Reads a whole regular file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    unsigned char chunk[kChunk];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        out.insert(out.end(), chunk, chunk + n);
        if (n < sizeof chunk) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}
} // namespace

bool FileUtils::stampOf(const std::string& fullPath, FileStamp* out) {
    struct stat st;
    if (fullPath.empty() || ::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (out) {
        out->size = static_cast<long long>(st.st_size);
        out->modifiedSec = static_cast<long long>(st.st_mtim.tv_sec);
        out->modifiedNsec = static_cast<long>(st.st_mtim.tv_nsec);
        out->device = static_cast<unsigned long long>(st.st_dev);
        out->inode = static_cast<unsigned long long>(st.st_ino);
    }
    return true;
}

bool FileUtils::readFileAt(const std::string& fullPath, std::vector<unsigned char>& out) {
    return readWholeFile(fullPath, out);
}

unsigned char* FileUtils::getFileData(const char* path, const char* /*mode*/, unsigned long* size) {
    if (size) *size = 0;
    if (!path || !*path) return nullptr;
    bool notify = m_popupNotify;
    std::string full = fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (full.empty() || !readWholeFile(full, bytes)) {
        if (notify && !full.empty()) log("FileUtils: cannot read file: %s", full.c_str());
        return nullptr;
    }
    unsigned char* buffer = new unsigned char[bytes.empty() ? 1 : bytes.size()];
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    if (size) *size = static_cast<unsigned long>(bytes.size());
    return buffer;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string full = fullPathForFilename(path);
    if (!full.empty()) readWholeFile(full, bytes);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) {
    std::vector<unsigned char> bytes = getDataFromFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isRegularFile(path);
    auto cached = m_fullPathCache.find(path);
    if (cached != m_fullPathCache.end() && isRegularFile(cached->second)) return true;
    forgetIfFilesChanged();
    takeFolderListings();
    if (m_missing.count(path) != 0) return false;
    if (!searchFor(path).empty()) return true;
    m_missing.insert(path);
    return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    struct stat st;
    std::string full = underWritableRoot(path);
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// --- writing -----------------------------------------------------------------

std::string FileUtils::underWritableRoot(const std::string& path) const {
    if (path.empty() || isAbsolutePath(path)) return path;
    return m_writablePath + path;
}

bool FileUtils::removeFile(const std::string& path) {
    std::string full = underWritableRoot(path);
    if (full.empty() || !isRegularFile(full)) return false;
    const bool removed = ::unlink(full.c_str()) == 0;
    if (removed) noteFileChanged(full);
    return removed;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::string full = underWritableRoot(path);
    if (full.empty()) return false;
    struct stat st;
    // Walk the components, creating each one that is missing.
    for (size_t pos = 1; pos <= full.size(); ++pos) {
        if (pos != full.size() && full[pos] != '/') continue;
        std::string prefix = full.substr(0, pos);
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
std::atomic<unsigned> g_tempCounter{0};

// A sibling temp file that renames over the target on commit and disappears otherwise.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& target) : m_target(target) {
        m_temp = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_tempCounter++);
        m_file = std::fopen(m_temp.c_str(), "wb");
        if (!m_file) m_error = errno;
    }
    ~AtomicFileWriter() {
        if (m_file) std::fclose(m_file);
        if (!m_committed) ::unlink(m_temp.c_str());
    }
    bool isOpen() const { return m_file != nullptr; }
    bool write(const void* data, size_t size) {
        if (!m_file) return false;
        if (size == 0 || std::fwrite(data, 1, size, m_file) == size) return true;
        m_error = errno;
        return false;
    }
    bool commit() {
        if (!m_file) return false;
        bool ok = std::fflush(m_file) == 0 && ::fsync(::fileno(m_file)) == 0;
        if (!ok) m_error = errno;
        if (std::fclose(m_file) != 0 && ok) {
            m_error = errno;
            ok = false;
        }
        m_file = nullptr;
        if (!ok) return false;
        if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
            m_error = errno;
            return false;
        }
        m_committed = true;
        return true;
    }
    // The errno of the step that failed (EIO when it set none).
    int error() const { return m_error != 0 ? m_error : EIO; }

private:
    std::string m_target;
    std::string m_temp;
    FILE* m_file = nullptr;
    bool m_committed = false;
    int m_error = 0;
};
} // namespace

bool FileUtils::writeFile(const std::string& path, const void* data, size_t size) {
    std::string full = underWritableRoot(path);
    m_lastWriteError = EINVAL;
    if (full.empty() || full.back() == '/' || (size > 0 && !data)) return false;
    AtomicFileWriter writer(full);
    if (!writer.isOpen()) {
        m_lastWriteError = writer.error();
        log("FileUtils: cannot write file: %s", full.c_str());
        return false;
    }
    if (!writer.write(data, size) || !writer.commit()) {
        m_lastWriteError = writer.error();
        return false;
    }
    m_lastWriteError = 0;
    noteFileChanged(full);
    return true;
}

bool FileUtils::writeFile(const std::string& path, const std::string& data) {
    return writeFile(path, data.data(), data.size());
}

// --- zip in memory --------------------------------------------------------------
// minizip reads through a table of file functions; these serve a byte range held in
// memory, so an archive never has to be written to storage to be read.

namespace {
struct MemoryZip {
    const unsigned char* data;
    uint64_t size;
    uint64_t pos;
};

voidpf ZCALLBACK memOpen(voidpf /*opaque*/, const void* filename, int mode) {
    // Only reading is served; the "file name" is the MemoryZip itself.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return const_cast<void*>(filename);
}

uLong ZCALLBACK memRead(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
    MemoryZip* z = static_cast<MemoryZip*>(stream);
    uint64_t left = z->size - z->pos;
    uint64_t n = size < left ? size : left;
    if (n) std::memcpy(buf, z->data + z->pos, static_cast<size_t>(n));
    z->pos += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK memTell(voidpf /*opaque*/, voidpf stream) { return static_cast<MemoryZip*>(stream)->pos; }

long ZCALLBACK memSeek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    MemoryZip* z = static_cast<MemoryZip*>(stream);
    uint64_t base;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = z->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = z->size; break;
    default: return -1;
    }
    // Offsets are unsigned here; minizip passes negative moves as wrapped values.
    uint64_t target = base + offset;
    if (target > z->size) return -1;
    z->pos = target;
    return 0;
}

int ZCALLBACK memClose(voidpf, voidpf) { return 0; }
int ZCALLBACK memError(voidpf, voidpf) { return 0; }

// An open archive over memory, closed on scope exit.
class MemoryUnzip {
public:
    MemoryUnzip(const unsigned char* data, size_t size) : m_zip{data, size, 0} {
        if (!data || size == 0) return;
        zlib_filefunc64_def funcs;
        funcs.zopen64_file = memOpen;
        funcs.zread_file = memRead;
        funcs.zwrite_file = memWrite;
        funcs.ztell64_file = memTell;
        funcs.zseek64_file = memSeek;
        funcs.zclose_file = memClose;
        funcs.zerror_file = memError;
        funcs.opaque = nullptr;
        m_file = unzOpen2_64(&m_zip, &funcs);
    }
    ~MemoryUnzip() {
        if (m_file) unzClose(m_file);
    }
    MemoryUnzip(const MemoryUnzip&) = delete;
    MemoryUnzip& operator=(const MemoryUnzip&) = delete;
    unzFile get() const { return m_file; }

private:
    MemoryZip m_zip;
    unzFile m_file = nullptr;
};

// Name of the current member; false when it cannot be read. A name with a NUL inside
// is returned whole (the caller rejects it).
bool currentMemberName(unzFile file, std::string& name, unz_file_info64& info) {
    char buffer[4096];
    if (unzGetCurrentFileInfo64(file, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename >= sizeof buffer) return false;
    name.assign(buffer, static_cast<size_t>(info.size_filename));
    return true;
}

// Streams the current member to a sink; false on an inflate or checksum error.
template <class Sink> bool readCurrentMember(unzFile file, Sink&& sink) {
    if (unzOpenCurrentFile(file) != UNZ_OK) return false;
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[kChunk]);
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(file, chunk.get(), static_cast<unsigned>(kChunk));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!sink(chunk.get(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    // Reports a CRC mismatch once the whole member has been read.
    int closeResult = unzCloseCurrentFile(file);
    return ok && closeResult == UNZ_OK;
}
} // namespace

bool FileUtils::isSafeZipMemberPath(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

unsigned char* FileUtils::getFileDataFromZipMemory(const unsigned char* zip, size_t size,
                                                   const std::string& member, unsigned long* outSize) {
    if (outSize) *outSize = 0;
    MemoryUnzip archive(zip, size);
    unzFile file = archive.get();
    if (!file || member.empty()) return nullptr;
    for (int rc = unzGoToFirstFile(file); rc == UNZ_OK; rc = unzGoToNextFile(file)) {
        std::string name;
        unz_file_info64 info;
        if (!currentMemberName(file, name, info)) return nullptr;
        if (name != member) continue;
        std::vector<unsigned char> bytes;
        // The declared size is only a hint: a lying header cannot make us allocate.
        bytes.reserve(static_cast<size_t>(std::min<uint64_t>(info.uncompressed_size, 16u * 1024u * 1024u)));
        bool ok = readCurrentMember(file, [&bytes](const unsigned char* p, size_t n) {
            bytes.insert(bytes.end(), p, p + n);
            return true;
        });
        if (!ok) {
            log("FileUtils: zip member does not inflate: %s", member.c_str());
            return nullptr;
        }
        unsigned char* buffer = new unsigned char[bytes.empty() ? 1 : bytes.size()];
        if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
        if (outSize) *outSize = static_cast<unsigned long>(bytes.size());
        return buffer;
    }
    return nullptr;
}

namespace {
// A member's declared size against its compressed size: deflate reaches about 1030:1 on one
// repeated byte, real pictures, sounds and tables stay far below the cap. The slack lets a
// tiny, very regular file (a short text) through.
bool plausibleRatio(const unz_file_info64& info) {
    const uint64_t slack = 4096;
    if (info.compression_method == 0) return info.uncompressed_size == info.compressed_size;
    // Divided rather than multiplied: a lying header's sizes can reach 2^64.
    return info.uncompressed_size <= slack ||
           (info.uncompressed_size - slack) / FileUtils::kMaxUnzipRatio <= info.compressed_size;
}

// The staging folders of unzipToDirectory, inside the storage root: "<prefix><pid>_<n>/".
const char kStagingPrefix[] = ".unzip-staging";

void removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}
} // namespace

bool FileUtils::unzipToDirectory(const unsigned char* zip, size_t size, const std::string& dir,
                                 const std::function<bool(const std::string& member)>& skip) {
    // However it ends, members may have moved into place; the lookups see them from then on.
    struct NoteOnReturn {
        ~NoteOnReturn() { noteFilesChanged(); }
    } note;
    MemoryUnzip archive(zip, size);
    unzFile file = archive.get();
    if (!file) {
        log("FileUtils: unzip: not a zip archive");
        return false;
    }
    // Every name and size is checked before anything is written: one climbing member or one
    // past a limit refuses the whole archive.
    unz_global_info64 global;
    if (unzGetGlobalInfo64(file, &global) != UNZ_OK) return false;
    if (global.number_entry > kMaxUnzipMembers) {
        log("FileUtils: unzip: %llu members, more than %llu", static_cast<unsigned long long>(global.number_entry),
            static_cast<unsigned long long>(kMaxUnzipMembers));
        return false;
    }
    uint64_t seen = 0;
    uint64_t total = 0;
    int rc = unzGoToFirstFile(file);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(file)) {
        std::string name;
        unz_file_info64 info;
        if (!currentMemberName(file, name, info)) return false;
        if (!isSafeZipMemberPath(name)) {
            log("FileUtils: unzip: refused member path: %s", name.c_str());
            return false;
        }
        if (!plausibleRatio(info)) {
            log("FileUtils: unzip: member %s unpacks too far (%llu from %llu bytes)", name.c_str(),
                static_cast<unsigned long long>(info.uncompressed_size),
                static_cast<unsigned long long>(info.compressed_size));
            return false;
        }
        if (info.uncompressed_size > kMaxUnzipTotal - total) {
            log("FileUtils: unzip: unpacks to more than %llu bytes", static_cast<unsigned long long>(kMaxUnzipTotal));
            return false;
        }
        total += info.uncompressed_size;
        ++seen;
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE || seen != global.number_entry) {
        log("FileUtils: unzip: damaged central directory");
        return false;
    }

    std::string root = withTrailingSlash(underWritableRoot(dir));
    if (root.empty() || !createDirectory(root)) {
        log("FileUtils: unzip: cannot create folder %s", root.c_str());
        return false;
    }
    // Members go to a staging folder first (the same file system, so each moves by a rename);
    // only an archive whose every member came out whole is moved into place, and a failure
    // leaves the target folder as it was.
    // A folder outside the storage root stages inside itself, to stay on its own file system.
    const bool belowRoot = !m_writablePath.empty() && root.compare(0, m_writablePath.size(), m_writablePath) == 0;
    const std::string stageBase = belowRoot ? m_writablePath : root;
    const std::string stage =
        stageBase + kStagingPrefix + std::to_string(::getpid()) + "_" + std::to_string(g_tempCounter++) + "/";
    struct StageGuard {
        std::string path;
        ~StageGuard() { removeTree(path); }
    } guard{stage};
    if (!createDirectory(stage)) {
        log("FileUtils: unzip: cannot create the staging folder");
        return false;
    }
    std::vector<std::string> names;
    for (rc = unzGoToFirstFile(file); rc == UNZ_OK; rc = unzGoToNextFile(file)) {
        std::string name;
        unz_file_info64 info;
        if (!currentMemberName(file, name, info)) return false;
        if (skip && skip(name)) continue;
        names.push_back(name);
        std::string target = stage + name;
        if (name.back() == '/') {
            if (!createDirectory(target)) return false;
            continue;
        }
        size_t slash = target.rfind('/');
        if (!createDirectory(target.substr(0, slash))) {
            log("FileUtils: unzip: cannot create folder for %s", name.c_str());
            return false;
        }
        AtomicFileWriter writer(target);
        if (!writer.isOpen()) {
            log("FileUtils: unzip: cannot write %s", target.c_str());
            return false;
        }
        // minizip stops at the declared size; the count keeps the checked total honest anyway.
        uint64_t left = info.uncompressed_size;
        bool ok = readCurrentMember(file, [&writer, &left](const unsigned char* p, size_t n) {
            if (n > left) return false;
            left -= n;
            return writer.write(p, n);
        });
        if (!ok || !writer.commit()) {
            log("FileUtils: unzip: cannot extract %s", name.c_str());
            return false;
        }
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return false;

    for (const std::string& name : names) {
        std::string target = root + name;
        if (name.back() == '/') {
            if (!createDirectory(target)) return false;
            continue;
        }
        struct stat st;
        std::string staged = stage + name;
        if (::stat(staged.c_str(), &st) != 0) continue;   // a repeated name, moved already
        if (!createDirectory(target.substr(0, target.rfind('/'))) || ::rename(staged.c_str(), target.c_str()) != 0) {
            log("FileUtils: unzip: cannot move %s into place", name.c_str());
            return false;
        }
    }
    return true;
}

bool FileUtils::isAtomicWriteLeftover(const std::string& name) {
    // "<target>.tmp<pid>_<n>" (atomic writes), "<target>.part<pid>_<n>" (patch files) and
    // "<prefix><pid>_<n>" (unzip staging folders).
    auto numbered = [](const std::string& s, size_t from) {
        size_t bar = s.find('_', from);
        if (bar == std::string::npos || bar == from || bar + 1 == s.size()) return false;
        for (size_t i = from; i < s.size(); ++i)
            if (i != bar && (s[i] < '0' || s[i] > '9')) return false;
        return true;
    };
    // The running process's own files are not leftovers: a write of this run may be under way.
    auto other = [&numbered, &name](size_t from) {
        uint64_t pid = 0;
        return numbered(name, from) &&
               (!number::parseUInt64(name.substr(from, name.find('_', from) - from), pid) ||
                pid != static_cast<uint64_t>(::getpid()));
    };
    if (name.compare(0, sizeof kStagingPrefix - 1, kStagingPrefix) == 0) return other(sizeof kStagingPrefix - 1);
    for (const char* mark : {".tmp", ".part"}) {
        size_t at = name.rfind(mark);
        if (at != std::string::npos && at > 0 && other(at + std::strlen(mark))) return true;
    }
    return false;
}

size_t FileUtils::removeAtomicWriteLeftovers(const std::string& folder) {
    std::string root = withTrailingSlash(underWritableRoot(folder));
    if (root.empty()) return 0;
    std::vector<std::string> doomed;
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(root, std::filesystem::directory_options::none, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        if (!isAtomicWriteLeftover(it->path().filename().string())) continue;
        doomed.push_back(it->path().string());
        if (it->is_directory(ec)) it.disable_recursion_pending();
    }
    for (const std::string& path : doomed) removeTree(path);
    if (!doomed.empty()) log("FileUtils: removed %zu unfinished temporary files", doomed.size());
    return doomed.size();
}

// --- inflate -----------------------------------------------------------------

namespace {
// The output is full at its bound: the data fits only if the stream ends with no
// further byte (its trailer may still be unread). Z_STREAM_END or the error to report.
int probeEndAtBound(z_stream& stream, const unsigned char* in, size_t inLen, size_t& inUsed) {
    for (;;) {
        unsigned char probe;
        size_t inPiece = std::min<size_t>(inLen - inUsed, 1u << 30);
        stream.next_in = const_cast<Bytef*>(in + inUsed);
        stream.avail_in = static_cast<uInt>(inPiece);
        stream.next_out = &probe;
        stream.avail_out = 1;
        int r = inflate(&stream, Z_NO_FLUSH);
        inUsed += inPiece - stream.avail_in;
        if (stream.avail_out == 0) return Z_BUF_ERROR; // more output than the bound allows
        if (r == Z_STREAM_END) return Z_STREAM_END;
        if (r != Z_OK && r != Z_BUF_ERROR) return r == Z_NEED_DICT ? Z_DATA_ERROR : r;
        if (inUsed == inLen) return Z_DATA_ERROR; // truncated
    }
}
} // namespace

int FileUtils::inflateMemoryWithHint(const unsigned char* in, size_t inLen, unsigned char** out, size_t* outLen,
                                     size_t hint, size_t maxOut) {
    if (out) *out = nullptr;
    if (outLen) *outLen = 0;
    if (!in || !out || !outLen || inLen == 0 || maxOut == 0) return Z_DATA_ERROR;

    size_t capacity = hint ? hint : (inLen < maxOut / 4 ? inLen * 4 : maxOut);
    if (capacity == 0) capacity = 256;
    if (capacity > maxOut) capacity = maxOut;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[capacity]);
    if (!buffer) return Z_MEM_ERROR;

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // 15 window bits + 32: accept a zlib or a gzip header.
    int err = inflateInit2(&stream, 15 + 32);
    if (err != Z_OK) return err;

    size_t inUsed = 0;
    size_t produced = 0;
    err = Z_OK;
    while (err != Z_STREAM_END) {
        if (produced == capacity) {
            if (capacity == maxOut) {
                err = probeEndAtBound(stream, in, inLen, inUsed);
                break;
            }
            size_t grown = capacity > maxOut / 2 ? maxOut : capacity * 2;
            std::unique_ptr<unsigned char[]> bigger(new (std::nothrow) unsigned char[grown]);
            if (!bigger) {
                err = Z_MEM_ERROR;
                break;
            }
            std::memcpy(bigger.get(), buffer.get(), produced);
            buffer = std::move(bigger);
            capacity = grown;
        }
        // zlib counts in uInt; feed and drain in pieces that fit.
        size_t inPiece = std::min<size_t>(inLen - inUsed, 1u << 30);
        size_t outPiece = std::min<size_t>(capacity - produced, 1u << 30);
        stream.next_in = const_cast<Bytef*>(in + inUsed);
        stream.avail_in = static_cast<uInt>(inPiece);
        stream.next_out = buffer.get() + produced;
        stream.avail_out = static_cast<uInt>(outPiece);
        err = inflate(&stream, Z_NO_FLUSH);
        inUsed += inPiece - stream.avail_in;
        produced += outPiece - stream.avail_out;
        if (err == Z_NEED_DICT) {
            err = Z_DATA_ERROR;
            break;
        }
        if (err == Z_DATA_ERROR || err == Z_MEM_ERROR || err == Z_STREAM_ERROR) break;
        if (err == Z_BUF_ERROR || (err == Z_OK && inUsed == inLen && produced < capacity)) {
            // No progress possible: the input ended before the stream did.
            if (inUsed == inLen && produced < capacity) {
                err = Z_DATA_ERROR;
                break;
            }
            err = Z_OK;
        }
    }
    inflateEnd(&stream);
    if (err != Z_STREAM_END) return err == Z_OK ? Z_DATA_ERROR : err;

    *out = buffer.release();
    *outLen = produced;
    return Z_OK;
}

} // namespace eng

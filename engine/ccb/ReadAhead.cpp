#include "engine/ccb/ReadAhead.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBReader.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

namespace {

// The stored scene files the last reading ahead kept in front of packaged ones, by the names the
// game asks for, waiting to be judged on the frame thread; and the readings ahead not yet done.
std::mutex g_storedMutex;
std::vector<std::string> g_storedNames;
bool g_storedTaken = true;
std::atomic<int> g_running{0};

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A file a lookup finds first, and the search path it lies under.
struct Found {
    std::string path;
    size_t searchPath = 0;
};

// Every scene file and sheet below folder + rel (under search path number searchPath), by its name
// relative to the folder; a name found before keeps its path (the earlier folder wins, as in a
// lookup). A scene file behind one of an earlier search path goes to `shadowed`: a stored file
// stands in for it only when it binds what that one binds, so the one behind is read too.
void walk(const std::string& folder, const std::string& rel, int depth, size_t searchPath,
          std::map<std::string, Found>& found, std::vector<std::string>& shadowed, std::vector<std::string>& shadowing) {
    // Resource trees are a few folders deep; the bound keeps a link loop from running away.
    if (depth > 8) return;
    DIR* dir = ::opendir((folder + rel).c_str());
    if (!dir) return;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string relative = rel + name;
        const std::string full = folder + relative;
        struct stat st;
        if (::stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            walk(folder, relative + "/", depth + 1, searchPath, found, shadowed, shadowing);
        } else if (S_ISREG(st.st_mode) && (endsWith(name, ".ccbi") || endsWith(name, ".plist") || endsWith(name, ".tmx"))) {
            auto placed = found.emplace(relative, Found{full, searchPath});
            if (!placed.second && placed.first->second.searchPath != searchPath && endsWith(name, ".ccbi")) {
                shadowed.push_back(full);
                shadowing.push_back(relative);
            }
        }
    }
    ::closedir(dir);
}

void readAhead(const std::vector<std::string>& folders, const std::string& resourceDirectory) {
    // The lookup tries folder + resource folder + "/" + name, then folder + name, folder by folder.
    std::map<std::string, Found> found;
    std::vector<std::string> shadowed, shadowing;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (!resourceDirectory.empty()) walk(folders[i] + resourceDirectory + "/", "", 0, i, found, shadowed, shadowing);
        walk(folders[i], "", 0, i, found, shadowed, shadowing);
    }
    for (const auto& file : found) {
        if (endsWith(file.first, ".ccbi")) CCBReader::keepFileAt(file.second.path);
        else if (endsWith(file.first, ".tmx")) TMXTiledMap::keepFileAt(file.second.path);
        else SpriteFrameCache::keepSheetAt(file.second.path);
    }
    for (const std::string& path : shadowed) CCBReader::keepFileAt(path);
    std::sort(shadowing.begin(), shadowing.end());
    shadowing.erase(std::unique(shadowing.begin(), shadowing.end()), shadowing.end());
    std::lock_guard<std::mutex> lock(g_storedMutex);
    g_storedNames = std::move(shadowing);
    g_storedTaken = false;
}

} // namespace

void ReadAhead::start() {
    FileUtils* files = FileUtils::getInstance();
    // Without search paths a lookup tries the working folder, which holds no resource tree.
    if (files->getSearchPaths().empty()) return;
    start(files->getSearchPaths(), files->getResourceDirectory());
}

void ReadAhead::start(const std::vector<std::string>& folders, const std::string& resourceDirectory) {
    g_running.fetch_add(1);
    StorageWorker::reads().post([folders, resourceDirectory] {
        readAhead(folders, resourceDirectory);
        g_running.fetch_sub(1);
    });
}

namespace {
long long threadCpuMicros() {
    timespec now;
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
long long g_frameEndCpu = 0;        // main thread
long long g_judgingQuietMicros = -1;   // main thread; -1 while frames judge nothing
bool g_resting = false;                // main thread: this frame judges nothing
void noteFrameEnd() {
    const bool resting = g_resting;
    g_resting = false;
    if (g_judgingQuietMicros < 0) return;
    if (!resting && !ReadAhead::judgeSome(g_judgingQuietMicros)) g_judgingQuietMicros = -1;
    g_frameEndCpu = threadCpuMicros();
}
} // namespace

void ReadAhead::judgeInQuietFrames(long long quietMicros) {
    Director::getInstance()->addFrameEndHook(&noteFrameEnd);
    g_judgingQuietMicros = std::max(0LL, quietMicros);
    g_frameEndCpu = threadCpuMicros();   // this frame counts what it does from here on
}

void ReadAhead::stopJudging() { g_judgingQuietMicros = -1; }

void ReadAhead::restThisFrame() { g_resting = true; }

bool ReadAhead::judgeSome(long long quietMicros) {
    // The frame thread's own list, taken from the last reading ahead once it is done.
    static std::deque<std::string> waiting;
    static int busyCalls = 0;
    {
        std::lock_guard<std::mutex> lock(g_storedMutex);
        if (!g_storedTaken) {
            waiting.assign(g_storedNames.begin(), g_storedNames.end());
            g_storedTaken = true;
            busyCalls = 0;
        }
    }
    bool judged = false;
    while (!waiting.empty()) {
        if (threadCpuMicros() - g_frameEndCpu >= quietMicros && (judged || ++busyCalls < kBusyCallsAtMost)) break;
        busyCalls = 0;
        judged = true;
        if (!CCBReader::judgeAheadPart(waiting.front())) waiting.pop_front();
    }
    return !waiting.empty() || g_running.load() > 0;
}

void ReadAhead::wait() { StorageWorker::reads().flush(); }

} // namespace eng

#include "engine/ccb/ReadAhead.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <utility>

namespace eng {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every scene file and sheet below folder + rel, by its name relative to the folder; a name
// found before keeps its path (the earlier folder wins, as in a lookup).
void walk(const std::string& folder, const std::string& rel, int depth, std::map<std::string, std::string>& found) {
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
            walk(folder, relative + "/", depth + 1, found);
        } else if (S_ISREG(st.st_mode) && (endsWith(name, ".ccbi") || endsWith(name, ".plist") || endsWith(name, ".tmx"))) {
            found.emplace(relative, full);
        }
    }
    ::closedir(dir);
}

void readAhead(const std::vector<std::string>& folders, const std::string& resourceDirectory) {
    // The lookup tries folder + resource folder + "/" + name, then folder + name, folder by folder.
    std::map<std::string, std::string> found;
    for (const std::string& folder : folders) {
        if (!resourceDirectory.empty()) walk(folder + resourceDirectory + "/", "", 0, found);
        walk(folder, "", 0, found);
    }
    for (const auto& file : found) {
        if (endsWith(file.first, ".ccbi")) CCBReader::keepFileAt(file.second);
        else if (endsWith(file.first, ".tmx")) TMXTiledMap::keepFileAt(file.second);
        else SpriteFrameCache::keepSheetAt(file.second);
    }
}

} // namespace

void ReadAhead::start() {
    FileUtils* files = FileUtils::getInstance();
    // Without search paths a lookup tries the working folder, which holds no resource tree.
    if (files->getSearchPaths().empty()) return;
    start(files->getSearchPaths(), files->getResourceDirectory());
}

void ReadAhead::start(const std::vector<std::string>& folders, const std::string& resourceDirectory) {
    StorageWorker::reads().post([folders, resourceDirectory] { readAhead(folders, resourceDirectory); });
}

void ReadAhead::wait() { StorageWorker::reads().flush(); }

} // namespace eng

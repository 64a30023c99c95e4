#include "Classes/core/cFileUtil.h"

#include "Classes/data/cConfig.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>

std::string cFileUtil::s_storePath;
std::map<std::string, std::string> cFileUtil::s_soundPathCache;

// Every name is appended to the root, so the root is kept as a folder with its final "/"
// whether or not the platform gave one.
void cFileUtil::SetStorePath(const std::string& path) {
    s_storePath = path;
    if (!s_storePath.empty() && s_storePath.back() != '/') s_storePath += '/';
}

const std::string& cFileUtil::GetStorePath() { return s_storePath; }

void cFileUtil::AppendStorePath(const std::string& name, std::string& out) { out = s_storePath + name; }

bool cFileUtil::IsExistStorePath(const std::string& name) {
    if (name.empty()) return false;
    std::FILE* f = std::fopen((s_storePath + name).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

void cFileUtil::removeStorePath(const std::string& name) {
    if (name.empty()) return;
    std::remove((s_storePath + name).c_str());
}

void cFileUtil::remove(const std::string& path) {
    if (path.empty()) return;
    std::remove(path.c_str());
}

std::string cFileUtil::getSoundFilePath(const char* name) {
    std::string key = g_Config.getLocalizeSound() + (name ? name : "");
    auto it = s_soundPathCache.find(key);
    if (it != s_soundPathCache.end()) return it->second;
    std::string path = s_storePath + key + ".ogg";
    if (!eng::FileUtils::getInstance()->isFileExist(path)) path = getSoundFilePathLocal(name);
    s_soundPathCache.emplace(key, path);
    return path;
}

namespace {
// A file that is not found is still asked for by its relative name, as the phone's full-path
// look-up answers for any missing file: the sound engine then reports what was wanted.
std::string fullPathOrName(const std::string& relative) {
    std::string full = eng::FileUtils::getInstance()->fullPathForFilename(relative);
    return full.empty() ? relative : full;
}
} // namespace

std::string cFileUtil::getSoundFilePathLocal(const char* name) {
    return fullPathOrName(std::string("sound/") + (name ? name : "") + ".ogg");
}

std::string cFileUtil::getSoundFilePathLocalFullPath(const char* name) {
    return fullPathOrName(std::string(name ? name : "") + ".ogg");
}

void cFileUtil::saveLog(const char*, ...) {}

void cFileUtil::saveFile(const std::string&, const std::string&) {}

void cFileUtil::clearSoundPathCache() { s_soundPathCache.clear(); }

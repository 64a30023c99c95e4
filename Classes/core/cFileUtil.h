#pragma once
// Files under the app's writable storage folder (the store path, handed over by the Java side at
// start-up and ending with a separator) and the lookup of sound files, downloaded first.
#include <map>
#include <string>

class cFileUtil {
public:
    // The empty file in the storage root that keeps the device's media scanner out of it.
    static constexpr const char* kNoMediaName = ".nomedia";

    // Kept with a final "/" (added when missing; empty stays empty).
    static void SetStorePath(const std::string& path);
    static const std::string& GetStorePath();
    static void AppendStorePath(const std::string& name, std::string& out);
    // False for an empty name (the file system is not touched); else whether store path + name
    // opens for reading.
    static bool IsExistStorePath(const std::string& name);
    static void removeStorePath(const std::string& name);
    static void remove(const std::string& path);

    // Full path of a sound: the downloaded localized file (store path + sound folder + name +
    // ".ogg") when it exists, else the packaged "sound/" + name + ".ogg" (its full path, or that
    // relative name when no packaged file is there either). Each name is resolved
    // once per run.
    static std::string getSoundFilePath(const char* name);
    static std::string getSoundFilePathLocal(const char* name);
    static std::string getSoundFilePathLocalFullPath(const char* name);

    // The game writes no log file and no debug dump: both accept their arguments and do nothing.
    static void saveLog(const char* format, ...);
    static void saveFile(const std::string& name, const std::string& text);

    // Forgets the sound path cache (tests start each case clean).
    static void clearSoundPathCache();

private:
    static std::string s_storePath;
    static std::map<std::string, std::string> s_soundPathCache;
};

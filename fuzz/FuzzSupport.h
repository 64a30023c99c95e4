#pragma once
// What several fuzz targets share: a scratch storage root removed at exit, quiet logs, a zip
// image built in memory (stored members, so the mutations of a table's text reach its parser
// unchanged), the game-data archive opened over one table, and the input cut in two at a mark.
#include <stdlib.h>
#include <unistd.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/cGameDataFile.h"
#include "Classes/core/cFileUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

namespace fuzzsupport {

inline std::string& scratchRoot() {
    static std::string root;
    return root;
}

inline void removeScratch() {
    std::error_code ec;
    if (!scratchRoot().empty()) std::filesystem::remove_all(scratchRoot(), ec);
}

// TMPDIR when set, else the memory-backed /dev/shm, else /tmp; the root becomes the storage
// root of the library and the engine. Once per process.
inline const std::string& setUpScratchRoot(const char* name) {
    if (!scratchRoot().empty()) return scratchRoot();
    const char* tmp = getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string pattern = base + "/fuzz_" + name + "_XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    if (!made) abort();
    scratchRoot() = std::string(made) + "/";
    atexit(removeScratch);
    cFileUtil::SetStorePath(scratchRoot());
    eng::FileUtils::getInstance()->setWritablePath(scratchRoot());
    eng::setLogToStderr(false);
    return scratchRoot();
}

inline void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A zip image of stored (uncompressed) members in order.
inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string zip, central;
    for (const auto& m : members) {
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(m.second.data()), static_cast<uInt>(m.second.size())));
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint32_t size = static_cast<uint32_t>(m.second.size());
        const uint32_t nameLength = static_cast<uint32_t>(m.first.size());
        put32(zip, 0x04034b50);
        put16(zip, 10); put16(zip, 0); put16(zip, 0); put16(zip, 0); put16(zip, 0);
        put32(zip, crc); put32(zip, size); put32(zip, size);
        put16(zip, nameLength); put16(zip, 0);
        zip += m.first + m.second;
        put32(central, 0x02014b50);
        put16(central, 20); put16(central, 10); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0);
        put32(central, crc); put32(central, size); put32(central, size);
        put16(central, nameLength); put16(central, 0); put16(central, 0); put16(central, 0);
        put16(central, 0); put32(central, 0); put32(central, offset);
        central += m.first;
    }
    const uint32_t centralOffset = static_cast<uint32_t>(zip.size());
    zip += central;
    put32(zip, 0x06054b50);
    put16(zip, 0); put16(zip, 0);
    put16(zip, static_cast<uint32_t>(members.size())); put16(zip, static_cast<uint32_t>(members.size()));
    put32(zip, static_cast<uint32_t>(central.size())); put32(zip, centralOffset);
    put16(zip, 0);
    return zip;
}

// Opens the game-data archive (scrambling word 0) over one table, as the connect step does.
inline void openArchiveWith(const std::string& member, const std::string& text) {
    std::string zip = storedZip({{"gamedata/" + member, text}});
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(0);
    file->openZipFromMemory(reinterpret_cast<const unsigned char*>(zip.data()), zip.size());
    eng::clearMessageBoxHistory();   // the missing care-table box
}

// The input before and after the first mark; the second part is empty without one.
inline std::pair<std::string, std::string> cut(const uint8_t* data, size_t size, const std::string& mark) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = input.find(mark);
    if (at == std::string::npos) return {input, std::string()};
    return {input.substr(0, at), input.substr(at + mark.size())};
}

}  // namespace fuzzsupport

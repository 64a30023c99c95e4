#pragma once
// Test data for the games: a source file of the repository, and a game-data archive of given
// members opened as the downloaded one (scrambled with a fixed word, as the pack writes it).
#include "Classes/cGameDataFile.h"

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace eng {
namespace test {

inline std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cannon's pattern file as the pack writes cn_pattern.bin: five lists (keys 0 to 4) of one
// pattern of one group, every time 1.0.
inline std::string cannonPatternFile() {
    std::string patterns;
    const auto i32 = [&patterns](int32_t v) {
        for (int i = 0; i < 4; ++i) patterns += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    };
    i32(5);
    for (int key = 0; key < 5; ++key) {
        i32(key);
        for (int t = 0; t < 7; ++t) i32(0x3f800000);
        i32(1);
        i32(1);
        patterns += std::string(1, '\1') + std::string(19, '\0');
    }
    return patterns;
}

// A zip of the given members (path -> content), plain (not scrambled).
inline std::vector<unsigned char> zipOf(const std::map<std::string, std::string>& members) {
    char path[] = "/tmp/zunk_game_zip_XXXXXX";
    ::close(::mkstemp(path));
    zipFile zf = zipOpen(path, APPEND_STATUS_CREATE);
    for (const auto& m : members) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, m.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zf, m.second.data(), static_cast<unsigned>(m.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return zip;
}

// Opens an archive of the given members (path -> content) as the downloaded game data.
inline void openArchive(const std::map<std::string, std::string>& members) {
    std::vector<unsigned char> zip = zipOf(members);
    const uint32_t word = 0x5a3c9617u;
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(word);
    cGameDataFile::xorData(zip.data(), zip.size(), 0, word);
    file->openZipFromMemory(zip.data(), zip.size());
}

} // namespace test
} // namespace eng

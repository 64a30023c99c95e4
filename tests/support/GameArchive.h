#pragma once
// Test data for the games: a source file of the repository, and a game-data archive of given
// members opened as the downloaded one (scrambled with a fixed word, as the pack writes it).
#include "Classes/cGameDataFile.h"

#include <unistd.h>
#include <zip.h>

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

// Opens an archive of the given members (path -> content) as the downloaded game data.
inline void openArchive(const std::map<std::string, std::string>& members) {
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
    const uint32_t word = 0x5a3c9617u;
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(word);
    cGameDataFile::xorData(zip.data(), zip.size(), 0, word);
    file->openZipFromMemory(zip.data(), zip.size());
}

} // namespace test
} // namespace eng

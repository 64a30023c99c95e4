#pragma once
// A game-data archive made in memory, for tests and benchmarks: a zip of one member,
// scrambled with a fixed word and opened as the downloaded archive.
#include "Classes/cGameDataFile.h"

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng {
namespace test {

// A zip archive in memory with one member.
inline std::vector<unsigned char> zipOf(const std::string& name, const std::string& content) {
    char path[] = "/tmp/zunk_zip_XXXXXX";
    int fd = ::mkstemp(path);
    ::close(fd);
    zipFile zf = zipOpen(path, APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zf, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zf);
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return bytes;
}

// Opens an archive holding only the member (a path such as "gamedata/zumazunk.json"); false
// when the archive did not open whole.
inline bool openGameDataWith(const std::string& member, const std::string& content) {
    std::vector<unsigned char> zip = zipOf(member, content);
    const uint32_t word = 0x5a3c9617u;
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(word);
    cGameDataFile::xorData(zip.data(), zip.size(), 0, word);
    return file->openZipFromMemory(zip.data(), zip.size());
}

} // namespace test
} // namespace eng

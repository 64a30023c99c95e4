#pragma once
// Game-data archives made in memory for tests and benchmarks (no test framework needed): a zip
// of named members, and an archive opened as the downloaded one for the life of an object.
#include "Classes/cGameDataFile.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace test {

// A zip archive in memory with these members, in order.
inline std::vector<unsigned char> zipOf(const std::vector<std::pair<std::string, std::string>>& members) {
    char path[] = "/tmp/zunk_zip_XXXXXX";
    int fd = ::mkstemp(path);
    ::close(fd);
    zipFile zf = zipOpen(path, APPEND_STATUS_CREATE);
    for (const auto& m : members) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, m.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zf, m.second.data(), static_cast<unsigned>(m.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return bytes;
}

// A zip archive in memory with one member.
inline std::vector<unsigned char> zipOf(const std::string& name, const std::string& content) {
    return zipOf({{name, content}});
}

// A game-data archive holding one table (in its packed form) beside the member every archive
// must have, for the life of the object; an archive without the table takes its place afterwards.
class Archive {
public:
    Archive(const std::string& name, const std::string& content) { open(name, content); }
    ~Archive() { open("gamedata/none.json", "{}"); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

private:
    static void open(const std::string& name, const std::string& content) {
        std::vector<unsigned char> zip = zipOf({{"gamedata/s_caresystem.json", "{}"}, {name, content}});
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        file->setScrambleWord(0x5a3c9617u);
        cGameDataFile::xorData(zip.data(), zip.size(), 0, file->getScrambleWord());
        file->openZipFromMemory(zip.data(), zip.size());
    }
};

} // namespace test
} // namespace eng

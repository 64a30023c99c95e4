#pragma once
// Test data: a game-data archive holding only one string table (the update table, the pet
// texts...), scrambled with a fixed
// word and opened as the downloaded archive for the life of the object; the string tables read
// it afresh. Rows are written as the table's quoted lines.
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"

#include <gtest/gtest.h>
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

// One string table of the archive ("s_gameupdate.txt", "s_petstring.txt"...).
class GameDataTable {
public:
    GameDataTable(const std::string& table, const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& r : rows) text += "\"" + r + "\"\r\n";
        std::vector<unsigned char> zip = zipOf("gamedata/" + table, text);
        const uint32_t word = 0x5a3c9617u;
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        file->setScrambleWord(word);
        cGameDataFile::xorData(zip.data(), zip.size(), 0, word);
        EXPECT_TRUE(file->openZipFromMemory(zip.data(), zip.size()));
        VUMPString::ResetForTest();
    }
    ~GameDataTable() {
        // An archive without the table puts the string tables back to empty.
        std::vector<unsigned char> zip = zipOf("gamedata/none.txt", "\"\"\r\n");
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        cGameDataFile::xorData(zip.data(), zip.size(), 0, file->getScrambleWord());
        file->openZipFromMemory(zip.data(), zip.size());
        VUMPString::ResetForTest();
    }
    GameDataTable(const GameDataTable&) = delete;
    GameDataTable& operator=(const GameDataTable&) = delete;
};

class UpdateTable : public GameDataTable {
public:
    explicit UpdateTable(const std::vector<std::string>& rows) : GameDataTable("s_gameupdate.txt", rows) {}
};

} // namespace test
} // namespace eng

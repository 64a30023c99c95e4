#pragma once
// Test data: a game-data archive holding only one string table (the update table, the pet
// texts...), scrambled with a fixed
// word and opened as the downloaded archive for the life of the object; the string tables read
// it afresh. Rows are written as the table's quoted lines.
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "tests/support/ZipOf.h"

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

// One string table of the archive ("s_gameupdate.txt", "s_petstring.txt"...).
class GameDataTable {
public:
    GameDataTable(const std::string& table, const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& r : rows) text += "\"" + r + "\"\r\n";
        open(table, text);
    }
    // A member of any format (a JSON script...) with the content as it is.
    struct Raw {
        std::string content;
    };
    GameDataTable(const std::string& table, const Raw& raw) { open(table, raw.content); }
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

private:
    static void open(const std::string& table, const std::string& text) {
        EXPECT_TRUE(openGameDataWith("gamedata/" + table, text));
        VUMPString::ResetForTest();
    }
};

class UpdateTable : public GameDataTable {
public:
    explicit UpdateTable(const std::vector<std::string>& rows) : GameDataTable("s_gameupdate.txt", rows) {}
};

} // namespace test
} // namespace eng

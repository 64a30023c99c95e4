#pragma once
// Shared set-up of the pet tests: the engine reset with the packaged scene files on the search
// path, the device clock pinned, an empty account, and helpers that install a game-data archive
// (pet script, pet texts) and own pets.
#include <gtest/gtest.h>
#include <json/json.h>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/pet/cPetData.h"
#include "engine/base/Json.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/EngineTestSupport.h"

namespace pettest {

const uint32_t kNow = 1700000000u;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string repoScript() {
    return readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/s_petscript.json");
}

inline Json::Value json(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(eng::parseJson(text, v)) << text;
    return v;
}

// Opens a game-data archive holding the members (name -> content) as the downloaded one, with the
// care table every downloaded archive has.
inline void installArchive(std::vector<std::pair<std::string, std::string>> members) {
    members.emplace_back("gamedata/s_caresystem.json", "{}");
    char path[] = "/tmp/zunk_pet_zip_XXXXXX";
    const int fd = ::mkstemp(path);
    ::close(fd);
    zipFile zf = zipOpen(path, APPEND_STATUS_CREATE);
    for (const auto& m : members) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, m.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        if (!m.second.empty()) zipWriteInFileInZip(zf, m.second.data(), static_cast<unsigned>(m.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::string bytes = readFile(path);
    ::unlink(path);
    const uint32_t word = 0x3b5d7e21u;
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(word);
    cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, word);
    EXPECT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    VUMPString::ResetForTest();
}

// A text table in the game's form: one quoted line per entry, CR LF after each.
inline std::string textTable(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& r : rows) out += "\"" + r + "\"\r\n";
    return out;
}

// The pet texts of the charge line: every so many hours, and the forms for one hour, one coin
// and both.
inline std::vector<std::string> chargeTexts() {
    std::vector<std::string> rows(24);
    rows[0] = "Collects %d coins every %d hours";
    rows[21] = "Collects %d coins every hour";
    rows[22] = "Collects %d coin every %d hours";
    rows[23] = "Collects %d coin every hour";
    return rows;
}

class PetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        g_CCBIDataManager.purge();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::Clock::setFixed(kNow);
        eng::Random::pinSeed(7);
        g_Account.clear();
        dropPets();
        installArchive({{"gamedata/s_petstring.txt", textTable(chargeTexts())}});
        g_petdata.load("{}");
    }
    void TearDown() override {
        dropPets();
        g_petdata.load("{}");
        installArchive({{"gamedata/none.txt", textTable({""})}});
        eng::Random::unpinSeed();
        eng::Clock::reset();
        eng::test::resetEngine();
    }

    static void dropPets() {
        const std::map<uint32_t, cAccount::sPet> pets = g_Account.getPetInventory();
        for (const auto& p : pets) g_Account.erasePet(p.first);
        g_Account.setCurrentPetSerial(0);
    }

    // An owned pet; the current one when current is set (only it keeps a last charge time).
    static cAccount::sPet* own(uint32_t serial, int code, int exp, uint32_t charged, uint32_t last,
                               bool current = true) {
        g_Account.erasePet(serial);
        g_Account.addPet(serial, cAccount::sPet(code, exp, charged, last));
        if (current) g_Account.setCurrentPetSerial(serial);
        return g_Account.getPet(serial);
    }
};

} // namespace pettest

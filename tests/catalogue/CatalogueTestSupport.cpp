/*
 * Before each test the fixture points storage at a scratch directory, fixes clock and seed, serves
 * a generated string table from an archive and empties the shared globals; afterwards it undoes
 * this. Tests take their JSON from parse() or from the one stored table, which is read on first
 * use and then shared.
 */
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/utils/UtilsTestSupport.h"

#include <fstream>
#include <map>
#include <sstream>

namespace cattest {

namespace {
// UI texts the catalogue and the account records use, each naming itself.
const std::map<int, std::string>& texts() {
    // Ids must stay below 700, because SetUp writes rows 0 to 699 and would drop a higher one.
    static const std::map<int, std::string> t = {
        {181, "%d0k"},          {184, "%s: %s points"}, {190, "%d joined: %s"}, {191, " coins"},
        {192, " rubies"},       {193, "%d joined: %s"}, {263, " won"},          {264, "$"},
        {269, "play %s %d"},    {275, "all games%s"},   {277, "attended%s"},    {279, "six games%s"},
        {290, "[%s]"},          {311, "feed"},          {312, "wash"},          {317, "care: %s"},
        {321, "care %d"},       {478, "pets drawn"},    {479, "pet level 10"},  {480, "pet coins"},
        {496, "Ruby x%d"},      {497, "Coin x%d"},
    };
    return t;
}

// A file that cannot be opened gives an empty string, which parse() then reports as a test
// failure.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::istringstream in(text);
    // ADD_FAILURE is not fatal: the test is marked failed but runs on with whatever v holds.
    if (!Json::parseFromStream(b, in, &v, &errors)) ADD_FAILURE() << errors;
    return v;
}

const Json::Value& notificationTable() {
    static const Json::Value t = parse(readFile(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json"));
    return t;
}

void CatalogueTest::SetUp() {
    m_root = std::make_shared<utiltest::ScratchDir>();
    cFileUtil::SetStorePath(m_root->path());
    eng::FileUtils::getInstance()->setWritablePath(m_root->path());
    eng::setLogToStderr(false);
    eng::Clock::setFixed(kDeviceNow);
    eng::Random::pinSeed(11);
    std::string csv;
    // Ids without a text still get a blank row, so row number and id agree: 263 lands in row 263,
    // counted from 0.
    for (int i = 0; i < 700; ++i) {
        auto it = texts().find(i);
        csv += "\"" + (it != texts().end() ? it->second : std::string()) + "\"\r\n";
    }
    VUMPString::ResetForTest();
    utiltest::openArchive({{"gamedata/string.csv", csv, true}});
    accountlinks::resetHooks();
    g_Setting.SetDefault();
    g_Account.clear();
    g_itemdata.clear();
    g_freeData.reset();
}

void CatalogueTest::TearDown() {
    g_Account.destroy();
    g_Account.clear();
    g_itemdata.clear();
    g_freeData.reset();
    accountlinks::resetHooks();
    utiltest::closeArchive();
    VUMPString::ResetForTest();
    eng::Clock::reset();
    eng::Random::unpinSeed();
    eng::setLogToStderr(true);
    cFileUtil::SetStorePath("");
    eng::FileUtils::getInstance()->setWritablePath("");
    // Released last, once neither path setting names the directory any more.
    m_root.reset();
}

} // namespace cattest

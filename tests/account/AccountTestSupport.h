#pragma once
// Shared set-up of the account tests: the device clock pinned, the account emptied as the
// title scene does, the account's outward calls recorded, and a string table whose texts show
// which UI text was used and with what.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"

namespace accounttest {

// The server clock of the replies built here, and the device clock, 1000 s ahead of it.
const uint32_t kServerNow = 1700000000u;
const uint32_t kDeviceNow = kServerNow + 1000u;
const int64_t kOffset = 1000;

Json::Value parse(const std::string& text);
std::string readFile(const std::string& path);

// The login reply the stand-in server builds for a new player from data/server/account.json,
// at kServerNow: "_relative" times resolved, every "now" stamped, the session members added.
Json::Value loginReply();
// The starting-account table as stored (for the expected values).
Json::Value accountTable();

// Every member below v given a value of another JSON type (numbers become texts, texts
// numbers, booleans texts, objects arrays, arrays objects), recursively.
Json::Value wrongTypes(const Json::Value& v);

struct Alarm {
    uint32_t seconds;
    std::string title, text, id;
};

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    cAccount& acc() { return g_Account; }
    // A game list for the account's queries.
    void setGameList(const std::vector<int>& types) { m_games = types; }

    std::vector<int> m_games;
    std::vector<Alarm> m_alarms;
    std::vector<std::string> m_hints;
    std::vector<std::string> m_posts;
};

} // namespace accounttest

#pragma once
// Shared set-up of the catalogue tests: the stand-in server's "notification" table (the same
// file the server sends), a string table whose texts name themselves, the device clock and the
// random seed pinned, and the process-wide catalogue, game list and free-service data emptied.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

namespace utiltest {
class ScratchDir;
}

namespace cattest {

const uint32_t kServerNow = 1700000000u;
const uint32_t kDeviceNow = kServerNow + 1000u;   // the device runs 1000 s ahead of the server

Json::Value parse(const std::string& text);
// data/server/notification.json as stored.
const Json::Value& notificationTable();
inline const Json::Value& itemScript() { return notificationTable()["client-item-script"]; }
inline const Json::Value& gameScript() { return notificationTable()["client-game-script"]; }

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The storage root of the run (the settings file lands here).
    std::shared_ptr<utiltest::ScratchDir> m_root;
};

} // namespace cattest

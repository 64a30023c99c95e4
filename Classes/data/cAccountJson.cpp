/*
 * Measures how far the device clock runs ahead of the server's, negative when behind.
 */
#include "Classes/data/cAccountJson.h"

#include "engine/platform/Clock.h"

namespace acctjson {

int64_t offset(const Json::Value& v) {
    uint32_t now;
    if (!getU(v, "now", now)) return 0;
    return static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
}

} // namespace acctjson

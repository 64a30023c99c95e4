#pragma once
// The lobby's short name for the one checked JSON reader (engine/base/JsonRead.h), plus the
// reply-time helpers the account needs.
#include <cstdint>

#include "engine/base/JsonRead.h"

namespace acctjson {

using namespace eng::jsonread;

// Offset that moves a server time of this reply onto the device clock: device now minus the
// reply's "now" when it has one, else 0.
int64_t offset(const Json::Value& v);
// value + offset as a device time (wrapping like the 32-bit field it is stored in).
inline uint32_t shift(uint32_t value, int64_t off) {
    return static_cast<uint32_t>(static_cast<int64_t>(value) + off);
}

} // namespace acctjson

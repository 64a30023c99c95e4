#pragma once
// Checked readers for game-server replies. jsoncpp throws on a conversion it cannot make
// (a text read as a number, a negative number read as unsigned, a member looked up in an
// array), and a reply is outside input, so every read here checks the JSON type first and
// treats a member of the wrong type exactly like an absent one. Each key is read in one of
// three ways:
//   plain    (absent or wrong type stores 0, false or "")        -> U(v, k), I(v, k), ...
//   default  (absent or wrong type gives the default)             -> U(v, k, d), ...
//   present  (absent or wrong type leaves the target as it was)   -> getU(v, k, out), ...
// Numbers: an integral JSON number, or a real with no fraction, inside the target's range.
// A real with a fraction is truncated toward zero, as the JSON library would convert it.
// Booleans are JSON true/false only; texts are JSON strings only.
#include <cstdint>
#include <string>

#include <json/value.h>

namespace acctjson {

// The member when v is an object that has it (of any type, null included); else null.
const Json::Value* find(const Json::Value& v, const char* key);
// Presence of the member, whatever its type (the rows that count presence alone).
inline bool has(const Json::Value& v, const char* key) { return find(v, key) != nullptr; }
// The member when it is an object / an array; else null.
const Json::Value* object(const Json::Value& v, const char* key);
const Json::Value* array(const Json::Value& v, const char* key);

// Conversions of one value; false (out untouched) when the type or range does not fit.
bool toU(const Json::Value& v, uint32_t& out);
bool toI(const Json::Value& v, int& out);
bool toD(const Json::Value& v, double& out);
bool toB(const Json::Value& v, bool& out);
bool toS(const Json::Value& v, std::string& out);

// Present-only reads: true and out assigned when the member exists with a fitting type.
bool getU(const Json::Value& v, const char* key, uint32_t& out);
bool getI(const Json::Value& v, const char* key, int& out);
bool getD(const Json::Value& v, const char* key, double& out);
bool getB(const Json::Value& v, const char* key, bool& out);
bool getS(const Json::Value& v, const char* key, std::string& out);

// Reads with a default (plain reads use the zero default).
uint32_t U(const Json::Value& v, const char* key, uint32_t def = 0);
int I(const Json::Value& v, const char* key, int def = 0);
double D(const Json::Value& v, const char* key, double def = 0.0);
bool B(const Json::Value& v, const char* key, bool def = false);
std::string S(const Json::Value& v, const char* key, const std::string& def = std::string());

// Offset that moves a server time of this reply onto the device clock: device now minus the
// reply's "now" when it has one, else 0.
int64_t offset(const Json::Value& v);
// value + offset as a device time (wrapping like the 32-bit field it is stored in).
inline uint32_t shift(uint32_t value, int64_t off) {
    return static_cast<uint32_t>(static_cast<int64_t>(value) + off);
}

} // namespace acctjson

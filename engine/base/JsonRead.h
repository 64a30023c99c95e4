#pragma once
// The one checked way to read a parsed JSON value. Replies, downloaded and stored files, Java
// strings and scene files are outside input, and jsoncpp throws on an access its value cannot
// take (a member looked up in an array or a text, an element of an object, a text read as a
// number, a negative number read as unsigned, a number outside the target's range). So nothing
// else in the program calls those accessors on a value it did not build itself: every read
// goes through here, checks the JSON type first and treats a member of the wrong type exactly
// like an absent one, so a wrong type anywhere takes the reader's default or failure path.
//
// Each key is read in one of three ways:
//   plain    (absent or wrong type stores 0, false or "")        -> U(v, k), I(v, k), ...
//   default  (absent or wrong type gives the default)             -> U(v, k, d), ...
//   present  (absent or wrong type leaves the target as it was)   -> getU(v, k, out), ...
// and one value the same way through intOf(v, d), textOf(v, d), ... or toI(v, out), ...
// Numbers: an integral JSON number, or a real with no fraction, inside the target's range.
// A real with a fraction is truncated toward zero, as the JSON library would convert it.
// Booleans are JSON true/false only; texts are JSON strings only.
#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
namespace jsonread {
// The member when v is an object that has it (of any type, null included); else null.
const Json::Value* find(const Json::Value& v, const char* key);
// Presence of the member, whatever its type (the rows that count presence alone).
inline bool has(const Json::Value& v, const char* key) { return find(v, key) != nullptr; }
inline bool has(const Json::Value& v, const std::string& key) { return has(v, key.c_str()); }
// The member when it is an object / an array; else null.
const Json::Value* object(const Json::Value& v, const char* key);
const Json::Value* array(const Json::Value& v, const char* key);
// The member, or a null value when v is not an object or has no such member.
const Json::Value& field(const Json::Value& v, const char* key);
inline const Json::Value& field(const Json::Value& v, const std::string& key) { return field(v, key.c_str()); }
// Element i, or a null value when v is not an array or is shorter.
const Json::Value& at(const Json::Value& v, Json::ArrayIndex i);
// The member names of an object (none for any other value).
std::vector<std::string> keys(const Json::Value& v);
// A JSON number (booleans are not numbers here, though jsoncpp counts them).
inline bool isNumber(const Json::Value& v) { return v.isNumeric() && !v.isBool(); }

// Conversions of one value; false (out untouched) when the type or range does not fit.
bool toU(const Json::Value& v, uint32_t& out);
bool toI(const Json::Value& v, int& out);
bool toI64(const Json::Value& v, int64_t& out);
bool toU64(const Json::Value& v, uint64_t& out);
bool toD(const Json::Value& v, double& out);
bool toF(const Json::Value& v, float& out);
bool toB(const Json::Value& v, bool& out);
bool toS(const Json::Value& v, std::string& out);

// One value with a default.
uint32_t uintOf(const Json::Value& v, uint32_t def = 0);
int intOf(const Json::Value& v, int def = 0);
int64_t int64Of(const Json::Value& v, int64_t def = 0);
uint64_t uint64Of(const Json::Value& v, uint64_t def = 0);
double doubleOf(const Json::Value& v, double def = 0.0);
float floatOf(const Json::Value& v, float def = 0.0f);
bool boolOf(const Json::Value& v, bool def = false);
std::string textOf(const Json::Value& v, const std::string& def = std::string());

// Present-only reads: true and out assigned when the member exists with a fitting type.
bool getU(const Json::Value& v, const char* key, uint32_t& out);
bool getI(const Json::Value& v, const char* key, int& out);
bool getF(const Json::Value& v, const char* key, float& out);
bool getB(const Json::Value& v, const char* key, bool& out);
bool getS(const Json::Value& v, const char* key, std::string& out);

// Reads of a member with a default (plain reads use the zero default).
uint32_t U(const Json::Value& v, const char* key, uint32_t def = 0);
int I(const Json::Value& v, const char* key, int def = 0);
double D(const Json::Value& v, const char* key, double def = 0.0);
float F(const Json::Value& v, const char* key, float def = 0.0f);
bool B(const Json::Value& v, const char* key, bool def = false);
std::string S(const Json::Value& v, const char* key, const std::string& def = std::string());

// An int inside [lo, hi], else the default: absent, of the wrong type and out of range read
// alike. The read for a number that is then added to, multiplied, offset or shown, so a hostile
// value never reaches that arithmetic.
int intIn(const Json::Value& v, int lo, int hi, int def = 0);
int IIn(const Json::Value& v, const char* key, int lo, int hi, int def = 0);
// An amount won or given (coins, rubies): a positive int, else 0. Zero, a negative amount and an
// unreadable one all mean nothing was won, so nothing is announced.
int positiveIn(const Json::Value& v, const char* key);

}  // namespace jsonread
}  // namespace eng

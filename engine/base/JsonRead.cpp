/*
 * Reads values out of a parsed JSON tree without reaching a jsoncpp accessor that would throw. A
 * keyed read goes through field, which turns a missing member into jsoncpp's shared null value;
 * the conversions test the JSON type and refuse that null, so absent and mistyped members end the
 * same way. The reads with a default are built on those conversions, and reals become integers
 * through number::.
 */
#include "engine/base/JsonRead.h"

#include "engine/base/Number.h"

#include <cmath>
#include <limits>

namespace eng {
namespace jsonread {
// The type test must come first, since jsoncpp's own find throws on an array or a text. The
// pointer returned leads into v, so it holds only while v lives and is not changed.
const Json::Value* find(const Json::Value& v, const char* key) {
    if (!v.isObject() || !key) return nullptr;
    return v.find(key, key + std::char_traits<char>::length(key));
}

const Json::Value* object(const Json::Value& v, const char* key) {
    const Json::Value* m = find(v, key);
    return (m && m->isObject()) ? m : nullptr;
}

const Json::Value* array(const Json::Value& v, const char* key) {
    const Json::Value* m = find(v, key);
    return (m && m->isArray()) ? m : nullptr;
}

// The reference is to a member inside v or to a static null, so v must outlive it.
const Json::Value& field(const Json::Value& v, const char* key) {
    const Json::Value* m = find(v, key);
    return m ? *m : Json::Value::nullSingleton();
}

const Json::Value& at(const Json::Value& v, Json::ArrayIndex i) {
    if (!v.isArray() || i >= v.size()) return Json::Value::nullSingleton();
    return v[i];
}

std::vector<std::string> keys(const Json::Value& v) {
    if (!v.isObject()) return {};
    return v.getMemberNames();
}

// jsoncpp may hold a whole number as signed or unsigned, so both are handled: an unsigned
// 9223372036854775808 is one past the int64 maximum and is refused. A real 2.9 gives 2.
bool toI64(const Json::Value& v, int64_t& out) {
    switch (v.type()) {
    case Json::intValue:
        out = v.asInt64();
        return true;
    case Json::uintValue:
        if (v.asUInt64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v.asUInt64());
        return true;
    case Json::realValue:
        return number::toInt64(v.asDouble(), out);
    default:
        return false;
    }
}

bool toU64(const Json::Value& v, uint64_t& out) {
    switch (v.type()) {
    case Json::intValue:
        if (v.asInt64() < 0) return false;
        out = static_cast<uint64_t>(v.asInt64());
        return true;
    case Json::uintValue:
        out = v.asUInt64();
        return true;
    case Json::realValue:
        return number::toUInt64(v.asDouble(), out);
    default:
        return false;
    }
}

// int64 holds the whole uint32 range, so the bounds are tested before narrowing: 4294967295
// passes, 4294967296 does not. A real -0.5 has already been truncated to 0 and passes the sign
// test.
bool toU(const Json::Value& v, uint32_t& out) {
    int64_t n;
    if (!toI64(v, n) || n < 0 || n > static_cast<int64_t>(UINT32_MAX)) return false;
    out = static_cast<uint32_t>(n);
    return true;
}

bool toI(const Json::Value& v, int& out) {
    int64_t n;
    if (!toI64(v, n) || n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

bool toD(const Json::Value& v, double& out) {
    if (!isNumber(v)) return false;
    out = v.asDouble();
    return true;
}

// The range is tested while the value is still a double, because casting one beyond float's range
// is undefined: 1e39 is refused.
bool toF(const Json::Value& v, float& out) {
    double d;
    if (!toD(v, d) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool toB(const Json::Value& v, bool& out) {
    if (!v.isBool()) return false;
    out = v.asBool();
    return true;
}

bool toS(const Json::Value& v, std::string& out) {
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

// The result of toU can be ignored: def is this function's own copy, and a failed conversion
// leaves it as it was. The reads below rely on the same rule.
uint32_t uintOf(const Json::Value& v, uint32_t def) {
    toU(v, def);
    return def;
}
int intOf(const Json::Value& v, int def) {
    toI(v, def);
    return def;
}
int64_t int64Of(const Json::Value& v, int64_t def) {
    toI64(v, def);
    return def;
}
uint64_t uint64Of(const Json::Value& v, uint64_t def) {
    toU64(v, def);
    return def;
}
double doubleOf(const Json::Value& v, double def) {
    toD(v, def);
    return def;
}
float floatOf(const Json::Value& v, float def) {
    toF(v, def);
    return def;
}
bool boolOf(const Json::Value& v, bool def) {
    toB(v, def);
    return def;
}
// def is a reference to the caller's text here, so a copy is made for toS to overwrite.
std::string textOf(const Json::Value& v, const std::string& def) {
    std::string out = def;
    toS(v, out);
    return out;
}

bool getU(const Json::Value& v, const char* key, uint32_t& out) { return toU(field(v, key), out); }
bool getI(const Json::Value& v, const char* key, int& out) { return toI(field(v, key), out); }
bool getF(const Json::Value& v, const char* key, float& out) { return toF(field(v, key), out); }
bool getB(const Json::Value& v, const char* key, bool& out) { return toB(field(v, key), out); }
bool getS(const Json::Value& v, const char* key, std::string& out) { return toS(field(v, key), out); }

uint32_t U(const Json::Value& v, const char* key, uint32_t def) { return uintOf(field(v, key), def); }
int I(const Json::Value& v, const char* key, int def) { return intOf(field(v, key), def); }
double D(const Json::Value& v, const char* key, double def) { return doubleOf(field(v, key), def); }
float F(const Json::Value& v, const char* key, float def) { return floatOf(field(v, key), def); }
bool B(const Json::Value& v, const char* key, bool def) { return boolOf(field(v, key), def); }
std::string S(const Json::Value& v, const char* key, const std::string& def) { return textOf(field(v, key), def); }

int intIn(const Json::Value& v, int lo, int hi, int def) {
    // toI may store a number outside [lo, hi], hence the second choice of def: 12 read with 1 to
    // 10 and default 5 gives 5. def itself is not held to the range.
    int out = def;
    return toI(v, out) && out >= lo && out <= hi ? out : def;
}
int IIn(const Json::Value& v, const char* key, int lo, int hi, int def) { return intIn(field(v, key), lo, hi, def); }
int positiveIn(const Json::Value& v, const char* key) { return IIn(v, key, 1, INT32_MAX, 0); }

}  // namespace jsonread
}  // namespace eng

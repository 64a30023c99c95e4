#include "Classes/data/cAccountJson.h"

#include "engine/platform/Clock.h"

#include <cmath>
#include <limits>

namespace acctjson {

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

namespace {
// A JSON number as a signed 64-bit value when it fits (reals truncated toward zero).
bool toI64(const Json::Value& v, int64_t& out) {
    switch (v.type()) {
    case Json::intValue:
        out = v.asInt64();
        return true;
    case Json::uintValue:
        if (v.asUInt64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v.asUInt64());
        return true;
    case Json::realValue: {
        double d = v.asDouble();
        if (!std::isfinite(d) || d <= -9.2e18 || d >= 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    default:
        return false;
    }
}
} // namespace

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
    if (!v.isNumeric() || v.isBool()) return false;
    out = v.asDouble();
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

bool getU(const Json::Value& v, const char* key, uint32_t& out) {
    const Json::Value* m = find(v, key);
    return m && toU(*m, out);
}
bool getI(const Json::Value& v, const char* key, int& out) {
    const Json::Value* m = find(v, key);
    return m && toI(*m, out);
}
bool getD(const Json::Value& v, const char* key, double& out) {
    const Json::Value* m = find(v, key);
    return m && toD(*m, out);
}
bool getB(const Json::Value& v, const char* key, bool& out) {
    const Json::Value* m = find(v, key);
    return m && toB(*m, out);
}
bool getS(const Json::Value& v, const char* key, std::string& out) {
    const Json::Value* m = find(v, key);
    return m && toS(*m, out);
}

uint32_t U(const Json::Value& v, const char* key, uint32_t def) {
    getU(v, key, def);
    return def;
}
int I(const Json::Value& v, const char* key, int def) {
    getI(v, key, def);
    return def;
}
double D(const Json::Value& v, const char* key, double def) {
    getD(v, key, def);
    return def;
}
bool B(const Json::Value& v, const char* key, bool def) {
    getB(v, key, def);
    return def;
}
std::string S(const Json::Value& v, const char* key, const std::string& def) {
    std::string out = def;
    getS(v, key, out);
    return out;
}

int64_t offset(const Json::Value& v) {
    uint32_t now;
    if (!getU(v, "now", now)) return 0;
    return static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
}

} // namespace acctjson

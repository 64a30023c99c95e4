/*
 * Loads a JSON table from the game data, using the result parsed ahead when it fits the bytes and
 * parsing on the spot otherwise. Number helpers turn unusable values into 0.
 */
#include "games/touch/cmGameData.h"

#include "Classes/cGameDataFile.h"
#include "games/cGameDataAhead.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
std::string readMember(const char* path, bool& found) {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(path, "rb", &size);
    // Kept apart from the text, so an empty member is not mistaken for a missing one.
    found = data != nullptr;
    std::string bytes(data ? reinterpret_cast<const char*>(data) : "", data ? size : 0);
    delete[] data;
    return bytes;
}
} // namespace

void cmParseGameDataAhead(const char* path) { cGameDataAhead::parse(path); }

bool cmReadGameData(const char* path, Json::Value& out) {
    bool found = false;
    const std::string bytes = readMember(path, found);
    if (!found) {
        cGameDataAhead::take(path, nullptr, 0, out);   // a parse ahead of an earlier archive's member
        eng::log("touch game: %s is not in the game data; the round runs without it", path);
        return false;
    }
    const bool ok = cGameDataAhead::take(path, bytes.data(), bytes.size(), out) ||
                    eng::parseJsonLogged(bytes.data(), bytes.size(), out, path);
    if (ok && out.isObject()) return true;
    if (ok) eng::log("touch game: %s is not a JSON object; ignored", path);
    // Clears whatever was parsed, so a failed read hands the caller a null value and not an array
    // or a partial table.
    out = Json::Value();
    return false;
}

int cmJsonInt(const Json::Value& v) { return jr::intOf(v); }

float cmJsonFloat(const Json::Value& v) {
    if (v.isNumeric()) {
        const double d = jr::doubleOf(v);
        // NaN, infinities and magnitudes from 1e9 up fall through to 0.
        if (std::isfinite(d) && std::fabs(d) < 1e9) return static_cast<float>(d);
    }
    return 0.0f;
}

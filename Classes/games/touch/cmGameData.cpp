#include "games/touch/cmGameData.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <limits>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

bool cmReadGameData(const char* path, Json::Value& out) {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(path, "rb", &size);
    if (!data) {
        eng::log("touch game: %s is not in the game data; the round runs without it", path);
        return false;
    }
    const bool ok = eng::parseJsonLogged(reinterpret_cast<const char*>(data), size, out, path);
    delete[] data;
    if (ok && out.isObject()) return true;
    if (ok) eng::log("touch game: %s is not a JSON object; ignored", path);
    out = Json::Value();
    return false;
}

int cmJsonInt(const Json::Value& v) {
    if (v.isInt()) return jr::intOf(v);
    if (v.isDouble()) {
        const double d = jr::doubleOf(v);
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return 0;
}

float cmJsonFloat(const Json::Value& v) {
    if (v.isNumeric()) {
        const double d = jr::doubleOf(v);
        if (std::isfinite(d) && std::fabs(d) < 1e9) return static_cast<float>(d);
    }
    return 0.0f;
}

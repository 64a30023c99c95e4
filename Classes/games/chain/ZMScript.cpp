#include "games/chain/ZMScript.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace zm {

bool readScript(Json::Value& out, const char* file) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(file, "rb", &size));
    if (!bytes) {
        eng::log("[ZM] %s is not in the game data", file);
        return false;
    }
    Json::Value parsed;
    if (!eng::parseJsonLogged(reinterpret_cast<const char*>(bytes.get()), size, parsed, file)) return false;
    out.swap(parsed);
    return true;
}

int intOf(const Json::Value& v) {
    if (v.isInt()) return jr::intOf(v);
    if (v.isUInt()) return static_cast<int>(jr::uintOf(v));
    if (v.isDouble()) {
        const double d = jr::doubleOf(v);
        if (d > -2147483648.0 && d < 2147483648.0) return static_cast<int>(d);
    }
    return 0;
}

float floatOf(const Json::Value& v) { return v.isNumeric() ? static_cast<float>(jr::doubleOf(v)) : 0.0f; }

} // namespace zm

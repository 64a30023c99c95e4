#include "games/chain/ZMScript.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <memory>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace zm {

std::shared_ptr<const Json::Value> scriptOf(const char* file) {
    // The last script parsed, with the bytes it came from: the scene's check when it is made and
    // the round's three parts at its entry read the same member, and parsing it is most of the
    // entry's work. Kept only while the member's bytes stay the same.
    static std::string s_file, s_bytes;
    static std::shared_ptr<const Json::Value> s_doc;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(file, "rb", &size));
    if (!bytes) {
        eng::log("[ZM] %s is not in the game data", file);
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(bytes.get());
    if (s_doc && s_file == file && s_bytes.size() == size && std::memcmp(s_bytes.data(), text, size) == 0) return s_doc;
    auto parsed = std::make_shared<Json::Value>();
    if (!eng::parseJsonLogged(text, size, *parsed, file)) return nullptr;
    s_file = file;
    s_bytes.assign(text, size);
    s_doc = std::move(parsed);
    return s_doc;
}

bool readScript(Json::Value& out, const char* file) {
    std::shared_ptr<const Json::Value> doc = scriptOf(file);
    if (!doc) return false;
    out = *doc;
    return true;
}

int intOf(const Json::Value& v) { return jr::intOf(v); }

float floatOf(const Json::Value& v) { return v.isNumeric() ? static_cast<float>(jr::doubleOf(v)) : 0.0f; }

} // namespace zm

/*
 * Loads the trampoline's tuning data and holds the numbers shared during a round. read fetches the
 * bytes and passes them to parse, which leaves root either a JSON object or an empty value.
 * applyTopLevel then overwrites the module values, while both isPlayable checks leave them
 * untouched, so a candidate file can be tested without changing the current tuning.
 */
#include "Classes/Flipper/FPTuning.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"

#include <memory>

namespace jr = eng::jsonread;

float ACCURACY_DEFAULT = 0.9f;
float ACCURACY_USED_ITEM = 0.85f;
float COLLISION_HEIGHT = fptuning::kDefaultCollisionHeight;
float s_accuracy = 0.9f;
const eng::Point PLAYER_START_POS(180, -50);

namespace fptuning {

bool parse(const char* data, size_t size, Json::Value& root) {
    // Cleared first so that a failed parse cannot leave data from an earlier load in root.
    root = Json::Value();
    if (!data || !eng::parseJsonLogged(data, size, root, kFile)) return false;
    if (!root.isObject()) {
        eng::log("[W] FPTuning: %s is not an object", kFile);
        root = Json::Value();
        return false;
    }
    return true;
}

bool read(Json::Value& root) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) {
        eng::log("[W] FPTuning: %s is missing from the game data", kFile);
        root = Json::Value();
        return false;
    }
    return parse(reinterpret_cast<const char*>(bytes.get()), size, root);
}

void applyTopLevel(const Json::Value& root) {
    ACCURACY_DEFAULT = jr::F(root, "accuracy_default");
    ACCURACY_USED_ITEM = jr::F(root, "accuracy_used_item");
    const float height = jr::F(root, "collision_height");
    if (height > 0) {
        COLLISION_HEIGHT = height;
    } else {
        COLLISION_HEIGHT = kDefaultCollisionHeight;
        eng::log("[W] FPTuning: collision_height %g is not positive; %g is kept", height, kDefaultCollisionHeight);
    }
}

// One entry with at least 8 idx values covers its fever level. If levels 0, 1 and 2 have 8 values
// each but level 3 has just 7, levels[3] stays false and the file is refused.
bool isPlayable(const Json::Value& root) {
    const Json::Value* players = jr::array(root, "player");
    if (!players || players->size() < 2 || !jr::at(*players, 0).isObject() || !jr::at(*players, 1).isObject())
        return false;
    bool levels[4] = {false, false, false, false};
    if (const Json::Value* patterns = jr::array(root, "pattern")) {
        for (const Json::Value& entry : *patterns) {
            const int level = jr::I(entry, "fever", -1);
            const Json::Value* idx = jr::array(entry, "idx");
            if (level >= 0 && level < 4 && idx && idx->size() >= 8) levels[level] = true;
        }
    }
    return levels[0] && levels[1] && levels[2] && levels[3];
}

bool isPlayable(const unsigned char* bytes, size_t size) {
    Json::Value root;
    return bytes && parse(reinterpret_cast<const char*>(bytes), size, root) && isPlayable(root);
}

// Writes exactly count elements, so out needs room for them all: a list of 5, 7 with count 4 gives
// 5, 7, 0, 0.
void readFloats(const Json::Value& object, const char* key, float* out, int count) {
    const Json::Value& list = jr::field(object, key);
    for (int i = 0; i < count; ++i) out[i] = jr::floatOf(jr::at(list, static_cast<Json::ArrayIndex>(i)));
}

} // namespace fptuning

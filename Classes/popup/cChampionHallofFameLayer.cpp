#include "Classes/popup/cChampionHallofFameLayer.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"

#include <json/json.h>

cChampionHallofFameLayer* cChampionHallofFameLayer::show(eng::Node*, const Json::Value& detail) {
    const Json::Value* rows = eng::jsonread::array(detail, "ranking");
    eng::log("[I] cChampionHallofFameLayer - %u rows", rows ? static_cast<unsigned>(rows->size()) : 0u);
    return nullptr;
}

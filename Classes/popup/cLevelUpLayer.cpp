#include "Classes/popup/cLevelUpLayer.h"

#include "Classes/data/cAccountJson.h"

cLevelUpLayer* cLevelUpLayer::show(eng::Node*, const Json::Value& reply) {
    return make<cLevelUpLayer>("levelup", "Level " + std::to_string(acctjson::U(reply, "newlevel")));
}

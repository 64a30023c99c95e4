#include "Classes/GameUI/cGameTogetherRank.h"

#include "Classes/data/cAccountJson.h"

cGameTogetherRank* cGameTogetherRank::show(eng::Node*, const Json::Value& reply, const std::string& name) {
    return make<cGameTogetherRank>("togetherrank", name + " " + std::to_string(acctjson::U(reply, "game_score")));
}

#include "Classes/GameUI/cGameTogetherRank.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/popup/cMessageLayer.h"

cGameTogetherRank* cGameTogetherRank::show(eng::Node*, const Json::Value& reply, const std::string& name) {
    return make<cGameTogetherRank>("togetherrank", name + " " + std::to_string(acctjson::U(reply, "game_score")));
}

cGameTogetherRank* cGameTogetherRank::show(eng::Node*, const sMessage& message) {
    return make<cGameTogetherRank>("togetherrank", message.nickname + " " + std::to_string(message.friendScore) + " : " +
                                                       std::to_string(message.myScore) + " +" +
                                                       std::to_string(message.myCoin + message.bonusCoin));
}

#include "Classes/popup/cRankChangeLayer.h"

#include "Classes/data/cAccountJson.h"

cRankChangeLayer* cRankChangeLayer::show(eng::Node*, int newRank, int oldRank, sAppFriend* passed, int) {
    std::string text = std::to_string(oldRank) + " > " + std::to_string(newRank);
    if (passed) text += " " + passed->nickname;
    return make<cRankChangeLayer>("rankchange", text);
}

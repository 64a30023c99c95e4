#pragma once
// Another player's best games, opened from their row of the weekly ranking panel's all-player
// tab after "friendinfo": the nickname, the picture and up to six games by score, each with its
// icon, name and score; an empty slot shows its no-play group.
#include "Classes/every-ranking/cGameScoresPopup.h"

#include <cstdint>
#include <json/json.h>

struct sWeekRank;

class cERScoreLayer : public cGameScoresPopup {
public:
    struct sData {
        int gameType = 0;
        uint32_t score = 0;
        bool operator<(const sData& other) const { return score > other.score; }
    };

    static cERScoreLayer* create();
    // Built unattached and filled; null when the layout does not give it.
    static cERScoreLayer* show(eng::Node* owner, const sWeekRank& row, const Json::Value& reply);
    bool init() override;
    void setValue(const sWeekRank& row, const Json::Value& reply);
    const char* getClassName() const override { return "cERScoreLayer"; }
};

class cERScoreLayerLoader : public eng::CustomLayerLoader<cERScoreLayer> {
public:
    static cERScoreLayerLoader* loader();
};

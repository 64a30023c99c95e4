#pragma once
// The result popup of a friend challenge round: the rival's name beside the round's result.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cGameTogetherRank : public cBareNoticeLayer {
public:
    static cGameTogetherRank* show(eng::Node* parent, const Json::Value& reply, const std::string& name);

    const char* getClassName() const override { return "cGameTogetherRank"; }
};

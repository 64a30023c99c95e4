#pragma once
// Last week's all-player rank. It comes with the ranking screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

class cERRankLayer : public cPopupLayer {
public:
    static cERRankLayer* show(eng::Node* /*parent*/, const Json::Value& /*rankData*/, int /*flag*/) { return nullptr; }
    const char* getClassName() const override { return "cERRankLayer"; }
};

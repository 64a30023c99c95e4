#pragma once
// The new-medal popup of last week's results. It comes with the friends screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

class cCongratulationLayer : public cPopupLayer {
public:
    static cCongratulationLayer* show(eng::Node* /*parent*/, const Json::Value& /*payload*/) { return nullptr; }
    const char* getClassName() const override { return "cCongratulationLayer"; }
};

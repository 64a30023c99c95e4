#pragma once
// An all-player ranking reward. It comes with the ranking screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

class cERCongratulationLayer : public cPopupLayer {
public:
    static cERCongratulationLayer* show(eng::Node* /*parent*/, const Json::Value& /*reward*/, int /*key*/) {
        return nullptr;
    }
    const char* getClassName() const override { return "cERCongratulationLayer"; }
};

#pragma once
// The player's own profile popup. It comes with the profiles; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

class cUserInfoLayer : public cPopupLayer {
public:
    static cUserInfoLayer* show(eng::Node* /*parent*/, const Json::Value& /*payload*/) { return nullptr; }
    const char* getClassName() const override { return "cUserInfoLayer"; }
};

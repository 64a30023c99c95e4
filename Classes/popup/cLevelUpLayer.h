#pragma once
// The character level-up popup after a round, built unattached from the reply's "newlevel".
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cLevelUpLayer : public cBareNoticeLayer {
public:
    static cLevelUpLayer* show(eng::Node* parent, const Json::Value& reply);

    const char* getClassName() const override { return "cLevelUpLayer"; }
};

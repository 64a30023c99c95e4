#pragma once
// The daily pick'\''s result, read back from the HUD (cGameUILayer::GetPick).
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cDailyGochaResultLayer : public cBareNoticeLayer {
public:
    static cDailyGochaResultLayer* show(eng::Node* parent);

    const char* getClassName() const override { return "cDailyGochaResultLayer"; }
};

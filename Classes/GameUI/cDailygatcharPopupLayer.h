#pragma once
// The daily pick'\''s roll; the HUD keeps the rolled value (cGameUILayer::ShowDailyGotch).
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cDailygatcharPopupLayer : public cBareNoticeLayer {
public:
    static cDailygatcharPopupLayer* show(eng::Node* parent);

    const char* getClassName() const override { return "cDailygatcharPopupLayer"; }
};

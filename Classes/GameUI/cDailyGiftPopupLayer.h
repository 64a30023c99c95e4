#pragma once
// The daily pick'\''s step board: the pick step the reply gave.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cDailyGiftPopupLayer : public cBareNoticeLayer {
public:
    static cDailyGiftPopupLayer* show(eng::Node* parent, int step);

    const char* getClassName() const override { return "cDailyGiftPopupLayer"; }
};

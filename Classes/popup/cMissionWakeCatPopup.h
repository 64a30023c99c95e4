#pragma once
// The wake-up mission reminder. It comes with the missions; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cMissionWakeCatPopup : public cPopupLayer {
public:
    static cMissionWakeCatPopup* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cMissionWakeCatPopup"; }
};

#pragma once
// The invitation mission popup. It comes with the missions; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cMissionListInvitePopup : public cPopupLayer {
public:
    static cMissionListInvitePopup* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cMissionListInvitePopup"; }
};

#pragma once
// The invitation mission notice. It comes with the missions; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cMissionListInviteNoticePopup : public cPopupLayer {
public:
    static cMissionListInviteNoticePopup* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cMissionListInviteNoticePopup"; }
};

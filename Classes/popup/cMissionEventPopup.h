#pragma once
// The partner-game popups (kinds 7 and 8, "lb_ccb/quelbo_popup05.ccbi").
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cMissionEventPopup : public cBareNoticeLayer {
public:
    static cMissionEventPopup* showQuelbo(eng::Node* parent, int kind);
    int getKind() const { return m_kind; }

private:
    int m_kind = 0;
    const char* getClassName() const override { return "cMissionEventPopup"; }
};

#pragma once
// The mission event popups (kind 7 and 8 from lobby messages). They come with the events; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cMissionEventPopup : public cPopupLayer {
public:
    static cMissionEventPopup* showQuelbo(eng::Node* /*parent*/, int /*kind*/) { return nullptr; }
    const char* getClassName() const override { return "cMissionEventPopup"; }
};

#pragma once
// The attendance board. It comes with the events; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cAttendenceEventLayer : public cPopupLayer {
public:
    static cAttendenceEventLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cAttendenceEventLayer"; }
};

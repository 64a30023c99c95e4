#pragma once
// The ruby sale offer. It comes with the shop offers; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cRubySaleLayer : public cPopupLayer {
public:
    static cRubySaleLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cRubySaleLayer"; }
};

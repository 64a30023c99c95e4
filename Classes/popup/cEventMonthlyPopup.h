#pragma once
// The monthly package offer. It comes with the shop offers; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cEventMonthlyPopup : public cPopupLayer {
public:
    static cEventMonthlyPopup* show(eng::Node* /*parent*/, int /*type*/) { return nullptr; }
    const char* getClassName() const override { return "cEventMonthlyPopup"; }
};

#pragma once
// The first-purchase offer. It comes with the shop offers; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cEventFirstBuyPopup : public cPopupLayer {
public:
    static cEventFirstBuyPopup* show(eng::Node* /*parent*/, int /*type*/) { return nullptr; }
    const char* getClassName() const override { return "cEventFirstBuyPopup"; }
};

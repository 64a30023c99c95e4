#pragma once
// The region choice. It comes with the regional competition; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cRCRegionSelectLayer : public cPopupLayer {
public:
    static cRCRegionSelectLayer* show(eng::Node* /*owner*/, eng::Node* /*weekRankPanel*/) { return nullptr; }
    const char* getClassName() const override { return "cRCRegionSelectLayer"; }
};

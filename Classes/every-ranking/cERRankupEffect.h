#pragma once
// The all-player rank-up effect. It comes with the ranking screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cERRankupEffect : public cPopupLayer {
public:
    static cERRankupEffect* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cERRankupEffect"; }
};

#pragma once
// The all-player rank-up popup. It comes with the ranking screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cERRankupLayer : public cPopupLayer {
public:
    static cERRankupLayer* show(eng::Node* /*parent*/, int /*rank*/, float /*percent*/, int /*flag*/) { return nullptr; }
    const char* getClassName() const override { return "cERRankupLayer"; }
};

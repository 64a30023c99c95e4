#pragma once
// The roulette gacha offer. It comes with the gacha screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cRouletteGachaPopupLayer : public cPopupLayer {
public:
    static cRouletteGachaPopupLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cRouletteGachaPopupLayer"; }
};

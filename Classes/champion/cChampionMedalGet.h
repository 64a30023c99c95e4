#pragma once
// The tournament's new medal. It comes with the competition screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cChampionMedalGet : public cPopupLayer {
public:
    static cChampionMedalGet* show(eng::Node* /*parent*/, int /*percentage*/, int /*medal*/) { return nullptr; }
    const char* getClassName() const override { return "cChampionMedalGet"; }
};

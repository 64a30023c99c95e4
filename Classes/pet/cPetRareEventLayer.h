#pragma once
// The rare-pet event popup. It comes with the pet screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cPetRareEventLayer : public cPopupLayer {
public:
    static cPetRareEventLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cPetRareEventLayer"; }
};

#pragma once
// The pet tutorial popup. It comes with the pet screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cPetTutorialLayer : public cPopupLayer {
public:
    static cPetTutorialLayer* load(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cPetTutorialLayer"; }
};

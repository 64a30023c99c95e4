#pragma once
// The offer to buy the trial character. It comes with the shop offers; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cCharacterExperienceBuyPopupLayer : public cPopupLayer {
public:
    static cCharacterExperienceBuyPopupLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cCharacterExperienceBuyPopupLayer"; }
};

#pragma once
// The tournament's result. It comes with the competition screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cChampionResultLayer : public cPopupLayer {
public:
    static cChampionResultLayer* show(eng::Node* /*parent*/, int /*rank*/, int /*percentage*/, int /*gameType*/) {
        return nullptr;
    }
    const char* getClassName() const override { return "cChampionResultLayer"; }
};

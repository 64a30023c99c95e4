#pragma once
// The bingo board. It comes with the events; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cBingoEventLayer : public cPopupLayer {
public:
    static cBingoEventLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cBingoEventLayer"; }
};
